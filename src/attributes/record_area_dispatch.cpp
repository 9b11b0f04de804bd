#include "attributes/record_area_dispatch.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

#include "attributes/class_ids.h"
#include "attributes/color_table.h"
#include "attributes/record_area_decoders.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

enum class Holder : std::uint8_t { None, DoubleAndInt, Int, Double, String };
using Decoder = void (*)(RecordCursor&, int, VORNUgReadUtilClass*);

// A code of a PMI record area: the decoder it reaches and the holder (with the code it is named after) that keeps
// its values.
struct PmiCode {
  Kind code;
  Kind alternative;
  Decoder decode;
  Holder holder = Holder::None;
  Kind holderName = Kind::None;
};

// In the order the codes are compared.
const PmiCode kPmiCodes[] = {
    {Kind::BCSAPR, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_BCSAPR(in, o); }},
    {Kind::CAATTR, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_CAATTR(in, o); }},
    {Kind::VMODNW, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_VMODNW(in, o); }},
    {Kind::DRAWNG, Kind::None, ReadRM_DRAWNG, Holder::DoubleAndInt, Kind::DRAWNG},
    {Kind::OmRootObject, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_OmRootObject(in, o); }},
    {Kind::XGenericReadPh, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_XGenericReadPh(in, o); }},
    {Kind::BCSLOP, Kind::BCCVTR, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_BCSLOP(in, o); }},
    {Kind::ATTRBI, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) {
       VORNString title;
       int value = -1;
       ReadRM_ATTRBI(in, o, title, value);
     }},
    {Kind::NAMREC, Kind::None, ReadRM_NAMREC, Holder::String, Kind::NAMREC},
    {Kind::ATTDIS, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_ATTDIS(in, o); }},
    {Kind::ATTRBN, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) {
       VORNString title;
       ReadRM_ATTRBN(in, o, title);
     }},
    {Kind::BBOXVL, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_BBOXVL(in, o); }},
    {Kind::VMODSG, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_VMODSG(in, o); }},
    {Kind::ATTRBT, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) {
       VORNString title, value;
       ReadRM_ATTRBT(in, o, title, value);
     }},
    {Kind::ATTRBF, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) {
       VORNString title;
       double value = 0;
       ReadRM_ATTRBF(in, o, title, value);
     }},
    {Kind::RSINST, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_RSINST(in, o); }},
    {Kind::RSINSM, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_RSINSM(in, o); }},
    {Kind::HTCHNG, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_HTCHNG(in, o); }},
    {Kind::REFLCT, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_REFLCT(in, o); }},
    {Kind::FACSRF, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_FACSRF(in, o); }},
    {Kind::MASSPR, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_MASSPR(in, o); }},
    {Kind::ATTRBD, Kind::None,
     [](RecordCursor& in, int o, VORNUgReadUtilClass*) {
       VORNString title, date;
       ReadRM_ATTRBD(in, o, title, date);
     }},
    {Kind::ATTRR, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadOmOptIntValue(in, o); }},
    {Kind::ANASOC, Kind::None, ReadRM_ANASOC, Holder::Int, Kind::ANASOC},
    {Kind::TXTBL1, Kind::TXTBLK, ReadRM_TXTBLK, Holder::DoubleAndInt, Kind::TXTBL1},
    // The arrow of an arrow block goes to the record's builder; the area's own reading is done there.
    {Kind::ARWBLK, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass* h) { ReadRM_ARWBLK(in, o, h); },
     Holder::Double, Kind::ARWBLK},
    {Kind::LINEBK, Kind::None, ReadRM_LINEBK, Holder::Int, Kind::LINEBK},
    {Kind::ARCBK, Kind::None, ReadRM_ARCBK, Holder::DoubleAndInt, Kind::ARCBK},
    {Kind::SYMDT1, Kind::None, ReadRM_SYMDT1, Holder::Int, Kind::SYMDT1},
    {Kind::PBFPS4, Kind::None, ReadRM_PBFPS4, Holder::DoubleAndInt, Kind::PBDIMR},
    {Kind::PBLBL4, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBLBL4(in, o); }},
    {Kind::PBFMDP, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBFMDP(in, o); }},
    {Kind::GENDAT, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_GENDAT(in, o); }},
    {Kind::PBDIMR, Kind::None, ReadRM_PBDIMR, Holder::DoubleAndInt, Kind::PBDIMR},
    {Kind::PBFRDM, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBFRDM(in, o); }},
    {Kind::PBIDS4, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBIDS4(in, o); }},
    {Kind::PBNOT3, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBNOT3(in, o); }},
    {Kind::PBCLN4, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_PBCLN4(in, o); }},
    {Kind::EDTEXT, Kind::None, ReadRM_EDTEXT, Holder::String, Kind::EDTEXT},
    {Kind::NOTEVW, Kind::None, ReadRM_NOTEVW, Holder::Int, Kind::NOTEVW},
    {Kind::FAENT, Kind::None, ReadRM_FAENT, Holder::Int, Kind::FAENT},
    {Kind::ORDORG, Kind::None, ReadRM_FAENT, Holder::Int, Kind::ORDORG},
    {Kind::ATTRI, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_ATTRI(in, o); }},
    {Kind::SYMBK, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_SYMBK(in, o); }},
    {Kind::OM_TagSet, Kind::None, [](RecordCursor&, int, VORNUgReadUtilClass*) {}},
    {Kind::DIMFUN, Kind::None, [](RecordCursor& in, int o, VORNUgReadUtilClass*) { ReadRM_DIMFUN(in, o); }},
};

VORNUgReadUtilClassHandle MakeHolder(Holder kind, Kind name, int version) {
  const VORNString* className = &ClassNameOf(name, version);
  switch (kind) {
    case Holder::DoubleAndInt: return VORNUgReadUtilClassHandle(new VORNUgReadUtilDoubleAndIntArray(className));
    case Holder::Int: return VORNUgReadUtilClassHandle(new VORNUgReadUtilIntArray(className));
    case Holder::Double: return VORNUgReadUtilClassHandle(new VORNUgReadUtilDoubleArray(className));
    case Holder::String: return VORNUgReadUtilClassHandle(new VORNUgReadUtilString(className));
    case Holder::None: break;
  }
  return {};
}

// The first of the codes whose class the valid id is, or null. Records hold areas of the same few classes: the
// catalog keeps the answers by class id, each as the code's place in kPmiCodes, or kNoPmiCode.
constexpr auto kNoPmiCode = static_cast<std::uint8_t>(std::size(kPmiCodes));
static_assert(kNoPmiCode < 0xff);

const PmiCode* PmiCodeOf(const RecordCursor& in, short id) {
  const auto firstMatch = [&in, id]() -> std::uint8_t {
    for (std::uint8_t i = 0; i < std::size(kPmiCodes); ++i) {
      const PmiCode& c = kPmiCodes[i];
      if (ClassIs(in, id, c.code) || (c.alternative != Kind::None && ClassIs(in, id, c.alternative))) return i;
    }
    return kNoPmiCode;
  };
  const std::uint8_t place =
      KeptAnswer<std::uint8_t>(in.catalog()->ClassAnswers(ClassQuestion::PmiAreaCode), id, firstMatch);
  return place == kNoPmiCode ? nullptr : &kPmiCodes[place];
}

// A record's class id: when a Short is no valid id, up to two more are tried. 0 when none of them is.
short ReadRecordClassId(RecordCursor& in) {
  for (int tries = 0; tries < 3; ++tries) {
    const short id = in.i16();
    if (IsValidClassId(in, id)) return id;
  }
  return 0;
}

// What a PMI record's builder takes of its record areas.
// GAP(visual-pmi): an ARCBK area of a dimension goes to the dimension builder's arc blocks with the visual dimensions.
void HandToBuilder(VORNUgVisualPMIEntityBase& builder, Kind code, const VORNUgReadUtilClass* holder, int version) {
  switch (code) {
    case Kind::NAMREC:
      // With a builder the name's holder is always made, as a string holder: its text is taken in place.
      if (holder) builder.AddName(static_cast<const VORNUgReadUtilString*>(holder)->Text());
      break;
    case Kind::TXTBL1:
      builder.AddTextBlock(holder, version < 29);
      break;
    case Kind::LINEBK:
      builder.AddLineLink(holder);
      break;
    case Kind::PBDIMR:
      builder.SetDimensionParameters(holder);
      break;
    default:
      break;
  }
}

// The dimension values that a PBDIMR record gives a dimension entity.
void ApplyDimensionParameters(VORNUgReadBaseEntity* entity, const VORNUgReadUtilClass* holder) {
  if (!entity || !holder || entity->GetEntityType() != VORNUG_ENTITY_DIMENSION) return;
  const auto doubles = holder->GetDoubleArray();
  const auto ints = holder->GetIntArray();
  if (doubles.size() > 9) {
    // GAP(pmi-records): the dimension record class VORNUgAnnPMIEntity, not built yet, takes
    // SetToleranceValues(const double& upper, const double& lower) with (doubles[8], doubles[9]); until it
    // exists the values stay in the holder.
  }
  if (ints.size() > 1) entity->SetTypeOftolerance(ints[1]);
}

}  // namespace

void ReadRM_one_complex_record_area(RecordCursor& in, VORNUgReadUtilClassHandle& holder, VORNUgReadBaseEntity* entity,
                                    int position, bool keep) {
  const short id = ReadRecordClassId(in);
  if (id == 0) return;
  const PmiCode* match = PmiCodeOf(in, id);
  if (!match) {
    ReportFileAssertion(kDataReaderSource);
    return;
  }
  VORNUgVisualPMIEntityBase* builder = nullptr;
  if (entity) entity->GetVisualPMI(builder);
  // The builder takes its values from the holder, which is made for it even when the caller keeps none.
  if ((keep || builder) && match->holder != Holder::None) {
    holder = MakeHolder(match->holder, match->holderName, in.version());
  }
  if (match->code == Kind::ARWBLK) {
    const ArrowBlock arrow = ReadRM_ARWBLK(in, position, holder.Get());
    if (builder) {
      builder->AddArrowHandle(new VORNUgVisualArrow(static_cast<short>(arrow.kind), arrow.argument,
                                                    VORNDynamicArray<double>(std::begin(arrow.values), std::end(arrow.values)),
                                                    0));
    }
  } else {
    match->decode(in, position, holder.Get());
  }
  if (builder) HandToBuilder(*builder, match->code, holder.Get(), in.version());
  if (match->code == Kind::PBDIMR) ApplyDimensionParameters(entity, holder.Get());
  if (!keep) holder = VORNUgReadUtilClassHandle();
}

void ReadRM_complex_record_area_PMI(RecordCursor& in, VORNDynamicArray<VORNUgReadUtilClassHandle>& holders,
                                    VORNUgReadBaseEntity* entity, int position, bool keep) {
  std::uint8_t c = in.u8();
  std::int32_t n = 0;
  while (c != 0 && !in.ended()) {
    n = in.i32();
    if (c == 1 && n != 0) break;
    c = in.u8();
  }
  if (in.version() == 11) in.skip(4 * Char);
  for (int i = CountInObject(in, n); i > 0; --i) {
    VORNUgReadUtilClassHandle holder;
    ReadRM_one_complex_record_area(in, holder, entity, position, keep);
    if (keep && holder.IsValid()) holders.push_back(holder);
  }
}

void ReadRM_complex_record_areaNew(RecordCursor& in, AttributeTables& tables, int position, bool& rsinstPresent,
                                   VORNDynamicArray<VORNUgPropertyHandle>& properties) {
  in.u8();
  const std::int32_t n = in.i32();
  if (in.version() == 11) in.skip(4 * Char);
  const int count = CountInObject(in, n);
  short colourClass = -1;
  ColourNameLists names;
  RememberedColourRuns& remembered = RememberedColourRuns::ThisThread();
  int i = remembered.Enter(in, tables, position, count, colourClass, names);
  if (i > 0) rsinstPresent = false;
  for (; i < count; ++i) {
    if (ReadColourArea(in, tables, position, i, colourClass, names, remembered)) {
      rsinstPresent = false;
      continue;
    }
    // Each area serves only this loop, and nothing takes a reference to it.
    const VORNUgRM_one_complex_record_area area(in, position);
    rsinstPresent = area.IsRSINSTPresent();
    VORNDynamicArray<VORNUgPropertyHandle> read;
    area.GetPropertyArr(read);
    properties.insert(properties.end(), read.begin(), read.end());
    // The fields of an unknown code were not read: what follows cannot be read in step.
    if (area.GetRestoreResult().IsFailure()) break;
  }
}

VORNDynamicArray<VORNUgPropertyHandle> ReadRM_complex_record_area(RecordCursor& in, AttributeTables& tables,
                                                                  int position) {
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  bool rsinst = false;
  ReadRM_complex_record_areaNew(in, tables, position, rsinst, properties);
  return properties;
}

VORNString ReadRM_one_complex_record_area(RecordCursor& in, int position, int* view, bool* rsinstPresent,
                                          VORNUgRM_one_complex_record_areaHandle* area) {
  VORNUgRM_one_complex_record_areaHandle object(new VORNUgRM_one_complex_record_area(in, position));
  if (area) *area = object;
  if (rsinstPresent) *rsinstPresent = object->IsRSINSTPresent();
  if (view) *view = object->GetViewObjectValue();
  return object->GetNameRecordValue();
}

}  // namespace vornug

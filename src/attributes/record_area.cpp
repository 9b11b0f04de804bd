/*
 * Reads one attribute record area and keeps what its fields give: properties, title and text
 * pairs, a name, a view object or a colour. AreaCodeOf turns the class id in front of the area
 * into a code, and RestoreFields runs the decoder for that code. The constructors all end there
 * and keep the outcome in result_; the getters then copy the kept values out. The class id must be
 * read before the fields, either by Restore or by the caller.
 */
#include "vornug/attributes/record_area.h"

#include <cstdint>
#include <iterator>
#include <span>

#include "attributes/class_ids.h"
#include "attributes/record_area_decoders.h"
#include "file/record_cursor.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

using namespace vornug;

namespace {

// The codes an attribute record area may hold, in the order they are compared.
constexpr Kind kAreaCodes[] = {
    Kind::BCSAPR, Kind::BDLREC, Kind::CAATTR, Kind::VMODNW, Kind::OmRootObject, Kind::XGenericReadPh,
    Kind::BCSLOP, Kind::BCCVTR, Kind::ATTRBI, Kind::NAMREC, Kind::ATTDIS,       Kind::ATTRBN,
    Kind::BBOXVL, Kind::VMODSG, Kind::ATTRBT, Kind::ATTRBF, Kind::RSINST,       Kind::RSINSM,
    Kind::HTCHNG, Kind::REFLCT, Kind::FACSRF, Kind::MASSPR, Kind::ATTRBD,       Kind::ATTRR,
    Kind::BSSAPR, Kind::ATTRI,  Kind::LDBCHR, Kind::CLRDEF, Kind::TXTBOX,
};

// A component handle's title names a link, not an attribute of the user.
const VORNString kComponentHandleTitle = "DB_COMP_HANDLE";

VORNUgPropertyHandle ValueProperty(const VORNString& title, int type, valueUnion value) {
  return VORNUgPropertyHandle(new VORNUgProperty(title, type, value));
}

// A code is kept as its place in kAreaCodes, or kNoAreaCode.
constexpr auto kNoAreaCode = static_cast<std::uint8_t>(std::size(kAreaCodes));
// KeptAnswer stores a place plus one in a byte, with 0 for an answer not found yet. The 29 codes
// take places 0 to 28 and "no code" is 29, kept as 30; the table may grow only while that sum
// still fits.
static_assert(kNoAreaCode < 0xff);

// Compares the class with the codes one by one, so the first match in table order wins. "No code"
// is returned as a place of its own, which lets the catalog keep that answer too and spare the
// next scan.
std::uint8_t FirstAreaCode(const ObjectCatalog& catalog, short id) {
  for (std::uint8_t i = 0; i < std::size(kAreaCodes); ++i) {
    if (catalog.ClassIs(id, kAreaCodes[i])) return i;
  }
  return kNoAreaCode;
}

}  // namespace

Kind vornug::AreaCodeOf(const RecordCursor& in, short id) {
  // An invalid id is answered before the catalog is used, and nothing is kept for it.
  if (!IsValidClassId(in, id)) return Kind::None;
  const ObjectCatalog& catalog = *in.catalog();
  // Areas of the same few classes follow one another in every record: the catalog keeps the codes found by class id.
  const std::uint8_t place = KeptAnswer<std::uint8_t>(catalog.ClassAnswers(ClassQuestion::AreaCode), id,
                                                       [&] { return FirstAreaCode(catalog, id); });
  return place == kNoAreaCode ? Kind::None : kAreaCodes[place];
}

// The quick form for callers that already hold the catalog's kept answers, indexed by class id. It
// falls back to the full lookup when the id has no kept answer.
Kind vornug::AreaCodeOf(const RecordCursor& in, std::span<const std::uint8_t> answers, short id) {
  // A code is kept (one above its place, as KeptAnswer keeps it) only for a valid id, so a kept one answers without
  // asking the catalog.
  const auto at = static_cast<std::size_t>(id);
  // A negative id becomes a huge index here, so, like an id past the end, it counts as not kept.
  const std::uint8_t kept = at < answers.size() ? answers[at] : 0;
  if (kept == 0) return AreaCodeOf(in, id);
  // Undo the shift: a kept 1 is place 0, BCSAPR, and a kept 30 is place 29, no area code.
  const auto place = static_cast<std::uint8_t>(kept - 1);
  return place == kNoAreaCode ? Kind::None : kAreaCodes[place];
}

VORNUgRM_one_complex_record_area::VORNUgRM_one_complex_record_area(VORNUgDataReader& reader, int objectNumber)
    : VORNUgObject(-1), objectNumber_(objectNumber) {
  // A constructor cannot return the outcome, so it is stored for later.
  result_ = Restore(reader);
}

VORNUgRM_one_complex_record_area::VORNUgRM_one_complex_record_area(RecordCursor& in, int objectNumber)
    : VORNUgObject(-1), objectNumber_(objectNumber) {
  result_ = Restore(in);
}

// For a caller that has already read the class id: the cursor must stand on the first field after
// it.
VORNUgRM_one_complex_record_area::VORNUgRM_one_complex_record_area(RecordCursor& in, int objectNumber, short classId)
    : VORNUgObject(-1), objectNumber_(objectNumber) {
  result_ = RestoreFields(in, classId);
}

VORNResult VORNUgRM_one_complex_record_area::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  // The area at the stream's position, bounded by the end of the object it belongs to.
  auto in = FilingContext(reader).CursorHere(objectNumber_);
  if (!in) return kVORNFailure;
  return Restore(*in);
}

// The class id is consumed even when its code turns out to be unknown.
VORNResult VORNUgRM_one_complex_record_area::Restore(RecordCursor& in) { return RestoreFields(in, in.i16()); }

// Runs the decoder for the class id. Areas whose decoder gives nothing back are still read,
// because what follows starts right after their last field. Values with a title are added to
// properties_, while the name, view object and colour name replace what was there.
VORNResult VORNUgRM_one_complex_record_area::RestoreFields(RecordCursor& in, short classId) {
  const Kind code = AreaCodeOf(in, classId);
  const int object = objectNumber_;
  VORNString title;
  switch (code) {
    case Kind::BCSAPR: ReadRM_BCSAPR(in, object); break;
    case Kind::BDLREC: ReadRM_BDLREC(in, object); break;
    case Kind::CAATTR: ReadRM_CAATTR(in, object); break;
    case Kind::VMODNW: ReadRM_VMODNW(in, object); break;
    case Kind::OmRootObject: ReadRM_OmRootObject(in, object); break;
    case Kind::XGenericReadPh: ReadRM_XGenericReadPh(in, object); break;
    case Kind::BCSLOP:
    // Both codes have the same fields: three doubles and two ints.
    case Kind::BCCVTR: ReadRM_BCSLOP(in, object); break;
    case Kind::ATTRBI: {
      valueUnion value{};
      value.intValue = -1;
      ReadRM_ATTRBI(in, object, title, value.intValue);
      properties_.push_back(ValueProperty(title, VORNUgProperty::kInteger, value));
      break;
    }
    case Kind::NAMREC: nameRecord_ = ReadRM_NAMRECString(in, object); break;
    case Kind::ATTDIS: viewObject_ = ReadRM_ATTDIS(in, object); break;
    // This record holds a title but no value, so the property gets the type kNull.
    case Kind::ATTRBN: {
      ReadRM_ATTRBN(in, object, title);
      valueUnion value{};
      value.doubleValue = 0;
      properties_.push_back(ValueProperty(title, VORNUgProperty::kNull, value));
      break;
    }
    case Kind::BBOXVL: ReadRM_BBOXVL(in, object); break;
    case Kind::VMODSG: viewObject_ = ReadRM_VMODSG(in, object); break;
    // The text goes into the map under its title and also becomes a property, except for a
    // component handle, which GetAttribValue can find but GetPropertyArr does not list.
    case Kind::ATTRBT: {
      VORNString value;
      ReadRM_ATTRBT(in, object, title, value);
      attributes_.Add(title, value);
      if (title != kComponentHandleTitle) {
        properties_.push_back(VORNUgPropertyHandle(new VORNUgProperty(title, VORNUgProperty::kString, value)));
      }
      break;
    }
    case Kind::ATTRBF: {
      valueUnion value{};
      // The decoder leaves title and value alone when the record's flag is not set; the property
      // then has an empty title and this 0.0.
      value.doubleValue = 0.0;
      ReadRM_ATTRBF(in, object, title, value.doubleValue);
      properties_.push_back(ValueProperty(title, VORNUgProperty::kReal, value));
      break;
    }
    case Kind::RSINST: rsinst_ = ReadRM_RSINST(in, object); break;
    case Kind::RSINSM: ReadRM_RSINSM(in, object); break;
    case Kind::HTCHNG: ReadRM_HTCHNG(in, object); break;
    case Kind::REFLCT: ReadRM_REFLCT(in, object); break;
    case Kind::FACSRF: ReadRM_FACSRF(in, object); break;
    case Kind::MASSPR: ReadRM_MASSPR(in, object); break;
    case Kind::ATTRBD: {
      VORNString date;
      ReadRM_ATTRBD(in, object, title, date);
      properties_.push_back(VORNUgPropertyHandle(new VORNUgProperty(title, VORNUgProperty::kDate, date)));
      break;
    }
    case Kind::ATTRR: ReadOmOptIntValue(in, object); break;
    case Kind::BSSAPR: ReadRM_BSSAPR(in, object); break;
    case Kind::ATTRI: ReadRM_ATTRI(in, object); break;
    case Kind::LDBCHR: ReadRM_LDBCHR(in, object); break;
    // The three colour components are appended to colourValues_, and the name is returned.
    case Kind::CLRDEF: colourName_ = ReadRM_CLRDEF(in, object, colourValues_); break;
    case Kind::TXTBOX: ReadRM_TXTBOX(in, object); break;
    default:
      // Nothing is known of the fields of another code: the caller's next read starts after the class id.
      ReportFileAssertion(kRecordAreaSource);
      return kVORNFailure;
  }
  return kVORNSuccess;
}

VORNResult VORNUgRM_one_complex_record_area::GetAttribMap(VORNHashMap<VORNString, VORNString>& out) const {
  // With no text attributes `out` is left as it was.
  if (attributes_.IsEmpty()) return kVORNFailure;
  out = attributes_;
  return kVORNSuccess;
}

VORNString VORNUgRM_one_complex_record_area::GetAttribValue(const VORNString& title) const {
  VORNString value;
  attributes_.Find(title, value);
  return value;
}

// The name decides: colour values read with an empty name are not handed out, and the outputs stay
// untouched.
VORNResult VORNUgRM_one_complex_record_area::GetColorProperty(VORNString& name, VORNDynamicArray<double>& values) const {
  if (colourName_.IsEmpty()) return kVORNFailure;
  name = colourName_;
  values = colourValues_;
  return kVORNSuccess;
}

// Succeeds with an empty list too, so callers must look at the size; `out` is replaced, not
// extended.
VORNResult VORNUgRM_one_complex_record_area::GetPropertyArr(VORNDynamicArray<VORNUgPropertyHandle>& out) const {
  out = properties_;
  return kVORNSuccess;
}

#include "attributes/optional_values.h"

#include <algorithm>

#include "attributes/attribute_objects.h"
#include "attributes/class_ids.h"
#include "attributes/record_area_dispatch.h"
#include "attributes/value_readers.h"
#include "vornug/attributes/versioning_service.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

// Class names of occurrence classes hold this.
const VORNString kOccMarker = "::OCC";

enum class Walk : std::uint8_t { Data, ForPMI, Data2 };

// The visual-PMI builder of the entity, or null.
VORNUgVisualPMIEntityBase* BuilderOf(const VORNUgReadBaseEntity* entity) {
  VORNUgVisualPMIEntityBase* builder = nullptr;
  if (entity) entity->GetVisualPMI(builder);
  return builder;
}

struct WalkState {
  RecordCursor& in;
  AttributeTables& tables;
  VORNUgReadBaseEntity* entity;
  Walk walk;
  int position = -1;
  bool result = true;
  int pointersWalked = 0;
  VORNDynamicArray<VORNUgReadUtilClassHandle> holders;
};

template <class Holder>
Holder* NewHolder(WalkState& w, Kind name) {
  auto* holder = new Holder(ClassNameOf(name, w.in.version()));
  w.holders.emplace_back(holder);
  return holder;
}

void KeepLink(WalkState& w, int link) { NewHolder<VORNUgReadUtilIntArray>(w, Kind::OneLinkRecordArea)->AddToIntArray(link); }

// The optional doubles keep their holder only when it received a value.
void ReadOptionalDoubles(WalkState& w, bool single) {
  auto* holder = new VORNUgReadUtilDoubleArray(ClassNameOf(Kind::DoubleRecordArea, w.in.version()));
  VORNUgReadUtilClassHandle handle(holder);
  if (single) {
    ReadOmOptDoubleValue(w.in, w.position, holder);
  } else {
    ReadOmOptDoubleValues(w.in, w.position, holder);
  }
  if (!holder->Doubles().empty()) w.holders.push_back(handle);
}

// The blocks of the record-area classes, after their leading compact unsigned int.
void ReadRecordArea(WalkState& w, short id) {
  RecordCursor& in = w.in;
  const int v = in.version();
  in.u32();
  if (ClassIs(in, id, Kind::DoubleRecordArea)) {
    int n = 0;
    VORNDynamicArray<double> values;
    ReadDoubleRecordArea(in, w.position, v, n, values);
    for (double d : values) NewHolder<VORNUgReadUtilDoubleArray>(w, Kind::DoubleRecordArea)->AddToDoubleArray(d);
  } else if (ClassIs(in, id, Kind::IntRecordArea)) {
    int n = 0;
    VORNDynamicArray<int> values;
    ReadIntRecordArea(in, w.position, n, values);
    if (VORNUgVisualPMIEntityBase* builder = BuilderOf(w.entity); builder && w.walk != Walk::Data2) {
      builder->AddDisplayAttributes(std::min(n, static_cast<int>(values.size())), values.data());
    }
  } else if (ClassIs(in, id, Kind::OneIntRecordArea)) {
    ReadOneIntRecordArea(in, w.position);
  } else if (ClassIs(in, id, Kind::OneLinkRecordArea)) {
    const int link = in.linkFrom(w.position, false);
    KeepLink(w, link);
    if (w.walk != Walk::Data2) {
      const Link target = in.linkTo(link);
      if (target.is(Kind::CS2_dim_helped_constraint) || target.is(Kind::CS2_dim_constraint)) w.result = false;
      if (VORNUgVisualPMIEntityBase* builder = BuilderOf(w.entity); builder && target.is(Kind::Matrix)) {
        builder->SetMatrixLink(link);
        builder->SetAnnotationPlaneMatrixLink(link);
      }
    }
  } else if (ClassIs(in, id, Kind::LinkRecordArea)) {
    VORNDynamicArray<int> links;
    ReadLinkRecordArea(in, w.position, links, v, true);
    for (int link : links) KeepLink(w, link);
  } else if (ClassIs(in, id, Kind::OneComplexRecordArea)) {
    VORNUgReadUtilClassHandle holder;
    ReadRM_one_complex_record_area(in, holder, w.entity, w.position, true);
    if (holder.IsValid()) w.holders.push_back(holder);
  } else if (ClassIs(in, id, Kind::OneOneWayFlinkRa)) {
    NewHolder<VORNUgReadUtilIntArray>(w, Kind::OneOneWayFlinkRa)->AddToIntArray(ReadOneOneWayFlinkRa(in, w.position));
    if (w.walk != Walk::Data2 && IsObjectOfDimensionToBeSkipped(in, w.position)) w.result = false;
  } else if (ClassIs(in, id, Kind::RM_one_way_flink_ra)) {
    ReadOneWayFlinkRa(in, w.position, NewHolder<VORNUgReadUtilIntArray>(w, Kind::RM_one_way_flink_ra));
  } else if (ClassIs(in, id, Kind::ComplexRecordArea)) {
    ReadRM_complex_record_area_PMI(in, w.holders, w.entity, w.position, true);
  } else if (ClassIs(in, id, Kind::StringRecordArea)) {
    ReadStringRecordAreaText(in, w.position, NewHolder<VORNUgReadUtilString>(w, Kind::StringRecordArea));
  } else if (ClassIs(in, id, Kind::OneTwoWayFlinkRa)) {
    VORNUGRM_one_two_way_flink_raHandle area(new VORNUGRM_one_two_way_flink_ra(in));
  } else if (w.walk == Walk::ForPMI && ClassIs(in, id, Kind::Attr_LWStringTAttribute)) {
    ReadUgAttrStringProperty(in, w.position, v);
  } else {
    // Nothing is known of the block: the blocks after it are read from here.
    ReportFileAssertion(kDataReaderSource);
  }
}

void Attach(WalkState& w) {
  if (w.holders.empty()) return;
  if (w.entity) w.entity->AddToUtilClasses(w.holders);
  w.holders.clear();
}

// An id outside the class table names no block: it is reported, and the walk goes on with the next id.
bool SkipInvalid(WalkState& w, short id) {
  if (IsValidClassId(w.in, id)) return false;
  ReportFileAssertion(kDataReaderSource);
  if (w.walk != Walk::Data2) w.result = false;
  return true;
}

void WalkForPMI(WalkState& w, const VORNDynamicArray<short>& ids, bool nested);

// An optional pointer of a nested PMI walk opens a list of ids of its own.
void ReadNestedPointer(WalkState& w) {
  RecordCursor& in = w.in;
  RecordCursor::Depth depth(in);
  in.i32();
  const short s = in.i16();
  VORNDynamicArray<short> sublist;
  if (IsValidClassId(in, s) && ClassNameOfIdContains(in, s, kOccMarker)) {
    sublist.push_back(s);
  } else if (s != kEndOfIds) {
    sublist.push_back(s);
    while (!in.ended()) {
      const short next = in.i16();
      if (next == kEndOfIds) break;
      sublist.push_back(next);
    }
  }
  if (depth.tooDeep()) {
    ReportFileAssertion(kDataReaderSource);
    w.result = false;
    return;
  }
  WalkState inner{in, w.tables, w.entity, Walk::ForPMI, w.position, true, 0, {}};
  WalkForPMI(inner, sublist, true);
  w.result = inner.result;
}

void WalkForPMI(WalkState& w, const VORNDynamicArray<short>& ids, bool nested) {
  RecordCursor& in = w.in;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const short id = *it;
    if (SkipInvalid(w, id)) continue;
    if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
      ReadOptionalDoubles(w, false);
    } else if (ClassIs(in, id, Kind::OmOptDoubleValue)) {
      ReadOptionalDoubles(w, true);
    } else if (ClassIs(in, id, Kind::OmOptPointerValue)) {
      if (nested) {
        Attach(w);
        ReadNestedPointer(w);
      } else if (++w.pointersWalked == 2) {
        ReadUserPropertiesFromAttributes(in, w.position, w.tables, in.version(), w.entity);
      }
    } else if (ClassIs(in, id, Kind::OmOptTagValue)) {
    } else if (ClassIs(in, id, Kind::OmOptTagValues)) {
      ReadOmOptTagValues(in, w.position);
    } else if (ClassIs(in, id, Kind::OmOptBoolValue)) {
      ReadOmOptBoolValue(in, w.position);
    } else if (ClassIs(in, id, Kind::OM_OptByteValue)) {
      ReadOmOptByteValue(in, w.position);
    } else {
      ReadRecordArea(w, id);
    }
    Attach(w);
  }
}

}  // namespace

bool IsObjectOfDimensionToBeSkipped(const RecordCursor& in, int objectIndex) {
  // GAP(pmi-records): the reader's list of dimensions to keep comes with the dimension readers; until then no
  // dimension is left out.
  return false;
}

bool ReadAttribIndexArrayData(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                              VORNUgReadBaseEntity* entity) {
  if (!entity) return false;
  WalkState w{in, tables, entity, Walk::Data, entity->GetEntityPosition(), true, 0, {}};
  int pointers = 0;
  bool adjacent = false;
  bool previousPointer = false;
  for (short id : ids) {
    const bool pointer = ClassIs(in, id, Kind::OmOptPointerValue);
    if (pointer) ++pointers;
    if (pointer && previousPointer) adjacent = true;
    previousPointer = pointer;
  }
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const short id = *it;
    if (SkipInvalid(w, id)) continue;
    if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
      ReadOptionalDoubles(w, false);
    } else if (ClassIs(in, id, Kind::OmOptDoubleValue)) {
      ReadOptionalDoubles(w, true);
    } else if (ClassIs(in, id, Kind::OmOptPointerValue)) {
      if (++w.pointersWalked == 2) {
        // The properties go to the part.
        ReadUserPropertiesFromAttributes(in, w.position, tables, in.version(), nullptr);
      } else if (in.version() >= 29 && pointers >= 2 && !adjacent) {
        in.skip(2 * Int);
      }
    } else if (ClassIs(in, id, Kind::OmOptTagValue)) {
    } else if (ClassIs(in, id, Kind::OmOptTagValues)) {
      ReadOmOptTagValues(in, w.position);
    } else if (ClassIs(in, id, Kind::OmOptBoolValue)) {
      ReadOmOptBoolValue(in, w.position);
    } else if (ClassIs(in, id, Kind::OM_OptByteValue)) {
      ReadOmOptByteValue(in, w.position);
    } else if (ClassIs(in, id, Kind::OM_OptByteValues)) {
      ReadOmOptByteValues(in, w.position);
    } else {
      ReadRecordArea(w, id);
    }
    Attach(w);
  }
  return w.result;
}

bool ReadAttribIndexArrayDataForPMI(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                                    VORNUgReadBaseEntity* entity, bool nested, int) {
  if (!entity) return false;
  WalkState w{in, tables, entity, Walk::ForPMI, entity->GetEntityPosition(), true, 0, {}};
  WalkForPMI(w, ids, nested);
  return w.result;
}

void ReadAttribIndexArrayData2(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                               VORNUgReadBaseEntity* entity) {
  if (!entity) return;
  WalkState w{in, tables, entity, Walk::Data2, entity->GetEntityPosition(), true, 0, {}};
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const short id = *it;
    if (SkipInvalid(w, id)) continue;
    if (ClassIs(in, id, Kind::OmOptPointerValue)) {
      if (in.version() >= 29) in.skip(2 * Int);
    } else if (ClassIs(in, id, Kind::OM_OptByteValue)) {
      ReadOmOptByteValue(in, w.position);
    } else if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
      ReadOmOptDoubleValues(in, w.position, nullptr);
    } else if (ClassIs(in, id, Kind::OmOptTagValue)) {
    } else if (ClassIs(in, id, Kind::OmOptTagValues)) {
      ReadOmOptTagValues(in, w.position);
    } else if (ClassIs(in, id, Kind::OmOptBoolValue)) {
      ReadOmOptBoolValue(in, w.position);
    } else {
      ReadRecordArea(w, id);
    }
    Attach(w);
  }
}

}  // namespace vornug

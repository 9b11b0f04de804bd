#include "attributes/entity_attributes.h"

#include <algorithm>

#include "attributes/attribute_objects.h"
#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "attributes/record_area_decoders.h"
#include "attributes/record_area_dispatch.h"
#include "attributes/value_readers.h"
#include "vornug/attributes/record_area.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

// What one record's walk shares across its optional pointers: whether a solid-like object's pointer list is open.
// It belongs to the record, so nothing carries over to the next record or file.
struct RecordWalk {
  RecordCursor& in;
  AttributeTables& tables;
  bool pointerListOpen = false;
};

void Walk(RecordWalk& r, const VORNDynamicArray<short>& ids, int position, VORNDynamicArray<int>& links,
          VORNString& name, int& view, bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity,
          int pointerCount);
void ReadPointer(RecordWalk& r, int n, VORNDynamicArray<int>& links, VORNString& text, int& value, int count,
                 int index, VORNUgReadBaseEntity* entity);

const VORNString kAttributePrefix = "UGS::Attr::";
// Class names of occurrence classes hold this.
const VORNString kOccMarker = "::OCC";

// Solid-like objects list the classes of an optional pointer by their own rule.
bool IsSolidKind(const RecordCursor& in, int n) {
  const Link object = in.linkTo(n);
  for (Kind k : {Kind::Solidbody, Kind::SolidFace, Kind::SolidEdge, Kind::Line, Kind::PMI_UserSymbol, Kind::Arc,
                 Kind::FeatureRecord, Kind::PartFamily}) {
    if (object.is(k)) return true;
  }
  return false;
}

// Shorts up to -1 (not collected), or to the object's end.
void CollectUntilEnd(RecordCursor& in, VORNDynamicArray<short>& ids) {
  while (!in.ended()) {
    const short s = in.i16();
    if (s == kEndOfIds) return;
    ids.push_back(s);
  }
}

void ReadOmOptPointerForTransformations(RecordWalk& r, int n, VORNDynamicArray<short>& classIds) {
  RecordCursor& in = r.in;
  const short s = in.i16();
  if (IsValidClassId(in, s) && ClassNameOfIdContains(in, s, kOccMarker)) {
    classIds.push_back(s);
    return;
  }
  if (s == kEndOfIds) return;
  classIds.push_back(s);
  CollectUntilEnd(in, classIds);
}

void ReadOmOptPointerForSolids(RecordWalk& r, int n, int index, VORNDynamicArray<short>& classIds, int count) {
  RecordCursor& in = r.in;
  const long start = in.offset();
  const bool last = index == count;
  short s = in.i16();
  while (IsValidClassId(in, s)) {
    classIds.push_back(s);
    s = in.i16();
    r.pointerListOpen = true;
    if (s == kEndOfIds || in.ended()) {
      if (last) r.pointerListOpen = false;
      return;
    }
  }
  if (s == kEndOfIds && !r.pointerListOpen && 1 < index && last) return;
  const bool collected = !classIds.empty();
  classIds.clear();
  if (s == kEndOfIds) {
    const long peek = in.offset();
    if (in.i16() != kEndOfIds) in.seek(peek);
  } else {
    in.seek(start);
    if (collected && 2 <= index && index <= count && in.linkTo(n).is(Kind::PMI_UserSymbol)) {
      in.i16();
      in.u32();
    } else {
      in.i32();
    }
  }
  if (last) r.pointerListOpen = false;
}

void ReadPointer(RecordWalk& r, int n, VORNDynamicArray<int>& links, VORNString& text, int& value, int count,
                 int index, VORNUgReadBaseEntity* entity) {
  RecordCursor& in = r.in;
  RecordCursor::Depth depth(in);
  if (depth.tooDeep()) {
    // Pointers that open lists of pointers again and again: no file nests them this deep.
    ReportFileAssertion(kDataReaderSource);
    return;
  }
  in.i32();
  VORNDynamicArray<short> classIds;
  if (IsSolidKind(in, n)) {
    ReadOmOptPointerForSolids(r, n, index, classIds, count);
  } else {
    ReadOmOptPointerForTransformations(r, n, classIds);
  }
  Walk(r, classIds, n, links, text, value, true, entity, 0);
}

// Files a property set by the class of the object it was read for.
void FileProperties(RecordWalk& r, int position, VORNUgReadBaseEntity* entity,
                    const VORNDynamicArray<VORNUgPropertyHandle>& properties) {
  RecordCursor& in = r.in;
  VORNUgUserPropertiesHandle set(new VORNUgUserProperties(properties));
  const Link object = in.linkTo(position);
  const int v = in.version();
  if (object.is(Kind::ESPartAtribute)) {
    AddUserProperties(r.tables, set);
  } else if (v > 24 && object.is(Kind::OccInstance)) {
    r.tables.objectProperties.Add(position, set);
  } else if (v > 24 && (object.is(Kind::OccPartOccurence) || object.is(Kind::Solidbody))) {
    if (entity) entity->AddUserProperties(set);
  }
}

void Walk(RecordWalk& r, const VORNDynamicArray<short>& ids, int position, VORNDynamicArray<int>& links,
          VORNString& name, int& view, bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity,
          int pointerCount) {
  RecordCursor& in = r.in;
  const int v = in.version();
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  short counter = 0;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const short id = *it;
    if (!IsValidClassId(in, id)) {
      // No class, so no block: the next id's block is read from here.
      ReportFileAssertion(kDataReaderSource);
      continue;
    }
    VORNDynamicArray<VORNUgReadUtilClassHandle> holders;
    if (ClassIs(in, id, Kind::OmOptPointerValue)) {
      ++counter;
      if (forTransformationsAndSolids) {
        ReadPointer(r, position, links, name, view, pointerCount, counter, entity);
      } else if (counter == 2) {
        ReadUserPropertiesFromAttributes(in, position, r.tables, v, entity);
      }
    } else if (ClassIs(in, id, Kind::OmOptPointerValues)) {
      in.skip(Int, Char);
      for (int n = CountInObject(in, in.i32()); n > 0; --n) in.i32();
    } else if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
      ReadOmOptDoubleValues(in, position, nullptr);
    } else if (ClassIs(in, id, Kind::OmOptIntValue)) {
      ReadOmOptIntValue(in, position);
    } else if (ClassIs(in, id, Kind::OmOptStringValue)) {
      ReadOmOptStringValue(in, position);
    } else if (ClassIs(in, id, Kind::OmOptBoolValue)) {
      ReadOmOptBoolValue(in, position);
    } else if (ClassIs(in, id, Kind::OM_OptByteValue)) {
      ReadOmOptByteValue(in, position);
    } else if (ClassNameOfIdStartsWith(in, id, kAttributePrefix)) {
      if (VORNUgPropertyHandle p = ReadUgAttrProperty(in, position, id, v); p.IsValid()) properties.push_back(p);
    } else if (ClassIs(in, id, Kind::OCC_as_required_quantity)) {
      ReadOccAsRequiredQuantity(in, position);
    } else if (ClassIs(in, id, Kind::OCC_component_measure)) {
      ReadOccComponentMeasure(in, position);
    } else if (ClassIs(in, id, Kind::OCC_component_count)) {
      ReadRM_BSSAPR(in, position);
    } else if (ClassIs(in, id, Kind::OmOptShortValue)) {
      in.skip(Int, Short);
    } else if (ClassIs(in, id, Kind::DoubleRecordArea)) {
      in.u32();
      int n = 0;
      VORNDynamicArray<double> values;
      ReadDoubleRecordArea(in, position, v, n, values);
      auto* holder = new VORNUgReadUtilDoubleArray(ClassNameOf(Kind::DoubleRecordArea, v));
      holders.emplace_back(holder);
      for (double d : values) holder->AddToDoubleArray(d);
    } else if (ClassIs(in, id, Kind::IntRecordArea)) {
      in.i32();
      int n = 0;
      VORNDynamicArray<int> values;
      ReadIntRecordArea(in, position, n, values);
      VORNUgVisualPMIEntityBase* builder = nullptr;
      if (entity) entity->GetVisualPMI(builder);
      if (builder) builder->AddDisplayAttributes(std::min(n, static_cast<int>(values.size())), values.data());
    } else if (ClassIs(in, id, Kind::OneIntRecordArea)) {
      in.u32();
      const int value = static_cast<int>(ReadOneIntRecordArea(in, position));
      if (entity) entity->SetOneIntRecord(value);
    } else if (ClassIs(in, id, Kind::OneLinkRecordArea)) {
      in.u32();
      const int link = in.ulinkFrom(position, false);
      links.push_back(link);
      VORNUgVisualPMIEntityBase* builder = nullptr;
      if (entity) entity->GetVisualPMI(builder);
      if (builder && in.linkTo(link).is(Kind::Matrix)) {
        builder->SetMatrixLink(link);
        builder->SetAnnotationPlaneMatrixLink(link);
      }
    } else if (ClassIs(in, id, Kind::LinkRecordArea)) {
      in.u32();
      ReadLinkRecordArea(in, position, links, v, true);
    } else if (ClassIs(in, id, Kind::OneComplexRecordArea)) {
      in.u32();
      const VORNUgRM_one_complex_record_areaHandle area(new VORNUgRM_one_complex_record_area(in, position));
      if (area->GetRestoreResult().IsSuccess()) {
        if (VORNString record = area->GetNameRecordValue(); !record.IsEmpty()) name = record;
        if (area->GetViewObjectValue() > 0) view = area->GetViewObjectValue();
        VORNDynamicArray<VORNUgPropertyHandle> read;
        area->GetPropertyArr(read);
        properties.insert(properties.end(), read.begin(), read.end());
      }
    } else if (ClassIs(in, id, Kind::OneOneWayFlinkRa)) {
      in.u32();
      ReadOneOneWayFlinkRa(in, position);
    } else if (ClassIs(in, id, Kind::ComplexRecordArea)) {
      in.u32();
      bool rsinst = false;
      ReadRM_complex_record_areaNew(in, r.tables, position, rsinst, properties);
    } else if (ClassIs(in, id, Kind::RM_one_way_flink_ra)) {
      in.u32();
      const VORNUgReadUtilClassHandle scratch(new VORNUgReadUtilIntArray(VORNString{}));
      ReadOneWayFlinkRa(in, position, static_cast<VORNUgReadUtilIntArray*>(scratch.Get()));
    } else if (ClassIs(in, id, Kind::StringRecordArea)) {
      in.u32();
      ReadStringRecordArea(in, position);
    } else if (ClassIs(in, id, Kind::OmOptUtf8StringValue)) {
      in.u32();
      ReadOmOptUtf8StringValue(in, position);
    } else {
      // Nothing is known of the block: the blocks after it are read from here.
      ReportFileAssertion(kDataReaderSource);
    }
    if (entity && !holders.empty()) entity->AddToUtilClasses(holders);
  }
  if (!properties.empty()) FileProperties(r, position, entity, properties);
}

}  // namespace

void ReadUgEntityAttribute(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids, int position,
                           VORNDynamicArray<int>& links, VORNString& name, int& view, bool forTransformationsAndSolids,
                           VORNUgReadBaseEntity* entity, int pointerCount) {
  RecordWalk r{in, tables};
  Walk(r, ids, position, links, name, view, forTransformationsAndSolids, entity, pointerCount);
}

void ReadIndexArrayAndUgEntityAttribute(RecordCursor& in, AttributeTables& tables, int position,
                                        VORNDynamicArray<int>& links, VORNString& name, int& view, short& revision,
                                        bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity) {
  int pointerCount = 0;
  const auto ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  ReadUgEntityAttribute(in, tables, ids, position, links, name, view, forTransformationsAndSolids, entity,
                        pointerCount);
}

bool ReadIndexArrayAndUgEntityAttributeForPMI(RecordCursor& in, AttributeTables& tables, int position,
                                              VORNDynamicArray<int>& links, VORNString& name, short& revision,
                                              bool nested, VORNUgReadBaseEntity* entity) {
  int pointerCount = 0;
  const auto ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  return ReadAttribIndexArrayDataForPMI(in, tables, ids, entity, nested, pointerCount);
}

void ReadOmOptPointerForTransformationsAndSolids(RecordCursor& in, AttributeTables& tables, int objectNumber,
                                                 VORNDynamicArray<int>& links, VORNString& text, int& value,
                                                 int attributeCount, int attributeIndex, VORNUgReadBaseEntity* entity) {
  RecordWalk r{in, tables};
  ReadPointer(r, objectNumber, links, text, value, attributeCount, attributeIndex, entity);
}

}  // namespace vornug

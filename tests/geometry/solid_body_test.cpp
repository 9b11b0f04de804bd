// Solid-body records on part files that the builder writes from the format: what each record reads and what it
// leaves on the directory entry of its section; and the face and edge records with the reader's lookups over them.
#include "vornug/geometry/solid_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "attributes/attribute_tables.h"
#include "file/class_names.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "reader/filing_context.h"
#include "file/record_cursor.h"
#include "support/part_builder.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::LayoutVersionIndex;
using test::Record;

constexpr int kSection = 7;
constexpr std::int16_t kNoMoreIds = -1;
constexpr const char* kDoublesClass = "UGS::OM::OptDoubleValues";

// The short record header with no value blocks: revision, a Short, an unsigned compact value, the end of the ids.
Record Header(std::int16_t revision) { return Record().Short(revision).Short(0).UInt(0).Short(kNoMoreIds); }

struct SolidCase {
  const char* name;
  int raw;
  bool compressed;
  Record record;
  bool valid;
  std::int16_t layer;
  bool blanked;
  bool coloured;
  bool visible = true;
};

// The record body after its header: four Shorts, the standard data, the section id and the Parasolid identifier.
Record Body(Record r, int raw, std::int16_t colour, std::int16_t layer, std::uint32_t statusLow, int section) {
  r.Short(1).Short(2).Short(3).Short(4);
  if (LayoutVersionIndex(raw) < 30) {
    r.Short(colour).Short(layer).Short(static_cast<std::int16_t>(statusLow));
  } else {
    r.UInt(statusLow).Short(colour).Short(layer);
  }
  return r.UInt(static_cast<std::uint32_t>(section)).Int(42);
}

class SolidBodyTest : public testing::Test {
 protected:
  test::ScratchDirectory dir_;
};

TEST_F(SolidBodyTest, RecordsCarryTheirAttributesOntoTheirSection) {
  const SolidCase cases[] = {
      {"before index 30", 49, true, Body(Header(3), 49, 7, 12, 0, kSection), true, 12, false, true},
      {"from index 30", 50, true, Body(Header(3), 50, 7, 12, 0, kSection), true, 12, false, true},
      {"plain numbers", 50, false, Body(Header(3), 50, 7, 12, 0, kSection), true, 12, false, true},
      {"blanked", 50, true, Body(Header(3), 50, 9, 256, 4, kSection), true, 256, true, false},
      {"on a hidden layer", 50, true, Body(Header(3), 50, 7, 13, 0, kSection), true, 13, false, true, false},
      // The layer query answers for layers 1 to 256 only: a layer past them is reported and not visible.
      {"on a layer past 256", 50, true, Body(Header(3), 50, 7, 300, 0, kSection), true, 300, false, true, false},
      {"on layer 0", 50, true, Body(Header(3), 50, 7, 0, 0, kSection), true, 0, false, true, false},
      {"a section the directory lacks", 50, true, Body(Header(3), 50, 7, 12, 0, kSection + 1), false, -1, true, false},
      // Real files keep records of bodies that have no Parasolid data; they name section 0.
      {"a body without Parasolid data", 50, true, Body(Header(3), 50, 7, 12, 0, 0), false, -1, true, false},
      // The header lists a block of optional doubles, which the attribute walk steps over before the fields.
      {"a value block", 50, true, Record(), true, 12, false, true},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string className = ClassNameOf(Kind::Solidbody, LayoutVersionIndex(c.raw)).ToUtf8();
    const auto build = [&](const Record& record) {
      PartBuilder part;
      part.RawVersion(c.raw).Compressed(c.compressed);
      auto& rm = part.Section(test::kRecordManager);
      rm.Class(className, {record, Record().Int(0)});
      rm.Class(kDoublesClass);
      part.Generic({.id = kSection, .parasolid = test::Bytes(16, 'p')});
      const auto path = dir_.Path() / (std::string(c.name) + ".prt");
      part.WriteTo(path);
      return path;
    };
    Record record = c.record;
    if (std::string(c.name) == "a value block") {
      // The class id of the block comes from the class table that the builder writes.
      VORNUgDataReader probe(VORNFilePath(build(Record())), false);
      probe.SwitchSection(VORNUgDataReader::kRecordManager);
      const auto doubles = static_cast<std::int16_t>(probe.FindIndexInClassNameArray(kDoublesClass));
      ASSERT_GT(doubles, 0);
      record = Body(Record().Short(3).Short(0).UInt(0).Short(doubles).Short(kNoMoreIds).Int(0).Char(1).UInt(2).Double(1.5)
                        .Double(2.5),
                    c.raw, 7, 12, 0, kSection);
    }
    const auto path = build(record);

    VORNUgDataReader reader(VORNFilePath(path), false);
    ASSERT_TRUE(reader.IsValid());
    // Layers 12 and 256 are visible, 13 is not.
    reader.Attributes().layerTable[0] = 1 << 12;
    reader.Attributes().layerTable[8] = 1;
    reader.Attributes().colors.Add(7, "seven", 0.25, 0.5, 0.75);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    reader.GetStream()->SetCompressedFlag(c.compressed);
    VORNUgReadSolidBodyHandle body;
    reader.ReadClass({VORNString(className)}, [&](RecordCursor&, int n) {
      if (n == 0) body = new VORNUgReadSolidBody(reader, n);
    });
    ASSERT_TRUE(body);
    EXPECT_EQ(body->IsValid(), c.valid);
    EXPECT_EQ(body->GetRevision(), 3);
    EXPECT_EQ(body->GetEntityType(), VORNUG_ENTITY_SOLID_BODY);
    EXPECT_EQ(body->GetPSEntityType(), 36371);

    VORNUgPrtSectionInfo* entry = nullptr;
    ASSERT_TRUE(reader.FindSection(kSection, entry));
    if (!c.valid) {
      EXPECT_EQ(body->GetPSSection(), nullptr);
      EXPECT_EQ(entry->GetUgReadSolidBody(), nullptr);
      EXPECT_EQ(entry->GetUgBodyID(), -1);
      continue;
    }
    EXPECT_EQ(body->GetPSSectionId(), kSection);
    EXPECT_EQ(body->GetPSIdentifier(), 42);
    EXPECT_EQ(body->GetPSSection(), entry);
    EXPECT_EQ(entry->GetUgReadSolidBody(), body.Get());
    EXPECT_EQ(body->GetEntityId(), reader.GetRmObjectId(0));
    EXPECT_EQ(entry->GetUgBodyID(), body->GetEntityId());
    // The family files the body it reads by its entity id.
    FilingContext context(reader);
    ReadSolidAttributes(context, reader.Geometry());
    VORNUgReadSolidBodyHandle found;
    ASSERT_TRUE(reader.GetSolidBodyObjectFromUGId(body->GetEntityId(), found));
    EXPECT_EQ(found->GetPSSectionId(), kSection);
    VORNUgReadSolidBodyHandle untouched = body;
    EXPECT_FALSE(reader.GetSolidBodyObjectFromUGId(body->GetEntityId() + 1000, untouched));
    EXPECT_EQ(untouched, body);
    EXPECT_EQ(entry->GetLayerNum(), c.layer);
    EXPECT_EQ(entry->GetLayerVisibility(), c.visible);
    EXPECT_EQ(entry->IsBlanked(), c.blanked);
    // No name was read, so the entry keeps its own; no transparency is set from a record without one.
    EXPECT_TRUE(entry->GetSectionName().IsEmpty());
    if (c.coloured) {
      ASSERT_NE(entry->GetColor(), nullptr);
      EXPECT_DOUBLE_EQ(entry->GetColor()[0], 0.25);
      EXPECT_DOUBLE_EQ(entry->GetColor()[2], 0.75);
      EXPECT_DOUBLE_EQ(entry->GetColor()[3], -1.0);
    } else {
      EXPECT_EQ(entry->GetColor(), nullptr);
    }
  }
}

TEST(SolidFaceEdge, ClassNamesByKind) {
  const struct {
    VORNUG_ENTITY_TYPE type;
    const char* name;
  } cases[] = {{VORNUG_ENTITY_FACE, "SOLID_face"}, {VORNUG_ENTITY_EDGE, "SOLID_edge"}, {VORNUG_ENTITY_SOLID_BODY, ""}};
  for (const auto& c : cases) {
    const VORNUgReadSolidFaceEdge record(3, c.type, 11, VORNUgReadSolidFaceEdge::kPSFaceType);
    EXPECT_EQ(record.GetClassNameW(), VORNString(c.name)) << c.type;
    EXPECT_EQ(record.GetPSIdentifier(), 11);
  }
}

TEST(SolidFaceEdge, TheReaderFilesThemByBodyAndKeepsTheFirst) {
  VORNUgDataReader reader;
  const auto make = [](int body, int ps, int entity, std::int16_t revision) {
    VORNUgReadSolidFaceEdgeHandle record(
        new VORNUgReadSolidFaceEdge(0, VORNUG_ENTITY_FACE, ps, VORNUgReadSolidFaceEdge::kPSFaceType));
    record->SetBodyId(body);
    record->SetEntityId(entity);
    record->SetRevision(revision);
    return record;
  };
  EXPECT_EQ(reader.UpdateSolidFaceEdgeMap(VORNUgReadSolidFaceEdgeHandle()), kVORNFailure);
  EXPECT_EQ(reader.UpdateSolidFaceEdgeMap(make(7, 100, 501, 2)), kVORNSuccess);
  EXPECT_EQ(reader.UpdateSolidFaceEdgeMap(make(7, 100, 999, 9)), kVORNSuccess);
  EXPECT_EQ(reader.UpdateSolidFaceEdgeMap(make(8, 100, 601, 0)), kVORNSuccess);

  EXPECT_EQ(reader.GetEdgeFaceUgId(7, 100), 501);
  EXPECT_EQ(reader.GetEdgeFacePersistentId(7, 100), VORNString("501_2"));
  EXPECT_EQ(reader.GetEdgeFaceUgId(8, 100), 601);
  EXPECT_EQ(reader.GetEdgeFaceUgId(7, 101), -1);
  EXPECT_EQ(reader.GetEdgeFaceUgId(9, 100), -1);
  EXPECT_TRUE(reader.GetEdgeFacePersistentId(9, 100).IsEmpty());
  VORNUgReadBaseEntityHandle entity;
  EXPECT_TRUE(reader.GetEdgeFaceUgEntity(7, 100, entity));
  EXPECT_EQ(entity->GetEntityId(), 501);
  EXPECT_FALSE(reader.GetEdgeFaceUgEntity(7, 5, entity));
  ASSERT_NE(reader.GetSolidFaceEdgeMapOfBody(7), nullptr);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(7)->size(), 1u);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(6), nullptr);
}

TEST(SolidFaceEdge, RecordsFiledOutOfOrderAreOrderedAndTheFirstOfAnIdentifierStays) {
  const auto make = [](int ps, int entity) {
    VORNUgReadSolidFaceEdgeHandle record(
        new VORNUgReadSolidFaceEdge(0, VORNUG_ENTITY_EDGE, ps, VORNUgReadSolidFaceEdge::kPSEdgeType));
    record->SetEntityId(entity);
    return record;
  };
  const auto listed = [](const VORNUgSolidFaceEdgeRecords& records) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [ps, record] : records) out.emplace_back(ps, record->GetEntityId());
    return out;
  };
  VORNUgSolidFaceEdgeRecords records;
  // Negative identifiers come before the others.
  for (const auto& [ps, entity] : {std::pair{30, 1}, {10, 2}, {-7, 8}, {20, 3}, {10, 4}, {-7, 9}}) {
    records.Add(make(ps, entity));
  }
  EXPECT_EQ(records.find(10)->second->GetEntityId(), 2);
  EXPECT_EQ(records.find(-7)->second->GetEntityId(), 8);
  EXPECT_EQ(records.find(15), records.end());
  // Records filed after a look join the order; a later one of a known identifier is dropped.
  records.Add(make(5, 5));
  records.Add(make(20, 6));
  records.Add(make(40, 7));
  const std::vector<std::pair<int, int>> expected{{-7, 8}, {5, 5}, {10, 2}, {20, 3}, {30, 1}, {40, 7}};
  EXPECT_EQ(listed(records), expected);
  EXPECT_EQ(records.size(), 6u);
  EXPECT_EQ(records.at(30)->GetEntityId(), 1);
  EXPECT_THROW(records.at(7), std::out_of_range);
}

TEST(SolidFaceEdge, LongListsOfEveryIdentifierRangeAreOrderedAndTheFirstOfAnIdentifierStays) {
  // Lists long enough to be sorted otherwise than short ones, with identifiers that differ in one low byte, in every
  // byte, and across the sign; each identifier is filed twice, and the first filed is the one kept.
  for (const int spread : {1, 7, 65'537, 14'000'029}) {
    SCOPED_TRACE(spread);
    VORNUgSolidFaceEdgeRecords records;
    std::vector<std::pair<int, int>> filed;
    for (int n = 0; n < 600; ++n) {
      const int ps = (n % 300 * 37 % 300 - 150) * spread;
      records.AddUnmade(VORNUG_ENTITY_EDGE, n, ps, 1, n, 0);
      filed.emplace_back(ps, n);
    }
    std::stable_sort(filed.begin(), filed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    filed.erase(std::unique(filed.begin(), filed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                filed.end());
    std::vector<std::pair<int, int>> listed;
    for (const auto& [ps, record] : records) listed.emplace_back(ps, record->GetEntityId());
    EXPECT_EQ(listed, filed);
    // A record filed after the look joins the order.
    records.AddUnmade(VORNUG_ENTITY_EDGE, 600, -151 * spread, 1, 600, 0);
    ASSERT_EQ(records.size(), 301u);
    EXPECT_EQ(records.begin()->first, -151 * spread);
  }
}

TEST(SolidFaceEdge, RecordsStayWhereTheyWereFiledAndThoseFiledBetweenLooksJoinTheList) {
  // Looks after varying counts, so that records filed between two looks begin and end inside blocks and across them.
  VORNUgSolidFaceEdgeRecords records;
  std::vector<const VORNUgSolidFaceEdgeRecord*> filed;
  const std::vector<int> looks{1, 15, 16, 17, 100, 111, 500, 1000, 1700};
  int n = 0;
  for (const int look : looks) {
    for (; n < look; ++n) {
      // Falling identifiers in every other batch: the list is put in order anew at each look.
      const int ps = (filed.size() / 7) % 2 == 0 ? 10 * n : -10 * n;
      filed.push_back(&records.AddUnmade(VORNUG_ENTITY_FACE, n, ps, 1, n, 0));
    }
    SCOPED_TRACE(look);
    ASSERT_EQ(records.size(), filed.size());
    for (const VORNUgSolidFaceEdgeRecord* record : filed) {
      const auto it = records.find(record->GetPSIdentifier());
      ASSERT_NE(it, records.end());
      EXPECT_EQ(it->second, record);
    }
  }
}

TEST(SolidFaceEdge, ARecordIsListedUnderTheIdentifierItWasFiledUnder) {
  // Entities given new identifiers after filing, before the list is first looked at.
  VORNUgSolidFaceEdgeRecords records;
  const VORNUgReadSolidFaceEdgeHandle kept(
      new VORNUgReadSolidFaceEdge(0, VORNUG_ENTITY_FACE, 50, VORNUgReadSolidFaceEdge::kPSFaceType));
  records.Add(kept);
  kept->SetPSId(60);
  const VORNUgSolidFaceEdgeRecord& unmade = records.AddUnmade(VORNUG_ENTITY_EDGE, 3, 70, 1, 9, 0);
  unmade.Get()->SetPSId(40);
  std::vector<int> listed;
  for (const auto& [ps, record] : records) listed.push_back(ps);
  EXPECT_EQ(listed, std::vector<int>({50, 70}));
  ASSERT_NE(records.find(50), records.end());
  EXPECT_EQ(records.find(50)->second->GetPSIdentifier(), 60);
  EXPECT_EQ(records.at(70).Get(), unmade.Get());
  EXPECT_EQ(records.find(60), records.end());
  EXPECT_EQ(records.find(40), records.end());
}

}  // namespace
}  // namespace vornug

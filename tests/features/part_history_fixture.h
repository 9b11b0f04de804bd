#pragma once

// Part files with a part history, written with the part-file builder from the format: feature records of the CMOD
// section with their heads, parameter objects and naming tails, face references, and the expressions of the ESS
// section that hole records name through the CMOD section's external references.

#include <filesystem>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "support/part_builder.h"
#include "vornug/reader/data_reader.h"

namespace vornug::testing {

// Raw version 65 is version index 45; its sections are written with plain numbers, so links are object numbers.
inline constexpr int kRaw = 65;
inline constexpr int kVersion = 45;

// The CMOD classes a history uses, added in this order so that the probe and the part agree on their ids.
inline const std::vector<Kind> kHistoryKinds = {
    Kind::FeatureRecord,  Kind::FaceReference,   Kind::ModlFeatureHolePackageParms, Kind::SimpleHoleParms,
    Kind::CBoreHoleParms, Kind::TaperHoleParms,  Kind::ModlFeatureEntityFeatureMap, Kind::SymbThdParms,
    Kind::ModlFeatureHoleStandard, Kind::CM_STUB_PARMS, Kind::SketchParams, Kind::CachedWaveLinkData,
    Kind::BREF, Kind::DatumCSYSParams, Kind::OmOptTagValues};

struct HistoryPart {
  // CMOD records by class, in object order (feature records first, then face references, then body references).
  std::vector<test::Record> features;
  std::vector<test::Record> faceReferences;
  std::vector<test::Record> bodyReferences;
  // External-reference ids of the CMOD section, in table order: link k is object count + k.
  std::vector<std::uint32_t> externals;
  // ESS expressions (RM id, name, value) and string expressions (RM id, text).
  std::vector<std::tuple<int, std::string, double>> expressions;
  std::vector<std::pair<int, std::string>> strings;
  // The texts of a "p360" expression's list, filed after the expressions under `listRmId` when there are any.
  std::vector<std::string> list;
  int listRmId = 0;
  // Record-manager classes, as the test wants them.
  std::vector<std::pair<std::string, std::vector<test::Record>>> recordManager;
  std::vector<test::GenericSection> generic;
  // Compact numbers; links that denote external reference k then hold k itself.
  bool compressed = false;

  int objectCount() const {
    return static_cast<int>(features.size() + faceReferences.size() + bodyReferences.size());
  }
  // The link that denotes external reference k.
  int External(int k) const { return objectCount() + k; }

  test::PartBuilder Build() const;
};

// The class ids of the history kinds in a part built from `part` (none of the records matter).
inline std::map<Kind, short> ProbeClassIds(const HistoryPart& part, const std::filesystem::path& path);

// The head of a feature record up to its first parameter class: the short header, four Shorts (s0 first), the
// Double and the head Ints, the tag.
inline test::Record& FeatureHead(test::Record& r, short s0 = 1);
// A typed record: the head, tag 3, the type name and the first parameter class.
inline test::Record TypedRecord(const std::string& type, short firstClass);
// An ESS numeric expression (index 45 layout, no optional block).
inline test::Record Expression(const std::string& name, double value);
inline test::Record StringExpression(const std::string& text);
// A "p360" expression whose list holds the texts.
inline test::Record ListExpression(const std::vector<std::string>& texts);
// A face reference of feature record `feature` whose face is external link `faceLink`.
inline test::Record FaceReference(int feature, int faceLink);
// The suppression run of the naming tail at index 45, then the suppression Short.
inline test::Record& Suppression(test::Record& r, short value = 0);



inline test::PartBuilder HistoryPart::Build() const {
  test::PartBuilder part;
  part.RawVersion(kRaw).Compressed(compressed);
  auto& rm = part.Section(test::kRecordManager);
  for (const auto& [name, records] : recordManager) rm.Class(name, records);
  auto& cmod = part.Section(test::kCmod);
  for (const Kind kind : kHistoryKinds) {
    std::vector<test::Record> objects;
    if (kind == Kind::FeatureRecord) objects = features;
    if (kind == Kind::FaceReference) objects = faceReferences;
    if (kind == Kind::BREF) objects = bodyReferences;
    cmod.Class(ClassNameOf(kind, kVersion).ToUtf8(), objects);
  }
  for (const std::uint32_t id : externals) cmod.External({.type = 1, .id = id});
  auto& ess = part.Section(test::kEss);
  std::vector<test::Record> numeric;
  for (const auto& [rmId, name, value] : expressions) numeric.push_back(Expression(name, value).RmId(rmId));
  if (!list.empty()) numeric.push_back(ListExpression(list).RmId(listRmId));
  std::vector<test::Record> texts;
  for (const auto& [rmId, text] : strings) texts.push_back(StringExpression(text).RmId(rmId));
  ess.Class(ClassNameOf(Kind::EXP_expression, kVersion).ToUtf8(), numeric);
  ess.Class(ClassNameOf(Kind::EXP_string, kVersion).ToUtf8(), texts);
  for (const test::GenericSection& g : generic) part.Generic(g);
  return part;
}

inline std::map<Kind, short> ProbeClassIds(const HistoryPart& part, const std::filesystem::path& path) {
  HistoryPart empty;
  empty.compressed = part.compressed;
  empty.recordManager = part.recordManager;
  for (auto& [name, records] : empty.recordManager) records.clear();
  empty.Build().WriteTo(path);
  VORNUgDataReader reader(VORNFilePath(path), false);
  // The CMOD section's class table is there once the parse has loaded it.
  reader.ParseForFree();
  reader.SwitchSection(VORNUgDataReader::kCmod);
  std::map<Kind, short> ids;
  for (const Kind kind : kHistoryKinds) {
    ids[kind] = static_cast<short>(reader.FindIndexInClassNameArray(ClassNameOf(kind, kVersion)));
  }
  return ids;
}

inline test::Record& FeatureHead(test::Record& r, short s0) {
  r.Short(0).Short(0).UInt(0).Short(-1);
  return r.Short(s0).Short(0).Short(0).Short(0).Double(0.0).Int(0);
}

inline test::Record TypedRecord(const std::string& type, short firstClass) {
  test::Record r;
  FeatureHead(r).Char(3).Text(type).Short(firstClass);
  return r;
}

inline test::Record Expression(const std::string& name, double value) {
  test::Record r;
  r.Short(0).Short(0).Char(4).Text(name).Char(0).Int(0).Char(0).Short(0);
  r.UInt(0).UInt(0);           // from index 31 a second one
  r.Int(0).Int(0).Int(0);      // above 34: Int, from 37 Int, Int
  r.Int(0).Int(0);             // from 40: Int, from 43 Int
  return r.Double(value).Int(-1);
}

inline test::Record ListExpression(const std::vector<std::string>& texts) {
  test::Record r;
  r.Short(0).Short(0).Char(4).Text("p360").Char(0).Int(0).Char(0).Short(0);
  r.UInt(0).UInt(0).Int(0).Int(0).Int(0).Int(0).Int(0);
  r.Double(0.0).Int(0).Char(1).Int(static_cast<std::int32_t>(texts.size()));
  for (const std::string& text : texts) r.Text(text);
  return r;
}

inline test::Record StringExpression(const std::string& text) {
  test::Record r;
  r.Short(0).Short(0).Char(0).Char(0).Int(0).Char(0).Short(0);
  r.UInt(0).UInt(0).Int(0).Int(0).Int(0).Int(0).Int(0);
  return r.Char(4).Text(text);
}

inline test::Record FaceReference(int feature, int faceLink) {
  test::Record r;
  r.Short(0).Short(0).Link(-1).Link(-1).Short(0).UInt(0).Link(feature).Link(-1);
  return r.Link(faceLink);
}

inline test::Record& Suppression(test::Record& r, short value) {
  for (int i = 0; i < 9; ++i) r.UInt(0);
  return r.Short(value);
}

}  // namespace vornug::testing

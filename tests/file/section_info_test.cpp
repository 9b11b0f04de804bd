#include "file/section_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "file/section_directory.h"
#include "platform/base/diagnostics.h"
#include "platform/base/dump_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes part-stream bytes as the format lays them out: raw integers little-endian, or the compact forms.
class Writer {
 public:
  Bytes bytes;
  bool compact = false;

  std::size_t size() const { return bytes.size(); }
  void u8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void fill(std::size_t n, int v = 0) { bytes.insert(bytes.end(), n, static_cast<std::uint8_t>(v)); }
  void raw(std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) u8(static_cast<int>(v >> (8 * i) & 0xFF));
  }
  void msb(std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) u8(static_cast<int>(v >> (8 * i) & 0xFF));
  }
  void chars(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  // Int: a tag b of 0x00-0x7F is b - 1; 0xE0 takes four more bytes.
  void i32(std::int32_t v) {
    if (!compact) return raw(static_cast<std::uint32_t>(v), 4);
    if (v >= -1 && v <= 126) return u8(v + 1);
    u8(0xE0);
    msb(static_cast<std::uint32_t>(v), 4);
  }
  // Short: 0x00-0x7F is b - 1; 0xC0 takes two more bytes.
  void i16(std::int16_t v) {
    if (!compact) return raw(static_cast<std::uint16_t>(v), 2);
    if (v >= -1 && v <= 126) return u8(v + 1);
    u8(0xC0);
    msb(static_cast<std::uint16_t>(v), 2);
  }
  // The unsigned form: 0x00-0x7F as for Int; 0xFF takes four more bytes.
  void u32(std::uint32_t v) {
    if (!compact) return raw(v, 4);
    if (v <= 126) return u8(static_cast<int>(v) + 1);
    u8(0xFF);
    msb(v, 4);
  }
  void shortText(const std::string& s) {
    i16(static_cast<std::int16_t>(s.size()));
    chars(s);
  }
  void intText(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    chars(s);
  }
  void patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i) & 0xFF);
  }
};

// Raw mode for a scope of the writer.
struct Plain {
  Writer& w;
  bool kept;
  explicit Plain(Writer& writer, bool compact = false) : w(writer), kept(writer.compact) { w.compact = compact; }
  ~Plain() { w.compact = kept; }
};

struct ClassSpec {
  ClassSpec(std::string n, std::int16_t p, std::uint32_t c, std::string text = "OM", std::vector<std::string> f = {},
            std::vector<std::string> s = {}, bool place = true)
      : name(std::move(n)), parent(p), count(c), firstText(std::move(text)), first(std::move(f)),
        second(std::move(s)), positioned(place) {}
  std::string name;
  std::int16_t parent;
  std::uint32_t count;
  std::string firstText;
  // Attribute table: first and second lists.
  std::vector<std::string> first, second;
  // Objects of sub-object classes are counted in the table but have no positions.
  bool positioned;
};

struct ExternalSpec {
  int type = 1;
  std::int32_t first = 7, id = 0, third = 9, fourth = 11;
};

struct SectionSpec {
  int kind = 1;
  bool compressed = false;
  std::int32_t formatWord = 0;
  std::vector<ClassSpec> classes;
  std::optional<std::int32_t> headerObjects;  // default: the sum of the counts
  std::optional<std::int32_t> headerClasses;  // default: the number of classes
  std::vector<std::int32_t> rmIds;
  std::optional<std::int32_t> rmIdCount;
  std::vector<ExternalSpec> externals;
  std::optional<std::int32_t> externalCount;
  bool externalsCompact = false;
  // Class-table trailer records (from version index 34), and the early optional attributes.
  std::vector<std::string> trailer;
  std::optional<std::int32_t> trailerCount;
  bool optAtt = false;
  std::string name = "Section";
};

struct Built {
  Bytes bytes;
  std::vector<long> dataStarts;
};

// One section at the writer's end; returns its data start ("OM").
long WriteSection(Writer& w, int version, const SectionSpec& s) {
  if (version >= 35) w.fill(8, 0xEE);
  w.raw(0xDDDDDDDD, 4);
  const long start = static_cast<long>(w.size());
  w.chars("OM");
  w.u8('x');
  w.raw(1, 4);
  w.raw(2, 4);
  w.raw(static_cast<std::uint32_t>(s.formatWord), 4);
  w.raw(0, 4);

  std::uint32_t total = 0;
  for (const auto& c : s.classes) total += c.positioned ? c.count : 0;
  w.intText("x");
  w.intText(s.name);
  w.raw(static_cast<std::uint32_t>(s.headerObjects.value_or(static_cast<std::int32_t>(total))), 4);
  w.raw(0, 4);
  w.raw(0, 4);
  w.raw(static_cast<std::uint32_t>(s.headerClasses.value_or(static_cast<std::int32_t>(s.classes.size()))), 4);
  w.raw(static_cast<std::uint32_t>(s.externalCount.value_or(static_cast<std::int32_t>(s.externals.size()))), 4);
  if (version >= 34) w.raw(0, 4);
  w.raw(0, 4);  // component names
  w.raw(0, 4);
  const std::size_t externalOffsetField = w.size();
  w.raw(0, 4);

  const auto n = s.classes.size();
  if (version >= 34) {
    Plain mode(w, s.compressed);
    w.i32(1);
    w.shortText("OM");
    w.i32(3);
    w.i16(0);
    for (std::size_t c = 0; c < n; ++c) {
      w.shortText(s.classes[c].name);
      w.u32(0);
      w.i16(s.classes[c].parent);
      w.fill(8, 0xAB);
      if (c + 1 < n) w.i16(0);
    }
    if (!s.trailer.empty()) {
      w.i32(s.trailerCount.value_or(static_cast<std::int32_t>(s.trailer.size())));
      for (const auto& t : s.trailer) {
        w.i16(0);
        w.shortText(t);
        w.u32(5);
      }
    }
  } else {
    if (version >= 16) {
      for (const auto& c : s.classes) w.raw(static_cast<std::uint16_t>(c.parent), 2);
      w.u8(0);
    }
    for (std::size_t c = 0; c < n; ++c) {
      w.raw(static_cast<std::uint16_t>(s.classes[c].firstText.size()), 2);
      w.chars(s.classes[c].firstText);
      w.raw(0, 4);
      w.raw(static_cast<std::uint16_t>(s.classes[c].name.size()), 2);
      w.chars(s.classes[c].name);
      w.fill(c + 1 < n ? 5 : 4, 0xCD);
    }
    if (s.optAtt) {
      w.chars("opt_att");
      w.raw(1, 4);
      w.u8(1);
      w.raw(2, 2), w.chars("ab");
      w.raw(0, 4);
      w.raw(2, 2), w.chars("cd");
      w.raw(2, 2), w.chars("ef");
      w.raw(0, 4);
    }
  }
  {
    Plain mode(w, version >= 34 && s.compressed);
    for (const auto& c : s.classes) w.u32(c.count);
  }
  std::vector<std::size_t> attributeFields;
  if (version >= 34) {
    for (std::size_t c = 0; c < n; ++c) {
      attributeFields.push_back(w.size());
      w.raw(0, 4);
    }
  }
  // Positions: each object takes eight bytes after the tables; patched once the tables are written.
  const std::size_t positions = w.size();
  for (std::uint32_t i = 0; i < total && i < 4096; ++i) w.raw(0, 4);
  w.raw(static_cast<std::uint32_t>(s.rmIdCount.value_or(static_cast<std::int32_t>(s.rmIds.size()))), 4);
  for (auto id : s.rmIds) w.raw(static_cast<std::uint32_t>(id), 4);

  if (!s.externals.empty()) {
    w.patch(externalOffsetField, static_cast<std::uint32_t>(w.size() - start));
    Plain mode(w, s.externalsCompact);
    for (const auto& e : s.externals) {
      w.u8(e.type);
      if (e.type != 5) w.u8(0);
      w.i32(e.first);
      w.u32(static_cast<std::uint32_t>(e.id));
      w.i32(e.third);
      if (version >= 29) w.i32(e.fourth);
    }
  }
  for (std::size_t c = 0; c < n; ++c) {
    const auto& k = s.classes[c];
    if (k.first.empty() && k.second.empty()) continue;
    if (c < attributeFields.size()) w.patch(attributeFields[c], static_cast<std::uint32_t>(w.size() - start));
    w.raw(static_cast<std::uint32_t>(k.first.size()), 4);
    w.raw(static_cast<std::uint32_t>(k.second.size()), 4);
    for (const auto& t : k.first) w.intText(t);
    for (const auto& t : k.second) w.intText(t);
  }
  for (std::uint32_t i = 0; i < total && i < 4096; ++i) {
    w.patch(positions + 4 * i, static_cast<std::uint32_t>(w.size() - start));
    w.fill(8, 0x11);
  }
  return start;
}

// A whole part stream: the directory and the sections. Other entries (a Parasolid section) follow the sections.
Built BuildStream(int version, const std::vector<SectionSpec>& sections, int trailingEntries = 0) {
  Writer w;
  if (version >= 34) {
    w.raw(0, 4);
  } else {
    w.fill(10, 0);
    w.chars("UGII");
    w.fill(542 - 4, 0);
  }
  const int entries = static_cast<int>(sections.size()) + trailingEntries;
  const int words = version >= 35 ? 5 : 4;
  w.raw(static_cast<std::uint32_t>(entries), 4);
  w.raw(0, 4);
  const std::size_t table = w.size();
  w.fill(static_cast<std::size_t>(4 * words * entries), 0);
  Built built;
  auto entry = [&](int i, int id, int type, std::size_t offset) {
    const std::size_t at = table + static_cast<std::size_t>(4 * words * i);
    w.patch(at, static_cast<std::uint32_t>(id));
    w.patch(at + 4, static_cast<std::uint32_t>(type));
    w.patch(at + 8, static_cast<std::uint32_t>(offset));
  };
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::size_t offset = w.size();
    built.dataStarts.push_back(WriteSection(w, version, sections[i]));
    entry(static_cast<int>(i), sections[i].kind, sections[i].kind, offset);
  }
  for (int t = 0; t < trailingEntries; ++t) {
    entry(static_cast<int>(sections.size()) + t, 20 + t, kSectionParasolid, w.size());
    w.fill(16, 0x22);
  }
  built.bytes = std::move(w.bytes);
  return built;
}

struct Loaded {
  std::unique_ptr<VORNUgMemStream> stream;
  VORNUgSectionDirectory directory;
  VORNUgSectionInfo section{1};
  bool ok = false;
};

std::unique_ptr<Loaded> LoadBuilt(const Built& built, int version, int kind, bool fileCompressed = false) {
  auto l = std::make_unique<Loaded>();
  l->stream = std::make_unique<VORNUgMemStream>(built.bytes);
  vornug::ReadSectionInfo(*l->stream, version, l->directory);
  l->section = VORNUgSectionInfo(kind);
  l->ok = l->section.Load(l->stream.get(), l->directory, version, kind, fileCompressed);
  return l;
}

SectionSpec ThreeClasses(int kind = 1) {
  SectionSpec s;
  s.kind = kind;
  s.classes = {{"UGS::POINT", -1, 2}, {"UGS::ARC", -1, 0}, {"UGS::LINE", -1, 3}};
  s.rmIds = {100, 101, 102, 101, 104};
  return s;
}

TEST(SectionLoad, ReadsEachLayout) {
  struct Case {
    int version;
    bool compressed;
    long dataFromEntry;
  };
  const Case cases[] = {{31, false, 4}, {31, true, 4}, {34, false, 4}, {34, true, 4}, {35, false, 12}, {35, true, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + (c.compressed ? " compressed" : " plain"));
    SectionSpec s = ThreeClasses();
    s.compressed = c.compressed;
    s.formatWord = c.compressed ? 0x1325 : 0x1;
    const Built built = BuildStream(c.version, {s}, 1);
    auto l = LoadBuilt(built, c.version, 1);
    ASSERT_TRUE(l->ok);
    const auto& rm = l->section;
    EXPECT_EQ(rm.GetDataStart(), l->directory[0]->GetSectionOffset() + c.dataFromEntry);
    EXPECT_EQ(rm.GetDataStart(), built.dataStarts[0]);
    EXPECT_EQ(rm.IsCompressed(), c.compressed);
    EXPECT_EQ(rm.GetName(), VORNString("Section"));
    ASSERT_EQ(rm.GetClassCount(), 3);
    EXPECT_EQ(rm.GetClassIndex("UGS::LINE"), 2);
    EXPECT_EQ(rm.GetClassIndex("UGS::CIRCLE"), -1);
    EXPECT_EQ(rm.GetObjectCounts(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(rm.GetObjectCount(), 5);

    // The class without objects has no bounds; the next class goes on from the same running total.
    int n = -1;
    long start = 0, end = 0;
    EXPECT_FALSE(rm.GetObjectBounds(1, 0, n, start, end));
    ASSERT_TRUE(rm.GetObjectBounds(2, 0, n, start, end));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(end - start, 8);
    EXPECT_FALSE(rm.GetObjectBounds(2, 3, n, start, end));
    EXPECT_FALSE(rm.GetObjectBounds(-1, 0, n, start, end));
    // The last object ends where the section does: at the next directory offset.
    ASSERT_TRUE(rm.GetObjectBounds(2, 2, n, start, end));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(end, l->directory[1]->GetSectionOffset());
    EXPECT_EQ(rm.GetSectionEnd(), end);

    VORNString name;
    EXPECT_TRUE(rm.GetClassNameOfObject(3, name));
    EXPECT_EQ(name, VORNString("UGS::LINE"));
    EXPECT_TRUE(rm.IsObjectOfClass(1, "UGS::POINT"));
    EXPECT_FALSE(rm.IsObjectOfClass(2, "UGS::POINT"));
    EXPECT_FALSE(rm.GetClassNameOfObject(5, name));

    EXPECT_EQ(rm.GetRmObjectId(4), 104);
    EXPECT_EQ(rm.GetRmObjectId(5), -1);
    EXPECT_EQ(rm.GetObjectIndexFromRmId(101), 1);  // the first object with an id wins
    EXPECT_EQ(rm.FindObjectIndexOfRmId(104), 4);
    EXPECT_EQ(rm.GetObjectIndexFromRmId(999), -1);
    // The stream's own mode is left as it was.
    EXPECT_FALSE(l->stream->IsCompressed());
  }
}

TEST(SectionLoad, LastSectionEndsWithTheStream) {
  const Built built = BuildStream(35, {ThreeClasses()});
  auto l = LoadBuilt(built, 35, 1);
  ASSERT_TRUE(l->ok);
  int n = 0;
  long start = 0, end = 0;
  ASSERT_TRUE(l->section.GetObjectBounds(2, 2, n, start, end));
  EXPECT_EQ(end, static_cast<long>(built.bytes.size()));
}

TEST(SectionLoad, FormatWordDecidesCompression) {
  struct Case {
    const char* name;
    int version, kind;
    std::int32_t word;
    bool fileCompressed, expected;
  };
  const Case cases[] = {
      {"31 record manager 0x11325", 31, 1, 0x11325, false, true},
      {"31 record manager 0x1225", 31, 1, 0x1225, false, true},
      {"31 occurrence 0x825", 31, 6, 0x825, false, true},
      {"31 record manager other word", 31, 1, 0x1326, true, false},
      {"31 CMOD follows the file: on", 31, 3, 0, true, true},
      {"31 CMOD follows the file: off", 31, 3, 0x11325, false, false},
      {"30 word 0xB25", 30, 1, 0xB25, false, true},
      {"30 word 0x1325 is not early", 30, 1, 0x1325, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionSpec s = ThreeClasses(c.kind);
    s.formatWord = c.word;
    const Built built = BuildStream(c.version, {s}, 1);
    auto l = LoadBuilt(built, c.version, c.kind, c.fileCompressed);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.IsCompressed(), c.expected);
  }
}

TEST(SectionLoad, EarlyFilesLookAtEverySectionButTheLast) {
  // At version index 30 a compressed word on another section marks this one compressed too; the last entry's word
  // is never looked at.
  SectionSpec rm = ThreeClasses(1), cmod = ThreeClasses(3);
  rm.formatWord = 0x1;
  cmod.formatWord = 0x325;
  auto l = LoadBuilt(BuildStream(30, {rm, cmod}, 1), 30, 1);
  ASSERT_TRUE(l->ok);
  EXPECT_TRUE(l->section.IsCompressed());
  auto last = LoadBuilt(BuildStream(30, {rm, cmod}, 0), 30, 1);
  ASSERT_TRUE(last->ok);
  EXPECT_FALSE(last->section.IsCompressed());
}

TEST(SectionLoad, RefusesWhatIsNotThere) {
  const Built built = BuildStream(35, {ThreeClasses()});
  VORNUgMemStream stream(built.bytes);
  VORNUgSectionDirectory directory;
  vornug::ReadSectionInfo(stream, 35, directory);
  VORNUgSectionInfo section(3);
  stream.SetCompressedFlag(true);
  EXPECT_FALSE(section.Load(&stream, directory, 35, 3, false)) << "no CMOD entry";
  EXPECT_TRUE(stream.IsCompressed()) << "mode restored after a refusal";
  EXPECT_FALSE(section.Load(&stream, directory, -1, 1, false));
  EXPECT_FALSE(section.Load(nullptr, directory, 35, 1, false));
  // An entry whose data does not begin with "OM": read it one version off, so the data start is 8 bytes early.
  EXPECT_FALSE(section.Load(&stream, directory, 34, 1, false));
  EXPECT_EQ(section.GetClassCount(), 0);
  EXPECT_EQ(section.GetNoOfObjectLinks(), 0);
  int n = 0;
  long start = 0, end = 0;
  EXPECT_FALSE(section.GetObjectBounds(0, 0, n, start, end));
}

TEST(SectionLoad, SecondLoadStartsFromEmptyTables) {
  const Built built = BuildStream(35, {ThreeClasses()});
  auto l = LoadBuilt(built, 35, 1);
  ASSERT_TRUE(l->ok);
  ASSERT_TRUE(l->section.Load(l->stream.get(), l->directory, 35, 1, false));
  EXPECT_EQ(l->section.GetClassCount(), 3);
  EXPECT_EQ(l->section.GetObjectPositions().size(), 5u);
  EXPECT_EQ(l->section.GetNoOfRmObjectIds(), 5);
  EXPECT_EQ(l->section.GetClassNames().size(), 3u);
  int n = 0;
  long start = 0, end = 0;
  ASSERT_TRUE(l->section.GetObjectBounds(2, 2, n, start, end));
  EXPECT_EQ(end, static_cast<long>(built.bytes.size()));
}

TEST(SectionLoad, CmListObjectsCarryNoIds) {
  SectionSpec s;
  s.kind = 3;
  s.classes = {{"UGS::FEATURE", -1, 2}, {"UGS::CM_LIST", -1, 3}, {"UGS::EXPR", -1, 1}};
  s.rmIds = {10, 11, 15};  // three fewer than the objects
  auto l = LoadBuilt(BuildStream(35, {s}), 35, 3);
  ASSERT_TRUE(l->ok);
  const auto& cm = l->section;
  ASSERT_EQ(cm.GetNoOfRmObjectIds(), 6);
  const int expected[] = {10, 11, -1, -1, -1, 15};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cm.GetRmObjectId(i), expected[i]) << i;
  EXPECT_EQ(cm.GetObjectIndexFromRmId(15), 5);
  EXPECT_EQ(cm.GetObjectIndexFromRmId(-1), -1) << "no id is not an id";

  // The same table in a record-manager section reads every id.
  s.kind = 1;
  s.rmIds = {10, 11, 12, 13, 14, 15};
  auto rm = LoadBuilt(BuildStream(35, {s}), 35, 1);
  ASSERT_TRUE(rm->ok);
  EXPECT_EQ(rm->section.GetRmObjectId(3), 13);
}

TEST(SectionLoad, EarlyMetaTableReadsAsVersion25) {
  SectionSpec s;
  s.classes = {{"UGS::CM_LIST", -1, 1, "UGS::OM::Meta"}, {"POINT", -1, 1}};
  s.rmIds = {1, 2};
  for (int kind : {1, 6}) {
    s.kind = kind;
    auto l = LoadBuilt(BuildStream(20, {s}), 20, kind);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.GetClassCount(), 2);
    // The occurrence section keeps the file's version.
    EXPECT_EQ(l->section.GetVersion(), kind == 6 ? 20 : 25);
    EXPECT_EQ(l->section.IsOfKind(0, vornug::Kind::CmList), kind != 6);
  }
  s.kind = 1;
  s.classes[0].firstText = "OM";
  auto plain = LoadBuilt(BuildStream(20, {s}), 20, 1);
  ASSERT_TRUE(plain->ok);
  EXPECT_EQ(plain->section.GetVersion(), 20);
}

TEST(SectionLoad, ClassTableTrailerAndOptionalAttributes) {
  struct Case {
    const char* name;
    int version;
    std::vector<std::string> trailer;
    bool optAtt;
    std::vector<std::uint32_t> counts;
  };
  // Without a trailer the compact counts come right after the class table, and some read like one: 1 1 2 44 32 are
  // the bytes 02 02 03 2D 21, a record of length 1, or of length 2 whose text "-!" is no identifier.
  const Case cases[] = {
      {"one identifier", 35, {"Abc_9"}, false, {1, 1, 0}},
      {"several: only the last characters count", 35, {"a-b1", "x.y_"}, false, {1, 1, 0}},
      {"none: counts that read as a record of length 0", 35, {}, false, {1, 1, 0}},
      {"none: counts that read as a text that is no identifier", 35, {}, false, {1, 1, 2, 44, 32}},
      {"early optional attributes", 31, {}, true, {1, 1, 0}},
      {"early, none", 31, {}, false, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionSpec s;
    s.compressed = true;
    s.formatWord = 0x1325;
    for (std::size_t k = 0; k < c.counts.size(); ++k) s.classes.push_back({"UGS::C" + std::to_string(k), -1, c.counts[k]});
    std::uint32_t total = 0;
    for (auto n : c.counts) total += n;
    for (std::uint32_t i = 0; i < total; ++i) s.rmIds.push_back(static_cast<std::int32_t>(500 + i));
    s.trailer = c.trailer;
    s.optAtt = c.optAtt;
    auto l = LoadBuilt(BuildStream(c.version, {s}), c.version, 1);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.GetObjectCounts(), std::vector<int>(c.counts.begin(), c.counts.end()));
    EXPECT_EQ(l->section.GetRmObjectId(static_cast<int>(total) - 1), static_cast<int>(500 + total - 1));
  }
}

TEST(SectionLoad, SubObjectClassesHoldNoObjects) {
  // The tree: MethodicObject (3) above StorableObject (5) and SubObject (4); Attribute (7) derives from SubObject and
  // is listed after it, and B (1) from Attribute; D (6) derives from class 0. B's count is in the table but its
  // objects live inside their owners: only A, C and D have positions.
  SectionSpec s;
  s.classes = {
      {"UGS::A", 5, 1},
      {"UGS::B", 7, 5, "OM", {}, {}, false},
      {"UGS::C", 5, 2},
      {"UGS::OM::MethodicObject", -1, 0},
      {"UGS::OM::SubObject", 3, 0},
      {"UGS::OM::StorableObject", 3, 0},
      {"UGS::D", 0, 1},
      {"UGS::Attr::Attribute", 4, 0},
  };
  s.headerObjects = 4;
  s.rmIds = {1, 2, 3, 4};
  Built built = BuildStream(35, {s});
  auto l = LoadBuilt(built, 35, 1);
  ASSERT_TRUE(l->ok);
  const auto& rm = l->section;
  EXPECT_EQ(rm.GetObjectCounts(), (std::vector<int>{1, 0, 2, 0, 0, 0, 1, 0}));
  ASSERT_EQ(rm.GetObjectPositions().size(), 4u);
  VORNString name;
  ASSERT_TRUE(rm.GetClassNameOfObject(3, name));
  EXPECT_EQ(name, VORNString("UGS::D"));

  const VORNUgClassHierarchy& root = rm.GetClassHierarchy();
  EXPECT_EQ(root.classIndex, 3);
  ASSERT_EQ(root.children.size(), 2u);
  const auto& sub = root.children[0];
  EXPECT_EQ(sub.classIndex, 4);
  ASSERT_EQ(sub.children.size(), 1u);
  ASSERT_EQ(sub.children[0].children.size(), 1u) << "a node keeps the children listed after it";
  EXPECT_EQ(sub.children[0].children[0].classIndex, 1);
  const auto& storable = root.children[1];
  ASSERT_EQ(storable.children.size(), 2u);
  EXPECT_EQ(storable.children[0].classIndex, 0);
  ASSERT_EQ(storable.children[0].children.size(), 1u);
  EXPECT_EQ(storable.children[0].children[0].classIndex, 6);

  // When the counts as read are what the header says, they are kept.
  s.headerObjects = 9;
  auto kept = LoadBuilt(BuildStream(35, {s}), 35, 1);
  ASSERT_TRUE(kept->ok);
  EXPECT_EQ(kept->section.GetObjectCounts()[1], 5);
  // Before version index 32 nothing is forced.
  auto early = LoadBuilt(BuildStream(31, {s}), 31, 1);
  ASSERT_TRUE(early->ok);
  EXPECT_EQ(early->section.GetObjectCounts()[1], 5);
}

TEST(SectionLoad, ExternalReferences) {
  struct Case {
    bool compressed;
    int version;
  };
  for (const Case& c : {Case{false, 35}, Case{true, 35}, Case{false, 28}}) {
    SCOPED_TRACE(std::to_string(c.version) + (c.compressed ? " compressed" : " plain"));
    SectionSpec s = ThreeClasses();
    s.compressed = c.compressed;
    s.formatWord = c.compressed ? 0x1325 : 0;
    s.externalsCompact = c.compressed;
    s.externals = {{5, 1, 300, 3, 4}, {2, 1, 301, 3, 4}, {1, 1, 70000, 3, 4}};
    auto l = LoadBuilt(BuildStream(c.version, {s}), c.version, 1);
    ASSERT_TRUE(l->ok);
    auto& rm = l->section;
    EXPECT_EQ(rm.GetNoOfExternalReferences(), 3);
    EXPECT_EQ(rm.GetNoOfObjectLinks(), 8);
    EXPECT_EQ(rm.GetExternalReferenceId(c.compressed ? 0 : 5), -1) << "not read yet";
    l->stream->SetCompressedFlag(c.compressed);
    const int kept = l->stream->GetOffset();
    rm.ReadExternalReferences();
    EXPECT_EQ(l->stream->GetOffset(), kept);
    ASSERT_EQ(rm.GetExternalReferences().size(), 3u);
    EXPECT_EQ(rm.GetExternalReferences()[2].id, 70000);
    EXPECT_EQ(rm.GetExternalReferences()[1].fourth, c.version >= 29 ? 4 : -1);
    // In a compressed section link 0 is the first reference; otherwise links start after the objects.
    const int firstLink = c.compressed ? 0 : 5;
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink), 300);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink + 2), 70000);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink + 3), -1);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink - 1), -1);
    EXPECT_TRUE(rm.HasExternalReferenceId(301));
    EXPECT_FALSE(rm.HasExternalReferenceId(302));
    // External references have no class.
    VORNString name;
    EXPECT_FALSE(rm.GetClassNameOfObject(6, name));
    EXPECT_FALSE(rm.IsOfKind(6, vornug::Kind::RmEntity));
  }
}

TEST(SectionLoad, KindsResolvedOnce) {
  SectionSpec s;
  s.kind = 3;
  s.classes = {{"UGS::RM_entity", -1, 2}, {"UGS::CM_LIST", -1, 1}, {"UGS::COLOR_table", -1, 1}};
  s.rmIds = {1, 2, 3};
  auto l = LoadBuilt(BuildStream(35, {s}), 35, 3);
  ASSERT_TRUE(l->ok);
  const auto& cm = l->section;
  EXPECT_TRUE(cm.IsOfKind(0, vornug::Kind::RmEntity));
  EXPECT_TRUE(cm.IsOfKind(1, vornug::Kind::RmEntity));
  EXPECT_FALSE(cm.IsOfKind(2, vornug::Kind::RmEntity));
  EXPECT_TRUE(cm.IsOfKind(2, vornug::Kind::CmList));
  EXPECT_TRUE(cm.IsOfKind(3, vornug::Kind::ColorTable));
  EXPECT_FALSE(cm.IsOfKind(4, vornug::Kind::ColorTable));
  EXPECT_FALSE(cm.IsOfKind(-1, vornug::Kind::RmEntity));
  EXPECT_EQ(cm.ClassOfObject(3), 2);
  EXPECT_EQ(cm.ClassOfObject(4), -1);
}

TEST(SectionLoad, AttributeValues) {
  SectionSpec s;
  s.kind = 6;
  s.classes = {{"UGS::OCC_part", -1, 2, "OM", {"Model", "Empty"}, {"NX_Steel", "MaterialMissingAssignments", ""}},
               {"UGS::OCC_other", -1, 1}};
  s.rmIds = {1, 2, 3};
  for (int version : {37, 38}) {
    SCOPED_TRACE(version);
    auto l = LoadBuilt(BuildStream(version, {s}), version, 6);
    ASSERT_TRUE(l->ok);
    const auto& occ = l->section;
    VORNString out = "untouched";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 1, 5, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString("Empty"));
    ASSERT_EQ(occ.GetAttributeValueFromIndex(1, 0, 6, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString(version >= 38 ? "Steel" : "NX_Steel"));
    ASSERT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 2, 6, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString(version >= 38 ? "TRUE" : ""));
    out = "untouched";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 3, 6, out).Code(), kVORNFailure);
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_other", 0, 6, out).Code(), kVORNFailure) << "no table";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_none", 0, 6, out).Code(), kVORNFailure);
    EXPECT_EQ(occ.GetAttributeValueFromIndex(7, 0, 6, out).Code(), kVORNFailure) << "no such object";
    EXPECT_EQ(out, VORNString("untouched"));
  }
}

TEST(SectionLoad, HostileCountsAreBounded) {
  struct Case {
    const char* name;
    void (*edit)(SectionSpec&);
  };
  const Case cases[] = {
      {"class count", [](SectionSpec& s) { s.headerClasses = 0x7FFFFFFF; }},
      {"negative class count", [](SectionSpec& s) { s.headerClasses = -5; }},
      {"object count", [](SectionSpec& s) { s.classes[1].count = 0xFFFFFFFF; }},
      {"header object count", [](SectionSpec& s) { s.headerObjects = 0x7FFFFFFF; }},
      {"record-manager ids", [](SectionSpec& s) { s.rmIdCount = 0x40000000; }},
      {"external references", [](SectionSpec& s) { s.externalCount = 0x7FFFFFFF; }},
      {"trailer records", [](SectionSpec& s) {
         s.trailer = {"ok"};
         s.trailerCount = 0x7FFFFFFF;
       }},
  };
  for (bool compressed : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (compressed ? " compressed" : " plain"));
      SectionSpec s = ThreeClasses();
      s.compressed = compressed;
      s.formatWord = compressed ? 0x1325 : 0;
      s.externals = {{1, 1, 300, 3, 4}};
      c.edit(s);
      const Built built = BuildStream(35, {s});
      VORNDiagnostics::Instance().Reset();
      auto l = LoadBuilt(built, 35, 1);
      ASSERT_TRUE(l->ok);
      auto& rm = l->section;
      rm.ReadExternalReferences();
      const auto length = built.bytes.size();
      EXPECT_LE(rm.GetObjectPositions().size(), length / 4);
      EXPECT_LE(static_cast<std::size_t>(rm.GetNoOfRmObjectIds()), length / 4);
      EXPECT_LE(static_cast<std::size_t>(rm.GetClassCount()), length);
      EXPECT_LE(rm.GetExternalReferences().size(), length);
      EXPECT_GE(rm.GetNoOfObjectLinks(), 0);
      // Every bound lies in the stream.
      for (int k = 0; k < rm.GetClassCount(); ++k) {
        int n = 0;
        long start = 0, end = 0;
        for (int i = 0; rm.GetObjectBounds(k, i, n, start, end) && i < 16; ++i) EXPECT_LE(end, static_cast<long>(length));
      }
    }
  }
}

TEST(SectionLoad, TruncatedSectionsNeverReadOutside) {
  SectionSpec s = ThreeClasses();
  s.compressed = true;
  s.formatWord = 0x1325;
  s.externals = {{1, 1, 300, 3, 4}};
  const Built built = BuildStream(35, {s});
  for (std::size_t cut = built.dataStarts[0]; cut < built.bytes.size(); cut += 3) {
    Built part = built;
    part.bytes.resize(cut);
    auto l = LoadBuilt(part, 35, 1);
    l->section.ReadExternalReferences();
    EXPECT_LE(l->section.GetObjectPositions().size(), cut / 4);
  }
}

class DumpDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("section-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    VORNDumpFiles::SetDirectory(dir_);
  }
  void TearDown() override {
    VORNDumpFiles::CloseShared();
    VORNDumpFiles::SetDirectory({});
    std::filesystem::remove_all(dir_);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir_;
};

TEST_F(DumpDirectory, SectionDumpWritesOnlyIntoTheDirectory) {
  SectionSpec s;
  s.classes = {{"UGS::A/../../evil", 2, 2}, {"UGS::Empty", 2, 0}, {"UGS::OM::MethodicObject", -1, 0}};
  s.classes[2].parent = -1;
  s.rmIds = {41, 42};
  s.externals = {{1, 1, 300, 3, 4}};
  // Root at index 2 (above 0), so the tree is written too.
  auto l = LoadBuilt(BuildStream(35, {s}), 35, 1);
  ASSERT_TRUE(l->ok);
  l->section.Dump(VORNFilePath(std::filesystem::path("/some/where/part.prt")));
  l->section.Dump(VORNFilePath(std::filesystem::path("/some/where/part.prt")));

  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"part_RM_HierarchyInfo-2.txt", "part_RM_HierarchyInfo.txt",
                                             "part_RM_sectioninfo-2.txt", "part_RM_sectioninfo.txt"}));
  const std::string info = Read("part_RM_sectioninfo.txt");
  EXPECT_NE(info.find("\nUGS::A/../../evil [0] \n[     0]  [ 0] (id: 41), Offset "), std::string::npos) << info;
  EXPECT_NE(info.find("\nUGS::Empty [1]\n--NILL--\n"), std::string::npos);
  EXPECT_NE(info.find(" \nExternal References---- \n Count:       1 StartOffset: "), std::string::npos);
  EXPECT_NE(info.find(" \n[       2]  [       0]       1     300       3       4"), std::string::npos) << info;
  EXPECT_EQ(info.find("ERROR"), std::string::npos);
  const std::string tree = Read("part_RM_HierarchyInfo.txt");
  EXPECT_EQ(tree, "(0) \t2 UGS::OM::MethodicObject\n\t(1) \t0 UGS::A/../../evil\n\t(1) \t1 UGS::Empty\n");

  // Without a directory nothing is written anywhere.
  VORNDumpFiles::SetDirectory({});
  const auto cwd = std::filesystem::current_path();
  l->section.Dump(VORNFilePath(std::filesystem::path("part.prt")));
  EXPECT_FALSE(std::filesystem::exists(cwd / "part_RM_sectioninfo.txt"));
}

}  // namespace

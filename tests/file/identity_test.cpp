/*
 * Checks how a part file's version and unit are found, using byte images built in memory and, in
 * one test, a file on disk. IdentityBlock lays out a marker block for ReadUgIIData, which fills a
 * PartIdentity and settles the stream's byte order; VersionRecords builds the records from which
 * ReadVersion takes the version text. Table rows start from a fresh PartIdentity because values
 * already in it change the outcome. The diagnostics singleton and the environment outlive a row,
 * so tests that count warnings reset the one and ScopedEnv clears the other.
 */
#include "file/identity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/diagnostics.h"
#include "file/mem_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using vornug::PartIdentity;

// Holds an environment variable set or cleared for one scope. The destructor unsets it and does
// not bring back an earlier value. The name pointer is kept without a copy, so the string must
// outlive the object, as a literal does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (value) {
      setenv(name, value, 1);
    } else {
      // A null value clears the variable, so that a setting inherited from the shell cannot sway
      // the rows that expect it unset.
      unsetenv(name);
    }
  }
  ~ScopedEnv() { unsetenv(name_); }

 private:
  const char* name_;
};

// Overwrites two bytes in place, so at + 1 must already lie inside the buffer. The value 54
// becomes 00 36 in big-endian order and 36 00 in little-endian order.
void Put16(Bytes& b, std::size_t at, int value, bool bigEndian) {
  const auto v = static_cast<std::uint16_t>(value);
  b[at] = static_cast<std::uint8_t>(bigEndian ? v >> 8 : v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(bigEndian ? v & 0xFF : v >> 8);
}

// An identity block with the marker at `marker`: the line-end byte two before it, the raw version six after it and
// the unit code 406 after it, in the byte order the line-end byte announces.
Bytes IdentityBlock(std::size_t marker, bool windows, int raw, int unit) {
  // The unit code takes offsets 406 and 407 after the marker, so 420 leaves room behind it. The
  // filler 'x' cannot form a second marker.
  Bytes b(marker + 420, 'x');
  // Without the guard, a marker at 0 or 1 would wrap the unsigned index far past the buffer.
  if (marker >= 2) b[marker - 2] = windows ? 13 : 10;
  b[marker] = 'U';
  b[marker + 1] = 'G';
  b[marker + 2] = 'I';
  b[marker + 3] = 'I';
  Put16(b, marker + 6, raw, !windows);
  Put16(b, marker + 406, unit, !windows);
  return b;
}

TEST(VersionNumber, MapsRawVersionsAsTheTableSays) {
  struct Case {
    int raw;
    const char* latest;  // "VORNEnableLatestVersion", null for unset
    int index;
    const char* next;
  };
  // In the rows from raw 45 to 69 the index is the raw version less 20. From 70 on there is no
  // index but a name: 70, 71 and 72 give 2606, 2612 and 2706, so the ending alternates and the
  // front rises every second step. For 32767 that is 32697 steps, 26 + 16348 = 16374 and the
  // ending 12. The variable set to "1" gives 70 the index 50 but leaves 71 alone.
  const Case cases[] = {
      {-3, nullptr, 9, ""},  {0, nullptr, 9, ""},   {9, nullptr, 9, ""},    {10, nullptr, 10, ""},
      {27, nullptr, 10, ""}, {28, nullptr, 11, ""}, {29, nullptr, 11, ""},  {31, nullptr, 12, ""},
      {32, nullptr, 13, ""}, {33, nullptr, 14, ""}, {35, nullptr, 15, ""},  {36, nullptr, 16, ""},
      {41, nullptr, 21, ""}, {42, nullptr, -1, ""}, {43, nullptr, 24, ""},  {44, nullptr, 24, ""},
      {45, nullptr, 25, ""}, {54, nullptr, 34, ""}, {69, nullptr, 49, ""},  {70, nullptr, -1, "NX2606"},
      {70, "0", -1, "NX2606"}, {70, "1", 50, ""},  {71, nullptr, -1, "NX2612"}, {71, "1", -1, "NX2612"},
      {72, nullptr, -1, "NX2706"}, {32767, nullptr, -1, "NX1637412"},
  };
  for (const Case& c : cases) {
    // Lives until the end of the row, so the variable is in place while SetVersionNumber runs and
    // gone before the next row.
    ScopedEnv latest("VORNEnableLatestVersion", c.latest);
    PartIdentity id;
    vornug::SetVersionNumber(id, c.raw);
    EXPECT_EQ(id.versionIndex, c.index) << "raw " << c.raw;
    EXPECT_EQ(id.possibleNextVersionString.ToUtf8(), c.next) << "raw " << c.raw;
  }
}

TEST(Identity, ReadsByteOrderVersionAndUnit) {
  struct Case {
    const char* name;
    std::size_t marker;
    bool windows;
    int unitCode;
    int fileType;
    int inch;
    // Units per metre: 1000 for millimetres, 1 / 0.0254 or about 39.37 for inches.
    double factor;
    bool warns;
  };
  const Case cases[] = {
      {"windows, metric", 40, true, 1, VORNMemStream::kWindows, 0, 1000.0, false},
      {"unix, inch", 40, false, 2, VORNMemStream::kUnix, 1, 1.0 / 0.0254, false},
      {"unknown unit stays metric", 40, true, 7, VORNMemStream::kWindows, 0, 1000.0, true},
      {"marker at 1 has no line-end byte", 1, false, 1, VORNMemStream::kUnix, 0, 1000.0, false},
  };
  for (const Case& c : cases) {
    // Warnings pile up in a shared instance; without this the unknown unit's warning would also be
    // counted in the row after it.
    VORNDiagnostics::Instance().Reset();
    VORNUgMemStream main(IdentityBlock(c.marker, c.windows, 54, c.unitCode));
    PartIdentity id;
    // The default path names no file, so the block has to come from the stream itself.
    vornug::ReadUgIIData(main, VORNFilePath(), id);
    EXPECT_TRUE(id.found) << c.name;
    EXPECT_EQ(main.GetFileType(), c.fileType) << c.name;
    EXPECT_EQ(id.rawVersion, 54) << c.name;
    EXPECT_EQ(id.versionIndex, 34) << c.name;
    EXPECT_EQ(id.inch, c.inch) << c.name;
    EXPECT_DOUBLE_EQ(id.unitFactor, c.factor) << c.name;
    EXPECT_EQ(VORNDiagnostics::Instance().Warnings().size(), c.warns ? 1u : 0u) << c.name;
  }
  VORNDiagnostics::Instance().Reset();
}

TEST(Identity, MarkerAtStartOrMissing) {
  Bytes atStart = IdentityBlock(0, true, 54, 2);
  VORNUgMemStream first(atStart);
  PartIdentity found;
  vornug::ReadUgIIData(first, VORNFilePath(), found);
  EXPECT_TRUE(found.found);
  // A marker at offset 0 counts as found, yet nothing is read from its block: the version stays -1
  // and inch stays 0, although the block holds raw version 54 and unit code 2.
  EXPECT_EQ(found.versionIndex, -1);
  EXPECT_EQ(found.rawVersion, -1);
  EXPECT_EQ(found.inch, 0);

  VORNUgMemStream none(Bytes(500, 'x'));
  PartIdentity missing;
  vornug::ReadUgIIData(none, VORNFilePath(), missing);
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.versionIndex, -1);
  EXPECT_DOUBLE_EQ(missing.unitFactor, 1000.0);
}

TEST(Identity, KeepsAnIndexAlreadyKnown) {
  VORNUgMemStream main(IdentityBlock(40, true, 54, 1));
  PartIdentity id;
  // An index set beforehand stops the version from being read: raw 54 would have given 34, but the
  // index stays 30 and rawVersion keeps its -1.
  id.versionIndex = 30;
  vornug::ReadUgIIData(main, VORNFilePath(), id);
  EXPECT_EQ(id.versionIndex, 30);
  EXPECT_EQ(id.rawVersion, -1);
}

TEST(Identity, CutShortBlockWarnsAndStaysMetric) {
  Bytes block = IdentityBlock(40, true, 54, 1);
  // The version at offsets 46 and 47 survives the cut, so the index is still 34.
  block.resize(60);  // ends before the unit code
  VORNDiagnostics::Instance().Reset();
  VORNUgMemStream main(block);
  PartIdentity id;
  vornug::ReadUgIIData(main, VORNFilePath(), id);
  EXPECT_EQ(id.versionIndex, 34);
  EXPECT_DOUBLE_EQ(id.unitFactor, 1000.0);
  ASSERT_EQ(VORNDiagnostics::Instance().Warnings().size(), 1u);
  // The warning names the offset of the unit code that could not be read: marker 40 + 406 = 446.
  EXPECT_NE(VORNDiagnostics::Instance().Warnings()[0].find("446"), std::string::npos);
  VORNDiagnostics::Instance().Reset();
}

// Appends the low byte first, whereas Put16 overwrites bytes that exist.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A stream-directory file whose identity block sits in the "UGII" stream between the directory and "UG_PART".
TEST(Identity, ByteOrderOfTheIdentityStreamReachesThePartStream) {
  const std::string name = "root/UG_PART";
  const Bytes identity = IdentityBlock(30, false, 65, 2);
  const Bytes part(64, 'p');  // no marker of its own
  Bytes file = {'S', 'P', 'L', 'M', 'S', 'S', 'T', 'R'};
  file.resize(31, 0);
  Put32(file, 1);
  Put32(file, static_cast<std::uint32_t>(name.size()));
  file.insert(file.end(), name.begin(), name.end());
  // The 16 bytes are the four 32-bit values still to be appended. With the 12-character name the
  // file is 51 bytes long here, so the directory ends at 67, the 450-byte identity block follows,
  // and the part stream starts at 517.
  const std::size_t directoryEnd = file.size() + 16;
  Put32(file, static_cast<std::uint32_t>(directoryEnd + identity.size()));
  Put32(file, 0);
  Put32(file, static_cast<std::uint32_t>(part.size()));
  Put32(file, 0);
  file.insert(file.end(), identity.begin(), identity.end());
  file.insert(file.end(), part.begin(), part.end());

  const auto path = std::filesystem::path(testing::TempDir()) / "identity_stream_directory.prt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                               static_cast<std::streamsize>(file.size()));
  {
    // The inner block destroys the stream before the file is removed.
    const VORNFilePath filePath(path);
    VORNUgMemStream main(filePath, "UG_PART");
    ASSERT_EQ(main.GetLength(), 64);
    // The part stream starts in Windows order, so the Unix order seen after the call must come
    // from the identity block.
    ASSERT_EQ(main.GetFileType(), VORNMemStream::kWindows);
    PartIdentity id;
    vornug::ReadUgIIData(main, filePath, id);
    EXPECT_TRUE(id.found);
    EXPECT_EQ(main.GetFileType(), VORNMemStream::kUnix);
    EXPECT_EQ(id.rawVersion, 65);
    EXPECT_EQ(id.versionIndex, 45);
    EXPECT_EQ(id.inch, 1);
  }
  std::filesystem::remove(path);
}

TEST(VersionString, AcceptsVersionTextsAndCutsThem) {
  struct Case {
    const char* text;
    bool accepted;
    const char* version;  // what becomes the version string
  };
  // NX and Designcenter stay in the version string, while Unigraphics and the refile prefixes are
  // dropped; text after the version number is cut. Matching minds case, so "nx 12.0" is refused.
  // "NX " is accepted with an empty version, so the flag, not the string, tells whether a text was
  // taken.
  const Case cases[] = {
      {"NX 12.0.1.7 (build)", true, "NX 12.0.1.7"},
      {"NX 6", true, "NX 6"},
      {"NX ", true, ""},
      {"Designcenter 10.0 Beta", true, "Designcenter 10.0"},
      {"Unigraphics V18.0.4 x", true, "V18.0.4"},
      {"refile_part NX 5.0.3 as saved", true, "NX 5.0.3"},
      {"Refile Part 17.0", true, "17.0"},
      {"Unigraphics ", false, ""},
      {"Short text", false, ""},
      {"", false, ""},
      {"Some Author Name Here", false, ""},
      {"nx 12.0", false, ""},
  };
  for (const Case& c : cases) {
    PartIdentity id;
    bool set = false;
    EXPECT_EQ(vornug::ProcessAndSetVersionString(id, c.text, set), c.accepted) << c.text;
    EXPECT_EQ(set, c.accepted) << c.text;
    EXPECT_EQ(id.versionString.ToUtf8(), c.version) << c.text;
  }

  PartIdentity id;
  // With the flag already true, a valid text is still recognised but no longer stored; this is how
  // the first accepted text wins.
  bool set = true;
  EXPECT_TRUE(vornug::ProcessAndSetVersionString(id, "NX 9.0", set));
  EXPECT_TRUE(id.versionString.IsEmpty());
}

// Version records as the file holds them, uncompressed and little-endian: a record type, a byte, a length and text.
struct Record {
  int type;
  std::string text;
  // Other negative values are written as they stand, which lets the damaged cases store -1 or -7.
  int length = -2;  // -2: the text's own length
};

// Each record takes 7 bytes plus its text. The closing type has no byte, length or text after it,
// so a reader that goes on past it runs out of data.
Bytes VersionRecords(const std::vector<Record>& records, int endType) {
  Bytes b;
  for (const Record& r : records) {
    b.push_back(static_cast<std::uint8_t>(r.type));
    b.push_back(0);
    b.push_back('c');
    Put32(b, static_cast<std::uint32_t>(r.length == -2 ? static_cast<int>(r.text.size()) : r.length));
    b.insert(b.end(), r.text.begin(), r.text.end());
  }
  b.push_back(static_cast<std::uint8_t>(endType));
  b.push_back(0);
  return b;
}

TEST(ReadVersion, TakesTheFirstVersionTextAndCorrectsTheIndex) {
  struct Case {
    const char* name;
    std::vector<Record> records;
    int index;
    const char* version;
    int corrected;
  };
  // The index is corrected only for a matching pair: 27 with NX 7.5 becomes 28, and 29 with NX 8.5
  // becomes 30. The first record may have type 1 or 3, but a later one must have type 2 to be
  // read.
  const Case cases[] = {
      {"NX 7.5 in a later record", {{1, "Some Author Name"}, {2, "NX 7.5.0.32"}}, 27, "NX 7.5.0.32", 28},
      {"NX 8.5", {{3, "NX 8.5.2.3 MP1"}}, 29, "NX 8.5.2.3 MP1", 30},
      {"NX 8.5 only corrects 29", {{3, "NX 8.5.2.3"}}, 27, "NX 8.5.2.3", 27},
      {"older text leaves 27", {{1, "Unigraphics V18.0.4"}}, 27, "V18.0.4", 27},
      {"first accepted wins", {{1, "NX 7.0.1"}, {2, "NX 7.5.1"}}, 27, "NX 7.0.1", 27},
      {"a record not of type 2 ends", {{1, "Some Author Name"}, {4, "NX 7.5.0.32"}}, 27, "", 27},
  };
  for (const Case& c : cases) {
    const Bytes bytes = VersionRecords(c.records, 9);
    VORNUgMemStream s(bytes);
    PartIdentity id;
    // Must be set before the call, since the correction depends on the index found there.
    id.versionIndex = c.index;
    vornug::ReadVersion(s, id);
    EXPECT_EQ(id.versionString.ToUtf8(), c.version) << c.name;
    EXPECT_EQ(id.versionIndex, c.corrected) << c.name;
  }
}

TEST(ReadVersion, StopsAfterTheLastRecordType) {
  // After the text is taken the later records are skipped by their length; the author reader goes on from there.
  const Bytes bytes = VersionRecords({{1, "NX 10.0.3"}, {2, "anything at all"}, {2, "x"}}, 3);
  Bytes withTail = bytes;
  // These two bytes belong to the next reader. The records take 16 + 22 + 8 bytes and the closing
  // type 2, so the offset must stop at 48 of 50.
  withTail.insert(withTail.end(), {0xAA, 0xBB});
  VORNUgMemStream s(withTail);
  PartIdentity id;
  vornug::ReadVersion(s, id);
  EXPECT_EQ(id.versionString.ToUtf8(), "NX 10.0.3");
  EXPECT_EQ(s.GetOffset(), static_cast<int>(bytes.size()));
}

TEST(ReadVersion, DamagedLengthsEndTheRecords) {
  struct Case {
    const char* name;
    std::vector<Record> records;
  };
  // In the third row the huge length is met at offset 23, and adding the two would overflow a
  // signed 32-bit int. In the last row the offset is 7 and the sum still fits, but lies far past
  // the end.
  const Case cases[] = {
      {"negative length", {{1, "NX 10.0.3"}, {2, "", -7}, {2, "NX 11"}}},
      {"negative first length", {{1, "", -1}}},
      {"length past the end", {{1, "NX 10.0.3"}, {2, "", 0x7FFFFFF0}}},
      {"text length past the end", {{1, "", 0x7FFFFFF0}}},
  };
  for (const Case& c : cases) {
    // Type 2 asks for one more record, so a reader that gets this far finds no length behind it.
    Bytes bytes = VersionRecords(c.records, 2);  // a record type 2 at the very end
    VORNUgMemStream s(bytes);
    PartIdentity id;
    vornug::ReadVersion(s, id);
    EXPECT_LE(s.GetOffset(), s.GetLength()) << c.name;
    EXPECT_TRUE(id.versionString.IsEmpty() || id.versionString.ToUtf8() == "NX 10.0.3") << c.name;
  }
}

TEST(IsUGNXFile, ReadsTheMajorDigit) {
  const std::string named = "header Unigraphics NX 5.0 more";
  VORNUgMemStream s(Bytes(named.begin(), named.end()));
  int major = -1;
  EXPECT_TRUE(vornug::IsUGNXFile(s, major));
  EXPECT_EQ(major, 5);
  // The search leaves the read offset where it was.
  EXPECT_EQ(s.GetOffset(), 0);

  // A name at offset 0 does not count as found, so the same text without the leading word gives
  // false.
  const std::string atStart = "Unigraphics NX 5.0";
  VORNUgMemStream first(Bytes(atStart.begin(), atStart.end()));
  EXPECT_FALSE(vornug::IsUGNXFile(first, major));
  VORNUgMemStream none(Bytes(40, 'x'));
  EXPECT_FALSE(vornug::IsUGNXFile(none, major));
}

}  // namespace

/*
 * Exercises the directory entry of a part-file section, the reader that builds a directory of such
 * entries, and the reader of the generic header in front of Parasolid data. Inputs are mostly made
 * in memory: Writer emits the integers, Directory and GenericHeader lay out whole structures with
 * it, and the tests read the bytes back through a VORNUgMemStream. Both builders choose fields by
 * version index, so a test has to hand the reader the version it built with. The dump test works
 * through static VORNDumpFiles state, which it sets and resets itself.
 */
#include "vornug/file/section_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file/generic_header.h"
#include "file/section_directory.h"
#include "platform/base/dump_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw integers in either byte order; compact forms for the one-byte range.
struct Writer {
  Bytes bytes;
  // Only raw() looks at this; compact values of more than one byte go through msb() and are
  // big-endian regardless.
  bool bigEndian = false;
  // Only i32() and i16() look at this; raw() and u8() write the same bytes in both modes.
  bool compact = false;
  void u8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void raw(std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) {
      // For 0x01020304 in four bytes the shifts run 24, 16, 8, 0 in big-endian order, giving 01 02
      // 03 04, and 0, 8, 16, 24 otherwise, giving 04 03 02 01.
      const int shift = 8 * (bigEndian ? width - 1 - i : i);
      u8(static_cast<int>(v >> shift & 0xFF));
    }
  }
  void msb(std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) u8(static_cast<int>(v >> (8 * i) & 0xFF));
  }
  // Compact: a tag of 0x00-0x7F is the value + 1; 0xE0 (Int) or 0xC0 (Short) carries the value in full.
  void i32(std::int32_t v) {
    if (!compact) return raw(static_cast<std::uint32_t>(v), 4);
    // -1 becomes 00 and 126 becomes 7F; 127 no longer fits below the tags and takes five bytes, E0
    // 00 00 00 7F.
    if (v >= -1 && v <= 126) return u8(v + 1);
    u8(0xE0);
    msb(static_cast<std::uint32_t>(v), 4);
  }
  void i16(std::int16_t v) {
    if (!compact) return raw(static_cast<std::uint16_t>(v), 2);
    // The same one-byte range as in i32(), but 127 takes three bytes here: C0 00 7F.
    if (v >= -1 && v <= 126) return u8(v + 1);
    u8(0xC0);
    msb(static_cast<std::uint16_t>(v), 2);
  }
  void chars(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
};

// GetColor() is null until a setter runs, then points at four doubles: three of colour and the
// transparency last. Parts not set yet read -1, and SetColor must keep a transparency set before
// it.
TEST(SectionEntry, ColourAndTransparency) {
  VORNUgPrtSectionInfo entry(9, 100, kSectionPSPartition, 0);
  EXPECT_EQ(entry.GetColor(), nullptr);
  entry.SetTransparency(50);
  ASSERT_NE(entry.GetColor(), nullptr);
  EXPECT_EQ(std::vector<double>(entry.GetColor(), entry.GetColor() + 4), (std::vector<double>{-1, -1, -1, 50}));
  const double rgb[] = {0.25, 0.5, 0.75};
  entry.SetColor(rgb);
  EXPECT_EQ(std::vector<double>(entry.GetColor(), entry.GetColor() + 4),
            (std::vector<double>{0.25, 0.5, 0.75, 50}));

  VORNUgPrtSectionInfo fresh(9, 100, kSectionPSPartition, 0);
  fresh.SetColor(rgb);
  EXPECT_EQ(fresh.GetColor()[3], -1.0);
}

// Copy construction and assignment differ on purpose of the checks below: a constructed copy has
// body id -1, while an assigned entry takes over 77. Swapping one for the other changes the
// result.
TEST(SectionEntry, CopyLeavesTheBodyIdBehind) {
  VORNUgPrtSectionInfo entry(9, 100, kSectionPSSheet, 2);
  entry.SetUgBodyID(77);
  entry.SetTransparency(10);
  entry.AppendReferenceSetName("MODEL");
  entry.insertPSEntityID(5);
  entry.SetLayerNum(3);

  VORNUgPrtSectionInfo copy(entry);
  EXPECT_EQ(copy.GetUgBodyID(), -1);
  EXPECT_EQ(copy.GetID(), 9);
  EXPECT_EQ(copy.GetLayerNum(), 3);
  EXPECT_EQ(copy.GetReferenceSetNameAt(0), VORNString("MODEL"));
  EXPECT_EQ(copy.getPSEntityIDList().count(5), 1u);
  ASSERT_NE(copy.GetColor(), nullptr);
  // With a shared array, setting the colour of one entry would change the other.
  EXPECT_NE(copy.GetColor(), entry.GetColor()) << "a colour of its own";
  EXPECT_EQ(copy.GetColor()[3], 10.0);

  // An entry without a colour must copy as one without a colour, so the copy has to cope with a
  // null array.
  VORNUgPrtSectionInfo plain(1, 4, kSectionRecordManager, 0);
  VORNUgPrtSectionInfo plainCopy(plain);
  EXPECT_EQ(plainCopy.GetColor(), nullptr);

  VORNUgPrtSectionInfo assigned(2, 0, 0, 0);
  assigned = entry;
  EXPECT_EQ(assigned.GetUgBodyID(), 77);
  // Going through a reference reaches self-assignment without the direct form that some compilers
  // warn about. The one reference set name has to survive it.
  auto& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.GetNoOfReferenceSets(), 1);
}

TEST(SectionEntry, PlainFieldsAndLists) {
  VORNUgPrtSectionInfo entry(9, 100, kSectionPSSheet, 2);
  // A new entry counts as blanked: its status starts at 4, and 3 is a status that does not.
  EXPECT_EQ(entry.GetBlankStatus(), 4);
  EXPECT_TRUE(entry.IsBlanked());
  entry.SetBlankStatus(3);
  EXPECT_FALSE(entry.IsBlanked());
  EXPECT_EQ(entry.GetLayerNum(), -1);
  EXPECT_EQ(entry.GetSize(), -1);
  EXPECT_EQ(entry.GetHeaderSize(), -1);

  // A link of 0 is refused and the stored value stays at -1, the mark for no link.
  EXPECT_FALSE(entry.SetOtherPrtSectionLink(0));
  EXPECT_EQ(entry.GetOtherPrtSectionLink(), -1);
  EXPECT_TRUE(entry.SetOtherPrtSectionLink(12));
  EXPECT_EQ(entry.GetOtherPrtSectionLink(), 12);

  entry.AppendReferenceSetName("");
  EXPECT_EQ(entry.GetNoOfReferenceSets(), 0);
  entry.AppendReferenceSetName("A");
  entry.SetReferenceSetName({});
  EXPECT_EQ(entry.GetNoOfReferenceSets(), 1) << "an empty list changes nothing";
  // A list that is not empty replaces the names instead of adding to them: "A" is gone, so the
  // count is 2 and not 3.
  entry.SetReferenceSetName({"B", "C"});
  EXPECT_EQ(entry.GetNoOfReferenceSets(), 2);
  EXPECT_EQ(entry.GetReferenceSetNameAt(1), VORNString("C"));
  // An index outside the list, on either side, gives an empty string.
  EXPECT_EQ(entry.GetReferenceSetNameAt(2), VORNString());
  EXPECT_EQ(entry.GetReferenceSetNameAt(-1), VORNString());

  entry.insertPSEntityID(4);
  entry.insertPSEntityID(4);
  EXPECT_EQ(entry.getPSEntityIDList().size(), 1u);
  entry.clearPSEntityIDList();
  EXPECT_TRUE(entry.getPSEntityIDList().empty());
}

TEST(SectionEntry, TypesAndRestorability) {
  struct Case {
    int type, data;
    long offset;
    const char* name;
    bool generic, restorable;
  };
  // The two rows of type 2 differ only in the data word, 1 against 2, and only the second is
  // restorable. The rows of type 13 have offsets 0 and -5 and are neither generic nor restorable.
  // Type -3 is generic but not restorable; in no row is it the other way round.
  const Case cases[] = {
      {1, 0, 10, "Record Mgr", false, false},   {2, 1, 10, "PARASOLID_HP", true, false},
      {2, 2, 10, "PARASOLID_HP", true, true},   {10, 0, 10, "Parasolid", true, true},
      {16, 0, 10, "PS Partitio", true, true},   {19, 9, 10, "PS Delta", true, true},
      {9, 2, 10, "Facet", false, false},        {15, 2, 10, "KF", false, false},
      {13, 0, 0, "PS Sheet", false, false},     {13, 0, -5, "PS Sheet", false, false},
      {18, 0, 10, "UNDEFINED", true, true},     {0, 2, 10, "UNDEFINED", true, true},
      {-3, 0, 10, "UNDEFINED", true, false},    {12, 0, 10, "PS (Latent)", true, true},
      {17, 0, 10, "PSP (Sheet)", true, true},   {11, 0, 10, "Vised", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    VORNUgPrtSectionInfo entry(1, c.offset, c.type, c.data);
    EXPECT_EQ(VORNUgPrtSectionInfo::GetTypeString(static_cast<SectionId>(c.type)), VORNString(c.name));
    EXPECT_EQ(entry.IsGenericDataSection(), c.generic);
    EXPECT_EQ(entry.IsRestorablePart(), c.restorable);
  }
}

// Existence is checked on setting and again on getting: a missing path is refused, and a path once
// accepted fails after its file is removed. A failed get leaves the output argument as it was.
TEST(SectionEntry, TemporaryFileMustExist) {
  const auto file = std::filesystem::temp_directory_path() / "section-entry-temp.x_t";
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the entry looks for it.
  std::ofstream(file) << "data";
  VORNUgPrtSectionInfo entry(9, 100, kSectionPSSheet, 2);
  VORNFilePath out(std::filesystem::path("unchanged"));
  EXPECT_EQ(entry.GetTempFilePath(out), -1);
  EXPECT_EQ(out, VORNFilePath(std::filesystem::path("unchanged")));
  EXPECT_EQ(entry.SetTempFilePathExternally(VORNFilePath(file.parent_path() / "missing-section-file")), -1);
  EXPECT_EQ(entry.SetTempFilePathExternally(VORNFilePath(file)), 0);
  EXPECT_EQ(entry.GetTempFilePath(out), 0);
  EXPECT_EQ(out, VORNFilePath(file));
  std::filesystem::remove(file);
  EXPECT_EQ(entry.GetTempFilePath(out), -1);
}

// The words of one directory entry in file order; from version index 35 Directory() puts one more
// word between offset and data.
struct EntryWords {
  std::int32_t id, type, offset, data;
};

// A given count replaces only the number written, not the entries after it, so a test can claim
// more or fewer entries than there are.
Bytes Directory(int version, const std::vector<EntryWords>& entries, bool bigEndian,
                std::optional<std::int32_t> count = {}) {
  Writer w;
  w.bigEndian = bigEndian;
  if (version >= 34) {
    w.raw(0x55555555, 4);
  } else {
    w.chars("xyUGII");
    // The marker begins at byte 2, so it has to be searched for, and the count follows 542 bytes
    // after the marker's start, at byte 544.
    w.bytes.resize(2 + 542, 0);
  }
  w.raw(static_cast<std::uint32_t>(count.value_or(static_cast<std::int32_t>(entries.size()))), 4);
  // The filler words repeat one byte, so they read alike in both byte orders, and a reader that is
  // one word off picks up a value the tests do not expect.
  w.raw(0x77777777, 4);
  for (const auto& e : entries) {
    w.raw(static_cast<std::uint32_t>(e.id), 4);
    w.raw(static_cast<std::uint32_t>(e.type), 4);
    w.raw(static_cast<std::uint32_t>(e.offset), 4);
    if (version >= 35) w.raw(0x99999999, 4);
    w.raw(static_cast<std::uint32_t>(e.data), 4);
  }
  return w.bytes;
}

TEST(SectionDirectory, ReadsEveryLayoutInTheStreamsByteOrder) {
  const std::vector<EntryWords> entries = {{1, 1, 4000, 0}, {3, 3, 9000, 0}, {9, 16, 12000, 38}};
  // One version index for each layout: marker and padding at 33, a single leading word at 34, and
  // the extra word in each entry at 35.
  for (int version : {33, 34, 35}) {
    for (bool big : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (big ? " big-endian" : " little-endian"));
      VORNUgMemStream stream(Directory(version, entries, big));
      stream.SetFileType(big ? VORNMemStream::kUnix : VORNMemStream::kWindows);
      stream.SetCompressedFlag(true);  // the directory is plain whatever mode the stream is in
      VORNUgSectionDirectory directory;
      ASSERT_TRUE(vornug::ReadSectionInfo(stream, version, directory));
      // The reader has to put the compressed mode back after reading the directory plain.
      EXPECT_TRUE(stream.IsCompressed());
      ASSERT_EQ(directory.size(), 3u);
      EXPECT_EQ(directory[2]->GetID(), 9);
      EXPECT_EQ(directory[2]->GetType(), 16);
      EXPECT_EQ(directory[2]->GetSectionOffset(), 12000);
      EXPECT_EQ(directory[2]->GetData(), 38);
      // A section ends at the next higher offset in the directory, so 4000 gives 9000; the last
      // one ends at the limit passed in, here 20000.
      EXPECT_EQ(vornug::SectionEnd(directory, 4000, 20000), 9000);
      EXPECT_EQ(vornug::SectionEnd(directory, 12000, 20000), 20000);
    }
  }
}

TEST(SectionDirectory, CountsAreBoundedByTheBytesLeft) {
  const std::vector<EntryWords> entries = {{1, 1, 4000, 0}, {3, 3, 9000, 0}};
  struct Case {
    std::int32_t count;
    std::size_t expected;
  };
  // At version index 35 the words before the entries take 12 bytes and each entry 20, so this
  // 52-byte stream has room for (52 - 12) / 20 = 2 entries, however large the count. A negative
  // count reads as none, and the read still succeeds.
  for (const Case& c : {Case{0x7FFFFFFF, 2}, Case{-4, 0}, Case{0, 0}, Case{1, 1}}) {
    VORNUgMemStream stream(Directory(35, entries, false, c.count));
    VORNUgSectionDirectory directory;
    EXPECT_TRUE(vornug::ReadSectionInfo(stream, 35, directory));
    EXPECT_EQ(directory.size(), c.expected) << c.count;
  }
  // A stream with no bytes is a failure, unlike a count of 0, which gives an empty directory and
  // success.
  VORNUgMemStream empty(Bytes{});
  VORNUgSectionDirectory directory;
  EXPECT_FALSE(vornug::ReadSectionInfo(empty, 35, directory));
  // Before version index 34 without a marker, the directory is read from the start.
  VORNUgMemStream unmarked(Bytes{1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0});
  // The 24 bytes are the count 1, a word that is skipped and one entry of four words: id 7, type
  // 2, offset 50, data 0.
  ASSERT_TRUE(vornug::ReadSectionInfo(unmarked, 33, directory));
  ASSERT_EQ(directory.size(), 1u);
  EXPECT_EQ(directory[0]->GetID(), 7);
}

TEST(SectionDirectory, FindSection) {
  VORNUgSectionDirectory directory;
  directory.push_back(std::make_unique<VORNUgPrtSectionInfo>(1, 10, 1, 0));
  directory.push_back(std::make_unique<VORNUgPrtSectionInfo>(7, 20, 10, 0));
  directory.push_back(std::make_unique<VORNUgPrtSectionInfo>(2, 30, 2, 2));
  directory.push_back(std::make_unique<VORNUgPrtSectionInfo>(7, 40, 10, 0));
  VORNUgPrtSectionInfo* out = nullptr;
  ASSERT_TRUE(vornug::FindSection(directory, 7, 35, out));
  // Two entries have id 7; the first in directory order, at offset 20 and not 40, is the one
  // found.
  EXPECT_EQ(out->GetSectionOffset(), 20);
  ASSERT_TRUE(vornug::FindSection(directory, 7, 11, out));
  EXPECT_EQ(out->GetID(), 2) << "version index 11 keeps its bodies in section 2";
  // Cleared so that the check after the failed lookups can show they leave the pointer alone.
  out = nullptr;
  EXPECT_FALSE(vornug::FindSection(directory, 0, 35, out));
  EXPECT_FALSE(vornug::FindSection(directory, 5, 35, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(vornug::FindSection({}, 1, 35, out));
}

// One header to write, with the values expected from reading it. The version, type and kind decide
// which fields are written at all, so a case may hold ids that never reach the stream: the delta,
// latent and pre-29 cases do, and expect none back.
struct HeaderCase {
  const char* name;
  int version;
  int type;
  std::int16_t kind;
  int flag;
  std::vector<std::int32_t> ids;  // n, then as many ids
  std::int32_t linked;            // written when flag is 1 or 2 (not at version index 30)
  std::vector<std::int32_t> ids2;  // the m pairs, or the second run of n
  std::string text;
  // Expected.
  std::vector<int> entityIds;
  int linkedId;
};

Bytes GenericHeader(const HeaderCase& c, bool compact) {
  Writer w;
  w.compact = compact;
  w.bytes.resize(8, 0xEE);  // the entry points past these
  // Only the low 16 bits are the text length. The bits above are set so that a reader that does
  // not mask them gets a wrong size: "head" is written as 0x5A0004 and must read as 4.
  w.i32(static_cast<std::int32_t>(0x5A0000 | c.text.size()));
  w.i32(1234);
  // Latent and delta sections, and all types before version index 29, go straight from the two
  // leading Ints to the text.
  if (c.type != kSectionPSLatent && c.type != kSectionPSDelta && c.version >= 29) {
    w.i16(1), w.i16(2);
    if (c.version >= 32) w.i16(3);
    if (c.version >= 46) w.i32(4), w.i32(5), w.i32(6);
    w.i16(c.kind);
    w.u8(7), w.u8(8);
    if (c.version >= 32) w.u8(9), w.u8(10);
    w.i32(11);
    if (c.kind != 1) {
      w.u8(c.flag);
      // At version index 30 this Int has two uses. With flag 1 it is the link and no ids follow;
      // with flag 2 it counts the ids, and the reader is expected to report that count as the link
      // too, so ids 3 and 4 give link 2.
      w.i32(c.version == 30 && c.flag == 1 ? c.linked : static_cast<std::int32_t>(c.ids.size()));
      if (!(c.version == 30 && c.flag == 1)) {
        for (auto id : c.ids) w.i32(id);
      }
      if ((c.flag == 1 || c.flag == 2) && c.version != 30) w.i32(c.linked);
      if (c.flag == 0 && (c.version >= 32 || c.kind == 3)) {
        // The count is of pairs, not of Ints: {1, 2, 3, 4} is written as 2 followed by the four
        // values.
        w.i32(static_cast<std::int32_t>(c.ids2.size() / 2));
        for (auto v : c.ids2) w.i32(v);
      } else if (!(c.version == 30 && c.flag != 0)) {
        // This run has no count of its own; its length is the n written before the ids, so a case
        // reaching it needs as many values in ids2 as in ids.
        for (auto v : c.ids2) w.i32(v);
      }
    }
  }
  w.chars(c.text);
  // A sentinel: a reader that takes too many or too few bytes for any field will not stop exactly
  // in front of it.
  w.chars("PSDATA");
  return w.bytes;
}

TEST(GenericHeader, WalksEveryLayout) {
  const HeaderCase cases[] = {
      {"kind 1 stops after the flags' Int", 35, 16, 1, 0, {}, 0, {}, "**ABC", {}, -1},
      {"flag 2: ids and a link", 35, 16, 2, 2, {31, 32}, 12, {0, 0}, "**ABC+", {31, 32}, 12},
      {"flag 0 from 32: ids and m pairs", 35, 13, 2, 0, {41}, 0, {1, 2, 3, 4}, "head", {41}, -1},
      {"flag 0 before 32, kind 2: n more Ints", 31, 13, 2, 0, {41, 42}, 0, {7, 8}, "head", {41, 42}, -1},
      {"flag 0 before 32, kind 3: m pairs", 31, 13, 3, 0, {41}, 0, {7, 8}, "head", {41}, -1},
      {"version 30, flag 1: n is the link", 30, 16, 2, 1, {}, 14, {}, "t", {}, 14},
      {"version 30, flag 2: ids, n as the link", 30, 16, 2, 2, {3, 4}, 0, {}, "t", {3, 4}, 2},
      {"version 46 has three more Ints", 46, 16, 2, 1, {51}, 9, {5}, "t", {51}, 9},
      {"delta sections hold two words", 46, 19, 2, 1, {51}, 9, {}, "hdr", {}, -1},
      {"latent sections hold two words", 46, 12, 2, 1, {51}, 9, {}, "hdr", {}, -1},
      {"before 29 two words", 28, 16, 2, 1, {51}, 9, {}, "hdr", {}, -1},
      {"a link below 1 is none", 35, 16, 2, 1, {}, 0, {}, "x", {}, -1},
  };
  for (bool compact : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (compact ? ", compact" : ""));
      VORNUgMemStream stream(GenericHeader(c, compact));
      stream.SetCompressedFlag(compact);
      VORNUgPrtSectionInfo entry(20, 8, c.type, 2);
      std::vector<std::uint8_t> text;
      EXPECT_EQ(vornug::ReadGenericHeaderFields(entry, stream, c.version, true, &text), 0);
      EXPECT_EQ(entry.GetHeaderSize(), static_cast<int>(c.text.size()));
      EXPECT_EQ(entry.GetSize(), 1234);
      const auto ids = entry.getPSEntityIDList();
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), std::set<int>(c.entityIds.begin(), c.entityIds.end()));
      EXPECT_EQ(entry.GetOtherPrtSectionLink(), c.linkedId);
      std::string kept(text.begin(), text.end());
      std::string expected = c.text;
      // A closing '+' is dropped from the kept text but still counts in the header size: "**ABC+"
      // has size 6 and leaves "**ABC".
      if (!expected.empty() && expected.back() == '+') expected.pop_back();
      EXPECT_EQ(kept, expected);
      // The Parasolid data follows the header text.
      char next[6] = {};
      stream.ExtractChars(next, 6);
      EXPECT_EQ(std::string(next, 6), "PSDATA");

      // Not kept: the text is stepped over all the same.
      VORNUgPrtSectionInfo skipped(20, 8, c.type, 2);
      std::vector<std::uint8_t> untouched = {1};
      // The stream now stands past the sentinel, so this second read works only because the reader
      // first moves to the entry's own offset, 8. The vector starts with one element to show that
      // it is neither filled nor cleared.
      vornug::ReadGenericHeaderFields(skipped, stream, c.version, false, &untouched);
      EXPECT_EQ(untouched, std::vector<std::uint8_t>{1});
      stream.ExtractChars(next, 6);
      EXPECT_EQ(std::string(next, 6), "PSDATA");
    }
  }
}

TEST(GenericHeader, HostileCountsAndShortStreams) {
  HeaderCase c{"huge n", 35, 16, 2, 2, {1, 2, 3}, 12, {}, "text", {}, 0};
  Bytes bytes = GenericHeader(c, false);
  // n follows the filler, two Ints, three Shorts, the kind, four Chars, an Int and the flag.
  const std::size_t at = 8 + 4 + 4 + 6 + 2 + 4 + 4 + 1;
  // Little-endian, this turns n from 3 into 0x7FFFFFFF.
  bytes[at] = 0xFF, bytes[at + 1] = 0xFF, bytes[at + 2] = 0xFF, bytes[at + 3] = 0x7F;
  VORNUgMemStream stream(bytes);
  VORNUgPrtSectionInfo entry(20, 8, 16, 2);
  std::vector<std::uint8_t> text;
  EXPECT_EQ(vornug::ReadGenericHeaderFields(entry, stream, 35, true, &text), 0);
  // A plain id takes four bytes, so a stream cannot yield more ids than a quarter of its length,
  // whatever n says.
  EXPECT_LE(entry.getPSEntityIDList().size(), bytes.size() / 4);
  EXPECT_TRUE(stream.AtEnd());

  // A header text longer than the stream is kept as far as it goes.
  Writer w;
  // A delta section has just two Ints before its text, so these say 65535 bytes of text and only
  // five follow.
  w.i32(0xFFFF);
  w.i32(5);
  w.chars("short");
  VORNUgMemStream cut(w.bytes);
  VORNUgPrtSectionInfo typeDelta(20, 0, kSectionPSDelta, 2);
  EXPECT_EQ(vornug::ReadGenericHeaderFields(typeDelta, cut, 35, true, &text), 0);
  // The header size stays as declared even when the text was cut short, so it is not a measure of
  // the bytes kept.
  EXPECT_EQ(typeDelta.GetHeaderSize(), 0xFFFF);
  EXPECT_EQ(std::string(text.begin(), text.end()), "short");
}

TEST(SectionEntryDump, AppendsEveryEntryToOneFileInTheNamedDirectory) {
  const auto dir = std::filesystem::temp_directory_path() / "section-entry-dump";
  // The whole file is compared below, so leftovers from an earlier run have to go first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  VORNDumpFiles::SetDirectory(dir);
  VORNUgPrtSectionInfo first(1, 144, kSectionRecordManager, 0);
  VORNUgPrtSectionInfo second(9, 90432, kSectionPSPartition, 38);
  const VORNFilePath part(std::filesystem::path("/elsewhere/part one.prt"));
  first.Dump(part, 0);
  second.Dump(part, 1);
  // Both entries go to one shared file that stays open between dumps; it is closed here so that
  // its text is complete on disk before it is read.
  VORNDumpFiles::CloseShared();
  VORNDumpFiles::SetDirectory({});

  // The name comes from the part's file name alone: the extension goes, the space becomes an
  // underscore and the part's own directory plays no role.
  std::ifstream in(dir / "part_one_PrtSectioninfo.txt");
  std::stringstream text;
  text << in.rdbuf();
  // The number in brackets is the second argument of Dump, not the entry's id. Sizes read -1
  // because no header has been read for these entries.
  EXPECT_EQ(text.str(),
            " \n ---------------Directory [0]--------------- \n id = 1 \n Type = 1 Record Mgr \n _iData = 0"
            " \n Starts at file offset = 144 \n Size(bytes) = -1 \n Header Size = -1 \n _sLayer = -1"
            " \n _blayerVisibilityFlag = 0 \n _sBlankFlag = 4 \n _bSelectedForRestoration = 0 \n _readStatus = -1 \n "
            " \n ---------------Directory [1]--------------- \n id = 9 \n Type = 16 PS Partitio \n _iData = 38"
            " \n Starts at file offset = 90432 \n Size(bytes) = -1 \n Header Size = -1 \n _sLayer = -1"
            " \n _blayerVisibilityFlag = 0 \n _sBlankFlag = 4 \n _bSelectedForRestoration = 0 \n _readStatus = -1 \n ");
  std::filesystem::remove_all(dir);
}

}  // namespace

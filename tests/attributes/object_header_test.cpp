/*
 * Checks how the list of class ids at the head of an object is read, for section versions from 19
 * to 30 and for plain and compressed bytes. Each test writes a header into AreaBytes, reads it
 * through a Reading and compares the ids. Most also check where the reader stops, often by a
 * sentinel placed right behind the header: a reader that takes too few or too many bytes misses
 * it. The full form can have leading optional values before the main list, while the short form
 * has one list and reports the revision and the number of pointers.
 */
#include "attributes/object_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "attribute_fixture.h"
#include "platform/base/diagnostics.h"

namespace vornug {
namespace {

// Closes a list of ids. It is the only negative id the lists here contain.
constexpr short kEnd = -1;

// Classes 1 to 3 are the pointer, double-values and bool optional values; 4 to 15 are record classes.
struct Section : FakeSection {
  // The order of these calls fixes the ids. The class table ends at 15, which is why the tests can
  // use 40 as an id outside it.
  explicit Section(int version) : FakeSection(version) {
    pointer = Add(Kind::OmOptPointerValue);
    doubles = Add(Kind::OmOptDoubleValues);
    boolean = Add(Kind::OmOptBoolValue);
    for (int i = 4; i <= 15; ++i) AddNamed(VORNString("RECORD_") + VORNString(std::to_string(i)));
  }
  short pointer, doubles, boolean;
};

// Writes the fixed start of a header: revision 3, a Short and an unsigned long, 8 bytes when
// plain. Returns the buffer so that the ids can be chained on.
AreaBytes& Head(AreaBytes& b) { return b.i16(3).i16(0).u32(0); }

struct Case {
  // Also steers the test: a name with the word broken in it turns off the check that the header
  // was read to its exact end.
  const char* name;
  int version;
  // Takes the section because the ids of the optional value classes are known only once it is
  // built; the same holds for the expected list.
  std::function<void(AreaBytes&, const Section&)> write;
  std::function<std::vector<short>(const Section&)> expected;
  // The bytes stand for what the case says only as a plain section lays them out.
  bool plainOnly = false;
};

const Case kCases[] = {
    {"19: no leading list; an empty main list", 19, [](AreaBytes& b, const Section&) { Head(b).i16(kEnd); },
     [](const Section&) { return std::vector<short>{}; }},
    {"19: a main list", 19, [](AreaBytes& b, const Section&) { Head(b).i16(7).i16(9).i16(kEnd); },
     [](const Section&) { return std::vector<short>{7, 9}; }},
    {"20: the first end marker ends the main list", 20, [](AreaBytes& b, const Section&) { Head(b).i16(kEnd); },
     [](const Section&) { return std::vector<short>{}; }},
    {"20: a record class opens no leading list", 20,
     [](AreaBytes& b, const Section&) { Head(b).i16(7).i16(9).i16(kEnd); },
     [](const Section&) { return std::vector<short>{7, 9}; }},
    {"22: a leading optional double list", 22,
     [](AreaBytes& b, const Section& s) { Head(b).i16(s.doubles).i16(kEnd).i32(0).i16(7).i16(9).i16(kEnd); },
     [](const Section& s) { return std::vector<short>{s.doubles, 7, 9}; }},
    {"26: a value block with a pointer reads an Int and the main list", 26,
     [](AreaBytes& b, const Section& s) {
       // The Int 2 in the block counts the two doubles behind it. Only 7 is expected, so the
       // leading ids are dropped here, whereas the bool block in the next case keeps its own.
       Head(b).i16(s.pointer).i16(s.doubles).i16(kEnd).i32(0);
       b.u8(1).i32(2).f64(1.5).f64(2.5).i32(0).i16(7).i16(kEnd);
     },
     [](const Section&) { return std::vector<short>{7}; }},
    {"26: a value block of bools only ends the header", 26,
     [](AreaBytes& b, const Section& s) { Head(b).i16(s.boolean).i16(kEnd).i32(0).u8(3).i32(0); },
     [](const Section& s) { return std::vector<short>{s.boolean}; }},
    {"26: the second pointer of a value block reads two Ints", 26,
     [](AreaBytes& b, const Section& s) {
       // Four Ints lie between the Char and id 8. Stopping one short would leave zeros to be read
       // as main list ids, and id 0 breaks a list.
       Head(b).i16(s.pointer).i16(s.pointer).i16(kEnd).i32(0);
       b.u8(1).i32(0).i32(0).i32(0).i32(0).i16(8).i16(kEnd);
     },
     [](const Section&) { return std::vector<short>{8}; }},
    {"25: a Char other than 1 or 3 is not part of the header", 25,
     [](AreaBytes& b, const Section& s) {
       // In a plain section the bytes 7 and 0 form one Short with the low byte first, which is id
       // 7. Compressed fields are laid out differently, so the case is marked as plain only.
       Head(b).i16(s.doubles).i16(kEnd).i32(0);
       b.u8(7).u8(0).i16(kEnd);  // the byte 7 is not taken as the Char: the main list's first Short begins with it
     },
     [](const Section& s) { return std::vector<short>{s.doubles, 7}; }, true},
    {"26: fields of two bytes each when compressed; an empty list", 26,
     [](AreaBytes& b, const Section&) { b.i16(300).i16(200).u32(1000).i16(kEnd); },
     [](const Section&) { return std::vector<short>{}; }},
    {"a main list broken by id 0 leaves the leading ids", 22,
     [](AreaBytes& b, const Section& s) { Head(b).i16(s.doubles).i16(kEnd).i32(0).i16(5).i16(0).i16(kEnd); },
     [](const Section& s) { return std::vector<short>{s.doubles}; }},
};

TEST(ObjectHeader, ReadsEachVersionsLayout) {
  for (const bool compressed : {false, true}) {
    for (const Case& c : kCases) {
      if (compressed && c.plainOnly) continue;
      Section section(c.version);
      AreaBytes bytes(compressed);
      c.write(bytes, section);
      bytes.i32(kSentinel);
      Reading r(bytes, section);
      const auto ids = ReadAttribIndexArray(r.in());
      EXPECT_EQ(std::vector<short>(ids.begin(), ids.end()), c.expected(section)) << c.name << ", " << compressed;
      // A broken list makes the reader go back to a fixed place instead of the end of the header,
      // so the sentinel is not the next thing to read.
      const bool exact = std::string(c.name).find("broken") == std::string::npos;
      if (exact) {
        EXPECT_EQ(r.in().i32(), kSentinel) << c.name << ", " << compressed << ": the header was not read exactly";
      }
      // Read into a list that still holds the ids of a longer header before: the same ids, none of the old.
      Reading again(bytes, section);
      // Eleven ids, more than any case expects, so an id left over from before would make the list
      // too long.
      VORNDynamicArray<short> kept = {section.pointer, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
      ReadAttribIndexArray(again.in(), kept);
      EXPECT_EQ(std::vector<short>(kept.begin(), kept.end()), c.expected(section)) << c.name << ", " << compressed
                                                                                   << ": into a kept list";
      if (exact) {
        EXPECT_EQ(again.in().i32(), kSentinel) << c.name << ", " << compressed << ": into a kept list";
      }
    }
  }
}

TEST(ObjectHeader, AListWithoutItsEndMarkerEndsWithTheObjectNotTheStream) {
  Section section(22);
  AreaBytes bytes;
  Head(bytes).i16(section.doubles).i16(7).i16(9);
  // Taken before the next object's bytes are added, so it marks the end of the first object inside
  // a longer stream.
  const long objectEnd = static_cast<long>(bytes.size());
  // The next object's bytes would read as two more ids and an end marker.
  bytes.i16(11).i16(12).i16(kEnd).i32(kSentinel);
  Reading r(bytes, section, 100, objectEnd);
  const auto ids = ReadAttribIndexArray(r.in());
  EXPECT_EQ(std::vector<short>(ids.begin(), ids.end()), (std::vector<short>{section.doubles, 7, 9}));
  EXPECT_TRUE(r.in().ended());
}

TEST(ObjectHeader, AnObjectThatEndsAfterItsHeadTakesNoEndMarkerFromTheNext) {
  for (const bool compressed : {false, true}) {
    for (const int version : {19, 22, 26}) {
      Section section(version);
      AreaBytes bytes(compressed);
      Head(bytes);
      const long objectEnd = static_cast<long>(bytes.size());
      // The end marker belongs to the next object. A reader that looked past its own end would
      // accept it and still give an empty list, so the offset has to be checked too.
      bytes.i16(kEnd).i32(kSentinel).i32(kSentinel);
      Reading r(bytes, section, 100, objectEnd);
      EXPECT_TRUE(ReadAttribIndexArray(r.in()).empty()) << version << ", " << compressed;
      EXPECT_EQ(r.in().offset(), objectEnd) << version << ", " << compressed;
      short revision = 0;
      int pointers = -1;
      // Goes back to the start so that the short form is tried on the same bytes and must stop at
      // the same end.
      r.in().seek(0);
      EXPECT_TRUE(ReadAttribIndexArrayForTransformationsAndSolids(r.in(), revision, pointers).empty());
      EXPECT_EQ(r.in().offset(), objectEnd) << version << ", " << compressed;
      EXPECT_EQ(revision, 3);
    }
  }
}

TEST(ObjectHeader, AnInvalidMainListIdRewindsToOneIntPastTheList) {
  Section section(22);
  AreaBytes bytes;
  Head(bytes).i16(5).i16(0).i16(kEnd);
  Reading r(bytes, section);
  EXPECT_TRUE(ReadAttribIndexArray(r.in()).empty());
  // The head takes 8 bytes and the list starts there; one Int further is 12. The valid id 5 read
  // before the 0 is given up as well.
  EXPECT_EQ(r.in().offset(), 2 + 2 + 4 + 4);
}

TEST(ObjectHeader, AValueBlockIdOutsideTheClassTableIsCountedAndPassedOver) {
  Section section(26);
  AreaBytes bytes;
  Head(bytes).i16(section.pointer).i16(section.doubles).i16(40).i16(kEnd).i32(0);
  // The block holds data for the doubles and the pointer but nothing for id 40. The main list is
  // found only if that id takes no bytes.
  bytes.u8(1).i32(1).f64(1.5).i32(0).i16(7).i16(kEnd).i32(kSentinel);
  // The counts are kept in one shared instance, so they are cleared before the read; otherwise
  // earlier tests could add to the 1 expected below.
  VORNDiagnostics::Instance().Reset();
  Reading r(bytes, section);
  const auto ids = ReadAttribIndexArray(r.in());
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 1);
  EXPECT_EQ(std::vector<short>(ids.begin(), ids.end()), std::vector<short>{7});
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(ObjectHeader, TheShortFormCountsPointersAndReadsNoLeadingParts) {
  for (const bool compressed : {false, true}) {
    Section section(30);
    AreaBytes bytes(compressed);
    // No value block or extra Int follows the ids. The pointers stay in the list as ordinary ids
    // and are also counted, which gives 2.
    bytes.i16(4).i16(0).u32(0).i16(section.pointer).i16(section.pointer).i16(12).i16(kEnd).i32(kSentinel);
    Reading r(bytes, section);
    short revision = 0;
    int pointers = -1;
    const auto ids = ReadAttribIndexArrayForTransformationsAndSolids(r.in(), revision, pointers);
    EXPECT_EQ(std::vector<short>(ids.begin(), ids.end()), (std::vector<short>{section.pointer, section.pointer, 12}));
    EXPECT_EQ(revision, 4);
    EXPECT_EQ(pointers, 2);
    EXPECT_EQ(r.in().i32(), kSentinel);
  }
}

// In a compressed section an empty header is read whole: the revision of each field width, and the same reads as
// field by field wherever the bytes left or the form do not allow it.
TEST(ObjectHeader, AnEmptyShortFormGivesItsRevisionAtEveryWidth) {
  for (const short revision : {0, 5, 126, 127, 300, 16383}) {
    for (const bool compressed : {false, true}) {
      Section section(30);
      AreaBytes bytes(compressed);
      // The fields after the revision hold -1 and 4000 instead of zeros, so the header must count
      // as empty whatever they contain.
      bytes.i16(revision).i16(-1).u32(4000).i16(kEnd);
      // Taken from the buffer because the length of a compressed header depends on the values in
      // it.
      const long headEnd = static_cast<long>(bytes.size());
      bytes.i32(kSentinel).i32(kSentinel);
      Reading r(bytes, section);
      short read = 0;
      int pointers = -1;
      EXPECT_TRUE(ReadAttribIndexArrayForTransformationsAndSolids(r.in(), read, pointers).empty());
      EXPECT_EQ(read, revision) << compressed;
      EXPECT_EQ(pointers, 0);
      EXPECT_EQ(r.in().offset(), headEnd) << revision << ", " << compressed;
    }
  }
}

TEST(ObjectHeader, ListsEndWithTheObject) {
  Section section(30);
  AreaBytes bytes;
  bytes.i16(7).i16(8);  // no end marker
  Reading r(bytes, section);
  // Reads a bare list with no head before it, so the first Short is already an id. Running out of
  // bytes ends the list and keeps both ids.
  const auto ids = ReadAttribIndexArray2(r.in());
  EXPECT_EQ(std::vector<short>(ids.begin(), ids.end()), (std::vector<short>{7, 8}));
}

}  // namespace
}  // namespace vornug

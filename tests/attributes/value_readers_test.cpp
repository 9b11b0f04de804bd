/*
 * Runs each attribute reader over a small hand-written byte area and checks both what it returns
 * and where it stops. The rows of one table pair a writer of bytes with a reader and an expected
 * text, and a single loop runs them all with a known number placed behind the area. Several
 * layouts depend on the file version, so rows of different versions stand side by side. A separate
 * test covers a count far larger than the bytes that follow it.
 */
#include "attributes/value_readers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "attribute_fixture.h"
#include "platform/base/number_format.h"

namespace vornug {
namespace {

// One row of the table. Results are turned into text so that one string comparison serves every
// reader. Where the expected text is empty, the row tests only how many bytes are consumed: the
// reader is called before a comma and an empty string is returned.
struct Case {
  const char* name;
  int version;
  std::function<void(AreaBytes&)> write;
  std::function<std::string(RecordCursor&)> read;
  std::string expected;
};

std::string Count(std::size_t n) { return VORNNumberFormat::Int(static_cast<long long>(n)); }

const Case kCases[] = {
    {"optional doubles: 999 are read", 30, [](AreaBytes& b) { b.i32(0).u8(0).u32(999).doubles(999); },
     [](RecordCursor& in) {
       VORNUgReadUtilDoubleArray h(VORNString("d"));
       // h lives on the stack, so it takes a reference that is never given back; a handle taken
       // and dropped during the read then cannot bring its count to zero.
       h.RaiseReference();
       ReadOmOptDoubleValues(in, 100, &h);
       // Size and last value together show that the whole run arrived, not just a matching count.
       return Count(h.Doubles().size()) + "/" + VORNNumberFormat::Double(h.Doubles().back());
     },
     "999/999"},
    {"optional doubles: 1000 are not", 30, [](AreaBytes& b) { b.i32(0).u8(0).u32(1000); },
     [](RecordCursor& in) {
       // No doubles follow the count of 1000, so the reader must stop right behind the count.
       // Nothing is stored on this path, which is why the holder can be null.
       ReadOmOptDoubleValues(in, 100, nullptr);
       return std::string();
     },
     ""},
    {"optional double", 30, [](AreaBytes& b) { b.i32(0).f64(2.5); },
     [](RecordCursor& in) {
       VORNUgReadUtilDoubleArray h(VORNString("d"));
       h.RaiseReference();
       ReadOmOptDoubleValue(in, 100, &h);
       return VORNNumberFormat::Double(h.Doubles().at(0));
     },
     "2.5"},
    {"optional string with its text", 30, [](AreaBytes& b) { b.i32(0).u8(1).text("abc"); },
     [](RecordCursor& in) { return ReadOmOptStringValue(in, 100), std::string(); }, ""},
    {"optional string without", 30, [](AreaBytes& b) { b.i32(0).u8(0); },
     [](RecordCursor& in) { return ReadOmOptStringValue(in, 100), std::string(); }, ""},
    {"optional UTF-8 string", 30, [](AreaBytes& b) { b.u8(0).text("abc"); },
     [](RecordCursor& in) { return ReadOmOptUtf8StringValue(in, 100), std::string(); }, ""},
    {"optional bool", 30, [](AreaBytes& b) { b.u8(1).i16(2).i16(3); },
     [](RecordCursor& in) { return ReadOmOptBoolValue(in, 100), std::string(); }, ""},
    {"optional byte", 30, [](AreaBytes& b) { b.i32(1).u8(2); },
     [](RecordCursor& in) { return ReadOmOptByteValue(in, 100), std::string(); }, ""},
    {"optional bytes", 30, [](AreaBytes& b) { b.i32(1).u8(2).text("xy"); },
     [](RecordCursor& in) { return ReadOmOptByteValues(in, 100), std::string(); }, ""},
    {"optional tags", 30, [](AreaBytes& b) { b.i32(1).u8(1).i32(3).ints(3); },
     [](RecordCursor& in) { return ReadOmOptTagValues(in, 100), std::string(); }, ""},
    {"optional tags without a list", 30, [](AreaBytes& b) { b.i32(1).u8(0); },
     [](RecordCursor& in) { return ReadOmOptTagValues(in, 100), std::string(); }, ""},
    {"as-required quantity", 30, [](AreaBytes& b) { b.u8(1); },
     [](RecordCursor& in) { return ReadOccAsRequiredQuantity(in, 100), std::string(); }, ""},
    {"component measure with a text", 30, [](AreaBytes& b) { b.f64(1).u8(3).text("kg"); },
     [](RecordCursor& in) { return ReadOccComponentMeasure(in, 100), std::string(); }, ""},
    {"double area at 11: an Int before the count", 11, [](AreaBytes& b) { b.u8(1).i32(9).u32(2).f64(1.5).f64(2.5); },
     [](RecordCursor& in) {
       // Starting at -5 shows whether the reader sets n itself. The count must come out as 2, not
       // as the 9 that stands before it at this version.
       int n = -5;
       VORNDynamicArray<double> v;
       ReadDoubleRecordArea(in, 100, in.version(), n, v);
       return VORNNumberFormat::Int(n) + "/" + VORNNumberFormat::Double(v.at(1));
     },
     "2/2.5"},
    {"double area at 12: none", 12, [](AreaBytes& b) { b.u8(1).u32(2).f64(1.5).f64(2.5); },
     [](RecordCursor& in) {
       // This is the other side of the version boundary: the same area without the Int. A reader
       // that still skipped one would swallow the count 2 and take its count from the bytes of
       // 1.5.
       int n = -5;
       VORNDynamicArray<double> v;
       ReadDoubleRecordArea(in, 100, in.version(), n, v);
       return VORNNumberFormat::Int(n) + "/" + VORNNumberFormat::Double(v.at(1));
     },
     "2/2.5"},
    {"double area without values counts 0", 30, [](AreaBytes& b) { b.u8(0); },
     [](RecordCursor& in) {
       int n = -5;
       // The array starts with one value, so "0/0" proves that an area without values also clears
       // what the caller passed in.
       VORNDynamicArray<double> v{1.0};
       ReadDoubleRecordArea(in, 100, in.version(), n, v);
       return VORNNumberFormat::Int(n) + "/" + Count(v.size());
     },
     "0/0"},
    {"double area stepped over at 11", 11, [](AreaBytes& b) { b.u8(1).i32(9).u32(2).f64(1.5).f64(2.5); },
     [](RecordCursor& in) { return SkipDoubleRecordArea(in, 100, in.version()), std::string(); }, ""},
    {"double area stepped over at 30", 30, [](AreaBytes& b) { b.u8(1).u32(3).f64(1.5).f64(2.5).f64(-7); },
     [](RecordCursor& in) { return SkipDoubleRecordArea(in, 100, in.version()), std::string(); }, ""},
    {"double area without values stepped over", 30, [](AreaBytes& b) { b.u8(0); },
     [](RecordCursor& in) { return SkipDoubleRecordArea(in, 100, in.version()), std::string(); }, ""},
    {"int area", 30, [](AreaBytes& b) { b.u8(1).u32(3).u32(4).u32(5).u32(6); },
     [](RecordCursor& in) {
       int n = -5;
       VORNDynamicArray<int> v;
       ReadIntRecordArea(in, 100, n, v);
       return VORNNumberFormat::Int(n) + "/" + VORNNumberFormat::Int(v.at(2));
     },
     "3/6"},
    {"int area without values counts 0", 30, [](AreaBytes& b) { b.u8(0); },
     [](RecordCursor& in) {
       int n = -5;
       VORNDynamicArray<int> v;
       ReadIntRecordArea(in, 100, n, v);
       return VORNNumberFormat::Int(n);
     },
     "0"},
    {"link area at 24, type 2: an extra Int", 24, [](AreaBytes& b) { b.u8(2).i32(0).u32(2).i32(5).i32(-1); },
     [](RecordCursor& in) {
       // The count says 2, but the links 5 and -1 leave only 5 in the list: -1 is read and
       // dropped. The extra Int stands before the count here.
       VORNDynamicArray<int> links;
       ReadLinkRecordArea(in, 100, links, in.version(), true);
       return Count(links.size()) + "/" + VORNNumberFormat::Int(links.at(0));
     },
     "1/5"},
    {"link area at 48: none", 48, [](AreaBytes& b) { b.u8(2).u32(2).i32(5).i32(6); },
     [](RecordCursor& in) {
       // With no extra Int at this version, the count follows the type byte directly, and both 5
       // and 6 are kept.
       VORNDynamicArray<int> links;
       ReadLinkRecordArea(in, 100, links, in.version(), true);
       return Count(links.size());
     },
     "2"},
    {"link area of type 1: none", 30, [](AreaBytes& b) { b.u8(1).u32(1).i32(5); },
     [](RecordCursor& in) {
       VORNDynamicArray<int> links;
       // With false as the last argument the link 5 is still read past, but the list stays empty.
       ReadLinkRecordArea(in, 100, links, in.version(), false);
       return Count(links.size());
     },
     "0"},
    {"link area at 11: an Int before the links", 11, [](AreaBytes& b) { b.u8(1).u32(1).i32(0).i32(5); },
     [](RecordCursor& in) {
       // Here the extra Int stands between the count and the links, unlike the row for version 24.
       // Were it not skipped, the first link would be 0 instead of 5.
       VORNDynamicArray<int> links;
       ReadLinkRecordArea(in, 100, links, in.version(), true);
       return VORNNumberFormat::Int(links.at(0));
     },
     "5"},
    {"one-way link area: count, then values", 30, [](AreaBytes& b) { b.u8(0).i32(2).i32(8).i32(9); },
     [](RecordCursor& in) {
       // The holder receives the count as its first element, so two links give three ints: 2, 8,
       // 9. Code that walks the holder has to allow for that leading count.
       VORNUgReadUtilIntArray h(VORNString("i"));
       h.RaiseReference();
       ReadOneWayFlinkRa(in, 100, &h);
       std::string out;
       for (int v : h.Ints()) out += VORNNumberFormat::Int(v) + " ";
       return out;
     },
     "2 8 9 "},
    {"string area: flag 0 and count 1 end there", 30, [](AreaBytes& b) { b.u8(0).i32(0).u8(0).i32(1); },
     [](RecordCursor& in) {
       VORNUgReadUtilString h(VORNString("s"));
       h.RaiseReference();
       // Set beforehand to show that an area ending at its count leaves the holder's text alone.
       // The row writes no characters, so reading one would eat into the number behind the area.
       h.SetString(VORNString("kept"));
       ReadStringRecordAreaText(in, 100, &h);
       return h.GetString().ToUtf8();
     },
     "kept"},
    {"string area: flag 1 and count 1", 30, [](AreaBytes& b) { b.u8(0).i32(0).u8(1).i32(1).chars("Z"); },
     [](RecordCursor& in) {
       // The same count of 1 as in the row before, but with flag 1 one character does follow and
       // becomes the text.
       VORNUgReadUtilString h(VORNString("s"));
       h.RaiseReference();
       ReadStringRecordAreaText(in, 100, &h);
       return h.GetString().ToUtf8();
     },
     "Z"},
    {"string area dropped", 30, [](AreaBytes& b) { b.u8(0).i32(0).u8(1).i32(3).chars("abc"); },
     [](RecordCursor& in) { return ReadStringRecordArea(in, 100), std::string(); }, ""},
    {"faceted body level of detail", 30,
     [](AreaBytes& b) {
       // Only the ids 11 and 12, behind their count of 2, come back to the caller. The rest is
       // there to be stepped over, and a wrong step in it shows only in the position check.
       b.u8(1).u32(2).u32(11).u32(12).u8(1).ints(2).u8(0).u8(1).ints(2).zeros(24).i32(0).u8(1).u8(5).u8(6);
     },
     [](RecordCursor& in) {
       VORNDynamicArray<int> ids;
       ReadFacetJTBodyLOD(in, 100, ids);
       return Count(ids.size()) + "/" + VORNNumberFormat::Int(ids.at(1));
     },
     "2/12"},
};

TEST(ValueReaders, ReadExactlyTheirLayout) {
  for (const Case& c : kCases) {
    FakeSection section(c.version);
    AreaBytes bytes;
    c.write(bytes);
    // Placed directly behind the area, this number catches a reader that stops short or runs on,
    // even in rows that expect no value.
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    // This line has to come before the sentinel check, because running the reader is what moves
    // the cursor there.
    EXPECT_EQ(c.read(r.in()), c.expected) << c.name;
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name << ": the layout was not read exactly";
  }
}

TEST(ValueReaders, CountsBeyondTheBytesLeftAreCut) {
  FakeSection section(30);
  AreaBytes b;
  // The count claims 2147483632 doubles, about 16 GiB, while only eight bytes follow. It must be
  // cut before it sizes an array.
  b.u8(1).u32(0x7FFFFFF0).f64(1);
  Reading r(b, section);
  int n = 0;
  VORNDynamicArray<double> values;
  ReadDoubleRecordArea(r.in(), 100, 30, n, values);
  // The limit is the eight bytes left, not the one double they hold, so the test does not fix how
  // tightly the count is cut. What must hold is that n and the array's size agree.
  EXPECT_LE(n, 8);
  EXPECT_EQ(values.size(), static_cast<std::size_t>(n));
  // Stepped over, the same area ends with the bytes.
  Reading skipped(b, section);
  SkipDoubleRecordArea(skipped.in(), 100, 30);
  EXPECT_TRUE(skipped.in().ended());
}

}  // namespace
}  // namespace vornug

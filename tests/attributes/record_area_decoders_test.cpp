/*
 * Feeds hand-written fields to the record decoders and checks both what they keep and where they
 * stop reading. Each table row pairs a writer with a decode function that turns the outcome into
 * text; Into, Dropped and the Decode helpers adapt the decoders' differing signatures to that one
 * shape. The main test writes the fields, adds a sentinel, decodes, compares the text and then
 * reads the sentinel. Two smaller tests cover decoders that give a byte back and the conversion of
 * links.
 */
#include "attributes/record_area_decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "attribute_fixture.h"
#include "platform/base/number_format.h"

namespace vornug {
namespace {

// Gives a text such as d=1,2 with a space behind it, or nothing at all for an empty list. Expected
// texts that end in a list therefore need that closing space.
std::string Join(const char* label, const auto& values) {
  std::string out = label;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Indexing yields a reference, for which is_floating_point_v is false, so the type is decayed
    // before it picks the formatter.
    out += (i ? "," : "=") + (std::is_floating_point_v<std::decay_t<decltype(values[i])>>
                                  ? VORNNumberFormat::Double(values[i])
                                  : VORNNumberFormat::Int(values[i]));
  }
  return values.empty() ? "" : out + " ";
}

// What a holder received: "d=1,2 i=42 s=text".
std::string Summary(const VORNUgReadUtilClass* holder) {
  // A null holder and an empty one give the same empty text, so an expected empty text only says
  // that nothing was kept.
  if (!holder) return "";
  std::string out = Join("d", holder->GetDoubleArray()) + Join("i", holder->GetIntArray());
  if (!holder->GetString().IsEmpty()) out += "s=" + holder->GetString().ToUtf8() + " ";
  return out;
}

struct Case {
  const char* name;
  // Selects the layout through the section, so the bytes in write must follow the layout of this
  // version.
  int version;
  // Changes how numbers are written and how links come out: the value 5 stays 5 in a plain section
  // and becomes 42 in a compressed one.
  bool compressed;
  std::function<void(AreaBytes&)> write;
  // Decodes and tells what it got.
  std::function<std::string(RecordCursor&)> decode;
  std::string expected;
};

// The Holder type is part of what a row tests, since the same ANASOC bytes give i=42,1,2,3,4 in an
// int array and nothing in a double-and-int array. The decoder is captured by value because the
// returned function outlives this call.
template <class Holder, class Decoder>
std::function<std::string(RecordCursor&)> Into(Decoder decoder) {
  return [decoder](RecordCursor& in) {
    VORNUgReadUtilClassHandle holder(new Holder(VORNString("area")));
    decoder(in, in.object(), holder.Get());
    return Summary(holder.Get());
  };
}

// For decoders called without a holder. The text is always empty, so in these rows the sentinel is
// the real check that all fields were consumed.
template <class Decoder>
std::function<std::string(RecordCursor&)> Dropped(Decoder decoder) {
  return [decoder](RecordCursor& in) {
    decoder(in, in.object());
    return std::string();
  };
}

// A title that was never set leaves the equals sign in front, as in =31.
std::string Titled(const VORNString& title, const std::string& value) { return title.ToUtf8() + "=" + value; }

// Decoders of the attribute codes, each telling "title=value".
std::string DecodeATTRBD(RecordCursor& in) {
  VORNString title, date;
  ReadRM_ATTRBD(in, in.object(), title, date);
  return Titled(title, date.ToUtf8());
}
std::string DecodeATTRBF(RecordCursor& in) {
  VORNString title;
  // A start value that does not occur in the data makes an untouched result visible. Without a
  // title the 2.5 is read but not handed over, so the row expects =-4.
  double value = -4;
  ReadRM_ATTRBF(in, in.object(), title, value);
  return Titled(title, VORNNumberFormat::Double(value));
}
std::string DecodeATTRBI(RecordCursor& in) {
  VORNString title;
  // Unlike in ATTRBF, the number arrives even without a title: kind 6 at version 38 skips the Int
  // 4 and still gives 31.
  int value = 0;
  ReadRM_ATTRBI(in, in.object(), title, value);
  return Titled(title, VORNNumberFormat::Int(value));
}
std::string DecodeATTRBT(RecordCursor& in) {
  // Both start empty, so =Red tells that no title was set and Colour= that no value was found.
  VORNString title, value;
  ReadRM_ATTRBT(in, in.object(), title, value);
  return Titled(title, value.ToUtf8());
}
// Tells only whether a name was reported, so the names A and B themselves are not compared.
std::string DecodeRSINST(RecordCursor& in) { return ReadRM_RSINST(in, in.object()) ? "named" : "none"; }

// The dimension codes: how many doubles the holder got, and its last int.
template <void (*decode)(RecordCursor&, int, VORNUgReadUtilClass*)>
std::string CountAndLastInt(RecordCursor& in) {
  // ints(34) writes 1 to 34, so the last int shows how far the decoder got: 14/34 stands for
  // fourteen doubles and a list that ends with the final Int. Both codes that use this helper
  // share the holder's label.
  VORNUgReadUtilClassHandle h(new VORNUgReadUtilDoubleAndIntArray(VORNString("PBDIMR")));
  decode(in, in.object(), h.Get());
  // back() needs a non-empty list, so this helper suits only decoders that store at least one int.
  return VORNNumberFormat::Int(h->GetDoubleArray().size()) + "/" + VORNNumberFormat::Int(h->GetIntArray().back());
}

// Every case writes the record's fields as the format lays them, then a sentinel Int: a decoder that reads more or
// fewer fields than the layout at that version has reads the sentinel wrongly.
const Case kCases[] = {
    {"ANASOC one-byte link is relative", 30, true, [](AreaBytes& b) { b.u8(6).ints(4); },
     Into<VORNUgReadUtilIntArray>(ReadRM_ANASOC), "i=42,1,2,3,4 "},
    {"ANASOC turns a one-byte -1 into a link", 30, true, [](AreaBytes& b) { b.i32(-1).ints(4); },
     Into<VORNUgReadUtilIntArray>(ReadRM_ANASOC), "i=36,1,2,3,4 "},
    {"ANASOC keeps nothing in another holder", 30, true, [](AreaBytes& b) { b.u8(6).ints(4); },
     Into<VORNUgReadUtilDoubleAndIntArray>(ReadRM_ANASOC), ""},
    {"ARCBK keeps -1", 30, true, [](AreaBytes& b) { b.doubles(3).i32(-1).i32(5).i32(6); },
     Into<VORNUgReadUtilDoubleAndIntArray>(ReadRM_ARCBK), "d=1,1,1 i=-1,5,6 "},
    {"ARCBK four-byte link stays", 30, false, [](AreaBytes& b) { b.doubles(3).i32(5).i32(5).i32(6); },
     Into<VORNUgReadUtilDoubleAndIntArray>(ReadRM_ARCBK), "d=1,2,3 i=5,5,6 "},
    {"ARWBLK before 29: Int, UInt, Int", 28, false, [](AreaBytes& b) { b.doubles(6).i32(3).u32(0x107).i32(9); },
     [](RecordCursor& in) {
       // The null holder drops the doubles, but the returned block still carries them along with
       // the kind and the argument.
       const ArrowBlock a = ReadRM_ARWBLK(in, in.object(), nullptr);
       // The UInt 0x107 comes back as 7, without its higher bit. The leading Int 3 shows up
       // nowhere, and the sixth double is checked to see that all six were taken in order.
       return VORNNumberFormat::Int(a.kind) + "/" + VORNNumberFormat::Int(a.argument) + "/" +
              VORNNumberFormat::Double(a.values[5]);
     },
     "7/9/6"},
    {"ARWBLK from 29: UInt, Int, Int", 29, false, [](AreaBytes& b) { b.doubles(6).u32(7).i32(3).i32(9); },
     [](RecordCursor& in) {
       // From 29 the UInt comes first, so the same 7 and 9 must be found at other positions. The
       // Int 3 between them is read and not reported.
       const ArrowBlock a = ReadRM_ARWBLK(in, in.object(), nullptr);
       return VORNNumberFormat::Int(a.kind) + "/" + VORNNumberFormat::Int(a.argument);
     },
     "7/9"},
    {"ARWBLK keeps its doubles", 29, false, [](AreaBytes& b) { b.doubles(6).u32(7).i32(3).i32(9); },
     Into<VORNUgReadUtilDoubleArray>([](RecordCursor& in, int o, VORNUgReadUtilClass* h) { ReadRM_ARWBLK(in, o, h); }),
     "d=1,2,3,4,5,6 "},
    {"ATTDIS gives the view", 30, false, [](AreaBytes& b) { b.doubles(3).i32(12).i32(0); },
     [](RecordCursor& in) { return VORNNumberFormat::Int(ReadRM_ATTDIS(in, in.object())); }, "12"},
    {"ATTRBD minutes", 30, false, [](AreaBytes& b) { b.u8(0).text("When").i32(0).i32(125).i32(0); },
     DecodeATTRBD,
     "When=1970-01-01 00:12:00 GMT"},
    {"ATTRBD days count from three", 30, false, [](AreaBytes& b) { b.u8(0).text("When").i32(3).i32(0).i32(0); },
     DecodeATTRBD, "When=1970-01-01 00:00:00 GMT"},
    {"ATTRBF without a title keeps the value", 30, false, [](AreaBytes& b) { b.f64(2.5).u8(0).i32(0); },
     DecodeATTRBF,
     "=-4"},
    {"ATTRBF with a title", 30, false, [](AreaBytes& b) { b.f64(2.5).u8(1).text("Mass").i32(0); },
     DecodeATTRBF,
     "Mass=2.5"},
    {"ATTRBI from 38, kind 6: no title", 38, false, [](AreaBytes& b) { b.u8(6).i32(4).i32(31).i32(0); },
     DecodeATTRBI,
     "=31"},
    {"ATTRBI from 38, kind 4", 38, false, [](AreaBytes& b) { b.u8(4).text("Count").i32(31).i32(0); },
     DecodeATTRBI,
     "Count=31"},
    {"ATTRBI before 38: a text whatever the kind", 37, false,
     [](AreaBytes& b) { b.u8(6).text("Count").i32(31).i32(0); },
     DecodeATTRBI,
     "Count=31"},
    {"ATTRBN", 30, false, [](AreaBytes& b) { b.u8(1).text("Flag").i32(0); },
     [](RecordCursor& in) {
       VORNString title;
       ReadRM_ATTRBN(in, in.object(), title);
       return title.ToUtf8();
     },
     "Flag"},
    {"ATTRBT from 34: tagged texts", 34, false, [](AreaBytes& b) { b.u8(4).text("Colour").u8(6).i32(3).i32(0); },
     DecodeATTRBT,
     "Colour="},
    {"ATTRBT from 34: kind 5 reads nothing", 34, false, [](AreaBytes& b) { b.u8(5).u8(4).text("Red").i32(0); },
     DecodeATTRBT,
     "=Red"},
    {"ATTRBT before 34: flags", 33, false, [](AreaBytes& b) { b.u8(1).text("Colour").u8(1).text("Red").i32(0); },
     DecodeATTRBT,
     "Colour=Red"},
    {"BCSAPR before 45", 44, false, [](AreaBytes& b) { b.f64(1).i32(0); }, Dropped(ReadRM_BCSAPR), ""},
    {"BCSAPR from 45: a Short", 45, false, [](AreaBytes& b) { b.f64(1).i16(2).i32(0); }, Dropped(ReadRM_BCSAPR), ""},
    {"BCSLOP", 30, false, [](AreaBytes& b) { b.doubles(3).ints(2); }, Dropped(ReadRM_BCSLOP), ""},
    {"BDLREC with a text", 30, false, [](AreaBytes& b) { b.doubles(5).u8(1).text("x").i32(0); },
     Dropped(ReadRM_BDLREC), ""},
    {"BDLREC without", 30, false, [](AreaBytes& b) { b.doubles(5).u8(0).i32(0); }, Dropped(ReadRM_BDLREC), ""},
    {"BBOXVL", 30, false, [](AreaBytes& b) { b.doubles(16); }, Dropped(ReadRM_BBOXVL), ""},
    {"BSSAPR", 30, false, [](AreaBytes& b) { b.i32(1); }, Dropped(ReadRM_BSSAPR), ""},
    {"CAATTR", 30, false, [](AreaBytes& b) { b.doubles(6).ints(3); }, Dropped(ReadRM_CAATTR), ""},
    {"CLRDEF from 34: the name by value index", 34, false, [](AreaBytes& b) { b.doubles(3).u8(5).i32(2).i32(0); },
     [](RecordCursor& in) {
       // The list starts with a 9 so that the result shows the decoder appending to it instead of
       // replacing it: 9,1,2,3.
       VORNDynamicArray<double> colours{9};
       const VORNString name = ReadRM_CLRDEF(in, in.object(), colours);
       return name.ToUtf8() + Join(" d", colours);
     },
     "Red d=9,1,2,3 "},
    {"CLRDEF with an empty name reads no Int", 30, false, [](AreaBytes& b) { b.doubles(3).u8(4).i32(0); },
     [](RecordCursor& in) {
       VORNDynamicArray<double> colours;
       // The zero Int behind the kind byte is the last field here. Rows with a name have one more
       // Int, and reading that here would swallow the sentinel.
       const VORNString name = ReadRM_CLRDEF(in, in.object(), colours);
       return name.ToUtf8() + Join("d", colours);
     },
     "d=1,2,3 "},
    {"CLRDEF before 34: kind 5 is a string", 33, false, [](AreaBytes& b) { b.doubles(3).u8(5).text("Blue").i32(0); },
     [](RecordCursor& in) {
       VORNDynamicArray<double> colours;
       // Before 34 the kind byte 5 is followed by the text itself; from 34 it is followed by an
       // index, as in the row that gives Red.
       return ReadRM_CLRDEF(in, in.object(), colours).ToUtf8();
     },
     "Blue"},
    {"DIMFUN type 3", 30, false, [](AreaBytes& b) { b.u8(3).text("f").i32(0); }, Dropped(ReadRM_DIMFUN), ""},
    {"DIMFUN other type", 30, false, [](AreaBytes& b) { b.u8(2).i32(0); }, Dropped(ReadRM_DIMFUN), ""},
    {"DRAWNG", 30, true, [](AreaBytes& b) { b.doubles(2).i32(-1); },
     Into<VORNUgReadUtilDoubleAndIntArray>(ReadRM_DRAWNG), "d=1,1 i=-1 "},
    {"DRAWNG without a holder still reads its fields", 30, true, [](AreaBytes& b) { b.doubles(2).u8(6); },
     [](RecordCursor& in) {
       // Skipping the fields when there is nowhere to put them would leave the cursor inside the
       // record, so they must be consumed even for a null holder.
       ReadRM_DRAWNG(in, in.object(), nullptr);
       return std::string();
     },
     ""},
    {"EDTEXT from 34 by value index", 34, false, [](AreaBytes& b) { b.u8(6).i32(2).u32(0); },
     Into<VORNUgReadUtilString>(ReadRM_EDTEXT), "s=Red "},
    {"EDTEXT before 26: no UInt", 25, false, [](AreaBytes& b) { b.u8(5).text("note"); },
     Into<VORNUgReadUtilString>(ReadRM_EDTEXT), "s=note "},
    {"FACSRF", 30, false, [](AreaBytes& b) { b.f64(1).i32(0); }, Dropped(ReadRM_FACSRF), ""},
    {"FAENT", 30, true, [](AreaBytes& b) { b.i32(-1).u8(6).i32(4); }, Into<VORNUgReadUtilIntArray>(ReadRM_FAENT),
     "i=-1,42,41 "},
    {"GENDAT", 30, false, [](AreaBytes& b) { b.doubles(7).i32(0); }, Dropped(ReadRM_GENDAT), ""},
    {"HTCHNG", 30, false, [](AreaBytes& b) { b.doubles(4).i32(0); }, Dropped(ReadRM_HTCHNG), ""},
    {"LDBCHR", 30, false, [](AreaBytes& b) { b.u8(1).text("ab").ints(2); }, Dropped(ReadRM_LDBCHR), ""},
    {"LINEBK", 30, false, [](AreaBytes& b) { b.ints(3, 7); }, Into<VORNUgReadUtilIntArray>(ReadRM_LINEBK),
     "i=7,8,9 "},
    {"MASSPR before 36", 35, false,
     [](AreaBytes& b) { b.doubles(21).u8(3).text("a").u8(0).ints(7); }, Dropped(ReadRM_MASSPR), ""},
    {"MASSPR at 36", 36, false,
     [](AreaBytes& b) { b.doubles(153).u8(0).u8(0).ints(7).ints(13).ints(42).zeros(26); },
     Dropped(ReadRM_MASSPR), ""},
    {"MASSPR at 38", 38, false,
     [](AreaBytes& b) { b.doubles(153).u8(0).u8(0).ints(7).ints(55).u32(1).i32(0).zeros(26).u8(0); },
     Dropped(ReadRM_MASSPR), ""},
    {"MASSPR at 48", 48, false,
     [](AreaBytes& b) {
       // Compared with version 38 there are 18 more doubles (171 against 153), a run of Shorts and
       // an Int behind the texts, and another seven Ints after the 55.
       b.doubles(171).u8(0).u8(3).text("t").i16(2).i16(1).i32(1).i16(1).ints(7).ints(55).ints(7).u32(1).i32(0);
       // The tail has grown too: after the byte that 38 already has come one more byte and two
       // UInts.
       b.zeros(26).u8(0).u8(0).u32(1).u32(1);
     },
     Dropped(ReadRM_MASSPR), ""},
    {"NAMREC keeps the name", 30, false, [](AreaBytes& b) { b.u8(1).i32(4).chars("Hole").i32(0); },
     Into<VORNUgReadUtilString>(ReadRM_NAMREC), "s=Hole "},
    {"NAMREC with a negative length ends there", 30, false, [](AreaBytes& b) { b.u8(1).i32(-1); },
     Into<VORNUgReadUtilString>(ReadRM_NAMREC), ""},
    {"NAMREC without a name", 30, false, [](AreaBytes& b) { b.u8(0).i32(0); },
     Into<VORNUgReadUtilString>(ReadRM_NAMREC), ""},
    {"NOTEVW keeps its Int", 30, false, [](AreaBytes& b) { b.doubles(9).i32(5); },
     Into<VORNUgReadUtilIntArray>(ReadRM_NOTEVW), "i=5 "},
    {"OmRootObject", 30, false, [](AreaBytes& b) { b.ints(4); }, Dropped(ReadRM_OmRootObject), ""},
    {"ATTRR", 30, false, [](AreaBytes& b) { b.ints(2); }, Dropped(ReadOmOptIntValue), ""},
    {"ATTRI", 30, false, [](AreaBytes& b) { b.ints(3); }, Dropped(ReadRM_ATTRI), ""},
    {"PBCLN4", 30, false, [](AreaBytes& b) { b.doubles(9).ints(6); }, Dropped(ReadRM_PBCLN4), ""},
    {"PBDIMR", 30, true, [](AreaBytes& b) { b.doubles(14).ints(34); },
     CountAndLastInt<ReadRM_PBDIMR>,
     "14/34"},
    {"PBFMDP", 30, false, [](AreaBytes& b) { b.doubles(3).i16(1).i16(2); }, Dropped(ReadRM_PBFMDP), ""},
    {"PBFPS4", 30, true, [](AreaBytes& b) { b.doubles(6).ints(23); },
     CountAndLastInt<ReadRM_PBFPS4>,
     "6/23"},
    {"PBFRDM", 30, false, [](AreaBytes& b) { b.doubles(3); }, Dropped(ReadRM_PBFRDM), ""},
    {"PBIDS4", 30, false, [](AreaBytes& b) { b.doubles(5).ints(23); }, Dropped(ReadRM_PBIDS4), ""},
    {"PBLBL4", 30, false, [](AreaBytes& b) { b.doubles(6).ints(23); }, Dropped(ReadRM_PBLBL4), ""},
    {"PBNOT3", 30, false, [](AreaBytes& b) { b.doubles(4).ints(6); }, Dropped(ReadRM_PBNOT3), ""},
    {"REFLCT skips 36 bytes", 30, true, [](AreaBytes& b) { b.chars(std::string(36, 'x')); }, Dropped(ReadRM_REFLCT),
     ""},
    {"RSINSM", 30, false, [](AreaBytes& b) { b.i32(1).u8(1).text("set"); }, Dropped(ReadRM_RSINSM), ""},
    {"RSINST ending on 0 consumes it", 30, false, [](AreaBytes& b) { b.i32(1).u8(3).text("A").u8(3).text("B").u8(0); },
     DecodeRSINST, "named"},
    {"RSINST without a name", 30, false, [](AreaBytes& b) { b.i32(1).u8(0); },
     DecodeRSINST, "none"},
    {"SYMBK with its tail", 30, false, [](AreaBytes& b) { b.doubles(2).ints(4).u8(64).chars("abc"); },
     Dropped(ReadRM_SYMBK), ""},
    {"SYMDT1 keeps three Ints", 30, false, [](AreaBytes& b) { b.doubles(3).ints(5, 4); },
     Into<VORNUgReadUtilIntArray>(ReadRM_SYMDT1), "i=4,5,6 "},
    {"TXTBLK: the first ULong is a relative link", 30, true, [](AreaBytes& b) { b.doubles(10).u8(6).ints(5); },
     [](RecordCursor& in) {
       VORNUgReadUtilClassHandle h(new VORNUgReadUtilDoubleAndIntArray(VORNString("TXTBL1")));
       // The byte 6 gives 42 for the first link, while the five Ints behind it stay as written.
       ReadRM_TXTBLK(in, in.object(), h.Get());
       // Only the ints are compared; that the ten doubles were consumed follows from the sentinel.
       return Join("i", h->GetIntArray());
     },
     "i=42,1,2,3,4,5 "},
    {"TXTBOX", 30, false, [](AreaBytes& b) { b.u8(1).u8(2).i16(3); }, Dropped(ReadRM_TXTBOX), ""},
    {"VMODNW", 30, false, [](AreaBytes& b) { b.i32(1).u32(2).u32(3).i32(4).u32(5); }, Dropped(ReadRM_VMODNW), ""},
    {"VMODSG gives its first Int", 30, false, [](AreaBytes& b) { b.i32(8).u32(2).u32(3).i32(4).u32(5); },
     [](RecordCursor& in) { return VORNNumberFormat::Int(ReadRM_VMODSG(in, in.object())); }, "8"},
    {"XGenericReadPh", 30, false, [](AreaBytes& b) { b.i16(1).i16(2).i16(3).i16(4); },
     Dropped(ReadRM_XGenericReadPh), ""},
};

// All checks are EXPECT, so a failing row does not hide the rows after it, and the case name tells
// which one it was.
TEST(RecordAreaDecoders, ReadExactlyTheirLayoutAndKeepWhatTheCodeCarries) {
  for (const Case& c : kCases) {
    FakeSection section(c.version);
    // Index 2 of object 100 holds Red under the kinds 5 and 6. Rows from version 34 fetch it by
    // writing the kind and then the index, so u8(5) with i32(2) gives Red. The ATTRBT row asks for
    // index 3, which is not registered, and so expects an empty value.
    section.SetValue(100, 2, 5, "Red");
    section.SetValue(100, 2, 6, "Red");
    // The writer must know the form before the first field, since it decides how every number of
    // the row is laid down.
    AreaBytes bytes(c.compressed);
    c.write(bytes);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    EXPECT_EQ(c.decode(r.in()), c.expected) << c.name;
    // Must come after the decode call above, as both read through the same cursor.
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name << ": the layout was not read exactly";
  }
}

// Some decoders learn that a repeated or optional part is over only by reading a byte that is not
// theirs, and must then put it back. A closing 0 in RSINST and a 64 in SYMBK are consumed instead,
// as the rows of the main table show.
TEST(RecordAreaDecoders, StepBackOverABytesThatBelongsToWhatFollows) {
  struct StepBackCase {
    const char* name;
    std::function<void(AreaBytes&)> write;
    std::function<void(RecordCursor&)> decode;
    std::uint8_t next;  // the byte after the fields, read again
  };
  // The byte 7 follows the name A where another 3 would announce a further name, and the byte 12
  // stands where SYMBK would need a 64 to have a tail.
  const StepBackCase cases[] = {
      {"RSINST: the kind byte that ends the names", [](AreaBytes& b) { b.i32(1).u8(3).text("A").u8(7); },
       [](RecordCursor& in) { EXPECT_TRUE(ReadRM_RSINST(in, 100)); }, 7},
      {"SYMBK: a ninth field other than 64", [](AreaBytes& b) { b.doubles(2).ints(4).u8(12); },
       [](RecordCursor& in) { ReadRM_SYMBK(in, 100); }, 12},
  };
  FakeSection section(30);
  for (const auto& c : cases) {
    AreaBytes b;
    c.write(b);
    Reading r(b, section);
    c.decode(r.in());
    // No sentinel is written: the byte the decoder looked at has to be the next one read, and it
    // is the last in the data.
    EXPECT_EQ(r.in().u8(), c.next) << c.name;
  }
}

// A link is shifted only if the section is compressed and there is an object to relate it to; in
// the other cases it comes back as written.
TEST(RecordAreaDecoders, AreaLinksAreRelativeOnlyInCompressedSectionsAndForAnObject) {
  FakeSection section(30);
  struct LinkCase {
    bool compressed;
    int object;
    // Decides whether -1 means no link or is a relative value like the others.
    bool keepMinusOne;
    std::int32_t written;
    std::int32_t expected;
  };
  // The first row shifts 5 by 37 to 42. The second has no compression and the third no object,
  // since -1 stands for none, so both give 5. The last two differ only in keepMinusOne: -1 stays,
  // or becomes 36 by the same shift.
  const LinkCase cases[] = {
      {true, 100, false, 5, 42}, {false, 100, false, 5, 5}, {true, -1, false, 5, 5},
      {true, 100, true, -1, -1}, {true, 100, false, -1, 36},
  };
  for (const auto& c : cases) {
    AreaBytes b(c.compressed);
    // The one-byte form holds the value plus one, so 5 is written as the byte 6. The -1 is left to
    // i32.
    if (c.compressed && c.written >= 0) {
      b.u8(static_cast<std::uint8_t>(c.written + 1));
    } else {
      b.i32(c.written);
    }
    // The object goes both to the cursor and to ReadAreaLink below, so that the two agree.
    Reading r(b, section, c.object);
    EXPECT_EQ(ReadAreaLink(r.in(), c.object, c.keepMinusOne), c.expected) << c.written << " for " << c.object;
  }
}

}  // namespace
}  // namespace vornug

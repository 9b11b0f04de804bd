#include "file/mem_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/diagnostics.h"
#include "support/part_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<VORNUgMemStream> Compressed(Bytes bytes) {
  auto s = std::make_unique<VORNUgMemStream>(std::move(bytes));
  s->SetCompressedFlag(true);
  return s;
}

// A value decodes alike wherever it lies: at the end of the stream (decoded from a padded copy) and with more bytes
// after it (decoded in place). Bytes that follow read as 0xEE.
std::vector<Bytes> AtTheEndAndBeforeMore(const Bytes& bytes) {
  if (bytes.empty()) return {bytes};
  Bytes more = bytes;
  more.insert(more.end(), 9, 0xEE);
  return {bytes, more};
}

struct IntCase {
  const char* name;
  Bytes bytes;
  std::int32_t value;
  int used;
};

TEST(CompactInt, DecodesEveryTagRange) {
  const IntCase cases[] = {
      {"zero tag is -1", {0x00}, -1, 1},
      {"small", {0x05}, 4, 1},
      {"one more byte", {0x81, 0x02}, 0x102, 2},
      {"two more bytes", {0x92, 0x01, 0x02}, 0x20102, 3},
      {"0x9F short form", {0x9F, 0x9F}, -97, 2},
      {"0x9F long form", {0x9F, 0x10, 0x20}, 987168, 3},
      {"0xA0 three bytes", {0xA0, 0x01, 0x02, 0x03}, 0x10203, 4},
      {"0xA1", {0xA1, 0x01, 0x02}, 0x10102, 3},
      {"negative 0xB0", {0xBF, 0x00, 0x01}, -65535, 3},
      {"0xC0 range", {0xC1, 0x00, 0x00, 0x01}, 0x1000001, 4},
      {"negative 0xD0", {0xDF, 0xFF, 0xFF, 0xFF}, -1, 4},
      {"0xE0 four bytes", {0xE0, 0x12, 0x34, 0x56, 0x78}, 0x12345678, 5},
      {"no value gives 0", {0xE5}, 0, 1},
      {"0xF0", {0xF0, 0x7F}, 0x7F, 2},
      {"0xF1", {0xF1, 0x01, 0x02}, 0x102, 3},
      {"0xF2", {0xF2, 0x01, 0x02, 0x03}, 0x10203, 4},
      {"0xF3", {0xF3, 0x01, 0x02}, 0x102, 3},
      {"0xFE", {0xFE}, -1, 1},
      {"past the end", {}, -1, 0},
  };
  // Cut short by the end: the missing bytes read as zero and only what is there is used.
  const IntCase cutShort[] = {
      {"0xE0 cut after two bytes", {0xE0, 0x12, 0x34}, 0x12340000, 3},
      {"0x9F cut after its tag", {0x9F}, 0x0F0000, 1},
      {"0xC1 cut after its tag", {0xC1}, 0x1000000, 1},
  };
  const auto check = [](const IntCase& c, const Bytes& bytes) {
    auto s = Compressed(bytes);
    std::int32_t v = 12345;
    int used = 0;
    EXPECT_TRUE(s->ExtractInt(v, used)) << c.name;
    EXPECT_EQ(v, c.value) << c.name << ", " << bytes.size() << " bytes";
    EXPECT_EQ(used, c.used) << c.name << ", " << bytes.size() << " bytes";
    EXPECT_EQ(s->GetOffset(), c.used) << c.name;
  };
  for (const auto& c : cases) {
    for (const Bytes& bytes : AtTheEndAndBeforeMore(c.bytes)) check(c, bytes);
  }
  for (const auto& c : cutShort) check(c, c.bytes);
}

TEST(CompactInt, UnsignedFormsDifferWhereTheFormatSays) {
  struct Case {
    Bytes bytes;
    std::uint32_t unsignedInt;
    std::int32_t unsignedLong;
    int longUsed;
  };
  const Case cases[] = {
      {{0x90, 0x05, 0x06}, static_cast<std::uint32_t>(-4091), 1286, 3},
      {{0xE5}, 0, 0, 1},
      {{0xFF, 0x01, 0x02, 0x03, 0x04}, 0x01020304, 255, 1},
      {{0xF5, 0x01, 0x02}, 0x01, 0x102, 3},
      {{0x10}, 15, 15, 1},
      {{0x81, 0x02}, 0x102, 0x102, 2},
      {{0xA0, 0x01, 0x02, 0x03}, 0x0102, 0x010203, 4},
      {{0xA7, 0x01, 0x02}, 0x70102, 0x70102, 3},
      {{0xC0, 0x01, 0x02, 0x03}, 0x010203, 0x010203, 4},
      {{0xCC, 0x01, 0x02, 0x03}, 0x0C010203, 0x0C010203, 4},
  };
  for (const auto& c : cases) {
    for (const Bytes& bytes : AtTheEndAndBeforeMore(c.bytes)) {
      EXPECT_EQ(Compressed(bytes)->extractUNSIGNEDINT(), c.unsignedInt);
      // The record cursor's inline read gives the same.
      EXPECT_EQ(Compressed(bytes)->ReadUnsignedInt(), c.unsignedInt);
      int used = 0;
      EXPECT_EQ(Compressed(bytes)->extractUNSIGNEDLONG(used), c.unsignedLong);
      EXPECT_EQ(used, c.longUsed);
    }
  }
}

// The reads that record cursors make inline decode every tag as the stream's own decoders do, in either byte order,
// whether the form lies wholly in the stream, is cut short by its end or has more bytes after it.
TEST(CompactInt, InlineReadsAgreeWithTheDecodersForEveryTag) {
  for (int tag = 0; tag < 256; ++tag) {
    for (int after = 0; after <= 9; ++after) {
      Bytes bytes{static_cast<std::uint8_t>(tag)};
      for (int i = 0; i < after; ++i) bytes.push_back(static_cast<std::uint8_t>(0x11 * (i + 1)));
      for (const bool winRead : {true, false}) {
        const auto fresh = [&] {
          auto s = Compressed(bytes);
          s->SetWinReadFlag(winRead);
          return s;
        };
        const std::string where = "tag " + std::to_string(tag) + ", " + std::to_string(after) + " bytes after" +
                                  (winRead ? "" : ", reversed");
        auto a = fresh();
        auto b = fresh();
        std::int32_t expected = 0;
        a->ExtractInt(expected);
        EXPECT_EQ(b->ReadInt(), expected) << where;
        EXPECT_EQ(b->GetOffset(), a->GetOffset()) << where;

        a = fresh();
        b = fresh();
        EXPECT_EQ(b->ReadUnsignedInt(), a->extractUNSIGNEDINT()) << where;
        EXPECT_EQ(b->GetOffset(), a->GetOffset()) << where;

        a = fresh();
        b = fresh();
        int usedA = -5;
        int usedB = -7;
        EXPECT_EQ(b->ReadUnsignedLong(usedB), a->extractUNSIGNEDLONG(usedA)) << where;
        EXPECT_EQ(usedB, usedA) << where;
        EXPECT_EQ(b->GetOffset(), a->GetOffset()) << where;

        for (const bool keepMinusOne : {true, false}) {
          a = fresh();
          b = fresh();
          EXPECT_EQ(b->ReadLink(1000, keepMinusOne), a->ReadIntForObjIndex(1000, keepMinusOne)) << where;
          EXPECT_EQ(b->GetOffset(), a->GetOffset()) << where;
        }
      }
    }
  }
}

TEST(CompactShort, DecodesEveryTagRange) {
  const std::pair<Bytes, std::int16_t> cases[] = {
      {{0x00}, -1}, {{0x7F}, 126}, {{0x81, 0x02}, 0x102}, {{0xC0, 0x12, 0x34}, 0x1234},
      {{0xFF, 0x12, 0x34}, 0x1234}, {{0xC9, 0x12}, 0x12C9}, {{0xDF, 0x01}, 0x5F01},
  };
  for (const auto& [bytes, value] : cases) {
    for (const Bytes& placed : AtTheEndAndBeforeMore(bytes)) {
      auto s = Compressed(placed);
      std::int16_t v = 0;
      s->ExtractShort(v);
      EXPECT_EQ(v, value);
      EXPECT_EQ(s->GetOffset(), static_cast<int>(bytes.size()));
    }
  }
}

TEST(CompactDouble, DecodesShortAndLongForms) {
  auto bits = [](double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
  };
  // 0.1 = 0x3FB999999999999A: the three-byte form repeats one byte; 1.5 = 0x3FF8000000000000.
  const std::pair<Bytes, double> cases[] = {
      {{0x00}, 0.0},
      {{0x01}, 1.0},
      {{0x02}, 2.0},
      {{0x03}, 0.5},
      {{0x04}, 0.25},
      {{0x80}, -0.0},
      {{0x81}, -1.0},
      {{0x82}, -2.0},
      {{0x83}, -0.5},
      {{0x84}, -0.25},
      {{0x05}, 0.0},
      {{0x85}, 0.0},
      {{0x4F, 0xD9, 0x99, 0x9A}, 0.1},
      {{0xCF, 0xD9, 0x99, 0x9A}, -0.1},
      {{0x30, 0x18, 0, 0, 0, 0, 0, 0}, 1.5},
      {{0xB0, 0x18, 0, 0, 0, 0, 0, 0}, -1.5},
      {{0x60, 0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}, 3.141592653589793},
      {{0xBF}, 0.0},
      {{}, 0.0},
  };
  for (const auto& [bytes, value] : cases) {
    for (const Bytes& placed : AtTheEndAndBeforeMore(bytes)) {
      // Both ways in: the record cursor's inline read and the stream's own.
      auto a = Compressed(placed);
      double v = 99.0;
      a->ExtractDouble(v);
      EXPECT_EQ(bits(v), bits(value)) << value << ", " << placed.size() << " bytes";
      auto b = Compressed(placed);
      EXPECT_EQ(bits(b->ReadDouble()), bits(value)) << value << ", " << placed.size() << " bytes";
      EXPECT_EQ(a->GetOffset(), static_cast<int>(bytes.size()));
      EXPECT_EQ(b->GetOffset(), a->GetOffset());
    }
  }
  // A long form cut short by the end: the missing bytes read as zero.
  auto cut = Compressed({0x30, 0x18});
  double v = 99.0;
  cut->ExtractDouble(v);
  EXPECT_EQ(bits(v), bits(1.5));
  EXPECT_TRUE(cut->AtEnd());
}

TEST(ObjectLinks, OneByteLinksAreRelativeToTheBase) {
  const int base = 1000;
  auto sp = Compressed({0x05, 0x80, 0x11, 0x00, 0x00});
  auto& s = *sp;
  EXPECT_EQ(s.ReadIntForObjIndex(base, true), 941);
  EXPECT_EQ(s.ReadIntForObjIndex(base, true), 17);
  EXPECT_EQ(s.ReadIntForObjIndex(base, true), -1);
  EXPECT_EQ(s.ReadIntForObjIndex(base, false), 936);
  // Nothing left to read: no link, rather than one that points near the base.
  EXPECT_EQ(s.ReadIntForObjIndex(base, false), -1);

  VORNUgMemStream plain(Bytes{0x05, 0, 0, 0});
  EXPECT_EQ(plain.ReadIntForObjIndex(base, false), 5);
}

TEST(ObjectLinks, ALinkCutByTheStreamsEndIsNoLink) {
  const int base = 1000;
  // A tag whose value bytes lie past the end: not a one-byte link relative to the base.
  for (const Bytes& bytes : {Bytes{0x80}, Bytes{0x9F, 0x10}, Bytes{0xA0, 0x01, 0x02}, Bytes{0xE0, 1, 2, 3}}) {
    auto s = Compressed(bytes);
    EXPECT_EQ(s->ReadIntForObjIndex(base, false), -1) << int(bytes[0]);
    EXPECT_EQ(s->GetOffset(), s->GetLength());
  }
  EXPECT_EQ(Compressed({0xF1, 0x01})->ReadUnsignedLongForObjIndex(base, false), -1);
  EXPECT_EQ(Compressed({0x80, 0x11})->ReadIntForObjIndex(base, false), 17);
  VORNUgMemStream plain(Bytes{0x05, 0});
  EXPECT_EQ(plain.ReadIntForObjIndex(base, false), -1);
}

TEST(RawReads, FollowTheByteOrderAndYieldZeroPastTheEnd) {
  VORNUgMemStream s(Bytes{0x01, 0x02, 0x03, 0x04, 0x05});
  std::int32_t v = 0;
  s.ExtractInt(v);
  EXPECT_EQ(v, 0x04030201);
  s.SetOffsetAt(0);
  s.SetFileType(VORNMemStream::kUnix);
  s.ExtractInt(v);
  EXPECT_EQ(v, 0x01020304);
  s.ExtractInt(v);  // one byte left
  EXPECT_EQ(v, 0x05000000);
  EXPECT_TRUE(s.AtEnd());
  std::int16_t h = 7;
  s.ExtractShort(h);
  EXPECT_EQ(h, 0);
}

TEST(RawReads, RunsOfIntsReadAsOneByOne) {
  // Two whole values, three bytes of a third, then nothing: in both byte orders, plain and compact.
  const Bytes bytes{0x01, 0x02, 0x03, 0x04, 0x85, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
  for (const int type : {VORNMemStream::kWindows, VORNMemStream::kUnix}) {
    for (const bool compact : {false, true}) {
      VORNUgMemStream one(bytes), run(bytes);
      for (VORNUgMemStream* s : {&one, &run}) {
        s->SetFileType(type);
        s->SetCompressedFlag(compact);
        s->SetOffsetAt(1);
      }
      std::int32_t expected[5] = {}, got[5] = {};
      for (std::int32_t& v : expected) one.ExtractInt(v);
      run.ExtractInts(got, 5);
      EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(got)))
          << "type " << type << (compact ? ", compact" : ", plain");
      EXPECT_EQ(run.GetOffset(), one.GetOffset());
    }
  }
}

TEST(RawReads, RunsOfDoublesReadAsOneByOne) {
  // Every compact form (one byte, four, eight, a tag and eight raw bytes, a tag with no value) with room after it,
  // then the same run cut short by the end of the stream; and a plain run.
  const Bytes compact{0x01, 0x83, 0x41, 0x00, 0x00, 0x07, 0x30, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18, 0x60,
                      0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18, 0x55, 0x02, 0xB0, 0x09, 0x21, 0xFB, 0x54, 0x44};
  const Bytes plain{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0};
  struct Case {
    const char* name;
    Bytes bytes;
    bool compact;
    int count;
  };
  Bytes roomy = compact;
  roomy.insert(roomy.end(), 9 * 8, 0x01);
  const Case cases[] = {
      {"compact with room", roomy, true, 8},
      {"compact near the end", compact, true, 8},
      {"compact past the end", compact, true, 12},
      {"plain", plain, false, 3},
  };
  for (const Case& c : cases) {
    VORNUgMemStream one(c.bytes), run(c.bytes);
    for (VORNUgMemStream* s : {&one, &run}) s->SetCompressedFlag(c.compact);
    std::vector<double> expected(static_cast<std::size_t>(c.count)), got(expected.size(), 7.0);
    for (double& v : expected) v = one.ReadDouble();
    run.ReadDoubles(got.data(), c.count);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(std::memcmp(&got[i], &expected[i], sizeof(double)), 0) << c.name << ", value " << i;
    }
    EXPECT_EQ(run.GetOffset(), one.GetOffset()) << c.name;
  }
}

TEST(RawReads, RunsOfSmallShortsReadAsOneByOneOrNotAtAll) {
  // A run is taken only when every value has its one- or two-byte form and twice the count of bytes is left; any
  // other run leaves the offset where it was, for the reads one by one.
  struct Case {
    const char* name;
    Bytes bytes;
    bool compact;
    int count;
    bool taken;
  };
  const Case cases[] = {
      {"one- and two-byte forms", {0x00, 0x7F, 0x81, 0x02, 0xBF, 0xFF, 0x05, 0x06}, true, 4, true},
      {"one-byte forms to the end", {0x01, 0x02, 0x03, 0x04}, true, 2, true},
      {"a three-byte form", {0x01, 0xC0, 0x12, 0x34, 0x05}, true, 2, false},
      {"a two-byte form of another tag", {0x01, 0xC9, 0x12, 0x05}, true, 2, false},
      {"fewer bytes than twice the count", {0x01, 0x02, 0x03}, true, 2, false},
      {"a plain stream", {0x01, 0x02, 0x03, 0x04}, false, 2, false},
  };
  for (const Case& c : cases) {
    VORNUgMemStream one(c.bytes), run(c.bytes);
    for (VORNUgMemStream* s : {&one, &run}) s->SetCompressedFlag(c.compact);
    std::vector<std::int16_t> expected(static_cast<std::size_t>(c.count)), got(expected.size(), 7);
    for (std::int16_t& v : expected) v = one.ReadShort();
    ASSERT_EQ(run.ReadSmallShorts(got.data(), c.count), c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(got, expected) << c.name;
      EXPECT_EQ(run.GetOffset(), one.GetOffset()) << c.name;
    } else {
      EXPECT_EQ(run.GetOffset(), 0) << c.name;
    }
  }
}

TEST(Strings, CountsAreBoundedAndEmptyMeansEmpty) {
  VORNUgMemStream s(Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0xFF, 0xFF, 0xFF, 0x7F, 'x'});
  VORNString out;
  EXPECT_TRUE(s.ExtractString(out));
  EXPECT_EQ(out, VORNString("abc"));
  // A length far beyond the stream reads only what is there.
  EXPECT_TRUE(s.ExtractString(out));
  EXPECT_EQ(out, VORNString("x"));
  VORNUgMemStream zero(Bytes{0, 0, 0, 0});
  EXPECT_FALSE(zero.ExtractString(out));
  EXPECT_TRUE(out.IsEmpty());
  VORNUgMemStream bad(Bytes{'a', 0xC3, 'b'});
  EXPECT_FALSE(bad.GetString(-1, out));
  EXPECT_TRUE(bad.GetString(3, out));
  EXPECT_EQ(out.ToUtf8(), "a\xEF\xBF\xBD" "b");
  // A zero byte ends the text, not the read.
  VORNUgMemStream cut(Bytes{'a', 'b', 0, 'c', 'd', 'e'});
  EXPECT_TRUE(cut.GetString(5, out));
  EXPECT_EQ(out, VORNString("ab"));
  EXPECT_EQ(cut.GetOffset(), 5);
  // The views read the same bytes in place.
  VORNUgMemStream views(Bytes{'a', 'b', 0, 'c', 'd', 3, 0, 0, 0, 'x', 'y', 'z', 0xFF, 0xFF, 0xFF, 0x7F, 'w'});
  EXPECT_EQ(views.ViewString(5), "ab");
  EXPECT_EQ(views.GetOffset(), 5);
  EXPECT_EQ(views.ExtractStringView(), "xyz");
  EXPECT_EQ(views.ExtractStringView(), "w") << "a length far beyond the stream reads only what is there";
  EXPECT_TRUE(views.AtEnd());
  EXPECT_EQ(views.ViewString(4), "");
}

TEST(Searches, FindMatchesAtBothEndsAndClamp) {
  VORNUgMemStream s(Bytes{'U', 'G', 'I', 'I', 'x', 'x', 'U', 'G', 'I', 'I'});
  EXPECT_EQ(s.search("UGII", false), 0);
  EXPECT_EQ(s.searchFrom("UGII", 1, false), 6);  // ends exactly at the stream's end
  s.SetOffsetAt(10);
  EXPECT_EQ(s.search("UGII", true), 6);
  s.SetOffsetAt(5);
  EXPECT_EQ(s.SearchFrom("UGII", 0, false), 0);
  EXPECT_EQ(s.search("UGII", true), 0);
  const std::uint8_t pattern[] = {'x', 'U'};
  EXPECT_EQ(s.LocateBytePattern(pattern, 2, 0, 1000), 5);
  EXPECT_EQ(s.LocateBytePattern(pattern, 2, 6, 1000), -1);
  EXPECT_EQ(s.searchFrom("zz", 0, false), -1);
}

// A part stream that views a sparse file: long searches step over its holes and find what a plain search finds.
TEST(Searches, OverASparseFileFindWhatLiesBetweenItsHoles) {
  constexpr long kMB = 1 << 20;
  vornug::test::ScratchDirectory dir;
  const std::filesystem::path path = dir.Path() / "sparse.prt";
  {
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](long at, std::string_view text) {
      out.seekp(at);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    };
    put(0, "head");
    put(5 * kMB + 3, "UGII");
    put(9 * kMB - 2, "NX 12");  // across a block boundary
    put(12 * kMB - 4, "tail");
  }
  VORNUgMemStream stream(VORNFilePath(path), "UG_PART");
  ASSERT_EQ(stream.GetLength(), 12 * kMB);
  EXPECT_EQ(stream.search("UGII", false), 5 * kMB + 3);
  EXPECT_EQ(stream.searchFrom("UGII", 5 * kMB + 4, false), -1);
  EXPECT_EQ(stream.searchFrom("NX 12", 0, false), 9 * kMB - 2);
  EXPECT_EQ(stream.SearchFrom(VORNString("tail"), 1, false), 12 * kMB - 4);
  // A pattern that holds a zero byte may lie in a hole: it is searched byte by byte.
  const std::uint8_t zeroThenN[] = {0, 'N'};
  EXPECT_EQ(stream.LocateBytePattern(zeroThenN, 2, kMB, 12 * kMB), 9 * kMB - 3);
}

TEST(Overruns, AreCountedByClassAndNeverAbort) {
  VORNDiagnostics::Instance().Reset();
  VORNUgMemStream s(Bytes(16, 0));
  s.SetOffsetAt(8);
  s.CheckObjectReadOutofBound(4, 3, "UGS::ARC");
  s.CheckObjectReadOutofBound(-1, 3, "UGS::ARC");
  s.CheckObjectReadOutofBound(8, 3, "UGS::ARC");
  EXPECT_EQ(VORNDiagnostics::Instance().Overruns().at("UGS::ARC"), 1);
}

}  // namespace

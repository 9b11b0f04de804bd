// The builder is checked against the library's own decoders: the two are written apart, so a form that one of them
// gets wrong shows as a disagreement.
#include "support/part_builder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "support/invariants.h"
#include "vornug/file/container.h"
#include "file/mem_stream.h"

// Class names print as text in failures.
static void PrintTo(const VORNString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace vornug::test {
namespace {

// Takes the bytes by value and moves them in, so a caller can pass a temporary or keep its own
// copy to compare sizes. The flag is set here because it makes the Extract calls decode the
// compact forms instead of plain numbers.
std::unique_ptr<VORNUgMemStream> Over(Bytes bytes, bool compact = true) {
  auto s = std::make_unique<VORNUgMemStream>(std::move(bytes));
  s->SetCompressedFlag(compact);
  return s;
}

TEST(CompactEncoding, IntegersSurviveTheDecoderInEveryForm) {
  // Many values are neighbours, such as 126 and 127, 0xFFF and 0x1000, or 0xFFFFF and 0x100000, so
  // a range that is off by one on either side shows up as a wrong value or a wrong length.
  const std::int32_t values[] = {-1,        0,          1,           126,        127,         -2,
                                 -97,       -98,        0xFFF,       0x1000,     0xEFFFF,     0xF0000,
                                 0xFFFFF,   0x100000,   -0x100000,   -0x100001,  0x0FFFFFFF,  0x10000000,
                                 -65536,    -0x10000000, -0x10000001, INT32_MAX, INT32_MIN,   987168};
  for (const auto v : values) {
    const Bytes b = EncodeInt(v);
    auto s = Over(b);
    std::int32_t out = 0;
    int used = 0;
    s->ExtractInt(out, used);
    EXPECT_EQ(out, v) << "value " << v;
    // The value alone is not enough: a decoder that stops early or reads too far would put every
    // later field of a record out of step. The byte count must match the encoded length exactly.
    EXPECT_EQ(used, static_cast<int>(b.size())) << "value " << v;
  }
}

TEST(CompactEncoding, ShortsUnsignedAndDoublesSurviveTheDecoder) {
  // The list is made of ints and each one is narrowed to 16 bits; all of them lie within the range
  // of a short, so none changes on the way.
  for (const std::int16_t v : {-1, 0, 126, 127, 0x3FFF, 0x4000, 0x12C9, 0x7FFF, -2, -300, INT16_MIN}) {
    auto s = Over(EncodeShort(v));
    std::int16_t out = 0;
    s->ExtractShort(out);
    EXPECT_EQ(out, v) << "short " << v;
    // No byte count is taken here, so reaching the end of the stream is the check that the decoder
    // used the whole encoding.
    EXPECT_TRUE(s->AtEnd()) << "short " << v;
  }
  for (const std::uint32_t v : {0u, 126u, 127u, 0xFFFu, 0x1000u, 0xFFFFFu, 0x100000u, 0xFFFFFFFFu}) {
    auto s = Over(EncodeUnsignedInt(v));
    EXPECT_EQ(s->extractUNSIGNEDINT(), v) << "unsigned " << v;
    EXPECT_TRUE(s->AtEnd()) << "unsigned " << v;
  }
  const double doubles[] = {0.0, -0.0, 1.0, -2.0, 0.25, 0.1, -0.1, 1.5, 25.4, -1e-300, 1e300, 3.141592653589793,
                            std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity()};
  for (const double v : doubles) {
    const Bytes b = EncodeDouble(v);
    auto s = Over(b);
    // The start value is none of the tested doubles, so a decoder that leaves its output untouched
    // fails for each of them, 0.0 included.
    double out = 12345.0;
    s->ExtractDouble(out);
    // Compares bit patterns because -0.0 == 0.0 holds for doubles; a lost sign bit would pass an
    // ordinary comparison.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out), std::bit_cast<std::uint64_t>(v)) << "double " << v;
    EXPECT_TRUE(s->AtEnd()) << "double " << v;
  }
}

// A round trip cannot tell a short form from a needlessly long one, so this test pins the exact
// bytes.
TEST(CompactEncoding, ShortestFormsAsTheTablesGiveThem) {
  struct Case {
    const char* name;
    Bytes encoded;
    Bytes expected;
  };
  // Link 941 from base 1000 is a difference of -59, and its byte 0x05 is -59 + 64. Differences of
  // -63 to 63 thus fill 1 to 127, which leaves 0 for "no link". The double 0.1 is 3F B9 99 99 99
  // 99 99 9A in memory order of its most significant byte first; its run of 0x99 is written once
  // and the closing 9A kept, giving four bytes instead of eight.
  const Case cases[] = {
      {"-1 is the zero tag", EncodeInt(-1), {0x00}},
      {"-97 in two bytes", EncodeInt(-97), {0x9F, 0x9F}},
      {"-0.5 in the tag", EncodeDouble(-0.5), {0x83}},
      {"0.1 repeats one mantissa byte", EncodeDouble(0.1), {0x4F, 0xD9, 0x99, 0x9A}},
      {"a near link is relative", EncodeLink(941, 1000), {0x05}},
      {"a far link is absolute in two bytes", EncodeLink(17, 1000), {0x80, 0x11}},
      {"a small absolute link never takes one byte", EncodeLink(5, 500), {0x80, 0x05}},
      {"no link", EncodeLink(-1, 1000), {0x00}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.name;
}

TEST(CompactEncoding, LinksReadBackAgainstTheirBase) {
  struct Case {
    std::int32_t target, base;
  };
  // The pairs 63 and 64 test the edge of the one-byte form in both directions, and {0, 0} is an
  // object linking to itself. In {-1, 70} the zero byte must be taken as "none"; read as a
  // relative link it would give 70 - 64 = 6.
  for (const auto& c : {Case{0, 0}, Case{63, 0}, Case{64, 0}, Case{0, 63}, Case{0, 64}, Case{5000, 10},
                        Case{10, 5000}, Case{-1, 70}}) {
    auto s = Over(EncodeLink(c.target, c.base));
    // The decoder must get the same base as the encoder, since a one-byte link holds only the
    // distance from it.
    EXPECT_EQ(s->ReadIntForObjIndex(c.base, true), c.target) << c.target << " from " << c.base;
  }
}

// One parameter set of the container test. The friend PrintTo is found by argument-dependent
// lookup, so GoogleTest prints the case name instead of the raw bytes of the struct.
struct ContainerCase {
  friend void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Container container;
  ByteOrder order;
  int raw;
  bool compressed;
};

// Carries only the parameter, no state. The plain TEST cases below that share this name run on
// ::testing::Test and have no GetParam().
class BuiltFile : public ::testing::TestWithParam<ContainerCase> {};

// The part stream comes back from the container, and the identity block lies where the format puts it: the
// line-end byte two before "UGII", the raw version six after it, the unit code 406 after it.
TEST_P(BuiltFile, OpensAndCarriesItsIdentity) {
  const auto& c = GetParam();
  PartBuilder part;
  // The unit code is set to 2 because the builder's default is 1; a setter that did nothing would
  // otherwise go unnoticed.
  part.Container(c.container).Order(c.order).RawVersion(c.raw).UnitCode(2).Compressed(c.compressed);
  part.Section(kRecordManager).Class("UGS::POINT", {Record().Double(1.0)});
  ScratchDirectory dir;
  const auto path = dir.Write("part.prt", part.Build());
  VORNUgMemStream stream(VORNFilePath(path), "UG_PART");
  ASSERT_EQ(Bytes(stream.GetBuffer().begin(), stream.GetBuffer().end()), part.MainStream());

  // The identity may sit in a stream of its own named "UGII" or inside the part stream. When the
  // separate stream is null or not valid, the search falls back to the part stream.
  std::unique_ptr<VORNUgMemStream> ugii = stream.GetStream(VORNFilePath(path), "UGII");
  VORNUgMemStream* identity = ugii && ugii->IsStreamValid() ? ugii.get() : &stream;
  const long p = identity->search("UGII", false);
  ASSERT_GT(p, 0);
  identity->SetOffsetAt(p - 2);
  char lineEnd = 0;
  identity->ExtractChar(lineEnd);
  EXPECT_EQ(lineEnd == 13, c.order == ByteOrder::Windows);
  // The line-end byte is a single byte and can be read before the byte order is known. The file
  // type has to be set before the two shorts: raw version 54 is 0x0036 and would read as 0x3600,
  // 13824, the wrong way round.
  identity->SetFileType(lineEnd == 13 ? VORNMemStream::kWindows : VORNMemStream::kUnix);
  std::int16_t raw = 0, unit = 0;
  identity->SetOffsetAt(p + 6);
  identity->ExtractShort(raw);
  identity->SetOffsetAt(p + 406);
  identity->ExtractShort(unit);
  EXPECT_EQ(raw, c.raw);
  EXPECT_EQ(unit, 2);
}

// The lambda turns each case name into the suffix of the test name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Containers, BuiltFile,
    ::testing::Values(ContainerCase{"splmsstr_windows_v65", Container::Splmsstr, ByteOrder::Windows, 65, true},
                      ContainerCase{"splmsstr_unix_v54", Container::Splmsstr, ByteOrder::Unix, 54, false},
                      ContainerCase{"splmsstr_old_v50", Container::Splmsstr, ByteOrder::Windows, 50, false},
                      ContainerCase{"ole_v47", Container::Ole, ByteOrder::Windows, 47, false},
                      ContainerCase{"ole_unix_v65", Container::Ole, ByteOrder::Unix, 65, true},
                      ContainerCase{"bare_unix_v47", Container::Bare, ByteOrder::Unix, 47, false},
                      ContainerCase{"bare_windows_v68", Container::Bare, ByteOrder::Windows, 68, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltFile, FurtherStreamsComeBackFromBothContainers) {
  for (const auto container : {Container::Splmsstr, Container::Ole}) {
    PartBuilder part;
    // The builder takes the full path inside the container, while the reader below asks for the
    // last part of it only.
    part.Container(container).Stream("/Root/UG_PART/ExternalReferences", Bytes{1, 2, 3});
    ScratchDirectory dir;
    const auto path = dir.Write("part.prt", part.Build());
    VORNUgMemStream stream(VORNFilePath(path), "UG_PART");
    EXPECT_EQ(Bytes(stream.GetBuffer().begin(), stream.GetBuffer().end()), part.MainStream());
    const auto external = stream.GetStream(VORNFilePath(path), "ExternalReferences");
    ASSERT_TRUE(external);
    EXPECT_EQ(Bytes(external->GetBuffer().begin(), external->GetBuffer().end()), (Bytes{1, 2, 3}));
  }
}

TEST(BuiltFile, SplmsstrDirectoryNamesItsStreams) {
  PartBuilder part;
  part.Stream("/Root/UG_PART/ExternalReferences", Bytes{1, 2, 3});
  const Bytes file = part.Build();
  VORNUgFileReader reader;
  ASSERT_TRUE(reader.ParseDirectory(file.data(), file.size()));
  VORNUgFileReader::StreamPlace main, external, ugii;
  ASSERT_TRUE(reader.GetDirectory().Find("UG_PART", main));
  ASSERT_TRUE(reader.GetDirectory().Find("ExternalReferences", external));
  ASSERT_TRUE(reader.GetDirectory().Find("UGII", ugii));
  // A name that was never added must not be found, which shows that the lookups above do not
  // succeed for just any name.
  EXPECT_FALSE(reader.GetDirectory().Contains("preview"));
  EXPECT_EQ(Bytes(file.begin() + main.offset, file.begin() + main.offset + main.size), part.MainStream());
  EXPECT_EQ(Bytes(file.begin() + external.offset, file.begin() + external.offset + 3), (Bytes{1, 2, 3}));
  // The identity stream ends exactly where the part stream begins, with no gap between them. Its
  // marker lies four bytes in, as the next check shows.
  EXPECT_EQ(ugii.offset + static_cast<std::int32_t>(ugii.size), main.offset);
  EXPECT_EQ(std::memcmp(file.data() + ugii.offset + 4, "UGII", 4), 0);
}

// Reads a plain 4-byte integer of the main stream in the file's byte order.
std::int32_t PlainInt(VORNUgMemStream& s, long at) {
  // Moves the stream's position, so a caller that reads on must set its own offset first. The
  // callers leave the compressed flag alone, so four plain bytes are read.
  s.SetOffsetAt(at);
  std::int32_t v = 0;
  s.ExtractInt(v);
  return v;
}

struct LayoutCase {
  int raw;
  ByteOrder order;
  long directory;  // where the entry count lies
  int words;       // per entry
  long dataStartAfterOffset;
};

// Directory and section framing per version: the directory at 4 from index 34 and 542 after "UGII" below, five words
// an entry from index 35, the "OM" data 12 bytes after the section offset from index 35 and 4 below.
TEST(BuiltFile, DirectoryAndSectionFramingFollowTheVersion) {
  // Raw versions 53, 54 and 55 have the indices 33, 34 and 35, so they stand on both sides of each
  // change: the directory moves between the first two, the entry size and data offset change
  // between the last two. The 544 is 542 past a marker that lies at 2.
  const LayoutCase cases[] = {
      {47, ByteOrder::Windows, 544, 4, 4}, {53, ByteOrder::Unix, 544, 4, 4},  {54, ByteOrder::Windows, 4, 4, 4},
      {55, ByteOrder::Unix, 4, 5, 12},     {65, ByteOrder::Windows, 4, 5, 12},
  };
  for (const auto& c : cases) {
    PartBuilder part;
    part.RawVersion(c.raw).Order(c.order).Container(Container::Bare);
    part.Section(kRecordManager).Class("UGS::POINT", {Record().Int(5), Record().Int(6)});
    part.Section(kCmod).Class("UGS::EXTRUDE", {Record().Int(7)});
    auto s = std::make_unique<VORNUgMemStream>(part.MainStream());
    s->SetFileType(c.order == ByteOrder::Windows ? VORNMemStream::kWindows : VORNMemStream::kUnix);
    const auto places = part.Places();
    ASSERT_EQ(places.directory, c.directory) << c.raw;
    ASSERT_EQ(PlainInt(*s, c.directory), 2) << c.raw;
    for (int e = 0; e < 2; ++e) {
      // Eight bytes, the count among them, come before the first entry. For raw 55 the second
      // entry is at 4 + 8 + 1 * 5 * 4 = 32, for raw 47 at 544 + 8 + 1 * 4 * 4 = 568.
      const long at = c.directory + 8 + e * c.words * 4;
      // Entries stand in the order in which the sections were first asked for, so the record
      // manager comes first here.
      const int kind = e == 0 ? kRecordManager : kCmod;
      EXPECT_EQ(PlainInt(*s, at), kind) << c.raw;
      EXPECT_EQ(PlainInt(*s, at + 4), kind) << c.raw;
      const long offset = PlainInt(*s, at + 8);
      EXPECT_EQ(offset, places.sections.at(kind).offset) << c.raw;
      const long dataStart = offset + c.dataStartAfterOffset;
      EXPECT_EQ(places.sections.at(kind).dataStart, dataStart) << c.raw;
      EXPECT_EQ(std::memcmp(s->GetBuffer().data() + dataStart, "OM", 2), 0) << c.raw;
      // The first object's position, relative to the data start, leads to its bytes.
      const auto& starts = places.sections.at(kind).objectStarts;
      ASSERT_FALSE(starts.empty());
      s->SetOffsetAt(starts[0]);
      std::int32_t first = 0;
      s->ExtractInt(first);
      // The two sections start with different numbers, so offsets swapped between them would be
      // caught.
      EXPECT_EQ(first, kind == kRecordManager ? 5 : 7) << c.raw;
    }
  }
}

TEST(BuiltFile, GenericSectionStoresParasolidDataDeflatedWhenCompressed) {
  const Bytes data(3000, 'p');
  for (const bool compressed : {false, true}) {
    PartBuilder part;
    part.Compressed(compressed).Generic(GenericSection{.id = 9, .parasolid = data, .entityIds = {4, 5, 6}});
    const Bytes stream = part.MainStream();
    const long at = part.Places().generic.at(9);
    auto s = std::make_unique<VORNUgMemStream>(stream);
    // The header size is the low half of this word, hence the mask. The expected 33 is the length
    // of the default header text, "**ABC**PARASOLID**END_OF_HEADER**".
    const std::int32_t headerSize = PlainInt(*s, at) & 0xFFFF;
    const std::int32_t size = PlainInt(*s, at + 4);
    EXPECT_EQ(headerSize, 33);
    // The stored bytes end where the stream's closing padding begins.
    const long dataAt = static_cast<long>(stream.size()) - 16 - size;
    // The data was located by counting back from the end of the stream, which works only while
    // this section is the last thing before the 16 padding bytes. The header text must end right
    // where the data starts.
    EXPECT_EQ(std::memcmp(stream.data() + dataAt - headerSize, "**ABC", 5), 0);
    if (!compressed) {
      EXPECT_EQ(Bytes(stream.begin() + dataAt, stream.begin() + dataAt + size), data);
      continue;
    }
    // A zlib stream with the usual 32 KB window begins with 0x78, the letter x.
    EXPECT_EQ(stream[static_cast<std::size_t>(dataAt)], 'x');
    Bytes inflated(data.size());
    // Goes in as the room in the buffer and comes out as the inflated length. Data that is too
    // long makes uncompress fail; data that is too short leaves zeros at the end, which differ
    // from the expected letters.
    uLongf length = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &length, stream.data() + dataAt, static_cast<uLong>(size)), Z_OK);
    EXPECT_EQ(inflated, data);
  }
}

// The version table through the whole open path, on bare and big-endian files as on the others.
TEST(BuiltFile, RawVersionsMapToTheirIndexWhenOpened) {
  struct Case {
    int raw;
    bool latest;
    int index;
    const char* next;
  };
  // Raw 70 gets an index only when the latest version is enabled, and raw 71 has none either way
  // but still names a next version. An index of -1 stands for a raw version the table does not
  // have.
  const Case cases[] = {
      {9, false, 9, ""},     {27, false, 10, ""},    {42, false, -1, ""},         {44, false, 24, ""},
      {45, false, 25, ""},   {69, false, 49, ""},    {70, false, -1, "NX2606"},   {70, true, 50, ""},
      {71, false, -1, "NX2612"}, {71, true, -1, "NX2612"},
  };
  const Container containers[] = {Container::Bare, Container::Splmsstr, Container::Ole};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("raw " + std::to_string(c.raw) + (c.latest ? " with the latest version" : ""));
    if (c.latest) {
      // The environment belongs to the whole process, so each case sets or clears the variable
      // before opening its file; otherwise a value from the case before or from the caller's shell
      // would decide the result.
      setenv("VORNEnableLatestVersion", "1", 1);
    } else {
      unsetenv("VORNEnableLatestVersion");
    }
    PartBuilder part;
    // The remainders by 3 and 2 step through containers and byte orders together, so six cases in
    // a row meet all six combinations. The list must keep at least six cases for that.
    part.RawVersion(c.raw).Container(containers[n % 3]).Order(n % 2 ? ByteOrder::Unix : ByteOrder::Windows);
    ++n;
    ScratchDirectory dir;
    const OpenedPart opened = OpenPart(dir.Write("part.prt", part.Build()));
    EXPECT_TRUE(opened.identity.found);
    EXPECT_EQ(opened.identity.rawVersion, c.raw);
    EXPECT_EQ(opened.identity.versionIndex, c.index);
    EXPECT_EQ(opened.identity.possibleNextVersionString.ToUtf8(), c.next);
    for (const auto& violation : CheckInvariants(opened)) ADD_FAILURE() << violation;
  }
  // Clears the variable for tests that run later in the same process. The loop uses no ASSERT, so
  // a failed check does not skip this line.
  unsetenv("VORNEnableLatestVersion");
}

struct ReadBackCase {
  int raw;
  Container container;
  ByteOrder order;
  bool compressed;
};

// Files built at every layout the format changes at come back through the library's readers as they were built:
// identity, compression, classes, counts, object places, record-manager ids, external references, generic headers.
TEST(BuiltFile, ReadsBackThroughTheLibrary) {
  const ReadBackCase cases[] = {
      {47, Container::Ole, ByteOrder::Windows, false},     {48, Container::Bare, ByteOrder::Unix, true},
      {49, Container::Splmsstr, ByteOrder::Windows, false}, {50, Container::Ole, ByteOrder::Unix, true},
      {51, Container::Bare, ByteOrder::Windows, true},      {52, Container::Splmsstr, ByteOrder::Unix, false},
      {53, Container::Bare, ByteOrder::Windows, true},      {54, Container::Splmsstr, ByteOrder::Windows, true},
      {55, Container::Ole, ByteOrder::Unix, false},         {65, Container::Splmsstr, ByteOrder::Unix, true},
      {66, Container::Bare, ByteOrder::Windows, true},      {68, Container::Splmsstr, ByteOrder::Windows, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("raw " + std::to_string(c.raw));
    PartBuilder part = SamplePart();
    part.RawVersion(c.raw).Container(c.container).Order(c.order).Compressed(c.compressed).UnitCode(2);
    // Section() hands back the sample's existing section, so this class joins the ones already
    // there. With one RM_part and two points before them, the arcs are objects 3 and 4, and the
    // second arc links to the first.
    part.Section(kRecordManager).Class("UGS::ARC", {Record().Int(-5).RmId(900), Record().Link(3)});
    part.Section(kRecordManager).AfterTables(Record().Int(1).Int(0).Text("NX 12.0.1"));
    part.Generic(GenericSection{.id = 8, .type = 13, .parasolid = Bytes(40, 'q'), .linkedSection = 7});
    // Declared before the opened part, so it is destroyed after it: the readers are gone before
    // the directory is removed.
    ScratchDirectory dir;
    const OpenedPart opened = OpenPart(dir.Write("part.prt", part.Build()));
    for (const auto& violation : CheckInvariants(opened, true)) ADD_FAILURE() << violation;

    EXPECT_EQ(opened.identity.rawVersion, c.raw);
    EXPECT_EQ(opened.identity.inch, 1);
    EXPECT_EQ(opened.reader->IsCompressedFile(), c.compressed);
    const auto places = part.Places();
    const VORNUgSectionInfo& rm = *opened.sections.at(kRecordManager);
    // The last two names are the parent classes the builder adds when a section does not name
    // them; they have no objects, hence the two zeros in the counts.
    const std::vector<VORNString> names{"UGS::RM_part", "UGS::POINT", "UGS::ARC", "UGS::OM::StorableObject",
                                        "UGS::OM::MethodicObject"};
    ASSERT_EQ(rm.GetClassNames(), names);
    EXPECT_EQ(rm.GetObjectCounts(), (VORNDynamicArray<int>{1, 2, 2, 0, 0}));
    EXPECT_EQ(rm.GetObjectCount(), 5);
    const int arc = rm.GetClassIndex("UGS::ARC");
    for (int i = 0; i < 2; ++i) {
      int n = -1;
      long start = 0, end = 0;
      ASSERT_TRUE(rm.GetObjectBounds(arc, i, n, start, end));
      // Object numbers run on across classes: one RM_part and two points take 0 to 2, so the arcs
      // start at 3.
      EXPECT_EQ(n, 3 + i);
      EXPECT_EQ(start, places.sections.at(kRecordManager).objectStarts[static_cast<std::size_t>(n)]);
    }
    EXPECT_EQ(rm.GetRmObjectId(3), 900);
    // The second arc was given no id, so it has the default, its object number plus one.
    EXPECT_EQ(rm.GetRmObjectId(4), 5);
    EXPECT_EQ(rm.GetNoOfExternalReferences(), 1);
    // The same reference is looked up as 0 in a compressed file and as 5 in a plain one, where 5
    // equals the section's object count checked above.
    EXPECT_EQ(rm.GetExternalReferenceId(c.compressed ? 0 : 5), 4711);
    // Newer files keep their version text right after the record-manager tables, where construction leaves the
    // reader's stream.
    if (LayoutVersionIndex(c.raw) >= 34) {
      // Uses a new reader because the opened one may have moved its stream since construction.
      // Nothing that moves the stream may come between these two lines.
      VORNUgDataReader fresh(VORNFilePath(opened.path), false);
      fresh.ReadFileInfoData();
      EXPECT_EQ(fresh.GetVersionString().ToUtf8(), "NX 12.0.1");
    }
    // The record-manager list of the CMOD section has no id of its own.
    const VORNUgSectionInfo& cmod = *opened.sections.at(kCmod);
    EXPECT_EQ(cmod.GetObjectCount(), 2);
    EXPECT_EQ(cmod.GetRmObjectId(0), 1);
    EXPECT_EQ(cmod.GetRmObjectId(1), -1);

    const auto entry = std::find_if(opened.directory->begin(), opened.directory->end(),
                                    [](const auto& e) { return e->GetID() == 8; });
    ASSERT_NE(entry, opened.directory->end());
    EXPECT_EQ((*entry)->GetHeaderSize(), 33);
    // Forty equal bytes deflate to fewer.
    if (c.compressed) {
      EXPECT_GT((*entry)->GetSize(), 0);
      EXPECT_LT((*entry)->GetSize(), 40);
    } else {
      EXPECT_EQ((*entry)->GetSize(), 40);
    }
    const int index = LayoutVersionIndex(c.raw);
    // The fields after the size come only from version index 29; the link from there on.
    EXPECT_EQ((*entry)->GetOtherPrtSectionLink(), index >= 29 ? 7 : -1);
    const auto sample = std::find_if(opened.directory->begin(), opened.directory->end(),
                                     [](const auto& e) { return e->GetID() == 7; });
    ASSERT_NE(sample, opened.directory->end());
    // The ids are returned as an unordered set, so their order is not checked.
    EXPECT_EQ((*sample)->getPSEntityIDList(), (index >= 29 ? std::unordered_set<int>{1, 2} : std::unordered_set<int>{}));
  }
}

}  // namespace
}  // namespace vornug::test

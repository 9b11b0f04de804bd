/*
 * Named streams are read back here from part files of two container kinds: a flat file that opens
 * with an SPLMSSTR stream directory, and a compound file with storages inside it. Most tests build
 * the container's bytes in memory, write them to a scratch file and compare what a reader delivers
 * with the bytes that went in. The directory parser is also fed raw blocks, including truncated
 * and contradictory ones. Later tests go through VORNUgMemStream, which serves both kinds, and the
 * last one runs the readers over a corpus of real files. Warnings collect in one shared
 * diagnostics object, so tests that count them reset it first and again afterwards.
 */
#include "vornug/file/container.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/diagnostics.h"
#include "platform/storage/compound_file.h"
#include "support/compound_writer.h"
#include "support/part_builder.h"
#include "file/mem_stream.h"
#include "file/part_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Directory = std::map<std::string, std::pair<std::int32_t, std::uint32_t>>;
using vornug::test::CompoundEntry;
using vornug::test::ScratchFile;
using vornug::test::WriteCompoundFile;

// Byte i is seed + 13 * i modulo 256, so seed 1 gives 1, 14, 27. As 13 is odd, the values repeat
// only after 256 bytes, and a read that starts a few bytes off doesn't compare equal.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 13);
  return b;
}

// A stream directory written field by field: the integers little-endian, as the reader takes them.
class SplmWriter {
 public:
  SplmWriter() {
    const char magic[] = "SPLMSSTR";
    // Eight bytes are copied, which leaves out the literal's terminating zero. Padding to 31 puts
    // the count, the next thing written, at offset 31.
    bytes_.assign(magic, magic + 8);
    bytes_.resize(31, 0);
  }
  // The count is written as given and isn't checked against the entries that follow, which lets
  // tests write directories that contradict themselves.
  SplmWriter& Count(std::int32_t n) { return Int(n); }
  // The layout is the name's length, the name without a terminator, then four integers of which
  // the first is the offset and the third the size. EntrySize must change along with it.
  SplmWriter& Entry(const std::string& name, std::int32_t offset, std::uint32_t size) {
    Int(static_cast<std::int32_t>(name.size()));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    return Int(offset).Int(-1).Int(static_cast<std::int32_t>(size)).Int(-1);
  }
  SplmWriter& Int(std::int32_t v) {
    // The cast to unsigned makes the shift well defined for negative values. Low bytes go first:
    // 0x12345 becomes 45 23 01 00.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  SplmWriter& Raw(const Bytes& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  std::size_t Size() const { return bytes_.size(); }
  const Bytes& Get() const { return bytes_; }

 private:
  Bytes bytes_;
};

// Collects the result in a map ordered by name, so expectations don't depend on the order in which
// the reader lists its streams. The return value of ParseDirectory is passed out only when the
// caller asks for it.
Directory Parse(const Bytes& block, bool* matched = nullptr) {
  VORNUgFileReader reader;
  const bool ok = reader.ParseDirectory(block.data(), block.size());
  if (matched) *matched = ok;
  Directory out;
  for (const auto& [name, place] : reader.GetDirectory()) out[name.ToUtf8()] = {place.offset, place.size};
  return out;
}

constexpr std::size_t kHead = 31 + 4;  // magic, unread bytes, count
// Length field, name and four 4-byte fields: "UG_PART" takes 4 + 7 + 16 = 27 bytes. The expected
// place of "UGII" is computed from this.
std::size_t EntrySize(const std::string& name) { return 4 + name.size() + 16; }

TEST(StreamDirectory, KeepsWhatThePartFileNeeds) {
  const std::string part = "/Root/UG_PART/UG_PART", ext = "/Root/UG_PART/ExternalReferences",
                    jtExt = "/Root/JT/ExternalReferences", other = "/Root/part/attrs",
                    fast = "/Root/FastLoad/RMFastLoad";
  struct Case {
    const char* name;
    Bytes block;
    Directory expected;
  };
  // These sums are where each directory ends, and so where "UGII" must start. It has no entry of
  // its own: it fills the gap up to the lowest offset among the recognised leaves. Here that is 35
  // + 41 + 34 = 110, which leaves 5000 - 110 = 4890 bytes.
  const std::size_t twoParts = kHead + EntrySize(part) + EntrySize("/Other/UG_PART");
  const std::size_t extBoth = kHead + EntrySize(part) + EntrySize(ext) + EntrySize(jtExt);
  // The entry for attrs has offset 1, below the end of the directory. If unknown leaves counted as
  // a bound, "UGII" would come out empty instead of reaching to 2000.
  const std::size_t skipped = kHead + EntrySize(other) + EntrySize(part) + EntrySize(fast);
  const Case cases[] = {
      {"the first of two UG_PART entries wins",
       SplmWriter().Count(2).Entry(part, 5000, 100).Entry("/Other/UG_PART", 6000, 200).Get(),
       {{"UG_PART", {5000, 100}}, {"UGII", {static_cast<std::int32_t>(twoParts), 5000 - twoParts}}}},
      {"ExternalReferences only under UG_PART; the other still bounds UGII",
       SplmWriter().Count(3).Entry(part, 5000, 100).Entry(ext, 5100, 10).Entry(jtExt, 4000, 10).Get(),
       {{"UG_PART", {5000, 100}},
        {"ExternalReferences", {5100, 10}},
        {"UGII", {static_cast<std::int32_t>(extBoth), 4000 - extBoth}}}},
      {"an unknown leaf is stepped over by its 16 bytes of fields",
       SplmWriter().Count(3).Entry(other, 1, 2).Entry(part, 3000, 7).Entry(fast, 2000, 9).Get(),
       {{"UG_PART", {3000, 7}},
        {"RMFastLoad", {2000, 9}},
        {"UGII", {static_cast<std::int32_t>(skipped), 2000 - skipped}}}},
      {"integers are little-endian",
       SplmWriter().Count(1).Entry("UG_PART", 0x00012345, 0x00000102).Get(),
       {{"UG_PART", {0x12345, 0x102}},
        {"UGII", {static_cast<std::int32_t>(kHead + EntrySize("UG_PART")), 0x12345 - kHead - EntrySize("UG_PART")}}}},
      {"no kept leaf gives an empty UGII",
       SplmWriter().Count(1).Entry(other, 900, 9).Get(),
       {{"UGII", {static_cast<std::int32_t>(kHead + EntrySize(other)), 0}}}},
      {"no entries", SplmWriter().Count(0).Get(), {{"UGII", {static_cast<std::int32_t>(kHead), 0}}}},
      {"a negative count is no entries",
       SplmWriter().Count(-5).Entry(part, 100, 1).Get(),
       {{"UGII", {static_cast<std::int32_t>(kHead), 0}}}},
      {"a stream inside the directory gives an empty UGII, not a negative size",
       SplmWriter().Count(1).Entry(part, 10, 50).Get(),
       {{"UG_PART", {10, 50}}, {"UGII", {static_cast<std::int32_t>(kHead + EntrySize(part)), 0}}}},
      {"a negative offset gives an empty UGII",
       SplmWriter().Count(1).Entry(part, -100, 50).Get(),
       {{"UG_PART", {-100, 50}}, {"UGII", {static_cast<std::int32_t>(kHead + EntrySize(part)), 0}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.block), c.expected) << c.name;
}

TEST(StreamDirectory, StaysInsideTheBytesRead) {
  const std::string part = "/Root/UG_PART/UG_PART";
  struct Case {
    const char* name;
    Bytes block;
    bool hasPart;
  };
  // Every block but the last has a flaw after a valid count. Parsing must stop at the flaw and
  // keep the entries before it: an oversized name length in the second entry still leaves the
  // part, while a negative length in the first leaves nothing.
  const Case cases[] = {
      {"a count far larger than the entries", SplmWriter().Count(0x7FFFFFFF).Entry(part, 9000, 10).Get(), true},
      {"a name length far past the block", SplmWriter().Count(2).Entry(part, 9000, 10).Int(0x7FFFFFF0).Raw({'a'}).Get(),
       true},
      {"a negative name length", SplmWriter().Count(2).Int(-8).Entry(part, 9000, 10).Get(), false},
      {"fields cut off by the end", SplmWriter().Count(1).Int(21).Raw(Bytes(part.begin(), part.end())).Int(9000).Get(),
       false},
      {"only the magic", SplmWriter().Get(), false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected result, so the check proves that the parser's answer
    // arrived.
    bool matched = false;
    const Directory d = Parse(c.block, &matched);
    EXPECT_TRUE(matched) << c.name;
    EXPECT_EQ(d.count("UG_PART"), c.hasPart ? 1u : 0u) << c.name;
    ASSERT_EQ(d.count("UGII"), 1u) << c.name;
    // Even for a broken directory, "UGII" has to begin within the bytes given. Its size can't
    // exceed 9000, the only stream offset these blocks name.
    EXPECT_LE(d.at("UGII").first, static_cast<std::int32_t>(c.block.size())) << c.name;
    EXPECT_LE(d.at("UGII").second, 9000u) << c.name;
  }
  bool matched = true;
  // The eighth byte differs from the magic, so the block is rejected outright and not even "UGII"
  // is listed.
  EXPECT_TRUE(Parse({'S', 'P', 'L', 'M', 'S', 'S', 'T', 'X', 0, 0, 0}, &matched).empty());
  EXPECT_FALSE(matched);
}

// A small SPLMSSTR file: directory, "UGII" bytes, then the streams.
Bytes SplmFile(const std::vector<std::pair<std::string, Bytes>>& streams, const Bytes& ugii) {
  // Offsets count from the start of the file and stand before the data they point to, so the size
  // of the whole directory has to be known before the first entry is written.
  std::size_t end = kHead;
  for (const auto& [name, bytes] : streams) end += EntrySize(name);
  SplmWriter w;
  w.Count(static_cast<std::int32_t>(streams.size()));
  // With names of 21 and 32 characters the directory ends at 35 + 41 + 52 = 128. A 77-byte "UGII"
  // block then puts the first stream at 205, and if that holds 3000 bytes, the second at 3205.
  std::size_t at = end + ugii.size();
  for (const auto& [name, bytes] : streams) {
    w.Entry(name, static_cast<std::int32_t>(at), static_cast<std::uint32_t>(bytes.size()));
    at += bytes.size();
  }
  w.Raw(ugii);
  for (const auto& [name, bytes] : streams) w.Raw(bytes);
  return w.Get();
}

// The length starts at -7, which no test expects, so a reader that leaves it unset is noticed.
struct Delivered {
  bool ok = false;
  Bytes bytes;
  int length = -7;
};

// Runs either entry point of a parser: the opening call for the part stream, or the call for a
// further stream by name. Note that the two take the name and the output arguments in different
// orders.
Delivered Read(VORNUgFileParser& parser, const VORNFilePath& path, const char* name, bool first = true,
               VORNFilePath* containerPath = nullptr) {
  Delivered d;
  VORNFilePath container;
  VORNUgStreamBytes bytes;
  d.ok = first ? parser.OpenAndReadStream(path, bytes, d.length, container, name)
               : parser.ReadNamedStream(path, name, bytes, d.length, container);
  // The delivered bytes are a view whose backing memory may be held by the local variable, so they
  // are copied out before it goes away.
  d.bytes.assign(bytes.bytes.begin(), bytes.bytes.end());
  if (containerPath) *containerPath = container;
  return d;
}

// A span has no equality operator, so comparing contents needs a vector.
Bytes Copy(std::span<const std::uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

TEST(FileReader, DeliversNamedStreamsOfASmallFile) {
  const Bytes main = Pattern(3000, 1), ext = Pattern(40, 2), ugii = Pattern(77, 3);
  ScratchFile f(SplmFile({{"/Root/UG_PART/UG_PART", main}, {"/Root/UG_PART/ExternalReferences", ext}}, ugii));
  // Keeps the whole file below 8192 bytes, the span in which the directory is looked for; the next
  // test covers a directory that crosses it.
  ASSERT_LT(std::filesystem::file_size(f.Path().Native()), 8192u);
  VORNUgFileReader reader;
  const Delivered d = Read(reader, f.Path(), "UG_PART");
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.bytes, main);
  EXPECT_EQ(d.length, 3000);
  EXPECT_EQ(Read(reader, f.Path(), "UGII", false).bytes, ugii);
  EXPECT_EQ(Read(reader, f.Path(), "ExternalReferences", false).bytes, ext);
  // This reader reports success with zero bytes for an unknown name, whereas the storage reader
  // reports failure. Callers can't treat the two results alike.
  const Delivered missing = Read(reader, f.Path(), "JT", false);
  EXPECT_TRUE(missing.ok) << "a name not in the directory is an empty stream";
  EXPECT_EQ(missing.length, 0);
  EXPECT_TRUE(missing.bytes.empty());

  ScratchFile bare(Pattern(500, 4));
  VORNUgFileReader other;
  // Failure is kept for a file without the magic and for a path that can't be opened.
  EXPECT_FALSE(Read(other, bare.Path(), "UG_PART").ok);
  EXPECT_FALSE(Read(other, VORNFilePath(std::filesystem::path("/nonexistent/x.prt")), "UG_PART").ok);
}

TEST(FileReader, ReadsOnlyWhatTheFileHolds) {
  struct Case {
    const char* name;
    std::int32_t offset;
    std::uint32_t size;
    int length;
  };
  // An entry's length doesn't depend on its field values, so a probe with zeros tells where the
  // data will start: 35 + 27 = 62.
  SplmWriter probe;
  probe.Count(1).Entry("UG_PART", 0, 0);
  const auto start = static_cast<std::int32_t>(probe.Size());
  // Places that the file can't satisfy still give success, with whatever bytes exist: a size of
  // 0xFFFFFFF0 from offset 62 yields the 100 bytes that remain.
  const Case cases[] = {
      {"a size past the end is cut at the end", start, 0xFFFFFFF0, 100},
      {"an offset past the end", 1 << 30, 10, 0},
      {"a negative offset", -4, 10, 0},
  };
  for (const Case& c : cases) {
    ScratchFile f(SplmWriter().Count(1).Entry("UG_PART", c.offset, c.size).Raw(Pattern(100, 5)).Get());
    VORNUgFileReader reader;
    const Delivered d = Read(reader, f.Path(), "UG_PART");
    EXPECT_TRUE(d.ok) << c.name;
    EXPECT_EQ(d.length, c.length) << c.name;
    EXPECT_EQ(d.bytes.size(), static_cast<std::size_t>(c.length)) << c.name;
  }
  // A directory that runs past the first 8192 bytes ends there.
  const std::string longName(8150, 'n');
  // The long name ends at 35 + 4 + 8150 = 8189, so its four fields would run to 8205, past 8192.
  // Parsing ends there and never reaches the "UG_PART" entry, although the file does hold bytes at
  // 9000.
  ScratchFile f(SplmWriter().Count(2).Entry(longName, 0, 0).Entry("UG_PART", 9000, 10).Raw(Pattern(2000, 6)).Get());
  VORNUgFileReader reader;
  const Delivered d = Read(reader, f.Path(), "UG_PART");
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.length, 0);
}

TEST(StorageReader, DeliversStreamsOfTheUgPartStorage) {
  const Bytes main = Pattern(70000, 1), ext = Pattern(3522, 2);
  // The shifts give sectors of 512 and 4096 bytes. The 3522-byte stream lies below the format's
  // 4096-byte cutoff for the mini stream, while the 70000-byte one lies above it.
  for (const unsigned shift : {9u, 12u}) {
    ScratchFile f(
        WriteCompoundFile({{"UG_PART/UG_PART", main}, {"UG_PART/ExternalReferences", ext}, {"JT", {1}}}, {shift}));
    VORNUgStorageReader reader;
    VORNFilePath container;
    const Delivered d = Read(reader, f.Path(), "UG_PART", true, &container);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.bytes, main);
    EXPECT_EQ(d.length, 70000);
    EXPECT_EQ(container, f.Path());
    EXPECT_EQ(Read(reader, f.Path(), "ExternalReferences", false).bytes, ext);
    // "JT" does exist in the file, but at the root. Names are looked up inside the "UG_PART"
    // storage only, so it fails just as the absent "UGII" does.
    for (const char* absent : {"UGII", "JT"}) {
      const Delivered none = Read(reader, f.Path(), absent, false);
      EXPECT_FALSE(none.ok) << absent;
      EXPECT_EQ(none.length, 0) << absent;
    }
  }
  // A "UG_PART" stream outside the "UG_PART" storage is not the part.
  ScratchFile flat(WriteCompoundFile({{"UG_PART", main}}));
  VORNUgStorageReader reader;
  EXPECT_FALSE(Read(reader, flat.Path(), "UG_PART").ok);
  // Streams asked of one reader come from the file each is asked of, in any order.
  const Bytes other = Pattern(9000, 5);
  ScratchFile first(WriteCompoundFile({{"UG_PART/UG_PART", main}, {"UG_PART/ExternalReferences", ext}}));
  ScratchFile second(WriteCompoundFile({{"UG_PART/UG_PART", other}}));
  // One reader is moved from file to file. The second file has no "ExternalReferences", so a
  // reader that still held the first file's storage would show itself by succeeding there.
  VORNUgStorageReader both;
  EXPECT_EQ(Read(both, first.Path(), "UG_PART").bytes, main);
  EXPECT_EQ(Read(both, second.Path(), "UG_PART").bytes, other);
  EXPECT_FALSE(Read(both, second.Path(), "ExternalReferences", false).ok);
  EXPECT_EQ(Read(both, first.Path(), "ExternalReferences", false).bytes, ext);
}

// A part stream that lies in one run of the file is a view of it, whether the file is read whole or mapped; a split
// one is gathered. Both deliver the same bytes, and a stream that the end of the file cuts short is refused either way.
TEST(StorageReader, DeliversAStreamInPlaceOrGathered) {
  // The two sizes fall on either side of kLargestReadPartFile, so both ways of taking in a file
  // are run. The size check further down makes sure that they still do if that limit changes.
  for (const std::size_t n : {70'000u, 400'240u}) {
    // Both streams fill 368 bytes of their last 512-byte sector. The cut below is computed from
    // this remainder.
    ASSERT_EQ(n % 512, 368u);
    const Bytes main = Pattern(n, 1);
    for (const bool split : {false, true}) {
      const Bytes file = WriteCompoundFile({{"UG_PART/UG_PART", main}}, {9, split});
      ASSERT_EQ(file.size() > vornug::kLargestReadPartFile, n > vornug::kLargestReadPartFile);
      ScratchFile f(file);
      VORNUgStorageReader reader;
      const Delivered d = Read(reader, f.Path(), "UG_PART");
      EXPECT_TRUE(d.ok) << n << " split " << split;
      EXPECT_EQ(d.length, static_cast<int>(n)) << n << " split " << split;
      EXPECT_EQ(d.bytes, main) << n << " split " << split;
      // Removes the last sector's 144 bytes of padding and then 256 bytes of the stream itself,
      // which leaves 112 of its final 368. Dropping the padding alone would take no stream bytes
      // away. The sum relies on the stream's last sector being the last in the file.
      ScratchFile cut(Bytes(file.begin(), file.end() - (512 - 368) - 256));
      VORNDiagnostics::Instance().Reset();
      VORNUgStorageReader cutReader;
      const Delivered none = Read(cutReader, cut.Path(), "UG_PART");
      EXPECT_FALSE(none.ok) << n << " split " << split;
      EXPECT_EQ(none.length, 0);
      EXPECT_EQ(VORNDiagnostics::Instance().Warnings().size(), 1u) << n << " split " << split;
      VORNDiagnostics::Instance().Reset();
    }
  }
}

TEST(StorageReader, FailsWithoutBytesAndWarnsOfDamage) {
  Bytes file = WriteCompoundFile({{"UG_PART/UG_PART", Pattern(20000, 1)}});
  // Make the FAT's first chain, the directory's, loop on itself.
  const std::uint32_t fatSector = file[76] | file[77] << 8 | file[78] << 16 | file[79] << 24;
  // In a compound file header, offset 48 holds the number of the first directory sector and offset
  // 76 that of the first FAT sector, both little-endian.
  const std::uint32_t dirSector = file[48] | file[49] << 8 | file[50] << 16 | file[51] << 24;
  // The header fills the first 512 bytes, so sector n starts at (n + 1) * 512, and each FAT entry
  // takes 4 bytes. Writing the directory sector's own number into its entry makes the chain return
  // to itself without end.
  const std::size_t at = (fatSector + 1) * 512 + 4 * dirSector;
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(dirSector >> (8 * i));
  ScratchFile damaged(file);
  ScratchFile notStorage(Pattern(1000, 2));
  for (const VORNFilePath& path : {damaged.Path(), notStorage.Path()}) {
    VORNDiagnostics::Instance().Reset();
    VORNUgStorageReader reader;
    const Bytes earlier{1, 2, 3};
    // The output starts out filled with three bytes and a length of 5, so a failed read that left
    // old values behind would be seen.
    VORNUgStreamBytes bytes{earlier, nullptr};
    int length = 5;  // what the caller set is not taken for a result
    VORNFilePath container;
    EXPECT_FALSE(reader.OpenAndReadStream(path, bytes, length, container, "UG_PART"));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(bytes.bytes.empty());
  }
  VORNDiagnostics::Instance().Reset();
  VORNUgStorageReader reader;
  Read(reader, damaged.Path(), "UG_PART");
  // The endless chain must end in exactly one warning, not one for each step or each lookup, and
  // its text names the file.
  ASSERT_EQ(VORNDiagnostics::Instance().Warnings().size(), 1u);
  EXPECT_EQ(VORNDiagnostics::Instance().Warnings()[0],
            "Structured storage \"" + damaged.Path().Native().string() + "\": the directory is damaged.");
  VORNDiagnostics::Instance().Reset();
}

TEST(StorageReader, PartStreamOfACompoundFile) {
  const Bytes main = Pattern(9000, 1), ext = Pattern(100, 2);
  ScratchFile f(WriteCompoundFile({{"UG_PART/UG_PART", main}, {"UG_PART/ExternalReferences", ext}}));
  VORNUgMemStream stream(f.Path(), "UG_PART");
  EXPECT_EQ(Copy(stream.GetBuffer()), main);
  const auto more = stream.GetStream(f.Path(), "ExternalReferences");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(Copy(more->GetBuffer()), ext);
  const auto ugii = stream.GetStream(f.Path(), "UGII");
  // A missing stream comes back as an object that reports itself invalid, not as a null pointer,
  // so callers have to ask IsStreamValid.
  ASSERT_NE(ugii, nullptr);
  EXPECT_FALSE(ugii->IsStreamValid());
}

// The file is opened once: what the streams hold comes from that opening, whatever stands at the path afterwards, and
// a stream taken from another outlives it. A stream directory's streams are views of the mapped file: the part stream
// and the identity block lie as far apart in memory as in the file.
TEST(PartStream, ComesFromTheOneOpeningOfTheFile) {
  const Bytes main = Pattern(9000, 1), ext = Pattern(100, 2), ugii = Pattern(77, 3);
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"stream directory",
       SplmFile({{"/Root/UG_PART/UG_PART", main}, {"/Root/UG_PART/ExternalReferences", ext}}, ugii)},
      {"compound file", WriteCompoundFile({{"UG_PART/UG_PART", main}, {"UG_PART/ExternalReferences", ext}})},
  };
  for (const Case& c : cases) {
    ScratchFile f(c.file);
    auto stream = std::make_unique<VORNUgMemStream>(f.Path(), "UG_PART");
    ASSERT_EQ(Copy(stream->GetBuffer()), main) << c.name;
    const ScratchFile other(Pattern(20000, 9));
    // The rename puts another file at the path, while the one already open stays readable through
    // its open handle or mapping. The new content is neither container kind, so opening the path
    // again could not deliver "ExternalReferences".
    std::filesystem::rename(other.Path().Native(), f.Path().Native());
    std::unique_ptr<VORNUgMemStream> more = stream->GetStream(f.Path(), "ExternalReferences");
    ASSERT_NE(more, nullptr) << c.name;
    // The first stream goes before the second is read, which shows that the second keeps the
    // underlying memory alive by itself.
    stream.reset();
    EXPECT_EQ(Copy(more->GetBuffer()), ext) << c.name;
  }

  ScratchFile f(cases[0].file);
  VORNUgMemStream stream(f.Path(), "UG_PART");
  const auto identity = stream.GetStream(f.Path(), "UGII");
  ASSERT_EQ(Copy(identity->GetBuffer()), ugii);
  const auto block = f.Path().Native();
  std::ifstream in(block, std::ios::binary);
  Bytes head(8192);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Only the bytes actually read are parsed, so a file shorter than 8192 bytes would not add
  // trailing zeros to the block.
  head.resize(static_cast<std::size_t>(in.gcount()));
  const Directory directory = Parse(head);
  // The identity block lies at 128 and the part at 205, so the pointers must be 77 bytes apart.
  // Separate copies of the two streams would not be expected to keep that distance.
  EXPECT_EQ(stream.GetBuffer().data() - identity->GetBuffer().data(),
            directory.at("UG_PART").first - directory.at("UGII").first);
}

// Every part file of the corpus: its container is recognised and its part stream is delivered, with the "UGII"
// identity block where the container puts it (inside the part stream of a compound file, in its own stream of a
// stream directory).
TEST(ContainerCorpus, EveryFileDeliversItsPartStream) {
  const std::filesystem::path corpus = std::filesystem::path(VORNUG_SHARED_DIR) / "corpus";
  std::ifstream facts(corpus / "facts.json");
  // The corpus is optional: without its facts file the test is skipped rather than failed.
  if (!facts) GTEST_SKIP() << "no corpus at " << corpus << ": the shared folder is absent";
  const auto json = nlohmann::json::parse(facts);
  const std::string marker = "UGII";
  auto holdsMarker = [&](const Bytes& b) {
    return std::search(b.begin(), b.end(), marker.begin(), marker.end()) != b.end();
  };
  int compound = 0;
  for (const auto& [name, fact] : json.items()) {
    const VORNFilePath path(corpus / name);
    const bool ole = fact.at("container") == "OLE";
    // The recorded container kind decides which reader is used below, so a wrong recognition ends
    // the test here instead of causing misleading read failures.
    ASSERT_EQ(VORNStorage::IsStorageFile(path), ole) << name;
    if (ole) {
      ++compound;
      VORNUgStorageReader reader;
      const Delivered d = Read(reader, path, "UG_PART");
      EXPECT_TRUE(d.ok) << name;
      EXPECT_GT(d.length, 0) << name;
      EXPECT_TRUE(holdsMarker(d.bytes)) << name;
    } else {
      VORNUgFileReader reader;
      const Delivered d = Read(reader, path, "UG_PART");
      EXPECT_TRUE(d.ok) << name;
      EXPECT_GT(d.length, 0) << name;
      // The second call uses the reader that has just opened this file and asks it for the
      // separate stream.
      EXPECT_TRUE(holdsMarker(Read(reader, path, "UGII", false).bytes)) << name;
    }
  }
  // Without a compound file in the corpus the first branch would never run, and the test would
  // pass having checked only one kind.
  EXPECT_GT(compound, 0);
}

}  // namespace

/*
 * Checks the reading of compound files by building them in memory, writing them to scratch files
 * and reading them back through Storage and Stream. Pattern supplies contents that can be computed
 * again for comparison, and ReadPath turns a slash-separated path into a chain of opens and one
 * read. For damaged input, Layout finds the offsets of table and directory entries in the written
 * bytes, and Put32 overwrites them before the file is saved. The expected result is then a
 * particular Status, or the true bytes where the damage should not matter.
 */
#include "platform/storage/compound_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/compound_writer.h"
#include "support/part_builder.h"

namespace VORNStorage {
// GoogleTest finds this overload through the namespace of its argument, so it must stay in
// VORNStorage. With it a failed comparison shows the description of a status and not its raw
// value.
void PrintTo(Status status, std::ostream* os) { *os << Describe(status); }
}  // namespace VORNStorage

namespace {

using Bytes = std::vector<std::uint8_t>;
using VORNStorage::Status;
using VORNStorage::Storage;
using VORNStorage::Stream;
using vornug::test::CompoundEntry;
using vornug::test::ScratchFile;
using vornug::test::CompoundOptions;
using vornug::test::WriteCompoundFile;

// The mark that ends a sector chain. Layout::Entry stops at it, and a case below writes it into
// the middle of a chain.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;

// Byte i is seed + 7i + i / 251, modulo 256. Without the last term the contents would repeat every
// 256 bytes, all full sectors would be alike, and sectors read in the wrong order would go
// unnoticed. With seed 1, byte 0 is 1 and byte 512, the first of the next sector, is 3.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return b;
}

// Reads "a/b/c" through the storage layer: every component but the last is a storage.
Status ReadPath(const VORNFilePath& file, const std::string& path, Bytes& out) {
  // The first open that fails ends the walk and its status is returned. Until the stream is open,
  // out is not touched, so after such a failure it still holds what the caller had in it.
  Storage at;
  if (const Status s = Storage::OpenStorage(file, at); s != Status::kOk) return s;
  std::size_t from = 0;
  // For "a/b/c" the loop opens "a" and "b" and leaves from at 4, where "c" begins. A path without
  // a slash skips the loop, and the stream is looked up in the root.
  for (std::size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1) {
    Storage inner;
    if (const Status s = at.OpenStorage(VORNString(path.substr(from, slash - from)), inner); s != Status::kOk) return s;
    at = inner;
  }
  Stream stream;
  if (const Status s = at.OpenStream(VORNString(path.substr(from)), stream); s != Status::kOk) return s;
  // The size comes from the stream, so a wrong size shows in the caller's comparison. The 0xAA
  // filling makes bytes that a read left unwritten stand out.
  out.assign(stream.GetStreamSize(), 0xAA);
  return stream.ReadStream(out);
}

// Field access on written files, following the file's own tables.
struct Layout {
  // A reference, not a copy: the bytes must outlive the Layout, and changes made to them later are
  // seen by its methods.
  const Bytes& file;
  // Reads four bytes, lowest first, without a bounds check. The top byte is widened before the
  // shift because a value of 0x80 or more, shifted by 24 as an int, would run into the sign bit.
  std::uint32_t U32(std::size_t at) const {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
  }
  // The header stores the sector size as a power of two: 9 gives 512 bytes and 12 gives 4096.
  std::size_t SectorSize() const { return std::size_t{1} << (file[30] | file[31] << 8); }
  // The header takes up the space of one sector ahead of sector 0, hence the + 1: with 512-byte
  // sectors, sector 0 starts at byte 512.
  std::size_t Sector(std::uint32_t s) const { return (s + 1) * SectorSize(); }
  // Finds the FAT sector through the list in the header, so k must belong to one of the 109 FAT
  // sectors listed there. With 512-byte sectors a FAT sector has 128 entries: for k = 300 the list
  // entry is number 2, at byte 84, and the result lies 4 * 44 = 176 bytes into that sector.
  std::size_t FatEntry(std::uint32_t k) const {
    const std::size_t per = SectorSize() / 4;
    return Sector(U32(76 + 4 * (k / per))) + 4 * (k % per);
  }
  std::uint32_t Next(std::uint32_t s) const { return U32(FatEntry(s)); }
  // The n-th sector of a chain.
  std::uint32_t Nth(std::uint32_t s, int n) const {
    while (n-- > 0) s = Next(s);
    // With n at 0 this is the starting sector itself, so n = 3 gives the fourth.
    return s;
  }
  // The mini FAT entry of mini sector k (of the first 128, which the first mini FAT sector holds).
  std::size_t MiniFatEntry(std::uint32_t k) const { return Sector(U32(60)) + 4 * k; }
  // The offset of the directory entry named `name` of the given type (1 storage, 2 stream).
  std::size_t Entry(const std::u16string& name, std::uint8_t type = 2) const {
    // The header's field at byte 48 holds the first directory sector. The others follow through
    // the FAT, like the sectors of a stream.
    for (std::uint32_t s = U32(48); s != kEnd; s = Next(s)) {
      for (std::size_t at = Sector(s); at < Sector(s) + SectorSize(); at += 128) {
        std::u16string n;
        // The length at byte 64 of an entry counts bytes and includes the terminating zero, which
        // i + 2 leaves out. For "other" it is 12, so i runs from 0 to 8 and five characters are
        // read. An unused entry with length 0 gives an empty name.
        for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(file[at + 64] | file[at + 65] << 8); i += 2) {
          n += static_cast<char16_t>(file[at + i] | file[at + i + 1] << 8);
        }
        // The type is needed as well as the name, because the files here hold a storage and a
        // stream that are both called UG_PART.
        if (n == name && file[at + 66] == type) return at;
      }
    }
    // ADD_FAILURE records the failure but lets the test go on. Offset 0 is the header, which
    // cannot be a directory entry.
    ADD_FAILURE() << "no entry";
    return 0;
  }
};

// The counterpart of Layout::U32: lowest byte first, and all four bytes must lie inside b.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(CompoundFile, ReadsBackWhatWasWritten) {
  std::vector<CompoundEntry> many;
  // The sizes run from 100 to 5950 bytes and so cross the cutoff of 4096: streams 0 to 26 are
  // short ones, the rest are not. With the root and "S" there are 42 directory entries of 128
  // bytes, which need 11 sectors of 512 bytes or 2 of 4096.
  for (int i = 0; i < 40; ++i) many.push_back({"S/stream" + std::to_string(i), Pattern(100 + i * 150, i)});
  struct Case {
    const char* name;
    std::vector<CompoundEntry> entries;
  };
  const Case cases[] = {
      {"main stream and a short one in a storage",
       {{"UG_PART/UG_PART", Pattern(70000, 1)}, {"UG_PART/ExternalReferences", Pattern(3522, 2)}}},
      {"at the mini stream cutoff", {{"a", Pattern(4095, 3)}, {"b", Pattern(4096, 4)}, {"c", Pattern(4097, 5)}}},
      {"empty and one-byte streams", {{"empty", {}}, {"one", {9}}}},
      {"nested storages", {{"x/y/z/deep", Pattern(5000, 6)}, {"x/top", Pattern(10, 7)}}},
      {"forty siblings over several directory sectors", many},
  };
  // Every case is read with both sector sizes, each with streams laid out in one run and with
  // split ones.
  for (const auto& [shift, split] : {std::pair{9u, false}, {12u, false}, {9u, true}, {12u, true}}) {
    for (const Case& c : cases) {
      ScratchFile f(WriteCompoundFile(c.entries, CompoundOptions{shift, split}));
      EXPECT_TRUE(VORNStorage::IsStorageFile(f.Path()));
      for (const CompoundEntry& e : c.entries) {
        Bytes got;
        EXPECT_EQ(ReadPath(f.Path(), e.path, got), Status::kOk) << c.name << " " << e.path << " shift " << shift;
        EXPECT_EQ(got, e.bytes) << c.name << " " << e.path << " shift " << shift;
      }
    }
  }
}

// A stream that lies in one run of the file is found where it lies. A split one is not, nor one that the end of the
// file cuts short; both read as they did.
TEST(CompoundFile, TellsWhereAStreamLiesInOneRun) {
  const Bytes main = Pattern(70000, 1), small = Pattern(3000, 2);
  for (const unsigned shift : {9u, 12u}) {
    for (const bool split : {false, true}) {
      const Bytes file = WriteCompoundFile({{"UG_PART/UG_PART", main}, {"UG_PART/short", small}}, {shift, split});
      ScratchFile f(file);
      Storage root, part;
      ASSERT_EQ(Storage::OpenStorage(f.Path(), root), Status::kOk);
      ASSERT_EQ(root.OpenStorage("UG_PART", part), Status::kOk);
      // The mini stream is never split.
      for (const auto& [name, bytes, inOneRun] : {std::tuple{"UG_PART", &main, !split}, {"short", &small, true}}) {
        Stream stream;
        ASSERT_EQ(part.OpenStream(name, stream), Status::kOk);
        std::uint64_t offset = 0;
        ASSERT_EQ(stream.InOneRun(offset), inOneRun) << name << " shift " << shift << " split " << split;
        if (inOneRun) {
          // Must come before the iterators below, which would be invalid if the run reached past
          // the end of the file.
          ASSERT_LE(offset + bytes->size(), file.size());
          const auto at = file.begin() + static_cast<std::ptrdiff_t>(offset);
          // The offset counts from the start of the file, so the raw bytes there must equal the
          // contents. This goes for the short stream too, whose bytes lie inside the mini stream.
          EXPECT_EQ(Bytes(at, at + static_cast<std::ptrdiff_t>(bytes->size())), *bytes) << name << " shift " << shift;
        }
        Bytes got(bytes->size());
        EXPECT_EQ(stream.ReadStream(got), Status::kOk);
        EXPECT_EQ(got, *bytes) << name << " shift " << shift << " split " << split;
      }
    }
  }
  // The last sector loses its last 256 bytes of data to the cut.
  const Bytes whole = WriteCompoundFile({{"UG_PART/UG_PART", main}});
  // 70000 bytes fill 136 sectors and 368 bytes of another, which leaves 144 bytes of filler. The
  // cut below removes the filler and 256 bytes more, so 112 bytes of data remain in the last
  // sector. This counts on the writer placing that sector at the end of the file.
  ASSERT_EQ(main.size() % 512, 368u);
  ScratchFile cut(Bytes(whole.begin(), whole.end() - (512 - 368) - 256));
  Storage root, part;
  Stream stream;
  ASSERT_EQ(Storage::OpenStorage(cut.Path(), root), Status::kOk);
  ASSERT_EQ(root.OpenStorage("UG_PART", part), Status::kOk);
  // The cut stream still opens. The damage shows when it is asked for its run or read in full.
  ASSERT_EQ(part.OpenStream("UG_PART", stream), Status::kOk);
  std::uint64_t offset = 0;
  EXPECT_FALSE(stream.InOneRun(offset));
  Bytes got(main.size());
  EXPECT_EQ(stream.ReadStream(got), Status::kBadStream);
  EXPECT_FALSE(Stream().InOneRun(offset));
}

TEST(CompoundFile, FindsNamesWithoutRegardToCaseAndTellsKindsApart) {
  ScratchFile f(WriteCompoundFile({{"UG_PART/UG_PART", Pattern(5000, 1)}, {"Top", {1, 2}}}));
  Bytes got;
  EXPECT_EQ(ReadPath(f.Path(), "ug_part/Ug_Part", got), Status::kOk);
  EXPECT_EQ(got, Pattern(5000, 1));
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART/UGII", got), Status::kNotFound);
  // A storage asked for as a stream, and on the next line a stream used as a storage, are told
  // apart from a name that does not exist.
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART", got), Status::kWrongKind);
  EXPECT_EQ(ReadPath(f.Path(), "Top/UG_PART", got), Status::kWrongKind);

  Storage root;
  ASSERT_EQ(Storage::OpenStorage(f.Path(), root), Status::kOk);
  Stream top;
  ASSERT_EQ(root.OpenStream("Top", top), Status::kOk);
  EXPECT_EQ(top.GetStreamSize(), 2u);
  Bytes three(3);
  // Asking for three bytes of a two-byte stream is an error, not a short read.
  EXPECT_EQ(top.ReadStream(three), Status::kBadStream) << "more than the stream holds";
  // A stream outlives the storage it was opened from; a closed one reads nothing.
  root.CloseStorage();
  Bytes two(2);
  EXPECT_EQ(top.ReadStream(two), Status::kOk);
  EXPECT_EQ(two, (Bytes{1, 2}));
  top.CloseStream();
  EXPECT_EQ(top.ReadStream(two), Status::kNotOpen);
  EXPECT_EQ(top.GetStreamSize(), 0u);
  Storage closed;
  EXPECT_EQ(closed.OpenStream("Top", top), Status::kNotOpen);
}

TEST(CompoundFile, FollowsFatSectorsListedInDifatSectors) {
  // 512-byte sectors: the header lists 109 FAT sectors, which map 13952 sectors; this file needs more.
  const Bytes big = Pattern(7'500'000, 3);
  const Bytes file = WriteCompoundFile({{"UG_PART/UG_PART", big}, {"UG_PART/small", Pattern(300, 4)}});
  // The stream alone needs 14649 sectors, hence at least 115 FAT sectors, more than the 109 the
  // header can list.
  ASSERT_GT(Layout{file}.U32(72), 0u) << "the file has DIFAT sectors";
  ScratchFile f(file);
  Bytes got;
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART/UG_PART", got), Status::kOk);
  EXPECT_EQ(got, big);
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART/small", got), Status::kOk);
  EXPECT_EQ(got, Pattern(300, 4));

  // A DIFAT chain that comes back to itself before it has listed every FAT sector.
  Bytes looped = file;
  Layout l{looped};
  // The copy is patched, not the file read above. The header's field at byte 68 holds the first
  // DIFAT sector.
  const std::uint32_t difat = l.U32(68);
  // A DIFAT sector of 512 bytes lists 127 FAT sectors and ends with a link to the next one. A
  // count of 109 + 127 + 5 therefore asks for a second DIFAT sector, and the link at byte 508 now
  // leads back to the first.
  Put32(looped, 44, 109 + 127 + 5);
  Put32(looped, l.Sector(difat) + 508, difat);
  ScratchFile g(looped);
  EXPECT_EQ(ReadPath(g.Path(), "UG_PART/small", got), Status::kBadAllocation);
}

TEST(CompoundFile, RefusesDamagedTablesAndDirectories) {
  const Bytes good = WriteCompoundFile({{"UG_PART/UG_PART", Pattern(20000, 1)},
                                        {"UG_PART/ExternalReferences", Pattern(1000, 2)},
                                        {"UG_PART/other", Pattern(10, 3)}});
  const Layout g{good};
  const std::size_t main = g.Entry(u"UG_PART", 1);
  const std::size_t mainStream = g.Entry(u"UG_PART", 2);
  // An entry holds its first sector at byte 116 and its size at byte 120. The 20000 bytes take 40
  // sectors, so a change at the fourth breaks the chain well before its end.
  const std::uint32_t fourth = g.Nth(g.U32(mainStream + 116), 3);
  const std::size_t external = g.Entry(u"ExternalReferences");
  const std::size_t other = g.Entry(u"other");
  const std::uint32_t externalStart = g.U32(external + 116);
  // Follows two links of the mini FAT from the first mini sector to the third. The stream of 1000
  // bytes has 16 mini sectors of 64 bytes, so this link too lies in the middle of a chain.
  const std::uint32_t miniThird = g.U32(g.MiniFatEntry(g.U32(g.MiniFatEntry(externalStart))));
  ASSERT_EQ(g.U32(mainStream + 120), 20000u);

  struct Case {
    const char* name;
    // Changes a copy of the good file. The offsets come from g, which keeps reading the undamaged
    // bytes.
    std::function<void(Bytes&)> patch;
    std::string path;
    Status expected;
  };
  // The expected status tells how far the damage reaches: a broken chain spoils its stream, a
  // broken FAT or directory the whole file, and a link that leads nowhere merely hides names. A
  // bad name length in one entry must leave its neighbours readable.
  const Case cases[] = {
      {"FAT chain of a stream loops", [&](Bytes& b) { Put32(b, g.FatEntry(fourth), g.U32(mainStream + 116)); },
       "UG_PART/UG_PART", Status::kBadStream},
      {"FAT chain ends before the stream does", [&](Bytes& b) { Put32(b, g.FatEntry(fourth), kEnd); },
       "UG_PART/UG_PART", Status::kBadStream},
      {"FAT chain leaves the file", [&](Bytes& b) { Put32(b, g.FatEntry(fourth), 0x00FFFFFF); }, "UG_PART/UG_PART",
       Status::kBadStream},
      // The FAT sector maps more sectors than the file holds; the first of those is as far out as any.
      {"FAT chain runs to the sector after the file's last",
       [&](Bytes& b) { Put32(b, g.FatEntry(fourth), static_cast<std::uint32_t>(good.size() / g.SectorSize() - 1)); },
       "UG_PART/UG_PART", Status::kBadStream},
      {"mini FAT chain loops", [&](Bytes& b) { Put32(b, g.MiniFatEntry(miniThird), externalStart); },
       "UG_PART/ExternalReferences", Status::kBadStream},
      // The mini FAT sector maps 128 mini sectors; the mini stream holds fewer.
      {"mini FAT chain leaves the mini stream", [&](Bytes& b) { Put32(b, g.MiniFatEntry(miniThird), 100); },
       "UG_PART/ExternalReferences", Status::kBadStream},
      {"stream size past the file", [&](Bytes& b) { Put32(b, mainStream + 120, 0xFFFFFFF0); }, "UG_PART/UG_PART",
       Status::kBadStream},
      {"directory chain loops", [&](Bytes& b) { Put32(b, g.FatEntry(g.U32(48)), g.U32(48)); }, "UG_PART/UG_PART",
       Status::kBadDirectory},
      {"first entry is not the root", [&](Bytes& b) { b[g.Sector(g.U32(48)) + 66] = 1; }, "UG_PART/UG_PART",
       Status::kBadDirectory},
      {"FAT sector count larger than the file", [&](Bytes& b) { Put32(b, 44, 0x7FFFFFFF); }, "UG_PART/UG_PART",
       Status::kBadAllocation},
      {"FAT sector outside the file", [&](Bytes& b) { Put32(b, 76, 0x00FFFFFF); }, "UG_PART/UG_PART",
       Status::kBadAllocation},
      {"no FAT sectors", [&](Bytes& b) { Put32(b, 44, 0); }, "UG_PART/UG_PART", Status::kBadAllocation},
      {"sector size the format does not have", [&](Bytes& b) { b[30] = 16; }, "UG_PART/UG_PART", Status::kBadHeader},
      {"big-endian byte-order mark", [&](Bytes& b) { b[28] = 0xFF, b[29] = 0xFE; }, "UG_PART/UG_PART",
       Status::kBadHeader},
      {"child link outside the directory", [&](Bytes& b) { Put32(b, main + 76, 100000); }, "UG_PART/UG_PART",
       Status::kNotFound},
      {"sibling links that loop",
       [&](Bytes& b) {
         // Links name entries by index, so the offset is divided by the entry size of 128. Both
         // sibling links, at bytes 68 and 72, point back to the entry itself, and the search for a
         // missing name must still come to an end. The index is right as long as the directory's
         // sectors up to this entry lie one after another.
         Put32(b, external + 68, static_cast<std::uint32_t>((external - g.Sector(g.U32(48))) / 128));
         Put32(b, external + 72, static_cast<std::uint32_t>((external - g.Sector(g.U32(48))) / 128));
       },
       "UG_PART/missing", Status::kNotFound},
      {"name length beyond the name field", [&](Bytes& b) { b[external + 64] = 0xFF, b[external + 65] = 0xFF; },
       "UG_PART/UG_PART", Status::kOk},
      {"name that fills the name field without a terminating zero",
       [&](Bytes& b) {
         // Writes 32 characters of two bytes, which fill the 64-byte field and leave no room for a
         // zero. The entry must still be found under all 32.
         for (std::size_t i = 0; i < 64; i += 2) b[other + i] = 'x', b[other + i + 1] = 0;
         b[other + 64] = 64, b[other + 65] = 0;
       },
       "UG_PART/" + std::string(32, 'x'), Status::kOk},
  };
  for (const Case& c : cases) {
    // Each case starts from the good bytes again, so damage does not add up from one case to the
    // next.
    Bytes damaged = good;
    c.patch(damaged);
    ScratchFile f(damaged);
    Bytes got;
    EXPECT_EQ(ReadPath(f.Path(), c.path, got), c.expected) << c.name;
  }
}

TEST(CompoundFile, BrokenMiniStreamSpoilsOnlyShortStreams) {
  Bytes file = WriteCompoundFile({{"UG_PART/UG_PART", Pattern(9000, 1)}, {"UG_PART/short", Pattern(100, 2)}});
  const Layout l{file};
  // The root is the first entry of the first directory sector, so the sector's offset is also the
  // entry's.
  Put32(file, l.Sector(l.U32(48)) + 120, 0x7FFFFFF0);  // the root entry's size is the mini stream's
  ScratchFile f(file);
  Bytes got;
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART/short", got), Status::kBadStream);
  // At 9000 bytes this stream is above the cutoff and is read through the FAT, without the mini
  // stream.
  EXPECT_EQ(ReadPath(f.Path(), "UG_PART/UG_PART", got), Status::kOk);
  EXPECT_EQ(got, Pattern(9000, 1));
}

TEST(CompoundFile, CutFilesFailOrReadTrue) {
  for (const unsigned shift : {9u, 12u}) {
    const Bytes whole = WriteCompoundFile(
        {{"UG_PART/UG_PART", Pattern(30000, 1)}, {"UG_PART/ExternalReferences", Pattern(2000, 2)}}, {shift});
    // Tries up to 37 lengths spread over the file, beginning with an empty one. Which error a cut
    // gives is left open, but a read that reports kOk must return the true bytes.
    for (std::size_t cut = 0; cut < whole.size(); cut += whole.size() / 37 + 1) {
      ScratchFile f(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
      for (const auto& [path, seed, size] :
           {std::tuple{"UG_PART/UG_PART", 1, 30000}, {"UG_PART/ExternalReferences", 2, 2000}}) {
        Bytes got;
        if (ReadPath(f.Path(), path, got) == Status::kOk) {
          EXPECT_EQ(got, Pattern(size, seed)) << path << " cut at " << cut;
        }
      }
    }
  }
}

TEST(CompoundFile, RefusesFilesThatAreNotCompound) {
  ScratchFile text(Bytes{'S', 'P', 'L', 'M', 'S', 'S', 'T', 'R', 0, 0});
  ScratchFile signatureOnly(Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
  Storage root;
  EXPECT_FALSE(VORNStorage::IsStorageFile(text.Path()));
  EXPECT_EQ(Storage::OpenStorage(text.Path(), root), Status::kNotStorageFile);
  // The signature alone decides whether a file counts as a storage file. Opening it needs the rest
  // of the header, so these eight bytes pass here and fail on the next line.
  EXPECT_TRUE(VORNStorage::IsStorageFile(signatureOnly.Path()));
  EXPECT_EQ(Storage::OpenStorage(signatureOnly.Path(), root), Status::kBadHeader);
  EXPECT_EQ(Storage::OpenStorage(VORNFilePath(std::filesystem::path("/nonexistent/x.prt")), root), Status::kCannotOpen);
  // None of the failed opens above may leave root open.
  EXPECT_FALSE(root.IsOpen());
  EXPECT_STREQ(VORNStorage::Describe(Status::kBadDirectory), "the directory is damaged");
}

}  // namespace

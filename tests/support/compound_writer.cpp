/*
 * Builds a whole OLE compound file in memory from stream paths and their bytes. BuildDirectory
 * turns the paths into nodes and links the children of each storage into a search tree.
 * WriteCompoundFile then packs the short streams, counts the sectors of each part, chains them in
 * the FAT and finally writes the bytes. The counts must be final before sectors are given out, and
 * the chains before long streams are copied, because that copy follows them. Nodes point into the
 * caller's entries, which must stay unchanged throughout.
 */
#include "support/compound_writer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/base/string.h"

namespace vornug::test {

namespace {

// The format reserves these top values as marks, so none of them can be the number of a real
// sector.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
// Has the same bits as kFreeSector but stands in directory links, for no sibling or no child.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kEntrySize = 128;
// The list starts at byte 76 of the header, and 76 + 4 * 109 = 512, so it fills the header
// exactly.
constexpr std::size_t kHeaderFatSlots = 109;

enum : std::uint8_t { kStorage = 1, kStream = 2, kRoot = 5 };
enum : std::uint8_t { kRed = 0, kBlack = 1 };

// One directory entry in the making. Its index in the vector is its entry number in the file, and
// children, left, right and child hold such indexes, so nodes must not be reordered or removed.
struct Node {
  std::u16string name;
  std::uint8_t type = kStorage;
  std::vector<std::uint32_t> children;
  // Borrowed from the caller's entry for a stream; null for the root and for storages.
  const std::vector<std::uint8_t>* bytes = nullptr;
  std::uint32_t left = kNoEntry, right = kNoEntry, child = kNoEntry;
  std::uint8_t colour = kBlack;
  // Stays kEndOfChain for an empty stream, which takes no sector. For a short stream it counts
  // mini sectors, for a long one ordinary sectors.
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

// Stores the low byte first, so 0x003E becomes 3E 00. The buffer must already reach past the bytes
// written, since nothing here grows it.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v) {
  Put32(out, at, static_cast<std::uint32_t>(v));
  Put32(out, at + 4, static_cast<std::uint32_t>(v >> 32));
}

// Changes ASCII letters alone; other characters are compared as they are.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The format's order of sibling names: shorter first, then by upper-cased characters.
bool NameBefore(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return Upper(a[i]) < Upper(b[i]);
  }
  // Names that differ only in case get here, so neither comes before the other. BuildDirectory
  // takes that as the same name.
  return false;
}

// Rounds up: Ceil(513, 512) is 1024 / 512 = 2, and Ceil(0, 512) is 0, so an empty part takes no
// sector.
std::size_t Ceil(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit; }

// Builds a balanced tree over the sorted siblings [lo, hi). Every level but the last is full, so colouring the
// nodes below the full levels red keeps the same number of black nodes on every path.
std::uint32_t BuildTree(std::vector<Node>& nodes, const std::vector<std::uint32_t>& sorted, std::size_t lo,
                        std::size_t hi, unsigned depth, unsigned fullLevels) {
  if (lo >= hi) return kNoEntry;
  const std::size_t mid = lo + (hi - lo) / 2;
  Node& n = nodes[sorted[mid]];
  // With four siblings fullLevels is 2: index 2 becomes the top, 1 and 3 lie below it, all black,
  // and 0 at depth 2 is red.
  n.colour = depth < fullLevels ? kBlack : kRed;
  const std::uint32_t left = BuildTree(nodes, sorted, lo, mid, depth + 1, fullLevels);
  const std::uint32_t right = BuildTree(nodes, sorted, mid + 1, hi, depth + 1, fullLevels);
  nodes[sorted[mid]].left = left;
  nodes[sorted[mid]].right = right;
  return sorted[mid];
}

// Works in two passes, because a sibling tree can be built only when all the children of a storage
// are known. Node 0 is the root, as the format requires of the first entry.
std::vector<Node> BuildDirectory(const std::vector<CompoundEntry>& entries) {
  std::vector<Node> nodes(1);
  nodes[0].name = u"Root Entry";
  nodes[0].type = kRoot;
  for (const CompoundEntry& entry : entries) {
    std::vector<std::u16string> parts;
    std::size_t from = 0;
    // When no slash is left, min turns npos into the path's length, and from then passes the end
    // and stops the loop. Empty parts are dropped, so "a//b" gives a and b.
    while (from <= entry.path.size()) {
      const std::size_t slash = std::min(entry.path.find('/', from), entry.path.size());
      if (slash > from) parts.push_back(VORNString::FromUtf8(entry.path.substr(from, slash - from)).Utf16());
      from = slash + 1;
    }
    if (parts.empty()) throw std::invalid_argument("empty stream path");
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The entry has 64 bytes for the name, or 32 UTF-16 units, and one of them is the closing
      // zero. Units are counted, so a character outside the basic plane takes two.
      if (parts[i].size() > 31) throw std::invalid_argument("name longer than 31 characters: " + entry.path);
      const bool last = i + 1 == parts.size();
      std::uint32_t found = kNoEntry;
      for (const std::uint32_t c : nodes[at].children) {
        if (!NameBefore(nodes[c].name, parts[i]) && !NameBefore(parts[i], nodes[c].name)) found = c;
      }
      // An existing node can be reused only as a storage on the way. As the last part it would be
      // a duplicate, and a stream cannot have children.
      if (found != kNoEntry && (last || nodes[found].type != kStorage)) {
        throw std::invalid_argument("path given twice or under a stream: " + entry.path);
      }
      if (found == kNoEntry) {
        // The size before push_back is the new node's index. Indexes are kept instead of
        // references because push_back may move the nodes.
        found = static_cast<std::uint32_t>(nodes.size());
        Node n;
        n.name = parts[i];
        n.type = last ? kStream : kStorage;
        if (last) n.bytes = &entry.bytes;
        nodes.push_back(std::move(n));
        nodes[at].children.push_back(found);
      }
      at = found;
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::vector<std::uint32_t> sorted = nodes[i].children;
    if (sorted.empty()) continue;
    std::sort(sorted.begin(), sorted.end(),
              [&](std::uint32_t a, std::uint32_t b) { return NameBefore(nodes[a].name, nodes[b].name); });
    // Counts the completely filled levels; f of them hold 2^f - 1 nodes. Six siblings give 2,
    // seven give 3.
    unsigned fullLevels = 0;
    while ((std::size_t{2} << fullLevels) - 1 <= sorted.size()) ++fullLevels;
    nodes[i].child = BuildTree(nodes, sorted, 0, sorted.size(), 0, fullLevels);
  }
  return nodes;
}

}  // namespace

std::vector<std::uint8_t> WriteCompoundFile(const std::vector<CompoundEntry>& entries, const CompoundOptions& options) {
  // The version fields below tell 9 from anything else, so another shift has to be refused here.
  if (options.sectorShift != 9 && options.sectorShift != 12) throw std::invalid_argument("sector shift");
  const std::size_t ss = std::size_t{1} << options.sectorShift;
  const std::size_t perSector = ss / 4;
  std::vector<Node> nodes = BuildDirectory(entries);

  // The mini stream: short streams one after the other, each from a fresh 64-byte mini sector.
  std::vector<std::uint8_t> mini;
  std::vector<std::uint32_t> miniFat;
  for (Node& n : nodes) {
    if (n.type != kStream) continue;
    n.size = n.bytes->size();
    // Runs after the size is set, because the layout below tells long streams by it.
    if (n.size == 0 || n.size >= kMiniCutoff) continue;
    const std::size_t first = mini.size() / kMiniSector;
    const std::size_t count = Ceil(n.size, kMiniSector);
    n.start = static_cast<std::uint32_t>(first);
    mini.insert(mini.end(), n.bytes->begin(), n.bytes->end());
    // Pads the last mini sector with zeros so that the next stream starts on a boundary: 100 bytes
    // take two mini sectors, 128 bytes.
    mini.resize((first + count) * kMiniSector, 0);
    for (std::size_t k = 0; k < count; ++k) {
      // One entry for each mini sector, so an index in miniFat is a mini sector number. A stream
      // in 5 to 7 adds 6, 7 and the end mark.
      miniFat.push_back(k + 1 < count ? static_cast<std::uint32_t>(first + k + 1) : kEndOfChain);
    }
  }

  // Sector layout: FAT, DIFAT, directory, mini FAT, mini stream, then the long streams.
  const std::size_t dirSectors = Ceil(nodes.size() * kEntrySize, ss);
  const std::size_t miniFatSectors = Ceil(miniFat.size() * 4, ss);
  const std::size_t miniSectors = Ceil(mini.size(), ss);
  std::size_t dataSectors = dirSectors + miniFatSectors + miniSectors;
  for (const Node& n : nodes) {
    if (n.type == kStream && n.size >= kMiniCutoff) dataSectors += Ceil(n.size, ss);
  }
  std::size_t fatSectors = 0, difatSectors = 0;
  // The FAT must also cover its own sectors and those of the DIFAT, so the counts are repeated
  // until they settle. With 128 data sectors of 512 bytes the first pass gives one FAT sector, the
  // second finds 129 to cover and gives two, and the third confirms two.
  for (;;) {
    const std::size_t fat = Ceil(dataSectors + fatSectors + difatSectors, perSector);
    // A DIFAT sector lists one FAT sector fewer than it has words, as the last word is the link:
    // 127 in a 512-byte sector. The 110th FAT sector needs the first DIFAT sector.
    const std::size_t difat = fat > kHeaderFatSlots ? Ceil(fat - kHeaderFatSlots, perSector - 1) : 0;
    if (fat == fatSectors && difat == difatSectors) break;
    fatSectors = fat;
    difatSectors = difat;
  }
  const std::size_t total = fatSectors + difatSectors + dataSectors;
  // Slots beyond the last sector of the file keep this mark.
  std::vector<std::uint32_t> fat(fatSectors * perSector, kFreeSector);
  std::size_t next = 0;
  // Hands out the next count sectors in one run and returns the first. A marker is written to each
  // of their FAT slots; kFreeSector means no marker, and the sectors are chained instead. A count
  // of 0 takes nothing and returns kEndOfChain.
  auto place = [&](std::size_t count, std::uint32_t marker) {
    const std::size_t first = next;
    for (std::size_t k = 0; k < count; ++k) {
      fat[next] = marker != kFreeSector ? marker : k + 1 < count ? static_cast<std::uint32_t>(next + 1) : kEndOfChain;
      ++next;
    }
    return count ? static_cast<std::uint32_t>(first) : kEndOfChain;
  };
  // The order of these calls is the order of the parts in the file. There is at least the root's
  // directory sector, so there is a FAT sector too, and it is sector 0.
  const std::uint32_t firstFat = place(fatSectors, kFatSector);
  const std::uint32_t firstDifat = place(difatSectors, kDifatSector);
  const std::uint32_t firstDir = place(dirSectors, kFreeSector);
  const std::uint32_t firstMiniFat = place(miniFatSectors, kFreeSector);
  // In this format the root entry's start and size describe the mini stream.
  nodes[0].start = place(miniSectors, kFreeSector);
  nodes[0].size = mini.size();
  for (Node& n : nodes) {
    if (n.type != kStream || n.size < kMiniCutoff) continue;
    const std::size_t count = Ceil(n.size, ss);
    n.start = place(count, kFreeSector);
    // Changes the chain, not the run: a stream in sectors 10 to 12 now starts at 11 and goes on to
    // 10 and then 12. With two sectors, the old first one ends the chain.
    if (options.splitStreams && count >= 2) {
      const std::uint32_t first = n.start;
      fat[first + 1] = first;
      fat[first] = count > 2 ? first + 2 : kEndOfChain;
      n.start = first + 1;
    }
  }

  // The extra sector is the header's. Sector 0 starts after it, which is why sector() adds 1.
  std::vector<std::uint8_t> out((total + 1) * ss, 0);
  auto sector = [&](std::size_t s) { return (s + 1) * ss; };
  static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(out.data(), kSignature, 8);
  Put16(out, 24, 0x003E);
  Put16(out, 26, options.sectorShift == 9 ? 3 : 4);
  Put16(out, 28, 0xFFFE);
  Put16(out, 30, static_cast<std::uint16_t>(options.sectorShift));
  // Has to agree with kMiniSector: 1 << 6 is 64.
  Put16(out, 32, 6);
  // Version 3 of the format requires 0 here; version 4 stores the count.
  Put32(out, 40, options.sectorShift == 9 ? 0 : static_cast<std::uint32_t>(dirSectors));
  Put32(out, 44, static_cast<std::uint32_t>(fatSectors));
  Put32(out, 48, firstDir);
  Put32(out, 56, kMiniCutoff);
  Put32(out, 60, firstMiniFat);
  Put32(out, 64, static_cast<std::uint32_t>(miniFatSectors));
  Put32(out, 68, firstDifat);
  Put32(out, 72, static_cast<std::uint32_t>(difatSectors));
  // The FAT sectors are listed first in the header, then in the DIFAT sectors, whose last word links the next.
  std::size_t listed = 0;
  // listed runs on into the DIFAT loop below, so each FAT sector is listed once.
  for (std::size_t k = 0; k < kHeaderFatSlots; ++k) {
    Put32(out, 76 + 4 * k, listed < fatSectors ? static_cast<std::uint32_t>(firstFat + listed++) : kFreeSector);
  }
  for (std::size_t d = 0; d < difatSectors; ++d) {
    const std::size_t at = sector(firstDifat + d);
    for (std::size_t k = 0; k + 1 < perSector; ++k) {
      Put32(out, at + 4 * k, listed < fatSectors ? static_cast<std::uint32_t>(firstFat + listed++) : kFreeSector);
    }
    Put32(out, at + ss - 4, d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
  }
  for (std::size_t k = 0; k < fat.size(); ++k) Put32(out, sector(firstFat) + 4 * k, fat[k]);

  // Directory sectors are consecutive, so entry i lies at a fixed place; unused slots carry no links.
  for (std::size_t i = 0; i < dirSectors * ss / kEntrySize; ++i) {
    const std::size_t at = sector(firstDir) + i * kEntrySize;
    // The buffer starts as zeros, and 0 is the root's own index, so a link left at zero would
    // point to the root.
    Put32(out, at + 68, kNoEntry);
    Put32(out, at + 72, kNoEntry);
    Put32(out, at + 76, kNoEntry);
    if (i >= nodes.size()) continue;
    const Node& n = nodes[i];
    for (std::size_t c = 0; c < n.name.size(); ++c) Put16(out, at + 2 * c, n.name[c]);
    // The length is in bytes and includes the closing zero: "Root Entry" gives (10 + 1) * 2 = 22.
    Put16(out, at + 64, static_cast<std::uint16_t>((n.name.size() + 1) * 2));
    out[at + 66] = n.type;
    out[at + 67] = n.colour;
    Put32(out, at + 68, n.left);
    Put32(out, at + 72, n.right);
    Put32(out, at + 76, n.child);
    Put32(out, at + 116, n.type == kStorage ? 0 : n.start);
    Put64(out, at + 120, n.size);
  }
  for (std::size_t k = 0; k < miniFat.size(); ++k) Put32(out, sector(firstMiniFat) + 4 * k, miniFat[k]);
  // Without a mini FAT, firstMiniFat is kEndOfChain and the range below would lie far outside the
  // buffer. The 0xFF bytes read as kFreeSector for the unused slots.
  if (miniFatSectors) {
    std::fill(out.begin() + sector(firstMiniFat) + 4 * miniFat.size(),
              out.begin() + sector(firstMiniFat + miniFatSectors), 0xFF);
  }
  // With no mini stream the root's start is kEndOfChain, so offset 0 stands in and nothing is
  // copied.
  std::copy(mini.begin(), mini.end(), out.begin() + (mini.empty() ? 0 : sector(nodes[0].start)));
  // Each sector of a long stream goes where its chain puts it.
  for (const Node& n : nodes) {
    if (n.type != kStream || n.size < kMiniCutoff) continue;
    std::uint32_t s = n.start;
    // After the last sector s becomes kEndOfChain, but at has then reached the size and the loop
    // ends before s is used. What a stream leaves of its last sector stays zero.
    for (std::size_t at = 0; at < n.size; at += ss, s = fat[s]) {
      const auto from = n.bytes->begin() + static_cast<std::ptrdiff_t>(at);
      std::copy(from, from + static_cast<std::ptrdiff_t>(std::min(ss, n.size - at)), out.begin() + sector(s));
    }
  }
  return out;
}

}  // namespace vornug::test

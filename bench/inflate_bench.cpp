// Inflating the corpus' compressed Parasolid sections with each inflater Debian offers, in one run.
//
//   inflate_bench [CORPUS_DIR] [--rounds N]
//
// Every compressed section the facts list is taken from its part with the library before any timing. Each inflater
// then inflates all of them, round after round: the streaming ones into a 64 KB piece (isa-l's also into 1 MB
// pieces), the whole-buffer ones into a buffer of the output's size, given the size known from an earlier pass (the
// format stores no inflated size, so a reader would have to find it: the last line finds it by doubling from four
// times the input). Each figure is the median of the rounds. Every output is checked against zlib's, byte for byte.

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "file/generic_header.h"
#include "file/mem_stream.h"
#include "vornug/engine/system.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
// Shared by the zlib and isa-l streaming runs so that both hand over output in equal steps;
// WithZlib keeps a buffer of this size on the stack.
constexpr std::size_t kPiece = 64 * 1024;

// One compressed section, owning its bytes. The inflated size stays 0 until main's first zlib pass
// fills it in, and the whole-buffer inflaters rely on it.
struct Section {
  Bytes zlib;
  std::size_t inflated = 0;
};

// Walks the facts and copies out each section's raw zlib bytes. The copies are needed because each
// reader, and the stream buffer the data pointer leads into, is gone by the next file. Parts or
// sections that cannot be opened, found or bounded are passed over silently.
std::vector<Section> CompressedSections(const fs::path& corpus) {
  std::ifstream in(corpus / "facts.json");
  const auto facts = nlohmann::json::parse(in);
  std::vector<Section> sections;
  for (const auto& [name, f] : facts.items()) {
    if (!f.value("compressed", false)) continue;
    VORNUgDataReader reader(VORNFilePath(corpus / name), false);
    if (!reader.IsValid() || !reader.GetStream()) continue;
    VORNUgMemStream& stream = *reader.GetStream();
    stream.SetCompressedFlag(false);
    for (const auto& s : f["parasolid"]) {
      VORNUgPrtSectionInfo* entry = nullptr;
      if (!reader.FindSection(s["id"].get<int>(), entry)) continue;
      // Must come before the size and offset are used: the size is taken from the entry it fills,
      // and the data is taken to start where it leaves the stream.
      vornug::ReadGenericHeaderFields(*entry, stream, reader.GetVersion(), false, nullptr);
      const int size = entry->GetSize();
      // Guards the reads below: an empty or negative size, or one running past the end of the
      // stream, would make the copy leave the buffer.
      if (size <= 0 || size > stream.BytesLeft()) continue;
      const std::uint8_t* data = stream.GetBuffer().data() + stream.GetOffset();
      // A zlib stream with the usual 32 KB window starts with 0x78, the letter x; anything else is
      // not taken as compressed.
      if (data[0] != 'x') continue;
      sections.push_back({Bytes(data, data + size), 0});
    }
  }
  return sections;
}

// Each inflater hands its output to `take` piece by piece; false on any failure.
using Take = std::function<void(const std::uint8_t*, std::size_t)>;

// An output of 150,000 bytes reaches take as pieces of 65,536, 65,536 and 18,928. Pieces are
// handed over before the result is known, so a caller must discard them when this returns false.
bool WithZlib(const Section& s, const Take& take) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::uint8_t piece[kPiece];
  z.next_in = const_cast<Bytef*>(s.zlib.data());
  z.avail_in = static_cast<uInt>(s.zlib.size());
  int rc = Z_OK;
  // Ends on the stream's end or on any error. Truncated input ends it too, since inflate returns
  // Z_BUF_ERROR once it can make no progress.
  while (rc == Z_OK) {
    z.next_out = piece;
    z.avail_out = sizeof piece;
    rc = inflate(&z, Z_NO_FLUSH);
    take(piece, sizeof piece - z.avail_out);
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

bool WithIsalInPieces(const Section& s, const Take& take, std::size_t pieceSize) {
  // Static, so the state and the piece buffer are reused from call to call; the function is
  // therefore not reentrant, and the init must run each time to clear the last section's state.
  static inflate_state state;
  isal_inflate_init(&state);
  // Set after the init, which resets it. It makes isa-l expect the zlib header and trailer instead
  // of bare deflate data.
  state.crc_flag = ISAL_ZLIB;
  state.next_in = const_cast<std::uint8_t*>(s.zlib.data());
  state.avail_in = static_cast<std::uint32_t>(s.zlib.size());
  static Bytes piece;
  piece.resize(pieceSize);
  // The return code cannot end the loop: isa-l also reports OK when the piece is full or the input
  // has run out, so the block state decides.
  while (state.block_state != ISAL_BLOCK_FINISH) {
    state.next_out = piece.data();
    state.avail_out = static_cast<std::uint32_t>(piece.size());
    const int rc = isal_inflate(&state);
    const std::size_t produced = piece.size() - state.avail_out;
    take(piece.data(), produced);
    if (rc != ISAL_DECOMP_OK) return false;
    // Truncated input gives OK with no output and nothing left to read; without this test the loop
    // would never end.
    if (produced == 0 && state.avail_in == 0 && state.block_state != ISAL_BLOCK_FINISH) return false;
  }
  return true;
}

bool WithIsal(const Section& s, const Take& take) { return WithIsalInPieces(s, take, kPiece); }
bool WithIsalLargePieces(const Section& s, const Take& take) { return WithIsalInPieces(s, take, 1 << 20); }

// The whole output at once, into a buffer of the size known from an earlier pass.
bool WithIsalKnown(const Section& s, const Take& take) {
  static inflate_state state;
  static Bytes out;
  // At least one byte, so that a section with empty output still has a real buffer. The static
  // vector keeps its capacity, but growing again after a smaller section zero-fills the added
  // part, which counts in the time.
  out.resize(std::max<std::size_t>(s.inflated, 1));
  isal_inflate_init(&state);
  state.crc_flag = ISAL_ZLIB;
  state.next_in = const_cast<std::uint8_t*>(s.zlib.data());
  state.avail_in = static_cast<std::uint32_t>(s.zlib.size());
  state.next_out = out.data();
  state.avail_out = static_cast<std::uint32_t>(out.size());
  if (isal_inflate_stateless(&state) != ISAL_DECOMP_OK) return false;
  take(out.data(), state.total_out);
  return true;
}

// Allocated on first use and kept for the whole process. That first use falls in main's untimed
// check, so no round pays for it. One decompressor must not serve two threads at once.
libdeflate_decompressor* Deflater() {
  static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  return d;
}

bool WithLibdeflateKnown(const Section& s, const Take& take) {
  static Bytes out;
  out.resize(std::max<std::size_t>(s.inflated, 1));
  std::size_t produced = 0;
  // Passing the produced count lets libdeflate accept an output shorter than the buffer; with a
  // null pointer it would demand an exact fit.
  const auto rc = libdeflate_zlib_decompress(Deflater(), s.zlib.data(), s.zlib.size(), out.data(), out.size(),
                                             &produced);
  if (rc != LIBDEFLATE_SUCCESS) return false;
  take(out.data(), produced);
  return true;
}

// Each retry starts again from the first input byte. For 1,000 bytes that inflate to 10,000,
// buffers of 4,000 and 8,000 fail and 16,000 succeeds. The input must not be empty, as doubling
// zero would never grow; CompressedSections keeps only positive sizes.
bool WithLibdeflateGuessed(const Section& s, const Take& take) {
  Bytes out(4 * s.zlib.size());
  for (;;) {
    std::size_t produced = 0;
    const auto rc = libdeflate_zlib_decompress(Deflater(), s.zlib.data(), s.zlib.size(), out.data(), out.size(),
                                               &produced);
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE) {
      out.resize(out.size() * 2);
      continue;
    }
    if (rc != LIBDEFLATE_SUCCESS) return false;
    take(out.data(), produced);
    return true;
  }
}

// Sorts its own copy and needs at least one value, which main's minimum of one round provides. For
// 3, 1, 4, 2 it gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path corpus = fs::path(VORNUG_SHARED_DIR) / "corpus";
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      // Zero, a negative number or text that is no number becomes one round.
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      corpus = arg;
    }
  }
  VORNUgLoader();
  std::vector<Section> sections = CompressedSections(corpus);
  // The library can stop here because the sections own their bytes.
  VORNUgUnloader();

  // Runs parallel to the sections: the same index means the same section.
  std::vector<Bytes> expected(sections.size());
  std::size_t in = 0, out = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Bytes& e = expected[i];
    if (!WithZlib(sections[i], [&e](const std::uint8_t* p, std::size_t n) { e.insert(e.end(), p, p + n); })) {
      std::cerr << "section " << i << " does not inflate with zlib\n";
    }
    // Must be set before the inflaters run, as the known-size ones allocate by it.
    sections[i].inflated = e.size();
    in += sections[i].zlib.size();
    out += e.size();
  }
  std::printf("%zu compressed sections, %.2f MB in, %.2f MB out; %d rounds\n", sections.size(), in / 1e6, out / 1e6,
              rounds);

  struct Inflater {
    const char* name;
    bool (*run)(const Section&, const Take&);
  };
  // The zlib entry must stay first, since the first median becomes the divisor for all the ratios.
  const Inflater inflaters[] = {{"zlib (streaming)", WithZlib},
                                {"isa-l (streaming, zlib wrapper)", WithIsal},
                                {"isa-l (streaming, 1 MB pieces)", WithIsalLargePieces},
                                {"isa-l (whole buffer, size known)", WithIsalKnown},
                                {"libdeflate (whole buffer, size known)", WithLibdeflateKnown},
                                {"libdeflate (whole buffer, size found)", WithLibdeflateGuessed}};
  double zlibTime = 0;
  for (const Inflater& inflater : inflaters) {
    std::size_t wrong = 0;
    // Untimed check of every section, which also allocates the static buffers before the clock
    // starts.
    for (std::size_t i = 0; i < sections.size(); ++i) {
      Bytes got;
      const bool ok =
          inflater.run(sections[i], [&got](const std::uint8_t* p, std::size_t n) { got.insert(got.end(), p, p + n); });
      if (!ok || got != expected[i]) ++wrong;
    }
    std::vector<double> times;
    // Volatile, so the read of each piece's last byte in the timed loop cannot be optimised away.
    volatile std::uint8_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
      const auto start = Clock::now();
      for (const Section& s : sections) {
        inflater.run(s, [&sink](const std::uint8_t* p, std::size_t n) {
          if (n > 0) sink = sink + p[n - 1];
        });
      }
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double t = Median(times);
    if (zlibTime == 0) zlibTime = t;
    // For 200 MB of output in 0.5 s, against 1 s for zlib, this prints 500.0 ms, 400 MB/s and
    // 0.50.
    std::printf("%-40s %7.1f ms, %6.0f MB/s out, %.2f of zlib's time; %zu outputs differ from zlib's\n", inflater.name,
                t * 1e3, out / 1e6 / t, t / zlibTime, wrong);
  }
  return 0;
}

/*
 * Checks the platform's zlib inflater against streams packed here with zlib itself, going into
 * memory, a stdio stream, a bare descriptor and a caller's sink. The helpers make three kinds of
 * plain data, chosen for size and compressibility so that each check runs over both small and
 * streamed output. Each test packs them, inflates them and compares the bytes, the counts in the
 * result and the status. Failures are provoked by cutting or flipping bytes, by a limit one byte
 * too low and by targets that refuse writes. The file targets also check where the output starts
 * and that a failed stream leaves nothing ahead of it.
 */
#include "platform/base/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using VORNInflate::Status;

// compressBound gives the worst case for this size, so the buffer suffices even for data that do
// not shrink. compress then overwrites size with the length really used, and the resize drops the
// unused tail, which would otherwise look like bytes after the stream.
Bytes Deflate(const Bytes& plain) {
  uLongf size = compressBound(plain.size());
  Bytes out(size);
  EXPECT_EQ(compress(out.data(), &size, plain.data(), plain.size()), Z_OK);
  out.resize(size);
  return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(std::size_t n) {
  Bytes b(n);
  // The phrase has 19 characters, and every 1000 bytes the shift added to them goes round 0, 1, 2.
  // At i = 1000 the index is 12, a 'y', and the shift 1, giving 'z'. The text is thus very
  // repetitive and deflates to far less than its size.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>("PS solid body data "[i % 19] + i / 1000 % 3);
  return b;
}

// Like Parasolid data, about half of what this holds is redundant: it deflates to some half its size.
Bytes Mixed(std::size_t n) {
  Bytes b(n);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps, so the sequence is the same on every run. The letter comes from
    // bits 16 to 19 because the low bits of such a generator repeat after few steps. Sixteen
    // letters carry four bits in each byte of eight, which is why about half is redundant.
    x = x * 1103515245u + 12345u;
    b[i] = static_cast<std::uint8_t>('A' + (x >> 16) % 16);
  }
  return b;
}

// Output that fits in a few times the input's size is inflated whole into one buffer, other output is streamed in
// pieces: all give the same.
std::vector<Bytes> SmallLargeAndStreamed() { return {Text(5'000), Mixed(600'000), Text(300'000)}; }

TEST(Inflate, IntoMemoryAndFile) {
  for (const Bytes& plain : SmallLargeAndStreamed()) {
    const std::size_t n = plain.size();
    Bytes packed = Deflate(plain);
    ASSERT_EQ(packed[0], 'x');
    const std::size_t streamEnd = packed.size();
    packed.insert(packed.end(), {1, 2, 3});  // what follows the stream is not read

    // One byte is there beforehand, so a call that cleared or overwrote the vector would fail the
    // size and content checks below.
    Bytes out{7};
    const auto r = VORNInflate::InflateToMemory(packed.data(), packed.size(), out, plain.size());
    EXPECT_TRUE(r.IsSuccess()) << n;
    EXPECT_EQ(r.consumed, streamEnd) << n;
    EXPECT_EQ(r.written, plain.size()) << n;
    ASSERT_EQ(out.size(), plain.size() + 1) << n;
    EXPECT_EQ(Bytes(out.begin() + 1, out.end()), plain) << "appended after what was there, " << n;

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("HEADER", file);
    EXPECT_TRUE(VORNInflate::decompressUsingZlib(packed.data(), packed.size(), file)) << n;
    // The stream goes on where the inflated bytes end.
    EXPECT_EQ(std::ftell(file), static_cast<long>(6 + plain.size())) << n;
    std::fputs("END", file);
    // What the stream holds goes first, then the bytes given to go before the output.
    const Bytes before{'<', '>'};
    EXPECT_TRUE(VORNInflate::InflateToFile(packed.data(), packed.size(), file, before).IsSuccess()) << n;
    // Two copies of the output with 6, 3 and 2 bytes around them: for n = 5000 the position is 6 +
    // 5000 + 3 + 2 + 5000 = 10011.
    EXPECT_EQ(std::ftell(file), static_cast<long>(6 + plain.size() + 3 + 2 + plain.size())) << n;
    std::rewind(file);
    // The buffer has one byte more than the file should, so a surplus byte would make fread return
    // more than back.size() - 1.
    Bytes back(6 + plain.size() + 3 + 2 + plain.size() + 1);
    EXPECT_EQ(std::fread(back.data(), 1, back.size(), file), back.size() - 1) << n;
    std::fclose(file);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 6), (Bytes{'H', 'E', 'A', 'D', 'E', 'R'})) << n;
    EXPECT_EQ(Bytes(back.begin() + 6, back.begin() + 6 + n), plain) << n;
    EXPECT_EQ(Bytes(back.begin() + 6 + n, back.begin() + 6 + n + 5), (Bytes{'E', 'N', 'D', '<', '>'})) << n;
    EXPECT_EQ(Bytes(back.begin() + 6 + n + 5, back.end() - 1), plain) << n;
  }
}

TEST(Inflate, BytesBeforeTheOutputGoOnlyWithAStreamThatInflates) {
  const Bytes before{'h', 'e', 'a', 'd'};
  Bytes damaged = Deflate(Text(5'000));
  // The flipped byte lies in the middle of the deflated data, past the header, so the damage shows
  // only once inflating is under way. The expected file is empty all the same: the bytes given to
  // go first must wait until the stream has proved good.
  damaged[damaged.size() / 2] ^= 0x5A;
  struct Case {
    const char* name;
    Bytes input;
    bool inflates;
    Bytes expected;
  } const cases[] = {
      {"output", Deflate(Text(5'000)), true, Concat(before, Text(5'000))},
      {"large output", Deflate(Mixed(600'000)), true, Concat(before, Mixed(600'000))},
      {"streamed output", Deflate(Text(300'000)), true, Concat(before, Text(300'000))},
      {"no output", Deflate({}), true, before},
      {"damaged", damaged, false, {}},
  };
  // Through the stream handle, and to its descriptor alone.
  for (const bool toDescriptor : {false, true}) {
    for (const Case& c : cases) {
      std::FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      const VORNInflate::Result r =
          toDescriptor ? VORNInflate::InflateToDescriptor(c.input.data(), c.input.size(), fileno(file), before)
                       : VORNInflate::InflateToFile(c.input.data(), c.input.size(), file, before);
      EXPECT_EQ(r.IsSuccess(), c.inflates) << c.name << ", " << toDescriptor;
      std::fflush(file);
      std::rewind(file);
      // Room for one byte beyond the expected ones lets surplus output show up; the resize then
      // cuts the buffer to what was read, so a short file differs too.
      Bytes back(c.expected.size() + 1);
      back.resize(std::fread(back.data(), 1, back.size(), file));
      std::fclose(file);
      EXPECT_EQ(back, c.expected) << c.name << ", " << toDescriptor;
    }
  }
  // A descriptor that takes no bytes, or none at all.
  const Bytes packed = Deflate(Text(5'000));
  // On Linux this device opens for writing but fails each write as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(VORNInflate::InflateToDescriptor(packed.data(), packed.size(), fileno(full), before).status,
            Status::kWriteFailed);
  std::fclose(full);
  EXPECT_EQ(VORNInflate::InflateToDescriptor(packed.data(), packed.size(), -1, before).status, Status::kWriteFailed);
}

TEST(Inflate, ReportsEveryFailure) {
  for (const Bytes& plain : SmallLargeAndStreamed()) {
    const std::size_t n = plain.size();
    const Bytes packed = Deflate(plain);
    Bytes corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0x5A;
    Bytes badChecksum = packed;
    // The last byte belongs to the checksum that ends a zlib stream. The data before it inflate
    // correctly, so this case fails only if the checksum is compared.
    badChecksum.back() ^= 1;
    // 'P' is 0x50, whose low four bits are not the 8 that stands for deflate in a zlib header.
    const Bytes notZlib = {'P', 'S', 0, 1, 2, 3};
    struct Case {
      const char* name;
      Bytes input;
      std::uint64_t limit;
      Status expected;
    } const cases[] = {
        {"cut short", Bytes(packed.begin(), packed.begin() + packed.size() / 2), VORNInflate::kNoLimit,
         Status::kTruncated},
        {"header only", Bytes(packed.begin(), packed.begin() + 2), VORNInflate::kNoLimit, Status::kTruncated},
        {"empty", {}, VORNInflate::kNoLimit, Status::kTruncated},
        {"damaged data", corrupt, VORNInflate::kNoLimit, Status::kCorrupt},
        {"damaged checksum", badChecksum, VORNInflate::kNoLimit, Status::kCorrupt},
        {"not a zlib stream", notZlib, VORNInflate::kNoLimit, Status::kCorrupt},
        {"over the limit", packed, plain.size() - 1, Status::kTooLarge},
    };
    for (const Case& c : cases) {
      Bytes out;
      const auto r = VORNInflate::InflateToMemory(c.input.data(), c.input.size(), out, c.limit);
      EXPECT_EQ(r.status, c.expected) << c.name << ", " << n;
      // A failure may leave the part inflated so far in the vector, but not more than the limit,
      // and written must agree with what is there.
      EXPECT_LE(out.size(), c.limit) << c.name << ", " << n;
      EXPECT_EQ(out.size(), r.written) << c.name << ", " << n;
    }
  }
}

TEST(Inflate, ShortWriteFails) {
  for (const Bytes& plain : SmallLargeAndStreamed()) {
    const std::size_t n = plain.size();
    const Bytes packed = Deflate(plain);
    std::size_t taken = 0;
    const auto r = VORNInflate::Inflate(packed.data(), packed.size(), [&](const std::uint8_t*, std::size_t piece) {
      taken += piece;
      // The sink refuses as soon as it has been given half the output. Output handed over in one
      // piece is refused at once, and written must still be below n, so a refused piece does not
      // count as written.
      return taken < n / 2;
    });
    EXPECT_EQ(r.status, Status::kWriteFailed) << n;
    EXPECT_LT(r.written, n) << n;
  }
  const Bytes packed = Deflate(Text(200'000));
  EXPECT_FALSE(VORNInflate::decompressUsingZlib(packed.data(), packed.size(), nullptr));
  // A file opened for reading takes no bytes.
  std::FILE* readOnly = std::fopen("/dev/null", "rb");
  ASSERT_NE(readOnly, nullptr);
  EXPECT_FALSE(VORNInflate::decompressUsingZlib(packed.data(), packed.size(), readOnly));
  std::fclose(readOnly);
}

}  // namespace

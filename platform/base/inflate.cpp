#include "platform/base/inflate.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace VORNInflate {

namespace {

// The output is taken in pieces of this size. Each piece ends with the inflater copying its window of the last 32 KB,
// so a larger piece copies less; this one costs no more memory than the stream buffer it gave up.
constexpr std::size_t kPiece = 128 * 1024;
// The inflater counts its input in 32 bits; longer inputs are fed in parts.
constexpr std::size_t kMaxFeed = 1u << 30;
// A stream is inflated in one call into one buffer when its output fits: Parasolid data inflates to between 1.3 and 4
// times its size, so the buffer has room for four times the input, and at least kLeastRoom. Its pages are taken only
// as the output fills them.
constexpr std::size_t kExpansion = 4;
constexpr std::size_t kLeastRoom = 64 * 1024;
// Output past this size is streamed, so that memory stays bounded whatever a stream holds. Parasolid data seldom
// inflates to less than twice its size: a longer input than half the bound is streamed at once.
constexpr std::size_t kMostRoom = 8 * 1024 * 1024;
constexpr std::size_t kWholeInput = kMostRoom / 2;

// All of `first` and then all of `second` to the descriptor, in one call unless a write comes up short or is
// interrupted.
bool WriteAll(int fd, std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
  iovec parts[] = {{const_cast<std::uint8_t*>(first.data()), first.size()},
                   {const_cast<std::uint8_t*>(second.data()), second.size()}};
  iovec* next = parts;
  int left = 2;
  while (left > 0) {
    if (next->iov_len == 0) {
      ++next;
      --left;
      continue;
    }
    const ssize_t put = ::writev(fd, next, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    for (auto done = static_cast<std::size_t>(put); done > 0;) {
      const std::size_t taken = std::min(done, next->iov_len);
      next->iov_base = static_cast<std::uint8_t*>(next->iov_base) + taken;
      next->iov_len -= taken;
      done -= taken;
      if (next->iov_len == 0) {
        ++next;
        --left;
      }
    }
  }
  return true;
}

// The whole-buffer inflater's state is cleared when it is made, which costs as much as inflating a small section: one
// serves every stream of a thread.
libdeflate_decompressor* WholeInflater() {
  thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  return inflater.get();
}

// The stream inflated whole into one buffer, which goes to the sink in one piece. Nothing when the output does not fit
// or the stream does not inflate: the streaming inflater then reads it from the start and tells how it fails.
std::optional<Result> InflateWhole(const std::uint8_t* data, std::size_t size, const Sink& sink,
                                   std::uint64_t limit) {
  libdeflate_decompressor* const inflater = WholeInflater();
  if (!inflater) return std::nullopt;
  const std::size_t room = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::clamp(kExpansion * size, kLeastRoom, kMostRoom), limit));
  const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(room);
  std::size_t consumed = 0;
  std::size_t produced = 0;
  if (libdeflate_zlib_decompress_ex(inflater, data, size, out.get(), room, &consumed, &produced) !=
      LIBDEFLATE_SUCCESS) {
    return std::nullopt;
  }
  Result result{Status::kOk, consumed, 0};
  if (produced > 0 && !sink(out.get(), produced)) {
    result.status = Status::kWriteFailed;
    return result;
  }
  result.written = produced;
  return result;
}

// The streaming inflater with the zlib wrapper: it checks the header and the Adler-32 checksum after the data, keeps
// its window in its own state, and hands the output back piece by piece. It inflates the corpus' Parasolid data in a
// little over half of zlib's time, to the same bytes.
Result InflateStreaming(const std::uint8_t* data, std::size_t size, const Sink& sink, std::uint64_t limit) {
  Result result;
  // The state holds the window and the decoding tables (some 90 KB): on the heap, and not cleared twice.
  const std::unique_ptr<inflate_state> state(new inflate_state);
  isal_inflate_init(state.get());
  state->crc_flag = ISAL_ZLIB;
  auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(kPiece);
  std::size_t fed = 0;
  while (state->block_state != ISAL_BLOCK_FINISH) {
    if (state->avail_in == 0 && fed < size) {
      const std::size_t n = std::min(size - fed, kMaxFeed);
      state->next_in = const_cast<std::uint8_t*>(data + fed);
      state->avail_in = static_cast<std::uint32_t>(n);
      fed += n;
    }
    state->next_out = piece.get();
    state->avail_out = kPiece;
    const int rc = isal_inflate(state.get());
    const std::size_t produced = kPiece - state->avail_out;
    // A preset dictionary is not part of the format's streams, and is refused as damage.
    if (rc != ISAL_DECOMP_OK) {
      result.status = Status::kCorrupt;
      break;
    }
    if (produced > limit - result.written) {
      result.status = Status::kTooLarge;
      break;
    }
    if (produced > 0 && !sink(piece.get(), produced)) {
      result.status = Status::kWriteFailed;
      break;
    }
    result.written += produced;
    // No output with room for it and all input given: the stream is cut short.
    if (state->block_state != ISAL_BLOCK_FINISH && produced == 0 && state->avail_in == 0 && fed == size) {
      result.status = Status::kTruncated;
      break;
    }
  }
  // The inflater reads ahead into a bit buffer; whole bytes left in it at the end are not part of the stream.
  const std::size_t unread = state->block_state == ISAL_BLOCK_FINISH && state->read_in_length > 0
                                 ? static_cast<std::size_t>(state->read_in_length) / 8
                                 : 0;
  result.consumed = fed - state->avail_in - std::min(unread, fed - state->avail_in);
  return result;
}

}  // namespace

// Nearly every Parasolid section goes through the whole-buffer inflater, which is faster than the streaming one on
// sections of any size and checks the same header and checksum. Output too large for its buffer is streamed.
Result Inflate(const std::uint8_t* data, std::size_t size, const Sink& sink, std::uint64_t limit) {
  if (size <= kWholeInput) {
    if (const std::optional<Result> whole = InflateWhole(data, size, sink, limit)) return *whole;
  }
  return InflateStreaming(data, size, sink, limit);
}

Result InflateToFile(const std::uint8_t* data, std::size_t size, std::FILE* file, std::uint64_t limit) {
  return InflateToFile(data, size, file, {}, limit);
}

Result InflateToFile(const std::uint8_t* data, std::size_t size, std::FILE* file, std::span<const std::uint8_t> before,
                     std::uint64_t limit) {
  if (!file) return Result{Status::kWriteFailed, 0, 0};
  // The pieces go straight to the descriptor: through the stream's buffer every inflated byte would be copied once
  // more. What the stream holds goes out first, and the stream learns the new position after.
  if (std::fflush(file) != 0) return Result{Status::kWriteFailed, 0, 0};
  const int fd = fileno(file);
  const Result result = InflateToDescriptor(data, size, fd, before, limit);
  const bool wrote = result.written > 0 || result.status == Status::kWriteFailed ||
                     (result.IsSuccess() && !before.empty());
  if (wrote) {
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || fseeko(file, at, SEEK_SET) != 0) return Result{Status::kWriteFailed, result.consumed, result.written};
  }
  return result;
}

Result InflateToDescriptor(const std::uint8_t* data, std::size_t size, int fd, std::span<const std::uint8_t> before,
                           std::uint64_t limit) {
  if (fd < 0) return Result{Status::kWriteFailed, 0, 0};
  const auto put = [fd, &before](std::span<const std::uint8_t> piece) {
    const bool whole = WriteAll(fd, before, piece);
    before = {};
    return whole;
  };
  Result result =
      Inflate(data, size, [&put](const std::uint8_t* p, std::size_t n) { return put({p, n}); }, limit);
  // A stream that inflates to nothing still puts `before` out.
  if (result.IsSuccess() && !before.empty() && !put({})) result.status = Status::kWriteFailed;
  return result;
}

Result InflateToMemory(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                       std::uint64_t limit) {
  return Inflate(
      data, size,
      [&out](const std::uint8_t* p, std::size_t n) {
        out.insert(out.end(), p, p + n);
        return true;
      },
      limit);
}

bool decompressUsingZlib(const std::uint8_t* data, std::size_t size, std::FILE* file) {
  return InflateToFile(data, size, file).IsSuccess();
}

}  // namespace VORNInflate

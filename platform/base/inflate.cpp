#include "platform/base/inflate.h"

#include <zlib.h>

#include <algorithm>

namespace VORNInflate {

namespace {

constexpr std::size_t kPiece = 64 * 1024;
// zlib counts its input in unsigned int; longer inputs are fed in parts.
constexpr std::size_t kMaxFeed = 1u << 30;

}  // namespace

Result Inflate(const std::uint8_t* data, std::size_t size, const Sink& sink, std::uint64_t limit) {
  Result result;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    result.status = Status::kCorrupt;
    return result;
  }
  std::uint8_t piece[kPiece];
  std::size_t fed = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && fed < size) {
      const std::size_t n = std::min(size - fed, kMaxFeed);
      z.next_in = const_cast<Bytef*>(data + fed);
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    z.next_out = piece;
    z.avail_out = sizeof piece;
    rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = sizeof piece - z.avail_out;
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
      result.status = Status::kCorrupt;
      break;
    }
    if (produced > limit - result.written) {
      result.status = Status::kTooLarge;
      break;
    }
    if (produced > 0 && !sink(piece, produced)) {
      result.status = Status::kWriteFailed;
      break;
    }
    result.written += produced;
    // No progress with all input given: the stream is cut short.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && produced == 0 && z.avail_in == 0 && fed == size)) {
      result.status = Status::kTruncated;
      break;
    }
  }
  result.consumed = fed - z.avail_in;
  inflateEnd(&z);
  return result;
}

Result InflateToFile(const std::uint8_t* data, std::size_t size, std::FILE* file, std::uint64_t limit) {
  if (!file) return Result{Status::kWriteFailed, 0, 0};
  return Inflate(
      data, size, [file](const std::uint8_t* p, std::size_t n) { return std::fwrite(p, 1, n, file) == n; }, limit);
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

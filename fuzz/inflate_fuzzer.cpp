// The inflater against zlib on any input: both succeed with the same bytes, or both fail. Half the inputs are taken
// as a stream as they stand; the other half are deflated by zlib first and then damaged in one byte, so that the
// fuzzer reaches deep into valid streams.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's own reading of the stream: the output, or false on any failure.
bool ZlibInflate(const Bytes& in, Bytes& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::uint8_t piece[4096];
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = piece;
    z.avail_out = sizeof piece;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), piece, piece + (sizeof piece - z.avail_out));
    if (out.size() > (1u << 24)) break;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  Bytes stream;
  if (data[0] & 1) {
    uLongf packedSize = compressBound(size - 4);
    stream.resize(packedSize);
    if (compress(stream.data(), &packedSize, data + 4, size - 4) != Z_OK) return 0;
    stream.resize(packedSize);
    stream[(data[1] | data[2] << 8) % stream.size()] ^= data[3];
  } else {
    stream.assign(data + 1, data + size);
  }
  Bytes expected;
  const bool zlibOk = ZlibInflate(stream, expected);
  Bytes got;
  const auto result = VORNInflate::InflateToMemory(stream.data(), stream.size(), got, 1u << 24);
  if (expected.size() > (1u << 24)) return 0;
  if (result.IsSuccess() != zlibOk) __builtin_trap();
  if (zlibOk && got != expected) __builtin_trap();
  return 0;
}

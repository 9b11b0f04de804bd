#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "platform/base/export.h"

// Inflating zlib streams (the compressed data of a part file begins with the zlib header byte 'x').
namespace VORNInflate {

enum class Status {
  kOk,
  kCorrupt,      // not a zlib stream, or its data or checksum is damaged
  kTruncated,    // the input ends before the stream does
  kTooLarge,     // the output would pass the caller's limit
  kWriteFailed,  // the output took fewer bytes than it was given
};

struct Result {
  Status status = Status::kOk;
  std::uint64_t consumed = 0;  // input bytes up to the end of the stream, or up to the failure
  std::uint64_t written = 0;   // output bytes delivered
  bool IsSuccess() const { return status == Status::kOk; }
};

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// Takes a piece of output; false when it could not keep all of it.
using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

// Inflates the zlib stream at the start of `data` into `sink`: in one piece when the output fits in a buffer of a few
// times the input's size (8 MB at most), otherwise piece by piece, so memory stays bounded whatever the output's size.
// Bytes after the end of the stream are left alone.
VORN_PLATFORM_API Result Inflate(const std::uint8_t* data, std::size_t size, const Sink& sink,
                                 std::uint64_t limit = kNoLimit);
// Into an open file at its current position.
VORN_PLATFORM_API Result InflateToFile(const std::uint8_t* data, std::size_t size, std::FILE* file,
                                       std::uint64_t limit = kNoLimit);
// Into an open file at its current position, behind the bytes of `before`, which go out in one write with the first
// piece of output (alone when the stream inflates to nothing). Nothing is written of a stream that fails before its
// first piece.
VORN_PLATFORM_API Result InflateToFile(const std::uint8_t* data, std::size_t size, std::FILE* file,
                                       std::span<const std::uint8_t> before, std::uint64_t limit = kNoLimit);
// Into an open descriptor at its current position, behind the bytes of `before`, as `InflateToFile` does; a stream
// handle over the descriptor is neither flushed nor told the new position.
VORN_PLATFORM_API Result InflateToDescriptor(const std::uint8_t* data, std::size_t size, int fd,
                                             std::span<const std::uint8_t> before, std::uint64_t limit = kNoLimit);
// Appended to `out`; `limit` bounds what is appended.
VORN_PLATFORM_API Result InflateToMemory(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                                         std::uint64_t limit);

// The decompression call of the part-file reader: inflates the zlib bytes into the open file. False on any failure,
// and for a null file.
VORN_PLATFORM_API bool decompressUsingZlib(const std::uint8_t* data, std::size_t size, std::FILE* file);

}  // namespace VORNInflate

#include "support/sha256.h"

#include <nettle/sha2.h>

namespace vornug::test {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  // nettle takes its input length as size_t; feed it in pieces anyway to stay independent of that.
  constexpr std::size_t kPiece = 1u << 30;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = bytes.size() - at < kPiece ? bytes.size() - at : kPiece;
    sha256_update(&ctx, n, bytes.data() + at);
  }
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace vornug::test

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vornug::test {

// The SHA-256 digest of the bytes, in lower-case hexadecimal.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace vornug::test

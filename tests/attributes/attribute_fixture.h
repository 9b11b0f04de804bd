#pragma once

#include <cstdint>
#include <string>

#include "area_bytes.h"
#include "test_entity.h"

// What the tests of the attribute readers share: the bytes of a record's blocks, the section they are read in, the
// entity that keeps what the walkers hand it, and the sentinel that shows a reader took exactly its bytes.
namespace vornug {
namespace testing {

// Written after the bytes under test: a reader that takes more or fewer bytes than its layout reads it wrongly.
inline constexpr std::int32_t kSentinel = 77;

// An attribute text of kind 4: the kind, a length and the characters.
inline AreaBytes& Text(AreaBytes& b, const std::string& s) {
  b.u8(4).u32(static_cast<std::uint32_t>(s.size()));
  return b.chars(s);
}

}  // namespace testing

using testing::AreaBytes;
using testing::Describe;
using testing::FakeSection;
using testing::kSentinel;
using testing::Reading;
using testing::TestEntity;
using testing::Text;

}  // namespace vornug

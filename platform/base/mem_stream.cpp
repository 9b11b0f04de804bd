/*
 * Decodes integers, floating-point values and raw bytes from a memory block in the byte order
 * chosen by the file type. SetBuffer and SetView install the block and rewind; the fixed-width
 * reads then share ReadOrdered, which assembles an unsigned value that each caller converts to its
 * own type. Reads move one shared offset, so they must be made in the order of the data.
 */
#include "platform/base/mem_stream.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

void VORNMemStream::SetBuffer(std::vector<std::uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  // Taken before the pointer is moved away; the bytes stay where they are, because the vector
  // itself lives on in the shared block.
  const std::span<const std::uint8_t> view(*owned);
  SetView(view, std::move(owned));
}

void VORNMemStream::SetView(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> keeper) {
  keeper_ = std::move(keeper);
  data_ = bytes.data();
  length_ = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
  offset_ = 0;
}

bool VORNMemStream::Extract(void* destination, int count, int* read) {
  if (count <= 0) {
    if (read) *read = 0;
    return count == 0;
  }
  // With 3 bytes left, a count of 4 copies 3, zeroes the last, reports 3 read and returns false.
  const int available = std::min(count, BytesLeft());
  auto* out = static_cast<std::uint8_t*>(destination);
  if (available > 0) std::memcpy(out, data_ + offset_, static_cast<std::size_t>(available));
  if (available < count) std::memset(out + available, 0, static_cast<std::size_t>(count - available));
  offset_ += available;
  if (read) *read = available;
  return available == count;
}

template <int Width>
bool VORNMemStream::ReadOrdered(std::uint64_t& value) {
  std::uint8_t raw[Width] = {};
  const std::uint8_t* p = raw;
  bool ok = true;
  if (BytesLeft() >= Width) {
    // The common case reads in place.
    p = data_ + offset_;
    offset_ += Width;
  } else {
    ok = Extract(raw, Width);
  }
  value = 0;
  // Bytes 01 02 give 0x0201 for kWindows; any other file type takes the first byte as the highest
  // and gives 0x0102.
  if (fileType_ == kWindows) {
    for (int i = Width - 1; i >= 0; --i) value = value << 8 | p[i];
  } else {
    for (int i = 0; i < Width; ++i) value = value << 8 | p[i];
  }
  return ok;
}

bool VORNMemStream::ExtractOrdered(std::uint64_t& value, int width) {
  // These widths run loops of fixed length; the code below handles others, such as 3.
  switch (width) {
    case 1: return ReadOrdered<1>(value);
    case 2: return ReadOrdered<2>(value);
    case 4: return ReadOrdered<4>(value);
    case 8: return ReadOrdered<8>(value);
    default: break;
  }
  std::uint8_t raw[8] = {};
  const bool ok = width >= 0 && width <= 8 && Extract(raw, width);
  value = 0;
  if (fileType_ == kWindows) {
    for (int i = width - 1; i >= 0; --i) value = value << 8 | raw[i];
  } else {
    for (int i = 0; i < width; ++i) value = value << 8 | raw[i];
  }
  return ok;
}

bool VORNMemStream::ExtractUInt(std::uint32_t& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<4>(v);
  value = static_cast<std::uint32_t>(v);
  return ok;
}

bool VORNMemStream::ExtractUInts(std::uint32_t* values, int count) {
  bool ok = true;
  int i = 0;
  // With 10 bytes left and a count of 4, two values decode here, the third gets the last 2 bytes
  // padded with zeros, and the fourth is 0.
  const int whole = std::clamp(BytesLeft() / 4, 0, std::max(count, 0));
  const std::uint8_t* p = data_ + offset_;
  const bool little = fileType_ == kWindows;
  for (; i < whole; ++i, p += 4) {
    // The top byte is widened first, since shifting it by 24 as an int could reach the sign bit.
    values[i] = little ? static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t{p[3]} << 24
                       : static_cast<std::uint32_t>(p[3] | p[2] << 8 | p[1] << 16) | std::uint32_t{p[0]} << 24;
  }
  offset_ += 4 * whole;
  // The stream ends within the values: the rest read as they would one by one.
  for (; i < count; ++i) ok = VORNMemStream::ExtractUInt(values[i]) && ok;
  return ok;
}

bool VORNMemStream::ExtractInt(std::int32_t& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<4>(v);
  value = static_cast<std::int32_t>(v);
  return ok;
}

bool VORNMemStream::ExtractDouble(double& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<8>(v);
  // The bits are reinterpreted as a double, not converted by value.
  value = std::bit_cast<double>(v);
  return ok;
}

// The qualified call skips virtual dispatch, so overriding ExtractInt leaves this read unchanged.
bool VORNMemStream::ExtractLong(std::int32_t& value) { return VORNMemStream::ExtractInt(value); }

bool VORNMemStream::ExtractULong(std::uint32_t& value) { return VORNMemStream::ExtractUInt(value); }

bool VORNMemStream::ExtractChar(char& value) {
  // Tested first, because NextByte moves the offset.
  const bool ok = !AtEnd();
  value = static_cast<char>(NextByte());
  return ok;
}

bool VORNMemStream::ExtractChars(char* values, int count) { return Extract(values, count); }

bool VORNMemStream::ExtractUChar(std::uint8_t& value) {
  const bool ok = !AtEnd();
  value = NextByte();
  return ok;
}

bool VORNMemStream::ExtractUChars(std::uint8_t* values, int count) { return Extract(values, count); }

bool VORNMemStream::ExtractWideChar(std::uint16_t& value) { return VORNMemStream::ExtractUShort(value); }

bool VORNMemStream::ExtractShort(std::int16_t& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<2>(v);
  value = static_cast<std::int16_t>(v);
  return ok;
}

bool VORNMemStream::ExtractUShort(std::uint16_t& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<2>(v);
  value = static_cast<std::uint16_t>(v);
  return ok;
}

bool VORNMemStream::ExtractFloat(float& value) {
  std::uint64_t v = 0;
  const bool ok = ReadOrdered<4>(v);
  value = std::bit_cast<float>(static_cast<std::uint32_t>(v));
  return ok;
}

void VORNMemStream::Dump(std::FILE* file) const {
  if (!file) return;
  std::fprintf(file, "length %d offset %d type %d\n", GetLength(), offset_, fileType_);
}

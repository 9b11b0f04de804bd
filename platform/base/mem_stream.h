#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/reference.h"

// A stream of bytes in memory with raw reads in the stream's byte order. A read that runs past the end yields what
// zero bytes decode to, leaves the offset at the end and reports false; nothing reads outside the buffer.
//
// The bytes are never written. They are either the stream's own or a view of memory that another object holds (a
// mapped file), kept alive by the stream; copies of a stream share them.
class VORN_PLATFORM_API VORNMemStream : public VORNReferenceCount {
 public:
  // Byte orders, as the file that holds the stream was written.
  enum FileType : int { kUnix = 0, kWindows = 1 };

  VORNMemStream() = default;
  explicit VORNMemStream(std::vector<std::uint8_t> bytes) { SetBuffer(std::move(bytes)); }
  ~VORNMemStream() override = default;

  // The stream takes the bytes over.
  void SetBuffer(std::vector<std::uint8_t> bytes);
  // The stream reads `bytes` in place and holds `keeper`, which keeps them alive and unchanged; nothing is copied.
  // The length is an int: bytes past the first 2^31 - 1 are not part of the stream.
  void SetView(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> keeper);
  std::span<const std::uint8_t> GetBuffer() const { return {data_, static_cast<std::size_t>(length_)}; }

  int GetLength() const { return length_; }
  int GetOffset() const { return offset_; }
  // False for an offset outside 0 .. length; the offset is then clamped into the stream. Inline: every seek and
  // every skipped run passes through here.
  bool SetOffsetAt(long long offset) {
    if (offset < 0 || offset > length_) {
      offset_ = offset < 0 ? 0 : length_;
      return false;
    }
    offset_ = static_cast<int>(offset);
    return true;
  }
  bool IsStreamValid() const { return length_ > 0; }
  bool AtEnd() const { return offset_ >= GetLength(); }
  int BytesLeft() const { return GetLength() - offset_; }

  void SetFileType(int type) { fileType_ = type; }
  int GetFileType() const { return fileType_; }

  virtual bool ExtractUInt(std::uint32_t& value);
  virtual bool ExtractInt(std::int32_t& value);
  virtual bool ExtractDouble(double& value);
  // "long" and "unsigned long" are 32 bits wide in the file, whatever the machine's long is.
  virtual bool ExtractLong(std::int32_t& value);
  virtual bool ExtractULong(std::uint32_t& value);
  virtual bool ExtractChar(char& value);
  virtual bool ExtractChars(char* values, int count);
  virtual bool ExtractUChar(std::uint8_t& value);
  virtual bool ExtractUChars(std::uint8_t* values, int count);
  // `count` values as ExtractUInt reads them one by one.
  bool ExtractUInts(std::uint32_t* values, int count);
  virtual bool ExtractWideChar(std::uint16_t& value);
  virtual bool ExtractShort(std::int16_t& value);
  virtual bool ExtractUShort(std::uint16_t& value);
  virtual bool ExtractFloat(float& value);
  virtual void Dump(std::FILE* file) const;

  const char* GetName() const override { return "VORNMemStream"; }

 protected:
  // Reads `count` bytes as they lie in the stream; past the end the rest of `destination` is zero.
  virtual bool Extract(void* destination, int count, int* read = nullptr);
  // A raw integer of `width` bytes in the stream's byte order.
  bool ExtractOrdered(std::uint64_t& value, int width);
  // The next byte, or 0 past the end (the offset then stays at the end).
  std::uint8_t NextByte() { return offset_ < length_ ? data_[offset_++] : 0; }
  // For decoders that read in place: the byte at the offset, and a step over bytes known to lie in the stream.
  const std::uint8_t* Here() const { return data_ + offset_; }
  void Advance(int n) { offset_ += n; }
  // A raw integer of Width bytes at the offset, which the caller knows to lie in the stream, in the stream's byte
  // order; the offset moves past it.
  template <int Width>
  std::uint64_t TakeOrdered() {
    const std::uint8_t* p = Here();
    offset_ += Width;
    std::uint64_t value = 0;
    if (fileType_ == kWindows) {
      for (int i = Width - 1; i >= 0; --i) value = value << 8 | p[i];
    } else {
      for (int i = 0; i < Width; ++i) value = value << 8 | p[i];
    }
    return value;
  }

 private:
  // ExtractOrdered for a width known where it is called (defined with the raw reads, and used only there).
  template <int Width>
  bool ReadOrdered(std::uint64_t& value);

  // Whatever holds the bytes: the stream's own block, or the owner of the memory it views.
  std::shared_ptr<const void> keeper_;
  const std::uint8_t* data_ = nullptr;
  int length_ = 0;
  int offset_ = 0;
  int fileType_ = kWindows;
};

#pragma once

#include <cstdint>

#include "platform/base/export.h"

// Result codes of the framework. 0 is success; 2 means that there was nothing to do.
enum VORNResultCode : std::uint32_t {
  kVORNSuccess = 0,
  kVORNNothingToDo = 2,
  kVORNFailure = 0x1000001,
  kVORNInvalidFileHandle = 0x1000002,
  kVORNNotSupported = 0x1000004,
  kVORNNotProvided = 0x1000005,
  kVORNNoDataReader = 0x1000008,
  kVORNNoProcesser = 0x100000b,
  kVORNCannotOpen = 0x100000d,
  kVORNCannotWrite = 0x100000e,
  kVORNUnsupportedVersion = 0x1000014,
  kVORNInvalidReader = 0x1000015,
};

class VORN_PLATFORM_API VORNResult {
 public:
  constexpr VORNResult(std::uint32_t code = kVORNSuccess) : code_(code) {}  // NOLINT: codes convert freely

  constexpr std::uint32_t Code() const { return code_; }
  constexpr bool IsSuccess() const { return code_ == kVORNSuccess || code_ == kVORNNothingToDo; }
  constexpr bool IsFailure() const { return !IsSuccess(); }
  constexpr operator std::uint32_t() const { return code_; }  // NOLINT

  // Folding results of several passes: the first failure is kept, later passes still run.
  constexpr VORNResult& operator&=(VORNResult other) {
    if (IsSuccess() && other.IsFailure()) code_ = other.code_;
    return *this;
  }

 private:
  std::uint32_t code_;
};

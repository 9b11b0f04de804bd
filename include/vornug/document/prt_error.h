#pragma once

#include "vornug/export.h"

// The value a parse step of the data reader returns, or throws where it cannot go on. The document turns it into a
// load result.
class VORNUG_API UgPrtError {
 public:
  enum Code : int {
    kSuccess = 0,
    kReaderInvalid = 4,
    // The free-part parse or the assembly information read failed.
    kParseFailed = 8,
    kNoGenericHeader = 9,
    kNoSectionToRestore = 18,
  };

  UgPrtError(int code = kSuccess) : code_(code) {}  // NOLINT: parse steps return a bare code
  UgPrtError(const UgPrtError&) = default;
  UgPrtError& operator=(const UgPrtError&) = default;
  virtual ~UgPrtError() = default;

  int GetCode() const { return code_; }
  bool IsSuccess() const { return code_ == kSuccess; }

 private:
  int code_;
};

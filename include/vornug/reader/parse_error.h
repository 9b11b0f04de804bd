#pragma once

#include "vornug/export.h"

// The value that the parse steps return, or throw where they cannot go on. The document turns it into a result.
class VORNUG_API UgPrtError {
 public:
  enum Code : int {
    kSuccess = 0,
    kInvalidReader = 4,
    kParseFailed = 8,  // the free-part or the assembly parse failed
    kNoGenericHeader = 9,
    kNoSectionSelected = 18,
  };

  UgPrtError(int code = kSuccess) : code_(code) {}  // NOLINT: codes convert freely
  UgPrtError(const UgPrtError&) = default;
  UgPrtError& operator=(const UgPrtError&) = default;
  virtual ~UgPrtError() = default;

  int GetCode() const { return code_; }
  bool IsSuccess() const { return code_ == kSuccess; }

 private:
  int code_;
};

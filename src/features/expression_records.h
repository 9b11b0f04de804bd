#pragma once

#include <string_view>
#include <utility>

#include "file/record_cursor.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"

namespace vornug {

// One expression object of the ESS section, read in its constructor: a numeric expression's name and value, or a
// string expression's text; a "p360" expression's list of texts, each followed by U+25C6. The name is kept as the
// stream's bytes, valid while the cursor's stream is, and made into text only when asked for: most names are not.
class VORNUgReadExpExpressions : public VORNReferenceCount {
 public:
  // `stringExpression`: the object is of the string-expression class.
  VORNUgReadExpExpressions(RecordCursor& in, bool stringExpression);

  const char* GetName() const override { return "VORNUgReadExpExpressions"; }
  VORNResult GetValue(double& value) const {
    value = value_;
    return kVORNSuccess;
  }
  VORNResult GetStringValue(VORNString& text) const {
    text = text_;
    return kVORNSuccess;
  }
  VORNResult GetName(VORNString& name) const {
    name = VORNString::FromUtf8(name_);
    return kVORNSuccess;
  }
  double Value() const { return value_; }
  const VORNString& StringValue() const { return text_; }
  // The name's UTF-8 bytes, as the stream holds them.
  std::string_view NameBytes() const { return name_; }
  // The text, moved out of the record: it gives it once.
  VORNString TakeStringValue() { return std::move(text_); }

 private:
  double value_ = -100.0;
  VORNString text_;
  std::string_view name_;
};
VORN_DECLARE_HANDLE(VORNUgReadExpExpressions);

}  // namespace vornug

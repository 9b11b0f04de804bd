#pragma once

#include <cstdint>
#include <string>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The value of a property: which member is meant follows the property's type. A text member points into the
// property's own storage and lives as long as the property.
union valueUnion {
  double doubleValue;
  int intValue;
  bool boolValue;
  const char16_t* textValue;
};

// One NX attribute as the exporters see it: a name, a type and a value.
class VORNUG_API VORNUgProperty : public VORNReferenceCount {
 public:
  enum Type : int {
    kNotSet = -1,
    kNull = 4,  // a title without a value
    kReal = 50,
    kString = 51,
    kInteger = 52,
    kBoolean = 53,
    kDate = 54,  // the date as formatted text
  };

  VORNUgProperty() = default;
  // For the text types (string and date).
  VORNUgProperty(VORNString name, int type, VORNString text);
  VORNUgProperty(VORNString name, int type, const valueUnion& value);

  const VORNString& getPropertyName() const { return name_; }
  void setPropertyName(const VORNString& name) { name_ = name; }
  int getPropertyType() const { return type_; }
  void setPropertyType(int type) { type_ = type; }
  // The value as stored; for the text types the text member points at the property's text.
  valueUnion getPropertyValue() const;
  // Clears the value, then keeps the member that the current type names (a copy of the text for the text types).
  void setPropertyValue(const valueUnion& value);
  bool CheckStringPropertyType() const { return type_ == kString || type_ == kDate; }
  // name := category + "|" + name.
  void AppendCategoryToAttributeName(const VORNString& category);
  // The name, the value as text and its kind: 1 text, 2 integer, 3 real, 4 boolean, 5 date.
  void GetData(VORNString& name, VORNString& value, int& kind) const;

  // The stored text of a text type; empty otherwise.
  const VORNString& GetText() const { return text_; }

 private:
  VORNString name_;
  int type_ = kNotSet;
  double double_ = 0;
  int int_ = 0;
  std::uint8_t boolByte_ = 0;  // as stored: only 1 is true
  VORNString text_;
};
VORN_DECLARE_HANDLE(VORNUgProperty);

// The properties of one owner (the part, a body, a component instance), in the order they were read.
class VORNUG_API VORNUgUserProperties : public VORNReferenceCount {
 public:
  VORNUgUserProperties() = default;
  explicit VORNUgUserProperties(const VORNDynamicArray<VORNUgPropertyHandle>& properties) : properties_(properties) {}

  void GetUGPropertyArray(VORNDynamicArray<VORNUgPropertyHandle>& out) const;
  const VORNDynamicArray<VORNUgPropertyHandle>& Properties() const { return properties_; }
  // The text of the first text property whose title (the name after its last "|") is "UG GEOMETRY" in any case;
  // failure and out unchanged when there is none.
  VORNResult GetUgGeometryPropertyValue(VORNString& out) const;

 private:
  VORNDynamicArray<VORNUgPropertyHandle> properties_;
};
VORN_DECLARE_HANDLE(VORNUgUserProperties);

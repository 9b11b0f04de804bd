/*
 * Keeps one titled value of a given type, converts it between the union and text forms callers
 * use, and searches a list of such properties by title. The type picks the one store (double, int,
 * byte or text) that setPropertyValue fills and that getPropertyValue and GetData read back.
 */
#include "vornug/attributes/property.h"

#include <cstring>
#include <utility>

#include "platform/base/number_format.h"

VORNUgProperty::VORNUgProperty(VORNString name, int type, VORNString text) : name_(std::move(name)), type_(type) {
  if (CheckStringPropertyType()) text_ = std::move(text);
}

VORNUgProperty::VORNUgProperty(VORNString name, int type, const valueUnion& value)
    : name_(std::move(name)), type_(type) {
  setPropertyValue(value);
}

valueUnion VORNUgProperty::getPropertyValue() const {
  valueUnion v{};
  // A type with no case below, such as kNull, gives back this zero.
  v.doubleValue = 0;
  switch (type_) {
    case kReal: v.doubleValue = double_; break;
    case kInteger: v.intValue = int_; break;
    case kBoolean: std::memcpy(&v, &boolByte_, 1); break;
    case kString:
    // The union only borrows these characters: copy them before the property is changed or
    // destroyed.
    case kDate: v.textValue = text_.Utf16().c_str(); break;
    default: break;
  }
  return v;
}

void VORNUgProperty::setPropertyValue(const valueUnion& value) {
  // Clear all the stores first, so nothing from an earlier value stays behind.
  double_ = 0;
  int_ = 0;
  boolByte_ = 0;
  text_ = VORNString();
  switch (type_) {
    case kReal: double_ = value.doubleValue; break;
    case kInteger: int_ = value.intValue; break;
    case kBoolean: std::memcpy(&boolByte_, &value, 1); break;
    case kString:
    case kDate:
      if (value.textValue) text_ = VORNString(std::u16string(value.textValue));
      break;
    default: break;
  }
}

// Category "A" on name "B" gives "A|B". A second call adds another prefix, so call it once for a
// category.
void VORNUgProperty::AppendCategoryToAttributeName(const VORNString& category) {
  std::u16string joined;
  joined.reserve(category.Utf16().size() + 1 + name_.Utf16().size());
  joined.append(category.Utf16()).append(1, u'|').append(name_.Utf16());
  name_ = VORNString(std::move(joined));
}

void VORNUgProperty::GetData(VORNString& name, VORNString& value, int& kind) const {
  name = name_;
  switch (type_) {
    case kReal:
      value = VORNString(VORNNumberFormat::Double(double_));
      kind = 3;
      break;
    case kString:
      value = text_;
      kind = 1;
      break;
    case kInteger:
      value = VORNString(VORNNumberFormat::Int(int_));
      kind = 2;
      break;
    case kBoolean:
      value = boolByte_ == 1 ? "True" : "False";
      kind = 4;
      break;
    case kDate:
      value = text_;
      kind = 5;
      break;
    // An unknown type reports kind 1, as a text does, with an empty value.
    default:
      value = VORNString();
      kind = 1;
      break;
  }
}

void VORNUgUserProperties::GetUGPropertyArray(VORNDynamicArray<VORNUgPropertyHandle>& out) const {
  if (&out != &properties_) out = properties_;
}

namespace {

// Only `a` is folded to upper case, so `b` must be given in capitals.
bool EqualsIgnoringAsciiCase(const VORNString& a, const char* b) {
  const std::u16string& s = a.Utf16();
  std::size_t i = 0;
  for (; b[i] != '\0'; ++i) {
    if (i >= s.size()) return false;
    char16_t c = s[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != static_cast<char16_t>(b[i])) return false;
  }
  return i == s.size();
}

}  // namespace

VORNResult VORNUgUserProperties::GetUgGeometryPropertyValue(VORNString& out) const {
  for (const auto& p : properties_) {
    if (!p.IsValid()) continue;
    VORNString title = p->getPropertyName();
    // Drop the category prefixes up to the last bar: "A|B|UG GEOMETRY" is compared as "UG
    // GEOMETRY".
    if (const auto bar = title.FindLast(u'|'); bar != VORNString::npos) title = title.Mid(bar + 1);
    // A property with the right title but no string type is passed over, and the search goes on.
    if (EqualsIgnoringAsciiCase(title, "UG GEOMETRY") && p->CheckStringPropertyType()) {
      out = p->GetText();
      return kVORNSuccess;
    }
  }
  return kVORNFailure;
}

#include "platform/document/converter.h"

VORNOption& VORNOptions::Add(const VORNString& name, const VORNOption::Value& value) {
  if (VORNOption* known = Find(name)) {
    known->SetValue(value);
    return *known;
  }
  options_.push_back(std::make_unique<VORNOption>(name, value));
  return *options_.back();
}

VORNOption* VORNOptions::Find(const VORNString& name) const {
  for (const auto& option : options_) {
    if (option->GetName() == name) return option.get();
  }
  return nullptr;
}

bool VORNOptions::GetNext(VORNOption*& option) {
  if (next_ >= options_.size()) {
    option = nullptr;
    return false;
  }
  option = options_[next_++].get();
  return true;
}

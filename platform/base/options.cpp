#include "platform/base/options.h"

#include <charconv>

#include "platform/base/number_format.h"

bool VORNOption::AsBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  if (auto* i = std::get_if<int>(&value_)) return *i != 0;
  const std::string text = std::get<VORNString>(value_).ToUtf8();
  return text == "1" || text == "true" || text == "TRUE" || text == "True";
}

int VORNOption::AsInt() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int>(&value_)) return *i;
  int parsed = 0;
  VORNNumberFormat::ParseInt(std::get<VORNString>(value_).ToUtf8(), parsed);
  return parsed;
}

VORNString VORNOption::AsString() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b ? "1" : "0";
  if (auto* i = std::get_if<int>(&value_)) return VORNString(VORNNumberFormat::Int(*i));
  return std::get<VORNString>(value_);
}

VORNInternalOptionManager& VORNInternalOptionManager::GetInstance() {
  static VORNInternalOptionManager registry;
  return registry;
}

void VORNInternalOptionManager::Add(std::shared_ptr<VORNOption>& slot, const VORNString& name,
                                    VORNOption::Value value) {
  auto found = options_.find(name);
  if (found == options_.end()) {
    auto entry = removed_.extract(name);
    if (entry && entry.mapped().use_count() == 1) {
      entry.mapped()->SetValue(std::move(value));
      found = options_.insert(std::move(entry)).position;
    } else {
      found = options_.emplace(name, std::make_shared<VORNOption>(name, std::move(value))).first;
    }
  }
  slot = found->second;
}

void VORNInternalOptionManager::AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name, bool value) {
  GetInstance().Add(slot, name, value);
}

void VORNInternalOptionManager::AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name, int value) {
  GetInstance().Add(slot, name, value);
}

void VORNInternalOptionManager::AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name,
                                               const VORNString& value) {
  GetInstance().Add(slot, name, value);
}

void VORNInternalOptionManager::DoRemoveOption(std::shared_ptr<VORNOption>& slot) {
  if (slot) {
    auto it = options_.find(slot->GetName());
    if (it != options_.end() && it->second == slot) {
      slot.reset();
      removed_.insert(options_.extract(it));
    }
  }
  slot.reset();
}

std::shared_ptr<VORNOption> VORNInternalOptionManager::Find(const VORNString& name) const {
  auto it = options_.find(name);
  return it == options_.end() ? nullptr : it->second;
}

bool VORNInternalOptionManager::SetValue(const VORNString& name, const VORNOption::Value& value) {
  auto option = Find(name);
  if (!option) return false;
  const VORNOption given(name, value);
  if (std::holds_alternative<bool>(option->GetValue())) {
    option->SetValue(given.AsBool());
  } else if (std::holds_alternative<int>(option->GetValue())) {
    option->SetValue(given.AsInt());
  } else {
    option->SetValue(given.AsString());
  }
  return true;
}

/*
 * Keeps named options in a hash map whose entries outlive removal, and hands the options out as
 * shared pointers, so a value set through the registry shows in each slot that holds the option.
 * Registration by name or by table ends in Register, which alone marks an entry as registered. Two
 * cursors follow the order in which names first came, so that repeated starts and stops mostly
 * skip hashing.
 */
#include "platform/base/options.h"

#include <charconv>
#include <cstring>

#include "platform/base/number_format.h"

bool VORNOption::AsBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  if (auto* i = std::get_if<int>(&value_)) return *i != 0;
  // Text is true only in these four spellings: the text "2" reads as false, though the int 2 reads
  // as true.
  const std::string text = std::get<VORNString>(value_).ToUtf8();
  return text == "1" || text == "true" || text == "TRUE" || text == "True";
}

int VORNOption::AsInt() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int>(&value_)) return *i;
  int parsed = 0;
  // A failed parse leaves `parsed` at 0, so "12x" and "true" both read as 0.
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

namespace {

// Equal texts are equal bytes; comparing those is quicker than comparing character by character.
bool SameText(const VORNString& a, const VORNString& b) {
  const std::u16string& x = a.Utf16();
  const std::u16string& y = b.Utf16();
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(char16_t)) == 0;
}

}  // namespace

VORNInternalOptionManager::Options::value_type& VORNInternalOptionManager::EntryOf(const VORNString& name) {
  // With A, B and C known, a second start finds the cursor at 3, past the end, and hashes A; that
  // sets the cursor to 1, and B and C then match here without hashing.
  if (nextAdded_ < order_.size() && SameText(order_[nextAdded_]->first, name)) return *order_[nextAdded_++];
  const auto [it, made] = options_.try_emplace(name);
  if (made) {
    it->second.place = order_.size();
    // The map may rehash as it grows, but its elements do not move, so these pointers stay valid.
    order_.push_back(&*it);
  }
  nextAdded_ = it->second.place + 1;
  return *it;
}

void VORNInternalOptionManager::Add(std::shared_ptr<VORNOption>& slot, const VORNString& name,
                                    VORNOption::Value value) {
  Register(EntryOf(name).second, slot, name, value);
}

void VORNInternalOptionManager::Register(Entry& entry, std::shared_ptr<VORNOption>& slot, const VORNString& name,
                                         const VORNOption::Value& value) {
  // For a name already registered `value` is ignored: adding with true an option that stands at
  // false leaves it false.
  if (!entry.registered) {
    // A removed option is used again only when nothing else holds it.
    if (entry.option && entry.option.use_count() == 1) {
      entry.option->SetValue(value);
    } else {
      // Someone may still hold the removed option; a new one keeps the new default from changing
      // the value under that holder.
      entry.option = std::make_shared<VORNOption>(name, value);
    }
    entry.registered = true;
    ++registered_;
  }
  slot = entry.option;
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
    // An entry's option bears the entry's name, so the entry that holds the slot's option is the one its name finds.
    Entry* entry = nullptr;
    // The cursor's entry is matched by option pointer, which needs neither a hash nor a text
    // comparison.
    if (nextRemoved_ < order_.size() && order_[nextRemoved_]->second.option == slot) {
      entry = &order_[nextRemoved_]->second;
    } else if (auto it = options_.find(slot->GetName()); it != options_.end()) {
      entry = &it->second;
    }
    if (entry) nextRemoved_ = entry->place + 1;
    // The slot may hold an option that was removed earlier and since replaced under its name, or
    // one already removed through another slot. Neither may unregister the entry or lower the
    // count again.
    if (entry && entry->registered && entry->option == slot) {
      entry->registered = false;
      --registered_;
    }
  }
  slot.reset();
}

void VORNInternalOptionManager::AddOrSetOptions(Table& table) {
  // Entries belong to one registry, so a table last used with another looks all its names up
  // again.
  if (table.registry_ != this) {
    table.entries_.clear();
    table.entries_.reserve(table.rows_.size());
    for (const Table::Row& row : table.rows_) table.entries_.push_back(&EntryOf(row.name).second);
    table.registry_ = this;
  }
  for (std::size_t i = 0; i < table.rows_.size(); ++i) {
    const Table::Row& row = table.rows_[i];
    Register(*table.entries_[i], *row.slot, row.name, row.byDefault);
  }
}

void VORNInternalOptionManager::DoRemoveOptions(Table& table) {
  for (std::size_t i = 0; i < table.rows_.size(); ++i) {
    std::shared_ptr<VORNOption>& slot = *table.rows_[i].slot;
    // Until this registry has registered the table, `entries_` does not match it and must not be
    // indexed.
    Entry* entry = table.registry_ == this ? table.entries_[i] : nullptr;
    // A slot that holds anything but its row's registered option is removed as one given alone.
    if (!entry || !slot || entry->option != slot) {
      DoRemoveOption(slot);
      continue;
    }
    // Two slots may share one option; the first removal unregisters it and the second only empties
    // its slot.
    if (entry->registered) {
      entry->registered = false;
      --registered_;
    }
    slot.reset();
  }
}

std::shared_ptr<VORNOption> VORNInternalOptionManager::Find(const VORNString& name) const {
  auto it = options_.find(name);
  // Removed options stay in the map, so finding the name is not enough.
  return it == options_.end() || !it->second.registered ? nullptr : it->second.option;
}

bool VORNInternalOptionManager::SetValue(const VORNString& name, const VORNOption::Value& value) {
  auto option = Find(name);
  if (!option) return false;
  // A temporary option lends its conversions: an int option given the text "12" stores 12, and a
  // bool option given 5 stores true. Text that does not parse stores 0 in an int option, and the
  // call still returns true.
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

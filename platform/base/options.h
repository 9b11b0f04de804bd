#pragma once

#include <unordered_map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/string.h"

// One option of the framework's registry: a name and a bool, int or text value.
class VORN_PLATFORM_API VORNOption {
 public:
  using Value = std::variant<bool, int, VORNString>;

  VORNOption(VORNString name, Value value) : name_(std::move(name)), value_(std::move(value)) {}

  const VORNString& GetName() const { return name_; }
  const Value& GetValue() const { return value_; }
  void SetValue(const Value& value) { value_ = value; }
  void SetValue(Value&& value) { value_ = std::move(value); }

  // Reads across the types: an int option reads as a bool when it is not 0, and so on.
  bool AsBool() const;
  int AsInt() const;
  VORNString AsString() const;

 private:
  VORNString name_;
  Value value_;
};

// The registry the reader's options live in, by name.
class VORN_PLATFORM_API VORNInternalOptionManager {
 private:
  struct Entry;

 public:
  // Options that a user registers at every start and removes at every stop, always the same ones: each row's name is
  // looked up at the first registration only, and later starts and stops go straight to the entries found then.
  class Table {
   public:
    struct Row {
      std::shared_ptr<VORNOption>* slot;
      VORNString name;
      VORNOption::Value byDefault;
    };
    explicit Table(std::vector<Row> rows) : rows_(std::move(rows)) {}

   private:
    friend class VORNInternalOptionManager;
    std::vector<Row> rows_;
    // The rows' entries, in row order, in the registry that found them.
    std::vector<Entry*> entries_;
    const VORNInternalOptionManager* registry_ = nullptr;
  };

  static VORNInternalOptionManager& GetInstance();
  VORNInternalOptionManager() = default;
  // The registry refers to its own entries.
  VORNInternalOptionManager(const VORNInternalOptionManager&) = delete;
  VORNInternalOptionManager& operator=(const VORNInternalOptionManager&) = delete;

  // Registers an option under `name`, or points `slot` at the option already registered under it, which keeps its
  // value.
  static void AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name, bool value);
  static void AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name, int value);
  static void AddOrSetOption(std::shared_ptr<VORNOption>& slot, const VORNString& name, const VORNString& value);
  // Removes the option `slot` holds from the registry and empties the slot. The registry keeps the entry aside, so
  // that registering the name again, as each start of the reader does, reuses it with the new default.
  void DoRemoveOption(std::shared_ptr<VORNOption>& slot);
  // Registers or removes every row of `table`, as AddOrSetOption and DoRemoveOption do row by row.
  void AddOrSetOptions(Table& table);
  void DoRemoveOptions(Table& table);

  std::shared_ptr<VORNOption> Find(const VORNString& name) const;
  // False when no option has the name; a value of another type is converted to the option's own.
  bool SetValue(const VORNString& name, const VORNOption::Value& value);
  std::size_t Count() const { return registered_; }

 private:
  // An option under its name; a removed one stays as it was, unregistered, so that the name is hashed once whether
  // the option is registered, removed or registered again. No entry is ever erased, so one stays where it is.
  struct Entry {
    std::shared_ptr<VORNOption> option;
    bool registered = false;
    std::size_t place = 0;  // in `order_`
  };
  using Options = std::unordered_map<VORNString, Entry>;
  void Add(std::shared_ptr<VORNOption>& slot, const VORNString& name, VORNOption::Value value);
  // Registers the option of `entry`, which is the entry under `name`, and points `slot` at it.
  void Register(Entry& entry, std::shared_ptr<VORNOption>& slot, const VORNString& name, const VORNOption::Value& value);
  // The entry under `name`, made when there is none.
  Options::value_type& EntryOf(const VORNString& name);
  Options options_;
  std::size_t registered_ = 0;
  // The entries in the order their names first came. A user registers its options in the same order at every start
  // and removes them in that order at every stop, so each name is compared first with the entry after the one last
  // added (or removed) and hashed only when that is another.
  std::vector<Options::value_type*> order_;
  std::size_t nextAdded_ = 0;
  std::size_t nextRemoved_ = 0;
};

// Reads an option through its slot; the caller has checked that the slot is not empty.
class VORN_PLATFORM_API VORNOptionUtils {
 public:
  static bool GetBoolValue(const std::shared_ptr<VORNOption>& slot) { return slot && slot->AsBool(); }
  static int GetIntValue(const std::shared_ptr<VORNOption>& slot) { return slot ? slot->AsInt() : 0; }
  static VORNString GetStringValue(const std::shared_ptr<VORNOption>& slot) { return slot ? slot->AsString() : VORNString(); }
};

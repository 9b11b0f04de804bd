#pragma once

#include <utility>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The values of one record area or optional value of an object record, kept for the readers that come later (the
// PMI gathering, the visual PMI builders, the wireframe readers). A holder bears the class name of its record area as
// the file's version spells it. Any holder may be asked for any kind of value; a kind it does not carry is empty.
class VORNUG_API VORNUgReadUtilClass : public VORNReferenceCount {
 public:
  enum ValueType : int { kDoubleAndInt = 0, kString = 1, kIntArray = 3, kDoubleArray = 5 };

  VORNUgReadUtilClass(VORNString name, int valueType) : own_(std::move(name)), type_(valueType) {}
  // A name of the class-name table (`ClassNameOf`), which lives as long as the process: it is referred to, not copied.
  VORNUgReadUtilClass(const VORNString* tableName, int valueType) : table_(tableName), type_(valueType) {}

  virtual int GetType() const { return type_; }
  using VORNReferenceCount::GetName;
  // The record-area class name (the reference-count base keeps the no-argument form for the class's own name).
  virtual void GetName(VORNString& name) const { name = Name(); }
  const VORNString& Name() const { return table_ ? *table_ : own_; }
  virtual VORNDynamicArray<double> GetDoubleArray() const { return {}; }
  virtual VORNDynamicArray<int> GetIntArray() const { return {}; }
  virtual VORNString GetString() const { return {}; }

 private:
  const VORNString* table_ = nullptr;
  VORNString own_;
  int type_;
};
VORN_DECLARE_HANDLE(VORNUgReadUtilClass);

class VORNUG_API VORNUgReadUtilDoubleArray : public VORNUgReadUtilClass {
 public:
  explicit VORNUgReadUtilDoubleArray(VORNString name) : VORNUgReadUtilClass(std::move(name), kDoubleArray) {}
  explicit VORNUgReadUtilDoubleArray(const VORNString* tableName) : VORNUgReadUtilClass(tableName, kDoubleArray) {}
  void AddToDoubleArray(const double& value) { doubles_.push_back(value); }
  // Takes the values of a holder that has none yet.
  void SetDoubleArray(VORNDynamicArray<double> values) { doubles_ = std::move(values); }
  VORNDynamicArray<double> GetDoubleArray() const override { return doubles_; }
  const VORNDynamicArray<double>& Doubles() const { return doubles_; }

 protected:
  VORNUgReadUtilDoubleArray(VORNString name, int type) : VORNUgReadUtilClass(std::move(name), type) {}
  VORNUgReadUtilDoubleArray(const VORNString* tableName, int type) : VORNUgReadUtilClass(tableName, type) {}

 private:
  VORNDynamicArray<double> doubles_;
};

// Doubles and ints of one record; the doubles are reached as those of a double holder.
class VORNUG_API VORNUgReadUtilDoubleAndIntArray : public VORNUgReadUtilDoubleArray {
 public:
  explicit VORNUgReadUtilDoubleAndIntArray(VORNString name)
      : VORNUgReadUtilDoubleArray(std::move(name), kDoubleAndInt) {}
  explicit VORNUgReadUtilDoubleAndIntArray(const VORNString* tableName)
      : VORNUgReadUtilDoubleArray(tableName, kDoubleAndInt) {}
  void AddToIntArray(const int& value) { ints_.push_back(value); }
  VORNDynamicArray<int> GetIntArray() const override { return ints_; }
  const VORNDynamicArray<int>& Ints() const { return ints_; }

 private:
  VORNDynamicArray<int> ints_;
};

class VORNUG_API VORNUgReadUtilIntArray : public VORNUgReadUtilClass {
 public:
  explicit VORNUgReadUtilIntArray(VORNString name) : VORNUgReadUtilClass(std::move(name), kIntArray) {}
  explicit VORNUgReadUtilIntArray(const VORNString* tableName) : VORNUgReadUtilClass(tableName, kIntArray) {}
  void AddToIntArray(const int& value) { ints_.push_back(value); }
  VORNDynamicArray<int> GetIntArray() const override { return ints_; }
  const VORNDynamicArray<int>& Ints() const { return ints_; }

 private:
  VORNDynamicArray<int> ints_;
};

class VORNUG_API VORNUgReadUtilString : public VORNUgReadUtilClass {
 public:
  explicit VORNUgReadUtilString(VORNString name) : VORNUgReadUtilClass(std::move(name), kString) {}
  explicit VORNUgReadUtilString(const VORNString* tableName) : VORNUgReadUtilClass(tableName, kString) {}
  void SetString(const VORNString& text) { text_ = text; }
  void SetString(VORNString&& text) { text_ = std::move(text); }
  VORNString GetString() const override { return text_; }
  const VORNString& Text() const { return text_; }

 private:
  VORNString text_;
};

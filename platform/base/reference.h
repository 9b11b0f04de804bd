#pragma once

#include <compare>
#include <cstddef>
#include <functional>

#include "platform/base/export.h"

// Base of every shared object; the last released reference destroys it.
class VORN_PLATFORM_API VORNReferenceCount {
 public:
  VORNReferenceCount() = default;
  // A copy is a new object: it starts without references.
  VORNReferenceCount(const VORNReferenceCount&) : count_(0) {}
  VORNReferenceCount& operator=(const VORNReferenceCount&) { return *this; }
  virtual ~VORNReferenceCount() = default;

  // A read makes and drops shared objects by the ten thousand: their storage comes from a store of the platform's
  // that keeps a dropped object's storage for the next object of its size.
  static void* operator new(std::size_t size);
  static void operator delete(void* object, std::size_t size) noexcept;

  void RaiseReference() { ++count_; }
  void LowerReference() {
    if (--count_ == 0) delete this;
  }
  int ReferenceCount() const { return count_; }
  virtual const char* GetName() const { return "VORNReferenceCount"; }

 private:
  int count_ = 0;
};

// One counted reference to a T; the handle family is this template with an alias per class.
template <class T>
class VORNHandle {
 public:
  VORNHandle(T* object = nullptr) : object_(object) {  // NOLINT: wrapping a new object is the normal way
    if (object_) object_->RaiseReference();
  }
  VORNHandle(const VORNHandle& other) : VORNHandle(other.object_) {}
  VORNHandle(VORNHandle&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  template <class U>
  VORNHandle(const VORNHandle<U>& other) : VORNHandle(other.Get()) {}  // NOLINT: upcasts
  ~VORNHandle() { Release(); }

  VORNHandle& operator=(const VORNHandle& other) {
    if (other.object_) other.object_->RaiseReference();
    Release();
    object_ = other.object_;
    return *this;
  }
  VORNHandle& operator=(VORNHandle&& other) noexcept {
    if (this != &other) {
      Release();
      object_ = other.object_;
      other.object_ = nullptr;
    }
    return *this;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }  // NOLINT: the exported handles convert to their pointer
  bool IsValid() const { return object_ != nullptr; }

  friend bool operator==(const VORNHandle& a, const VORNHandle& b) { return a.object_ == b.object_; }
  friend bool operator==(const VORNHandle& a, const T* b) { return a.object_ == b; }
  friend bool operator<(const VORNHandle& a, const VORNHandle& b) { return std::less<T*>{}(a.object_, b.object_); }

 private:
  void Release() {
    if (object_) {
      T* old = object_;
      object_ = nullptr;
      old->LowerReference();
    }
  }
  T* object_ = nullptr;
};

// Handles of a class are spelled after it: VORN_DECLARE_HANDLE(VORNUgArc) gives VORNUgArcHandle.
#define VORN_DECLARE_HANDLE(Class) \
  class Class;                     \
  using Class##Handle = VORNHandle<Class>

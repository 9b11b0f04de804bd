#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>

#include "vornug/reader/record_objects.h"

// The address sanitizer is to see every object's own storage come and go.
#if defined(__SANITIZE_ADDRESS__)
#define VORNUG_OWN_STORAGE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNUG_OWN_STORAGE 0
#endif
#endif
#ifndef VORNUG_OWN_STORAGE
#define VORNUG_OWN_STORAGE 1
#endif

namespace {

#if VORNUG_OWN_STORAGE

// A lock held for a few instructions at a time: one who finds it taken lets other threads run until it is free.
class ShortLock {
 public:
  void lock() {
    while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { taken_.clear(std::memory_order_release); }

 private:
  std::atomic_flag taken_;
};

// A read makes and drops record objects by the ten thousand, of a few dozen sizes. The storage of a dropped object is
// kept for the next object of its size, and new storage is cut from large blocks, so that neither asks the heap for
// each object. Once no object lives, as between two reads, all blocks are cut afresh for any size: a read keeps at
// most what the largest read before it held. The blocks stay for the life of the process. The store is set up before
// any code runs and never destroyed, as objects may be made and dropped by the constructors and destructors of other
// static objects.
class ObjectStorage {
 public:
  constexpr ObjectStorage() = default;

  void* Take(std::size_t size) {
    if (size > kLargestKept) return ::operator new(size);
    const std::size_t step = StepOf(size);
    const std::lock_guard hold(lock_);
    ++living_;
    if (Slot* slot = dropped_[step]) {
      dropped_[step] = slot->next;
      return slot;
    }
    const std::size_t rounded = (step + 1) * kStep;
    if (left_ < rounded) NextBlock();
    std::byte* at = next_;
    next_ += rounded;
    left_ -= rounded;
    return at;
  }

  void Give(void* object, std::size_t size) {
    if (size > kLargestKept) return ::operator delete(object);
    const std::size_t step = StepOf(size);
    const std::lock_guard hold(lock_);
    dropped_[step] = ::new (object) Slot{dropped_[step]};
    if (--living_ == 0) StartOver();
  }

 private:
  // Sizes are kept in steps of the heap's alignment; a larger object takes the heap's storage.
  static constexpr std::size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  static constexpr std::size_t kLargestKept = 1024;
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static_assert(kStep >= sizeof(void*) && kBlockSize % kStep == 0);

  // Dropped storage of one size, each slot naming the next.
  struct Slot {
    Slot* next;
  };
  // Each block starts with a link to the one made after it.
  struct Block {
    Block* after;
  };

  static std::size_t StepOf(std::size_t size) { return (size - 1) / kStep; }

  // Cuts on in the block after the current one, made when there is none yet.
  void NextBlock() {
    Block* block = current_ ? current_->after : first_;
    if (!block) {
      block = ::new (::operator new(kBlockSize)) Block{nullptr};
      (current_ ? current_->after : first_) = block;
    }
    current_ = block;
    next_ = reinterpret_cast<std::byte*>(block) + kStep;
    left_ = kBlockSize - kStep;
  }

  void StartOver() {
    dropped_.fill(nullptr);
    current_ = nullptr;
    next_ = nullptr;
    left_ = 0;
  }

  ShortLock lock_;
  std::array<Slot*, kLargestKept / kStep> dropped_{};
  std::size_t living_ = 0;
  Block* first_ = nullptr;
  Block* current_ = nullptr;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

constinit ObjectStorage storage;
static_assert(std::is_trivially_destructible_v<ObjectStorage>);

#endif

}  // namespace

void* VORNUgObject::operator new(std::size_t size) {
#if VORNUG_OWN_STORAGE
  return storage.Take(size);
#else
  return ::operator new(size);
#endif
}

void VORNUgObject::operator delete(void* object, std::size_t size) noexcept {
  if (!object) return;
#if VORNUG_OWN_STORAGE
  storage.Give(object, size);
#else
  ::operator delete(object);
#endif
}

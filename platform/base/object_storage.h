#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// A lock held for a few instructions at a time: one who finds it taken lets other threads run until it is free.
class VORNShortLock {
 public:
  void lock();
  void unlock() { taken_.clear(std::memory_order_release); }

 private:
  std::atomic_flag taken_;
};

// A read makes and drops shared objects by the ten thousand, of a few dozen sizes. The storage of a dropped object is
// kept for the next object of its size, and new storage is cut from large blocks, so that neither asks the heap for
// each object. Once no object lives, as between two reads, all blocks are cut afresh for any size: a read keeps at
// most what the largest read before it held. The blocks stay for the life of the store, which the process's own
// store never ends: it is set up before any code runs and never destroyed, as objects may be made and dropped by the
// constructors and destructors of other static objects. Safe to use from several threads.
class VORNObjectStorage {
 public:
  // Sizes are kept in steps of the heap's alignment up to this; a larger object takes the heap's storage.
  static constexpr std::size_t kLargestKept = 1024;
  static constexpr std::size_t kBlockSize = 64 * 1024;

  constexpr VORNObjectStorage() = default;
  VORNObjectStorage(const VORNObjectStorage&) = delete;
  VORNObjectStorage& operator=(const VORNObjectStorage&) = delete;

  void* Take(std::size_t size);
  // `size` is the one the storage was taken for.
  void Give(void* object, std::size_t size) noexcept;

  // Objects taken and not yet given back, and blocks made: what the store holds of the heap.
  std::size_t Living() const { return living_; }
  std::size_t Blocks() const { return blocks_; }

 private:
  static constexpr std::size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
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
  void NextBlock();
  void StartOver();

  VORNShortLock lock_;
  std::array<Slot*, kLargestKept / kStep> dropped_{};
  std::size_t living_ = 0;
  std::size_t blocks_ = 0;
  Block* first_ = nullptr;
  Block* current_ = nullptr;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

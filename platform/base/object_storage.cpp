#include "platform/base/object_storage.h"

#include <mutex>
#include <new>
#include <thread>
#include <type_traits>

#include "platform/base/containers.h"
#include "platform/base/reference.h"

// The address sanitizer is to see every object's own storage come and go.
#if defined(__SANITIZE_ADDRESS__)
#define VORN_OWN_STORAGE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_OWN_STORAGE 0
#endif
#endif
#ifndef VORN_OWN_STORAGE
#define VORN_OWN_STORAGE 1
#endif

void VORNShortLock::lock() {
  while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void* VORNObjectStorage::Take(std::size_t size) {
  if (size == 0 || size > kLargestKept) return ::operator new(size);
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

void VORNObjectStorage::Give(void* object, std::size_t size) noexcept {
  if (size == 0 || size > kLargestKept) return ::operator delete(object);
  const std::size_t step = StepOf(size);
  const std::lock_guard hold(lock_);
  dropped_[step] = ::new (object) Slot{dropped_[step]};
  if (--living_ == 0) StartOver();
}

// Cuts on in the block after the current one, made when there is none yet.
void VORNObjectStorage::NextBlock() {
  Block* block = current_ ? current_->after : first_;
  if (!block) {
    block = ::new (::operator new(kBlockSize)) Block{nullptr};
    (current_ ? current_->after : first_) = block;
    ++blocks_;
  }
  current_ = block;
  next_ = reinterpret_cast<std::byte*>(block) + kStep;
  left_ = kBlockSize - kStep;
}

void VORNObjectStorage::StartOver() {
  dropped_.fill(nullptr);
  current_ = nullptr;
  next_ = nullptr;
  left_ = 0;
}

#if VORN_OWN_STORAGE
namespace {
// Map nodes have a store of their own, as some maps live for the process (tables built once) and so keep their store
// from ever starting over: dropped nodes still serve the next node of their size first, so the store holds, for each
// size, at most what the read with most nodes of that size held, and it keeps the object store starting over.
constinit VORNObjectStorage storage;
constinit VORNObjectStorage nodes;
static_assert(std::is_trivially_destructible_v<VORNObjectStorage>);
}  // namespace
#endif

void* VORNTakeNodeStorage(std::size_t size) {
#if VORN_OWN_STORAGE
  return nodes.Take(size);
#else
  return ::operator new(size);
#endif
}

void VORNGiveNodeStorage(void* node, std::size_t size) noexcept {
#if VORN_OWN_STORAGE
  nodes.Give(node, size);
#else
  ::operator delete(node);
#endif
}

void* VORNReferenceCount::operator new(std::size_t size) {
#if VORN_OWN_STORAGE
  return storage.Take(size);
#else
  return ::operator new(size);
#endif
}

void VORNReferenceCount::operator delete(void* object, std::size_t size) noexcept {
  if (!object) return;
#if VORN_OWN_STORAGE
  storage.Give(object, size);
#else
  ::operator delete(object);
#endif
}

#pragma once
// Where the elements of lists live. A reader building a tree places them in its own blocks, one
// list after another in the order it reads them (it installs a placer on its thread for the
// duration of the read); everywhere else they come from the heap. A list that grows after the
// read simply moves to the heap, handing its old storage back to wherever it was.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

namespace base_detail {

// Gives element storage whose address is 8 past a multiple of 16 (a word-aligned slot before it
// is the placer's). Heap storage is always 16-aligned, so the address alone tells the two apart:
// heap storage needs no header, and releasing needs no context and works on any thread.
class ElementPlacer {
 public:
  virtual void* Place(std::size_t bytes) = 0;

 protected:
  ~ElementPlacer() = default;
};
// The placer of the read under way on this thread, or null.
inline thread_local ElementPlacer* elementPlacer = nullptr;
// Takes back storage that a placer gave. Set by the placer's owner before it places anything.
inline std::atomic<void (*)(void*) noexcept> placedRelease{nullptr};

inline constexpr std::size_t kHeapAlign = 16;
inline constexpr std::size_t kPlacedOffset = 8;

inline void* AllocateElements(std::size_t bytes, std::size_t align) {
  if (align <= kPlacedOffset)
    if (ElementPlacer* placer = elementPlacer) return placer->Place(bytes);
  if (align <= kHeapAlign) {
    // Not the aligned operator new: it rounds the size up to the alignment, which takes a larger
    // heap chunk for many small lists and spreads them over more cache lines.
    void* p = nullptr;
    if (posix_memalign(&p, kHeapAlign, bytes) != 0) throw std::bad_alloc();
    return p;
  }
  return ::operator new (bytes, std::align_val_t{align});
}
inline void ReleaseElements(void* p, std::size_t align) noexcept {
  if ((reinterpret_cast<std::uintptr_t>(p) & (kHeapAlign - 1)) == kPlacedOffset) {
    placedRelease.load(std::memory_order_relaxed)(p);
    return;
  }
  if (align <= kHeapAlign) {
    std::free(p);
    return;
  }
  ::operator delete (p, std::align_val_t{align});
}

}  // namespace base_detail

// The allocator of list elements. It holds no state: where storage goes is decided when it is
// taken (by the thread's placer) and found again from the storage itself when it is given back.
template <class T>
struct ElementAlloc {
  using value_type = T;
  ElementAlloc() noexcept = default;
  template <class U>
  ElementAlloc(const ElementAlloc<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(base_detail::AllocateElements(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { base_detail::ReleaseElements(p, alignof(T)); }
  template <class U>
  bool operator==(const ElementAlloc<U>&) const noexcept {
    return true;
  }
};

// The vector type a list holds.
template <class T>
using ListVec = std::vector<T, ElementAlloc<T>>;

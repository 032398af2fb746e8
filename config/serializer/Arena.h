#pragma once
// DecodeArena: where a reader places the records, lists and maps of the tree it builds. Each
// object goes into a block with its control block (allocate_shared), one after another, so that
// building a tree costs no heap allocation per object and freeing it no heap release per object.
// The objects are shared as any other: a block is freed when the last object in it goes, on
// whatever thread, and an object that outlives the rest of its tree keeps only its own block.
// Freed full-size blocks go to a small shared cache (kCacheBytes) that later reads take from.
// The element storage of the lists read goes into blocks of its own, filled the same way, so a
// tree's lists cost no heap allocation either; that of maps, and long strings, stay on the heap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/ElementAlloc.h"

namespace ser {

class DecodeArena final : public base_detail::ElementPlacer {
 public:
  // `inputBytes`: the size of the message about to be read, which sizes the first block.
  explicit DecodeArena(size_t inputBytes) noexcept;
  ~DecodeArena();
  DecodeArena(const DecodeArena&) = delete;
  DecodeArena& operator=(const DecodeArena&) = delete;

  // The arena of the read under way on this thread, or null.
  static DecodeArena* Current() noexcept { return current_; }

  void* Allocate(size_t size, size_t align) { return objects_.Allocate(size, align); }
  // Lists' elements go into blocks of their own, so that the records and list objects stay as
  // close together as without them, and the elements lie together in the order they are read.
  // Always 8 past a multiple of 16, which tells them from heap storage.
  void* Place(size_t bytes) override { return elements_.Allocate(bytes, 16, 8); }
  // Any thread: the object at `p` (from Allocate) is gone.
  static void Release(void* p) noexcept;
  // Blocks of all arenas not yet freed (a diagnostic: trees read and still held, wholly or in part).
  static size_t BlocksHeld() noexcept { return blocksHeld_.load(std::memory_order_relaxed); }
  // Blocks whose objects are all gone, kept for reuse by later reads (at most kCacheBytes).
  static size_t BlocksCached() noexcept;
  static constexpr size_t kBlockMax = size_t{64} << 10;
  static constexpr size_t kCacheBytes = size_t{4} << 20;

  // Installs an arena as the thread's current one, and as the place of the lists' elements made
  // on the thread, for the life of the scope.
  class Scope {
   public:
    explicit Scope(DecodeArena& arena) noexcept : saved_(current_), savedPlacer_(base_detail::elementPlacer) {
      current_ = &arena;
      base_detail::elementPlacer = &arena;
    }
    ~Scope() {
      current_ = saved_;
      base_detail::elementPlacer = savedPlacer_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DecodeArena* saved_;
    base_detail::ElementPlacer* savedPlacer_;
  };

 private:
  struct Block;
  static void Free(Block* b) noexcept;
  // One run of blocks, filled one after another.
  class Stream {
   public:
    explicit Stream(size_t firstSize) noexcept : nextSize_(firstSize) {}
    // At `offset` past a multiple of `align`.
    void* Allocate(size_t size, size_t align, size_t offset = 0);
    void Seal() noexcept;

   private:
    void Next(size_t need);

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t placed_ = 0;  // objects placed in the current block
    size_t nextSize_;
  };

  Stream objects_;
  Stream elements_;
  static inline thread_local DecodeArena* current_ = nullptr;
  static inline std::atomic<size_t> blocksHeld_{0};
};

// The allocator through which allocate_shared places an object in the current arena. It holds no
// state, so the control block stores none; it is used only while an arena is current.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  ArenaAllocator() noexcept = default;
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(DecodeArena::Current()->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, size_t) noexcept { DecodeArena::Release(p); }
  template <class U>
  bool operator==(const ArenaAllocator<U>&) const noexcept {
    return true;
  }
};

// A new T, in the current arena when a read is under way on this thread.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
  if (DecodeArena::Current()) return std::allocate_shared<T>(ArenaAllocator<T>(), std::forward<Args>(args)...);
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace ser

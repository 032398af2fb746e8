#include "config/serializer/Arena.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SER_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SER_ARENA_ASAN 1
#endif
#endif
#ifdef SER_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define SER_ARENA_ONE_THREAD 1
#else
#define SER_ARENA_ONE_THREAD 0
#endif

namespace ser {

namespace {
constexpr size_t kFirstMin = 512;
constexpr size_t kBlockMax = DecodeArena::kBlockMax;
constexpr size_t kCacheBytes = DecodeArena::kCacheBytes;
// Every object is preceded by the address of its block.
constexpr size_t kHeader = sizeof(void*);
// Stands for the arena's own hold on the block it fills: the block stays while the arena may
// still place objects in it, whatever has been released meanwhile.
constexpr int64_t kFilling = int64_t{1} << 62;
// How far past a released object Release asks for memory (see there).
constexpr size_t kReleaseAhead = 4096;

size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

// Whether the process has never started a second thread (the C library keeps the answer: it turns
// false for good when one starts, and the start orders everything before it). The shared pointers
// make the same test for their counts.
bool OneThread() noexcept {
#if SER_ARENA_ONE_THREAD
  return __libc_single_threaded != 0;
#else
  return false;
#endif
}

// A cached block is out of bounds to every access until it is taken again, so that a use after
// free still shows under the address checker.
void Poison([[maybe_unused]] void* block) noexcept {
#ifdef SER_ARENA_ASAN
  ASAN_POISON_MEMORY_REGION(block, kBlockMax);
#endif
}
void Unpoison([[maybe_unused]] void* block) noexcept {
#ifdef SER_ARENA_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, kBlockMax);
#endif
}

// Full-size blocks whose objects are all gone, kept for the next read: a large tree read again and
// again would otherwise hand its blocks back to the heap each time, which then returns the top of
// its memory to the system, and the next read faults those pages in anew. Bounded, so that a
// program that once read a large tree keeps no more than this. When full, the cache keeps the
// blocks at the highest addresses and frees the others: a heap gives memory back from its top
// only, so the blocks kept there hold on to the memory below them for the next read as well. A
// block's last object may go on any thread, hence the lock (taken once per block, not per
// object).
class BlockCache {
 public:
  static constexpr size_t kMaxBlocks = kCacheBytes / kBlockMax;

  // A cached block, or null.
  void* Take() noexcept {
    std::lock_guard lock(mutex_);
    if (!count_) return nullptr;
    Unpoison(blocks_[--count_]);
    return blocks_[count_];
  }
  // Keeps the block, or when full the higher of it and the lowest one kept; returns the block left
  // for the caller to free, or null.
  void* Put(void* raw) noexcept {
    std::lock_guard lock(mutex_);
    if (count_ < kMaxBlocks) {
      Poison(raw);
      blocks_[count_++] = raw;
      return nullptr;
    }
    void** lowest = std::min_element(blocks_, blocks_ + count_, std::less<void*>());
    if (std::less<void*>()(raw, *lowest)) return raw;
    Poison(raw);
    std::swap(raw, *lowest);
    Unpoison(raw);
    return raw;
  }
  size_t Count() noexcept {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  void* blocks_[kMaxBlocks];
  size_t count_ = 0;
};

// Never destroyed: a tree may die during the program's exit, after statics have gone.
BlockCache& Cache() noexcept {
  static BlockCache* cache = new BlockCache();
  return *cache;
}
}  // namespace

struct alignas(16) DecodeArena::Block {
  explicit Block(size_t bytes) noexcept : size(bytes) {}
  // kFilling while the arena fills it, less one for every object released; once sealed, the
  // objects still there.
  std::atomic<int64_t> live{kFilling};
  size_t size;  // of the whole block, this header included
};

size_t DecodeArena::BlocksCached() noexcept { return Cache().Count(); }

void DecodeArena::Free(Block* b) noexcept {
  const size_t size = b->size;
  b->~Block();
  blocksHeld_.fetch_sub(1, std::memory_order_relaxed);
  std::free(size == kBlockMax ? Cache().Put(b) : b);
}

DecodeArena::DecodeArena(size_t inputBytes) noexcept
    : objects_(std::clamp(inputBytes * 2, kFirstMin, kBlockMax)),
      elements_(std::clamp(inputBytes, kFirstMin, kBlockMax)) {
  // Lists placed here are handed back through Release, from wherever they die.
  base_detail::placedRelease.store(&DecodeArena::Release, std::memory_order_relaxed);
}

DecodeArena::~DecodeArena() {
  objects_.Seal();
  elements_.Seal();
}

void DecodeArena::Stream::Seal() noexcept {
  if (!block_) return;
  // Trades the arena's hold for the count of objects placed: what remains is the objects alive.
  const int64_t trade = kFilling - placed_;
  if (block_->live.fetch_sub(trade, std::memory_order_acq_rel) == trade) Free(block_);
  block_ = nullptr;
}

void DecodeArena::Stream::Next(size_t need) {
  Seal();
  size_t size = std::max(nextSize_, AlignUp(sizeof(Block), 16) + need);
  nextSize_ = std::min(nextSize_ * 2, kBlockMax);
  void* raw = size == kBlockMax ? Cache().Take() : nullptr;
  if (!raw) raw = std::malloc(size);
  if (!raw) throw std::bad_alloc();
  block_ = new (raw) Block(size);
  blocksHeld_.fetch_add(1, std::memory_order_relaxed);
  next_ = static_cast<char*>(raw) + AlignUp(sizeof(Block), 16);
  end_ = static_cast<char*>(raw) + size;
  placed_ = 0;
}

void* DecodeArena::Stream::Allocate(size_t size, size_t align, size_t offset) {
  align = std::max(align, kHeader);
  auto place = [&]() -> char* {
    if (!block_) return nullptr;
    char* p = reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(next_) + kHeader - offset, align) + offset);
    return p + size <= end_ ? p : nullptr;
  };
  char* p = place();
  if (!p) {
    Next(size + kHeader + align);
    p = place();
  }
  reinterpret_cast<Block**>(p)[-1] = block_;
  next_ = p + size;
  ++placed_;
  return p;
}

void DecodeArena::Release(void* p) noexcept {
  // A tree mostly dies in the order it was placed, each record's members just after it: what
  // lies a page further on goes soon. Asking for it now hides the misses of the counts and the
  // objects there (a tree of many MB is far out of the caches when it is dropped); a release out
  // of that order costs one idle request. A prefetch never faults, also past the block.
  __builtin_prefetch(static_cast<const char*>(p) + kReleaseAhead);
  Block* b = static_cast<Block**>(p)[-1];
  if (OneThread()) {
    // No other thread to race with: a plain decrement, without the locked instruction that would
    // also hold up the loads of the rest of the tree being freed.
    const int64_t left = b->live.load(std::memory_order_relaxed) - 1;
    b->live.store(left, std::memory_order_relaxed);
    if (left == 0) Free(b);
    return;
  }
  if (b->live.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(b);
}

}  // namespace ser

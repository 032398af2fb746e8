#include "config/serializer/Arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ser {

namespace {
constexpr size_t kFirstMin = 512;
constexpr size_t kBlockMax = size_t{64} << 10;
// Every object is preceded by the address of its block.
constexpr size_t kHeader = sizeof(void*);
// Stands for the arena's own hold on the block it fills: the block stays while the arena may
// still place objects in it, whatever has been released meanwhile.
constexpr int64_t kFilling = int64_t{1} << 62;

size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }
}  // namespace

struct alignas(16) DecodeArena::Block {
  // kFilling while the arena fills it, less one for every object released; once sealed, the
  // objects still there.
  std::atomic<int64_t> live{kFilling};
};

void DecodeArena::Free(Block* b) noexcept {
  b->~Block();
  std::free(b);
  blocksHeld_.fetch_sub(1, std::memory_order_relaxed);
}

DecodeArena::DecodeArena(size_t inputBytes) noexcept : nextSize_(std::clamp(inputBytes * 2, kFirstMin, kBlockMax)) {}

DecodeArena::~DecodeArena() { Seal(); }

void DecodeArena::Seal() noexcept {
  if (!block_) return;
  // Trades the arena's hold for the count of objects placed: what remains is the objects alive.
  const int64_t trade = kFilling - placed_;
  if (block_->live.fetch_sub(trade, std::memory_order_acq_rel) == trade) Free(block_);
  block_ = nullptr;
}

void DecodeArena::Next(size_t need) {
  Seal();
  size_t size = std::max(nextSize_, AlignUp(sizeof(Block), 16) + need);
  nextSize_ = std::min(nextSize_ * 2, kBlockMax);
  void* raw = std::malloc(size);
  if (!raw) throw std::bad_alloc();
  block_ = new (raw) Block();
  blocksHeld_.fetch_add(1, std::memory_order_relaxed);
  next_ = static_cast<char*>(raw) + AlignUp(sizeof(Block), 16);
  end_ = static_cast<char*>(raw) + size;
  placed_ = 0;
}

void* DecodeArena::Allocate(size_t size, size_t align) {
  align = std::max(align, kHeader);
  auto place = [&]() -> char* {
    if (!block_) return nullptr;
    char* p = reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(next_) + kHeader, align));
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
  Block* b = static_cast<Block**>(p)[-1];
  if (b->live.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(b);
}

}  // namespace ser

#pragma once
// How many objects of a class are alive: a member of this type counts its holder in on every
// construction (copies included) and out on destruction. A lookup that walks every loaded object
// for a class with none alive can answer at once.
#include <atomic>

template <class Counted>
class LiveCount {
 public:
  LiveCount() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  LiveCount(const LiveCount&) noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  LiveCount& operator=(const LiveCount&) noexcept { return *this; }
  ~LiveCount() { count_.fetch_sub(1, std::memory_order_relaxed); }
  static int Alive() { return count_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> count_{0};
};

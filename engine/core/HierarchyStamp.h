#pragma once
// A process-wide count of parent changes: it moves on whenever a transform gets another parent
// (or none) and when a subtree is torn out of the tree to be destroyed. While it stands still,
// every transform has the ancestors it had, so what was found by walking up stays found.
#include <cstdint>

class HierarchyStamp {
 public:
  static uint64_t Now() { return counter_; }

 private:
  friend class Transform;
  friend struct EngineAccess;
  static void Bump() { ++counter_; }
  static inline uint64_t counter_ = 0;
};

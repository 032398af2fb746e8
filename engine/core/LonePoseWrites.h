#pragma once
// A process-wide count of the world pose writes (position or rotation) made to a lone transform,
// one with neither a parent nor children, such as an effect just handed out of its pool. Each
// pose write moves Transform's change counter by one; when this count has moved by as much as
// that counter since a pair of readings, every write between them went to a lone transform, so no
// transform that has a parent moved. A step that watches the poses of parented nodes keeps them
// through such writes without asking each node. Writes through the inline local setters are not
// counted here: they only make a reader look again.
#include <cstdint>

class LonePoseWrites {
 public:
  static uint64_t Count() { return counter_; }

 private:
  friend class Transform;
  friend struct EngineAccess;
  static void Bump() { ++counter_; }
  static inline uint64_t counter_ = 0;
};

#pragma once
// A process-wide count of changes to which objects are there and which of them run: it moves on
// whenever an object's own active flag or its activation in the hierarchy changes, a component
// is enabled, disabled or awoken, or an object or component is destroyed or let go by the engine.
// A per-frame step that checks the liveness and activation of the same references every frame can
// keep what it found while the count stands still, and must check again once it has moved.
// A narrower count, Departures, moves on only when an object or component is destroyed or let go:
// a step that reads only whether its references still live (not whether they run) keeps what it
// found through any amount of activation traffic, such as a pool's objects going out and back.
#include <cstdint>

class ActivityStamp {
 public:
  static uint64_t Now() { return counter_; }
  static uint64_t Departures() { return departures_; }

 private:
  friend class GameObject;
  friend class Component;
  friend struct EngineAccess;
  static void Bump() { ++counter_; }
  static void Depart() {
    ++counter_;
    ++departures_;
  }
  static inline uint64_t counter_ = 0;
  static inline uint64_t departures_ = 0;
};

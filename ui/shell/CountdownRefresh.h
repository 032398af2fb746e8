#pragma once
// The refresh a count-down asks for at its end, whose answer starts the count-down again. A record
// that stays past its end (a server whose clock is behind the device's) would have the count-down
// ask on every turn without end: one refresh asks at a time, and one asked within the floor of the
// last waits, on a task of the owner, until the floor has passed. Main loop only.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/Delegate.h"

class CountdownRefresh {
 public:
  explicit CountdownRefresh(float floorSeconds) : floor_(floorSeconds) {}
  CountdownRefresh(const CountdownRefresh&) = delete;
  CountdownRefresh& operator=(const CountdownRefresh&) = delete;

  // Runs `ask` now, or once the floor has passed on a task of `owner` (which owns this gate, so
  // the task never outlives it); nothing while a refresh waits or asks.
  void Ask(Component& owner, VelmorFW::EventDriven::Delegate<void()> ask);
  // Whether a refresh waits for the floor.
  bool Waiting() const { return pending_.IsRunning(); }

 private:
  Routine Later(float wait, Component* owner, VelmorFW::EventDriven::Delegate<void()> ask);
  float floor_;
  bool asking_ = false;
  // When the last refresh asked (unscaled seconds since start; < 0 before the first).
  double last_ = -1.0;
  Coroutine pending_;
};

#pragma once

#include <deque>
#include <mutex>

#include "framework/Delegate.h"

// A first-in first-out queue of actions that any thread appends to and one thread drains.
//
// The drain holds the queue's lock while it runs the actions and tests the queue again after each
// one, so an action that posts to the same queue from the draining thread (the lock admits its
// holder again) sees its new action run in the same drain, while another thread that posts during
// a drain waits until the queue is empty and its action runs at the next drain. An action that
// throws, or an empty one, ends the drain: it has already left the queue, the lock is released and
// the actions behind it wait for the next drain.
class MainThreadQueue {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  void Post(Action action);
  void Drain();
  // Number of waiting actions.
  int Count() const;

 private:
  mutable std::recursive_mutex _lock;
  std::deque<Action> _actions;
};

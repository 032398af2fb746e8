#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "framework/Delegate.h"

// A first-in first-out queue of actions that any thread appends to and one thread drains.
//
// The drain runs each action with the queue's lock released, so an action may take a lock that a
// posting thread holds (the data manager publishes its notices under its store lock, and their
// listeners post here). It tests the queue again after each action, so an action that posts to the
// same queue from the draining thread sees its new action run in the same drain, while an action
// another thread posts during a drain is set aside and joins the queue when the drain ends: it
// runs at the next drain, so a worker that answers each action with a new one cannot keep one
// drain going forever. An action that throws, or an empty one, ends the drain: it has already left
// the queue, and the actions behind it wait for the next drain.
class MainThreadQueue {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  void Post(Action action);
  void Drain();
  // Number of waiting actions, with those set aside during a drain.
  int Count() const;

 private:
  void EndDrain();  // with _lock held

  mutable std::mutex _lock;
  std::condition_variable _drainEnded;
  std::deque<Action> _actions;
  std::deque<Action> _later;  // posted by other threads while a drain runs
  std::thread::id _drainer;
  int _drainDepth = 0;  // an action may drain the queue again from inside a drain
};

#include "framework/MainThreadQueue.h"

#include <utility>

void MainThreadQueue::Post(Action action) {
  std::lock_guard guard(_lock);
  _actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  std::lock_guard guard(_lock);
  while (!_actions.empty()) {
    Action next = std::move(_actions.front());
    _actions.pop_front();
    next();  // an empty action throws NullReferenceError, like any failing one
  }
}

int MainThreadQueue::Count() const {
  std::lock_guard guard(_lock);
  return static_cast<int>(_actions.size());
}

#include "framework/MainThreadQueue.h"

#include <utility>

void MainThreadQueue::Post(Action action) {
  std::lock_guard guard(_lock);
  if (_drainDepth > 0 && std::this_thread::get_id() != _drainer) {
    _later.push_back(std::move(action));
  } else {
    _actions.push_back(std::move(action));
  }
}

void MainThreadQueue::Drain() {
  std::unique_lock guard(_lock);
  const auto self = std::this_thread::get_id();
  // One thread drains; should a second try, it waits its turn rather than run actions alongside.
  _drainEnded.wait(guard, [&] { return _drainDepth == 0 || _drainer == self; });
  _drainer = self;
  ++_drainDepth;
  while (!_actions.empty()) {
    Action next = std::move(_actions.front());
    _actions.pop_front();
    guard.unlock();
    try {
      next();  // an empty action throws NullReferenceError, like any failing one
    } catch (...) {
      guard.lock();
      EndDrain();
      throw;
    }
    guard.lock();
  }
  EndDrain();
}

void MainThreadQueue::EndDrain() {
  if (--_drainDepth > 0) return;
  for (auto& action : _later) _actions.push_back(std::move(action));
  _later.clear();
  _drainer = {};
  _drainEnded.notify_all();
}

int MainThreadQueue::Count() const {
  std::lock_guard guard(_lock);
  return static_cast<int>(_actions.size() + _later.size());
}

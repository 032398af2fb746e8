#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Delegate.h"
#include "framework/SpinLock.h"

namespace VelmorFW::EventDriven {

namespace framework_detail {

template <class T>
bool IsEmptyKey(const T& key) {
  if constexpr (requires { key.IsNull(); }) {
    return key.IsNull();
  } else if constexpr (std::is_pointer_v<T>) {
    return key == nullptr;
  } else if constexpr (requires { key.get(); }) {
    return key.get() == nullptr;
  } else {
    return false;
  }
}

}  // namespace framework_detail

// Listeners kept on a stack: TED_StackMessage<> (push only) or TED_StackMessage<T> (keyed).
template <class... T>
class TED_StackMessage;

// Without a key the stack only grows: nothing calls, removes or counts what it holds.
template <>
class TED_StackMessage<> final {
 public:
  using Listener = Delegate<void()>;

  TED_StackMessage() noexcept = default;
  TED_StackMessage(const TED_StackMessage&) = delete;
  TED_StackMessage& operator=(const TED_StackMessage&) = delete;

  void AddListener(Listener listener) {
    std::lock_guard guard(_lock);
    _listeners.push_back(std::move(listener));
  }

 private:
  std::vector<Listener> _listeners;
  framework_detail::SpinLock _lock;
};

// Listeners keyed by T in insertion order, keys compared by value. Re-adding a key moves it to the
// top with its new listener; Publish removes the newest entry and then calls it.
template <class T>
class TED_StackMessage<T> final {
 public:
  using Listener = Delegate<void()>;

  TED_StackMessage() noexcept = default;
  TED_StackMessage(const TED_StackMessage&) = delete;
  TED_StackMessage& operator=(const TED_StackMessage&) = delete;

  void AddListener(framework_detail::Param<T> t, Listener listener) {
    if (framework_detail::IsEmptyKey(t)) {
      throw ArgumentError("a listener of a stack message needs a key", "t");
    }
    std::vector<Entry> removed;  // released after the lock
    std::lock_guard guard(_lock);
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
      if (it->first == t) {
        removed.push_back(std::move(*it));
        _listeners.erase(it);
        break;
      }
    }
    _listeners.emplace_back(t, std::move(listener));
  }

  // Calls and removes the newest entry. An entry whose listener is empty stays on top, and
  // Publish does nothing until that key is added again.
  void Publish() {
    std::optional<Entry> newest;
    {
      std::lock_guard guard(_lock);
      if (_listeners.empty() || !_listeners.back().second) return;
      newest.emplace(std::move(_listeners.back()));
      _listeners.pop_back();
    }
    newest->second();
  }

 private:
  using Entry = std::pair<T, Listener>;

  std::vector<Entry> _listeners;
  framework_detail::SpinLock _lock;
};

}  // namespace VelmorFW::EventDriven

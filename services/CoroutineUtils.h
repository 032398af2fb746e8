#pragma once
// Resumable tasks that report how they ended, and wait objects that let a task wait for a call
// that answers through callbacks.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CoroutineUtils {
 public:
  // Starts body as a task of owner and returns the task that watches it: when body ends, done runs
  // once, with null after a clean end or with what body threw (which goes no further, not even
  // to the log).
  static Coroutine StartThrowingCoroutine(Component& owner, Routine body, std::function<void(std::exception_ptr)> done);
};

// Waits for a call that answers through one callback. The callback may come from any thread; the
// waiting task sees it at its next step.
template <class T>
class WaitForCallback {
 public:
  explicit WaitForCallback(const std::function<void(std::function<void(T)>)>& call)
      : state_(std::make_shared<State>()) {
    auto state = state_;
    call([state](T value) {
      std::lock_guard lock(state->m);
      state->result = std::move(value);
      state->done = true;
    });
  }
  bool keepWaiting() const {
    std::lock_guard lock(state_->m);
    return !state_->done;
  }
  // The stored answer (T's default until the callback came).
  T Result() const {
    std::lock_guard lock(state_->m);
    return state_->result;
  }
  // co_await wait.Wait() suspends the task while keepWaiting holds.
  WaitWhile Wait() const {
    auto state = state_;
    return WaitWhile([state] {
      std::lock_guard lock(state->m);
      return !state->done;
    });
  }

 private:
  struct State {
    mutable std::mutex m;
    T result{};
    bool done = false;
  };
  std::shared_ptr<State> state_;
};

// The same for a call with a success and a failure callback.
template <class T>
class WaitForWebCallback {
 public:
  explicit WaitForWebCallback(
      const std::function<void(std::function<void(T)>, std::function<void(std::exception_ptr)>)>& call)
      : state_(std::make_shared<State>()) {
    auto state = state_;
    call(
        [state](T value) {
          std::lock_guard lock(state->m);
          state->result = std::move(value);
          state->successfully = true;
          state->done = true;
        },
        [state](std::exception_ptr error) {
          std::lock_guard lock(state->m);
          state->failed = std::move(error);
          state->successfully = false;
          state->done = true;
        });
  }
  bool keepWaiting() const {
    std::lock_guard lock(state_->m);
    return !state_->done;
  }
  T Result() const {
    std::lock_guard lock(state_->m);
    return state_->result;
  }
  std::exception_ptr FailedExeption() const {
    std::lock_guard lock(state_->m);
    return state_->failed;
  }
  bool Successfully() const {
    std::lock_guard lock(state_->m);
    return state_->successfully;
  }
  WaitWhile Wait() const {
    auto state = state_;
    return WaitWhile([state] {
      std::lock_guard lock(state->m);
      return !state->done;
    });
  }

 private:
  struct State {
    mutable std::mutex m;
    T result{};
    std::exception_ptr failed;
    bool successfully = false;
    bool done = false;
  };
  std::shared_ptr<State> state_;
};

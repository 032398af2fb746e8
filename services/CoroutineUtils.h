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

namespace services_detail {
// What a wait object holds: the answer, and for calls that can fail, the failure. Callbacks may
// come from any thread, so every field is read and written under the lock.
template <class T>
struct CallbackState {
  mutable std::mutex m;
  T result{};
  std::exception_ptr failed;
  bool successfully = false;
  bool done = false;

  void Succeed(T value) {
    std::lock_guard lock(m);
    result = std::move(value);
    successfully = true;
    done = true;
  }
  void Fail(std::exception_ptr error) {
    std::lock_guard lock(m);
    failed = std::move(error);
    successfully = false;
    done = true;
  }
};

template <class T>
class CallbackWait {
 public:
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

 protected:
  std::shared_ptr<CallbackState<T>> state_ = std::make_shared<CallbackState<T>>();
};
}  // namespace services_detail

// Waits for a call that answers through one callback. The callback may come from any thread; the
// waiting task sees it at its next step.
template <class T>
class WaitForCallback : public services_detail::CallbackWait<T> {
 public:
  explicit WaitForCallback(const std::function<void(std::function<void(T)>)>& call) {
    auto state = this->state_;
    call([state](T value) { state->Succeed(std::move(value)); });
  }
};

// The same for a call with a success and a failure callback.
template <class T>
class WaitForWebCallback : public services_detail::CallbackWait<T> {
 public:
  explicit WaitForWebCallback(
      const std::function<void(std::function<void(T)>, std::function<void(std::exception_ptr)>)>& call) {
    auto state = this->state_;
    call([state](T value) { state->Succeed(std::move(value)); },
         [state](std::exception_ptr error) { state->Fail(std::move(error)); });
  }
  std::exception_ptr FailedExeption() const {
    std::lock_guard lock(this->state_->m);
    return this->state_->failed;
  }
  bool Successfully() const {
    std::lock_guard lock(this->state_->m);
    return this->state_->successfully;
  }
};

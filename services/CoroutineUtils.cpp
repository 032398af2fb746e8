/*
 * Starts two tasks on the same owner: the body, and a watcher that awaits it and then passes its
 * stored error to done.
 */
#include "services/CoroutineUtils.h"

namespace {

Routine Watch(Coroutine task, std::function<void(std::exception_ptr)> done) {
  co_await task;
  if (done) done(task.Error());
}

}  // namespace

Coroutine CoroutineUtils::StartThrowingCoroutine(Component& owner, Routine body,
                                                 std::function<void(std::exception_ptr)> done) {
  Coroutine task = owner.StartCoroutine(std::move(body).KeepError());
  return owner.StartCoroutine(Watch(task, std::move(done)));
}

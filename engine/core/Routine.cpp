#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/detail/EngineState.h"

namespace {
CoroutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void EngineAccess::FinishRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c, bool completed) {
  if (c->finished) return;
  c->finished = true;
  ++s.finishedRoutines;
  c->wait = CoroutineState::Wait::None;
  c->predicate = nullptr;
  std::shared_ptr<CoroutineState> awaited = std::move(c->awaited);
  c->awaited.reset();
  if (awaited) {
    auto& w = awaited->waiters;
    w.erase(std::remove_if(w.begin(), w.end(),
                           [&](const std::weak_ptr<CoroutineState>& x) {
                             auto p = x.lock();
                             return !p || p == c;
                           }),
            w.end());
    // A sub-routine is part of the task that awaits it.
    if (c->ownsAwaited) StopRoutine(s, awaited);
  }
  c->ownsAwaited = false;
  std::exception_ptr error;
  bool keep = false;
  if (c->handle) {
    error = c->handle.promise().error;
    keep = c->handle.promise().keepsError;
    c->handle.destroy();
    c->handle = {};
  }
  if (c->owner) {
    auto& list = c->owner->coroutines_;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == c) {
        list.erase(list.begin() + static_cast<long>(i));
        break;
      }
    }
  }
  if (error && keep)
    c->error = error;
  else if (error)
    Debug::LogException(error);
  auto waiters = std::move(c->waiters);
  c->waiters.clear();
  for (auto& w : waiters) {
    auto waiter = w.lock();
    if (!waiter || waiter->finished || waiter->awaited != c) continue;
    if (completed && !waiter->running) {
      // The waiting task goes on right after the task it waited for.
      ResumeRoutine(s, waiter);
    } else {
      waiter->awaited.reset();
      waiter->wait = CoroutineState::Wait::Ready;
    }
  }
}

void EngineAccess::ResumeRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c) { ResumeRoutine(s, *c); }

void EngineAccess::StopRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c) {
  if (c->finished) return;
  if (c->running) {
    // Stopping itself (or an awaiting chain): ends when it next suspends.
    c->stopRequested = true;
    return;
  }
  FinishRoutine(s, c, false);
}

bool Coroutine::IsRunning() const { return s_ && !s_->finished; }

std::exception_ptr Coroutine::Error() const { return s_ ? s_->error : nullptr; }

bool Coroutine::Awaiter::await_ready() const noexcept { return !target || target->finished; }

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
  CoroutineState& st = StateOf(h);
  st.wait = CoroutineState::Wait::Task;
  st.awaited = target;
  target->waiters.push_back(st.self);
}

bool Routine::Awaiter::await_suspend(Handle outer) {
  CoroutineState& os = StateOf(outer);
  if (!os.owner) return false;
  Coroutine c = os.owner->StartCoroutine(std::move(routine));
  if (!c.IsRunning()) return false;
  child = c.State();
  os.wait = CoroutineState::Wait::Task;
  os.awaited = child;
  os.ownsAwaited = true;
  child->waiters.push_back(os.self);
  return true;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  CoroutineState& st = StateOf(h);
  st.wait = CoroutineState::Wait::Until;
  st.frame = CurrentState().frameCount;
  st.predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  CoroutineState& st = StateOf(h);
  st.wait = CoroutineState::Wait::While;
  st.frame = CurrentState().frameCount;
  st.predicate = predicate;
}

#include "engine/core/Routine.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "engine/core/detail/EngineState.h"

namespace {
CoroutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
using W = engine_detail::TaskWait;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooledFrames = false;
#else
constexpr bool kPooledFrames = true;
#endif

// Frames are rounded up to a grain and kept in one free list per size; larger ones go to the heap.
constexpr std::size_t kFrameGrain = 16;
constexpr std::size_t kFrameSizes = 32;
constexpr std::size_t kFrameBlock = 64 * 1024;

struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  FreeFrame* free[kFrameSizes] = {};
  char* next = nullptr;  // the unused rest of the newest block
  char* end = nullptr;
};

thread_local FramePool t_framePool;

// The blocks stay for the life of the program: a frame freed on another thread than the one that
// made it joins that thread's lists, so no block is ever wholly free.
char* NewFrameBlock() {
  static std::mutex lock;
  static auto* blocks = new std::vector<void*>();  // kept reachable, never torn down
  void* block = ::operator new (kFrameBlock, std::align_val_t{64});
  std::lock_guard hold(lock);
  blocks->push_back(block);
  return static_cast<char*>(block);
}
}  // namespace

void* engine_detail::AllocateTaskFrame(std::size_t size) {
  const std::size_t index = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPooledFrames || index >= kFrameSizes) return ::operator new(size);
  FramePool& pool = t_framePool;
  if (FreeFrame* f = pool.free[index]) {
    pool.free[index] = f->next;
    return f;
  }
  const std::size_t bytes = index * kFrameGrain;
  if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
    // The rest of the old block is left unused: it is smaller than this frame.
    pool.next = NewFrameBlock();
    pool.end = pool.next + kFrameBlock;
  }
  void* frame = pool.next;
  pool.next += bytes;
  return frame;
}

void engine_detail::FreeTaskFrame(void* frame, std::size_t size) noexcept {
  const std::size_t index = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPooledFrames || index >= kFrameSizes) {
    ::operator delete(frame, size);
    return;
  }
  FramePool& pool = t_framePool;
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = pool.free[index];
  pool.free[index] = f;
}

void EngineAccess::FinishRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c, bool completed) {
  if (c->finished) return;
  c->finished = true;
  ++s.finishedRoutines;
  // The task list passes over the ended task until it is pruned.
  if (c->slot < s.slots.size()) s.slots[c->slot] = engine_detail::TaskSlot{};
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
    if (completed && !waiter->Running()) {
      // The waiting task goes on right after the task it waited for.
      ResumeRoutine(s, waiter);
    } else {
      waiter->awaited.reset();
      s.slots[waiter->slot].wait = W::Ready;
    }
  }
}

void EngineAccess::ResumeRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c) { ResumeRoutine(s, *c); }

void EngineAccess::FileRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c) {
  Routine::promise_type& p = c->handle.promise();
  p.clocks = &s;
  p.state = c.get();
  c->slot = s.routines.size();
  s.routines.push_back(c);
  const engine_detail::TaskSlot* before = s.slots.data();
  s.slots.push_back(engine_detail::TaskSlot{c->handle});
  p.slot = &s.slots.back();
  if (s.slots.data() == before) return;
  // The list moved: every task still running is told where its entry is now.
  for (engine_detail::TaskSlot& slot : s.slots)
    if (slot.handle) Routine::Handle::from_address(slot.handle.address()).promise().slot = &slot;
}

void EngineAccess::StopRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c) {
  if (c->finished) return;
  if (c->Running()) {
    // Stopping itself (or an awaiting chain): ends when it next suspends.
    c->handle.promise().phase |= Routine::promise_type::kStopRequested;
    return;
  }
  FinishRoutine(s, c, false);
}

bool Coroutine::IsRunning() const { return s_ && !s_->finished; }

std::exception_ptr Coroutine::Error() const { return s_ ? s_->error : nullptr; }

bool Coroutine::Awaiter::await_ready() const noexcept { return !target || target->finished; }

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
  CoroutineState& st = StateOf(h);
  h.promise().slot->wait = W::Task;
  st.awaited = target;
  target->waiters.push_back(st.self);
}

bool Routine::Awaiter::await_suspend(Handle outer) {
  CoroutineState& os = StateOf(outer);
  if (!os.owner) return false;
  Coroutine c = os.owner->StartCoroutine(std::move(routine));
  if (!c.IsRunning()) return false;
  child = c.State();
  outer.promise().slot->wait = W::Task;
  os.awaited = child;
  os.ownsAwaited = true;
  child->waiters.push_back(os.self);
  return true;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  p.slot->wait = W::Until;
  p.slot->mark = p.clocks->frameCount;
  p.state->predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  p.slot->wait = W::While;
  p.slot->mark = p.clocks->frameCount;
  p.state->predicate = predicate;
}

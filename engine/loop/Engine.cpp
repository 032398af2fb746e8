/*
 * Runs the engine's lifetime and its frame. The constructor checks the options and attaches one
 * EngineState as the running engine; the destructor shuts that state down and then detaches it.
 * Both Step forms, RunFrames and RunFor end in RunFrame, which advances the clocks, catches
 * physics up in fixed steps and then calls the subsystems and hooks in a set order. All of them
 * work on the one state, whose inFrame flag keeps frames from nesting.
 */
#include "engine/loop/Engine.h"

#include <algorithm>

#include "engine/core/detail/EngineState.h"
#include "engine/loop/detail/Subsystems.h"

using E = EngineAccess;
using engine_detail::kTimeSlack;

namespace {
// A long frame catches physics up by at most this much scaled time; the rest is dropped rather
// than let one slow frame make the next slower.
constexpr double kMaxPhysicsCatchUp = 1.0 / 3.0;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : state_(std::make_unique<EngineState>()) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(options.frameTime > 0)) throw ArgumentOutOfRangeError("frameTime", "The frame time must be above 0.");
  if (!(options.fixedDeltaTime > 0))
    throw ArgumentOutOfRangeError("fixedDeltaTime", "The physics step must be above 0.");
  // When this throws, the destructor does not run, so the engine already attached is not detached.
  if (!E::Attach(*state_)) throw InvalidOperationError("Another engine is already running.");
  EngineState& s = *state_;
  s.engine = this;
  s.mainThread = std::this_thread::get_id();
  s.frameTime = options.frameTime;
  s.fixedDelta = options.fixedDeltaTime;
  E::ActiveSceneRef(s);  // the untitled scene
  subsystems_ = std::make_unique<EngineSubsystems>();
  s.subsystems = subsystems_.get();
  E::StartDeviceClock(s);
}

Engine::~Engine() {
  EngineState& s = *state_;
  Guarded([&] { Shutdown(); });
  E::StopDeviceClock(s);
  E::Detach(s);
}

// Posts are refused first, before the teardown of objects and subsystems begins.
void Engine::Shutdown() {
  EngineState& s = *state_;
  E::RefusePosts(s);
  engine_detail::SubsystemsShutdownEarly(s);
  E::DestroyAll(s);
  engine_detail::SubsystemsShutdownLate(s);
}

Engine& Engine::Current() { return *CurrentState().engine; }
bool Engine::Exists() { return TryCurrentState() != nullptr; }

void Engine::Step() { RunFrame(state_->frameTime); }
void Engine::Step(float realDelta) {
  if (!(realDelta >= 0)) throw ArgumentOutOfRangeError("realDelta", "A frame cannot run backwards.");
  RunFrame(realDelta);
}
void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}
void Engine::RunFor(float seconds) {
  // The slack keeps rounding in the summed frame times from costing an extra frame. Zero or
  // negative seconds run none.
  double target = state_->unscaledTime + seconds;
  while (state_->unscaledTime < target - kTimeSlack) Step();
}
float Engine::FrameTime() const { return state_->frameTime; }
void Engine::SetFrameTime(float seconds) {
  if (!(seconds > 0)) throw ArgumentOutOfRangeError("seconds", "The frame time must be above 0.");
  state_->frameTime = seconds;
}
bool Engine::InFrame() const { return state_->inFrame; }

int Engine::AddFrameHook(FrameStep step, std::function<void()> hook) {
  int id = ++nextHookId_;
  hooks_.push_back({id, step, std::move(hook)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& x) { return x.id == id; }), hooks_.end());
}

void Engine::RunHooks(FrameStep step) {
  if (hooks_.empty()) return;
  // Hooks run from a copy, so one may add or remove hooks without upsetting the loop. An added
  // hook waits for the next call; a removed one still runs in this one.
  auto snapshot = hooks_;
  for (auto& h : snapshot)
    if (h.step == step) Guarded(h.fn);
}

void Engine::RunFrame(float realDelta) {
  EngineState& s = *state_;
  if (s.inFrame) throw InvalidOperationError("A frame is already running.");
  s.inFrame = true;
  s.endOfFrameDone = false;
  // Clears the flag when an exception leaves the frame too. It is set up after the check above, so
  // a refused nested call leaves the outer frame's flag alone.
  struct Done {
    EngineState& s;
    ~Done() { s.inFrame = false; }
  } done{s};

  // 1. clocks
  ++s.frameCount;
  s.unscaledDelta = realDelta;
  s.delta = static_cast<double>(realDelta) * s.timeScale;
  s.unscaledTime += realDelta;
  s.time += s.delta;
  E::AdvanceDeviceClock(s);
  engine_detail::SubsystemsBeginFrame(s);
  engine_detail::UiDispatchPointers(s);  // 1b

  // 2. physics steps
  if (s.time - s.fixedTime > kMaxPhysicsCatchUp + kTimeSlack) s.fixedTime = s.time - kMaxPhysicsCatchUp;
  // The remainder below one step carries over. With 0.02 s steps, a 1 s frame from zero moves
  // fixedTime to about 0.667, runs 16 steps to about 0.987 and leaves 0.013.
  while (s.fixedTime + s.fixedDelta <= s.time + kTimeSlack) {
    s.fixedTime += s.fixedDelta;
    ++s.fixedStepCount;
    s.inFixed = true;
    E::RunFixedUpdates(s);
    engine_detail::SubsystemsStepPhysics(s);
    RunHooks(FrameStep::Physics);
    E::RunFixedWaiters(s);
    s.inFixed = false;
  }

  E::RunStarts(s);                         // 3
  E::RunUpdates(s);                        // 4
  E::RunRoutines(s);                       // 5
  E::RunInvokes(s);                        // 6
  engine_detail::SubsystemsStepTweens(s);  // 7
  RunHooks(FrameStep::Tweens);
  engine_detail::SubsystemsStepNavigation(s);  // 8
  RunHooks(FrameStep::Navigation);
  engine_detail::SubsystemsStepAnimation(s);  // 9
  RunHooks(FrameStep::Animation);
  engine_detail::SubsystemsStepAudio(s);  // 10
  RunHooks(FrameStep::Audio);
  RunHooks(FrameStep::UI);  // 11
  engine_detail::SubsystemsStepRender(s);
  E::RunLateUpdates(s);                  // 12
  engine_detail::UiLayoutStep(s);        // 12b
  E::RunEndOfFrame(s);                   // 13
  // Must come before the drain, which then runs the callbacks handed over here in this same frame.
  engine_detail::DeliverWork(s, false);  // 14
  E::DrainQueue(s);
  E::ProcessDestroys(s);  // 15
  E::ProcessSceneOps(s);
  E::CompactLists(s);
}

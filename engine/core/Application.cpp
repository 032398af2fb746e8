/*
 * Raises the pause and focus notices, keeps simple settings in the current engine state, and
 * supplies the UTC time and zone offset that DateTime and LocalTimeZone ask for. From
 * StartDeviceClock to StopDeviceClock, DateTime's source is DeviceTicks, which reads either the
 * system clock plus an offset or the engine's published tick count. That count is a base plus the
 * unscaled time since it, so AdvanceDeviceClock must run after unscaled time moves for readers to
 * see the change.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cmath>

#include "base/LocalTimeZone.h"
#include "engine/core/DeviceTimeZone.h"
#include "engine/core/detail/EngineState.h"

using E = EngineAccess;

namespace {
// The device clock on the system's, and what Set moved it by meanwhile.
std::atomic<bool> g_systemClock{false};
std::atomic<int64_t> g_systemOffsetTicks{0};

// Reads SystemUtcNow, since UtcNow would come back here through the installed source. Without an
// engine state it falls back to the system's time.
int64_t DeviceTicks() {
  if (g_systemClock.load(std::memory_order_acquire))
    return DateTime::SystemUtcNow().ticks + g_systemOffsetTicks.load(std::memory_order_acquire);
  EngineState* s = TryCurrentState();
  return s ? s->deviceUtcTicks.load(std::memory_order_acquire) : DateTime::SystemUtcNow().ticks;
}

// The fixed zone set for the device, read from any thread.
std::atomic<int64_t> g_fixedOffsetTicks{0};
int64_t FixedOffset(int64_t) { return g_fixedOffsetTicks.load(std::memory_order_acquire); }
}  // namespace

// Collects the targets before calling any hook, because a hook may change the tree being walked. A
// component that an earlier hook switched off is still told.
void EngineAccess::Notify(EngineState& s, bool pause, bool value) {
  std::vector<Ref<Component>> targets;
  engine_detail::ForEachLoadedObject([&](GameObject& g) {
    if (g.activeInHierarchy_)
      for (const Ref<Component>& c : g.components_)
        if (c->awoken_) targets.push_back(c);
    return false;
  });
  for (const Ref<Component>& c : targets) {
    if (!c) continue;  // gone meanwhile
    Guarded([&] { pause ? c->OnApplicationPause(value) : c->OnApplicationFocus(value); });
  }
  Guarded([&] { (pause ? s.pauseChanged : s.focusChanged).Invoke(value); });
}

void EngineAccess::StartDeviceClock(EngineState& s) {
  s.deviceBaseTicks = DateTime::SystemUtcNow().ticks;
  s.deviceBaseTime = s.unscaledTime;
  s.deviceUtcTicks.store(s.deviceBaseTicks, std::memory_order_release);
  // Installed last, so the first reader finds the tick count already set.
  DateTime::SetUtcSource(&DeviceTicks);
}

void EngineAccess::AdvanceDeviceClock(EngineState& s) {
  // Measured from the base rather than summed per frame, so rounding does not build up. With base
  // time 2.0 and unscaled time 2.5, half of TicksPerSecond is added.
  auto elapsed = static_cast<int64_t>(std::llround((s.unscaledTime - s.deviceBaseTime) * TimeSpan::TicksPerSecond));
  s.deviceUtcTicks.store(s.deviceBaseTicks + elapsed, std::memory_order_release);
}

void EngineAccess::StopDeviceClock(EngineState&) { DateTime::SetUtcSource(nullptr); }

void Application::SetPaused(bool paused) {
  EngineState& s = CurrentState();
  if (s.paused == paused) return;
  // Stored before the notices go out, so hooks read the new state and setting it again from one
  // returns at once.
  s.paused = paused;
  E::Notify(s, true, paused);
}

void Application::SetFocused(bool focused) {
  EngineState& s = CurrentState();
  if (s.focused == focused) return;
  s.focused = focused;
  E::Notify(s, false, focused);
}

bool Application::IsPaused() { return CurrentState().paused; }
bool Application::IsFocused() { return CurrentState().focused; }
EngineEvent<bool>& Application::PauseChanged() { return CurrentState().pauseChanged; }
EngineEvent<bool>& Application::FocusChanged() { return CurrentState().focusChanged; }

void Application::SetTargetFrameRate(int framesPerSecond) { CurrentState().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return CurrentState().targetFrameRate; }
const std::string& Application::ProductName() { return CurrentState().productName; }
void Application::SetProductName(std::string name) { CurrentState().productName = std::move(name); }
const std::string& Application::Identifier() { return CurrentState().identifier; }
void Application::SetIdentifier(std::string identifier) { CurrentState().identifier = std::move(identifier); }

void Application::Quit(int exitCode) {
  EngineState& s = CurrentState();
  s.quitRequested = true;
  s.quitCode = exitCode;
}
bool Application::QuitRequested() { return CurrentState().quitRequested; }
int Application::QuitExitCode() { return CurrentState().quitCode; }

DateTime DeviceClock::UtcNow() { return DateTime(DeviceTicks(), DateTimeKind::Utc); }

void DeviceTimeZone::SetUtcOffset(TimeSpan offset) {
  g_fixedOffsetTicks.store(offset.ticks, std::memory_order_release);
  LocalTimeZone::SetOffsetSource(&FixedOffset);
}

void DeviceTimeZone::UseProcessZone() { LocalTimeZone::SetOffsetSource(nullptr); }

TimeSpan DeviceTimeZone::UtcOffset() { return LocalTimeZone::UtcOffset(DateTime::UtcNow()); }

void DeviceClock::FollowSystemClock(bool follow) {
  g_systemOffsetTicks.store(0, std::memory_order_release);
  // Stored after the offset is cleared: a thread that sees following switched on cannot pick up an
  // older offset.
  g_systemClock.store(follow, std::memory_order_release);
}

bool DeviceClock::FollowsSystemClock() { return g_systemClock.load(std::memory_order_acquire); }

void DeviceClock::Set(DateTime utc) {
  if (FollowsSystemClock()) {
    g_systemOffsetTicks.store(utc.ticks - DateTime::SystemUtcNow().ticks, std::memory_order_release);
    return;
  }
  EngineState& s = CurrentState();
  s.deviceBaseTicks = utc.ticks;
  // Rebased with the ticks; otherwise time already elapsed would count again. Set at unscaled time
  // 30, the clock reads utc plus 1 second at 31.
  s.deviceBaseTime = s.unscaledTime;
  s.deviceUtcTicks.store(utc.ticks, std::memory_order_release);
}

#include "framework/MainLoopClock.h"

#include <cmath>
#include <mutex>

#include "base/Errors.h"
#include "engine/core/Application.h"

namespace {

// ServerTime and ApiGetTime change together; a reader must never see one without the other.
struct ServerClock {
  std::mutex lock;
  DateTime serverTime = DateTime::UtcNow();
  float apiGetTime = 0.0f;
  // The device clock when apiGetTime was stored.
  int64_t deviceTicks = DateTime::UtcNow().ticks;
};

ServerClock& Clock() {
  static ServerClock clock;
  return clock;
}

}  // namespace

float MainLoopClock::ApiGetTime() {
  std::lock_guard guard(Clock().lock);
  return Clock().apiGetTime;
}

DateTime MainLoopClock::ServerTime() {
  std::lock_guard guard(Clock().lock);
  return Clock().serverTime;
}

void MainLoopClock::SetServerTime(DateTime time) {
  DateTime universal = time.ToUniversalTime();
  float now = CurrentTime.load();
  const int64_t device = DateTime::UtcNow().ticks;
  std::lock_guard guard(Clock().lock);
  Clock().apiGetTime = now;
  Clock().deviceTicks = device;
  Clock().serverTime = universal;
}

DateTime MainLoopClock::ServerUtcNow() {
  DateTime base;
  float since;
  int64_t deviceSince;
  {
    std::lock_guard guard(Clock().lock);
    base = Clock().serverTime;
    since = Clock().apiGetTime;
    deviceSince = Clock().deviceTicks;
  }
  // A device clock on the system's keeps the real time that frames faster than it (a headless
  // battle's) do not: the server's time moves on with it.
  double seconds = DeviceClock::FollowsSystemClock()
                       ? static_cast<double>(DateTime::UtcNow().ticks - deviceSince) / TimeSpan::TicksPerSecond
                       : static_cast<double>(CurrentTime.load()) - static_cast<double>(since);
  if (!std::isfinite(seconds)) return base;
  try {
    return base.AddSeconds(seconds).WithKind(DateTimeKind::Utc);
  } catch (const ShoreholdError&) {
    return DateTime(seconds < 0 ? DateTime::MinTicks : DateTime::MaxTicks, DateTimeKind::Utc);
  }
}

void MainLoopClock::SetServerTimeOnly(DateTime time) {
  DateTime universal = time.ToUniversalTime();
  std::lock_guard guard(Clock().lock);
  Clock().serverTime = universal;
}

void MainLoopClock::SetApiGetTimeNow() {
  float now = CurrentTime.load();
  const int64_t device = DateTime::UtcNow().ticks;
  std::lock_guard guard(Clock().lock);
  Clock().apiGetTime = now;
  Clock().deviceTicks = device;
}

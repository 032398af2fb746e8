#include "framework/MainLoopClock.h"

#include <cmath>
#include <mutex>

#include "base/Errors.h"

namespace {

// ServerTime and ApiGetTime change together; a reader must never see one without the other.
struct ServerClock {
  std::mutex lock;
  DateTime serverTime = DateTime::UtcNow();
  float apiGetTime = 0.0f;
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
  std::lock_guard guard(Clock().lock);
  Clock().apiGetTime = now;
  Clock().serverTime = universal;
}

DateTime MainLoopClock::ServerUtcNow() {
  DateTime base;
  float since;
  {
    std::lock_guard guard(Clock().lock);
    base = Clock().serverTime;
    since = Clock().apiGetTime;
  }
  double seconds = static_cast<double>(CurrentTime.load()) - static_cast<double>(since);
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
  std::lock_guard guard(Clock().lock);
  Clock().apiGetTime = now;
}

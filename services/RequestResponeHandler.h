#pragma once

#include <atomic>

#include "base/DateTime.h"
#include "framework/MainLoopClock.h"

// The server API client. For now it holds the clocks: the game clock that the main loop copies in
// every frame, and the server clock derived from the last time the server told us. Both clocks'
// state sits in MainLoopClock (framework) so that layers below this one read the same clocks.
//
// Every member may be used from any thread.
class RequestResponeHandler {
 public:
  // Game clock in seconds since start; 0 until the first frame. Written only by TimeManager.
  static inline std::atomic<float>& CurrentTime = MainLoopClock::CurrentTime;

  // Seconds after which the last server time counts as too old.
  static inline std::atomic<float> OutTime{180.0f};

  // The game clock when the server time was last stored.
  static float ApiGetTime();
  // The last server time stored, in universal time; the device's universal time at start.
  static DateTime ServerTime();

  // Stores the game clock as ApiGetTime and time, in universal time, as ServerTime.
  static void SetTime(DateTime time);

  // The server clock: ServerTime plus the game seconds passed since it was stored. Never fails.
  static DateTime UtcNow();

  // True when more than OutTime game seconds have passed since the server time was stored.
  static bool OutOfTime();
};

#pragma once

#include <atomic>

#include "base/DateTime.h"

// The game clock in seconds since start, as the main loop last published it. TimeManager writes
// it at the start of every frame; code on any thread reads it without a lock (it is atomic for
// that reason). The server API client exposes this same field as RequestResponeHandler::CurrentTime;
// it lives down here because the main-thread queue that writes it sits below the API client.
//
// The server clock lives here too, so that the configuration queries that count down upgrades and
// chests (below the API client) read the same clock as the API client: the last server time
// stored, advanced by the game seconds passed since. RequestResponeHandler is its facade.
struct MainLoopClock {
  static inline std::atomic<float> CurrentTime{0.0f};

  // The game clock when the server time was last stored.
  static float ApiGetTime();
  // The last server time stored, in universal time; the device's universal time at start.
  static DateTime ServerTime();
  // Stores the game clock as ApiGetTime and time, in universal time, as ServerTime.
  static void SetServerTime(DateTime time);
  // ServerTime plus the game seconds passed since it was stored (with the device clock on the
  // system's, the device clock's seconds), in universal time. Never fails: past either end of the
  // calendar it saturates.
  static DateTime ServerUtcNow();
  // Stores only ServerTime (a reply's date is read on a worker, its game time on the main loop).
  static void SetServerTimeOnly(DateTime time);
  // Stores only ApiGetTime, from the game clock now.
  static void SetApiGetTimeNow();
};

#pragma once
// Work handed to the main loop from any thread; the frame loop drains it once per frame.
#include <functional>

struct MainThread {
  // Queued for the next drain; false (and dropped) when no engine is running.
  static bool Post(std::function<void()> fn);
  static bool IsMainThread();
};

#pragma once

#include <atomic>

// The game clock in seconds since start, as the main loop last published it. TimeManager writes
// it at the start of every frame; code on any thread reads it without a lock (it is atomic for
// that reason). The server API client exposes this same field as RequestResponeHandler::CurrentTime;
// it lives down here because the main-thread queue that writes it sits below the API client.
struct MainLoopClock {
  static inline std::atomic<float> CurrentTime{0.0f};
};

/*
 * Records each requested address with the game time, or 0 without an engine, and returns copies
 * under the lock.
 */
#include "services/app/UrlOpener.h"

#include "engine/loop/Engine.h"

void RecordingUrlOpener::OpenURL(const std::string& url) {
  float now = Engine::Exists() ? Time::TimeSinceStart() : 0.0f;
  std::lock_guard lock(m_);
  opens_.push_back({url, now});
}

std::vector<RecordingUrlOpener::Opened> RecordingUrlOpener::Opens() const {
  std::lock_guard lock(m_);
  return opens_;
}

#pragma once
// The hub client settings the screen tests share: one region and cache sizes, the product's name,
// a server clock and a frame clock that stand still, and main-loop work kept in `posted` (under
// `m`) for the test to run where it pumps. Each test adds the address and who is signed in.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "social/hub/SignalRManager.h"

namespace social_test {

inline void ShareScreenTestSettings(SignalRManager::Setup& s, std::mutex& m,
                                    std::vector<std::function<void()>>& posted) {
  s.region = [] { return std::string("VN"); };
  s.messageCache = [] { return 100; };
  s.productName = [] { return std::string("Shorehold"); };
  s.serverNow = [] { return DateTime::FromUnixSeconds(1767139200); };
  s.now = [] { return 100.0; };
  s.post = [&m, &posted](std::function<void()> fn) {
    std::lock_guard lock(m);
    posted.push_back(std::move(fn));
  };
}

}  // namespace social_test

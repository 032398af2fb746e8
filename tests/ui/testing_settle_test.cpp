// The driver's settle waits for worker jobs with the workers free-running, as a test that holds an
// HTTP answer runs them: a job already picked up by a worker is still waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>

#include "engine/io/Workers.h"
#include "tests/ui/MenuFixture.h"

namespace ui_test {
namespace {

TEST(MenuSettle, WaitsForFreeRunningWorkAlreadyRunningAndItsCallback) {
  MenuDriver d{Packaged()};
  d.Boot();
  d.Settle();
  Workers::SetDeterministic(false);
  std::latch started{1};
  int answer = 0;
  Workers::Run([&started] {
    started.count_down();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return 7;
  }).Then([&answer](const int& v) { answer = v; });
  started.wait();
  d.Settle();
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(Workers::PendingCount(), 0);
}

}  // namespace
}  // namespace ui_test

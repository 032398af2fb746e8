// The driver's settle waits for worker jobs with the workers free-running, as a test that holds an
// HTTP answer runs them: a job already picked up by a worker is still waited for. Online, it waits
// out in real time what a loading screen waits for outside the workers (a mirror's transfer).
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "tests/ui/MenuFixture.h"

namespace ui_test {
namespace {

// An offline driver takes the network away for its menus; it gives the network back as it found
// it, for whatever the process runs after it.
TEST(MenuSettle, TheDriverLeavesTheNetworkAsItFoundIt) {
  const NetworkReachability before = Network::InternetReachability();
  for (NetworkReachability network : {NetworkReachability::ViaLocalNetwork, NetworkReachability::NotReachable}) {
    Network::SetInternetReachability(network);
    {
      MenuDriver d{Packaged()};
      d.Boot();
      EXPECT_EQ(Network::InternetReachability(), NetworkReachability::NotReachable);
    }
    EXPECT_EQ(Network::InternetReachability(), network);
  }
  Network::SetInternetReachability(before);
}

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

// The driver's workers stay deterministic, as in a script's run: the transfer is no worker's, so only
// the settle's pacing keeps its limit on the real time the transfer takes, however fast the frames.
TEST(MenuSettle, OnlinePacesALoadingScreenByTheRealTimeItWaitsFor) {
  MenuDriver d{Packaged()};
  d.Boot();
  d.Settle();
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  d.Command("ShowLoadingListener");
  ASSERT_TRUE(d.LayerNamed("E_LLoading"));
  // The transfer ends after 0.3 s of real time and the main loop then closes the screen.
  std::jthread transfer([&d] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    MainThread::Post([&d] { d.Command("HideLoadingListener"); });
  });
  EXPECT_NO_THROW(d.Settle(1.0f));
  EXPECT_FALSE(d.LayerNamed("E_LLoading"));
}

}  // namespace
}  // namespace ui_test

// The saves of one emulated call are all or nothing: a process stopped at any step of a loop of
// energy purchases restarts with the queue, the energy and the gold of a whole number of calls.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace services_test {
namespace {

using DB = C_LocalDatabaseManager;
using namespace services_detail;

constexpr int kCalls = 2;  // 0 -> 5 -> 10 energy (full), 50 gold each

std::atomic<int> g_stopAt{0}, g_steps{0};
void StopAtStep(const char*) {
  if (++g_steps == g_stopAt.load()) ::_exit(0);
}
std::set<std::string> g_seenSteps;
void NoteStep(const char* step) { g_seenSteps.insert(step); }

class OfflineCommitTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    ConfigDataHelper::GetGameConfig()->EnergyConfig = New<CM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    seed_ = root_.string() + "-seed";
    fs::remove_all(seed_);
    DB::NeedAccount();
    DB::SaveEnergyData(New<RS::GetEnergyResponseData>(0, 3, DateTime::UtcNow()), false);
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    fs::copy(root_, seed_, fs::copy_options::recursive);
  }
  void TearDown() override {
    DataFiles::SetStepObserver(nullptr);
    fs::remove_all(seed_);
    OfflineFixture::TearDown();
  }

  // The data folder as the seed left it, opened as by a fresh process.
  void Restart() {
    DB::ResetState();
    Application::SetPersistentDataPath(root_.string());  // the next use recovers the folder
    DB::SetPaths();
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  }
  void Reseed() {
    fs::remove_all(root_);
    fs::copy(seed_, root_, fs::copy_options::recursive);
    Restart();
  }
  static void Buy() {
    for (int k = 0; k < kCalls; ++k) DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  }

  fs::path seed_;
};

TEST_F(OfflineCommitTest, AStopAtAnyStepOfAPurchaseLoopLeavesWholeCalls) {
  Reseed();
  g_steps = 0;
  g_stopAt = -1;
  DataFiles::SetStepObserver(&StopAtStep);
  Buy();
  DataFiles::SetStepObserver(nullptr);
  const int total = g_steps.load();
  ASSERT_EQ(DB::CallQueue().size(), static_cast<size_t>(kCalls));

  std::set<int> seen;
  for (int stop = 1; stop <= total; ++stop) {
    SCOPED_TRACE("stopped before step " + std::to_string(stop));
    Reseed();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_steps = 0;
      g_stopAt = stop;
      DataFiles::SetStepObserver(&StopAtStep);
      Buy();
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Restart();
    int calls = static_cast<int>(DB::CallQueue().size());
    EXPECT_EQ(DB::NeedEnergy()->Amount, 5 * calls);
    EXPECT_EQ(DB::NeedAccount()->AccountInfo->Gold, 500 - 50 * calls);
    seen.insert(calls);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The queue file grows in place by the framing's length and the new entry, and reads back whole.
TEST_F(OfflineCommitTest, TheQueueGrowsInPlaceAndReadsBackWhole) {
  Reseed();
  DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));  // the first write after a load is whole
  g_seenSteps.clear();
  DataFiles::SetStepObserver(&NoteStep);
  DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  DataFiles::SetStepObserver(nullptr);
  EXPECT_EQ(g_seenSteps.count("patch"), 1u);
  Restart();
  ASSERT_EQ(DB::CallQueue().size(), 2u);
  for (const auto& call : DB::CallQueue()) EXPECT_EQ(call->apiName.Value(), "api/account/BuyEnergy/");
  EXPECT_EQ(DB::NeedEnergy()->Amount, 10);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace services_test

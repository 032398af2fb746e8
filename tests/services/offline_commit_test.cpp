// The saves of one emulated call are all or nothing: a process stopped at any step of a loop of
// energy purchases, or killed with SIGKILL at any moment of it, restarts with the queue, the
// energy and the gold of a whole number of calls.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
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
// The killed child's side of the pipes: it reports each write step ('s') and each call that
// returned ('c'), and waits at each step for the parent's word until the parent lets it run free.
int g_report = -1, g_word = -1;
bool g_free = false;
void Report(char what) {
  while (::write(g_report, &what, 1) < 0 && errno == EINTR) {
  }
}
void StepInLockstep(const char*) {
  Report('s');
  if (g_free) return;
  char word = 0;
  while (::read(g_word, &word, 1) < 0 && errno == EINTR) {
  }
  g_free = word == 'g';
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
    DataFiles::SetDurable(true);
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
  // The purchases with the folder opened afresh between them: the queue read back takes the next
  // append in place, and the next call writes over the commit record the start ran again.
  static void BuyAcrossARestart(OfflineCommitTest& t) {
    DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
    t.Restart();
    DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  }
  static void BuyInOneRun(OfflineCommitTest&) { Buy(); }
  // Log calls, each a change of the log queue alone.
  static void LogMissions(OfflineCommitTest&) {
    for (int k = 0; k < kCalls; ++k) DB::LogDeadMission(New<RQ::LogDeadMissionRequestData>());
  }
  // The whole calls the folder holds, or -1 when its files disagree.
  static int WholePurchases() {
    const int calls = static_cast<int>(DB::CallQueue().size());
    const bool agree =
        DB::NeedEnergy()->Amount == 5 * calls && DB::NeedAccount()->AccountInfo->Gold == 500 - 50 * calls;
    return agree ? calls : -1;
  }
  static int WholeLogs() {
    DB::LoadTData(DB::localLogAPIDataPath, DB::LocalLogAPIDatas);
    ListVec<Ref<CM::LocalAPIData>> logs = DB::LogQueue();
    for (const auto& entry : logs)
      if (!entry || entry->reqData.IsNull() || entry->apiName.Value() != "api/log/LogDeadMission/") return -1;
    return static_cast<int>(logs.size());
  }

  fs::path seed_;
};

TEST_F(OfflineCommitTest, AStopAtAnyStepOfALoopOfCallsLeavesWholeCalls) {
  struct Loop {
    const char* what;
    void (*run)(OfflineCommitTest&);
    int (*whole)();
  } loops[] = {
      {"purchases", &BuyInOneRun, &WholePurchases},
      {"purchases across a restart", &BuyAcrossARestart, &WholePurchases},
      {"log calls", &LogMissions, &WholeLogs},
  };
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.what);
    Reseed();
    g_steps = 0;
    g_stopAt = -1;
    DataFiles::SetStepObserver(&StopAtStep);
    loop.run(*this);
    DataFiles::SetStepObserver(nullptr);
    const int total = g_steps.load();
    ASSERT_EQ(loop.whole(), kCalls);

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
        loop.run(*this);
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      Restart();
      const int calls = loop.whole();
      EXPECT_GE(calls, 0);
      seen.insert(calls);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// kill -9 at seeded random moments of a loop of purchases. The child runs step by step up to a
// seeded write step, then runs free while the parent spins a seeded while and kills it, so the
// signal lands anywhere in the writes that follow (inside a write, between a sync and a rename).
// After each kill the folder must hold whole calls only, and never fewer than had returned.
TEST_F(OfflineCommitTest, AKillAtRandomMomentsLeavesWholeCallsAndKeepsReturnedOnes) {
  constexpr int kKillCalls = 6, kRounds = 100;
  ConfigDataHelper::GetGameConfig()->EnergyConfig = New<CM::EnergyConfig>(5 * kKillCalls, 300, 3, 50, 5, 2);
  // A killed process loses nothing that reached the kernel: syncing would only slow the loop.
  DataFiles::SetDurable(false);
  auto buy = [] {
    for (int k = 0; k < kKillCalls; ++k) {
      DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
      Report('c');
    }
  };
  std::mt19937 rng(62);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Reseed();
    int report[2], word[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(word), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      ::close(word[1]);
      g_report = report[1];
      g_word = word[0];
      g_free = false;
      DataFiles::SetStepObserver(&StepInLockstep);
      buy();
      ::_exit(0);
    }
    ::close(report[1]);
    ::close(word[0]);
    const int freeAt = 1 + static_cast<int>(rng() % (10 * kKillCalls));
    const uint32_t spin = rng() % 20000;
    int steps = 0, returned = 0;
    char what = 0;
    bool running = true;
    while (running && steps < freeAt) {
      ssize_t n = ::read(report[0], &what, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        running = false;  // it finished before the chosen step
        break;
      }
      if (what == 'c') {
        ++returned;
        continue;
      }
      const char go = ++steps == freeAt ? 'g' : 'a';
      ASSERT_EQ(::write(word[1], &go, 1), 1);
    }
    volatile uint32_t sink = 0;
    for (uint32_t i = 0; i < spin; ++i) sink = sink + i;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(report[0]);
    ::close(word[1]);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

    Restart();
    const int calls = static_cast<int>(DB::CallQueue().size());
    EXPECT_GE(calls, returned);
    EXPECT_LE(calls, kKillCalls);
    EXPECT_EQ(DB::NeedEnergy()->Amount, 5 * calls);
    EXPECT_EQ(DB::NeedAccount()->AccountInfo->Gold, 500 - 50 * calls);
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary was left: " << entry.path();
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The queue file grows in place by the framing's length and the new entry, and reads back whole.
// A log call alone grows its queue the same way, its commit record written over the standing one:
// no new file is made or renamed.
TEST_F(OfflineCommitTest, TheQueueGrowsInPlaceAndReadsBackWhole) {
  Reseed();
  DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));  // makes the folder's commit record
  DB::LogDeadMission(New<RQ::LogDeadMissionRequestData>());
  g_seenSteps.clear();
  DataFiles::SetStepObserver(&NoteStep);
  DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  DB::LogDeadMission(New<RQ::LogDeadMissionRequestData>());
  DataFiles::SetStepObserver(nullptr);
  EXPECT_EQ(g_seenSteps, (std::set<std::string>{"sync", "commit", "patch"}));
  ASSERT_EQ(DB::LogQueue().size(), 2u);
  Restart();
  ASSERT_EQ(DB::CallQueue().size(), 2u);
  for (const auto& call : DB::CallQueue()) EXPECT_EQ(call->apiName.Value(), "api/account/BuyEnergy/");
  EXPECT_EQ(DB::NeedEnergy()->Amount, 10);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace services_test

// The main job's saves on real data folders that do not take them as they should: a disk that
// fills up at any write of a run, save files that cannot be opened for writing, a second run on
// the same folder. Each run either leaves the folder as a run with room would have, or says what
// it could not save and ends 1; either way the next run finds every save whole.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/server.h"
#include "engine/core/Application.h"
#include "engine/io/DataFolderRun.h"
#include "engine/loop/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/app/ProgramRuns.h"

// The preloaded disk that fills up (shim/full_disk.cpp).
extern const char* const kFullDiskShim;

namespace {

namespace fs = std::filesystem;

using app_test::ProgramRun;
using app_test::QueuedCalls;

// A shell command line.
ProgramRun Command(const std::string& command) { return app_test::RunProgram(command, ""); }

ProgramRun MainJob(const fs::path& data, const std::string& prefix = "") {
  return Command(prefix + std::string(SHOREHOLD_PROGRAM) + " --data " + data.string());
}

// A folder past the tutorial whose account holds what the main job spends: the day's gift to
// claim, energy for a campaign battle, a chest in the first slot.
fs::path Seeded(const std::string& name) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-saves-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ProgramRun seed =
      Command(std::string(SHOREHOLD_SEED_ACCOUNT) + " " + data.string() + " 1 20 --tutorial-step 1000 --chest 2");
  EXPECT_EQ(seed.status, 0) << seed.out;
  return data;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every file at the folder's top by name with its bytes, but its lock file (empty, and made by
// the first run that holds the folder).
std::map<std::string, std::string> Files(const fs::path& data) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.is_regular_file() && entry.path().filename() != "shorehold.lock")
      files[entry.path().filename().string()] = Bytes(entry.path());
  return files;
}

// ---- a second run on the same folder

// Two main jobs started together on one folder: one runs, the other is refused at once, naming the
// folder and the process that holds it, and changes nothing (the folder ends as one run leaves it).
TEST(Saves, TwoRunsStartedTogetherOnOneFolderRunOneAtATime) {
  const fs::path data = Seeded("two");
  const std::vector<std::string> before = QueuedCalls(data);
  struct Started {
    pid_t pid = 0;
    fs::path out;
  } runs[2];
  for (int k = 0; k < 2; ++k) {
    runs[k].out = data.string() + "-run" + std::to_string(k) + ".txt";
    const std::string command =
        "exec " + std::string(SHOREHOLD_PROGRAM) + " --data " + data.string() + " >" + runs[k].out.string() + " 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    ASSERT_EQ(::posix_spawn(&runs[k].pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  }
  int refused = -1, ran = 0;
  for (int k = 0; k < 2; ++k) {
    int raw = 0;
    ASSERT_EQ(::waitpid(runs[k].pid, &raw, 0), runs[k].pid);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string out = Bytes(runs[k].out);
    if (status == 0) {
      ++ran;
      continue;
    }
    EXPECT_EQ(status, 1) << out;
    refused = k;
    const pid_t other = runs[1 - k].pid;
    EXPECT_NE(out.find("the data folder " + data.string() + " is in use by process " + std::to_string(other)),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("mode:"), std::string::npos) << "refused before its start-up\n" << out;
  }
  EXPECT_EQ(ran, 1);
  ASSERT_NE(refused, -1) << Bytes(runs[0].out) << Bytes(runs[1].out);
  // One run's calls were added, once: the day's gift and the battle's result.
  const std::vector<std::string> after = QueuedCalls(data);
  EXPECT_EQ(std::count(after.begin(), after.end(), "api/gift/ClaimDailyGifts21/") -
                std::count(before.begin(), before.end(), "api/gift/ClaimDailyGifts21/"),
            1);
  EXPECT_EQ(std::count(after.begin(), after.end(), "api/battle/reward/SendBattleResult/") -
                std::count(before.begin(), before.end(), "api/battle/reward/SendBattleResult/"),
            1);
  for (const Started& r : runs) fs::remove(r.out);
  fs::remove_all(data);
}

// A folder another process holds is left as it is, byte for byte; once the holder lets go, the
// next run plays.
TEST(Saves, ARunOnAFolderAnotherProcessHoldsChangesNothing) {
  const fs::path data = Seeded("held");
  {
    DataFolderLock hold;
    ASSERT_EQ(hold.Take(data.string()), "");
    const auto before = Files(data);
    ProgramRun refused = MainJob(data);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(
        refused.out.find("the data folder " + data.string() + " is in use by process " + std::to_string(::getpid())),
        std::string::npos)
        << refused.out;
    EXPECT_EQ(Files(data), before);
    EXPECT_FALSE(fs::exists(data / "battle"));
  }
  ProgramRun run = MainJob(data);
  EXPECT_EQ(run.status, 0) << run.out;
  fs::remove_all(data);
}

// ---- save files that cannot be written

// What the tests run as when the folder's modes must bind them: root opens any file for writing,
// so a run as root is made as the unprivileged user that owns the folder.
std::string Unprivileged(const fs::path& data) {
  if (::geteuid() != 0) return "";
  Command("chown -R 65534:65534 " + data.string());
  return "setpriv --reuid=65534 --regid=65534 --clear-groups ";
}

// Save files restored read-only into a writable folder, and a read-only folder: the run stops
// before its start-up saying why, and every file stays as it was.
TEST(Saves, ReadOnlySaveFilesStopTheRunBeforeItChangesAnything) {
  struct Case {
    const char* what;
    const char* chmod;
    const char* says;
    bool played = false;  // a run played on the folder first, and closed it cleanly
  } cases[] = {
      {"read-only save files", "a-w DIR/Data2.dat DIR/Data6.dat", "' cannot be opened for writing: Permission denied"},
      {"a read-only folder", "a-w DIR", "cannot be written"},
      {"a read-only copy of a folder a run closed", "-R a-w DIR", "cannot be written", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = Seeded("read-only");
    if (c.played) {
      ProgramRun first = MainJob(data);
      ASSERT_EQ(first.status, 0) << first.out;
      ASSERT_TRUE(fs::exists(data / "Commit.bin")) << "a run leaves its last change's record";
    }
    const std::string as = Unprivileged(data);
    Command(std::regex_replace(std::string("chmod ") + c.chmod, std::regex("DIR"), data.string()));
    const auto before = Files(data);
    ProgramRun run = MainJob(data, as);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("shorehold: the data folder " + data.string() + " cannot be written: "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("waits to be finished"), std::string::npos) << "nothing waits\n" << run.out;
    EXPECT_EQ(run.out.find("mode:"), std::string::npos) << run.out;
    EXPECT_EQ(Files(data), before);
    Command("chmod -R u+w " + data.string());
    fs::remove_all(data);
  }
}

// A save file a later version of the game wrote (its framing names a later format) is not read as
// a damaged one, which would give the player a new account: the run stops before its start-up
// naming the file, and the folder stays as it was.
TEST(Saves, ASaveFileOfALaterVersionStopsTheRunAndIsKept) {
  const fs::path data = Seeded("later-version");
  std::string account = Bytes(data / "Data2.dat");
  ASSERT_GT(account.size(), 17u);
  account[9] = 2;  // the framing's major version
  std::ofstream(data / "Data2.dat", std::ios::binary | std::ios::trunc) << account;
  const auto before = Files(data);
  ProgramRun run = MainJob(data);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("shorehold: the data folder " + data.string() +
                         " holds a save this version cannot read: " + "the save file '" +
                         (data / "Data2.dat").string() + "' was written by a later version of the game (format 2.0)"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("mode:"), std::string::npos) << run.out;
  EXPECT_EQ(Files(data), before);
  fs::remove_all(data);
}

// A lock file left by another user, or made read-only: the run names it as the file that is there
// and whose it is, not as one that cannot be made, and changes nothing.
TEST(Saves, ALockFileThatRefusesThisUserIsNamedWithItsOwner) {
  const fs::path data = Seeded("lock-owner");
  const std::string as = Unprivileged(data);
  const fs::path lock = data / "shorehold.lock";
  std::ofstream(lock).close();
  // Under root the lock stays root's and the run is another user's; else the lock is read-only.
  if (as.empty()) fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto before = Files(data);
  ProgramRun run = MainJob(data, as);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("the lock file '" + lock.string() + "' is there and cannot be opened for writing"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(as.empty() ? ", mode 0444" : "it belongs to user root (uid 0)"), std::string::npos) << run.out;
  EXPECT_EQ(Files(data), before);
  Command("chmod -R u+w " + data.string());
  fs::remove_all(data);
}

// ---- a linked battle folder

// The battle folder of the data folder is a link to a folder elsewhere: neither the battle's files
// nor the main menu's picture after it follow the link, and the run says so.
TEST(Saves, ALinkedBattleFolderLeadsNothingOutOfTheDataFolder) {
  const fs::path data = Seeded("linked");
  const fs::path elsewhere = data.string() + "-elsewhere";
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, data / "battle");
  ProgramRun run = MainJob(data);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("leads out of the output folder: battle"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_empty(elsewhere)) << fs::directory_iterator(elsewhere)->path();
  fs::remove_all(data);
  fs::remove_all(elsewhere);
}

// ---- a disk that fills up

using DB = C_LocalDatabaseManager;

// What a main job's calls leave in a folder, as its next start reads it, by call: the day's gift,
// the battle's result (experience and the stages cleared), its stars and the chest it opened.
struct Saved {
  std::vector<std::string> calls;
  std::string gift, result, stars, chest;
  int32_t tutorialStep = 0;
  std::set<std::string> setAside;  // files the start found unreadable
  bool operator==(const Saved&) const = default;
};

// A failed comparison names each part, rather than the record's bytes.
void PrintTo(const Saved& s, std::ostream* out) {
  *out << "calls [";
  for (const std::string& c : s.calls) *out << c << "; ";
  *out << "] gift '" << s.gift << "' result '" << s.result << "' stars '" << s.stars << "' chest '" << s.chest
       << "' tutorial step " << s.tutorialStep << " set aside " << s.setAside.size();
}

template <class M>
std::string Text(const M& map) {
  std::ostringstream out;
  if (map)
    for (const auto& [k, v] : *map) out << k << ":" << v << " ";
  return out.str();
}

Saved Open(const fs::path& data) {
  Saved s;
  Engine engine;
  Application::SetPersistentDataPath(data.string());
  DB::ResetState();
  DB::SetPaths();
  {
    std::lock_guard lock(DB::StoreLock());
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    for (const auto& call : DB::CallQueue()) s.calls.push_back(call->apiName.ValueOr(""));
    // The battle's result and its stars are sent from two workers at once, so either may be queued
    // first; what the folder holds is the calls, not that order.
    std::sort(s.calls.begin(), s.calls.end());
    const auto account = DB::NeedAccount()->AccountInfo;
    s.tutorialStep = account->TutStep;
    s.result = std::to_string(account->Exp) + " " + Text(account->Progress);
    s.stars = Text(DB::NeedProcess()->Star);
    const auto gift = DB::NeedDailyGift();
    s.gift = std::to_string(gift->Current) + (gift->Claim ? " claimed " : " ") +
             (gift->DayClaims ? std::to_string(gift->DayClaims->size()) : "");
    const auto slot = DB::NeedBattleChest()->Slot1;
    s.chest = slot ? std::to_string(slot->Id) + "x" + std::to_string(slot->Amount) : "";
  }
  DB::ResetState();
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find(".bad") != std::string::npos)
      s.setAside.insert(entry.path().filename().string());
  return s;
}

// roomAfter: the writes refused before the disk has room again (another program freed space); -1
// for never.
std::string FullDisk(const fs::path& data, long long budget, const fs::path& log = {}, long long roomAfter = -1) {
  std::string env = "LD_PRELOAD=" + std::string(kFullDiskShim) + " ASAN_OPTIONS=verify_asan_link_order=0 " +
                    "SHOREHOLD_FULL_DISK_DIR=" + data.string() + " ";
  if (budget >= 0) env += "SHOREHOLD_FULL_DISK_BUDGET=" + std::to_string(budget) + " ";
  if (!log.empty()) env += "SHOREHOLD_FULL_DISK_LOG=" + log.string() + " ";
  if (roomAfter >= 0) env += "SHOREHOLD_FULL_DISK_ROOM_AFTER=" + std::to_string(roomAfter) + " ";
  return "env " + env;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A seeded folder, the copy a run plays on, and the reference: a run with room, the folder it
// leaves and the writes it makes (from the failing-write shim's log). Both full-disk tables start
// from it and leave no folder behind.
struct DiskRuns {
  fs::path seed, data, log;
  Saved before, room;
  ProgramRun reference{};
  std::vector<std::pair<long long, long long>> writes;

  explicit DiskRuns(const std::string& name)
      : seed(Seeded(name)), data(seed.string() + "-run"), log(seed.string() + "-writes.txt"), before(Open(seed)) {
    Fresh();
    reference = MainJob(data, FullDisk(data, -1, log));
    room = Open(data);
    std::ifstream in(log);
    for (long long at, size; in >> at >> size;) writes.emplace_back(at, size);
  }
  ~DiskRuns() {
    std::error_code ignored;
    fs::remove_all(data, ignored);
    fs::remove_all(seed, ignored);
    fs::remove(log, ignored);
  }
  void Fresh() const {
    fs::remove_all(data);
    fs::copy(seed, data, fs::copy_options::recursive);
  }
};

// The calls of the main job whose effects the tables follow.
const std::string kGift = "api/gift/ClaimDailyGifts21/", kResult = "api/battle/reward/SendBattleResult/",
                  kStars = "api/shorehold/UpdateLeaderBoardShorehold/", kChest = "api/chest/OpenBattleChest/";

// The main job on a disk that runs out at each of its writes in turn, part-way through it (every
// fourth write from the test's own, so that four tests share them). A run either leaves what a
// run with room leaves, or says what it could not save and ends 1; and then each call it made is
// in the folder whole, with its queued call, or not at all, and the next start reads every file.
class FullDiskTest : public ::testing::TestWithParam<int> {};

TEST_P(FullDiskTest, EachCallOfARunIsSavedWholeOrTheRunSaysItWasNot) {
  const DiskRuns runs("full-disk-" + std::to_string(GetParam()));
  const auto& [seed, data, log, before, room, reference, writes] = runs;
  ASSERT_EQ(reference.status, 0) << reference.out;
  ASSERT_EQ(room.calls.size(), before.calls.size() + 4) << reference.out;
  ASSERT_GT(writes.size(), 20u);
  for (size_t k = GetParam(); k < writes.size(); k += 4) {
    const long long budget = writes[k].first + writes[k].second / 2;
    SCOPED_TRACE("the disk full from byte " + std::to_string(budget) + ", in write " + std::to_string(k));
    runs.Fresh();
    ProgramRun run = MainJob(data, FullDisk(data, budget));
    const Saved after = Open(data);
    EXPECT_TRUE(after.setAside.empty()) << run.out;
    EXPECT_EQ(after.tutorialStep, before.tutorialStep);
    if (run.status == 0) {
      EXPECT_EQ(after, room) << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out;
    // Its closing line says what the disk did not take: a save, or a file of the battle.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("shorehold: [^\n]*No space left on device"))) << run.out;
    EXPECT_EQ(after.gift, Has(after.calls, kGift) ? room.gift : before.gift) << run.out;
    EXPECT_EQ(after.result, Has(after.calls, kResult) ? room.result : before.result) << run.out;
    EXPECT_EQ(after.stars, Has(after.calls, kStars) ? room.stars : before.stars) << run.out;
    EXPECT_EQ(after.chest, Has(after.calls, kChest) ? room.chest : before.chest) << run.out;
    EXPECT_TRUE(!Has(after.calls, kStars) || Has(after.calls, kResult)) << "a stage passed unpaid\n" << run.out;
  }
}

// The disk full for a moment: it refuses a few writes from one of the run's writes on (every fourth
// from the test's own, as above), then has room again within the run. Nothing the folder held is
// lost and no file is set aside; each call of the run is whole with its queued call or absent; a
// run that ends 0 leaves what a run with room leaves; and one that ends 1 names a save that did not
// land, not one that waited and was finished later.
class MomentaryFullDiskTest : public ::testing::TestWithParam<int> {};

TEST_P(MomentaryFullDiskTest, AChangeThatWaitsIsTheStateEveryLaterSaveBuildsOn) {
  const DiskRuns runs("momentary-" + std::to_string(GetParam()));
  const auto& [seed, data, log, before, room, reference, writes] = runs;
  ASSERT_EQ(reference.status, 0) << reference.out;
  ASSERT_GT(writes.size(), 20u);
  for (size_t k = GetParam(); k < writes.size(); k += 4) {
    // One refused write, or three, in turn.
    {
      const int refusals = (k / 4) % 2 == 0 ? 1 : 3;
      const long long budget = writes[k].first + writes[k].second / 2;
      SCOPED_TRACE("the disk full from byte " + std::to_string(budget) + ", in write " + std::to_string(k) + ", for " +
                   std::to_string(refusals) + " writes");
      runs.Fresh();
      ProgramRun run = MainJob(data, FullDisk(data, budget, {}, refusals));
      const auto left = Files(data);
      const Saved after = Open(data);
      EXPECT_TRUE(after.setAside.empty()) << run.out;
      for (const std::string& call : before.calls)
        EXPECT_TRUE(Has(after.calls, call)) << "a call queued before the run was lost: " << call << "\n" << run.out;
      if (run.status == 0) {
        EXPECT_EQ(after, room) << run.out;
        continue;
      }
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_EQ(after.gift, Has(after.calls, kGift) ? room.gift : before.gift) << run.out;
      EXPECT_EQ(after.result, Has(after.calls, kResult) ? room.result : before.result) << run.out;
      EXPECT_EQ(after.stars, Has(after.calls, kStars) ? room.stars : before.stars) << run.out;
      EXPECT_EQ(after.chest, Has(after.calls, kChest) ? room.chest : before.chest) << run.out;
      // A run that says a save waits left one that the next start finishes (its files change).
      if (run.out.find("did not take every save: a save waits to be finished") != std::string::npos) {
        EXPECT_NE(Files(data), left) << "the save it named was finished already\n" << run.out;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writes0, MomentaryFullDiskTest, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Writes1, MomentaryFullDiskTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Writes2, MomentaryFullDiskTest, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Writes3, MomentaryFullDiskTest, ::testing::Values(3));

// One suite each, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Writes0, FullDiskTest, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Writes1, FullDiskTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Writes2, FullDiskTest, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Writes3, FullDiskTest, ::testing::Values(3));

}  // namespace

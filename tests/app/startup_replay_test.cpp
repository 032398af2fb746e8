// A device's offline history met by a server that does not take it at once: the main job started
// online against the loopback game server with a fault on the way, then started again. Whatever
// the fault, the device never shows its progress lost, replayed or paid twice: after the second
// start the server's account is the device's, and both are what the same history leaves without
// the fault. A purchase the server refuses for good is told to the player, and the device then
// holds the server's account.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/server.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/app/ProgramRuns.h"
#include "tests/services/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using app_test::ProgramRun;
using app_test::QueuedCalls;
using app_test::RunProgram;
using DB = C_LocalDatabaseManager;

ProgramRun Shorehold(const std::string& args) { return RunProgram(SHOREHOLD_PROGRAM, args); }

// A menu script kept with the tests (CTest names the source folder).
std::string Script(const char* name) {
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  return (source ? fs::path(source) / "tests/app" : fs::path(__FILE__).parent_path()).string() + "/scripts/" + name;
}

// What the oracle compares of an account: its progress, its purse and its weapons.
struct Account {
  int32_t level = 0, exp = 0, tutorialStep = 0;
  int64_t gold = 0, cash = 0;
  std::string weapons;   // "id:level:state " per weapon, in the account's order
  std::string progress;  // "map:stage " per campaign map, in the record's order
  bool operator==(const Account&) const = default;
};

void PrintTo(const Account& a, std::ostream* out) {
  *out << "level " << a.level << ", exp " << a.exp << ", tutorial step " << a.tutorialStep << ", gold " << a.gold
       << ", cash " << a.cash << ", weapons [" << a.weapons << "], progress [" << a.progress << "]";
}

// The account a data folder holds, as the offline rules read it (the server keeps its own on a
// data folder of the same form).
Account Saved(const fs::path& folder) {
  Engine engine;
  Application::SetPersistentDataPath(folder.string());
  DB::ResetState();
  DB::SetPaths();
  Account a;
  {
    std::lock_guard lock(DB::StoreLock());
    const auto account = DB::NeedAccount();
    const auto& info = account->AccountInfo;
    a = {info->Level, info->Exp, info->TutStep, info->Gold, info->Cash, "", ""};
    std::ostringstream weapons;
    if (account->WeaponInfos)
      for (const auto& w : *account->WeaponInfos)
        if (w) weapons << w->WeaponID << ":" << w->Level << ":" << static_cast<int>(w->WeaponState) << " ";
    a.weapons = weapons.str();
    std::ostringstream progress;
    if (const auto process = DB::NeedProcess(); process && process->Process)
      for (const auto& e : *process->Process) progress << e.Key << ":" << e.Value << " ";
    a.progress = progress.str();
  }
  DB::ResetState();
  return a;
}

struct Row {
  const char* what;
  std::string outage;  // the lines of the server's outages.txt during the first online start
};

struct Played {
  std::string first, second;  // the two online starts' output
  Account device, server;
  std::vector<std::string> left;  // calls still queued on the device
};

// The history offline on a fresh folder, then two online starts, the first against the fault.
// `seeded`: the folder and the server start from one seeded account, and the history buys a gun.
// `firstStart`: the first online start's own arguments before the folder and the server; none for
// the main job, "--ui SCRIPT --cold" for the menus' cold start played by a script as a player sees it.
// `environment`: NAME=VALUE settings of the first online start's program (none: as it stands).
Played Play(const Row& row, bool seeded, const std::string& firstStart = "", const std::string& environment = "") {
  const fs::path root = fs::temp_directory_path() / ("shorehold-startup-replay-" + std::to_string(::getpid()));
  const fs::path device = root / "device", server = root / "server";
  fs::remove_all(root);
  fs::create_directories(root);
  Played p;
  auto offline = [&](const std::string& args) {
    ProgramRun run = Shorehold(args + " --data " + device.string());
    EXPECT_EQ(run.status, 0) << run.out;
  };
  if (seeded) {
    // The gun bought offline takes the place of the gear the first stage asks: the history is the
    // purchase alone.
    ProgramRun seed = RunProgram(SHOREHOLD_SEED_ACCOUNT, device.string() + " 8 100 5 --tutorial-step 1000");
    EXPECT_EQ(seed.status, 0) << seed.out;
    fs::copy(device, server, fs::copy_options::recursive);
    offline("--ui " + Script("buy_weapon_offline.txt"));
  } else {
    fs::create_directories(server);
    offline("");
    offline("battle");
    offline("");
  }
  auto online = [&](const std::string& outage, const std::string& start, const std::string& environment) {
    if (outage.empty())
      fs::remove(server / "outages.txt");
    else
      std::ofstream(server / "outages.txt") << outage << "\n";
    services_test::ServerProcess game(server, services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
    EXPECT_TRUE(game.Running());
    ProgramRun run =
        RunProgram((environment.empty() ? "" : environment + " ") + SHOREHOLD_PROGRAM,
                   (start.empty() ? "" : start + " ") + "--data " + device.string() + " --server " + game.Url());
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
  };
  p.first = online(row.outage, firstStart, environment);
  p.second = online("", "", "");
  p.left = QueuedCalls(device);
  p.device = Saved(device);
  p.server = Saved(server);
  fs::remove_all(root);
  return p;
}

bool Says(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(StartupReplay, TheServerHoldsTheDevicesProgressWhateverItAnsweredFirst) {
  const Played clean = Play({"no fault", ""}, false);
  ASSERT_TRUE(clean.left.empty());
  EXPECT_EQ(clean.server, clean.device);
  EXPECT_GE(clean.device.level, 2);
  const Row rows[] = {
      {"one 503 on the first queued call", "api/battle/reward/SendBattleResult/"},
      {"one 503 on the fourth queued call", "api/account/LevelUpRewardWithApp/"},
      {"a front end answering 404 with no body to every call of the first start", "404 * always"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Played p = Play(row, false);
    EXPECT_TRUE(p.left.empty()) << p.second;
    EXPECT_EQ(p.server, p.device) << p.first << p.second;
    EXPECT_EQ(p.device, clean.device) << "nothing lost, nothing paid twice\n" << p.first << p.second;
    // The first start went on with the device's own account: no tutorial again, no account reset.
    EXPECT_FALSE(Says(p.first, "route: first battle")) << p.first;
    EXPECT_FALSE(Says(p.first, "menu tutorial over")) << p.first;
  }
}

// A hung server: every call of the first online start, the token's too, is held unanswered until
// the client gives up (its time-out shortened to two seconds here). Without a token the start-up
// leaves the queue to the back-off instead of waiting on it, and no read waits for the replay: the
// main menu stands, with the head of the queue sent at most once before it, and the battle on the
// way goes behind the head. The clean start then delivers everything in order.
TEST(StartupReplay, AHeldAnswerOnEverySendCostsTheStartUpAtMostOneReplay) {
  const Played clean = Play({"no fault", ""}, false);
  ASSERT_TRUE(clean.left.empty());
  const std::string head = "api/battle/reward/SendBattleResult/";
  const Played p = Play({"a held answer on every send", "hold api/token/get always\nhold * always"}, false, "",
                        "SHOREHOLD_REQUEST_TIMEOUT_MS=2000");
  EXPECT_TRUE(Says(p.first, "Timeout was reached")) << "the server held its answers\n" << p.first;
  const size_t routed = p.first.find("routed to: main menu");
  ASSERT_NE(routed, std::string::npos) << p.first;
  size_t tries = 0;
  for (size_t at = p.first.find(head + " failed"); at < routed; at = p.first.find(head + " failed", at + 1)) ++tries;
  EXPECT_LE(tries, 1u) << p.first;
  EXPECT_TRUE(p.left.empty()) << p.second;
  EXPECT_EQ(p.server, p.device) << p.first << p.second;
  EXPECT_EQ(p.device, clean.device) << "nothing lost, nothing paid twice\n" << p.first << p.second;
}

// The lists the server fills and its realtime hub while a call made offline waits. A device that
// played online first (the server knows its account, and holds the operator's boards, friends and
// welcome mail) plays on offline; its next start is the menus' cold start against the server, its
// content mirror and its hub, with the battle result queued offline answered 503 for the whole
// start, so that it stays at the head of the queue. What only reads the server goes to it: the hub
// connects, the board, the friends and the mailbox fill (lists_while_owed.txt checks the screens).
// The clean start after it delivers the queue, and the two accounts are one.
TEST(StartupReplay, TheListsAndTheHubServeTheMenusWhileACallIsOwed) {
  const fs::path root = fs::temp_directory_path() / ("shorehold-lists-while-owed-" + std::to_string(::getpid()));
  const fs::path device = root / "device", earlier = root / "earlier", run = root / "run";
  fs::remove_all(root);
  fs::create_directories(earlier);
  fs::copy_file(fs::path(Script("gallery_server_records.json")), earlier / "records.json");
  fs::copy_file(fs::path(Script("whole_game_server_mailbox.json")), earlier / "mailbox.json");
  {
    services_test::ServerProcess game(earlier, services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
    ASSERT_TRUE(game.Running());
    ProgramRun first = Shorehold("--data " + device.string() + " --server " + game.Url());
    ASSERT_EQ(first.status, 0) << first.out;
  }
  for (const char* offline : {"battle", ""}) {
    ProgramRun played = Shorehold(std::string(offline) + " --data " + device.string());
    ASSERT_EQ(played.status, 0) << played.out;
  }
  const std::vector<std::string> owed = QueuedCalls(device);
  const std::string head = "api/battle/reward/SendBattleResult/";
  ASSERT_NE(std::find(owed.begin(), owed.end(), head), owed.end());

  const ProgramRun menus = RunProgram(
      SHOREHOLD_RUN_WITH_REPLAY_SERVER,
      "--server-data '" + earlier.string() + "' --outage '503 " + head + " always' '" + run.string() + "' sh -c \"'" +
          SHOREHOLD_PROGRAM + "' --ui '" + Script("lists_while_owed.txt") + "' --cold --data '" + device.string() +
          "' --server \\\"\\$SHOREHOLD_TEST_SERVER\\\" --mirror \\\"\\$SHOREHOLD_TEST_MIRROR\\\"\"");
  EXPECT_EQ(menus.status, 0) << menus.out;
  EXPECT_TRUE(Says(menus.out, head + " answered 503")) << "the head did not get through\n" << menus.out;
  const std::vector<std::string> still = QueuedCalls(device);
  ASSERT_FALSE(still.empty()) << menus.out;
  EXPECT_EQ(still.front(), head) << menus.out;

  const fs::path server = run / "server";
  fs::remove(server / "outages.txt");
  {
    services_test::ServerProcess game(server, services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
    ASSERT_TRUE(game.Running());
    ProgramRun clean = Shorehold("--data " + device.string() + " --server " + game.Url());
    EXPECT_EQ(clean.status, 0) << clean.out;
  }
  EXPECT_TRUE(QueuedCalls(device).empty());
  EXPECT_EQ(Saved(server), Saved(device));
  fs::remove_all(root);
}

// The head of the queue answered, for the whole first online start, in each way a server, a front
// end or a portal may answer, while the main job wins its battle on the way: that battle's result
// goes behind the head, never ahead of it. An answer that is not the server's word on the call
// (a page or another program's JSON with 200, an envelope saying to try again or that the server
// failed the call, a bare status) keeps the head, and the clean start then delivers everything in
// order: the accounts are the control's. The server's word that it took the call (OK) or holds it
// already takes it; its refusal takes it and is told; in each the device then holds the server's
// account. Each answer is a test of its own, so that the rows, each a few runs of the program, run
// side by side; the control is played once per test program run.
enum class Then { Delivered, Taken, Refused };
struct HeadAnswer {
  const char* outage;
  Then then;
};

class StartupReplayHead : public ::testing::TestWithParam<HeadAnswer> {
 protected:
  static const Played& Control() {
    static const Played clean = Play({"no fault", ""}, false);
    return clean;
  }
};

TEST_P(StartupReplayHead, KeepsItOrSettlesItAndTheBattleGoesBehind) {
  const Played& clean = Control();
  ASSERT_TRUE(clean.left.empty());
  const std::string head = "api/battle/reward/SendBattleResult/";
  const HeadAnswer& row = GetParam();
  const std::string outage = std::string(row.outage) + " " + head + " always";
  SCOPED_TRACE(outage);
  const Played p = Play({row.outage, outage}, false);
  EXPECT_TRUE(p.left.empty()) << p.second;
  EXPECT_EQ(p.server, p.device) << p.first << p.second;
  // The first start went on with the device's own account.
  EXPECT_FALSE(Says(p.first, "route: first battle")) << p.first;
  if (row.then == Then::Delivered) {
    EXPECT_EQ(p.device, clean.device) << "nothing lost, nothing paid twice\n" << p.first << p.second;
    EXPECT_FALSE(Says(p.first, "The server did not take")) << p.first;
    // The battle won meanwhile was answered on the device and queued behind the head.
    EXPECT_TRUE(Says(p.first, "result: kept for replay to the server")) << p.first;
  }
  if (row.then == Then::Refused) {
    EXPECT_TRUE(Says(p.first, "The server did not take")) << p.first;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachAnswer, StartupReplayHead,
    ::testing::Values(HeadAnswer{"503", Then::Delivered}, HeadAnswer{"html", Then::Delivered},
                      HeadAnswer{"json", Then::Delivered}, HeadAnswer{"envelope 401", Then::Delivered},
                      HeadAnswer{"envelope 429", Then::Delivered}, HeadAnswer{"envelope 500", Then::Delivered},
                      HeadAnswer{"400", Then::Delivered}, HeadAnswer{"404", Then::Delivered},
                      HeadAnswer{"502", Then::Delivered}, HeadAnswer{"envelope 200", Then::Taken},
                      HeadAnswer{"envelope 618", Then::Taken}, HeadAnswer{"refuse 628", Then::Refused}),
    [](const ::testing::TestParamInfo<HeadAnswer>& info) {
      std::string name;
      for (const char* c = info.param.outage; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The server refuses the queued purchase of the gun for good (its own refusal, in its envelope):
// the purchase leaves the queue, the player is told once in the catalogue's words, and the device
// takes the server's account, without the gun and with its gold.
TEST(StartupReplay, APurchaseTheServerRefusesIsToldAndTheServersAccountStands) {
  const Played p = Play({"the server refusing the queued purchase", "refuse api/weapon/BuyWeapon/"}, true);
  EXPECT_TRUE(p.left.empty()) << p.first;
  EXPECT_EQ(p.server, p.device) << p.first << p.second;
  EXPECT_EQ(p.device.weapons.find("5:"), std::string::npos) << p.device.weapons;
  const std::string told =
      "The server did not take the purchase of Reedbow. Your account now holds what the server holds.";
  EXPECT_TRUE(Says(p.first, told)) << p.first;
  EXPECT_FALSE(Says(p.second, "The server did not take")) << "told once\n" << p.second;
}

// The same refusal told through the menus' cold start: its notice stands over the main menu the
// start-up routed to, with its OK pressable, and an OK dialog opened after it shows too
// (replay_notice_on_top.txt checks the screens); the next start tells nothing again.
TEST(StartupReplay, TheRefusalsNoticeStandsOverTheScreenTheStartUpRoutesTo) {
  const Played p = Play({"the refusal told through the menus' cold start", "refuse api/weapon/BuyWeapon/"}, true,
                        "--ui " + Script("replay_notice_on_top.txt") + " --cold");
  EXPECT_TRUE(p.left.empty()) << p.first;
  EXPECT_EQ(p.server, p.device) << p.first << p.second;
  EXPECT_EQ(p.device.weapons.find("5:"), std::string::npos) << p.device.weapons;
  EXPECT_FALSE(Says(p.second, "The server did not take")) << "told once\n" << p.second;
}

}  // namespace

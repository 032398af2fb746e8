// A main-mode battle from the configuration to the applied result, offline against the on-device
// database: rounds start and clear on the one-second loop, the last clear wins the match, the
// result is sent once with the figures of the reward formulas, and the answer reaches the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/BattleTrace.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"

namespace battle_test {
namespace {

using DB = C_LocalDatabaseManager;

std::vector<std::string> QueuedPaths() {
  std::vector<std::string> paths;
  for (const auto& call : DB::CallQueue()) paths.push_back(call->apiName.Value());
  return paths;
}

// The game time of each round line of the trace, by state.
std::vector<std::pair<std::string, double>> RoundLines(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, double>> out;
  for (const std::string& line : lines) {
    if (line.find("\"ev\":\"round\"") == std::string::npos) continue;
    auto t = line.find("\"t\":");
    auto state = line.find("\"state\":\"");
    std::string s = line.substr(state + 9, line.find('"', state + 9) - state - 9);
    out.emplace_back(s, std::stod(line.substr(t + 4)));
  }
  return out;
}

class ModeBattleTest : public ModeFixture {};

TEST_F(ModeBattleTest, AScriptedBattleRunsItsThreeRoundsToTheAppliedResult) {
  auto sink = std::make_shared<MemoryTraceSink>();
  StartModeBattle();
  BattleTrace::Start(sink);
  KillAtPace(2, 200);

  // Rounds 0, 1, 2 were published, each with its caption; each later round came one second after
  // the clear of the one before.
  ASSERT_EQ(recorder->newRounds.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(recorder->newRounds[k].first, k);
  EXPECT_EQ(recorder->captions, (std::vector<std::string>{"2/3", "3/3"}));  // "1/3" came at the join
  std::vector<std::pair<std::string, double>> rounds = RoundLines(sink->lines);
  ASSERT_EQ(rounds.size(), 7u);  // start, clear three times, then the end
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(rounds[2 * k + 1].first, "clear");
    EXPECT_EQ(rounds[2 * k + 2].first, "start");
    EXPECT_NEAR(rounds[2 * k + 2].second - rounds[2 * k + 1].second, 1.0, 1e-3);
  }
  // The last clear wins the match; the match ends a second later, the game-over view two after.
  ASSERT_EQ(recorder->missionResults.size(), 1u);
  ASSERT_EQ(recorder->matchEnds.size(), 1u);
  ASSERT_EQ(recorder->endGames.size(), 1u);
  EXPECT_NEAR(recorder->matchEnds[0] - recorder->missionResults[0], 1.0f, 1e-3f);
  EXPECT_NEAR(recorder->endGames[0] - recorder->matchEnds[0], 2.0f, 1e-3f);
  EXPECT_EQ(rounds.back().first, "end");
  EXPECT_TRUE(player->PvEWin);
  EXPECT_EQ(InfoExtensions::GetShooterId(), -21);
  EXPECT_TRUE(InfoExtensions::IsDead());

  // One request, with the figures worked out by hand: no rank score outside rank mode; three
  // stars pay the map's 300 cash in full (Star1 = 1), halved offline; experience 50 x 1.
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->sendCount, 1);
  EXPECT_TRUE(stats->sendSuccess);
  Ref<PlayerStats::Request> sent = stats->reqData;
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Score, 0);
  EXPECT_EQ(sent->Cash, 150);
  EXPECT_EQ(sent->Exp, 50);
  EXPECT_EQ(sent->FarmCashEarnt, 0);
  EXPECT_TRUE(sent->IsLastManStanding);
  EXPECT_EQ(sent->NumberOfPickup, -21);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  ASSERT_TRUE(medals);
  EXPECT_EQ(medals->GetStar().first, 3);
  EXPECT_EQ(medals->GetBaseBattleScore(), 10);
  // The weapon entry holds the ten kills; the battle-wide counters come once, last.
  ASSERT_EQ(sent->KillInfos->size(), 2u);
  EXPECT_EQ((*sent->KillInfos)[0]->Kill, 10);

  // The offline database answered: the call is queued for replay and the account holds the cash.
  // The two match-end calls run on workers at once, so the queue's order is theirs.
  std::vector<std::string> queued = QueuedPaths();
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<std::string>{DB::kBattleResultPath, "api/shorehold/UpdateLeaderBoardShorehold/"}));
  ASSERT_TRUE(stats->battleResultResponseData);
  EXPECT_EQ(stats->battleResultResponseData->NewCash, 1150);
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Cash, 1150);
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Exp, 50);
}

}  // namespace
}  // namespace battle_test

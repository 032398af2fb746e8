// The battle's multi-kill medals on the fixture battle: the kill-count window of explosive soldier
// kills on the first map, a boss kill's medal, both in the sent result; the display queue's order
// and HUD timing; the point window's reduction and cap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/hud/AchievementManager.h"
#include "framework/Delegate.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;
using Medal = E::MedalType;

struct Medals {
  std::vector<Medal> shown, published;
  std::vector<float> shownAt;
  void OnShow(Medal m) {
    shown.push_back(m);
    shownAt.push_back(Time::TimeSinceStart());
  }
  void OnPublished(Medal m) { published.push_back(m); }
};

std::vector<int> MedalLines(const std::vector<std::string>& lines) {
  std::vector<int> out;
  for (const std::string& line : lines) {
    auto at = line.find("\"ev\":\"medal\",\"medal\":");
    if (at != std::string::npos) out.push_back(std::stoi(line.substr(at + 21)));
  }
  return out;
}

class MedalsTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Soldier kills count by statistics id up to 10; 3 would count every kill as explosive.
    Stats(11).Id = 5;
    for (const Ref<BM::FightRoundConfig>& round : *Level()->FightRounds)
      for (const Ref<BM::BotSpawnConfig>& spawn : *round->BotStatConfig)
        if (spawn->StatId == 11) spawn->StatId = 5;
    medals = std::make_shared<Medals>();
  }
  void StartWithMedals() {
    StartModeBattle();
    engine.Step();
    achievements = AchievementManager::Instance();
    ASSERT_TRUE(achievements);
    achievements->SocketI_ShowMedal.Register(Bind<&Medals::OnShow>(medals));
    achievements->SocketO_ShowAchievement.AddListener(Bind<&Medals::OnPublished>(medals));
  }
  void Run(float seconds) {
    for (int f = static_cast<int>(seconds / kFrame + 0.5f); f > 0; --f) engine.Step();
  }
  std::shared_ptr<Medals> medals;
  Ref<AchievementManager> achievements;
};

TEST_F(MedalsTest, ThreeExplosiveKillsAndABossEarnTheirMedalsInTheSentResult) {
  auto sink = std::make_shared<MemoryTraceSink>();
  StartWithMedals();
  BattleTrace::Start(sink);
  ASSERT_TRUE(achievements->isMap1);
  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 3; }, 20));
  float killedAt = Time::TimeSinceStart();
  for (const Ref<BotNetwork>& bot : LiveBots()) {
    bot->DeadByExplosion = 1;
    bot->BotTakeDamage(true, 1, 10000, false);
  }
  // On the first map three explosive soldier kills in the window make a Goodjob, evaluated when
  // the window closes a second later.
  Run(1.1f);
  ASSERT_EQ(medals->shown, (std::vector<Medal>{Medal::Goodjob}));
  EXPECT_NEAR(medals->shownAt[0] - killedAt, 1.0f, 0.02f);
  Run(3.6f);
  EXPECT_EQ(achievements->Amount(Medal::Goodjob), 0);
  Run(0.2f);
  EXPECT_EQ(achievements->Amount(Medal::Goodjob), 1);

  // The rest of the battle, one kill at a time: no window medal, but round 1's officer is a boss.
  KillAtPace(2, 200);
  EXPECT_EQ(MedalLines(sink->lines), (std::vector<int>{96, 93}));
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats && stats->reqData);
  const Ref<BM::KillInfo>& others = stats->reqData->KillInfos->back();
  ASSERT_TRUE(others->AchievementType);
  EXPECT_EQ(others->AchievementType->Get(96), 1);
  EXPECT_EQ(others->AchievementType->Get(93), 1);
}

TEST_F(MedalsTest, MedalsQueuedBehindTheOneOnScreenComeOutLastArrivedFirst) {
  StartWithMedals();
  achievements->SocketO_ShowAchievement.Publish(Medal::Perfect);
  engine.Step();
  for (Medal m : {Medal::Excellent, Medal::Great, Medal::Welldone}) achievements->SocketO_ShowAchievement.Publish(m);
  Run(5);
  EXPECT_EQ(medals->shown, (std::vector<Medal>{Medal::Perfect, Medal::Welldone, Medal::Great, Medal::Excellent}));
  for (size_t i = 1; i < medals->shownAt.size(); ++i)
    EXPECT_NEAR(medals->shownAt[i] - medals->shownAt[i - 1], 1.0f, 0.02f) << i;
  // Medals with others pending count on the HUD after their second; the last one 2.8 s later.
  EXPECT_EQ(achievements->Amount(Medal::Welldone), 1);
  EXPECT_EQ(achievements->Amount(Medal::Excellent), 0);
  Run(2);
  EXPECT_EQ(achievements->Amount(Medal::Excellent), 1);
  // The five counted once more each: the full-set banner's count rises to 1.
  EXPECT_EQ(achievements->countArchivementTimes, 0);
  achievements->SocketO_ShowAchievement.Publish(Medal::Goodjob);
  Run(4);
  EXPECT_EQ(achievements->countArchivementTimes, 1);
}

TEST_F(MedalsTest, BossMedalsGoByTheirBossFlags) {
  StartWithMedals();
  struct Case {
    bool sub, boss, special;
    int32_t kind;
    std::vector<Medal> want;
  } cases[] = {{true, true, false, 0, {Medal::Great}},
               {false, true, false, 0, {Medal::Excellent}},
               {false, false, true, 0, {Medal::Perfect}},
               {false, true, false, 20, {}}};
  for (const Case& c : cases) {
    medals->shown.clear();
    auto stats = New<BM::EnemyStats>();
    stats->IsSubBoss = c.sub, stats->IsBoss = c.boss, stats->IsSpecialBoss = c.special, stats->Type = c.kind;
    achievements->OnBossDeath(stats);
    Run(4);
    EXPECT_EQ(medals->shown, c.want) << c.kind << c.sub << c.boss << c.special;
  }
}

TEST_F(MedalsTest, ThePointWindowReducesKeptKillsAndCapsTheirSum) {
  StartWithMedals();
  auto set = New<BM::AchivementSetting>();
  set->MaxAchivementPoint = 14;
  set->ReductionValue = 0.75f;
  set->achivementsValue = NewArray<Ref<BM::AchivementSettingValue>>(
      {New<BM::AchivementSettingValue>(Medal::Goodjob, 2, 4.0f, 3.0f),
       New<BM::AchivementSettingValue>(Medal::Welldone, 3, 6.0f, 3.0f),
       New<BM::AchivementSettingValue>(Medal::Great, 3, 20.0f, 3.0f)});  // above the cap: never
  achievements->achiSet = set;
  achievements->OnCheckAchievement3(5, 0, false);
  achievements->OnCheckAchievement3(5, 0, false);
  Run(0.2f);
  // Two kills of 5: a Goodjob; the kept kills lose a quarter.
  ASSERT_EQ(medals->published, (std::vector<Medal>{Medal::Goodjob}));
  ASSERT_EQ(achievements->ListAchivement.size(), 2u);
  EXPECT_FLOAT_EQ(achievements->ListAchivement[0].Point, 3.75f);
  Run(0.5f);
  // A kill soon after a medal counts three quarters: 3.75 + 3.75 + 3 passes Welldone, not Great.
  achievements->OnCheckAchievement3(4, 0, false);
  Run(0.2f);
  EXPECT_EQ(medals->published, (std::vector<Medal>{Medal::Goodjob, Medal::Welldone}));
  EXPECT_FLOAT_EQ(achievements->ListAchivement[2].Point, 2.25f);
  std::vector<AchievementManager::BotCheckAchivement> many(5, {0, 5});
  EXPECT_FLOAT_EQ(achievements->CountTotalBotPoint(many), 14);
}

}  // namespace
}  // namespace battle_test

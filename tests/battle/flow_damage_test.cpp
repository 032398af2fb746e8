// What each damage entry of the hub takes from a bot, and that a death is reported once a life.
#include <gtest/gtest.h>

#include <vector>

#include "BotsFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/CameraManager.h"

namespace battle_test {
namespace {

// Ids are kept in the order they arrive, repeats included, so comparing the list with {12} checks
// both who died and that the death was published only once.
struct DeathLog {
  std::vector<int> ids;
  void OnBotDie(int, int botId, bool, bool) { ids.push_back(botId); }
};

// The listener is attached before a test spawns its first bot, so no death can go unrecorded.
class HubDamageTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    manager = MakeManager();
    manager->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&DeathLog::OnBotDie>(&deaths));
  }
  Ref<BotManager> manager;
  DeathLog deaths;
};

// Shot and Armour hit the body through two different calls. The two weak point entries share one
// call and differ only in the weak point's Hide flag, which the test sets just before the hit.
enum class Entry { Shot, Armour, WeakPoint, WeakPointShown };

// The last two fields are compared only when the bot's kind has a weak point, so their values in
// the rifleman rows (stat 11) are not read.
struct HitCase {
  const char* name;
  int32_t statId;
  float bodyScaleDamage;
  Entry entry;
  int dmg;
  int health;      // the bot's health after the hit
  int weakHealth;  // the weak point's health after it (officer only)
  bool weakOn;     // the weak point's collider after it
};

TEST_F(HubDamageTest, WhatAHitTakesByEntry) {
  // The rifleman starts at 120 and the officer at 300, with a weak point of 120. Armour costs 1
  // even for a hit of 0 (119 left), and 7 scaled by 1.5 is 10.5, of which 11 is taken (109 left).
  // A hit of 500 on the hidden point costs the body only the point's 120 (180 left), while the
  // point itself drops to -380. When it is not hidden the body takes the whole 500 and stops at 0,
  // and the point keeps its 120.
  const HitCase cases[] = {
      {"shot", 11, 0, Entry::Shot, 50, 70, 0, false},
      {"armour without a scale", 11, 0, Entry::Armour, 0, 119, 0, false},
      {"armour scaled up", 11, 1.5f, Entry::Armour, 7, 109, 0, false},
      {"hidden weak point takes at most its health", 12, 0, Entry::WeakPoint, 500, 180, -380, false},
      {"hidden weak point survives a small hit", 12, 0, Entry::WeakPoint, 100, 200, 20, true},
      {"a weak point that is not hidden passes the whole hit and kills", 12, 0, Entry::WeakPointShown, 500, 0, 120,
       true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for every row before the spawn, so the 1.5 of one row does not carry over into the
    // next.
    Stats(c.statId).BodyScaleDamage = c.bodyScaleDamage;
    Ref<BotNetwork> bot = SpawnOne(manager, c.statId);
    ASSERT_TRUE(bot);
    // This is the bot's own weak point, reached through its kind; changes to it must not show up
    // in Stats(12), which is checked below.
    auto weak = bot->Kind()->Weaknesses ? (*bot->Kind()->Weaknesses)[0] : Ref<BM::WeakPointAttribute>();
    std::vector<int> reported;
    switch (c.entry) {
      case Entry::Shot:
        bot->BotTakeDamage(true, 1, c.dmg, false);
        break;
      case Entry::Armour:
        bot->BotTakeDamageArmor(true, 1, c.dmg, false);
        break;
      case Entry::WeakPoint:
      case Entry::WeakPointShown:
        weak->Hide = c.entry == Entry::WeakPoint;
        bot->BotTakeDamage(weak, 1, c.dmg, Vector3::Zero(), false);
        break;
    }
    EXPECT_EQ(bot->Health, c.health);
    if (weak) {
      EXPECT_EQ(weak->CurrentHealth, c.weakHealth);
      EXPECT_EQ(bot->health->Weaknesses[0]->GetGameObject()->ActiveSelf(), c.weakOn);
      // The configuration keeps its own weak point untouched.
      EXPECT_EQ((*Stats(12).Weaknesses)[0]->CurrentHealth, 120);
    }
  }
}

TEST_F(HubDamageTest, ADeathIsReportedOnceALifeWhateverHitsTheBodyAfterIt) {
  Ref<BotNetwork> officer = SpawnOne(manager, 12);
  auto weak = (*officer->Kind()->Weaknesses)[0];
  // 299 of 300 leaves the officer alive with 1, so the next hit of 5 is the one that kills.
  officer->BotTakeDamage(true, 1, 299, false);
  EXPECT_FALSE(officer->Dead);
  officer->BotTakeDamage(true, 1, 5, false);
  EXPECT_TRUE(officer->Dead);
  officer->BotTakeDamage(true, 1, 5, false);
  officer->BotTakeDamage(weak, 1, 50, Vector3::Zero(), false);  // drained after the death
  EXPECT_EQ(deaths.ids, std::vector<int>{12});
  // The point still has its full 120, so the late hit of 50 took nothing from it, just as it added
  // no second report.
  EXPECT_EQ(weak->CurrentHealth, 120);
}

TEST_F(HubDamageTest, ABrokenWeakPointGoesOffOnceTheBulletCameraIsDone) {
  Ref<CameraManager> camera = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  Ref<BotNetwork> officer = SpawnOne(manager, 12);
  auto weak = (*officer->Kind()->Weaknesses)[0];
  Ref<GameObject> point = officer->health->Weaknesses[0]->GetGameObject();
  // Enabled before the hit, because the point is broken while the camera is already active. It
  // then stays on through five frames and goes off in the first frame after the camera is
  // disabled.
  camera->Enable(true);
  officer->BotTakeDamage(weak, 1, 500, Vector3::Zero(), false);
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_TRUE(point->ActiveSelf()) << "held while the camera follows the shot";
  camera->Enable(false);
  engine.Step();
  EXPECT_FALSE(point->ActiveSelf());
  EngineObject::Destroy(camera->GetGameObject());
  // The manager is reached statically, so it is reset here to keep this camera from holding weak
  // points in later tests.
  CameraManager::Reset();
}

TEST_F(HubDamageTest, AnImmortalBotKeepsOneUntilItsLastExplosionWeakPointBreaks) {
  Ref<BotNetwork> officer = SpawnOne(manager, 12);
  officer->isImmortal = true;
  auto weak = (*officer->Kind()->Weaknesses)[0];
  // A hit far above 300 stops at 1 instead of killing, and no death is reported for it.
  officer->BotTakeDamage(true, 1, 1000, false);
  EXPECT_EQ(officer->Health, 1);
  EXPECT_FALSE(officer->Dead);
  weak->Explosion = true;
  officer->BotTakeDamage(weak, 1, 500, Vector3::Zero(), false);
  EXPECT_TRUE(officer->Dead);
  EXPECT_EQ(deaths.ids, std::vector<int>{12});
}

TEST_F(HubDamageTest, ANewLifeStartsWithoutTheRestoreTheLastOneWasWaitingFor) {
  Stats(11).HPRestoreTotal = 20;
  Stats(11).HPRestorePerTick = 5;
  Stats(11).HPRestoreDelay = 3;
  Stats(11).HPRestoreInterval = 1;
  Ref<BotNetwork> bot = SpawnOne(manager, 11);
  bot->BotTakeDamage(true, 1, 40, false);
  EXPECT_TRUE(bot->isRestoringHP);
  bot->GetGameObject()->SetActive(false);  // hidden before the restore began
  bot->GetGameObject()->SetActive(true);
  EXPECT_FALSE(bot->isRestoringHP);
  EXPECT_EQ(bot->hpToRestoring, 0);
  bot->BotTakeDamage(true, 1, 40, false);  // so a hit of the new life starts a restore again
  EXPECT_TRUE(bot->isRestoringHP);
  // Switching the object off and on refilled the health to 120, so the second hit leaves 80. The 3
  // s delay plus 0.1 s covers the first tick of 5, giving 85; the next tick would come a second
  // later.
  RunSeconds(3.1f);
  EXPECT_EQ(bot->Health, 85);
}

TEST_F(HubDamageTest, TheRestoreEventBringsBackASpentWeakPointOnlyWhenItIsMarkedToRespawn) {
  // Each pass spawns its own officer, so the point broken in the first pass does not affect the
  // second.
  for (bool respawn : {true, false}) {
    SCOPED_TRACE(respawn ? "marked to respawn" : "not marked");
    Ref<BotNetwork> officer = SpawnOne(manager, 12);
    ASSERT_TRUE(officer);
    auto weak = (*officer->Kind()->Weaknesses)[0];
    weak->Hide = true;
    weak->Respawn = respawn;
    weak->TimeRespawn = 0;  // back only through the event
    Ref<GameObject> point = officer->health->Weaknesses[0]->GetGameObject();
    officer->BotTakeDamage(weak, 1, 500, Vector3::Zero(), false);
    RunSeconds(1);
    ASSERT_FALSE(point->ActiveSelf());
    officer->health->RestoreWeakPointEvent();
    EXPECT_EQ(point->ActiveSelf(), respawn);
    EXPECT_EQ(weak->CurrentHealth, respawn ? 120 : -380);
  }
}

TEST_F(HubDamageTest, RecoverHPHealsItsShareOfTheMaximumEachIntervalUnclippedUntilDisabled) {
  Ref<BotNetwork> bot = SpawnOne(manager, 11);  // 120 health
  ASSERT_TRUE(bot);
  KeepOffTheMesh(bot);
  Ref<RecoverHP> heal = bot->GetGameObject()->AddComponent<RecoverHP>();
  heal->botNet = bot;
  heal->recoverRateTime = 1;
  heal->pecentHpRecoverPerTime = 0.25f;  // 30 a tick
  bot->BotTakeDamage(true, 1, 100, false);
  ASSERT_EQ(bot->Health, 20);
  RunSeconds(1.15f);  // 0.1 s of set-up, then one interval
  EXPECT_EQ(bot->Health, 50);
  // Three ticks go 80, 110, 140. The last one still runs because 110 is below the maximum of 120,
  // and it adds its full 30.
  RunSeconds(3);
  EXPECT_EQ(bot->Health, 140) << "the last heal below the maximum is not clipped";
  RunSeconds(1);
  EXPECT_EQ(bot->Health, 140) << "none at or above the maximum";
  bot->BotTakeDamage(true, 1, 100, false);
  // Disabled right after the hit that leaves 40, before another interval can pass, so the health
  // must stay there.
  heal->SetEnabled(false);
  RunSeconds(3);
  EXPECT_EQ(bot->Health, 40);
}

// The medal score as each published kill finds it.
struct ScoreAtKill {
  std::vector<int32_t> seen;
  // The score is read inside the callback, so the medal manager must exist before the kill.
  void OnBotDie(int, int, bool, bool) { seen.push_back(UIBattleMedalManager::Instance()->GetBaseBattleScore()); }
};

TEST_F(HubDamageTest, AKillScoresWhileTheResultIsUnsentBeforeItIsPublished) {
  using Mode = Korvane::ConfigData::Enums::ModeType;
  struct Case {
    const char* name;
    Mode mode;
    bool sent;
    int32_t battleScore, rankScore, leaderboardPublishes;
  } const cases[] = {
      {"main mode", Mode::ShoreHold, false, 1, 0, 0},
      {"rank mode adds the kind's point", Mode::RankShoreHoldSolo, false, 1, 10, 1},
      {"after the send nothing counts", Mode::RankShoreHoldSolo, true, 0, 0, 0},
  };
  struct Publishes {
    int count = 0;
    void On() { ++count; }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->ModeType = c.mode;
    // Set before the kill, since a result already sent must leave both scores and the leaderboard
    // untouched.
    PlayerStats::Begin()->haveSend = c.sent;
    Ref<UIBattleMedalManager> medals = GameObject::Create("medals")->AddComponent<UIBattleMedalManager>();
    Publishes leaderboard;
    medals->SocketO_UpdateLeaderboard.AddListener(VelmorFW::EventDriven::Bind<&Publishes::On>(&leaderboard));
    ScoreAtKill atKill;
    manager->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&ScoreAtKill::OnBotDie>(&atKill));
    SpawnOne(manager, 11)->BotTakeDamage(true, 1, 1000, false);
    EXPECT_EQ(medals->GetBaseBattleScore(), c.battleScore);
    EXPECT_EQ(medals->GetRankBattleScore(), c.rankScore);
    EXPECT_EQ(leaderboard.count, c.leaderboardPublishes);
    // The listener must already see the new score. If the kill were published before it was
    // scored, the first two rows would record 0 here instead of 1.
    EXPECT_EQ(atKill.seen, std::vector<int32_t>{c.battleScore});
    // atKill ends with this pass while the manager lives on, so the listener has to go before its
    // target does.
    manager->SocketO_BotDie.RemoveListener(VelmorFW::EventDriven::Bind<&ScoreAtKill::OnBotDie>(&atKill));
    EngineObject::Destroy(medals->GetGameObject());
    // Both resets clear static state, so the next row counts from 0 with its own medal manager and
    // its own sent flag.
    UIBattleMedalManager::Reset();
    PlayerStats::Drop();
  }
}

}  // namespace
}  // namespace battle_test

// The kill feed's score of the player's kills: the kill chain and the zone chains, the distance
// bonus, the terms of a wall, a top rank and a friend, and the waiting while the bullet camera is on.
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "battle/hud/UIBattleActivity.h"
#include "battle/player/CameraManager.h"

namespace battle_test {
namespace {

using DamageSlot = PlayerShooter::DamageSlot;
using MedalType = PlayerShooter::MedalType;

class PlayerMedalsTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    // Bonus scores that keep every term apart in a sum.
    const std::pair<MedalType, int32_t> scores[] = {
        {MedalType::KillOne, 10},   {MedalType::KillTwo, 20},   {MedalType::KillThree, 30},
        {MedalType::KillEight, 80}, {MedalType::Wallbuster, 7}, {MedalType::Headshot, 50},
        {MedalType::Eyeshot, 60},   {MedalType::Heartshot, 70}, {MedalType::Kingslayer, 100},
    };
    config->MedalConfig = New<BM::MedalConfig>();
    // The list holds only the medals scored above; a revenge has no record here, and its case
    // below expects no term for it.
    config->MedalConfig->medalConfig = NewList<Ref<BM::D_Medal>>();
    for (const auto& [type, score] : scores) {
      auto m = New<BM::D_Medal>();
      m->Id = static_cast<uint8_t>(type);
      m->BonusBattleScore = score;
      config->MedalConfig->medalConfig->push_back(m);
    }
  }
  void TearDown() override {
    // Both values are static and would otherwise carry over into the next test.
    UIBattleActivity::KillScore = 0;
    UIBattleActivity::CanShowKillScore = false;
    RigFixture::TearDown();
  }
  // A collider this far in front of the rig's camera.
  Ref<Collider> Victim(const Ref<LocalPlayer>& rig, float distance) {
    Ref<GameObject> v = GameObject::Create("victim");
    // The offset starts at the eye, not at the player's feet, so the distance between camera and
    // victim is exactly the one given.
    v->GetTransform()->SetPosition(Eye(rig)->Position() + Vector3{0, 0, distance});
    return v->AddComponent<SphereCollider>();
  }
  // ShowMedal runs as a coroutine, so its results are read only after some frames have been
  // stepped.
  void Settle(int frames = 12) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
};

// One kill: the state before it and the arguments of ShowMedal, then the four values expected
// after it.
struct KillCase {
  const char* name;
  float distance;
  int32_t chainBefore;  // killChain before the kill
  float sinceLastKill;  // seconds since the last kill
  int32_t headChainBefore;
  DamageSlot slot;
  bool piercing, revenge, top1, top2;
  int32_t score;
  // Expected true only for a plain body kill that stands alone in its chain; a chain, a special
  // zone, a wall, a revenge or a ranked enemy turns it off, even where the score stays 10.
  bool canShow;
  int32_t chainAfter;
  int32_t headChainAfter;
};

TEST_F(PlayerMedalsTest, EachKillLeavesItsScore) {
  // The score is the sum of the terms times the distance factor, with the fraction dropped: at 100
  // it is 10 * 4/3 = 13, and an eye kill through a wall past 150 is (10 + 7 + 60) * 2 = 154. A
  // second chained kill adds its term to the first's, 10 + 20 = 30. The third head kill in a row
  // is 10 + 50 * 1.2 = 70; the WallHead slot adds no wall term by itself, that comes from the
  // piercing flag.
  const KillCase cases[] = {
      {"a lone body kill at 60: k 1", 60, 0, 20, 0, DamageSlot::Body, false, false, false, false, 10, true, 1, 0},
      {"at 150 every term doubles", 150.5f, 0, 20, 0, DamageSlot::Body, false, false, false, false, 20, true, 1, 0},
      {"at 100 the bonus is a third", 100, 0, 20, 0, DamageSlot::Body, false, false, false, false, 13, true, 1, 0},
      {"9.9 s after the last kill it chains", 10, 1, 9.9f, 0, DamageSlot::Body, false, false, false, false, 30, false,
       2, 0},
      {"10.1 s after it starts over", 10, 1, 10.1f, 0, DamageSlot::Body, false, false, false, false, 10, true, 1, 0},
      {"the ninth chained kill starts the chain over, no chain term", 10, 8, 1, 0, DamageSlot::Body, false, false,
       false, false, 10, false, 0, 0},
      {"a first head kill", 10, 0, 20, 0, DamageSlot::Head, false, false, false, false, 60, false, 1, 1},
      {"the third head kill in a row scores 1.2 and starts over", 10, 0, 20, 2, DamageSlot::WallHead, false, false,
       false, false, 70, false, 1, 0},
      {"a body kill breaks the head chain", 10, 0, 20, 2, DamageSlot::Body, false, false, false, false, 10, true, 1, 0},
      {"through a wall", 10, 0, 20, 0, DamageSlot::Body, true, false, false, false, 17, false, 1, 0},
      {"an eye kill through a wall at 150", 150.5f, 0, 20, 0, DamageSlot::WallEye, true, false, false, false, 154,
       false, 1, 0},
      {"a heart kill", 10, 0, 20, 0, DamageSlot::Heart, false, false, false, false, 80, false, 1, 0},
      {"a bird kill has no score term but hides the score", 10, 0, 20, 0, DamageSlot::Bird, false, false, false, false,
       10, false, 1, 0},
      {"the top-ranked enemy", 10, 0, 20, 0, DamageSlot::Body, false, false, true, false, 110, false, 1, 0},
      {"the second-ranked enemy: no term, the score hidden", 10, 0, 20, 0, DamageSlot::Body, false, false, false, true,
       10, false, 1, 0},
      {"a revenge: no term, the score hidden", 10, 0, 20, 0, DamageSlot::Body, false, true, false, false, 10, false, 1,
       0},
  };
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    shooter->killChain = c.chainBefore;
    // Set relative to the present because every row moves the clock on; the rows at 9.9 and 10.1
    // seconds sit on either side of the chain's time limit.
    shooter->lastKillTime = Time::TimeSinceStart() - c.sinceLastKill;
    shooter->HeadshotChain = c.headChainBefore;
    // No row expects -1, and the flag below starts as the opposite of what the row expects, so a
    // task that never writes them fails the row.
    UIBattleActivity::KillScore = -1;
    UIBattleActivity::CanShowKillScore = !c.canShow;
    Ref<Collider> victim = Victim(rig, c.distance);
    // The third argument is the friendly flag, false for all these rows; the next test sets it.
    shooter->StartCoroutine(shooter->ShowMedal(victim, c.piercing, false, c.revenge, c.top1, c.top2, false, c.slot, 1));
    Settle();
    EXPECT_EQ(UIBattleActivity::KillScore, c.score);
    EXPECT_EQ(UIBattleActivity::CanShowKillScore, c.canShow);
    EXPECT_EQ(shooter->killChain, c.chainAfter);
    EXPECT_EQ(shooter->HeadshotChain, c.headChainAfter);
    // Otherwise the victims of earlier rows would pile up in front of the camera.
    Destroy(victim->GetGameObject());
  }
}

TEST_F(PlayerMedalsTest, AFriendlyKillLeavesTheScoreAndTheChainsAlone) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  shooter->killChain = 3;
  // With a chain of 2, a counted head kill would be the third and set it back to 0, so an
  // unchanged 2 shows that the friendly kill was not counted.
  shooter->HeadshotChain = 2;
  UIBattleActivity::KillScore = -1;
  shooter->StartCoroutine(
      shooter->ShowMedal(Victim(rig, 10), false, true, false, false, false, false, DamageSlot::Head, 1));
  Settle();
  EXPECT_EQ(UIBattleActivity::KillScore, -1);
  EXPECT_TRUE(UIBattleActivity::CanShowKillScore);
  EXPECT_EQ(shooter->killChain, 3);
  EXPECT_EQ(shooter->HeadshotChain, 2);
}

TEST_F(PlayerMedalsTest, TheTaskWaitsWhileTheBulletCameraIsOn) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<CameraManager> camera = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  camera->Enable(true);
  UIBattleActivity::KillScore = -1;
  rig->PlayerShooter->StartCoroutine(
      rig->PlayerShooter->ShowMedal(Victim(rig, 10), false, false, false, false, false, false, DamageSlot::Body, 1));
  // More than twice the frames that are enough for a score elsewhere, so -1 here means the task is
  // waiting and not merely late.
  Settle(30);
  EXPECT_EQ(UIBattleActivity::KillScore, -1);
  camera->Enable(false);
  Settle();
  // The waiting kill is not lost: once the camera is off, it gets the same 10 as a lone body kill.
  EXPECT_EQ(UIBattleActivity::KillScore, 10);
}

TEST_F(PlayerMedalsTest, APoisonKillScoresWithoutACollider) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotNetwork> bot = SpawnOne(MakeManager(), 11, {0, 0, 12});
  // The killer's id is the dying bot's own, which makes its death callback score this kill
  // although no shot was fired.
  PlayerManager::KillerId = bot->Id();
  rig->PlayerShooter->HeadshotChain = 2;
  UIBattleActivity::KillScore = -1;
  rig->PlayerShooter->BotDeadCallBack(bot);
  Settle();
  // 100 units without a collider: k is 4/3.
  EXPECT_EQ(UIBattleActivity::KillScore, 13);
  EXPECT_FALSE(UIBattleActivity::CanShowKillScore);
  // A body kill with a collider would have set this chain back to 0; the poison kill leaves it as
  // it was.
  EXPECT_EQ(rig->PlayerShooter->HeadshotChain, 2);
  EXPECT_EQ(PlayerManager::KillerId, bot->Id());
  // The callback leaves the static id in place, as checked above, so the test clears it itself.
  PlayerManager::KillerId = -1;
}

TEST_F(PlayerMedalsTest, AKillingHeadShotStartsTheMedalTask) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BM::EnemyStats> frail = FixtureRifleman();
  // With 1 health a single round kills. The record has to be in the config before the bot is
  // spawned below.
  frail->health = 1;
  (*config->BotStats)[0] = frail;
  Ref<BotNetwork> bot = SpawnOne(MakeManager(), 11, {0, 0, 12});
  UIBattleActivity::KillScore = -1;
  AimAt(rig, bot->GetTransform()->Find("Head")->Position());
  // Nothing here calls ShowMedal directly: the shot has to kill the bot and start the task on its
  // own. The score then is 10 for the kill, 7 for the wall and 50 for the head.
  rig->PlayerShooter->Fire(0, weapon, false, 1);
  Settle();
  // The own ray's body hits count as through a wall: kill, wall and head terms.
  EXPECT_EQ(UIBattleActivity::KillScore, 67);
  EXPECT_EQ(rig->PlayerShooter->HeadshotChain, 1);
  EXPECT_EQ(rig->PlayerShooter->killChain, 1);
}

}  // namespace
}  // namespace battle_test

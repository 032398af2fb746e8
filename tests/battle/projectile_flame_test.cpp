// The flame and laser effects of the enemies and the flame thrower's ray: the stream sized to fly
// past the player and kept on him, the arcing flame's speed, the laser's three shots on the frame
// clock, and a flame burst that burns the player and the allies it passes but spares bosses.
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/FlameThrow.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "config/gen/battle_maps.h"

namespace battle_test {
namespace {

using FlameTest = RigFixture;

// An inactive object, so that the fields are set before its components wake.
Ref<GameObject> Dormant(const char* name, Vector3 at) {
  Ref<GameObject> o = GameObject::Create(name);
  o->SetActive(false);
  o->GetTransform()->SetPosition(at);
  return o;
}

TEST_F(FlameTest, TheStreamLivesToFlyPastThePlayerAndKeepsPointingAtHim) {
  // No player: the stream is left as it was.
  Ref<GameObject> lone = Dormant("Flame", {0, 0, 12});
  Ref<ParticleSystem> loneParticles = lone->AddComponent<ParticleSystem>();
  loneParticles->Main().SetStartSpeed(20);
  lone->AddComponent<FlameThrow>();
  lone->SetActive(true);
  EXPECT_FLOAT_EQ(loneParticles->Main().StartLifetime(), 5);

  MakeRig();
  Ref<GameObject> object = Dormant("Flame", {0, 0, 12});
  Ref<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
  particles->Main().SetStartSpeed(20);
  particles->Emission().rateOverTime = 40;
  Ref<FlameThrow> flame = object->AddComponent<FlameThrow>();
  flame->lootAtTaget = true;
  flame->lootAtOffet = {0, 1, 0};
  object->SetActive(true);
  EXPECT_NEAR(flame->GetLifeTime(), 0.85f, 1e-5f) << "(12 + 5) / 20";
  EXPECT_NEAR(particles->Main().StartLifetime(), 0.85f, 1e-5f);
  RunSeconds(0.25f);
  EXPECT_TRUE(particles->IsPlaying());
  const Vector3 toPlayer = (Vector3{0, 1, 0} - Vector3{0, 0, 12}).Normalized();
  EXPECT_NEAR(Vector3::Angle(object->GetTransform()->Forward(), toPlayer), 0, 0.1f);

  // Stopping ends the emission; a disable and enable bring back the rate saved before.
  flame->StopFire();
  EXPECT_EQ(particles->Emission().rateOverTime, 0);
  object->SetActive(false);
  EXPECT_EQ(particles->Emission().rateOverTime, 40);
  object->SetActive(true);
  EXPECT_EQ(flame->saveEmission, 40);
}

TEST_F(FlameTest, TheArcingFlameTakesTheSpeedThatCarriesItAndTheStraightOneItsLifetime) {
  Ref<GameObject> object = Dormant("Flamer", {});
  Ref<GameObject> holder = GameObject::Create("Holder");
  Ref<ParticleSystem> a = object->AddComponent<ParticleSystem>();
  a->Main().SetStartLifetime(1.2f);
  a->Main().SetStartSpeed(5);
  Ref<FlameThrower> flame = object->AddComponent<FlameThrower>();
  flame->particleList = {a};
  flame->fixedAngle = 30;
  flame->offsetDistance = 2;
  flame->parent = holder->GetTransform();
  object->SetActive(true);
  flame->SetupAngle();
  flame->SetupAngle();
  EXPECT_NEAR(holder->GetTransform()->EulerAngles().y, 330, 1e-3f) << "turned back once";
  flame->SetDirCurver(10);
  EXPECT_NEAR(a->Main().StartSpeed(), 12, 1e-4f) << "(2 + 10) / (sin 30 x 2)";
  flame->SetDirEffect(8);
  EXPECT_NEAR(flame->GetLifeTime(), 10.0f / 12, 1e-5f) << "(8 + 2) / the speed";
  flame->StopFire();
  EXPECT_EQ(a->Main().StartLifetime(), 0);
  flame->SetDirCurver(10);
  EXPECT_FLOAT_EQ(a->Main().StartLifetime(), 1.2f) << "the arc brings back the saved lifetime";
  flame->StartCoroutine(flame->WaitEndFlame());
  RunSeconds(1.3f);
  EXPECT_FALSE(object->ActiveSelf());
}

class LaserTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    object = Dormant("Laser", {0, 2, 0});
    line = object->AddComponent<LineRenderer>();
    line->SetMaterial(std::make_shared<Material>(nullptr));
    auto effect = [&](const char* name) {
      Ref<GameObject> e = GameObject::Create(name, object->GetTransform());
      e->AddComponent<ParticleSystem>();
      e->SetActive(false);
      return e;
    };
    laser = object->AddComponent<LaserBeamSetting>();
    laser->fireNormal = effect("FireNormal");
    laser->fireCharge = effect("FireCharge");
    laser->ChargeObj = effect("Charge");
    laser->hitEffect = effect("Hit");
    laser->colorFireNormal = Color::Red();
    laser->colorFireCharge = Color::Blue();
    object->SetActive(true);
    engine.Step();
  }
  Ref<GameObject> object;
  Ref<LineRenderer> line;
  Ref<LaserBeamSetting> laser;
};

TEST_F(LaserTest, ANormalShotJumpsToItsShotWidthAndThinsOutWithinItsTime) {
  EXPECT_EQ(laser->fireNormal->GetComponent<ParticleSystem>()->Main().StartColor().r, 1);
  EXPECT_EQ(laser->ChargeObj->GetComponent<ParticleSystem>()->Main().StartColor().b, 1);
  const Vector3 end{0, 0, 30};
  laser->FireNormal(1, end, 0.3f);
  EXPECT_FLOAT_EQ(line->StartWidth(), 0.3f);
  EXPECT_EQ(line->GetPosition(1), end);
  EXPECT_TRUE(laser->hitEffect->ActiveSelf());
  EXPECT_TRUE(laser->fireNormal->ActiveSelf());
  EXPECT_EQ(line->GetMaterial()->GetColor("_TintColor").r, 1);
  engine.Step();
  EXPECT_GT(line->StartWidth(), 0.7f);
  EXPECT_LE(line->StartWidth(), 0.8f);
  RunSeconds(1.05f);
  EXPECT_EQ(line->StartWidth(), 0);
  EXPECT_EQ(line->EndWidth(), 0);
  EXPECT_FALSE(laser->fireNormal->ActiveSelf());
  EXPECT_TRUE(line->Enabled()) << "the line stays on";
}

TEST_F(LaserTest, ASteadyBeamKeepsItsWidthThenHidesItsObject) {
  laser->TurnOnLaser(0.5f, {5, 2, 0}, 0.2f);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(line->StartWidth(), 0.2f);
  EXPECT_TRUE(object->ActiveSelf());
  RunSeconds(0.3f);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(LaserTest, AChargedShotChargesBeamsAndFadesButNotWhenItsComponentIsOff) {
  laser->SetEnabled(false);
  laser->FireCharge({0, 2, 20}, 0.4f, 1, 0.5f);
  RunSeconds(1.2f);
  EXPECT_FALSE(laser->ChargeObj->ActiveSelf());
  EXPECT_FALSE(laser->fireCharge->ActiveSelf());
  laser->SetEnabled(true);

  laser->FireCharge({0, 2, 20}, 0.4f, 1, 0.5f);
  EXPECT_FLOAT_EQ(laser->ChargeObj->GetComponent<ParticleSystem>()->Main().Duration(), 1);
  engine.Step();
  EXPECT_TRUE(laser->ChargeObj->ActiveSelf());
  EXPECT_FALSE(laser->fireCharge->ActiveSelf());
  RunSeconds(1.05f);
  EXPECT_TRUE(laser->fireCharge->ActiveSelf());
  EXPECT_FLOAT_EQ(line->StartWidth(), 0.4f);
  EXPECT_EQ(line->GetMaterial()->GetColor("_TintColor").b, 1);
  RunSeconds(1.05f);
  EXPECT_EQ(line->StartWidth(), 0);
  EXPECT_FALSE(laser->ChargeObj->ActiveSelf());
  EXPECT_FALSE(laser->fireCharge->ActiveSelf());
}

// A flame burst toward the player passes an ally and a boss ally on its way: the player is burnt
// once and then for the flame's time, the ally takes the damage on bots, the boss nothing.
TEST_F(FlameTest, AFlameBurstBurnsThePlayerAndTheAllyItPassesButSparesTheBoss) {
  Ref<LocalPlayer> rig = MakeRig();
  Stats(11).damageMinPercent = Stats(11).damageMaxPercent = 30;
  Stats(11).damageOnBot = 40;
  Stats(11).Flame = New<BM::SkillPoison>();
  Stats(11).Flame->Health = 5;
  Stats(11).Flame->Time = 2;
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> thrower = SpawnOne(manager, 11, {0, 0, 24});
  Ref<BotNetwork> friendBot = SpawnOne(manager, 11, {0, 0, 14});
  Ref<BotNetwork> boss = SpawnOne(manager, 11, {0, 0, 7});
  ASSERT_TRUE(thrower && friendBot && boss);
  // Two allies of the player, the nearer one a boss.
  friendBot->state->enemyStats->IsFriend = true;
  boss->state->enemyStats->IsFriend = true;
  boss->state->enemyStats->IsBoss = true;
  engine.Step();
  const int friendBefore = friendBot->Health, bossBefore = boss->Health;
  InfoExtensions::SetDefaultStats(1000, true);
  Ref<EnemyShooter> shooter = thrower->shooter;
  // The shooter learns its kind and statistics as its attack starts.
  shooter->GetTypeBot();
  ASSERT_TRUE(shooter->stats);
  // The fixture's spawns hunt the player only; this thrower fights the allies too.
  shooter->stats->findPlayerOnly = false;
  const int onBots = shooter->stats->damageOnBot;
  ASSERT_GT(onBots, 0);
  shooter->StartCoroutine(shooter->Fire_Flame(PlayerManager::myPlayer));
  ASSERT_TRUE(RunUntil([&] { return !shooter->fire_flame_running; }, 2));
  EXPECT_EQ(InfoExtensions::GetHealth(), 970);
  EXPECT_EQ(friendBot->Health, friendBefore - onBots);
  EXPECT_EQ(boss->Health, bossBefore) << "bosses are spared";
  EXPECT_EQ(shooter->Status, EnemyShooter::ShooterStatus::StayShowing);
  RunSeconds(2.1f);
  EXPECT_EQ(InfoExtensions::GetHealth(), 960) << "two burns of 5, one a second";
}

}  // namespace
}  // namespace battle_test

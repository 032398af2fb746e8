// The rifleman driven by his clips on the root-motion base: a walk, a stop, a stance, bursts until
// the magazine is empty, the reload and the walk on; the stance roll's outcomes; his death
// pictures by stance; the fire bottle's conditions.
#include "InfantryFixture.h"
#include "battle/projectile/RocketMove.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

class StanceRiflemanTest : public InfantryFixture {
 protected:
  Ref<BotSoldierGunMove> Rifleman(std::initializer_list<Vector3> destinations) {
    Ref<BotNetwork> bot = SpawnKind(kStanceRifleman, kStart, destinations);
    return bot ? bot->GetComponent<BotSoldierGunMove>() : nullptr;
  }
  // One standing still where he was placed, his start-up done and no walk started.
  Ref<BotSoldierGunMove> Standing() {
    Ref<BotSoldierGunMove> m = Rifleman({{35, 0, 42}});
    if (!m) return m;
    m->CancelInvoke("CheckParent");
    RunSeconds(0.2f);
    m->botAgent->SetEnabled(true);
    m->botAgent->SetIsStopped(true);
    return m;
  }
  static bool Playing(const Ref<BotSoldierGunMove>& m, const char* state) {
    return m->ator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

TEST_F(StanceRiflemanTest, HisClipsDriveAStopBurstsUntilTheMagazineIsEmptyAReloadAndTheWalkOn) {
  Ref<BotSoldierGunMove> m = Rifleman({{35, 0, 42}, {35, 0, 15}});
  ASSERT_TRUE(m);
  Tally shots;
  m->botNet->Fire.AddListener(Bind<&Tally::On>(&shots));
  ASSERT_TRUE(RunUntil([&] { return m->currentState == HumanState::Moving; }, 0.5f));
  // The idle clip's end asks what next: he walks.
  ASSERT_TRUE(RunUntil([&] { return m->ator->GetBool("IsMove"); }, 1.1f));
  ASSERT_TRUE(RunUntil([&] { return m->currentState != HumanState::Moving; }, 20));
  EXPECT_GT(Vector3::Distance(m->GetTransform()->Position(), kStart), 10);
  EXPECT_FALSE(m->ator->GetBool("IsMove"));
  const int magazine = m->currentBullet;
  ASSERT_GE(magazine, 1);
  ASSERT_LE(magazine, 3);
  // A stance, then one burst per round in the magazine, each hitting the player once.
  ASSERT_TRUE(RunUntil([&] { return m->Reloaded; }, 15));
  const float shootType = m->currentState == HumanState::Proning     ? 1
                          : m->currentState == HumanState::Crouching ? 0.5f
                                                                     : 0;
  EXPECT_NE(m->currentState, HumanState::None);
  EXPECT_EQ(shots.n, magazine);
  EXPECT_EQ(m->currentBullet, 0);
  EXPECT_FLOAT_EQ(m->ator->GetFloat("ShootType"), 0) << "reloading; the stance's value was " << shootType;
  // The reload's end walks him on with a fresh magazine.
  ASSERT_TRUE(RunUntil([&] { return m->currentState == HumanState::Moving; }, 3));
  EXPECT_FALSE(m->Reloaded);
  EXPECT_GE(m->currentBullet, 1);
  EXPECT_TRUE(m->ator->GetBool("IsMove"));
  m->botNet->Fire.RemoveListener(Bind<&Tally::On>(&shots));
}

TEST_F(StanceRiflemanTest, TheStanceRollLiesDownCrouchesOrStandsAndFires) {
  struct Row {
    const char* name;
    float prone, crouch;
    HumanState state;
    float shootType;
    const char* clip;  // what plays next
  };
  const Row rows[] = {{"lying", 1, 0, HumanState::Proning, 1, "ProneDown"},
                      {"crouching", 0, 1, HumanState::Crouching, 0.5f, "CrouchDown"},
                      {"standing", 0, 0, HumanState::Idling, 0, "FireStand"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<BotSoldierGunMove> m = Standing();
    m->proneRate = r.prone;
    m->crouchRate = r.crouch;
    m->SelectAction();
    EXPECT_EQ(m->currentState, r.state);
    EXPECT_FLOAT_EQ(m->ator->GetFloat("ShootType"), r.shootType);
    engine.Step();
    EXPECT_TRUE(Playing(m, r.clip));
    Manager()->HideBot(m->botNet, false, 0);
  }
  // Lying down with an empty magazine he gets up instead of reloading, and walks on after.
  Ref<BotSoldierGunMove> m = Standing();
  m->proneRate = 1;
  m->crouchRate = 0;
  m->SelectAction();
  RunSeconds(1);
  ASSERT_TRUE(Playing(m, "ProneIdle") || Playing(m, "FireProne"));
  m->currentBullet = 0;
  m->OnAttacking();
  EXPECT_TRUE(m->Reloaded);
  RunSeconds(0.6f);
  EXPECT_TRUE(Playing(m, "ProneUp") || m->currentState == HumanState::Moving);
  ASSERT_TRUE(RunUntil([&] { return m->currentState == HumanState::Moving; }, 2));
}

TEST_F(StanceRiflemanTest, HisDeathPictureFollowsHisStanceOrTheBlast) {
  struct Row {
    const char* name;
    HumanState state;
    bool blast;
    float deadType;  // 0: one of the standing pair, 1 or 2
  };
  const Row rows[] = {{"lying", HumanState::Proning, false, 4},
                      {"crouching", HumanState::Crouching, false, 3},
                      {"standing", HumanState::Idling, false, 0},
                      {"hanging", HumanState::OnParachute, false, 7},
                      {"blast while standing", HumanState::Idling, true, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<BotSoldierGunMove> m = Standing();
    m->currentState = r.state;
    m->ator->SetFloat("DeadType", r.state == HumanState::OnParachute ? 7 : 0);
    if (r.blast) m->botNet->GetDeadByExplosionType(kStart + Vector3{5, 0, 0}, 0);
    Kill(m->botNet);
    RunSeconds(0.02f);
    EXPECT_FLOAT_EQ(m->ator->GetFloat("DeadType"), r.state == HumanState::OnParachute ? 7 : 0) << "0.05 s later";
    RunSeconds(0.05f);
    const float deadType = m->ator->GetFloat("DeadType");
    if (r.deadType == 0) {
      EXPECT_TRUE(deadType == 1 || deadType == 2) << deadType;
    } else {
      EXPECT_FLOAT_EQ(deadType, r.deadType);
    }
    if (r.blast) {
      EXPECT_NEAR(m->ator->GetFloat("ExplosionType"), 4, 0.02f);
    }
    EXPECT_TRUE(m->ator->GetBool("IsDead"));
  }
}

TEST_F(StanceRiflemanTest, AFireBottleNeedsItsCooldownOverThePlayerInRangeAndItsChance) {
  struct Row {
    const char* name;
    float cooldownLeft, range, chance;
    bool throws;
  };
  // The player seated under a turret whose root stands 20 m off to his side: the bottle lands
  // around the player, not around the turret's root.
  const Ref<Transform>& player = PlayerManager::myPlayer;
  Ref<Transform> turret = GameObject::Create("Turret")->GetTransform();
  turret->SetPosition(player->Position() + Vector3{20, 0, 0});
  player->SetParent(turret, true);
  const float distance = Vector3::Distance(kStart, player->Position());
  const Row rows[] = {{"ready", 0, distance + 1, 100, true},
                      {"cooling down", 0.5f, distance + 1, 100, false},
                      {"out of range", 0, distance - 1, 100, false},
                      {"no chance", 0, distance + 1, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<BotSoldierGunMove> m = Standing();
    m->botNet->Kind()->AmmoAttribute->Range = r.range;
    m->botNet->Kind()->AmmoAttribute->Bounciness = r.chance;
    m->countTimeMolotov = r.cooldownLeft;
    m->currentState = HumanState::Idling;
    m->OnAttacking();
    engine.Step();
    EXPECT_EQ(Playing(m, "Throw"), r.throws);
    EXPECT_EQ(Playing(m, "FireStand"), !r.throws);
    if (r.throws) {
      EXPECT_FLOAT_EQ(m->countTimeMolotov, 10 - kFrame);
      // The throw clip shows the bottle in his hand and lets it go 0.11 s later.
      ASSERT_TRUE(RunUntil([&] { return m->molotovPos->GetGameObject()->ActiveSelf(); }, 0.6f));
      ASSERT_TRUE(RunUntil([&] { return !m->molotovPos->GetGameObject()->ActiveSelf(); }, 0.15f));
      std::vector<Vector3> curve;
      for (const Ref<RocketMove>& rocket : EngineObject::FindObjectsOfType<RocketMove>())
        if (rocket->listPos.size() == 3) curve = rocket->listPos;
      ASSERT_EQ(curve.size(), 3u) << "the bottle flies a curve of three points";
      const Vector3 land = curve.back(), at = player->Position();
      EXPECT_NEAR(Vector2::Distance({land.x, land.z}, {at.x, at.z}), 5, 1e-3f);
      EXPECT_NEAR(land.y, at.y - 5, 1e-3f);
    }
    Manager()->HideBot(m->botNet, false, 0);
  }
  player->SetParent(Ref<Transform>(), true);
  // A flash with an empty magazine takes no round.
  Ref<BotSoldierGunMove> m = Standing();
  m->currentBullet = 0;
  m->SetMuzzle(1);
  EXPECT_TRUE(m->EffectFire->ActiveSelf());
  EXPECT_EQ(m->currentBullet, 0);
  m->SetMuzzle(0);
  EXPECT_FALSE(m->EffectFire->ActiveSelf());
}

}  // namespace
}  // namespace enemies_test

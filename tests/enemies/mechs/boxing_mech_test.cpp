// The boxing mech on the vehicles' map: its arrival (the tracked gun that drives in unkillable and
// calls the carrier rocket, the drop onto the attack point that destroys the gun, and a group that
// dies first taking its gun with it), its health bands (the front arms breaking at 70 %, the one
// repair to 70 % at 30 %, the back arms after it), the interceptor arms against a rocket and a
// death that leaves nothing of the mech running.
#include "../VehiclesFixture.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/mechs/MechBoxingEffect.h"
#include "enemies/mechs/MechBoxingGroup.h"
#include "enemies/mechs/MechBoxingMove.h"
#include "enemies/mechs/MechTemplates.h"

namespace enemies_test {
namespace {

constexpr int32_t kGroup = 140, kMech = 141, kGun = 142, kLoneGunGroup = 143;
constexpr Vector3 kAttackPoint{35, 0, 45};
constexpr Vector3 kGunStart{35, 0, 10};

class BoxingMechTest : public VehiclesFixture {
 protected:
  static constexpr int kHealth = 1000;

  void SetUp() override {
    VehiclesFixture::SetUp();
    for (auto [id, model, health] : {std::tuple{kMech, BoxingMechTemplates::kMech, kHealth},
                                     std::tuple{kGun, BoxingMechTemplates::kTrackedGun, 800}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      s->health = health;
      s->moveSpeed = 6;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
    for (auto [id, carried] :
         {std::pair{kGroup, std::vector<int32_t>{kMech, kGun}}, std::pair{kLoneGunGroup, std::vector<int32_t>{kGun}}}) {
      auto g = FixtureJeep();
      g->Id = id;
      g->Model = BoxingMechTemplates::kGroup;
      g->health = 100;
      g->TimeSpawn = 0;
      auto carry = New<BM::CarryAttribute>();
      carry->Amount = 1;
      carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
      for (int32_t c : carried) carry->BotStatConfig->push_back(FixtureSpawn(c, 1));
      g->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carry});
      config->BotStats->push_back(g);
    }
    // The mech's rockets must not end the battle by killing the player.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<MapM::MapHouse> House() {
    Ref<MapM::MapHouse> house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = VelmorExtensions::ToVector3D(kAttackPoint);
    return house;
  }
  // A group with the attack point; once its gun is out, the gun stands at kGunStart.
  Ref<MechBoxingGroup> SpawnGroup(int32_t id = kGroup) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, kStart);
    if (!bot) return {};
    bot->House = House();
    Ref<MechBoxingGroup> group = bot->GetComponent<MechBoxingGroup>();
    engine.RunFrames(9);  // its set-up runs 0.1 s after enabling, before the gun is released
    if (Ref<MechBoxing60TPMove> gun = group->mechBoxing60TPMove) {
      gun->botNet->House = House();
      gun->GetTransform()->SetPositionAndRotation(kGunStart, Quaternion::Identity());
    }
    return group;
  }
  // A mech standing at kStart as if it had just landed.
  Ref<MechBoxingMove> SpawnLandedMech() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kMech, kStart);
    if (!bot) return {};
    bot->House = House();
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    engine.RunFrames(9);
    Ref<MechBoxingMove> mech = bot->GetComponent<MechBoxingMove>();
    mech->StartDropDone();
    return mech;
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
  static void Hit(const Ref<BotNetwork>& bot, int damage) { bot->BotTakeDamage(true, 1, damage, false); }
  // Interceptors in the air aimed at `rocket`.
  static int Interceptors(const Ref<Transform>& rocket) {
    int n = 0;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      n += r->GetGameObject()->ActiveInHierarchy() && r->target == rocket &&
                   r->type == RocketMove::ObjectType::MiniRocket
               ? 1
               : 0;
    return n;
  }
};

TEST_F(BoxingMechTest, TheGunDrivesInUnkillableCallsTheRocketOnceAndDiesWhenTheMechLandsOnTheAttackPoint) {
  Ref<MechBoxingGroup> group = SpawnGroup();
  ASSERT_TRUE(group && group->mechBoxing60TPMove);
  Ref<MechBoxing60TPMove> gun = group->mechBoxing60TPMove;
  EXPECT_TRUE(group->botNet->hidenRedMask);
  EXPECT_NEAR(group->rocketEndPos->Position().y, kAttackPoint.y + group->RocketCarryHeight, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return gun->botNet->isImmortal; }, 1));
  Hit(gun->botNet, 5000);
  EXPECT_FALSE(gun->botNet->Dead) << "unkillable while it brings the mech in";
  EXPECT_EQ(gun->botNet->Health, 1);

  // The rocket is called on the last leg, within 30 m of its end, and only once.
  ASSERT_TRUE(RunUntil([&] { return gun->callRobot; }, 20));
  EXPECT_LT(Flat(gun->GetTransform()->Position(), kAttackPoint), MechBoxing60TPMove::kCallDistance + 0.5f);
  EXPECT_GT(Flat(gun->GetTransform()->Position(), kAttackPoint), MechBoxing60TPMove::kCallDistance - 1);
  EXPECT_EQ(group->botAction.Count(), 1u);

  // After the burst the mech appears at the rocket's end point and falls onto the attack point.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(group->mechBoxingMoveSc); }, 10));
  Ref<MechBoxingMove> mech = group->mechBoxingMoveSc;
  EXPECT_FALSE(group->rocketEndPos->GetGameObject()->ActiveSelf());
  EXPECT_GT(mech->GetTransform()->Position().y, 40);
  EXPECT_FALSE(mech->botAgent->Enabled()) << "no agent while it falls";
  EXPECT_FALSE(gun->botNet->Dead);
  mech->botNet->House = House();
  ASSERT_TRUE(RunUntil([&] { return gun->botNet->Dead; }, group->timeDrop + 0.2f));
  EXPECT_NEAR(Vector3::Distance(mech->GetTransform()->Position(), kAttackPoint), 0, 0.5f);
  EXPECT_TRUE(mech->botAgent->Enabled());
  EXPECT_EQ(mech->lastAction, MechBoxingMove::BotAction::DropOnStart);
  EXPECT_FALSE(gun->botNet->isImmortal);

  // The show over, the mech walks its house.
  ASSERT_TRUE(RunUntil([&] { return mech->botAction.Contains("BotMoveAction"); }, 6));
  EXPECT_EQ(group->botAction.Count(), 0u) << "the group does nothing more";
  EXPECT_FALSE(group->GetGameObject()->ActiveSelf()) << "it leaves the battle";
  EXPECT_FALSE(group->botNet->Dead) << "without a kill";
}

TEST_F(BoxingMechTest, AGroupThatDiesBeforeTheBurstSpawnsNoMechAndTakesItsGunWithIt) {
  Ref<MechBoxingGroup> group = SpawnGroup();
  ASSERT_TRUE(group && group->mechBoxing60TPMove);
  Ref<BotNetwork> gun = group->mechBoxing60TPMove->botNet;
  ASSERT_TRUE(RunUntil([&] { return gun->isImmortal; }, 1));
  Hit(group->botNet, 1000);
  ASSERT_TRUE(group->botNet->Dead);
  EXPECT_TRUE(gun->Dead) << "a gun left unkillable would hold the round open";
  RunSeconds(15);
  EXPECT_FALSE(group->mechBoxingMoveSc);
  for (const Ref<BotNetwork>& b : LiveBots()) EXPECT_FALSE(b->GetComponent<MechBoxingMove>());
}

TEST_F(BoxingMechTest, AGunWhoseMechCannotBeMadeCanBeShotDown) {
  Ref<MechBoxingGroup> group = SpawnGroup();
  ASSERT_TRUE(group && group->mechBoxing60TPMove);
  Ref<BotNetwork> gun = group->mechBoxing60TPMove->botNet;
  // The mech's entry names a kind the configuration does not hold.
  (*group->listBotID)[0] = FixtureSpawn(987654, 1);
  ASSERT_TRUE(RunUntil([&] { return gun->isImmortal; }, 1));
  ASSERT_TRUE(RunUntil([&] { return !gun->isImmortal; }, 30)) << "no mech will land on it";
  EXPECT_FALSE(group->mechBoxingMoveSc);
  EXPECT_FALSE(group->GetGameObject()->ActiveSelf()) << "the group leaves";
  Hit(gun, 100000);
  EXPECT_TRUE(gun->Dead);
}

TEST_F(BoxingMechTest, AGroupCarryingFewerThanTwoUnitsSpawnsNothingAndLeaves) {
  Ref<MechBoxingGroup> group = SpawnGroup(kLoneGunGroup);
  ASSERT_TRUE(group);
  RunSeconds(3);
  EXPECT_FALSE(group->mechBoxing60TPMove);
  EXPECT_FALSE(group->GetGameObject()->ActiveSelf()) << "a group left standing would hold the round open";
  EXPECT_FALSE(group->botNet->Dead);
  for (const Ref<BotNetwork>& b : LiveBots()) EXPECT_FALSE(b->GetComponent<MechBoxing60TPMove>());
}

struct BandCase {
  const char* name;
  int damage;  // one hit on a fresh mech
  bool armsBroken;
  bool repairing;
};

class BoxingMechBandTest : public BoxingMechTest, public testing::WithParamInterface<BandCase> {};

TEST_P(BoxingMechBandTest, OneHitBreaksTheFrontArmsAndStartsTheRepairByTheBandItReaches) {
  const BandCase& c = GetParam();
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  auto effect = mech->GetComponent<MechBoxingEffect>();
  ASSERT_EQ(effect->baseHp, kHealth);
  Hit(mech->botNet, c.damage);
  EXPECT_EQ(!effect->ArmPreventRocket[0]->ActiveSelf(), c.armsBroken);
  EXPECT_EQ(!effect->preventPlayerRocket->Enabled(), c.armsBroken);
  EXPECT_EQ(effect->ArmPreventRocketBreak->ActiveSelf(), c.armsBroken);
  EXPECT_EQ(!effect->ArmPreventRocketBreak->GetTransform()->Parent(), c.armsBroken) << "the broken piece falls free";
  EXPECT_EQ(effect->recovered, c.repairing);
  EXPECT_EQ(mech->lastAction == MechBoxingMove::BotAction::Recover, c.repairing);
}

INSTANTIATE_TEST_SUITE_P(Bands, BoxingMechBandTest,
                         testing::Values(BandCase{"AboveSeventy", 200, false, false},
                                         BandCase{"AtSeventy", 300, true, false},
                                         BandCase{"StraightToThirty", 700, true, true},
                                         // A dead mech neither breaks its arms nor repairs.
                                         BandCase{"KillingHit", 1000, false, false}),
                         [](const testing::TestParamInfo<BandCase>& i) { return std::string(i.param.name); });

TEST_F(BoxingMechTest, TheRepairRunsOnceToSeventyPercentAndTheBackArmsComeAtTheNextLowHealth) {
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  auto effect = mech->GetComponent<MechBoxingEffect>();
  const Ref<BotNetwork>& hub = mech->botNet;
  Hit(hub, 700);
  ASSERT_TRUE(effect->recovered);
  EXPECT_TRUE(effect->recoverEffect->ActiveSelf());
  EXPECT_FALSE(mech->botAction.Contains("BotMoveAction")) << "the repair stops the walk";
  RunSeconds(MechBoxingEffect::kRepairTime + 0.1f);
  EXPECT_EQ(hub->Health, 700) << "70 % of the starting health";
  EXPECT_FLOAT_EQ(hub->Kind()->BodyScaleDamage, MechBoxingEffect::kBodyScaleOnRepair);
  EXPECT_FALSE(effect->backArmParent->ActiveSelf()) << "the health rose past 30 % at once";
  // The repair clip ends with a request for the next action: the mech walks again.
  EXPECT_EQ(mech->lastAction, MechBoxingMove::BotAction::Recover);
  ASSERT_TRUE(RunUntil([&] { return mech->botAction.Contains("BotMoveAction"); }, 1));

  Hit(hub, 450);
  EXPECT_TRUE(effect->backArmParent->ActiveSelf());
  EXPECT_FLOAT_EQ(hub->Kind()->BodyScaleDamage, MechBoxingEffect::kBodyScaleAfterRepair);
  RunSeconds(MechBoxingEffect::kRepairTime + 1);
  EXPECT_EQ(hub->Health, 250) << "no second repair";
  EXPECT_EQ(effect->backArmParent->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(BoxingMechTest, TheFrontArmsInterceptUntilTheyBreakAndTheBackArmsOnlyWithoutTheVortexShield) {
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  auto effect = mech->GetComponent<MechBoxingEffect>();
  auto back = effect->backArmParent->GetComponent<MechBoxingPreventRocket>();
  const Ref<BotNetwork>& hub = mech->botNet;
  Ref<Transform> rocket = GameObject::Create("PlayerRocket")->GetTransform();
  rocket->SetPosition(mech->GetTransform()->Position() + Vector3{0, 3, 20});
  auto aim = [&] {
    hub->SocketO_OnIsTargetOfRocket.Publish(rocket);
    RunSeconds(0.3f);
  };
  aim();
  EXPECT_EQ(Interceptors(rocket), effect->preventPlayerRocket->numberRockets) << "the front arms answer";

  // Broken front arms and the repair; the back arms come out at the next low health.
  Hit(hub, 300);
  RunSeconds(effect->preventPlayerRocket->delayTime + 1.0f);
  aim();
  EXPECT_EQ(Interceptors(rocket), 0) << "broken arms do not answer";
  Hit(hub, 400);
  RunSeconds(MechBoxingEffect::kRepairTime + 0.5f);
  Hit(hub, 500);
  ASSERT_TRUE(effect->backArmParent->ActiveSelf());
  RunSeconds(0.5f);

  struct Row {
    bool vortexUp;
    int interceptors;
  };
  for (Row row : {Row{true, 0}, Row{false, back->numberRockets}}) {
    SCOPED_TRACE(row.vortexUp);
    RunSeconds(back->delayTime + 1.0f);
    mech->VortexShield->SetActive(row.vortexUp);
    const int32_t before = back->TimesPrevent;
    aim();
    EXPECT_EQ(Interceptors(rocket), row.interceptors);
    EXPECT_EQ(back->TimesPrevent, before - 1) << "the use is spent either way";
    EXPECT_LT(back->countTimeDelay, 0.5f) << "the cool-down restarted";
  }
}

struct AttackCase {
  const char* name;
  float health;  // fraction of the full health at the arrivals
  MechBoxingMove::BotAction first, second;
  MechBoxingMove::CurrentRocketType weapon;
  bool vortex;
};

class BoxingMechAttackTest : public BoxingMechTest, public testing::WithParamInterface<AttackCase> {
 protected:
  // One arrival: the turn to the player and the choice it ends with.
  void Arrive(const Ref<MechBoxingMove>& mech) {
    mech->botAction.Clear();
    mech->lastAction = MechBoxingMove::BotAction::ToDesPostion;
    mech->botAction.Add(VelmorFW::EventDriven::Bind<&MechBoxingMove::RotaToTargetAndAttack>(mech.Get()));
    ASSERT_TRUE(RunUntil([&] { return !mech->botAction.Contains("RotaToTargetAndAttack"); }, 1));
  }
};

// The first arrival in the gun band and in the big-rocket band only swaps the arm weapon; the
// attack comes at the next one. In the rocket band the swap and the punch come together.
TEST_P(BoxingMechAttackTest, TheFirstArrivalInABandSwapsTheWeaponAndTheNextAttacks) {
  const AttackCase& c = GetParam();
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  // Set without a health change, so that the bands of the effect stay out of it.
  mech->botNet->Health = static_cast<int>(c.health * kHealth);
  Arrive(mech);
  EXPECT_EQ(mech->lastAction, c.first);
  EXPECT_EQ(mech->currentRocketType, c.weapon);
  Arrive(mech);
  EXPECT_EQ(mech->lastAction, c.second);
  EXPECT_EQ(mech->currentRocketType, c.weapon);
  EXPECT_EQ(mech->VortexShield->ActiveSelf(), c.vortex);
}

using BA = MechBoxingMove::BotAction;
using RT = MechBoxingMove::CurrentRocketType;
INSTANTIATE_TEST_SUITE_P(
    Bands, BoxingMechAttackTest,
    testing::Values(AttackCase{"Gun", 1, BA::ChangeToGunAndAttack, BA::AttackGun, RT::Gun, false},
                    AttackCase{"Rocket", 0.5f, BA::PunchFireRocket, BA::PunchFireRocket, RT::Rocket, false},
                    AttackCase{"BigRocket", 0.2f, BA::ChangeToBigRocketAndAttack, BA::AttackFly, RT::BigRocket, true}),
    [](const testing::TestParamInfo<AttackCase>& i) { return std::string(i.param.name); });

TEST_F(BoxingMechTest, ARequestForTheNextActionWithinAThirdOfASecondOfTheLastIsIgnored) {
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  const int ready = static_cast<int>(MechBoxingMove::MechBoxingAnimEvents::ReadyNewAction);
  mech->botAction.Clear();
  mech->mechBoxingAtorEvents->AtorEvent(ready);
  mech->mechBoxingAtorEvents->AtorEvent(ready);
  EXPECT_EQ(mech->botAction.Count("RotaToTargetAndAttack"), 1u);
  RunSeconds(0.25f);
  mech->botAction.Clear();
  mech->mechBoxingAtorEvents->AtorEvent(ready);
  EXPECT_FALSE(mech->botAction.Contains("RotaToTargetAndAttack"));
  RunSeconds(0.1f);
  mech->mechBoxingAtorEvents->AtorEvent(ready);
  EXPECT_TRUE(mech->botAction.Contains("RotaToTargetAndAttack"));
}

struct DeathCase {
  const char* name;
  float hipHeight;  // the hip's local height at the death
  bool inTheAir;
};

class BoxingMechDeathTest : public BoxingMechTest, public testing::WithParamInterface<DeathCase> {};

// A death mid-walk leaves no task of the mech; on the ground the wreck explodes 2.2 s later, in
// the air the flying wreck is shown 2.5 below the hip.
TEST_P(BoxingMechDeathTest, ADeathMidWalkLeavesNoTaskAndShowsTheWreckOfWhereItDied) {
  const DeathCase& c = GetParam();
  Ref<MechBoxingMove> mech = SpawnLandedMech();
  ASSERT_TRUE(mech);
  ASSERT_TRUE(RunUntil([&] { return mech->botAction.Contains("BotMoveAction"); }, 6));
  RunSeconds(0.5f);
  Vector3 hip = mech->HipTrans->LocalPosition();
  hip.y = c.hipHeight;
  mech->HipTrans->SetLocalPosition(hip);
  Hit(mech->botNet, 100000);
  ASSERT_TRUE(mech->botNet->Dead);
  EXPECT_TRUE(mech->botAction.Empty());
  EXPECT_FALSE(mech->MoveBody->ActiveSelf());
  EXPECT_EQ(mech->DeadOnLandBody->ActiveSelf(), !c.inTheAir);
  EXPECT_EQ(mech->DeadFlyBody->ActiveSelf(), c.inTheAir);
  EXPECT_EQ(mech->IsInvoking("ExplodeWreck"), !c.inTheAir);
  if (c.inTheAir) {
    EXPECT_NEAR(mech->DeadFlyBody->GetTransform()->Position().y,
                mech->HipTrans->Position().y - MechBoxingMove::kHipInAir, 1e-3f);
  }
  RunSeconds(2.3f);
  EXPECT_FALSE(mech->IsInvoking());
  EXPECT_EQ(mech->RunningCoroutineCount(), 0);
  EXPECT_TRUE(mech->botAction.Empty());
}

INSTANTIATE_TEST_SUITE_P(Wreck, BoxingMechDeathTest,
                         testing::Values(DeathCase{"OnTheGround", 1.5f, false}, DeathCase{"InTheAir", 4, true}),
                         [](const testing::TestParamInfo<DeathCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace enemies_test

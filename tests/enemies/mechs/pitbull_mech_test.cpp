// The pitbull mech on the vehicles' map: it drops onto the ground and walks to its house's
// farthest destination, fires its standing shot and its phase attack (the laser on every third
// turn, the rocket salvo, the strafing walk of phase 3), its weak points broken by the damage
// driver set its phases, and nothing of it runs on after its death.
#include <set>

#include "../VehiclesFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/mechs/MechPitbull_Effect.h"
#include "enemies/mechs/MechPitbull_Move.h"
#include "enemies/mechs/MechTemplates.h"

namespace enemies_test {
namespace {

constexpr int32_t kPitbull = 140;
constexpr int kHealth = 1000;
using Action = MechPitbull_Move::BotAction;

// Counts the rockets a bot launches: a rocket of its own that was not flying on the last poll.
struct Launches {
  explicit Launches(Ref<BotNetwork> bot) : shooter(std::move(bot)) {}
  Ref<BotNetwork> shooter;
  std::set<const RocketMove*> flying;
  int count = 0;
  void Poll() {
    std::set<const RocketMove*> now;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      if (r->bot == shooter) now.insert(r.Get());
    for (const RocketMove* r : now) count += flying.count(r) == 0;
    flying = std::move(now);
  }
};

class PitbullTest : public VehiclesFixture {
 protected:
  void SetUp() override {
    VehiclesFixture::SetUp();
    auto mech = FixtureJeep();
    mech->Id = kPitbull;
    mech->Model = PitbullMechTemplates::kPitbullMech;
    mech->health = kHealth;
    mech->moveSpeed = 5;
    mech->TimeSpawn = 0;
    mech->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>();
    for (const char* name : {PitbullMechTemplates::kLaserWeakPoint, PitbullMechTemplates::kLauncherWeakPoint}) {
      auto w = New<BM::WeakPointAttribute>();
      w->Name = name;
      w->Hide = true;
      w->MaxHealth = kHealth;
      w->CurrentHealth = kHealth;
      mech->Weaknesses->push_back(w);
    }
    mech->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
    mech->RadiusDamageAreas = mech->AmmoAttribute->RadiusDamageAreas;
    config->BotStats->push_back(mech);
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  void TearDown() override {
    Mech_SoundController::ResetForTests();
    VehiclesFixture::TearDown();
  }

  // A mech 12 m above the vehicle house, which reads the house on enabling.
  Ref<MechPitbull_Move> SpawnMech() {
    const Vector3 above = kStart + Vector3{0, 12, 0};
    Ref<BotNetwork> bot = SpawnOne(Manager(), kPitbull, above);
    if (!bot) return {};
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    bot->GetTransform()->SetPositionAndRotation(above, Quaternion::Identity());
    bot->GetGameObject()->SetActive(false);
    bot->GetGameObject()->SetActive(true);
    return bot->GetComponent<MechPitbull_Move>();
  }
  static Ref<MechPitbull_Effect> Effect(const Ref<MechPitbull_Move>& m) {
    return m->GetComponent<MechPitbull_Effect>();
  }
  // Runs frames until `done`, polling `launches` each frame.
  template <class Predicate>
  bool RunPolling(Launches& launches, Predicate done, float limitSeconds) {
    for (int f = static_cast<int>(limitSeconds / kFrame); f > 0; --f) {
      engine.Step();
      launches.Poll();
      if (done()) return true;
    }
    return false;
  }
  // The damage driver on a weak point's collider: the hub's hit through the weak point's record.
  static void HitWeakPoint(const Ref<MechPitbull_Move>& m, int index, int damage) {
    const auto& w = (*m->botNet->Kind()->Weaknesses)[static_cast<size_t>(index)];
    m->botNet->BotTakeDamage(w, 1, damage, m->GetTransform()->Position(), false);
  }
  static void Hit(const Ref<BotNetwork>& bot, int damage) { bot->BotTakeDamage(true, 1, damage, false); }
  static bool InState(const Ref<MechPitbull_Move>& m, const char* state) {
    return m->ator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

TEST_F(PitbullTest, DropsThenWalksToTheFarthestDestinationAndAttacksFromThere) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->target) << "the local player is the target";
  EXPECT_FALSE(m->botAgent->Enabled()) << "no agent during the drop";
  EXPECT_FALSE(m->shadow->ActiveSelf());
  engine.RunFor(1.5f);
  EXPECT_NEAR(m->GetTransform()->Position().y, 0, 0.05f);
  EXPECT_TRUE(m->botAgent->Enabled());
  EXPECT_TRUE(m->explosionOnLanding->ActiveSelf());
  EXPECT_TRUE(m->shadow->ActiveSelf());
  EXPECT_FALSE(m->botAction.Contains("BotMoveAction")) << "it waits 4.1 s after enabling";

  ASSERT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 3));
  // 14 m to (35, 0, 42) against 13 m to either other point.
  EXPECT_EQ(VelmorExtensions::ToVector3(m->nextDestination), (Vector3{35, 0, 42}));
  EXPECT_EQ(m->currentAction, Action::Moving);
  ASSERT_TRUE(RunUntil([&] { return m->currentAction == Action::Standing; }, 15));
  // The sliding stop starts 4 to 8 m before the end and stops the walk when the slide ends.
  EXPECT_LT(Flat(m->GetTransform()->Position(), {35, 0, 42}), 8);

  // Turn to the player, the standing shot, then (turn 1 of 3: no laser) the salvo while it
  // side-steps toward its next destination. No friendly supporter: 15 rockets at the ground.
  Launches launches(m->botNet);
  ASSERT_TRUE(RunPolling(
      launches, [&] { return m->isRocketOnThisTurn; }, 8));
  EXPECT_EQ(m->numberOfTurnMove, 1);
  EXPECT_EQ(launches.count, 1) << "the standing shot";
  EXPECT_EQ(m->currentAction, Action::Moving);
  ASSERT_TRUE(RunPolling(
      launches, [&] { return !m->isRocketOnThisTurn; }, 4));
  EXPECT_EQ(launches.count, 1 + 15);
  EXPECT_TRUE(m->evadeSc->Enabled()) << "the dodge is back after the salvo";
  EXPECT_TRUE(m->botAction.Contains("BotMoveAction")) << "a normal walk follows the salvo";
  EXPECT_FALSE(m->botNet->Dead);
}

struct TurnCase {
  const char* name;
  bool phase2;
  bool supporter;
  int standingShots;  // before the salvo
  int salvo;
  float damageFactor;
  bool dodgeDuringSalvo;
};

class PitbullTurnTest : public PitbullTest, public testing::WithParamInterface<TurnCase> {};

// The first turn's attacks: the standing shots of the phase, then the salvo at the ground round
// the player, or homing on a friendly supporter when one is in the battle.
TEST_P(PitbullTurnTest, TheTurnFiresThePhasesShotsThenItsSalvo) {
  const TurnCase& c = GetParam();
  Ref<BotNetwork> friendly;
  if (c.supporter) {
    friendly = SpawnOne(Manager(), FixtureRifleman()->Id, {20, 0, 50});
    ASSERT_TRUE(friendly);
    friendly->Kind()->IsFriend = true;
  }
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  engine.RunFor(0.5f);
  if (c.phase2) HitWeakPoint(m, 0, kHealth);
  Launches launches(m->botNet);
  ASSERT_TRUE(RunPolling(
      launches, [&] { return m->isRocketOnThisTurn; }, 30));
  EXPECT_EQ(launches.count, c.standingShots);
  EXPECT_EQ(m->evadeSc->Enabled(), c.dodgeDuringSalvo);
  std::set<const RocketMove*> salvo;
  ASSERT_TRUE(RunPolling(
      launches,
      [&] {
        for (const RocketMove* r : launches.flying) {
          if (salvo.insert(r).second) {
            EXPECT_FLOAT_EQ(r->mutipleDamage, c.damageFactor);
            if (c.supporter) {
              EXPECT_EQ(r->target, friendly->GetTransform());
            }
          }
        }
        return !m->isRocketOnThisTurn;
      },
      5));
  EXPECT_EQ(launches.count, c.standingShots + c.salvo);
  EXPECT_EQ(m->supporter, friendly);
  EXPECT_TRUE(m->evadeSc->Enabled()) << "the dodge is back after the salvo";
  EXPECT_TRUE(m->botAction.Contains("BotMoveAction")) << "a normal walk follows the salvo";
}

INSTANTIATE_TEST_SUITE_P(Cases, PitbullTurnTest,
                         testing::Values(TurnCase{"PhaseOneAtTheGround", false, false, 1, 15, 1, true},
                                         TurnCase{"PhaseOneAtTheSupporter", false, true, 1, 5, 1, true},
                                         TurnCase{"PhaseTwo", true, false, 3, 15, 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PitbullTest, TheLaserComesOnEveryThirdTurnOfPhaseOne) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  std::set<int> laserTurns;
  Launches launches(m->botNet);
  ASSERT_TRUE(RunPolling(
      launches,
      [&] {
        if (InState(m, "FireLaze")) laserTurns.insert(m->numberOfTurnMove);
        return m->numberOfTurnMove == 4;
      },
      90));
  EXPECT_EQ(laserTurns, (std::set<int>{3}));
  EXPECT_EQ(m->phaseId, 1);
  EXPECT_FALSE(m->botNet->Dead);
}

struct BreakCase {
  const char* name;
  std::vector<int> weakPoints;  // broken in this order
  std::vector<int> phases;      // the phase after each
};

class PitbullBreakTest : public PitbullTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(PitbullBreakTest, BrokenWeakPointsSetThePhase) {
  const BreakCase& c = GetParam();
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  Ref<MechPitbull_Effect> e = Effect(m);
  engine.RunFor(0.5f);
  // Each weak point takes 30 % of the mech's health.
  for (const auto& w : *m->botNet->Kind()->Weaknesses) EXPECT_EQ(w->CurrentHealth, kHealth * 3 / 10);
  EXPECT_EQ(e->rocketColli->GetGameObject()->Tag(), "Body") << "the launcher is no weak point in phase 1";
  EXPECT_FALSE(e->rocketColli->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());

  for (size_t i = 0; i < c.weakPoints.size(); ++i) {
    const int index = c.weakPoints[i];
    HitWeakPoint(m, index, kHealth * 3 / 10 - 1);
    EXPECT_EQ(m->phaseId, i == 0 ? 1 : c.phases[i - 1]) << "one short of the break";
    HitWeakPoint(m, index, 1);
    engine.RunFor(0.3f);
    EXPECT_EQ(m->phaseId, c.phases[i]);
    if (c.phases[i] == 2) {
      EXPECT_EQ(e->rocketColli->GetGameObject()->Tag(), "WeakPoint");
      EXPECT_TRUE(e->rocketColli->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
      EXPECT_TRUE(e->lazeBreak->ActiveSelf());
      EXPECT_FALSE(e->lazeBreak->GetTransform()->Parent()) << "the broken laser falls off";
    }
  }
  EXPECT_EQ(m->botNet->Health, kHealth - static_cast<int>(c.weakPoints.size()) * (kHealth * 3 / 10));
  if (c.phases.back() == 3) {
    EXPECT_FLOAT_EQ(m->bonusMoveSpd, 1.5f);
    EXPECT_FLOAT_EQ(m->ator->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(m->evadeSc->evadeCooldown, 10);
    EXPECT_TRUE(e->bazokaBreak->ActiveSelf());
    EXPECT_FALSE(e->bazokaBreak->GetTransform()->Parent());
  }
  // A new life puts the pieces back under their parent.
  m->GetGameObject()->SetActive(false);
  EXPECT_EQ(e->lazeBreak->GetTransform()->Parent(), e->gunBreakParent);
  EXPECT_EQ(e->bazokaBreak->GetTransform()->Parent(), e->gunBreakParent);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitbullBreakTest,
                         testing::Values(BreakCase{"LaserThenLauncher", {0, 1}, {2, 3}},
                                         BreakCase{"LauncherFirst", {1}, {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A weak point's break sets off a blast of the mech's own that hurts what stands beside the weak
// point, but not the mech.
TEST_F(PitbullTest, AWeakPointsBreakBlastsWhatStandsBesideItButNotTheMech) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  engine.RunFor(3);  // down on the ground
  Ref<Transform> laser;
  for (const Ref<Transform>& t : m->GetGameObject()->GetComponentsInChildren<Transform>(true))
    if (t->GetGameObject()->Name() == PitbullMechTemplates::kLaserWeakPoint) laser = t;
  ASSERT_TRUE(laser);
  Ref<BotNetwork> beside = SpawnJeep(laser->Position() + Vector3{1, 0, 0});
  ASSERT_TRUE(beside);
  const int before = beside->Health;
  HitWeakPoint(m, 0, kHealth * 3 / 10);
  engine.RunFor(0.3f);
  EXPECT_LT(beside->Health, before) << "the blast reached the jeep";
  EXPECT_EQ(m->botNet->Health, kHealth - kHealth * 3 / 10) << "the mech lost only its weak point's share";
}

TEST_F(PitbullTest, PhaseThreeStopsTheSalvoAtOnce) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  Launches launches(m->botNet);
  ASSERT_TRUE(RunPolling(
      launches, [&] { return m->isRocketOnThisTurn; }, 25));
  ASSERT_TRUE(RunPolling(
      launches, [&] { return launches.count >= 5; }, 2))
      << "the salvo under way";
  HitWeakPoint(m, 0, kHealth);
  HitWeakPoint(m, 1, kHealth);
  ASSERT_EQ(m->phaseId, 3);
  const int atBreak = launches.count;
  RunPolling(
      launches, [] { return false; }, 0.5f);
  EXPECT_EQ(launches.count, atBreak) << "no launch after the break";
  EXPECT_FALSE(m->isRocketOnThisTurn) << "the salvo ended without its 0.2 s wait";
}

TEST_F(PitbullTest, PhaseThreeStrafesFiveShotsAndHealsAFifthOfItsHealth) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  engine.RunFor(0.5f);
  HitWeakPoint(m, 0, kHealth);
  HitWeakPoint(m, 1, kHealth);
  ASSERT_EQ(m->phaseId, 3);
  ASSERT_EQ(m->botNet->Health, 400);

  // The heal every healingCoolDown seconds in phase 3: 400 → 600.
  ASSERT_TRUE(RunUntil([&] { return m->botNet->Health != 400; }, m->healingCoolDown + 0.5f));
  EXPECT_EQ(m->botNet->Health, 400 + kHealth / 5);
  EXPECT_TRUE(m->healingEffect->ActiveSelf());

  // A strafing walk: five shots, then a normal walk.
  Launches launches(m->botNet);
  ASSERT_TRUE(RunPolling(
      launches, [&] { return m->isPhase3OnThisTurn; }, 25));
  const int before = launches.count;
  ASSERT_TRUE(RunPolling(
      launches, [&] { return !m->isPhase3OnThisTurn; }, 15));
  EXPECT_EQ(m->numberOfFireTimeOnMove, MechPitbull_Move::kShotsOnMove);
  EXPECT_EQ(launches.count - before, MechPitbull_Move::kShotsOnMove);

  // At full health the count-down runs past 0 with nothing to do; the first hit is healed on the
  // next frame.
  m->botNet->Health = kHealth;
  engine.RunFor(m->healingCoolDown + 0.5f);
  EXPECT_LT(m->healingCountTime, 0);
  EXPECT_EQ(m->botNet->Health, kHealth);
  Hit(m->botNet, 50);
  engine.Step();
  EXPECT_EQ(m->botNet->Health, kHealth) << "healed by up to a fifth, capped at full health";
  EXPECT_FLOAT_EQ(m->healingCountTime, m->healingCoolDown);
}

TEST_F(PitbullTest, FindNextDesPicksTheFirstOfEqualFarthestPoints) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  m->GetTransform()->SetPosition({35, 0, 28});
  m->listDestination = {VelmorExtensions::ToVector3D({35, 0, 20}), VelmorExtensions::ToVector3D({45, 0, 28}),
                        VelmorExtensions::ToVector3D({25, 0, 28})};
  m->FindNextDes();
  EXPECT_EQ(VelmorExtensions::ToVector3(m->nextDestination), (Vector3{45, 0, 28}));
  EXPECT_FALSE(m->IsMoveLeft()) << "+x is the mech's right";
}

TEST_F(PitbullTest, AMechWithNoGroundBelowDiesWhenItWouldFirstWalk) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  // Far outside the map, with nothing under it: no drop, the agent stays off.
  m->GetGameObject()->SetActive(false);
  m->GetTransform()->SetPosition({5000, 12, 5000});
  m->GetGameObject()->SetActive(true);
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(m->GetTransform()->Position().y, 12);
  EXPECT_FALSE(m->botAgent->Enabled());
  EXPECT_FALSE(m->botNet->Dead);
  ASSERT_TRUE(RunUntil([&] { return m->botNet->Dead; }, 2.5f)) << "a boss stuck in the air would hold the round";
}

TEST_F(PitbullTest, TheBridgeKeepsAMissingParametersHashAtZero) {
  auto controller = std::make_shared<AnimatorController>("NoLaser");
  for (const char* t : {"Run", "Stand", "Dead"}) controller->AddTrigger(t);
  controller->AddLayer("Base Layer").AddState("Stand", std::make_shared<AnimationClip>("Stand", 1, WrapMode::Loop));
  Ref<GameObject> model = GameObject::Create("Model");
  model->SetActive(false);
  auto bridge = model->AddComponent<MechAtorController>();
  bridge->ator = model->AddComponent<Animator>(controller);
  bridge->FireLazeHash = 7;
  model->SetActive(true);
  EXPECT_EQ(bridge->RunHash, Animator::StringToHash("Run"));
  EXPECT_EQ(bridge->DeadHash, Animator::StringToHash("Dead"));
  EXPECT_EQ(bridge->StandHash, Animator::StringToHash("Stand"));
  EXPECT_EQ(bridge->FireLazeHash, 7) << "a missing parameter keeps the field's value";
  EXPECT_EQ(bridge->EvadeHash, 0);
  EXPECT_EQ(bridge->isMovingHash, 0);
}

TEST_F(PitbullTest, StrafingShotEventsDuringADodgeNeitherCountNorTrigger) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  ASSERT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 8));
  const Ref<MechAtorController>& bridge = m->atorController;
  m->phaseId = 3;
  m->isPhase3OnThisTurn = true;
  m->numberOfFireTimeOnMove = 3;
  m->isEvading = true;
  bridge->RepeatFireOnMoveLeft();
  bridge->ChangeFireAnimOnMove();
  EXPECT_EQ(m->numberOfFireTimeOnMove, 3);
  EXPECT_TRUE(m->isPhase3OnThisTurn);
  m->isEvading = false;
  bridge->RepeatFireOnMoveRight();
  EXPECT_EQ(m->numberOfFireTimeOnMove, 4);
  EXPECT_TRUE(m->isPhase3OnThisTurn);
  bridge->RepeatFireOnMoveLeft();
  EXPECT_EQ(m->numberOfFireTimeOnMove, 5);
  EXPECT_FALSE(m->isPhase3OnThisTurn) << "the fifth shot ends the strafing walk";
  EXPECT_TRUE(m->botAction.Contains("BotMoveAction")) << "and a normal walk starts";
  EXPECT_FALSE(m->botNet->Dead);
}

class PitbullDodgeTest : public PitbullTest, public testing::WithParamInterface<bool> {};

// The player's rocket locks on 30 m in front of the mech while it stands after its turn to the
// player (true) or while it walks (false).
TEST_P(PitbullDodgeTest, ADodgeSlidesEightMetresAsideAndStartsANewWalk) {
  const bool standing = GetParam();
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  if (standing) {
    ASSERT_TRUE(
        RunUntil([&] { return m->currentAction == Action::Standing && !m->botAction.Contains("RotaToTaget"); }, 25));
  } else {
    ASSERT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 8));
    engine.RunFor(0.5f);
  }
  // The dodge's cool-down rests just below -1 once it has run out.
  EXPECT_LT(m->delayEvadeCountTime, -1);
  EXPECT_GE(m->delayEvadeCountTime, -1 - kFrame);
  Ref<GameObject> rocket = GameObject::Create("PlayerRocket");
  const Ref<Transform>& t = m->GetTransform();
  rocket->GetTransform()->SetPosition(t->Position() + t->Forward() * 30);
  m->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
  engine.Step();
  ASSERT_TRUE(m->isEvading);
  EXPECT_GT(m->delayEvadeCountTime, 19) << "the start-up cool-down of 20 s";
  EXPECT_FALSE(m->botNet->legal->Parent()) << "the lock point is thrown away";
  if (!standing) {
    EXPECT_FALSE(m->botAction.Contains("BotMoveAction")) << "the walk pauses";
    ASSERT_TRUE(RunUntil([&] { return !m->botAction.Contains("RotaToEvade"); }, 1));
  }
  const Vector3 from = t->Position(), right = t->Right();
  const int turns = m->numberOfTurnMove;
  ASSERT_TRUE(RunUntil([&] { return !m->isEvading && m->botAction.Contains("BotMoveAction"); }, 2.5f));
  EXPECT_NEAR(Vector3::Dot(t->Position() - from, right), 8, 1.5f);
  EXPECT_EQ(m->currentAction, Action::Moving);
  EXPECT_EQ(m->numberOfTurnMove, turns) << "no standing shot after the dodge";
  engine.RunFor(0.2f);
  EXPECT_EQ(m->botNet->legal->Parent(), t) << "the lock point is back 1.2 s after the dodge began";
  rocket->SetActive(false);
}

INSTANTIATE_TEST_SUITE_P(Moments, PitbullDodgeTest, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Standing" : "Walking"); });

class PitbullDeathTest : public PitbullTest, public testing::WithParamInterface<float> {};

TEST_P(PitbullDeathTest, NothingOfTheMechRunsAfterItsDeath) {
  Ref<MechPitbull_Move> m = SpawnMech();
  ASSERT_TRUE(m);
  Ref<MechPitbull_Effect> e = Effect(m);
  engine.RunFor(0.5f);
  HitWeakPoint(m, 0, kHealth);  // phase 2: a double standing shot before the salvo
  engine.RunFor(GetParam());
  Launches launches(m->botNet);
  launches.Poll();
  const int atDeath = launches.count;
  Hit(m->botNet, 100000);
  ASSERT_TRUE(m->botNet->Dead);
  EXPECT_TRUE(m->botAction.Empty());
  engine.Step();
  EXPECT_TRUE(InState(m, "Dead"));
  RunPolling(
      launches, [] { return false; }, 6);
  EXPECT_EQ(launches.count, atDeath) << "no shot after death";
  EXPECT_EQ(m->RunningCoroutineCount(), 0);
  EXPECT_EQ(e->RunningCoroutineCount(), 0);
  EXPECT_EQ(m->atorController->RunningCoroutineCount(), 0);
  EXPECT_TRUE(m->botAction.Empty());
  if (m->GetGameObject()->ActiveInHierarchy()) {
    EXPECT_TRUE(e->deadStep->ActiveSelf()) << "the burning wreck of the death animation";
    EXPECT_EQ(e->bodyPartRends[0]->GetMaterial()->MainTexture(), e->deadTexture);
  }
}

// During the start-up wait, walking, the standing attack and the salvo.
INSTANTIATE_TEST_SUITE_P(Moments, PitbullDeathTest, testing::Values(1.0f, 5.5f, 9.0f, 12.0f));

}  // namespace
}  // namespace enemies_test

// The junkyard boss car on the real frame clock over the fixture map, driven by direct hits: its
// phases at 70 % and 20 %, the gun its gunner fires at each stop and the salvo once he is dead,
// the rockets and grenade throws of the phase-3 loop, the clown who appears in phase 2, the riders
// who die with the car, and the scum car that breaks down and leaves a blowing wreck.
#include <set>

#include "../CarrierFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/wheeled/RoadKinMove.h"
#include "enemies/wheeled/RoadKinRiders.h"
#include "enemies/wheeled/RoadKinScum.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

// The stats hang together by what they carry: the car (90) carries the gunner (91) and the clown
// (92), the gunner carries the grenade (94) and the clown the rocket (93). A test that counts live
// grenades or rockets looks for those last two ids. The scum car (95) stands apart and is spawned
// directly.
class JunkyardCarTest : public CarrierFixture {
 protected:
  static constexpr int32_t kCar = 90, kGunnerStats = 91, kClownStats = 92, kRocketStats = 93, kGrenadeStats = 94,
                           kScumStats = 95;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto car = FixtureJeep();
    car->Id = kCar;
    car->Model = BossCarTemplates::kJunkyardCar;
    car->Type = 46;
    car->AmmoAttribute = FixtureBlastAmmo(4, 50, 4, 80);
    car->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kGunnerStats, 1), FixtureSpawn(kClownStats, 1)})});
    config->BotStats->push_back(car);
    for (auto [id, model, carried] : {std::tuple{kGunnerStats, BossCarTemplates::kJunkyardGunner, kGrenadeStats},
                                      std::tuple{kClownStats, BossCarTemplates::kJunkyardClown, kRocketStats}}) {
      auto rider = FixtureRifleman();
      rider->Id = id;
      rider->Model = model;
      // Small against the hits of 1000 that kill a rider, yet enough for the clown to live through
      // the two hits of 10 that test his reaction.
      rider->health = 100;
      rider->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(carried, 1)})});
      config->BotStats->push_back(rider);
    }
    auto rocket = FixtureRifleman();
    rocket->Id = kRocketStats;
    rocket->Model = BossCarTemplates::kClownRocket;
    rocket->health = 50;
    config->BotStats->push_back(rocket);
    auto grenade = FixtureRifleman();
    grenade->Id = kGrenadeStats;
    grenade->Model = "enemy_launcher_grenade";
    grenade->health = 50;
    grenade->AmmoAttribute = FixtureBlastAmmo(2, 30, 6, 60);
    config->BotStats->push_back(grenade);
    auto scum = FixtureJeep();
    scum->Id = kScumStats;
    scum->Model = BossCarTemplates::kScumCar;
    config->BotStats->push_back(scum);
    // Runs after the last push_back so that it reaches each stat added above; one added below this
    // loop would keep its own spawn time.
    for (auto& s : *config->BotStats) s->TimeSpawn = 0;
    // The player lives through every attack of a run.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  // The car at the fixture's start with the vehicle house, its riders spawned and seated.
  Ref<RoadKinMove> SpawnCar() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kCar, kStart);
    if (!bot) return {};
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    // Puts the car back at the start before it is enabled again, so its first drive between the
    // house's points sets out from a known place.
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    // The house is read on enabling: the test's house replaces the spawn's own.
    bot->GetGameObject()->SetActive(false);
    bot->GetGameObject()->SetActive(true);
    // Long enough for both riders to exist, so callers can go on to the gunner and the clown.
    // Later waits build on these 0.7 s: 1.5 s more make 2.2 s, just past the clown's hiding.
    engine.RunFor(0.7f);
    return bot->GetComponent<RoadKinMove>();
  }
  // Frames until the car's next stop is over and its attack has begun (a gun attack or a salvo).
  bool RunToAttack(const Ref<RoadKinMove>& car, float seconds) {
    // The two flags point opposite ways: isAttackGun goes false when the gun attack begins, while
    // checkAttackRocket goes true for a salvo. Returns false if neither happens within the time
    // given.
    return RunUntil([&] { return !car->isAttackGun || car->checkAttackRocket; }, seconds);
  }
  // A null component gives a null hub, so a missing rider does not crash the lookup.
  static Ref<BotNetwork> Hub(const Ref<Component>& c) { return c ? c->GetComponent<BotNetwork>() : Ref<BotNetwork>(); }

  // The car rockets that became active since the last look (the clown's rocket has a hub of its
  // own and is not one of them).
  struct Salvos {
    // The addresses are compared and not followed, so one may stay here after its rocket has gone.
    std::set<RocketMove*> active;
    int fired = 0;
    // Counts a rocket when it is active now and was not at the previous look. Looks that find {A},
    // {A, B}, {B}, {A, B} bring the count to 1, 2, 2, 3: a rocket that went out and came back
    // counts again. It must be called every frame, as a rocket that starts and ends between two
    // looks goes uncounted.
    void Look() {
      std::set<RocketMove*> now;
      for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
        if (!r->myBotNet && r->GetGameObject()->ActiveInHierarchy()) {
          now.insert(r.Get());
          fired += active.count(r.Get()) ? 0 : 1;
        }
      active = std::move(now);
    }
  };
  struct HitLog {
    int hits = 0;
    void Hit() { ++hits; }
  };
};

// Each row is one hit on a fresh car of 1000 health. 300 leaves exactly 70 % and is still phase 1,
// 301 leaves 699 and is phase 2; 799 leaves 201 and is still phase 2, 800 leaves exactly 20 % and
// is phase 3. That last row also jumps over phase 2, so its weak points stay closed and unbroken
// and no clown is due.
TEST_F(JunkyardCarTest, ItsPhasesFollowTheHealthBandsOfTheDamageDriver) {
  struct Row {
    int damage;  // of 1000, in one hit
    RoadKinMove::PhaseType phase;
    bool weakPointsOpen;
    bool clownDue;
    float bodyScale;
  };
  using P = RoadKinMove::PhaseType;
  for (const Row& row : {Row{299, P::Phase1, false, false, 0.3f}, Row{300, P::Phase1, false, false, 0.3f},
                         Row{301, P::Phase2, true, true, 0.5f}, Row{799, P::Phase2, true, true, 0.5f},
                         Row{800, P::Phase3, false, false, 0.3f}}) {
    SCOPED_TRACE(row.damage);
    Ref<RoadKinMove> car = SpawnCar();
    ASSERT_TRUE(car);
    car->botNet->BotTakeDamage(true, 1, row.damage, false);
    EXPECT_EQ(car->currentPhase, row.phase);
    EXPECT_EQ(car->isPhase1, row.phase == P::Phase1);
    EXPECT_EQ(car->isPhase2, row.phase == P::Phase2);
    EXPECT_EQ(car->isPhase3, row.phase == P::Phase3);
    for (const Ref<Collider>& c : car->weakPointsCollider) EXPECT_EQ(c->Enabled(), row.weakPointsOpen);
    EXPECT_EQ(car->isClownAppear, row.clownDue);
    EXPECT_FLOAT_EQ(car->botNet->Kind()->BodyScaleDamage, row.bodyScale);
    // isBrakeWeakpoint is true while the weak points are still whole and goes false once they
    // break.
    EXPECT_EQ(car->isBrakeWeakpoint, !row.weakPointsOpen) << "the weak points break only on entering phase 2";
    if (row.weakPointsOpen) {
      // The break: the blast left in the world, the broken looks after 2 s.
      EXPECT_TRUE(car->explosionWeakpoint->ActiveSelf());
      EXPECT_FALSE(car->explosionWeakpoint->GetTransform()->Parent());
      // The broken looks come 2 s after the hit; the extra 0.1 s keeps the check clear of the
      // frame they change on.
      engine.RunFor(2.1f);
      for (const Ref<GameObject>& w : car->weakpointMateral) EXPECT_TRUE(w->ActiveSelf());
      EXPECT_FALSE(car->explosion->ActiveSelf());
    }
    // No row's hit kills the car, even 800 leaves 200, so it is put away by hand before the next
    // row spawns its own.
    Manager()->HideBot(car->botNet, false, 0);
    engine.Step();
  }
}

// One attack runs on a fixed timetable from its start: the hit at 1.5 s, the gun down at 4.5 s,
// the next drive at 5.5 s. The times are checked to two and a half frames of 1/60 s, about 0.04 s.
TEST_F(JunkyardCarTest, TheGunnerFiresOneHitAtEachStopAndOnceHeIsDeadEachStopEndsInAFiveRocketSalvo) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car && car->junkyark);
  Ref<BotNetwork> gunner = Hub(car->junkyark);
  EXPECT_FLOAT_EQ(gunner->Kind()->BazookaScaleDamage, 0.000000001f) << "all but immune to the launcher while riding";
  HitLog hits;
  car->botNet->Fire.AddListener(Bind<&HitLog::Hit>(&hits));
  Salvos salvos;
  ASSERT_TRUE(RunToAttack(car, 40)) << "no first stop";
  // The zero of the timetable, read as soon as the wait above returns; anything that runs frames
  // between the two would shift the three times measured from it.
  const float began = Time::TimeSinceLevelLoad();
  EXPECT_FALSE(car->showPoint) << "the exhaust flames showed near the end of the first drive";
  EXPECT_TRUE(car->junkyark->junkyarkAnimator->GetBool("AttackGun"));
  EXPECT_FLOAT_EQ(gunner->Kind()->BazookaScaleDamage, 0.4f) << "exposed while he shoots";
  ASSERT_TRUE(RunUntil([&] { return hits.hits > 0; }, 2));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - began, 1.5f, 2.5f / 60);
  EXPECT_TRUE(car->muzzleBullet->ActiveSelf());
  // The hit, 3 s of fire, then the next drive 1 s later.
  ASSERT_TRUE(RunUntil([&] { return !car->junkyark->junkyarkAnimator->GetBool("AttackGun"); }, 4));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - began, 4.5f, 2.5f / 60);
  // Not the value he rode in with: 0.000001 after an attack against 0.000000001 before the first.
  // The float comparison is relative, so it does tell the two apart.
  EXPECT_FLOAT_EQ(gunner->Kind()->BazookaScaleDamage, 0.000001f);
  ASSERT_TRUE(RunUntil([&] { return car->vehicleAction.Contains("BotMoveAction"); }, 2));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - began, 5.5f, 2.5f / 60);
  EXPECT_EQ(hits.hits, 1);

  // He dies although his launcher scale is now 0.000001, under which 1000 would come to 0.001 of
  // his 100 health: that scale does not weigh on this direct hit. The car is already driving, so
  // its next stop is the first one without him.
  gunner->BotTakeDamage(true, 1, 1000, false);
  ASSERT_TRUE(car->junkyark->isDead);
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looking starts during the drive, before the salvo, and goes on in the next wait, so the
        // count misses neither the first rocket nor those after the flag rises.
        salvos.Look();
        return car->checkAttackRocket;
      },
      40))
      << "no stop after the gunner's death";
  ASSERT_TRUE(RunUntil(
      [&] {
        salvos.Look();
        return !car->checkAttackRocket;
      },
      5));
  EXPECT_EQ(salvos.fired, RoadKinMove::kSalvoRockets);
  EXPECT_EQ(hits.hits, 1) << "no gun without the gunner";
  // The listener holds the address of a local, so it comes off before that local goes out of
  // scope.
  car->botNet->Fire.RemoveListener(Bind<&HitLog::Hit>(&hits));
}

// Killed during the gun's wind-up the car never hits; killed after the hit, while its flash shows,
// the flash goes out with it.
TEST_F(JunkyardCarTest, KillingTheCarDuringTheGunsWindUpStopsItBeforeTheHit) {
  struct Row {
    const char* name;
    float killAt;  // seconds into the attack
    int hits;
  };
  // The hit falls 1.5 s into the attack and the fire ends at 4.5 s, so a kill at 1 s comes before
  // the hit and one at 2 s while the flash still shows.
  for (const Row& r : {Row{"during the wind-up", 1, 0}, Row{"after the hit", 2, 1}}) {
    SCOPED_TRACE(r.name);
    Ref<RoadKinMove> car = SpawnCar();
    ASSERT_TRUE(car);
    HitLog hits;
    car->botNet->Fire.AddListener(Bind<&HitLog::Hit>(&hits));
    ASSERT_TRUE(RunToAttack(car, 40));
    engine.RunFor(r.killAt);
    if (r.hits > 0) {
      ASSERT_TRUE(car->muzzleBullet->ActiveSelf()) << "the flash shows after the hit";
    }
    car->botNet->BotTakeDamage(true, 1, 5000, false);
    // For the first row this runs to 2 s after the attack began, past the 1.5 s mark, so a hit
    // still pending would have been counted.
    engine.RunFor(1);
    EXPECT_EQ(hits.hits, r.hits);
    EXPECT_FALSE(car->muzzleBullet->ActiveSelf());
    car->botNet->Fire.RemoveListener(Bind<&HitLog::Hit>(&hits));
  }
}

TEST_F(JunkyardCarTest, InPhaseTwoTheClownAppearsAtTheFirstStopAndArmsHisRocketFromTheNext) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car && car->clown);
  engine.RunFor(1.5f);
  ASSERT_FALSE(car->clown->GetGameObject()->ActiveSelf()) << "hidden 2 s after his spawn";
  // Leaves 600 of 1000, well inside the phase 2 band of more than 20 % and less than 70 %.
  car->botNet->BotTakeDamage(true, 1, 400, false);
  ASSERT_TRUE(car->isClownAppear);
  ASSERT_TRUE(RunUntil([&] { return car->clown->GetGameObject()->ActiveSelf(); }, 40)) << "never appeared";
  EXPECT_FALSE(car->isClowmAttackRocket) << "not armed at the stop he appears at";
  engine.RunFor(0.25f);
  // isClownAppear means he is still due; it clears shortly after he shows, and his rocket is held
  // until it does.
  EXPECT_FALSE(car->isClownAppear);
  ASSERT_TRUE(RunUntil([&] { return car->isClowmAttackRocket; }, 40)) << "the next stop arms his rocket";
  EXPECT_TRUE(car->clown->botAtor->GetBool("StandUp"));
}

// ClownAppear is called directly, so the car stays in phase 1 and its stops do not arm the rocket:
// the test sets both flags itself.
TEST_F(JunkyardCarTest, TheClownsRocketCurvesOverThePlayerAndIsHeldWhileHeIsStillDueToAppear) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car && car->clown);
  engine.RunFor(1.5f);
  car->ClownAppear();
  engine.RunFor(0.3f);
  Ref<ClownAnimationController> side = car->clown->GetComponent<ClownAnimationController>();
  Ref<BotNetwork> clown = Hub(car->clown);
  auto rockets = [&] {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == kRocketStats) out.push_back(b);
    return out;
  };
  for (bool due : {true, false}) {
    SCOPED_TRACE(due);
    car->isClownAppear = due;
    car->isClowmAttackRocket = true;
    // A value unlike the 0.4 expected below, so the check proves that the operation wrote it.
    clown->Kind()->BodyScaleDamage = 0.8f;
    const size_t before = rockets().size();
    const Vector3 from = side->startTransAttack->Position();
    ASSERT_TRUE(side->CallOperation("AttackRocket"));
    EXPECT_FLOAT_EQ(clown->Kind()->BodyScaleDamage, 0.4f) << "covered again, fired or not";
    // A held rocket stays armed for a later try; a fired one is disarmed.
    EXPECT_EQ(car->isClowmAttackRocket, due);
    ASSERT_EQ(rockets().size(), before + (due ? 0 : 1));
    if (due) continue;
    Ref<RocketMove> rocket = rockets().back()->GetComponent<RocketMove>();
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->type, RocketMove::ObjectType::CurveRocket);
    ASSERT_EQ(rocket->listPos.size(), 3u);
    const Vector3 player = PlayerManager::myPlayer->Position();
    EXPECT_EQ(rocket->listPos[0], from);
    EXPECT_NEAR(rocket->listPos[1].y, player.y + 15, 0.01f);
    // The middle point lies 15 above the player and, seen from above, at three quarters of the
    // full distance to him, height included. Fired from 40 away, it is 30 from him on the ground
    // plan.
    EXPECT_NEAR(Flat(rocket->listPos[1], player), 0.75f * Vector3::Distance(from, player), 0.01f);
    EXPECT_EQ(rocket->listPos[2], player);
  }
  // The car's trigger plays his attack, whose clip fires the rocket.
  const size_t before = rockets().size();
  // The last round left isClownAppear false, so nothing holds this rocket back.
  car->clown->AttackAnim();
  engine.RunFor(1.2f);
  EXPECT_EQ(rockets().size(), before + 1);
}

// However long a drive of phases 1 and 2 takes, it ends only at its destination: the drift and the
// attack wait for it.
TEST_F(JunkyardCarTest, ASlowDriveIsNotCutShortAndTheAttackWaitsForItsEnd) {
  // Set before the spawn so that the car starts out with it; at this speed it is still more than 5
  // from its goal after the 25 s below.
  Stats(kCar).moveSpeed = 0.05f;
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car);
  ASSERT_TRUE(RunUntil([&] { return car->vehicleAction.Contains("BotMoveAction"); }, 2));
  // A fresh drive from now on.
  car->SetBotMove(nullptr);
  // Read after the new drive was set, so the distance below is measured to the goal of that drive
  // and not of the one it replaced.
  const Vector3 goal = car->endDestination;
  EXPECT_FALSE(RunToAttack(car, 25)) << "no drift or attack before the drive ends";
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction")) << "still driving";
  EXPECT_GT(Flat(car->GetTransform()->Position(), goal), 5);
}

TEST_F(JunkyardCarTest, AHitOnTheClownLaysHimDownUnlessHisRocketIsArmedAndHisDeathDropsThenHidesHim) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car && car->clown);
  engine.RunFor(1.5f);
  car->ClownAppear();
  engine.RunFor(0.5f);
  Ref<BotNetwork> clown = Hub(car->clown);
  auto lying = [&] { return car->clown->botAtor->GetCurrentAnimatorStateInfo(0).IsName("LieDown"); };
  // The car's health republication (no change) does nothing.
  clown->SocketO_HealthChanged.Publish(clown->Health);
  engine.RunFor(0.3f);
  EXPECT_FALSE(lying());
  // Armed comes first, while he is still upright: once he has been laid down, a check that he is
  // not lying would depend on his having got up.
  for (bool armed : {true, false}) {
    SCOPED_TRACE(armed);
    car->isClowmAttackRocket = armed;
    clown->BotTakeDamage(true, 1, 10, false);
    engine.RunFor(0.3f);
    EXPECT_EQ(lying(), !armed);
    engine.RunFor(1.5f);
  }
  clown->BotTakeDamage(true, 1, 1000, false);
  EXPECT_TRUE(car->clown->IsDead());
  // The checks stand at 0.9 s and 1.1 s, on either side of the drop at 1 s; he is gone by 5.1 s.
  engine.RunFor(0.9f);
  EXPECT_TRUE(car->clown->GetTransform()->Parent()) << "still on the car for 1 s";
  engine.RunFor(0.2f);
  EXPECT_FALSE(car->clown->GetTransform()->Parent());
  engine.RunFor(4);
  EXPECT_FALSE(car->clown->GetGameObject()->ActiveSelf());
}

// Spawns the car itself because SpawnCar runs 0.7 s on, too late to kill it during the seating.
// The riders' deaths are checked with no frame in between: they happen inside the car's own damage
// call.
TEST_F(JunkyardCarTest, BothRidersDieAndVanishWithTheCarAndNoTaskOfTheCarRemains) {
  struct Row {
    float killAt;  // seconds after the riders' spawn
    int damageFirst;
  };
  // During the seating, after the clown has hidden, and in the middle of the phase-3 start-up.
  for (const Row& row : {Row{0.2f, 0}, Row{3, 0}, Row{3, 850}}) {
    SCOPED_TRACE(row.killAt);
    Ref<BotNetwork> bot = SpawnOne(Manager(), kCar, kStart);
    ASSERT_TRUE(bot);
    engine.RunFor(0.15f);
    Ref<RoadKinMove> car = bot->GetComponent<RoadKinMove>();
    // 850 leaves 150 of 1000, which is phase 3, so the kill 3 s later falls within its start-up.
    if (row.damageFirst) bot->BotTakeDamage(true, 1, row.damageFirst, false);
    engine.RunFor(row.killAt);
    ASSERT_TRUE(car->junkyark && car->clown);
    Ref<BotNetwork> gunner = Hub(car->junkyark), clown = Hub(car->clown);
    const size_t killsBefore = kills->kills.size();
    bot->BotTakeDamage(true, 1, 5000, false);
    EXPECT_TRUE(gunner->Dead);
    EXPECT_TRUE(clown->Dead);
    EXPECT_FALSE(gunner->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(clown->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(kills->kills.size(), killsBefore + 3) << "the car and both riders";
    EXPECT_EQ(car->RunningCoroutineCount(), 0);
    EXPECT_FALSE(car->IsInvoking());
    EXPECT_TRUE(car->vehicleAction.Empty());
    // Outlasts the phase 3 start-up, so a start that had survived the death would have switched
    // the agent on by now.
    engine.RunFor(5.5f);
    EXPECT_FALSE(car->botAgent->Enabled()) << "nothing starts the dead car again";
    EXPECT_TRUE(car->vehicleAction.Empty());
  }
}

TEST_F(JunkyardCarTest, ThePhaseThreeLoopFiresOneRocketAtATimeWhenFacingThePlayerAndThrowsGrenadesToItsRight) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car);
  car->botNet->BotTakeDamage(true, 1, 850, false);
  engine.RunFor(5.3f);
  EXPECT_TRUE(car->moveDrift);
  bool rocketBefore = false, throwBefore = false;
  int rockets = 0, throws = 0;
  // Early enough for the first throw to pass the check of the gap between throws.
  float lastThrow = -10;
  for (int f = 0; f < 60 * 40; ++f) {
    engine.Step();
    // Acts on the frame the flag rises; while it stays up the car may turn on, and its angle is
    // then no longer the one it fired at.
    if (car->checkAttackRocket && !rocketBefore) {
      ++rockets;
      EXPECT_LT(std::fabs(car->checkAngle), 5) << "a rocket only when facing the player";
    }
    if (car->throwLauncher && !throwBefore) {
      ++throws;
      EXPECT_GT(car->checkAngle, -90);
      EXPECT_LT(car->checkAngle, -45);
      // Throws keep at least 2.5 s apart, less a frame and a half for the rounding of time to
      // frames.
      EXPECT_GE(Time::TimeSinceLevelLoad() - lastThrow, 2.5f - 1.5f / 60);
      lastThrow = Time::TimeSinceLevelLoad();
    }
    rocketBefore = car->checkAttackRocket;
    throwBefore = car->throwLauncher;
  }
  EXPECT_GT(rockets, 0) << "the loop never came round to the player";
  EXPECT_GT(car->number, 2) << "the loop went on through its points";
  for (const Ref<GameObject>& flame : car->fireNepo) EXPECT_TRUE(flame->ActiveSelf());
}

// The sum is divided by the number of points: (6, 3) and (2, 1) give (4, 2). An empty list gives
// zero and not a division by zero.
TEST_F(JunkyardCarTest, TheCentreIsTheAverageOfHoweverManyPointsTheHouseHolds) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car);
  const struct {
    std::vector<Vector3> points;
    Vector3 centre;
  } cases[] = {
      {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, {2, 0, 2}},
      {{{6, 0, 3}, {2, 0, 1}}, {4, 0, 2}},
      {{}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    car->listBotDes = c.points;
    EXPECT_EQ(car->GetPointBetweenBotDes(), c.centre) << c.points.size() << " points";
  }
}

TEST_F(JunkyardCarTest, TheLoopRunsThroughThePointsAndTheirCentre) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car);
  // The house's three points averaged: x is (35 + 35 + 48) / 3 and z is (15 + 42 + 28) / 3.
  EXPECT_EQ(car->pointBetweenBotDes, Vector3(118.0f / 3, 0, 85.0f / 3));
  const Vector3 centre = car->pointBetweenBotDes;
  const std::vector<Vector3> expected{car->listBotDes[1], centre, car->listBotDes[2], centre,
                                      car->listBotDes[0], centre, car->listBotDes[1]};
  for (const Vector3& want : expected) {
    // Raised anew before each call, so that every call moves the loop on one step. The order
    // starts at point 1 and passes through the centre between any two points: 1, centre, 2,
    // centre, 0, centre, 1.
    car->setNextIndex = true;
    EXPECT_EQ(car->GetNexPoint(), want);
  }
}

TEST_F(JunkyardCarTest, GrenadesLandSevenMetresFromThePlayerOnTheGunnersSide) {
  Ref<RoadKinMove> car = SpawnCar();
  ASSERT_TRUE(car && car->junkyark);
  Ref<Junkyark_Animation_Controller> side = car->junkyark->GetComponent<Junkyark_Animation_Controller>();
  const Transform& player = *PlayerManager::myPlayer;
  for (float x : {20.0f, -20.0f}) {
    SCOPED_TRACE(x);
    side->myTrans = GameObject::Create("GunnerStandIn")->GetTransform();
    side->myTrans->SetPosition(player.TransformPoint({x, 0, 10}));
    const bool right = x > 0;
    // The landing point is drawn at random within its sector, hence the repeated draws.
    for (int i = 0; i < 20; ++i) {
      const Vector3 p = side->GetEndPosMine();
      EXPECT_NEAR(Flat(p, player.Position()), 7, 0.01f);
      const Vector3 d = p - player.Position();
      // The angle from the player's heading to the point, positive to his right. The bounds are 0
      // to 44 degrees on the right and -45 to -1 on the left. With a heading of 0, a bearing of 30
      // is 3.5 to the right and 6.06 ahead, which is 7 away.
      const float bearing = Mathf::DeltaAngle(player.Root()->EulerAngles().y, std::atan2(d.x, d.z) * Mathf::Rad2Deg);
      if (right) {
        EXPECT_GE(bearing, -0.01f);
        EXPECT_LE(bearing, 44.01f);
      } else {
        EXPECT_GE(bearing, -45.01f);
        EXPECT_LE(bearing, -0.99f);
      }
    }
  }
  // The car's trigger plays his throw, whose clip lobs three grenades 0.3 s apart.
  auto grenades = [&] {
    int n = 0;
    for (const Ref<BotNetwork>& b : LiveBots()) n += b->Kind() && b->Kind()->Id == kGrenadeStats ? 1 : 0;
    return n;
  };
  const int before = grenades();
  car->junkyark->ThrowGrenadeLauncherAnim();
  // One grenade is out at 0.75 s and the second is not; by 1.35 s the other two have followed at
  // 0.3 s each.
  engine.RunFor(0.75f);
  EXPECT_EQ(grenades(), before + 1);
  engine.RunFor(0.6f);
  EXPECT_EQ(grenades(), before + 3);
  // With no ground under the chosen point the last landing point is used again.
  const Vector3 last = side->grenadeLauncherOnLandPos;
  // An empty mask matches no layer, so the search for ground finds nothing.
  side->groundMask = 0;
  EXPECT_EQ(side->GetEndPosMine(), last);
}

TEST_F(JunkyardCarTest, TheScumCarBreaksDownOnceAtAFifthOfItsHealthAndItsWreckBlowsUpThreeSecondsAfterDeath) {
  Ref<BotNetwork> bot = SpawnJeep(kStart, kScumStats);
  ASSERT_TRUE(bot);
  Ref<RoadKinScumEffecf> scum = bot->GetComponent<RoadKinScumEffecf>();
  // The active blasts, and whether one stands at a point.
  auto blasts = [] {
    std::vector<Vector3> at;
    for (const Ref<ExplosionSetting>& e : EngineObject::FindObjectsOfType<ExplosionSetting>())
      if (e->GetGameObject()->ActiveInHierarchy()) at.push_back(e->GetTransform()->Position());
    return at;
  };
  // Matches by place and not by count, since other blasts may be active at the same time.
  auto blastAt = [&](Vector3 p) {
    for (const Vector3& b : blasts())
      if (Vector3::Distance(b, p) < 0.05f) return true;
    return false;
  };
  engine.RunFor(1);
  bot->BotTakeDamage(true, 1, 790, false);
  // isBrake is true until the breakdown. 790 of 1000 leaves 210, just above a fifth; the next 10
  // leave exactly 200, which sets it off.
  EXPECT_TRUE(scum->isBrake) << "above a fifth";
  const size_t before = blasts().size();
  bot->BotTakeDamage(true, 1, 10, false);
  EXPECT_FALSE(scum->isBrake);
  EXPECT_EQ(blasts().size(), before + 1);
  EXPECT_FALSE(scum->botAgent->Enabled());
  EXPECT_FALSE(scum->body->ActiveSelf());
  EXPECT_TRUE(scum->steps[RoadKinScumEffecf::kBrokenBody]->ActiveSelf());
  EXPECT_TRUE(scum->steps[RoadKinScumEffecf::kBrokenDown]->ActiveSelf());
  bot->BotTakeDamage(true, 1, 10, false);
  EXPECT_EQ(blasts().size(), before + 1) << "once per object";
  // The broken-down animation's end puts the body back and drives on.
  ASSERT_TRUE(scum->CallOperation("ActiveBody"));
  EXPECT_TRUE(scum->body->ActiveSelf());
  EXPECT_TRUE(scum->botAgent->Enabled());

  bot->BotTakeDamage(true, 1, 1000, false);
  for (size_t i = 0; i < scum->steps.size(); ++i)
    EXPECT_EQ(scum->steps[i]->ActiveSelf(), i == RoadKinScumEffecf::kWreck);
  // Kept from the moment of death, so that both later checks look at the same spot.
  const Vector3 wreckBlast = scum->explosionPos->Position();
  // 2.9 s and then 3.1 s after death, on either side of the blast at 3 s.
  engine.RunFor(2.9f);
  EXPECT_TRUE(scum->steps[RoadKinScumEffecf::kWreck]->ActiveSelf());
  EXPECT_FALSE(blastAt(wreckBlast));
  engine.RunFor(0.2f);
  EXPECT_FALSE(scum->steps[RoadKinScumEffecf::kWreck]->ActiveSelf());
  EXPECT_TRUE(blastAt(wreckBlast));
}

}  // namespace
}  // namespace enemies_test

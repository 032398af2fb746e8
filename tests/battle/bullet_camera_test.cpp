// The bullet camera of the player's killing shots and the pooled tracers: when a kill is
// followed, the round's flight and ending while the battle's time stands still, the camera
// always switched off again, and the impact the followed shot leaves out.
#include <gtest/gtest.h>

#include "ImpactTemplate.h"
#include "RigFixture.h"
#include "battle/hud/UIBattleActivity.h"
#include "battle/player/BulletTrail.h"
#include "battle/player/CameraManager.h"
#include "battle/player/LocalBulletTrail.h"

namespace battle_test {
namespace {

using DamageSlot = PlayerShooter::DamageSlot;

// Builds on the rig's world: a pool, a camera manager and a trail configuration whose numbers the
// cases are chosen around: a 20 s interval, a base distance of 5, a far distance of 30 and a head
// preset of 80. The configuration is shared with the game's config, so a test that changes trail
// changes what the shooter reads. Tests either call ShowBulletCam directly, fire a real shot at a
// one-health bot, or launch a pooled round by hand, then watch the camera, the time scale and the
// pool's queue.
class BulletCameraTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    // A pool that already stands is used again, so the queue counts below refer to the same pool
    // the shooter and the rounds use.
    pool = ObjectPool::Instance();
    if (!pool) pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    camera = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    trail = New<BM::BulletTrailConfig>();
    trail->Enable = true;
    trail->ShowTime = 20;
    trail->BaseShow = 5;
    trail->DistanceShow = 30;
    trail->BulletFollowPreset = NewMap<DamageSlot, int32_t>();
    trail->BulletFollowPreset->Set(DamageSlot::Head, 80);
    trail->WeaponBulletFlys = NewMap<int32_t, int32_t>();
    // Without an entry here a weapon has no round to follow, which the last case of the refusal
    // test relies on.
    trail->WeaponBulletFlys->Set(weapon->Id, 1);
    config->BattleConfig->BulletTrailConfig = trail;
    battle = config->BattleConfig;
    Config::ToggleBulletTrailSetting = true;
    // A kill's score, to tell that its medal task has run.
    auto killOne = New<BM::D_Medal>();
    killOne->Id = static_cast<uint8_t>(PlayerShooter::MedalType::KillOne);
    // Any score above zero will do: the kill test sets KillScore to -1 and waits for it to turn
    // positive.
    killOne->BonusBattleScore = 10;
    config->MedalConfig = New<BM::MedalConfig>();
    config->MedalConfig->medalConfig = NewList<Ref<BM::D_Medal>>({killOne});
  }
  void TearDown() override {
    // These settings are static and outlive the test. The time scale matters most: a test that
    // stops on a failed assertion while the camera is on would leave time at 0 for the next one.
    Config::ToggleBulletTrailSetting = false;
    Time::SetTimeScale(1);
    UIBattleActivity::KillScore = 0;
    UIBattleActivity::CanShowKillScore = false;
    RigFixture::TearDown();
  }
  // The rounds flying now.
  static std::vector<Ref<LocalBulletTrail>> Flying() {
    std::vector<Ref<LocalBulletTrail>> out;
    // Active in the hierarchy, not just by its own flag, so a round under a switched-off parent
    // does not count as flying.
    for (const Ref<LocalBulletTrail>& r : EngineObject::FindObjectsOfType<LocalBulletTrail>())
      if (r->Prefab() && r->GetGameObject()->ActiveInHierarchy()) out.push_back(r);
    return out;
  }
  // A bot that one shot kills, its head this far in front of the rig's camera.
  Ref<BotNetwork> FrailBotAhead(float distance) {
    Ref<BM::EnemyStats> frail = FixtureRifleman();
    frail->health = 1;
    (*config->BotStats)[0] = frail;
    // The manager is made on the first call and found again later, so a loop can stand one bot per
    // case in the same world.
    Ref<BotManager> manager = Manager();
    return SpawnOne(manager ? manager : MakeManager(), 11, {0, 0, distance});
  }
  bool CameraOn() const { return camera->Enabled(); }

 public:
  // Public because the captureless arrange functions of the refusal test reach these through a
  // BulletCameraTest reference, which protected access would not allow from the derived test
  // class.
  Ref<ObjectPool> pool;
  Ref<CameraManager> camera;
  Ref<BM::BulletTrailConfig> trail;
  Ref<BM::BattleConfig> battle;
};

TEST_F(BulletCameraTest, TracersGoBackToThePool) {
  struct Case {
    const char* name;
    Vector3 destination;
    float speed;
    float backWithin;  // seconds
    float notBefore;
  };
  // The limits follow from distance over speed: 30 at 300 takes 0.1 s, inside 0.05 to 0.2, while
  // 100 at a speed of 1 would take 100 s, so the five-second limit ends that flight first.
  const Case cases[] = {
      {"a destination at its own position: the next frame", {0, 0, 0}, 300, kFrame, 0},
      {"a speed too low to arrive: after its five seconds", {0, 0, 100}, 1, 5.1f, 4.9f},
      {"an ordinary flight: once it covered the distance", {0, 0, 30}, 300, 0.2f, 0.05f},
  };
  Ref<GameObject> prefab = GameObject::Create("Tracer");
  prefab->AddComponent<BulletTrail>();
  prefab->SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> tracer = pool->PopFromPool(prefab);
    tracer->GetTransform()->SetPosition(Vector3::Zero());
    // Speed and position are set after every pop, since a copy that comes back from the pool may
    // still carry those of the previous case.
    tracer->GetComponent<BulletTrail>()->Speed = c.speed;
    tracer->GetComponent<BulletTrail>()->Init(c.destination);
    const float start = Time::TimeSinceStart();
    EXPECT_TRUE(RunUntil([&] { return !tracer->ActiveSelf(); }, c.backWithin + kFrame));
    EXPECT_GE(Time::TimeSinceStart() - start, c.notBefore);
    // Exactly one in every round of the loop: the pop takes the queued copy out and the return
    // puts it back. A second copy made beside it would show here as 2.
    EXPECT_EQ(pool->QueuedCount(prefab), 1);
  }
}

TEST_F(BulletCameraTest, TheMainModeTracerFacesThePlayerForASecond) {
  Ref<LocalPlayer> rig = MakeRig();
  // The player stands off the line of fire so that facing the player and facing the destination
  // differ. From a bot at z 20 the two directions have a dot product of about 0.89, far outside
  // the tolerance below.
  rig->GetTransform()->SetPosition({10, 0, 0});
  Ref<GameObject> prefab = GameObject::Create("EnemyTracer");
  prefab->AddComponent<ShoreHoldBulletTrail>();
  prefab->SetActive(false);
  // An enemy's shot draws it from its muzzle.
  Ref<BotNetwork> bot = FrailBotAhead(20);
  bot->shooter->ShoreHold_BulletTrail = prefab;
  const float start = Time::TimeSinceStart();
  bot->shooter->DrawShoreHoldBulletTrail({0, 1, 0});
  std::vector<Ref<ShoreHoldBulletTrail>> drawn = EngineObject::FindObjectsOfType<ShoreHoldBulletTrail>();
  ASSERT_EQ(drawn.size(), 1u);
  Ref<Transform> tracer = drawn[0]->GetTransform();
  EXPECT_EQ(tracer->Position(), bot->shooter->Muzzle->Position());
  // The start position is checked before this frame and the facing after it.
  engine.Step();
  const Vector3 toPlayer = (rig->GetTransform()->Position() - tracer->Position()).Normalized();
  EXPECT_NEAR(Vector3::Dot(tracer->Forward(), toPlayer), 1, 1e-4);
  EXPECT_TRUE(RunUntil([&] { return !tracer->GetGameObject()->ActiveSelf(); }, 1.1f));
  EXPECT_GE(Time::TimeSinceStart() - start, 1.0f);
  EXPECT_EQ(pool->QueuedCount(prefab), 1);

  // Switched off with its parent while still on itself: back at once, ready for the next user.
  Ref<GameObject> parent = GameObject::Create("Gun");
  Ref<GameObject> again = pool->PopFromPool(prefab);
  again->GetTransform()->SetParent(parent->GetTransform());
  engine.Step();
  // Switching off the parent leaves the child's own active flag on. No frame runs before the
  // checks, so the return must happen during the deactivation itself, and it must also clear the
  // child's own flag.
  parent->SetActive(false);
  EXPECT_EQ(pool->QueuedCount(prefab), 1);
  EXPECT_FALSE(again->ActiveSelf());
}

TEST_F(BulletCameraTest, TheRoundPlaysTheEndingOfItsTarget) {
  config->BattleConfig->PVEConfig->Vehicles = NewList<int32_t>({40, 41});
  // 41 stands in both lists on purpose, to show that the vehicle's ending wins.
  config->BattleConfig->PVEConfig->Helicopters = NewList<int32_t>({41, 50});
  struct Case {
    const char* name;
    int botId;
    const char* ending;
  };
  // The order matters: a botId of -1 keeps the kind of the flight before it, so each such case
  // depends on the one just above.
  const Case cases[] = {
      {"a helicopter", 50, "HitHelicopter"},
      {"a vehicle that is also a helicopter: the vehicle's", 41, "HitVehicle"},
      {"no bot after a vehicle: the kind stays", -1, "HitVehicle"},
      {"a bot of no listed kind", 11, "Hit"},
      {"no bot after an ordinary one", -1, "Hit"},
  };
  Ref<GameObject> prefab = Templates::Get("Effects/BulletCamRoundFly1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for every case, because the end of the previous round switched the camera off.
    camera->Enable(true);
    Ref<GameObject> round = pool->PopFromPool(prefab);
    round->GetTransform()->SetPosition(Vector3::Zero());
    round->GetTransform()->LookAt(Vector3{0, 0, 40});
    round->GetComponent<LocalBulletTrail>()->Init({0, 0, 40}, false, c.botId, false);
    Ref<Animator> animator = round->GetComponent<Animator>();
    // Time stands still, yet the flight arrives on real time and shows its ending.
    ASSERT_TRUE(RunUntil([&] { return !animator->GetCurrentAnimatorStateInfo(0).IsName("Fly"); }, 1.1f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.ending));
    EXPECT_EQ(round->GetTransform()->Position(), (Vector3{0, 0, 40}));
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(RunUntil([&] { return !round->ActiveSelf(); }, 0.6f));
    EXPECT_FALSE(CameraOn());
    EXPECT_EQ(Time::TimeScale(), 1);
    // One queued copy after every case also proves that the same round is reused, which is what
    // lets the -1 cases inherit a kind.
    EXPECT_EQ(pool->QueuedCount(prefab), 1);
  }
}

TEST_F(BulletCameraTest, ShowBulletCamRefusesWhatItShouldNotFollow) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  const Vector3 eye = Eye(rig)->Position();
  auto secondary = FixtureMachineGun();
  secondary->Id = 7;
  auto tertiary = FixtureMachineGun();
  tertiary->Id = 8;
  config->WeaponTypeConfig->Secondaries = NewList<int32_t>({7});
  config->WeaponTypeConfig->Tertiaries = NewList<int32_t>({8});
  struct Case {
    const char* name;
    float distance;
    DamageSlot slot;
    bool isBot;
    int which;        // 0 the machine gun, 1 none, 2 secondary, 3 tertiary
    float sinceLast;  // seconds since the last camera; 0 for none
    void (*arrange)(BulletCameraTest&, PlayerShooter&);
    bool shown;
    // Kept apart from shown because the two can differ: a weapon without a fly type passes the
    // checks and restarts the interval, yet shows nothing.
    bool stamps;  // the interval starts over
  };
  auto none = [](BulletCameraTest&, PlayerShooter&) {};
  // With the far distance at 30, a kill at 40 needs no preset, while one at 10 needs a bot and a
  // preset for its slot; the preset's value of 80 does not refuse it. With the far distance at 0
  // that value is compared with the distance instead: a head at 90 is shown and one at 70 is not.
  const Case cases[] = {
      {"a far kill", 40, DamageSlot::Body, true, 0, 0, none, true, true},
      {"no weapon", 40, DamageSlot::Body, true, 1, 0, none, false, false},
      {"thermal vision on", 40, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest&, PlayerShooter& s) { s.IsUsingThermal = true; }, false, false},
      {"no trail configuration", 40, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.battle->BulletTrailConfig = nullptr; }, false, false},
      {"the trail configuration off", 40, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.trail->Enable = false; }, false, false},
      {"the player's setting off", 40, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest&, PlayerShooter&) { Config::ToggleBulletTrailSetting = false; }, false, false},
      {"a secondary weapon", 40, DamageSlot::Body, true, 2, 0, none, false, false},
      {"a tertiary weapon", 40, DamageSlot::Body, true, 3, 0, none, false, false},
      {"closer than the base distance", 4, DamageSlot::Head, true, 0, 0, none, false, false},
      {"within the interval of the last camera", 40, DamageSlot::Body, true, 0, 19, none, false, false},
      {"just past the interval", 40, DamageSlot::Body, true, 0, 20.5f, none, true, true},
      {"near, a head with a preset", 10, DamageSlot::Head, true, 0, 0, none, true, true},
      {"near, not a bot", 10, DamageSlot::Head, false, 0, 0, none, false, false},
      {"near, a body without a preset", 10, DamageSlot::Body, true, 0, 0, none, false, false},
      {"no far distance: a head at 90 over its preset of 80", 90, DamageSlot::Head, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.trail->DistanceShow = 0; }, true, true},
      {"no far distance: a head at 70 under its preset", 70, DamageSlot::Head, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.trail->DistanceShow = 0; }, false, false},
      {"no far distance: a body at 90 without a preset", 90, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.trail->DistanceShow = 0; }, false, false},
      {"a weapon without a fly type has no round", 40, DamageSlot::Body, true, 0, 0,
       [](BulletCameraTest& t, PlayerShooter&) { t.trail->WeaponBulletFlys = NewMap<int32_t, int32_t>(); }, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<BM::Weapon> weapons[] = {weapon, nullptr, secondary, tertiary};
    c.arrange(*this, *shooter);
    // Zero has to stay zero: computed as now minus 0 it would mean a camera just shown, and the 20
    // s interval would refuse the case. 19 falls inside the interval and 20.5 outside.
    shooter->TimeShow = c.sinceLast == 0 ? 0 : Time::TimeSinceStart() - c.sinceLast;
    const float before = shooter->TimeShow;
    const bool shown =
        shooter->ShowBulletCam(c.slot, eye + Vector3{0, 0, c.distance}, c.isBot, false, false, weapons[c.which]);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(CameraOn(), c.shown);
    EXPECT_EQ(Flying().size(), c.shown ? 1u : 0u);
    // Exact comparison works because no frame runs between the call and this check.
    EXPECT_EQ(shooter->TimeShow, c.stamps ? Time::TimeSinceStart() : before);
    // Switching the camera off also takes the flying round back, so the next case starts with
    // none.
    camera->Enable(false);
    EXPECT_TRUE(Flying().empty());
    // Back to the standing setup for the next case.
    shooter->IsUsingThermal = false;
    config->BattleConfig->BulletTrailConfig = trail;
    trail->Enable = true;
    trail->DistanceShow = 30;
    // The last case puts an empty map in place of the old one, so the entry is written again into
    // whichever map is there now.
    trail->WeaponBulletFlys->Set(weapon->Id, 1);
    Config::ToggleBulletTrailSetting = true;
  }
}

TEST_F(BulletCameraTest, ABossKillIsFollowedWithoutTheIntervalOrThePresets) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  const Vector3 near = Eye(rig)->Position() + Vector3{0, 0, 10};
  // One second ago is well inside the 20 s interval, and a distance of 10 is below the far
  // distance, so the interval would refuse an ordinary kill here.
  shooter->TimeShow = Time::TimeSinceStart() - 1;
  const float before = shooter->TimeShow;
  EXPECT_TRUE(shooter->ShowBulletCam(near, 50, false, false, weapon));
  // A followed boss kill neither obeys the interval nor starts it over.
  EXPECT_EQ(shooter->TimeShow, before);
  camera->Enable(false);
  // The weapon and the base distance still count.
  EXPECT_FALSE(shooter->ShowBulletCam(near, 50, false, false, nullptr));
  EXPECT_FALSE(shooter->ShowBulletCam(Eye(rig)->Position() + Vector3{0, 0, 4}, 50, false, false, weapon));
  EXPECT_FALSE(CameraOn());
}

TEST_F(BulletCameraTest, AKillingShotIsFollowedAndTheBattleGoesOn) {
  struct Case {
    const char* name;
    bool destroyTarget;  // the target goes while the round flies
    bool skip;           // the camera is switched off while the round flies
  };
  const Case cases[] = {
      {"the round plays to its end", false, false},
      {"the target destroyed mid-flight", true, false},
      {"the camera switched off mid-flight", false, true},
  };
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the stamp of the previous case, whose camera would otherwise still be within the
    // interval.
    shooter->TimeShow = 0;
    Ref<BotNetwork> bot = FrailBotAhead(45);
    // A value the score does not reach by itself, so that both "not yet run" and "has run" can be
    // told apart below.
    UIBattleActivity::KillScore = -1;
    AimAt(rig, bot->GetTransform()->Find("Head")->Position());
    shooter->Fire(0, weapon, false, 1);
    ASSERT_TRUE(bot->Dead);
    ASSERT_TRUE(CameraOn());
    ASSERT_EQ(Flying().size(), 1u);
    Ref<LocalBulletTrail> round = Flying()[0];
    const float frozenAt = Time::TimeSinceStart();
    // Ten frames pass while the time scale is 0, so game time must not move although the round
    // keeps flying.
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(Time::TimeSinceStart(), frozenAt);
    // The kill's medal task waits for the camera.
    EXPECT_EQ(UIBattleActivity::KillScore, -1);
    // The round must reach its end and release the camera even when the bot it was fired at no
    // longer exists.
    if (c.destroyTarget) Destroy(bot->GetGameObject());
    if (c.skip) {
      // The round is back in the pool within this call, before another frame runs.
      camera->Enable(false);
      EXPECT_TRUE(round->InPool());
    }
    EXPECT_TRUE(RunUntil([&] { return !CameraOn(); }, 2));
    EXPECT_TRUE(round->InPool());
    EXPECT_EQ(Time::TimeScale(), 1);
    // Frames after the camera is off let game time advance and the waiting medal task finish.
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_GT(Time::TimeSinceStart(), frozenAt);
    EXPECT_GT(UIBattleActivity::KillScore, 0);
    // The next case stands its bot at the same spot, so the dead one must be out of the line of
    // fire.
    if (!c.destroyTarget) Destroy(bot->GetGameObject());
    engine.Step();
  }
}

TEST_F(BulletCameraTest, AFollowedKillLeavesNoImpact) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  Ref<GameObject> blood = ImpactTemplate("Blood");
  // Both fields get the same template, so the count holds whichever of them the shot uses.
  shooter->impactblood = shooter->impactShoreHold = blood;
  auto impacts = [&] {
    size_t n = 0;
    for (const Ref<BulletImpactEffect>& e : EngineObject::FindObjectsOfType<BulletImpactEffect>())
      if (e->Prefab() && e->GetGameObject()->ActiveSelf()) ++n;
    return n;
  };
  for (bool followed : {true, false}) {
    SCOPED_TRACE(followed ? "followed" : "not followed");
    Config::ToggleBulletTrailSetting = followed;
    shooter->TimeShow = 0;
    Ref<BotNetwork> bot = FrailBotAhead(45);
    // Counted as a difference, so an impact still showing from earlier does not matter.
    const size_t before = impacts();
    AimAt(rig, bot->GetTransform()->Find("Head")->Position());
    shooter->Fire(0, weapon, false, 1);
    ASSERT_TRUE(bot->Dead);
    EXPECT_EQ(CameraOn(), followed);
    // No frame has run since the shot, so this is what Fire itself left behind: nothing when
    // followed, one impact otherwise. The bot dies in both cases, which leaves the camera as the
    // only difference.
    EXPECT_EQ(impacts() - before, followed ? 0u : 1u);
    camera->Enable(false);
    Destroy(bot->GetGameObject());
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test

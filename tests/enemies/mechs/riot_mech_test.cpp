// The riot mech on the vehicles' map: it drops from the sky onto the ground below it and shows
// itself off; the damage driver's hits switch its phases at 70 % and 30 %; its shield makes it
// nearly immune, regenerates it in phase 3 and sends close rockets back at the player; its volleys
// and salvos fire the rockets they should; and a dead mech leaves nothing of itself running.
#include <map>

#include "../VehiclesFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/mechs/MechTemplates.h"
#include "enemies/mechs/Mech_Riot_Animation_Controller.h"
#include "enemies/mechs/Mech_Riot_Controller.h"
#include "enemies/mechs/Mech_Riot_EventAndEffect_Controller.h"

namespace enemies_test {
namespace {

using RiotEffect = Mech_Riot_EventAndEffect_Controller;
using Bridge = Mech_Riot_Animation_Controller;

constexpr int32_t kRiot = 150;
// The fall starts this many metres above the ground. The arrival test divides it by the mech's
// drop speed to get the landing time it expects.
constexpr float kDropHeight = 60;

// Counts rockets as they go out: a rocket that was not out at the last poll and is now.
struct Launches {
  // Only the keys matter: a rocket is in the map when the last poll found it. The pointers are
  // compared for identity, so a rocket object that was away for one poll and then returns counts
  // as a new launch.
  std::map<const RocketMove*, bool> out;
  // In launch order and in step with `times`: entry i of each list belongs to the same rocket.
  std::vector<const RocketMove*> rockets;
  std::vector<float> times;
  // Takes every RocketMove the engine finds, whoever fired it. It has to run after each step,
  // because a rocket that comes and goes between two polls is not counted, and each time is only
  // as exact as the polling.
  void Poll(float now) {
    std::map<const RocketMove*, bool> current;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>()) {
      current[r.Get()] = true;
      if (!out.count(r.Get())) {
        rockets.push_back(r.Get());
        times.push_back(now);
      }
    }
    out = std::move(current);
  }
  // Takes the rockets already out as seen, without counting them.
  void Seed() {
    // Clears `out` but leaves `rockets` and `times` alone, so seeding does not reset a count
    // already made.
    out.clear();
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>()) out[r.Get()] = true;
  }
  int Count() const { return static_cast<int>(times.size()); }
};

class RiotMechTest : public VehiclesFixture {
 protected:
  // With 1000 points, 10 points are 1 % of the mech's health, so the 70 % and 30 % thresholds lie
  // at 700 and 300.
  static constexpr int kHealth = 1000;

  void SetUp() override {
    VehiclesFixture::SetUp();
    // Starts from the fixture's jeep record and overwrites what makes it this mech. The record is
    // pushed to the config before any test asks the manager for a bot with this Id.
    auto riot = FixtureJeep();
    riot->Id = kRiot;
    riot->Model = RiotMechTemplates::kRiotMech;
    riot->health = kHealth;
    riot->moveSpeed = 8;
    riot->TimeSpawn = 0;
    riot->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
    riot->RadiusDamageAreas = riot->AmmoAttribute->RadiusDamageAreas;
    config->BotStats->push_back(riot);
    // The player gets 1 << 30 points of health, so the mech's fire during long runs takes only a
    // tiny part of it, while a loss can still be read as a difference.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  // A mech spawned `height` m above the vehicle house's middle, facing away from the player.
  Ref<Mech_Riot_Controller> SpawnMech(Vector3 at = kStart + Vector3{0, kDropHeight, 0}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kRiot, at);
    // An empty reference tells the caller that the spawn failed, which is why each test asserts on
    // the result before using it.
    if (!bot) return {};
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    // Sets the exact start pose after the spawn. With the identity rotation the mech looks along
    // +z, the axis on which PlayerRocket sets its rockets.
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    return bot->GetComponent<Mech_Riot_Controller>();
  }
  static Ref<RiotEffect> EffectOf(const Ref<Mech_Riot_Controller>& m) { return m->GetComponent<RiotEffect>(); }
  // Runs the arrival through: landed, phase 1 and walking.
  bool RunArrival(const Ref<Mech_Riot_Controller>& m) {
    // Both conditions are needed: phase 1 begins a little before the first walk is started, so the
    // phase alone would return while the arrival is still finishing.
    return RunUntil([&] { return m->currentPhase == PhaseType::Phase1 && m->botAction.Contains("BotMoveAction"); }, 15);
  }
  // The damage comes off in full, without the body scale: 290 takes the mech from 1000 to 710.
  // Hits through BotTakeDamageArmor are the ones that the scale reduces.
  static void Hit(const Ref<Mech_Riot_Controller>& m, int damage) { m->botNet->BotTakeDamage(true, 1, damage, false); }
  static float BodyScale(const Ref<Mech_Riot_Controller>& m) { return m->botNet->Kind()->BodyScaleDamage; }
  static bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
  static Vector3 Player() { return PlayerManager::myPlayer->Position(); }
  // A player rocket `distance` m in front of the mech, with a warhead of `damage`.
  static Ref<GameObject> PlayerRocket(const Ref<Mech_Riot_Controller>& m, float distance, float damage) {
    Ref<GameObject> rocket = GameObject::Create("PlayerRocket");
    rocket->AddComponent<Grenade>()->damage = damage;
    // The offset is in world axes and 3 m up, so the straight distance is a little more than
    // `distance`: for 5 it is the root of 25 + 9, about 5.8 m.
    rocket->GetTransform()->SetPosition(m->GetTransform()->Position() + Vector3{0, 3, distance});
    return rocket;
  }
};

TEST_F(RiotMechTest, DropsOntoTheGroundBelowItThenShowsItselfOffAndWalks) {
  const float spawnedAt = Time::TimeSinceStart();
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m);
  engine.RunFrames(8);
  EXPECT_EQ(m->currentPhase, PhaseType::ShowCase);
  // The landing point is already known while the mech is still falling: straight below the spawn
  // point, at ground height 0.
  EXPECT_LT(Vector3::Distance(m->pointAppearOnGround, {kStart.x, 0, kStart.z}), 0.01f);
  EXPECT_FALSE(m->botAgent->Enabled()) << "no agent in the air";
  // The action stays in MechAction for as long as the drop lasts, so its removal marks the moment
  // of landing.
  ASSERT_TRUE(RunUntil([&] { return !m->MechAction.Contains("AppearAndDropLanding"); }, 3));
  const float landedAt = Time::TimeSinceStart();
  // The fall time is the height over the drop speed. The added 0.1 s with a tolerance of 0.1 s
  // accepts a landing from the exact fall time up to 0.2 s later.
  EXPECT_NEAR(landedAt - spawnedAt, kDropHeight / RiotMechTemplates::kDropSpeed + 0.1f, 0.1f)
      << "drops at its drop speed";
  EXPECT_LE(m->GetTransform()->Position().y, Mech_Riot_Controller::kLandedWithin + 0.01f);
  EXPECT_TRUE(m->botAgent->Enabled());
  EXPECT_TRUE(Shown(m->explositionAppear)) << "the landing explosion";

  // The arrival fires into the sky (the flashes shown and hidden by turns), starts phase 1 and walks.
  const std::vector<Ref<GameObject>>& sky = m->atorController->MuzzleRigth;
  // Counts the changes from hidden to shown, not the frames on which the flash is visible. Shown,
  // hidden, shown, hidden gives 2, however long each turn lasts.
  int skyShows = 0;
  bool wasShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Shown(sky[0]) && !wasShown) ++skyShows;
        wasShown = Shown(sky[0]);
        return m->currentPhase == PhaseType::Phase1;
      },
      8));
  EXPECT_EQ(skyShows, 2) << "turns 0 and 2 show the flashes, 1 and 3 hide them";
  EXPECT_FALSE(Shown(sky[0]));
  EXPECT_FALSE(Shown(m->explositionAppear));
  EXPECT_FALSE(m->botNet->Dead);
  ASSERT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 2)) << "the first walk";
  EXPECT_EQ(BodyScale(m), RiotEffect::kBodyScale);
}

TEST_F(RiotMechTest, WithoutGroundBelowItLandsFiftyMetresDown) {
  // Far outside the map, so nothing lies below the spawn point. The landing point then keeps x and
  // z and lies kNoGroundDrop under the start height of 80.
  const Vector3 nowhere{3000, 80, 3000};
  Ref<Mech_Riot_Controller> m = SpawnMech(nowhere);
  ASSERT_TRUE(m);
  engine.RunFrames(8);
  const Vector3 below = nowhere + Vector3{0, -Mech_Riot_Controller::kNoGroundDrop, 0};
  EXPECT_LT(Vector3::Distance(m->pointAppearOnGround, below), 1e-3f);
}

// At a phase-1 stop the mech turns to where the player stood, fires one burst with its flashes on
// the player for 4 s and walks on.
TEST_F(RiotMechTest, PhaseOneStopsTurnToThePlayerFireOneBurstAndWalkOn) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  int shots = 0;
  // The event is bound to a method of a component, so the count needs a component on the mech. It
  // writes through a pointer to the test's local variable, which has to live as long as events can
  // arrive.
  struct Counter : Component {
    int* n = nullptr;
    void Count() { ++*n; }
  };
  auto counter = m->GetGameObject()->AddComponent<Counter>();
  counter->n = &shots;
  m->botNet->Fire.AddListener(VelmorFW::EventDriven::Bind<&Counter::Count>(counter));
  ASSERT_TRUE(RunUntil([&] { return m->MechAction.Contains("RotateToTarget"); }, 20)) << "the first stop";
  // Copied when the turn begins. The later angle check uses this stored aim, not wherever the
  // player is by then.
  const Vector3 aim = m->_target;
  EXPECT_FLOAT_EQ(aim.y, m->GetTransform()->Position().y) << "aimed at the mech's own height";
  EXPECT_EQ(Vector3(aim.x, 0, aim.z), Vector3(Player().x, 0, Player().z));
  ASSERT_TRUE(RunUntil([&] { return Shown(m->muzzleFlash[0]); }, 5));
  const float firedAt = Time::TimeSinceStart();
  EXPECT_EQ(shots, 1);
  // The height is taken out so that the angle compares headings only. The half degree added to
  // kFaceTolerance leaves room for the last step of the turn.
  const Vector3 toAim = TUtilities::SetPosY(aim - m->GetTransform()->Position(), 0);
  EXPECT_LT(Vector3::Angle(m->GetTransform()->Forward(), toAim), Mech_Riot_Controller::kFaceTolerance + 0.5f);
  ASSERT_TRUE(RunUntil([&] { return !Shown(m->muzzleFlash[0]); }, 5));
  EXPECT_NEAR(Time::TimeSinceStart() - firedAt, 4, 0.05f);
  EXPECT_FALSE(m->MechAction.Contains("SetMuzzleLookAtTarget"));
  EXPECT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 2)) << "runs on";
  // Checked again once the mech walks, so a second burst in the 4 s of flashes or at their end
  // would show here.
  EXPECT_EQ(shots, 1);
}

TEST_F(RiotMechTest, HealthThresholdsSwitchThePhasesAndTheirWeakPoints) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  EXPECT_TRUE(e->P1_weakNessColider->Enabled());
  EXPECT_TRUE(e->P1_weakNessColider->GetGameObject()->CompareTag("WeakPoint"));
  EXPECT_FALSE(e->P2_weakNessColider->Enabled());

  Hit(m, 290);  // 71 %: still phase 1
  // The flag is true while the phase-2 start is still to come and turns false when it runs. At 710
  // points the mech is above the threshold of 700, at 690 below it.
  EXPECT_TRUE(e->onStartPhase2);
  Hit(m, 20);  // 69 %
  EXPECT_FALSE(e->onStartPhase2);
  EXPECT_FALSE(m->botAction.Contains("BotMoveAction")) << "the walk stops for the phase change";
  EXPECT_TRUE(m->MechAction.Empty());
  EXPECT_TRUE(e->P2_weakNessColider->Enabled());
  EXPECT_TRUE(e->P1_weakNessColider->GetGameObject()->CompareTag("Body"));
  EXPECT_FALSE(Shown(e->P1_weakNess));
  EXPECT_TRUE(Shown(e->P2_weakNess));
  EXPECT_TRUE(Shown(e->P1_fireWeakNess));
  EXPECT_FALSE(Shown(e->AdaptiveShield)) << "a phase start raises no shield";
  // The look and the colliders change with the hit itself, but the phase value follows only after
  // kPhase2After. Code that reads currentPhase in between still sees phase 1.
  EXPECT_EQ(m->currentPhase, PhaseType::Phase1);
  engine.RunFor(RiotEffect::kPhase2After + 0.05f);
  EXPECT_EQ(m->currentPhase, PhaseType::Phase2);

  engine.RunFor(5);                              // past the phase change: the mech walks and jumps
  // The damage is worked out from the present health so that exactly 300 points remain: from 690
  // it is 390. This shows that the threshold itself already belongs to phase 3.
  Hit(m, m->botNet->Health - kHealth * 3 / 10);  // 30 % exactly
  EXPECT_EQ(m->currentPhase, PhaseType::Phase3);
  EXPECT_FLOAT_EQ(BodyScale(m), RiotEffect::kPhase3BodyScale);
  EXPECT_EQ(e->timeActiveShield, RiotEffect::kPhase3Shield);
  EXPECT_TRUE(e->P2_weakNessColider->GetGameObject()->CompareTag("Body"));
  EXPECT_FALSE(Shown(e->P2_weakNess));
  EXPECT_TRUE(Shown(e->P2_fireWeakNess));
  EXPECT_FALSE(Shown(e->AdaptiveShield));
}

// One large hit skips phase 2: its weak-point change never happens. A second hit within the first
// second of phase 2 ends in phase 3 too.
TEST_F(RiotMechTest, AHitPastBothThresholdsStartsPhaseThreeAndStaysThere) {
  struct Case {
    std::vector<int> hits;
    bool phase2Look;
  };
  // The single hit leaves 250 of 1000 and passes both thresholds at once. In the other case 350
  // leaves 650, which runs the phase-2 start, and 400 then leaves 250 before the delayed change to
  // phase 2 is due.
  for (const Case& c : {Case{{750}, false}, Case{{350, 400}, true}}) {
    Ref<Mech_Riot_Controller> m = SpawnMech();
    ASSERT_TRUE(m && RunArrival(m));
    Ref<RiotEffect> e = EffectOf(m);
    for (int h : c.hits) Hit(m, h);
    EXPECT_EQ(m->currentPhase, PhaseType::Phase3);
    // The fire on the first weak point is lit by the phase-2 start, so it tells whether that start
    // ran or was skipped.
    EXPECT_EQ(Shown(e->P1_fireWeakNess), c.phase2Look);
    // Waits past the moment at which the delayed change to phase 2 would come. It must not pull
    // the mech back from phase 3.
    engine.RunFor(RiotEffect::kPhase2After + 0.5f);
    EXPECT_EQ(m->currentPhase, PhaseType::Phase3) << c.hits.size() << " hits";
    // Takes this mech out of play, so that the next round of the loop meets only its own.
    m->botNet->GetGameObject()->SetActive(false);
  }
}

// Phase 3's regeneration can lift the mech back above 30 %: when phase 2 was skipped, the next hit
// in its band runs the phase-2 start, and a second later the phase is 2.
TEST_F(RiotMechTest, RegeneratedAbovePhaseThreeAfterSkippingPhaseTwoTheNextHitStartsPhaseTwo) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  Hit(m, 720);  // 28 %: phase 3 at once
  ASSERT_EQ(m->currentPhase, PhaseType::Phase3);
  Hit(m, 1);  // the shield, regenerating 5 %
  engine.RunFor(RiotEffect::kPhase3Shield + 0.05f);
  // 280 less the hit of 1 is 279, and five steps of 10 make 329. That is above 300 again, so the
  // next hit falls into the band of phase 2.
  ASSERT_EQ(m->botNet->Health, 279 + 5 * kHealth / 100);
  Hit(m, 1);  // 32.8 %
  EXPECT_FALSE(e->onStartPhase2);
  EXPECT_FALSE(Shown(e->AdaptiveShield)) << "the phase-2 start, not a shield";
  EXPECT_EQ(m->currentPhase, PhaseType::Phase3);
  engine.RunFor(RiotEffect::kPhase2After + 0.05f);
  EXPECT_EQ(m->currentPhase, PhaseType::Phase2);
}

TEST_F(RiotMechTest, TheShieldRisesOnceEveryTenSecondsAndLeavesOnePointPerHit) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  Hit(m, 350);  // phase 2 starts
  Hit(m, 10);   // the first later hit raises the shield at once
  ASSERT_TRUE(Shown(e->AdaptiveShield));
  EXPECT_FLOAT_EQ(BodyScale(m), RiotEffect::kShieldScale);
  const int before = m->botNet->Health;
  // This call goes through the body scale, unlike Hit. Under the shield the scaled 500 comes to no
  // more than 1 point, and a hit never rounds down to nothing here.
  m->botNet->BotTakeDamageArmor(true, 1, 500, false);
  EXPECT_EQ(m->botNet->Health, before - 1) << "a body hit under the shield rounds up to 1";
  engine.RunFor(RiotEffect::kPhase2Shield + 0.05f);
  EXPECT_EQ(m->botNet->Health, before - 1) << "no regeneration in phase 2";
  EXPECT_FALSE(Shown(e->AdaptiveShield));
  EXPECT_FLOAT_EQ(BodyScale(m), RiotEffect::kBodyScale);
  Hit(m, 10);
  EXPECT_FALSE(Shown(e->AdaptiveShield)) << "inside the cool-down";
  // The shield time and 0.05 s have already passed since the rise, so this completes the cool-down
  // plus 0.05 s. The hit made in between did not raise the shield, and it must not start the
  // cool-down again either.
  engine.RunFor(RiotEffect::kShieldCooldown - RiotEffect::kPhase2Shield);
  Hit(m, 10);
  EXPECT_TRUE(Shown(e->AdaptiveShield)) << "10 s after the previous rise";
}

TEST_F(RiotMechTest, InPhaseThreeTheShieldRegeneratesFivePercentWithoutAHealthMessage) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  Hit(m, 750);  // 25 %: phase 3
  int messages = 0;
  struct Counter : Component {
    int* n = nullptr;
    void Count(int) { ++*n; }
  };
  Hit(m, 10);  // the shield
  ASSERT_TRUE(Shown(e->AdaptiveShield));
  // Added after the hit that raises the shield, so that the health message of that hit is not
  // counted and only the regeneration's steps could raise the number.
  auto counter = m->GetGameObject()->AddComponent<Counter>();
  counter->n = &messages;
  m->botNet->SocketO_HealthChanged.AddListener(VelmorFW::EventDriven::Bind<&Counter::Count>(counter));
  const int start = m->botNet->Health;  // the first 1 % is already in
  // The hits leave 1000 - 750 - 10 = 240, and the first step of 10 comes together with the shield,
  // so 250 is read here.
  EXPECT_EQ(start, 240 + kHealth / 100);
  EXPECT_TRUE(Shown(e->RecoverEffect));
  // Steps fall at 0, 1, 2, 3 and 4 s after the rise. Just past 4 s all five are in: 240 + 50 =
  // 290.
  engine.RunFor(4.05f);
  EXPECT_EQ(m->botNet->Health, 240 + 5 * kHealth / 100);
  EXPECT_TRUE(Shown(e->AdaptiveShield)) << "5 s in phase 3";
  engine.RunFor(1);
  EXPECT_FALSE(Shown(e->AdaptiveShield));
  EXPECT_FALSE(Shown(e->RecoverEffect));
  EXPECT_FLOAT_EQ(BodyScale(m), RiotEffect::kPhase3BodyScale);
  // A sixth step at 5 s would give 300. The shield's end has to stop the regeneration before that.
  EXPECT_EQ(m->botNet->Health, 240 + 5 * kHealth / 100) << "five steps of 1 %";
  EXPECT_EQ(messages, 0);
}

// A player rocket that comes within 10 m while the shield shows hurts the player by its own damage,
// once per notice of it; it flies on. Without the shield it is only watched, until it is gone.
TEST_F(RiotMechTest, TheShieldSendsACloseRocketsDamageBackToThePlayer) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  Hit(m, 350);
  engine.Step();

  // No shield: a close rocket is only watched.
  Ref<GameObject> first = PlayerRocket(m, 5, 120);
  // The rocket is about 5.8 m away, well inside the reach, so only the missing shield keeps the
  // player unhurt.
  m->botNet->SocketO_OnIsTargetOfRocket.Publish(first->GetTransform());
  int health = InfoExtensions::GetHealth();
  engine.RunFrames(3);
  EXPECT_EQ(InfoExtensions::GetHealth(), health);
  EXPECT_TRUE(e->BlockBzkAction.Contains("BlockBzkPlayer"));
  first->SetActive(false);
  engine.Step();
  EXPECT_TRUE(e->BlockBzkAction.Empty()) << "a rocket that is gone ends its watch";

  Hit(m, 10);  // the shield
  ASSERT_TRUE(Shown(e->AdaptiveShield));
  std::vector<int> losses;
  // Each notice starts a watch of its own, even for the same rocket, so two notices cost the
  // player two hits. Both rounds take only a few frames and fit into one rise of the shield.
  for (int notices : {1, 2}) {
    Ref<GameObject> rocket = PlayerRocket(m, 30, 120);
    for (int i = 0; i < notices; ++i) m->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
    health = InfoExtensions::GetHealth();
    engine.RunFrames(3);
    EXPECT_EQ(InfoExtensions::GetHealth(), health) << "out of reach";
    // 9 m ahead and 3 m up is the root of 81 + 9, about 9.5 m and so just within the 10 m. The
    // place is taken from the mech's position now, since it may have moved.
    rocket->GetTransform()->SetPosition(m->GetTransform()->Position() + Vector3{0, 3, 9});
    engine.Step();
    // The loss is kept as measured and not compared with the warhead's 120, because the test rests
    // only on the ratio between one notice and two.
    losses.push_back(health - InfoExtensions::GetHealth());
    EXPECT_TRUE(e->BlockBzkAction.Empty());
    EXPECT_TRUE(rocket->ActiveSelf()) << "the rocket flies on";
  }
  EXPECT_GT(losses[0], 0);
  EXPECT_EQ(losses[1], 2 * losses[0]) << "one hit per notice";
}

TEST_F(RiotMechTest, TheStopSalvoFiresFourStraightRocketsAndTheDashVolleyEightCurvingOnes) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<Bridge> b = m->atorController;
  struct Volley {
    const char* name;
    int rockets;
    RocketMove::ObjectType type;
  };
  for (const Volley& v :
       {Volley{"stop", 4, RocketMove::ObjectType::Rocket}, Volley{"dash", 8, RocketMove::ObjectType::CurveRocket},
        Volley{"spring", 4, RocketMove::ObjectType::CurveRocket}}) {
    Launches launches;
    // Rockets of the round before may still be flying, so they are marked as seen before this
    // volley starts.
    launches.Seed();
    const float start = Time::TimeSinceStart();
    if (v.name == std::string("stop")) {
      // The launcher is raised by a call of its own ahead of the salvo. The layer weight checked
      // below depends on it.
      b->RotaMissleAnimation();
      b->StartCoroutine(b->P3_AttackRocketOnStop(1));
    } else if (v.name == std::string("dash")) {
      b->StartCoroutine(b->P3_AttackRocketOnDash());
    } else {
      b->IEAttackSpring();
    }
    // Catches a rocket launched by the starting call itself, before the first engine step, and
    // gives it the right time.
    launches.Poll(Time::TimeSinceStart());
    for (int f = 0; f < 150; ++f) {
      engine.Step();
      launches.Poll(Time::TimeSinceStart());
      if (v.name == std::string("stop") && Time::TimeSinceStart() - start < 1.75f) {
        EXPECT_EQ(b->ator->GetLayerWeight(Bridge::kLauncherLayer), 1) << "the launcher is up";
      }
    }
    // Has to stop the test on a wrong count, because front() and back() below may not be called on
    // an empty list.
    ASSERT_EQ(launches.Count(), v.rockets) << v.name;
    // Rockets leave 0.2 s apart, so n of them span n - 1 gaps: 0.6 s for four and 1.4 s for eight.
    EXPECT_NEAR(launches.times.back() - launches.times.front(), 0.2f * static_cast<float>(v.rockets - 1), 0.05f);
    for (const RocketMove* r : launches.rockets) {
      EXPECT_EQ(r->type, v.type) << v.name;
      EXPECT_EQ(r->isFollowRocket, v.type == RocketMove::ObjectType::CurveRocket);
    }
    if (v.name == std::string("stop")) {
      EXPECT_EQ(b->ator->GetLayerWeight(Bridge::kLauncherLayer), 0);
    }
  }
}

TEST_F(RiotMechTest, ACurvingRocketsPathBendsAheadOfItsLaunchPointAndEndsBesideThePlayer) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<Bridge> b = m->atorController;
  for (int i = 0; i < 12; ++i) {
    // Twelve launches over four launch points use each point three times, which also samples the
    // varying bend and end of the path.
    const Ref<Transform>& launch = b->attackTrans[static_cast<size_t>(i % 4)];
    Launches launches;
    launches.Seed();
    b->SpawnCurverRocket(launch);
    launches.Poll(Time::TimeSinceStart());
    ASSERT_EQ(launches.Count(), 1);
    const std::vector<Vector3>& path = launches.rockets[0]->listPos;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], launch->Position());
    // Taking away the 20 m straight ahead leaves only the sideways and upward shift of the middle
    // point. It is a whole number of metres from -5 to 4 on x and y, and nothing on z.
    const Vector3 shift = path[1] - (launch->Position() + launch->Forward() * 20);
    EXPECT_NEAR(shift.z, 0, 1e-3f);
    for (float s : {shift.x, shift.y}) {
      EXPECT_NEAR(s, std::round(s), 1e-3f);
      EXPECT_GE(s, -5.001f);
      EXPECT_LE(s, 4.001f);
    }
    // The path ends 3 to 4 m from the player and not on the player's position. The extra 0.01 m on
    // both limits covers rounding.
    const float beside = Flat(path[2], Player());
    EXPECT_GE(beside, 2.99f);
    EXPECT_LE(beside, 4.01f);
  }
}

TEST_F(RiotMechTest, AModelWithoutAParameterKeepsItsHashAtZero) {
  auto controller = std::make_shared<AnimatorController>("Partial");
  controller->AddTrigger("Run");
  controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  Ref<GameObject> model = GameObject::Create("PartialModel");
  // Kept inactive until `ator` is set: the bridge looks up its parameters when the model is
  // activated and needs the animator by then.
  model->SetActive(false);
  auto bridge = model->AddComponent<Bridge>();
  bridge->ator = model->AddComponent<Animator>(controller);
  model->SetActive(true);
  EXPECT_EQ(bridge->RunTypeHash, Animator::StringToHash("Run"));
  for (int hash : {bridge->IdleTypeHash, bridge->DeadTypeHash, bridge->SlideTypeHash, bridge->JumHighTypeHash})
    EXPECT_EQ(hash, 0);
  bridge->DeadAnimation();  // fires nothing, and nothing breaks
  struct Turn {
    int turn;
    bool shown;
  };
  Ref<GameObject> flash = GameObject::Create("Flash");
  // One flash in place of the model's own list is enough, as ShotToSky can be called without a
  // mech or an arrival.
  bridge->MuzzleRigth = {flash};
  // Even turns show the flash and odd ones hide it. Turn 4 goes past the arrival's four turns to
  // show that the rule is the parity and not a fixed list.
  for (Turn t : {Turn{0, true}, Turn{1, false}, Turn{2, true}, Turn{3, false}, Turn{4, true}}) {
    bridge->ShotToSky(t.turn);
    EXPECT_EQ(flash->ActiveSelf(), t.shown) << t.turn;
  }
}

// The walk in phase 2 ends in high jumps, in phase 3 in slides with guns and rockets.
TEST_F(RiotMechTest, PhaseTwoJumpsAndPhaseThreeSlidesWithItsVolley) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Hit(m, 350);
  // The flag is set once the mech has chosen to jump, which is before it leaves the ground, and is
  // cleared when the landing has played.
  ASSERT_TRUE(RunUntil([&] { return m->landing; }, 10)) << "a jump: the house's points are all within 40 m";
  EXPECT_FALSE(m->botAction.Contains("BotMoveAction"));
  // A copy, because the mech picks a new destination for the walk that follows the landing.
  const Vector3 goal = m->destination;
  ASSERT_TRUE(RunUntil([&] { return m->MechAction.Contains("MoveToWard"); }, 2)) << "the take-off";
  ASSERT_TRUE(RunUntil([&] { return !m->MechAction.Contains("MoveToWard"); }, 3));
  EXPECT_FALSE(m->landing) << "the landing played";
  EXPECT_LE(Vector3::Distance(m->GetTransform()->Position(), goal), Mech_Riot_Controller::kJumpDoneWithin + 0.01f);
  EXPECT_TRUE(RunUntil([&] { return m->botAction.Contains("BotMoveAction"); }, 2)) << "walks on after landing";
  EXPECT_FALSE(Shown(m->muzzleFlash[0]));

  // Leaves exactly 250 points, or 25 %, whatever earlier hits have taken.
  Hit(m, m->botNet->Health - 250);
  ASSERT_EQ(m->currentPhase, PhaseType::Phase3);
  // haveDash turns false when the mech uses its dash. The slide itself starts a little later,
  // which the next wait covers.
  ASSERT_TRUE(RunUntil([&] { return !m->haveDash; }, 10)) << "a slide";
  ASSERT_TRUE(RunUntil([&] { return m->MechAction.Contains("SlideAndRotate"); }, 2));
  Launches launches;
  launches.Seed();
  for (int f = 0; f < 33; ++f) {
    engine.Step();
    launches.Poll(Time::TimeSinceStart());
  }
  EXPECT_TRUE(Shown(m->muzzleFlash[0])) << "guns on the player while sliding";
  for (int f = 0; f < 120; ++f) {
    engine.Step();
    launches.Poll(Time::TimeSinceStart());
  }
  int curving = 0;
  // Counts the curving rockets only, so straight ones from a stop salvo in the same frames do not
  // spoil the number.
  for (const RocketMove* r : launches.rockets) curving += r->type == RocketMove::ObjectType::CurveRocket;
  EXPECT_EQ(curving, 8) << "the dash volley";
  EXPECT_FALSE(m->MechAction.Contains("SlideAndRotate")) << "the slide's end";
}

TEST_F(RiotMechTest, ADeadMechShowsItsWreckAndLeavesNothingRunning) {
  Ref<Mech_Riot_Controller> m = SpawnMech();
  ASSERT_TRUE(m && RunArrival(m));
  Ref<RiotEffect> e = EffectOf(m);
  Ref<Bridge> b = m->atorController;
  Hit(m, 750);
  engine.RunFor(2.5f);
  Hit(m, 10);  // shield and regeneration running
  ASSERT_TRUE(Shown(e->AdaptiveShield));
  // At 40 m the rocket stays out of the shield's reach, so its watch is still open when the mech
  // dies.
  Ref<GameObject> rocket = PlayerRocket(m, 40, 100);
  m->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
  // Starts a volley of eight just before the death, so that rockets are still due when the killing
  // hit lands.
  b->StartCoroutine(b->P3_AttackRocketOnDash());
  engine.Step();
  Hit(m, 100000);
  ASSERT_TRUE(m->botNet->Dead);
  // The wreck is an object of its own that takes the place of the body, so one must appear as the
  // other goes.
  EXPECT_TRUE(Shown(e->deadAnim));
  EXPECT_FALSE(Shown(e->bodyRoot));
  EXPECT_FALSE(m->Enabled());
  EXPECT_FALSE(b->Enabled());
  Launches launches;
  // Rockets already in the air at the moment of death may fly on; only launches after it count
  // against the mech.
  launches.Seed();
  for (int f = 0; f < 180; ++f) {
    engine.Step();
    launches.Poll(Time::TimeSinceStart());
  }
  EXPECT_EQ(launches.Count(), 0) << "no rocket after death";
  // The controller, the animation bridge and the effects each run their own coroutines and action
  // lists, so each has to be empty by itself. One left over could still act on the dead mech.
  EXPECT_EQ(m->RunningCoroutineCount(), 0);
  EXPECT_EQ(b->RunningCoroutineCount(), 0);
  EXPECT_EQ(e->RunningCoroutineCount(), 0);
  EXPECT_TRUE(m->MechAction.Empty());
  EXPECT_TRUE(m->botAction.Empty());
  EXPECT_TRUE(e->TimeAction.Empty());
  EXPECT_TRUE(e->BlockBzkAction.Empty());
}

}  // namespace
}  // namespace enemies_test

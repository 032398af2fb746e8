/*
 * These tests run tanks of several kinds in a simulated battle and check what their health,
 * rockets and last charge lead to. The fixture adds two rocket records to the configuration, and
 * Carry hangs them on a tank's record, which has to happen before that tank is spawned. Damage
 * goes in through the bot's own BotTakeDamage. Rocket tests poll the live rockets frame by frame
 * inside a RunUntil condition, so a launch is noted on the frame it shows up, and the tank's
 * vehicleAction tells them when the ripple is over.
 */
#include <algorithm>
#include <functional>

#include "../TankFixture.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketMove.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "enemies/ground/PanzerIBV2Move.h"
#include "enemies/tracked/M109A6PaladinMove.h"
#include "enemies/tracked/PanzerwerferMove.h"
#include "enemies/tracked/TankWanzeMove.h"
#include "enemies/vehicles/BackpackRocket.h"

namespace enemies_test {
namespace {

class TankKindsTest : public TankFixture {
 protected:
  // These ids tie a rocket record added in SetUp to the spawn entry Carry builds, so both places
  // have to use the same constant.
  static constexpr int32_t kArtilleryRocket = 80, kTanketteRocket = 81;

  void SetUp() override {
    TankFixture::SetUp();
    // Both rockets start from the rifleman record and differ from each other in id and model
    // alone; the remaining fields keep the rifleman's values.
    for (auto [id, model] :
         {std::pair{kArtilleryRocket, "enemy_artillery_rocket"}, std::pair{kTanketteRocket, "enemy_tankette_rocket"}}) {
      auto rocket = FixtureRifleman();
      rocket->Id = id;
      rocket->Model = model;
      rocket->health = 50;
      rocket->TimeSpawn = 0;  // out as it is launched
      config->BotStats->push_back(rocket);
    }
  }
  // The model carries `count` rockets of statistics `rocket` and waits 1 s before its attack.
  void Carry(const std::string& model, int32_t rocket, int32_t count) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(rocket, count)});
    // The model's record is changed in place, so this has to run before the spawn. A carry list or
    // turret record already there is replaced, not extended.
    Ref<BM::EnemyStats> stats = Stats(model);
    stats->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carry});
    stats->TurretAttribute = New<BM::TurretAttribute>();
    stats->TurretAttribute->DelayTime = 1;
  }
};

// Health bands of the tank kinds, each row a model on a battle of its own (a wreck blowing up
// beside the next tank would take health from it), the hits it takes and what it must show then.
// The tanks have 900 health; the band at 30 % is reached at 270.
struct BandRow {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold
  // letters, digits or underscores only, as GoogleTest demands.
  const char* name;
  const char* model;
  // Dealt in this order as separate hits. {450, 1} is not the same as {451}: several stages move
  // on with a second health change, not with the amount lost.
  std::vector<int> hits;
  std::function<void(const Ref<BotNetwork>&)> check;
};

Ref<M109A6PaladinMove> Paladin(const Ref<BotNetwork>& b) { return b->GetComponent<M109A6PaladinMove>(); }
Ref<TankWanzeMove> Wanze(const Ref<BotNetwork>& b) { return b->GetComponent<TankWanzeMove>(); }

class TankBandTest : public TankKindsTest, public testing::WithParamInterface<BandRow> {};

TEST_P(TankBandTest, HealthBands) {
  const BandRow& row = GetParam();
  // Set before the spawn to a known figure, which the WanzeLastRun row then expects to find
  // doubled.
  Stats(row.model)->armorBody = 5;
  Ref<BotNetwork> bot = SpawnTank(row.model);
  ASSERT_TRUE(bot) << row.model;
  // Gives the tank's delayed start time to run; hits dealt before it would meet a tank that is not
  // set up yet.
  RunSeconds(0.2f);
  ASSERT_EQ(bot->Health, 900) << "nothing has hit it yet";
  // No frame runs between the hits or before the check, so whatever a row expects has to happen
  // inside the damage call itself. Moving such a reaction to a later frame would fail these rows.
  for (int hit : row.hits) bot->BotTakeDamage(true, 1, hit, false);
  row.check(bot);
}

INSTANTIATE_TEST_SUITE_P(Rows, TankBandTest,
                         testing::Values(BandRow{"PaladinAbovePhaseOne",
                                                 "enemy_m109a6_paladin",
                                                 {441},
                                                 [](const Ref<BotNetwork>& b) {
                                                   // 900 - 441 leaves 459, which is 51 % and still
                                                   // above the half where the phase changes.
                                                   EXPECT_EQ(Paladin(b)->CurentPhase, 0);
                                                 }},
                                         BandRow{"PaladinPhaseOne",
                                                 "enemy_m109a6_paladin",
                                                 {450},
                                                 [](const Ref<BotNetwork>& b) {
                                                   // 900 - 450 leaves exactly half, so the bound
                                                   // belongs to phase one.
                                                   EXPECT_EQ(Paladin(b)->CurentPhase, 1);
                                                   EXPECT_TRUE(Paladin(b)->gunObj->ActiveSelf())
                                                       << "the change into the phase breaks nothing";
                                                 }},
                                         BandRow{"PaladinGunShotOff",
                                                 "enemy_m109a6_paladin",
                                                 {450, 1},
                                                 [](const Ref<BotNetwork>& b) {
                                                   // The first hit enters the phase at 450; the extra
                                                   // point, down to 449, is the next change and takes
                                                   // the gun.
                                                   EXPECT_FALSE(Paladin(b)->gunObj->ActiveSelf());
                                                   EXPECT_TRUE(Paladin(b)->gunBreakObj->ActiveSelf())
                                                       << "the next change shoots the gun off";
                                                 }},
                                         BandRow{"WanzeDamaged",
                                                 "enemy_tank_wanze",
                                                 {630},
                                                 [](const Ref<BotNetwork>& b) {
                                                   auto effect = b->GetComponent<TankWanzeEffect>();
                                                   // 900 - 630 leaves 270, exactly 30 %. The first
                                                   // change in the band shows the damaged stage, while
                                                   // the small fire waits for another change.
                                                   EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kDamaged));
                                                   EXPECT_FALSE(effect->smallFire->ActiveSelf());
                                                 }},
                                         BandRow{"WanzeElectric",
                                                 "enemy_tank_wanze",
                                                 {630, 1},
                                                 [](const Ref<BotNetwork>& b) {
                                                   auto effect = b->GetComponent<TankWanzeEffect>();
                                                   EXPECT_TRUE(effect->smallFire->ActiveSelf());
                                                   EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kElectric));
                                                   // The second hit leaves 269, far above the 90 at
                                                   // which the last run begins.
                                                   EXPECT_FALSE(Wanze(b)->botSuicide);
                                                 }},
                                         BandRow{"WanzeLastRun",
                                                 "enemy_tank_wanze",
                                                 {810, 1},
                                                 [](const Ref<BotNetwork>& b) {
                                                   EXPECT_TRUE(Wanze(b)->botSuicide);
                                                   EXPECT_FLOAT_EQ(Wanze(b)->moveSpeed, 17);
                                                   // The hits leave 90 and then 89, so both changes
                                                   // fall within the last tenth. A doubling repeated on
                                                   // the second one would give 20 instead of 10.
                                                   EXPECT_EQ(b->Kind()->armorBody, 2 * 5)
                                                       << "doubled once, though two changes were at 10 % or less";
                                                 }}),
                         [](const testing::TestParamInfo<BandRow>& i) { return std::string(i.param.name); });

TEST_F(TankKindsTest, TheHalfTrackRipplesItsRocketsFromTubesCountingDownAndEachFallsAtItsTubesDistance) {
  Carry("enemy_panzerwerfer", kArtilleryRocket, 7);
  Ref<BotNetwork> bot = SpawnTank("enemy_panzerwerfer");
  ASSERT_TRUE(bot);
  Ref<PanzerwerferMove> halfTrack = bot->GetComponent<PanzerwerferMove>();
  EXPECT_EQ(halfTrack->numberRocket, 7);
  // Every rocket as it leaves, with its aim point then.
  std::vector<std::pair<Ref<RocketPanzerwerfer>, Vector3>> rockets;
  // Compares by reference against every rocket noted so far, since a rocket stays in the live list
  // for many frames and must be counted once.
  auto seen = [&](const Ref<RocketPanzerwerfer>& r) {
    return std::any_of(rockets.begin(), rockets.end(), [&](const auto& e) { return e.first == r; });
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<RocketPanzerwerfer>& r : Live<RocketPanzerwerfer>())
          if (!seen(r)) rockets.push_back({r, r->rotaPos});
        // The first one is shot down on its way.
        if (!rockets.empty() && !rockets[0].first->botNet->Dead)
          rockets[0].first->botNet->BotTakeDamage(true, 1, 1000, false);
        return halfTrack->vehicleAction.Contains("OffRocketLanch");
      },
      40))
      << "no ripple";
  // The rocket shot down in flight is still among the seven: losing it neither shortens the ripple
  // nor brings a replacement.
  ASSERT_EQ(rockets.size(), 7u);
  EXPECT_TRUE(rockets[0].first->botNet->Dead);
  const Vector3 player = PlayerManager::myPlayer->Position();
  // n = 7 down to 1 takes tube n modulo 5.
  const int tubes[] = {2, 1, 0, 4, 3, 2, 1};
  for (size_t i = 0; i < rockets.size(); ++i) {
    // The index runs in launch order: i = 0 is n = 7 and tube 2, i = 3 is n = 4 and tube 4. The
    // expected band comes from the same LandingRange the half-track offers, so the test checks
    // which tube is used, not the distances themselves.
    const Vector2 range = PanzerwerferMove::LandingRange(tubes[i]);
    const float d = Flat(rockets[i].second, player);
    EXPECT_GE(d, range.x - 0.01f) << "rocket " << i + 1;
    EXPECT_LE(d, range.y + 0.01f) << "rocket " << i + 1;
  }
  EXPECT_TRUE(halfTrack->vehicleAction.Contains("BotMoveAction")) << "it drives on after the ripple";
}

TEST_F(TankKindsTest, TheTanketteLaunchesOneRocketAStopOnACurveToAPointThreeToFiveMetresFromThePlayer) {
  Carry("enemy_panzer_ibv2", kTanketteRocket, 1);
  Ref<BotNetwork> bot = SpawnTank("enemy_panzer_ibv2");
  ASSERT_TRUE(bot);
  ASSERT_TRUE(RunUntil([&] { return Live<BackpackRocket>().size() == 1; }, 40)) << "no rocket";
  Ref<BackpackRocket> rocket = Live<BackpackRocket>().front();
  ASSERT_EQ(rocket->listPos.size(), 4u);
  // The last of the four path points is where the rocket comes down, so the distance is known at
  // launch without waiting for the flight to end.
  const float d = Flat(rocket->listPos.back(), PlayerManager::myPlayer->Position());
  EXPECT_GE(d, 3 - 0.01f);
  EXPECT_LE(d, 5 + 0.01f);
  EXPECT_TRUE(rocket->GetComponent<PanzerIBV2Rocket>()) << "its body spins in flight";
}

// At each stop the rocket tank ripples its curving rockets half a second apart: five at full
// strength, three of double damage once it is down to 30 %; then it levels its launcher and drives on.
TEST_F(TankKindsTest, TheRocketTankRipplesFiveRocketsOrThreeOfDoubleDamageWhenLowAndDrivesOn) {
  struct Case {
    const char* name;
    std::vector<int> hits;
    size_t rockets;
    // The second row follows the WanzeElectric hits: 630 brings the tank to 270 and the extra
    // point to 269, so a change has already been seen inside the band.
    float factor;
  } const cases[] = {{"full health", {}, 5, 1}, {"at 30 %", {630, 1}, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeepThePlayerAlive();
    Stats("enemy_tank_wanze")->TurretAttribute = New<BM::TurretAttribute>();
    Stats("enemy_tank_wanze")->TurretAttribute->DelayTime = 1;
    Ref<BotNetwork> bot = SpawnTank("enemy_tank_wanze");
    ASSERT_TRUE(bot);
    RunSeconds(0.2f);
    for (int hit : c.hits) bot->BotTakeDamage(true, 1, hit, false);
    Ref<TankWanzeMove> tank = Wanze(bot);
    // A tank on its last run gives up its rockets, and the wait for a ripple below would then run
    // out.
    ASSERT_FALSE(tank->botSuicide);
    // Each rocket as it leaves, with the frame it left on.
    std::vector<std::pair<Ref<RocketMove>, int>> rockets;
    // Holds last frame's rockets, not all seen so far. A rocket object that went inactive and is
    // launched again therefore counts as a new launch.
    std::vector<Ref<RocketMove>> flying;
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          std::vector<Ref<RocketMove>> now;
          // The search covers the whole scene, so inactive rockets and those of another shooter
          // are dropped here.
          for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>())
            if (r->GetGameObject()->ActiveInHierarchy() && r->bot == bot) now.push_back(r);
          for (const Ref<RocketMove>& r : now)
            if (std::find(flying.begin(), flying.end(), r) == flying.end()) rockets.push_back({r, frame});
          flying = now;
          ++frame;
          return tank->vehicleAction.Contains("OffRocketLanch");
        },
        60))
        << "no ripple";
    ASSERT_EQ(rockets.size(), c.rockets);
    for (size_t i = 0; i < rockets.size(); ++i) {
      EXPECT_FLOAT_EQ(rockets[i].first->mutipleDamage, c.factor) << "rocket " << i;
      EXPECT_FALSE(rockets[i].first->isPlayerShoot);
      if (i > 0) {
        // Launches are noted in whole frames, so a gap may come out a frame longer or shorter than
        // the half second.
        EXPECT_NEAR((rockets[i].second - rockets[i - 1].second) * kFrame, 0.5f, 1.5f * kFrame) << i;
      }
    }
    EXPECT_TRUE(tank->vehicleAction.Contains("BotMoveAction")) << "it drives on after the ripple";
    // The tank is destroyed instead of hidden, because a hidden one returns to the pool and could
    // serve the next case with its old state. The step lets the destruction take effect before the
    // next spawn.
    EngineObject::Destroy(bot->GetGameObject());
    engine.Step();
  }
}

// At 10 % the tank gives up its rockets and charges the player; close to him it blows itself up
// and its blast hurts him.
TEST_F(TankKindsTest, TheRocketTanksLastRunEndsInABlastBesideThePlayer) {
  Ref<BotNetwork> bot = SpawnTank("enemy_tank_wanze");
  ASSERT_TRUE(bot);
  RunSeconds(0.2f);
  // On the ground: its goal is sampled on the ground near a point 2 m below the player.
  PlayerManager::myPlayer->SetPosition({0, 0, 0});
  // 900 - 810 leaves 90, exactly 10 %, and this single change is enough to start the run.
  bot->BotTakeDamage(true, 1, 810, false);
  Ref<TankWanzeMove> tank = Wanze(bot);
  ASSERT_TRUE(tank->botSuicide);
  const int health = InfoExtensions::GetHealth();
  // Nothing in the test damages the tank from here on, so its death is its own doing.
  ASSERT_TRUE(RunUntil([&] { return bot->Dead; }, 40)) << "never reached the player";
  EXPECT_LT(Flat(tank->GetTransform()->Position(), PlayerManager::myPlayer->Position()), 7 + 5 + 0.5f)
      << "it blows up on arriving, not on the way";
  // The player's health is compared with the value read before the charge, after half a second for
  // the blast to act.
  RunSeconds(0.5f);
  EXPECT_LT(InfoExtensions::GetHealth(), health) << "the blast reaches the player";
}

}  // namespace
}  // namespace enemies_test

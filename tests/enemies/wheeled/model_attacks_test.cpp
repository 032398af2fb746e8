/*
 * Spawns one wheeled vehicle at a time, damages it or announces a rocket to it through its hub,
 * and steps the engine until the attack under test has come. Edits to a vehicle's kind are made
 * before the spawn. Short-lived events are gathered while the engine runs: Volleys is polled from
 * inside the RunUntil predicates, and HitLog listens to the hub's Fire event. Tests that loop over
 * several cases kill the vehicle and let a second pass before the next spawn, so that one case
 * does not run into another. Hit times are compared within a frame and a half at 60 frames a
 * second.
 */
#include <cmath>
#include <set>

#include "../ModelsFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/infantry/InfantryTemplates.h"
#include "enemies/infantry/RavokSDHFZMove.h"
#include "enemies/vehicles/FragmentShieldScript.h"
#include "enemies/wheeled/CyberpunkTechnicalMove.h"
#include "enemies/wheeled/DoubleCleckerMove.h"
#include "enemies/wheeled/HammerHeadMove.h"
#include "enemies/wheeled/Xe_SDHFZ222Move.h"
#include "enemies/wheeled/Xe_TruckUniversalMissileMove.h"

namespace enemies_test {
namespace {

class ModelAttacksTest : public ModelsFixture {
 protected:
  static constexpr const char* kTruck = "enemy_truck_universal_missile";
  static constexpr const char* kHammerHead = "enemy_hammerhead";

  static constexpr const char* kPickup = "enemy_cyberpunk_technical";

  // When the hub's hits on the player came.
  struct HitLog {
    // Seconds since the level was loaded, one entry per hit in order of arrival, so the difference
    // of two neighbours is the delay between hits.
    std::vector<float> at;
    void Hit() { at.push_back(Time::TimeSinceLevelLoad()); }
  };
  // The rockets of `bot` that became active since the last look.
  struct Volleys {
    // The rockets seen at the last look. The raw pointers serve only as identities for the
    // comparison; the references in `fired` are the ones the tests read from.
    std::set<RocketMove*> active;
    // Grows with every look and is not cleared here; a test that wants only later shots empties it
    // itself.
    std::vector<Ref<RocketMove>> fired;
    // Compares the rockets found now with those of the previous look, so it has to run at every
    // step: a rocket that came and went between two looks is missed. The first look reports
    // everything already in flight as fired.
    void Look(const Ref<BotNetwork>& bot) {
      std::set<RocketMove*> now;
      for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
        if (r->bot == bot) {
          now.insert(r.Get());
          if (!active.count(r.Get())) fired.push_back(r);
        }
      // The set is replaced, not merged, so a rocket that has disappeared is forgotten and counts
      // as a new shot if the same object is used again.
      active = std::move(now);
    }
  };
};

// Runs the truck to its first volley on both sides of the health limit. Of 1000 health, 699 damage
// leaves 301, just above thirty percent, and one rocket is expected; 700 leaves exactly 300, which
// already belongs to the fan of three.
TEST_F(ModelAttacksTest, TheMissileTruckFiresOneCurvedRocketAboveThirtyPercentAndAFanFromEveryTubeAtOrBelow) {
  struct Row {
    int damage;  // taken before the first stop, of 1000
    // The last argument of the bend point calculation for each rocket in launch order; the length
    // of the list is also the number of rockets expected.
    std::vector<float> fan;
  };
  Kind(kTruck)->timeToExplosion = 100;  // it does not burn down before its first stop
  for (const Row& row : {Row{699, {0}}, Row{700, {7, -7, 7}}}) {
    SCOPED_TRACE(row.damage);
    Ref<Xe_TruckUniversalMissileMove> truck = SpawnModel<Xe_TruckUniversalMissileMove>(kTruck);
    ASSERT_TRUE(truck);
    // The damage has to land before the volley, because the health at that time decides between
    // the single rocket and the fan.
    truck->botNet->BotTakeDamage(true, 1, row.damage, false);
    Volleys volleys;
    ASSERT_TRUE(RunUntil(
        [&] {
          volleys.Look(truck->botNet);
          return !volleys.fired.empty();
        },
        60))
        << "no volley";
    // The wait ends at the first rocket seen. One more step brings in any that appear a step
    // later, so both a late tube and a surplus rocket show in the count.
    engine.Step();
    volleys.Look(truck->botNet);
    ASSERT_EQ(volleys.fired.size(), row.fan.size());
    const Vector3 player = PlayerManager::myPlayer->Position();
    // Measured once, from the first tube, and used for the whole fan even though the other rockets
    // start from their own launch points.
    const float d = Vector3::Distance(truck->rocketLanchPos[0]->Position(), player);
    for (size_t i = 0; i < row.fan.size(); ++i) {
      const Ref<RocketMove>& r = volleys.fired[i];
      EXPECT_EQ(r->type, RocketMove::ObjectType::CurveRocket);
      ASSERT_EQ(r->listPos.size(), 3u);
      // The expected bend is computed again from the rocket's own start. With d = 20 the two
      // distances passed are 7 and 9, and the row supplies the last argument, 0 for the single
      // rocket and 7, -7, 7 for the fan.
      const Vector3 mid = TUtilities::GetPosBetween2Point(r->listPos[0], player, 0.35f * d, 0.45f * d, row.fan[i]);
      EXPECT_LT(Vector3::Distance(r->listPos[1], mid), 0.05f) << "launch point " << i;
      EXPECT_NEAR(r->listPos[2].y, player.y - 1, 0.01f) << "the end point is 1 m below the player";
    }
    truck->botNet->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(1);
  }
}

// Follows three legs over two given positions, then announces the same distant rocket before and
// after the weak point breaks and compares the uses left.
TEST_F(ModelAttacksTest, TheMissileTruckTakesItsAttackPositionsInTurnAndItsWeakPointEndsItsCounterMeasure) {
  Ref<Xe_TruckUniversalMissileMove> truck = SpawnModel<Xe_TruckUniversalMissileMove>(kTruck);
  ASSERT_TRUE(truck);
  // Away from the house's own destinations, so that no leg is refused as too near.
  const std::vector<Vector3> positions{{41, 0, 20}, {41, 0, 38}};
  truck->SetAttackPos(positions);
  std::vector<Vector3> ends;
  for (int stop = 0; stop < 3; ++stop) {
    // Remembered before the wait, so that the wait ends at the next increase of the counter and
    // not at one that an earlier stop has already caused.
    const int used = truck->CurrentAttackPos;
    ASSERT_TRUE(RunUntil([&] { return truck->CurrentAttackPos > used; }, 60)) << "stop " << stop;
    ASSERT_TRUE(RunUntil([&] { return truck->vehicleAction.Contains("BotMoveAction"); }, 3));
    // Read only once the truck is driving again, when the destination belongs to the new leg.
    ends.push_back(truck->endDestination);
  }
  // Three legs over two positions give the indices 0, 1, 0, so the third leg is the one that
  // proves the list starts again from the front.
  for (size_t i = 0; i < ends.size(); ++i)
    EXPECT_LT(Flat(ends[i], positions[i % 2]), 1) << "leg " << i << " goes to attack position " << i % 2 + 1;

  // A player's rocket far off: the counter-measure takes it on (and spends a use) while the turret lives.
  Ref<Transform> rocket = GameObject::Create("PlayerRocket")->GetTransform();
  rocket->SetPosition(truck->GetTransform()->Position() + Vector3{0, 5, 200});
  const int uses = truck->preventRocketScript->TimesPrevent;
  truck->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket);
  EXPECT_EQ(truck->preventRocketScript->TimesPrevent, uses - 1);
  // The event is published directly instead of damaging the truck. Its health is untouched by
  // this, which is why the truck must still be alive below.
  truck->weakPoint->OffWeakPoint.Publish(truck->botNet->health->Weaknesses.front()->GetTransform());
  EXPECT_FALSE(truck->turretGunLive->ActiveSelf());
  EXPECT_TRUE(truck->turretGunDie->ActiveSelf());
  // The same rocket is announced again. A counter-measure that still answered would bring the
  // count down to uses - 2.
  truck->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket);
  EXPECT_EQ(truck->preventRocketScript->TimesPrevent, uses - 1) << "nothing answers once the turret is gone";
  EXPECT_FALSE(truck->IsBotDead()) << "the truck fights on";
}

// Records for five attacks in a row whether the laser charged, then checks the state during the
// overload and again after it.
TEST_F(ModelAttacksTest, EveryThirdAttackIsTheChargedLaserAndTheFifthEndsInAnOverloadWithTheArmourHalved) {
  Delays(kHammerHead, 1, 0.5f);  // gun attacks of two hits
  // An even value, so that half of it, 20, is exact.
  Kind(kHammerHead)->armorBody = 40;
  Ref<HammerHeadMove> vehicle = SpawnModel<HammerHeadMove>(kHammerHead);
  ASSERT_TRUE(vehicle);
  auto effect = vehicle->GetComponent<HammerHeadEffect>();
  std::vector<bool> laser;  // per attack: whether the laser charged
  ASSERT_TRUE(RunUntil(
      [&] {
        // A new entry opens when the attack counter has risen. One entry is added per step, which
        // keeps the list level with the counter as long as it rises by one at a time.
        if (vehicle->numberOfAttacks > static_cast<int>(laser.size())) laser.push_back(false);
        // The charge object is on for just part of an attack, so a single sighting marks the
        // current attack and nothing clears the mark afterwards.
        if (!laser.empty() && vehicle->laserBeamSetting->ChargeObj->ActiveSelf()) laser.back() = true;
        // The counter rests at -1 and is zero or more while an overload runs, so zero already
        // counts as overloaded.
        return vehicle->countTimeOverLoad >= 0;
      },
      200))
      << "no overload";
  EXPECT_EQ(laser, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(vehicle->numberOfAttacks, 5);
  EXPECT_EQ(vehicle->botNet->Kind()->armorBody, 20);
  EXPECT_TRUE(effect->overLoadObj->ActiveSelf());
  EXPECT_FALSE(vehicle->vehicleAction.Contains("BotMoveAction")) << "it stands";
  // Long enough for the overload to run out: the counter is back at its resting value, the armour
  // goes from 20 to 40 again and the vehicle has left its stop.
  RunSeconds(3.1f);
  EXPECT_EQ(vehicle->countTimeOverLoad, -1);
  EXPECT_EQ(vehicle->botNet->Kind()->armorBody, 40);
  EXPECT_FALSE(effect->overLoadObj->ActiveSelf());
  EXPECT_TRUE(vehicle->vehicleAction.Contains("BotMoveAction")) << "it drives on after the overload";
}

// Separates the two conditions for this overload: three rockets aimed at the vehicle, and then one
// hit hard enough to count as a rocket. Neither the aiming nor weak hits may start it alone.
TEST_F(ModelAttacksTest, ARocketHitOverloadsTheLaserVehicleOnceThreeRocketsWereAimedAtItAndTheArmourVariesByHit) {
  Kind(kHammerHead)->armorBody = 40;
  Ref<HammerHeadMove> vehicle = SpawnModel<HammerHeadMove>(kHammerHead);
  ASSERT_TRUE(vehicle);
  Ref<Transform> rocket = GameObject::Create("PlayerRocket")->GetTransform();
  for (int i = 0; i < 3; ++i) vehicle->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket);
  EXPECT_EQ(vehicle->GetNumberOfRocketGet(), 3);
  EXPECT_EQ(vehicle->countTimeOverLoad, -1) << "the third rocket aimed does not overload by itself";
  std::set<int> armour;
  // Hits of 1 damage change the armour without coming near the rocket line. Around the configured
  // 40 the values must stay from 20 to 59, both included, and twenty hits must give at least four
  // different ones.
  for (int i = 0; i < 20; ++i) {
    vehicle->botNet->BotTakeDamage(true, 1, 1, false);
    armour.insert(vehicle->botNet->Kind()->armorBody);
  }
  EXPECT_GE(*armour.begin(), 20);
  EXPECT_LE(*armour.rbegin(), 59);
  EXPECT_GT(armour.size(), 3u) << "a new armour with every hit";
  // The overload shows in the counter only after the vehicle has been stepped, so without this
  // step the check below could pass too early.
  engine.Step();
  EXPECT_EQ(vehicle->countTimeOverLoad, -1) << "gun hits do not overload it";
  // The limit is strict: exactly 250 leaves the three counted rockets in place, while 251 takes
  // them back to zero and triggers the overload at the next step.
  vehicle->botNet->BotTakeDamage(true, 1, 250, false);
  EXPECT_EQ(vehicle->GetNumberOfRocketGet(), 3) << "250 is not above the rocket line";
  vehicle->botNet->BotTakeDamage(true, 1, 251, false);
  EXPECT_EQ(vehicle->GetNumberOfRocketGet(), 0);
  engine.Step();
  EXPECT_GE(vehicle->countTimeOverLoad, 0) << "a rocket hit overloads it";
}

TEST_F(ModelAttacksTest, ThePickupsGunHitsForItsAttackTimeAtItsDelayThenOneRocketFollows) {
  // Six seconds of attack with a hit each second, hence the six hits expected below.
  Delays(kPickup, 6, 1);
  Ref<CyberpunkTechnicalMove> pickup = SpawnModel<CyberpunkTechnicalMove>(kPickup);
  ASSERT_TRUE(pickup);
  HitLog hits;
  // The binding holds the address of the local log, so the log must outlive the subscription; it
  // is taken off again further down.
  pickup->botNet->Fire.AddListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
  Volleys rockets;
  ASSERT_TRUE(RunUntil(
      [&] {
        rockets.Look(pickup->botNet);
        return !rockets.fired.empty();
      },
      60))
      << "no rocket";
  pickup->botNet->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
  ASSERT_EQ(hits.at.size(), 6u);
  // One and a half frames, 0.025 s, absorb the rounding of a delay to whole steps.
  for (size_t i = 1; i < hits.at.size(); ++i) EXPECT_NEAR(hits.at[i] - hits.at[i - 1], 1, 1.5f / 60);
  // No step has run since the wait ended, so the current time is that of the step in which the
  // rocket was first seen.
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - hits.at.back(), 2, 1.5f / 60)
      << "the delay, 1 s with the flash off, then the rocket";
  EXPECT_EQ(rockets.fired.size(), 1u);
  EXPECT_EQ(rockets.fired[0]->type, RocketMove::ObjectType::Rocket);
  EXPECT_FALSE(pickup->GunMuzzle->ActiveSelf());
  // The weak point breaking kills it outright.
  pickup->enemyHealth->OffWeakPoint.Publish(pickup->botNet->health->Weaknesses.front()->GetTransform());
  EXPECT_TRUE(pickup->IsBotDead());
}

TEST_F(ModelAttacksTest, TheScoutCarsGunsAndTurnFollowItsHealthAtTheStop) {
  struct Row {
    int damage;  // of 1000, before the first stop
    bool light, heavy;
    bool drifts;  // and then fires on without a time limit
  };
  constexpr const char* kScout = "enemy_sdhfz_222";
  // Of 1000 health, 850 is left for the light gun, 600 for the heavy gun, and 500 for the heavy
  // gun with the drift: exactly half already counts as the low state.
  for (const Row& row : {Row{150, true, false, false}, Row{400, false, true, false}, Row{500, false, true, true}}) {
    SCOPED_TRACE(row.damage);
    Ref<Xe_SDHFZ222Move> car = SpawnModel<Xe_SDHFZ222Move>(kScout);
    ASSERT_TRUE(car);
    car->botNet->BotTakeDamage(true, 1, row.damage, false);
    HitLog hits;
    car->botNet->Fire.AddListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
    bool drifted = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          // The drift is over before the first hit comes, so it is remembered from any step that
          // showed it.
          drifted = drifted || car->OnDriftTime;
          if (car->OnDriftTime) {
            EXPECT_TRUE(hits.at.empty()) << "the guns are silent in the drift";
          }
          // Stopping at the first hit means the two muzzle checks below see the gun that is firing
          // at that moment.
          return !hits.at.empty();
        },
        60))
        << "no fire turn";
    EXPECT_EQ(drifted, row.drifts);
    EXPECT_EQ(car->muzzleMiniGun->ActiveSelf(), row.light);
    EXPECT_EQ(car->muzzleBigGun->ActiveSelf(), row.heavy);
    // Above half health the turn ends after its counted time (2.5 s on the player, a hit every
    // 0.25 s); at or below it the car drives on firing.
    ASSERT_TRUE(RunUntil([&] { return car->vehicleAction.Contains("BotMoveAction"); }, 6)) << "it drives on";
    if (row.drifts) {
      const size_t n = hits.at.size();
      RunSeconds(1.5f);
      EXPECT_GT(hits.at.size(), n) << "it fires while it drives";
    } else {
      // 2.5 s at a hit every 0.25 s is 10; one more or less is allowed for the hits at either end
      // of the turn.
      EXPECT_NEAR(static_cast<double>(hits.at.size()), 10, 1);
      EXPECT_EQ(car->countAttack, 0);
    }
    // Detached inside the loop, because the log belongs to this row and is gone when the next row
    // begins.
    car->botNet->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
    car->botNet->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(1);
  }
}

// Follows the wreck along one timeline from its death: the soldier exists at once, the turn is
// done at 1.1 s, there are still no shields at 2.6 s, and at 3.1 s the shields stand and the
// soldier is behind one.
TEST_F(ModelAttacksTest, TheScoutCarsWreckTurnsBroadsideAndItsCrewTakesCoverBehindTheFragmentsThreeSecondsLater) {
  constexpr const char* kScout = "enemy_sdhfz_222";
  constexpr int32_t kRocketeer = 130;
  auto rocketeer = FixtureRifleman();
  rocketeer->Id = kRocketeer;
  rocketeer->Model = "enemy_halftrack_rocketeer";
  rocketeer->Type = 30;
  config->BotStats->push_back(rocketeer);
  auto carried = [](int32_t kind) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kind, 1)});
    return carry;
  };
  constexpr int32_t kShield = 131;
  auto fragments = FixtureRifleman();
  fragments->Id = kShield;
  fragments->Model = "enemy_fragment_shield";
  fragments->Type = 37;
  config->BotStats->push_back(fragments);
  // Both carried kinds must be in the car's statistics before it is spawned; the soldier's entry
  // comes first, the shield's second.
  Kind(kScout)->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carried(kRocketeer), carried(kShield)});
  Ref<Xe_SDHFZ222Move> car = SpawnModel<Xe_SDHFZ222Move>(kScout);
  ASSERT_TRUE(car);
  RunSeconds(0.5f);
  car->botNet->BotTakeDamage(true, 1, 100000, false);
  // Checked without a step in between: the killing call itself must have produced the soldier.
  ASSERT_TRUE(car->ravokResult) << "the soldier waits below the map";
  EXPECT_LT(car->ravokResult->GetTransform()->Position().y, -999);
  Ref<RavokSDHFZMove> soldier = car->ravokResult->GetComponent<RavokSDHFZMove>();
  ASSERT_TRUE(soldier);
  RunSeconds(1.1f);
  const Vector3 player = PlayerManager::myPlayer->Position();
  // The difference is wrapped, so a heading of 350 and a direction of 80 give 90 and not -270. The
  // sign tells which side faces the player, and either side will do.
  const float broadside = Mathf::DeltaAngle(car->GetTransform()->EulerAngles().y,
                                            TUtilities::GetAngleOfTwoPoinY(car->GetTransform()->Position(), player));
  EXPECT_NEAR(std::fabs(broadside), 90, 1) << "the wreck ends broadside to the player";
  RunSeconds(1.5f);
  EXPECT_TRUE(soldier->FragmentShields.empty()) << "no shields before 3 s";
  RunSeconds(0.5f);
  // The number of shields follows the car's own list of fragment points, although the carried
  // entry has an amount of 1.
  ASSERT_EQ(soldier->FragmentShields.size(), car->FragmentShields.size());
  for (size_t i = 0; i < car->FragmentShields.size(); ++i) {
    ASSERT_TRUE(soldier->FragmentShields[i]);
    EXPECT_EQ(soldier->FragmentShields[i]->Kind()->Id, kShield);
    EXPECT_LT(Flat(soldier->FragmentShields[i]->GetTransform()->Position(), car->FragmentShields[i]->Position()), 0.5f);
    // Each shield shows the fragment of its own layout alone.
    Ref<FragmentShieldScript> layout = soldier->FragmentShields[i]->GetComponent<FragmentShieldScript>();
    ASSERT_TRUE(layout);
    for (size_t f = 0; f < layout->listFragment.size(); ++f)
      EXPECT_EQ(layout->listFragment[f]->ActiveSelf(), f == i) << "shield " << i << ", fragment " << f;
  }
  const Vector3 shield = soldier->FragmentShields[1]->GetTransform()->Position();
  const Vector3 at = car->ravokResult->GetTransform()->Position();
  EXPECT_FALSE(car->ravokResult->GetTransform()->Parent()) << "released";
  EXPECT_NEAR(Flat(at, shield), 4, 0.5f);
  // Together with the distance of about 4 m from the shield, being farther from the player than
  // the shield places the soldier on its far side.
  EXPECT_GT(Flat(at, player), Flat(shield, player)) << "behind the shield as the player sees it";
}

// Takes the start time of three legs and pairs each of the first two with the hit that falls in
// it.
TEST_F(ModelAttacksTest, TheTwinCannonVehiclesMachineGunHitsOnceALegTwoSecondsAfterTheLegStarts) {
  Ref<DoubleCleckerMove> vehicle = SpawnModel<DoubleCleckerMove>("enemy_double_clecker");
  ASSERT_TRUE(vehicle);
  HitLog hits;
  vehicle->botNet->Fire.AddListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
  std::vector<float> legs;
  bool driving = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const bool now = vehicle->vehicleAction.Contains("BotMoveAction");
        // Only the change from standing to driving is recorded; otherwise a leg would be entered
        // again at each of its steps.
        if (now && !driving) legs.push_back(Time::TimeSinceLevelLoad());
        driving = now;
        // The wait ends as the third leg begins, two seconds before its own hit is due, so the two
        // hits belong to the finished legs.
        return legs.size() == 3;
      },
      120))
      << "fewer than three legs";
  vehicle->botNet->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&HitLog::Hit>(&hits));
  ASSERT_EQ(hits.at.size(), 2u) << "one hit in each of the two finished legs";
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(hits.at[i] - legs[i], 2, 1.5f / 60);
  // The fixed parts add up to 6 s; the time for aiming and the drive itself come on top, so the
  // gap must be strictly larger.
  EXPECT_GT(legs[1] - legs[0], 1 + 1 + 2 + 2) << "a stop: 1 s, the aim, 1 s, 2 s and the 2 s return";
}

TEST_F(ModelAttacksTest, TheWeakPointsFirstDamageAndItsBreakEachFireOneSmokeRocketAtThePlayer) {
  auto weak = New<BM::WeakPointAttribute>();
  weak->Name = "weak_radar";
  weak->MaxHealth = weak->CurrentHealth = 100;
  weak->Hide = true;
  Kind("enemy_double_clecker")->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>({weak});
  Ref<DoubleCleckerMove> vehicle = SpawnModel<DoubleCleckerMove>("enemy_double_clecker");
  ASSERT_TRUE(vehicle);
  auto effect = vehicle->GetComponent<DoubleCleckerEffect>();
  const Ref<BotNetwork>& hub = vehicle->botNet;
  // Counts the rockets present at the moment, not those fired so far, so the steps below follow
  // each other closely enough for the first one still to be flying when the second leaves.
  auto smoke = [&] {
    int n = 0;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      n += r->target == PlayerManager::myPlayer && r->type == RocketMove::ObjectType::MiniRocket ? 1 : 0;
    return n;
  };
  const Ref<BM::WeakPointAttribute> radar = hub->Kind()->Weaknesses->front();
  const Vector3 at = hub->health->Weaknesses.front()->GetTransform()->Position();
  struct Step {
    int damage;
    int rockets;  // smoke rockets in the air after it
  };
  // Of the weak point's 100 health, 30 damage leaves 70 and fires the first rocket, another 30
  // leaves 40 and fires none, and 50 breaks it and fires the second.
  for (const Step& step : {Step{30, 1}, Step{30, 1}, Step{50, 2}}) {
    hub->BotTakeDamage(radar, 1, step.damage, at, false);
    engine.Step();
    EXPECT_EQ(smoke(), step.rockets) << "after " << step.damage;
  }
  EXPECT_TRUE(effect->lightBreak->ActiveSelf());
  EXPECT_TRUE(effect->gunColli->ActiveSelf());
}

}  // namespace
TEST_F(ModelAttacksTest, TheTwinCannonVehiclesJammerSwapsAPlayersRocketUntilItsWeakPointBreaks) {
  auto weak = New<BM::WeakPointAttribute>();
  weak->Name = "weak_radar";
  weak->MaxHealth = weak->CurrentHealth = 100;
  weak->Hide = true;
  Kind("enemy_double_clecker")->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>({weak});
  // The two rounds differ only in the broken weak point, and what is expected of the jammer is the
  // plain opposite of `broken`.
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "weak point broken" : "weak point intact");
    Ref<DoubleCleckerMove> vehicle = SpawnModel<DoubleCleckerMove>("enemy_double_clecker");
    ASSERT_TRUE(vehicle);
    const Ref<BotNetwork>& hub = vehicle->botNet;
    auto effect = vehicle->GetComponent<DoubleCleckerEffect>();
    engine.RunFrames(15);  // the effect's start-up switches the jammer on
    ASSERT_TRUE(effect->jammingRadar);
    if (broken) {
      const Vector3 at = hub->health->Weaknesses.front()->GetTransform()->Position();
      // 200 damage against 100 health breaks the weak point in a single hit.
      hub->BotTakeDamage(hub->Kind()->Weaknesses->front(), 1, 200, at, false);
      engine.Step();
      ASSERT_TRUE(effect->lightBreak->ActiveSelf());
    }
    EXPECT_EQ(effect->jammingRadar->Enabled(), !broken);
    // A player's rocket 30 m off, inside the jammer's evading distances.
    Ref<Transform> rocket = GameObject::Create("PlayerRocket")->GetTransform();
    // 10 m up and 28 m along z is a distance of about 29.7 m.
    rocket->SetPosition(vehicle->GetTransform()->Position() + Vector3(0, 10, 28));
    hub->SocketO_OnIsTargetOfRocket.Publish(rocket);
    engine.Step();
    EXPECT_EQ(effect->jammingRadar->isEvading, !broken);
    RunSeconds(0.5f);
    // A swap switches the player's rocket object off; with the jammer broken the object must stay
    // active.
    EXPECT_EQ(rocket->GetGameObject()->ActiveSelf(), broken) << "the player's rocket is swapped only while jamming";
    hub->BotTakeDamage(true, 1, 1000000, false);
    RunSeconds(1);
  }
}

// Checks one stop from arrival to departure: the aim of both guns, the paired shot, the kick of
// the barrels and the absence of a second shot.
TEST_F(ModelAttacksTest, AtAStopTheTwinCannonsFireTogetherOnThePlayerWithABarrelKickWhileTheMachineGunTracks) {
  Ref<DoubleCleckerMove> vehicle = SpawnModel<DoubleCleckerMove>("enemy_double_clecker");
  ASSERT_TRUE(vehicle);
  const Ref<Transform>& player = PlayerManager::myPlayer;
  // The angle in degrees between a part's forward direction and the player, with the heights
  // removed so that the pitch of the gun does not count.
  auto facing = [&](const Ref<Transform>& part) {
    Vector3 toPlayer = player->Position() - part->Position();
    Vector3 forward = part->Forward();
    toPlayer.y = forward.y = 0;
    return Vector3::Angle(forward, toPlayer);
  };
  auto barrelZ = [&] { return vehicle->cannonLeft->GetTransform()->LocalPosition().z; };
  // Driving has to be seen first. Before the first leg the vehicle is not moving either, and the
  // wait for a stop would end at once.
  ASSERT_TRUE(RunUntil([&] { return vehicle->vehicleAction.Contains("BotMoveAction"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !vehicle->vehicleAction.Contains("BotMoveAction"); }, 60)) << "no first stop";
  Volleys volleys;
  // The first look only makes the rockets already present known; clearing the list afterwards
  // leaves the shots of this stop alone.
  volleys.Look(vehicle->botNet);
  volleys.fired.clear();
  ASSERT_TRUE(RunUntil(
      [&] {
        volleys.Look(vehicle->botNet);
        EXPECT_LT(facing(vehicle->rotateMachineGun), 1) << "the machine gun follows the player while stopped";
        return !volleys.fired.empty();
      },
      10))
      << "no cannon shot at the stop";
  // The wait ends in the step of the first shot, so finding two here proves that the cannons fired
  // together.
  ASSERT_EQ(volleys.fired.size(), 2u) << "both cannons in the same frame";
  EXPECT_LT(facing(vehicle->rotateCannon), 1.5f) << "the turret is on the player";
  for (const Ref<RocketMove>& shell : volleys.fired) {
    EXPECT_EQ(shell->target.Get(), player.Get());
    EXPECT_EQ(shell->type, RocketMove::ObjectType::Rocket);
    EXPECT_FLOAT_EQ(shell->moveSpeed, 60);
  }
  EXPECT_GT(
      Vector3::Distance(volleys.fired[0]->GetTransform()->Position(), volleys.fired[1]->GetTransform()->Position()),
      0.5f)
      << "one from each cannon";
  engine.RunFrames(6);  // 0.1 s
  EXPECT_NEAR(barrelZ(), vehicle->cannonZPos - 0.3f, 0.02f) << "the barrels kick back";
  engine.RunFrames(20);  // 0.33 s
  EXPECT_NEAR(barrelZ(), vehicle->cannonZPos, 0.02f) << "and return";
  // Nothing more until the turret is back and the next leg has started.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looking on until the vehicle leaves adds any further shot to the list, which must still
        // hold two at the end.
        volleys.Look(vehicle->botNet);
        return vehicle->vehicleAction.Contains("BotMoveAction");
      },
      10));
  EXPECT_EQ(volleys.fired.size(), 2u);
}

}  // namespace enemies_test

// The sci-fi gunship boss in the aircraft world: its entry from 1000 units out with the first drone
// wave on the way, the hold above its attack point with the gun cycle and the barrel drones, the
// barrels thrown onto the player's surroundings, the half-health laser and its weak point, the
// other weak points, a death that leaves nothing of the boss running, and the drone's body and legs.
#include <algorithm>
#include <cmath>

#include "../PistonFighterFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/rotor/AircraftScifiDrone.h"
#include "enemies/rotor/Aircraft_Scifi_Move.h"
#include "enemies/rotor/RotorTemplates.h"
#include "enemies/rotor/ScifiDroneBodyController.h"

namespace enemies_test {
namespace {

// Each id ties a record in BotStats to the carry loads that name it and to the filter in LiveOf,
// so a new kind needs its own number in all three places.
constexpr int32_t kGunship = 1960, kBarrel = 1961, kBarrelDrone = 1962, kShootDrone = 1963;

// The fixture rebuilds the whole config for each test: the gunship with its four loads' worth of
// data, three smaller kinds and one house for the drones. A test then calls SpawnGunship with a
// start distance that picks the phase it wants, and drives the engine by hand from there.
class GunshipTest : public PistonFighterFixture {
 protected:
  // The health is even on purpose of the arithmetic: a hit of 1000 leaves exactly half, and one
  // point more leaves 999, the first value below half.
  static constexpr int kHealth = 2000, kLaserDamage = 40;
  static constexpr int kWave1 = 2, kWave2 = 2;

  void SetUp() override {
    PistonFighterFixture::SetUp();
    auto gunship = FixtureRifleman();
    gunship->Id = kGunship;
    gunship->Model = GunshipTemplates::kGunship;
    gunship->Type = 9;
    gunship->health = kHealth;
    gunship->moveSpeed = 0;
    gunship->TimeSpawn = 0;
    gunship->NotRespawn = true;
    // The weak points are added in the order of kWeakPoints, and the tests rely on index 0 being
    // the laser's, both by name and in the health component's list.
    gunship->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>();
    for (const char* name : GunshipTemplates::kWeakPoints) {
      auto w = New<BM::WeakPointAttribute>();
      w->Name = name;
      w->Hide = true;
      // Break deals 1000 to a weak point, ten times this, so a single call is enough to destroy
      // one.
      w->MaxHealth = 100;
      w->CurrentHealth = 100;
      gunship->Weaknesses->push_back(w);
    }
    gunship->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
    (*gunship->AmmoAttribute->RadiusDamageAreas)[1]->Damage = kLaserDamage;
    // Ammo and stats refer to one list, so the laser damage written just above is seen through
    // either.
    gunship->RadiusDamageAreas = gunship->AmmoAttribute->RadiusDamageAreas;
    // The barrel's amount is 1 although the gunship is expected to seat kBarrelSeats of them; only
    // the two drone entries use the amount as the size of a wave.
    gunship->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Carry(kBarrel, 1), Carry(kShootDrone, kWave1), Carry(kBarrelDrone, kWave2)});
    config->BotStats->push_back(gunship);
    // The barrel is only shootable; the drones are of the drone kind (14).
    for (auto [id, model, type, health] :
         {std::tuple{kBarrel, GunshipTemplates::kBarrel, 37, 50},
          std::tuple{kBarrelDrone, GunshipTemplates::kBarrelDrone, 14, 100},
          std::tuple{kShootDrone, AirTemplates::Aircraft().front().model.c_str(), 14, 100}}) {
      // A new record is needed on each pass. The list keeps references, so one record reused here
      // would end up as three entries with the last id.
      auto s = FixtureRifleman();
      s->Id = id;
      s->Model = model;
      s->Type = type;
      s->health = health;
      s->moveSpeed = 0;
      s->TimeSpawn = 0;
      s->NotRespawn = true;
      s->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
      s->RadiusDamageAreas = s->AmmoAttribute->RadiusDamageAreas;
      config->BotStats->push_back(s);
    }
    // The drones' house: four slots in front of the player, 12 up.
    auto drones = New<MapM::MapHouse>();
    drones->HouseIndex = 50;
    const Ref<Transform> root = TUtilities::TargetTrans()->Root();
    std::vector<Vector3> slots;
    // The slots are computed once from where the player stands during set-up and do not follow him
    // afterwards. They lie 8 and 3 units to either side, 25 ahead.
    for (float side : {-8.0f, -3.0f, 3.0f, 8.0f})
      slots.push_back(Player() + root->Forward() * 25 + root->Right() * side + Vector3(0, 12, 0));
    drones->BotDestinations = NewList<Ref<BM::Vector3D>>();
    for (Vector3 p : slots) drones->BotDestinations->push_back(VelmorExtensions::ToVector3D(p));
    // This replaces the house list in the shared config, which leaves the drones' house as its
    // only entry; the lone-drone test takes it with front().
    ConfigDataHelper::GetMapHouseConfig()->DronePositions = NewList<Ref<MapM::MapHouse>>({drones});
  }

  static Ref<BM::CarryAttribute> Carry(int32_t id, int amount) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = amount;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(id, 1)});
    return carry;
  }

  // The attack point of the gunship's house: 60 units in front of the player on the ground.
  Vector3 AttackPoint() const {
    // Subtracting the player's own height puts the point at height 0, provided the root's forward
    // is level: a player at height 1.5 gives 1.5 + 0 - 1.5. The point is worked out anew on each
    // call, so a test that compares against it needs a player who stands still.
    return Player() + TUtilities::TargetTrans()->Root()->Forward() * 60 - Vector3(0, Player().y, 0);
  }

  // A gunship with a house whose attack point is AttackPoint(); `startDistance` from its stop point
  // (0: where its enable step put it, 1000 units out).
  Ref<Aircraft_Scifi_Move> SpawnGunship(float startDistance = 0) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kGunship, {0, 100, 500});
    // A failed spawn yields an empty reference, which is why the tests assert on the result before
    // they use it.
    if (!bot) return {};
    auto house = New<MapM::MapHouse>();
    house->AttackPoint = VelmorExtensions::ToVector3D(AttackPoint());
    house->HouseIndex = 41;
    // The house has to be in place before the frames below run, because the delayed set-up reads
    // the attack point from it.
    bot->House = house;
    Ref<Aircraft_Scifi_Move> g = bot->GetComponent<Aircraft_Scifi_Move>();
    // The distance chooses the phase. 1000 leaves the first wave on board, 320 starts just outside
    // the 300 at which it launches, and 95 is well inside, so the hold comes soon.
    if (startDistance > 0) {
      const Vector3 stop = AttackPoint() + Vector3(0, g->attackPosHeight, 0);
      // Only the distance changes. The gunship stays on the line from the stop point to where it
      // was, so its direction of approach is kept.
      const Vector3 away = (bot->GetTransform()->Position() - stop).Normalized();
      bot->GetTransform()->SetPosition(stop + away * startDistance);
    }
    engine.RunFrames(8);  // the set-up runs 0.1 s after enabling
    return g;
  }
  // Runs until the gunship holds its place (no movement step left).
  bool RunToHold(const Ref<Aircraft_Scifi_Move>& g, float limit) {
    // Death clears the same pointer, so a true result means holding only while the gunship is
    // alive.
    return RunUntil([&] { return g->aircraftAct == nullptr; }, limit);
  }
  std::vector<Ref<BotNetwork>> LiveOf(int32_t statId) const {
    std::vector<Ref<BotNetwork>> out;
    // A bot without a kind is skipped instead of being read through a null reference.
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == statId) out.push_back(b);
    return out;
  }
  static Ref<BM::WeakPointAttribute> WeakPoint(const Ref<BotNetwork>& bot, const std::string& name) {
    // The search runs over the kind's own list and compares whole names; a name that is not there
    // gives an empty reference.
    for (const auto& w : *bot->Kind()->Weaknesses)
      if (w->Name.Value() == name) return w;
    return {};
  }
  // This damages the body as a whole, while Break uses the overload that takes a weak point.
  static void Hit(const Ref<BotNetwork>& bot, int damage) { bot->BotTakeDamage(true, 1, damage, false); }
  static void Break(const Ref<BotNetwork>& bot, const std::string& name) {
    bot->BotTakeDamage(WeakPoint(bot, name), 1, 1000, bot->GetTransform()->Position(), false);
  }
  // The check looks at the whole hierarchy, so a part under a hidden parent counts as not shown,
  // and so does a missing one.
  static bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
  // A rocket that has been switched off no longer counts, so this number can fall as well as rise
  // between two readings.
  static size_t LiveRockets() {
    size_t n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }
};

TEST_F(GunshipTest, AGunshipTakenAgainFromThePoolLaunchesItsFirstWaveAgain) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(320);
  ASSERT_TRUE(g);
  // The flag has to be seen set first; otherwise finding it clear after the second enabling would
  // prove nothing.
  ASSERT_TRUE(RunUntil([&] { return g->spawnDroneTurn1; }, 30));
  // Hidden and enabled again, as the pool hands out a kept gunship.
  g->GetGameObject()->SetActive(false);
  g->GetGameObject()->SetActive(true);
  // No frame has run since the enabling, so the reset must happen in the enable step itself.
  EXPECT_FALSE(g->spawnDroneTurn1);
  // The second flight starts from the far entry again and not from 320, hence the longer limit
  // than the 30 s above.
  EXPECT_TRUE(RunUntil([&] { return g->spawnDroneTurn1; }, 90));
}

TEST_F(GunshipTest, EntersFromFarLaunchesTheFirstWaveOnTheWayAndHoldsAboveItsAttackPoint) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship();
  ASSERT_TRUE(g);
  const Vector3 stop = AttackPoint() + Vector3(0, 10, 0);
  EXPECT_EQ(g->stopAttackPos, stop);
  const Vector3 start = g->GetTransform()->Position();
  // Heights are set to 0 on both sides so that this measures the distance over the ground; the
  // height is checked on its own below.
  EXPECT_NEAR(Vector3::Distance(TUtilities::SetPosY(start, 0), TUtilities::SetPosY(Player(), 0)), 1000, 2);
  EXPECT_NEAR(start.y - Player().y, 100, 2);
  EXPECT_EQ(g->droneController->barelInConfigQueue.size(), static_cast<size_t>(GunshipTemplates::kBarrelSeats));

  // The first wave leaves once the stop point is nearer than 300, not before.
  ASSERT_TRUE(RunUntil([&] { return g->spawnDroneTurn1; }, 60));
  EXPECT_LT(Vector3::Distance(g->GetTransform()->Position(), stop), g->distanceToSpawnDrone1 + 1);
  // The lower bound shows that the wave left in flight, before the braking distance was reached.
  EXPECT_GT(Vector3::Distance(g->GetTransform()->Position(), stop), g->distanceToPepareAtk);
  engine.RunFor(1.5f);
  std::vector<Ref<BotNetwork>> wave1 = LiveOf(kShootDrone);
  EXPECT_EQ(wave1.size(), static_cast<size_t>(kWave1));
  EXPECT_TRUE(LiveOf(kBarrelDrone).empty()) << "the barrel drones wait for the hold";

  ASSERT_TRUE(RunToHold(g, 60));
  EXPECT_LT(Vector3::Distance(g->GetTransform()->Position(), stop), 6) << "braked near the stop point";
  EXPECT_LE(g->tempMoveSpeed, 2);
  EXPECT_TRUE(g->bodyFloatSc->Enabled());
  // The second wave: one barrel drone a second, each sent for its own barrel.
  engine.RunFor(kWave2 * 1.0f + 0.2f);
  std::vector<Ref<BotNetwork>> wave2 = LiveOf(kBarrelDrone);
  ASSERT_EQ(wave2.size(), static_cast<size_t>(kWave2));
  for (const Ref<BotNetwork>& d : wave2) {
    Ref<AircraftScifiDroneMove> m = d->GetComponent<AircraftScifiDroneMove>();
    EXPECT_EQ(m->beginPosition, g->droneController->startTransform[0]);
    EXPECT_TRUE(m->aircraftScifiBarrel);
  }
  // Each drone of the second wave takes one barrel out of the queue as it sets out, so two drones
  // leave two fewer than a full load.
  EXPECT_EQ(g->droneController->barelInConfigQueue.size(),
            static_cast<size_t>(GunshipTemplates::kBarrelSeats - kWave2));
  EXPECT_EQ(LiveOf(kShootDrone).size(), static_cast<size_t>(kWave1)) << "the first wave is launched once";

  // The gun cycle: aim, 3 s, flash, 0.3 s, one hit, 2.5 s, and again.
  auto shots = Shots(g->botNet);
  engine.RunFor(14);
  ASSERT_GE(shots->at.size(), 2u);
  EXPECT_NEAR(shots->at[1] - shots->at[0], 5.8f, 0.5f);
}

TEST_F(GunshipTest, BarrelDronesThrowEveryBarrelOntoThePlayersSurroundingsThenFireTheirLaser) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(95);
  ASSERT_TRUE(g);
  std::vector<Ref<AircraftScifiBarrel>> barrels;
  // The barrels are collected before the hold, because the drones empty the queue as they fetch
  // them.
  for (const Ref<Transform>& b : g->droneController->barelInConfigQueue)
    barrels.push_back(b->GetComponent<AircraftScifiBarrel>());
  ASSERT_TRUE(RunToHold(g, 40));
  ASSERT_EQ(barrels.size(), static_cast<size_t>(GunshipTemplates::kBarrelSeats));
  std::vector<Vector3> blasts(barrels.size());
  std::vector<bool> seen(barrels.size(), false);
  // The condition also does the recording. It runs as the engine advances and stores a barrel's
  // position the first time its explosion is seen, since the object may not stay there until the
  // end of the run.
  auto allBlown = [&] {
    for (size_t i = 0; i < barrels.size(); ++i)
      if (!seen[i] && barrels[i]->isBooom) {
        seen[i] = true;
        blasts[i] = barrels[i]->GetTransform()->Position();
      }
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
  };
  ASSERT_TRUE(RunUntil(allBlown, 240)) << "every barrel is thrown and blows up";
  for (size_t i = 0; i < barrels.size(); ++i) {
    EXPECT_LE(Vector3::Distance(blasts[i], barrels[i]->targetPosition), 1.01f);
    // The ring of 5 to 10 units is measured over the ground, so the height of the blast plays no
    // part.
    const float fromPlayer = Vector3::Distance(TUtilities::SetPosY(blasts[i], 0), TUtilities::SetPosY(Player(), 0));
    EXPECT_GE(fromPlayer, 5) << "barrel " << i;
    EXPECT_LE(fromPlayer, 10) << "barrel " << i;
    EXPECT_FALSE(barrels[i]->barrelBody->ActiveSelf());
    EXPECT_FALSE(barrels[i]->botNet->GetGameObject()->ActiveSelf()) << "a blown barrel leaves the battle";
  }
  // Out of barrels, each drone turns to the player and fires bursts of five laser hits.
  std::vector<Ref<BotNetwork>> drones = LiveOf(kBarrelDrone);
  ASSERT_EQ(drones.size(), static_cast<size_t>(kWave2));
  std::vector<std::shared_ptr<ShotLog>> logs;
  for (const Ref<BotNetwork>& d : drones) logs.push_back(Shots(d));
  // The logs may open in mid-burst. One opened after two of the five hits gets three more, waits
  // out the 10 s pause and reaches five early in the next burst, inside the 22 s.
  engine.RunFor(22);
  for (size_t i = 0; i < drones.size(); ++i) {
    EXPECT_EQ(drones[i]->GetComponent<AircraftScifiDroneMove>()->scifiDroneState,
              AircraftScifiDroneMove::ScifiDroneState::AttackLaser);
    EXPECT_GE(logs[i]->at.size(), 5u) << "drone " << i;
  }
}

// The only drone in the battle takes a random slot of its house each time, its current one
// included.
TEST_F(GunshipTest, ALoneDronesRandomSlotMayBeTheOneItHolds) {
  // At 1000 units the first wave is still on board, which leaves the drone spawned below alone in
  // the battle.
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(1000);
  ASSERT_TRUE(g && g->droneController);
  Ref<BotNetwork> drone = SpawnOne(Manager(), kBarrelDrone, Player() + Vector3(0, 30, 40));
  ASSERT_TRUE(drone);
  ASSERT_EQ(LiveOf(kBarrelDrone).size() + LiveOf(kShootDrone).size(), 1u) << "the first wave is not out yet";
  drone->House = ConfigDataHelper::GetMapHouseConfig()->DronePositions->front();
  int again = 0;
  for (int draw = 0; draw < 40; ++draw) {
    const int held = drone->HousePosIndex;
    g->droneController->GetAttackPos(drone);
    // With four slots, an even draw repeats the held one about one time in four, so 40 draws
    // without a repeat would be a chance of roughly 1 in 100,000. A draw that left the held slot
    // out would give exactly 0.
    again += drone->HousePosIndex == held;
  }
  EXPECT_GT(again, 0);
}

TEST_F(GunshipTest, HalfHealthDeploysTheLaserAndItsWeakPointStartsTheRocketTurret) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship();
  ASSERT_TRUE(g);
  Ref<Aircraft_Scifi_Effect> e = g->GetComponent<Aircraft_Scifi_Effect>();
  const Ref<GameObject> lazeBox = g->botNet->health->Weaknesses[0]->GetGameObject();
  EXPECT_FALSE(lazeBox->ActiveSelf());
  // Exactly half is not below half.
  Hit(g->botNet, kHealth / 2);
  EXPECT_FALSE(e->isLaserAttack);
  // One more point, while the gunship is still flying in: the cannons deploy at once.
  Hit(g->botNet, 1);
  EXPECT_TRUE(e->isLaserAttack);
  // A movement step is still set, so the laser did not wait for the hold.
  EXPECT_NE(g->aircraftAct, nullptr);
  // The times from here count from the switch: 2.9 s, then 3.1 s for the weak point, 4.1 s for the
  // deployed cannons and 7 s for the first charged shot.
  engine.RunFor(2.9f);
  EXPECT_FALSE(lazeBox->ActiveSelf());
  engine.RunFor(0.2f);
  EXPECT_TRUE(lazeBox->ActiveSelf()) << "the laser's weak point shows 3 s after the switch";
  engine.RunFor(1);
  EXPECT_NEAR(g->laserGuns[0]->LocalPosition().z, Aircraft_Scifi_Move::kLaserDeployedZ[0], 0.01f);
  EXPECT_NEAR(g->laserGuns[1]->LocalPosition().z, Aircraft_Scifi_Move::kLaserDeployedZ[1], 0.01f);
  Ref<GameObject> charge = g->laserSettings[0]->ChargeObj;
  EXPECT_FALSE(charge->ActiveInHierarchy());
  engine.RunFor(2.9f);  // 7 s after the switch the first charged shot
  EXPECT_TRUE(charge->ActiveInHierarchy());
  EXPECT_TRUE(g->isLaserAttacking);

  // It fires again every 2 + 3 + 3 s while the first emitter's cannon stands.
  engine.RunFor(4);
  // At 11 s the first shot is over. The second is due at 7 + 8 = 15 s, inside the 4.5 s that the
  // next wait allows.
  EXPECT_FALSE(charge->ActiveInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return charge->ActiveInHierarchy(); }, 4.5f)) << "the second charged shot";

  // The laser's weak point breaks: the cannons go and the rocket turret fires at once.
  engine.RunFor(4);
  const size_t rocketsBefore = LiveRockets();
  // This is about 19 s after the switch, in the pause before a third shot at about 23 s. The runs
  // that follow pass that moment, so a cycle that ignored the loss of the cannons would show its
  // charge again.
  Break(g->botNet, GunshipTemplates::kWeakPoints[0]);
  EXPECT_FALSE(Shown(g->laserGuns[0]));
  EXPECT_FALSE(Shown(g->laserGuns[1]));
  EXPECT_TRUE(g->isTurretAttacking);
  EXPECT_FALSE(g->LaserStands());
  // The turret needs its 3 s lead and then 0.2 s for each rocket of the turn, so the wait grows
  // with numberOfRocketPerTurn.
  engine.RunFor(3.1f + 0.2f * static_cast<float>(g->numberOfRocketPerTurn));
  EXPECT_GT(LiveRockets(), rocketsBefore);
  // The laser cycle that was waiting ends without firing and starts no other.
  engine.RunFor(10);
  EXPECT_FALSE(charge->ActiveInHierarchy());
  EXPECT_FALSE(g->botNet->Dead);
}

TEST_F(GunshipTest, ABarrelShotDownBeforeItsThrowIsNeverThrown) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(95);
  ASSERT_TRUE(g);
  // The first and last in the queue are two different barrels, and both get the same calls below;
  // the only difference between them is that one was shot down.
  Ref<AircraftScifiBarrel> barrel = g->droneController->barelInConfigQueue.front()->GetComponent<AircraftScifiBarrel>();
  Ref<AircraftScifiBarrel> spare = g->droneController->barelInConfigQueue.back()->GetComponent<AircraftScifiBarrel>();
  Hit(barrel->botNet, 1000);
  ASSERT_TRUE(barrel->botNet->Dead);
  for (const Ref<AircraftScifiBarrel>& b : {barrel, spare}) {
    b->SetValue(1000, 0.8f, Player() + Vector3(0, -2, 8));  // as a drone hands them over
    b->RotateBarrelToThrow(Player());
  }
  engine.RunFor(3);
  // The dead barrel must ignore the order to throw altogether, not just fail to explode.
  EXPECT_FALSE(barrel->isReleaseBarrel);
  EXPECT_FALSE(barrel->isBooom);
  EXPECT_TRUE(spare->isBooom) << "a standing barrel flies its arc and blows up";
}

TEST_F(GunshipTest, ADroneSetOutWithoutABarrelRisesAndGoesStraightToItsLaser) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(95);
  ASSERT_TRUE(g);
  const Ref<Transform> launch = g->droneController->startTransform[0];
  Ref<BotNetwork> bot = SpawnOne(Manager(), kBarrelDrone, launch->Position());
  ASSERT_TRUE(bot);
  bot->GetTransform()->SetPosition(launch->Position());
  Ref<AircraftScifiDroneMove> drone = bot->GetComponent<AircraftScifiDroneMove>();
  engine.RunFrames(8);
  // The expected height is taken before the drone is sent off, since it is measured from the
  // launch point and not from wherever the drone is later.
  const float rise = bot->GetTransform()->Position().y + static_cast<float>(drone->highGetBarrel);
  // The empty second argument is the barrel: this drone is given none to fetch.
  drone->SetStartPosition(launch, {}, Player() + Vector3(0, 12, 25), g->droneController);
  // The wait stops at the first state other than Sleep, so the check below also shows that no
  // barrel state came in between.
  ASSERT_TRUE(RunUntil([&] { return drone->scifiDroneState != AircraftScifiDroneMove::ScifiDroneState::Sleep; }, 10));
  EXPECT_EQ(drone->scifiDroneState, AircraftScifiDroneMove::ScifiDroneState::AttackLaser);
  EXPECT_NEAR(bot->GetTransform()->Position().y, rise, 0.3f);
  auto shots = Shots(bot);
  engine.RunFor(10);  // the turn to the player, five shots 1 s apart; the next burst is 10 s on
  EXPECT_EQ(shots->at.size(), 5u) << "one burst of five";
}

// One row names the weak point to break and what must be left. A false in `lasers` also means that
// the turret is expected to start.
struct WeakPointCase {
  const char* name;
  bool gunLeft, gunRight, turret, lasers;  // what still stands afterwards
};

class GunshipWeakPointTest : public GunshipTest, public testing::WithParamInterface<WeakPointCase> {};

TEST_P(GunshipWeakPointTest, EachWeakPointTakesItsOwnWeapon) {
  const WeakPointCase& c = GetParam();
  Ref<Aircraft_Scifi_Move> g = SpawnGunship();
  ASSERT_TRUE(g);
  // The laser's weak point stays hidden until the laser has been deployed, so it is shown by hand
  // here to spare the half-health sequence.
  if (std::string(c.name) == GunshipTemplates::kWeakPoints[0])
    g->botNet->health->Weaknesses[0]->GetGameObject()->SetActive(true);
  Break(g->botNet, c.name);
  EXPECT_EQ(Shown(g->guns[0]), c.gunLeft);
  EXPECT_EQ(Shown(g->guns[1]), c.gunRight);
  EXPECT_EQ(g->turretCenter->ActiveInHierarchy(), c.turret);
  EXPECT_EQ(Shown(g->laserGuns[0]) && Shown(g->laserGuns[1]), c.lasers);
  EXPECT_EQ(g->isTurretAttacking, !c.lasers) << "only the laser's weak point starts the turret";
}

// The names are spelled out and must match kWeakPoints exactly, since WeakPoint finds nothing for
// any other spelling.
INSTANTIATE_TEST_SUITE_P(Gunship, GunshipWeakPointTest,
                         testing::Values(WeakPointCase{"lazeBox", true, true, true, false},
                                         WeakPointCase{"GunCenterBox", true, true, false, true},
                                         WeakPointCase{"GunLBox", false, true, true, true},
                                         WeakPointCase{"GunRBox", true, false, true, true}));

TEST_F(GunshipTest, WithBothGunsBrokenTheGunCycleEnds) {
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(95);
  ASSERT_TRUE(g && RunToHold(g, 40));
  auto shots = Shots(g->botNet);
  // One hit is awaited first, which proves that the cycle was running before the guns went.
  ASSERT_TRUE(RunUntil([&] { return !shots->at.empty(); }, 8));
  Break(g->botNet, "GunLBox");
  Break(g->botNet, "GunRBox");
  const size_t afterBreak = shots->at.size();
  // 15 s is more than two full cycles of 5.8 s, so a cycle that kept going would add at least two
  // hits and exceed the one allowed.
  engine.RunFor(15);
  EXPECT_LE(shots->at.size(), afterBreak + 1) << "at most the cycle under way still hits";
  EXPECT_FALSE(g->isGunAttacking);
}

// The parameter picks the moment of death: true while the gunship holds its place with laser and
// second wave under way, false while it is still braking.
class GunshipDeathTest : public GunshipTest, public testing::WithParamInterface<bool> {};

TEST_P(GunshipDeathTest, NothingOfTheGunshipRunsAfterItsDeath) {
  const bool holding = GetParam();
  Ref<Aircraft_Scifi_Move> g = SpawnGunship(95);
  ASSERT_TRUE(g);
  Ref<Aircraft_Scifi_Effect> e = g->GetComponent<Aircraft_Scifi_Effect>();
  if (holding) {
    ASSERT_TRUE(RunToHold(g, 40));
    Hit(g->botNet, kHealth / 2 + 1);  // the laser under way as well
    // At one drone a second, 1.5 s lies between the first and the second drone, so the launching
    // coroutine is caught at work.
    engine.RunFor(1.5f);              // the second wave still spawning
  } else {
    ASSERT_TRUE(RunUntil([&] { return g->aircraftAct == &Aircraft_Scifi_Move::PrepareStopAction; }, 10));
  }
  Hit(g->botNet, 100000);
  engine.Step();
  ASSERT_TRUE(g->botNet->Dead);
  EXPECT_EQ(g->aircraftAct, nullptr);
  // Gun, laser and drone cycles are coroutines on three components, and each has to be stopped on
  // its own; the tweens checked below are separate again.
  EXPECT_EQ(g->RunningCoroutineCount(), 0);
  EXPECT_EQ(e->RunningCoroutineCount(), 0);
  EXPECT_EQ(g->droneController->RunningCoroutineCount(), 0);
  EXPECT_FALSE(Tween::IsTweening(g->GetGameObject()));
  EXPECT_FALSE(Tween::IsTweening(g->laserGuns[0]->GetGameObject()));
  EXPECT_TRUE(g->droneController->barelInConfigQueue.empty()) << "the barrels left on board leave the battle";
  // The counts are taken after the death, as what was already out may stay. Drones must remain the
  // same in number, while rockets in flight may finish and lower theirs.
  const size_t drones = LiveOf(kBarrelDrone).size(), rockets = LiveRockets();
  auto shots = Shots(g->botNet);
  const Vector3 at = g->GetTransform()->Position();
  engine.RunFor(15);
  EXPECT_EQ(LiveOf(kBarrelDrone).size(), drones) << "no drone after death";
  EXPECT_LE(LiveRockets(), rockets) << "no rocket after death";
  EXPECT_TRUE(shots->at.empty()) << "no gun hit after death";
  EXPECT_LT(Vector3::Distance(g->GetTransform()->Position(), at), 0.01f) << "no movement after death";
}

INSTANTIATE_TEST_SUITE_P(Gunship, GunshipDeathTest, testing::Bool());

// ---- the drone's body and legs

class DroneBodyTest : public GunshipTest {
 protected:
  // The drone is made straight from its template and not through the manager, so the tests call
  // its body and leg controllers directly with no battle behaviour in between.
  Ref<GameObject> Drone() {
    Ref<GameObject> d = Templates::Instantiate(std::string("Bot/") + GunshipTemplates::kBarrelDrone, {0, 30, 0},
                                               Quaternion::Identity());
    return d;
  }
};

TEST_F(DroneBodyTest, TheLegGrabClosesAllRowsThenFoldsTheLowerOnes) {
  Ref<GameObject> d = Drone();
  Ref<ScifiDroneLegController> legs = d->GetComponent<ScifiDroneLegController>();
  legs->HandleDroneLegPickUp();
  engine.RunFor(0.4f);
  // This part turns to the negative of the row's value. On the way to 30 it passes -20, although
  // it ends at +25 once the row has folded back to -25.
  EXPECT_LT(TUtilities::ConvertAngle180(legs->MiddleLegList[1]->LocalEulerAngles().z), -20) << "closing toward 30";
  engine.RunFor(0.6f);
  // The first two parts take the negated value and the third takes it as it is: 30 gives -30, -30
  // and 30, while -25 gives 25, 25 and -25. ConvertAngle180 is needed because Euler angles can
  // read 330 for -30.
  for (const auto& [row, value] : {std::pair{&legs->HighLegList, 30.0f}, std::pair{&legs->MiddleLegList, -25.0f},
                                   std::pair{&legs->LowLegList, -25.0f}}) {
    const std::vector<Ref<Transform>>& parts = *row;
    EXPECT_NEAR(TUtilities::ConvertAngle180(parts[0]->LocalEulerAngles().x), -value, 0.5f);
    EXPECT_NEAR(TUtilities::ConvertAngle180(parts[1]->LocalEulerAngles().z), -value, 0.5f);
    EXPECT_NEAR(TUtilities::ConvertAngle180(parts[2]->LocalEulerAngles().z), value, 0.5f);
  }
}

TEST_F(DroneBodyTest, TheThrowSwingReleasesAfterOnePointTwoSecondsUnlessTheDroneDies) {
  for (bool dies : {false, true}) {
    Ref<GameObject> d = Drone();
    Ref<ScifiDroneBodyController> body = d->GetComponentInChildren<ScifiDroneBodyController>();
    // The flap is started first, so the swing has to run beside it; both are still checked to
    // finish on time.
    body->HandleRotateAlternateWingDrone(45, 1);  // a wing flap under way does not hold the swing up
    body->HandleAttackBarrel();
    engine.RunFor(0.5f);
    EXPECT_LT(TUtilities::ConvertAngle180(body->GetTransform()->LocalEulerAngles().x), 0) << "swinging down";
    // The death falls 0.5 s into the swing. The checks at 1.1 s and 1.3 s lie on either side of
    // the release, which must then not come at all.
    if (dies) body->OnDroneDead();
    engine.RunFor(0.6f);
    EXPECT_FALSE(body->isRelease);
    engine.RunFor(0.2f);
    EXPECT_EQ(body->isRelease, !dies);
    if (!dies) {
      EXPECT_NEAR(TUtilities::ConvertAngle180(body->GetTransform()->LocalEulerAngles().x), 0, 0.5f);
      // This brings the total to 1.6 s, just past the 1.5 s that the flap takes.
      engine.RunFor(0.3f);  // the flap: 1 s out to 45 degrees, half a second back
      EXPECT_NEAR(TUtilities::ConvertAngle180(body->wingLeft->LocalEulerAngles().x), 0, 0.5f);
    }
    GameObject::Destroy(d);
  }
}

}  // namespace
}  // namespace enemies_test

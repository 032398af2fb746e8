/*
 * Steps a simulated battle and checks how hovering drones, and a leader carrying three laser
 * drones, choose slots, fly, aim, fire and leave the battle. The fixture adds the drone records to
 * the shared battle config; a test then builds a house of slots around the player, spawns a drone
 * into it and runs time until a condition holds. Conditions passed to RunUntil often record peaks
 * or first times as they are polled, so that one run yields both the event and its history. Hits
 * are read from a shot log attached to a drone, and kills from the death record by the drone's id.
 * The group tests share a second fixture that spawns the leader, waits for its drones and attaches
 * a log to each.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../PistonFighterFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/projectile/Explosion.h"
#include "enemies/air/BusterDrone_Shoot_Move.h"
#include "enemies/air/DroneMove.h"
#include "enemies/air/DroneScifiMove.h"
#include "enemies/air/PBRDroneGroup.h"
#include "enemies/rotor/RotorTemplates.h"
#include "engine/anim/Controller.h"
#include "engine/nav/Steering.h"

namespace enemies_test {
namespace {

// The hovering drones' world: a statistics record per drone model (ids 2100 on, the drone kind,
// 300 health) and a drone house whose slots the test chooses.
class DroneTest : public PistonFighterFixture {
 protected:
  static constexpr int32_t kDroneKind = 14;
  static constexpr int32_t kHouseIndex = 7;
  // The record with the first id carries kGroupDrones laser drones and the other is given no load
  // here. Both ids must stay clear of the per-model ids, which count up from 2100: a hundred and
  // first model would collide with kGroup.
  static constexpr int32_t kGroup = 2200, kEmptyGroup = 2201;
  static constexpr int kGroupDrones = 3;

  // The id follows from the model's place in DroneTemplates::Models(), so the third model gets
  // 2102. SetUp uses the same mapping to fill the records, which is why a test can spawn a drone
  // and look up its deaths by model name alone. An unknown name gives -1, which matches none of
  // the records added here.
  static int32_t DroneId(const std::string& model) {
    const auto& all = DroneTemplates::Models();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].frame.model == model) return 2100 + static_cast<int32_t>(i);
    return -1;
  }

  void SetUp() override {
    // The base set-up has to come first, since the records below are appended to the config's
    // BotStats list.
    PistonFighterFixture::SetUp();
    for (const DroneModel& m : DroneTemplates::Models()) {
      auto s = FixtureRifleman();
      s->Id = DroneId(m.frame.model);
      s->BotName = m.frame.model;
      s->Model = m.frame.model;
      s->Type = kDroneKind;
      s->health = 300;
      s->moveSpeed = 0;
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
    auto group = FixtureRifleman();
    group->Id = kGroup;
    group->Model = "enemy_drone_group";
    group->Type = kDroneKind;
    group->health = 1000;
    group->moveSpeed = 0;
    group->TimeSpawn = 0;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    // One spawn entry with a count of three, so the leader brings three laser drones; MakeGroup
    // asserts that number before a group test goes on.
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(DroneId("enemy_drone_laser"), kGroupDrones)});
    group->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(group);
    auto empty = FixtureRifleman();
    empty->Id = kEmptyGroup;
    empty->Model = "enemy_drone_group";
    empty->Type = kDroneKind;
    empty->health = 1000;
    empty->TimeSpawn = 0;
    config->BotStats->push_back(empty);
  }

  // A drone house with slots at these offsets from the player.
  static Ref<MapM::MapHouse> House(const std::vector<Vector3>& offsets) {
    // The points are stored as absolute world positions, taken from where the player stands at
    // this moment. If the player moved later, the slots would stay where they are.
    auto house = New<MapM::MapHouse>();
    house->BotDestinations = NewList<Ref<MapM::Vector3D>>();
    for (Vector3 o : offsets) {
      const Vector3 p = Player() + o;
      house->BotDestinations->push_back(V(p.x, p.y, p.z));
    }
    house->HouseIndex = kHouseIndex;
    return house;
  }
  // Converts the stored point back to floats for distance checks. The index must lie within the
  // list, so the slot test asserts the range of HousePosIndex before calling this.
  static Vector3 Slot(const Ref<MapM::MapHouse>& house, int index) {
    const auto& p = (*house->BotDestinations)[index];
    return {static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)};
  }

  // A drone of the model at `at` in `house`, before its start (0.5 s after enabling).
  Ref<BotNetwork> SpawnDrone(const std::string& model, const Ref<MapM::MapHouse>& house, Vector3 at) {
    // `at` is a world position, unlike the offsets given to House. A failed spawn is handed back
    // as it is, so the calling test can assert on it with its own trace.
    Ref<BotNetwork> bot = SpawnOne(Manager(), DroneId(model), at);
    if (!bot) return bot;
    // Half a turn about y makes the drone look toward negative z, back from the slots ahead of the
    // player.
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    // The house must be assigned before the delayed start runs, because the first slot is drawn
    // then: the turret test reads a chosen HousePosIndex after only 0.6 s.
    bot->House = house;
    return bot;
  }
  // Looks the component up by its base class, so it serves both the turret and the buster. The
  // laser drone flies with DroneScifiMove instead and gives null here, which the electric rocket
  // test uses to pick its branch.
  static Ref<HoverDroneMoveBase> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<HoverDroneMoveBase>(); }
};

// ---- the slot choice

TEST_F(DroneTest, ADroneTakesTheLowestFreeSlotOfItsHouseUntilTheHouseIsSeventyPercentFull) {
  // The share that decides between lowest free and random counts only the other drones. With four
  // slots, others on 0 and 1 make 50 %, so the lowest free slot, 2, is taken; others on 0, 1 and 3
  // make 75 %, so the draw is random. In the last row 2 of 3 is 67 %, below the limit, but the
  // drone's own slot 0 counts as held too, so none is free and the draw is random again.
  struct Row {
    const char* what;
    int slots;
    int own;                  // the choosing drone's slot before the choice
    std::vector<int> others;  // the slots of the other drones of its house
    int expected;             // -1: a random slot
  } rows[] = {
      {"the only drone of the battle", 4, 3, {}, -1},
      {"a second drone", 4, 3, {0}, 1},
      {"a third drone", 4, 3, {0, 1}, 2},
      {"a house more than 70 % full", 4, 2, {0, 1, 3}, -1},
      {"every slot held", 3, 0, {1, 2}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Vector3> offsets;
    // Slots lie 10 apart, at x offsets -15, -5, 5 and 15 for four of them, so a match within 1e-3
    // can belong to one slot only.
    for (int i = 0; i < row.slots; ++i) offsets.push_back({-15.0f + 10.0f * static_cast<float>(i), 20, 40});
    Ref<MapM::MapHouse> house = House(offsets);
    std::vector<Ref<BotNetwork>> made;
    for (int held : row.others) {
      Ref<BotNetwork> other = SpawnDrone("enemy_drone_turret", house, {0, 30, 80});
      ASSERT_TRUE(other);
      // The held slot is written directly, so that a row does not depend on what this drone would
      // have drawn for itself.
      other->HousePosIndex = held;
      made.push_back(other);
    }
    Ref<BotNetwork> bot = SpawnDrone("enemy_drone_turret", house, {0, 30, 80});
    ASSERT_TRUE(bot);
    made.push_back(bot);
    bot->HousePosIndex = row.own;
    // Passing false draws a new slot and stores its index on the drone; passing true, as below,
    // gives back the current destination. The result is optional because a house may have no point
    // to offer.
    const std::optional<Vector3> chosen = Mover(bot)->Destination(false);
    ASSERT_TRUE(chosen);
    ASSERT_GE(bot->HousePosIndex, 0);
    ASSERT_LT(bot->HousePosIndex, row.slots);
    EXPECT_LT(Vector3::Distance(*chosen, Slot(house, bot->HousePosIndex)), 1e-3f) << "the stored slot is the point";
    // For a random row only the checks above apply: the index is in range and the returned point
    // belongs to it.
    if (row.expected >= 0) {
      EXPECT_EQ(bot->HousePosIndex, row.expected);
    }
    EXPECT_LT(Vector3::Distance(*Mover(bot)->Destination(true), Mover(bot)->destination), 1e-3f)
        << "the old position is the current destination";
    // All rows share one house index, so this row's drones are taken out, and a step run, before
    // the next row places its own.
    for (const Ref<BotNetwork>& b : made) Manager()->HideBot(b, false, 0);
    engine.Step();
  }
}

// With two slots and no other drone each call is a random draw that does not exclude the held
// slot. The test needs both outcomes among 40 draws; if the slots are equally likely, missing one
// of them has a chance of about 1 in 2 to the power 39.
TEST_F(DroneTest, ALoneDronesRandomSlotMayBeTheOneItHolds) {
  Ref<MapM::MapHouse> house = House({{-10, 20, 40}, {10, 20, 40}});
  Ref<BotNetwork> bot = SpawnDrone("enemy_drone_turret", house, {0, 30, 80});
  ASSERT_TRUE(bot);
  int kept = 0;
  for (int i = 0; i < 40; ++i) {
    const int held = bot->HousePosIndex;
    ASSERT_TRUE(Mover(bot)->Destination(false));
    if (bot->HousePosIndex == held) ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 40);
}

// ---- the hovering turret drone

TEST_F(DroneTest, TheTurretDroneGlidesToItsSlotTurnsAimsFiresOneBurstAndFliesOn) {
  InfoExtensions::SetProtect(1000);
  Ref<MapM::MapHouse> house = House({{-10, 8, 40}, {10, 8, 40}});
  // The start is some 200 m from the slots, which leaves a long enough leg to reach top speed and
  // still show the braking.
  Ref<BotNetwork> bot = SpawnDrone("enemy_drone_turret", house, {0, 40, 250});
  ASSERT_TRUE(bot);
  Ref<DroneMove> m = bot->GetComponent<DroneMove>();
  std::shared_ptr<ShotLog> shots = Shots(bot);
  // Just past the 0.5 s start delay, so the slot has been drawn but the flight has hardly begun.
  RunSeconds(0.6f);
  const int firstSlot = bot->HousePosIndex;
  const Vector3 slot = Slot(house, firstSlot);
  float maxPitch = 0, minPitch = 0, lastPitch = 0, lastSpeed = 0, topSpeed = 0;
  // The condition doubles as a recorder: it keeps the pitch and speed extremes of the flight, and
  // the last values seen are those at arrival.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Euler angles may read 350 for a nose 10 degrees up. The signed form turns that into -10,
        // without which the minimum would not show the braking pitch.
        const float pitch = TUtilities::ConvertAngle180(bot->GetTransform()->EulerAngles().x);
        maxPitch = std::max(maxPitch, pitch);
        minPitch = std::min(minPitch, pitch);
        lastPitch = pitch;
        topSpeed = std::max(topSpeed, m->currentSpeed);
        lastSpeed = m->currentSpeed;
        return m->attacking;
      },
      30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), slot), 0.5f);
  EXPECT_NEAR(topSpeed, m->moveSpeed, 1e-3f) << "the speed ramps up to the cap";
  EXPECT_LT(lastSpeed, 0.5f) << "capped by the distance left on arrival";
  EXPECT_GT(maxPitch, 5) << "nose down while speeding up";
  EXPECT_LT(minPitch, -5) << "nose up while braking";
  EXPECT_GE(lastPitch, -0.5f) << "levelled by the slot";
  EXPECT_TRUE(shots->at.empty());
  // The body turns to the player, then the gun, then one burst: the hit halfway through it.
  bool muzzleSeen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The muzzle is sampled before the shot log is tested, so a flash that is on at the moment
        // of the hit is still noticed.
        muzzleSeen = muzzleSeen || m->muzzle->ActiveSelf();
        return !shots->at.empty();
      },
      15));
  EXPECT_TRUE(muzzleSeen);
  const float hitAt = shots->at.front();
  EXPECT_LT(Vector3::Angle(m->rotaBody->Forward(), m->PlayerAtBodyHeight() - m->rotaBody->Position()), 25);
  // Waits for the burst to end, so that the time left after the hit can be compared with half of
  // attackTime. A burst of 2 s, for example, would hit at 1 s and go dark 1 s later.
  ASSERT_TRUE(RunUntil([&] { return !m->muzzle->ActiveSelf(); }, 2));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - hitAt, m->attackTime / 2, 2 * kFrame);
  EXPECT_EQ(shots->at.size(), 1u) << "one hit per burst";
  engine.Step();
  // The small count shows the slot draw has only just happened, within three frames of the burst's
  // end.
  EXPECT_LT(m->CountTime, 3 * kFrame) << "a lone drone draws a slot again after its burst";
  // A drawn slot other than the held one is flown to first; the held one is fired from again.
  if (bot->HousePosIndex != firstSlot) {
    EXPECT_FALSE(m->attacking);
  }
  // Later legs pitch by speed and level off at the slot; the drone fires again there.
  ASSERT_TRUE(RunUntil([&] { return shots->at.size() >= 2; }, 30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), Slot(house, bot->HousePosIndex)), 0.6f);
}

TEST_F(DroneTest, ATurretDroneAboveThePlayerSinksTwoMetresAtATimeUntilItsGunBears) {
  InfoExtensions::SetProtect(1000);
  // Right above the player: the gun, level with the body, is far off the player below.
  Ref<MapM::MapHouse> house = House({{0, 30, 6}});
  // The house has a single slot, so the random draw can only pick that one, 30 m above the player
  // and 6 m ahead.
  Ref<BotNetwork> bot = SpawnDrone("enemy_drone_turret", house, {0, 30, 40});
  ASSERT_TRUE(bot);
  Ref<DroneMove> m = bot->GetComponent<DroneMove>();
  std::shared_ptr<ShotLog> shots = Shots(bot);
  RunSeconds(0.6f);
  // Collects each different destination height over the player, rounded to whole metres. Sinking
  // twice gives 30, 28 and 26, which meets the minimum of three entries.
  std::set<int> heights;
  ASSERT_TRUE(RunUntil(
      [&] {
        heights.insert(static_cast<int>(std::lround(m->destination.y - Player().y)));
        return !shots->at.empty();
      },
      120));
  ASSERT_GE(heights.size(), 3u);
  for (int h : heights) EXPECT_EQ((30 - h) % 2, 0) << h << " m above the player: whole 2 m steps";
  // Measured on the frame of the first hit: the gun may fire only once it points within 3 degrees
  // of the aim point. The extra 1e-3 absorbs rounding.
  const float aimed = Vector3::Angle(m->gunRota->Forward(), m->AimPoint() - m->gunRota->Position());
  EXPECT_LT(aimed, 3 + 1e-3f);
  // The set is sorted, so its first entry is the lowest height reached.
  EXPECT_LT(*heights.begin(), 30);
}

// ---- the buster drone

TEST_F(DroneTest, TheBusterDroneRisesThenAttacksWithFiveLaserShotsAGunHitAndAPause) {
  InfoExtensions::SetProtect(1000);
  Ref<MapM::MapHouse> house = House({{0, 10, 40}, {12, 10, 40}});
  Ref<BotNetwork> bot = SpawnDrone("enemy_drone_buster", house, {0, 20, 100});
  ASSERT_TRUE(bot);
  Ref<BusterDrone_Shoot_Move> m = bot->GetComponent<BusterDrone_Shoot_Move>();
  std::shared_ptr<ShotLog> shots = Shots(bot);
  ASSERT_TRUE(RunUntil([&] { return m->attacking; }, 30));
  // The arrival height is the reference for the climb. It is taken before the vertical moves
  // begin, because afterwards the drone no longer sits level with its slot.
  const float arrivedY = bot->GetTransform()->Position().y;
  // The first vertical move is a rise, 2 s after arriving.
  float highest = arrivedY;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, bot->GetTransform()->Position().y);
        return m->isAttacking;
      },
      8));
  EXPECT_GT(highest, arrivedY + 0.5f) << "risen before the first attack";
  EXPECT_TRUE(shots->at.empty());
  // Shots at 0.5 .. 4.5 s after the aim, the gun hit at 5 s, the laser out at 8 s.
  float aimedAt = -1, laserOffAt = -1;
  bool laserSeen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Aiming counts as finished on the first frame whose action list no longer holds
        // RotaGunToTarget; all the times below are measured from there.
        if (aimedAt < 0 && !m->droneAction.Contains("RotaGunToTarget")) aimedAt = Time::TimeSinceLevelLoad();
        const bool on = m->laserBeamSc->GetGameObject()->ActiveSelf();
        laserSeen = laserSeen || on;
        // The beam is off before the first shot as well, so being off counts only after it has
        // been seen on.
        if (laserSeen && !on && laserOffAt < 0) laserOffAt = Time::TimeSinceLevelLoad();
        return !m->isAttacking;
      },
      20));
  ASSERT_GE(aimedAt, 0);
  // The count is asserted fatally because the loop below indexes six entries.
  ASSERT_EQ(shots->at.size(), 6u) << "five laser shots and a gun hit";
  // Five shots one second apart starting at 0.5 s, then the gun hit at 5 s, half a second after
  // the last of them. Three frames of slack cover the sampling of the aim and of the hits.
  const float expected[] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(shots->at[i] - aimedAt, expected[i], 3 * kFrame) << "hit " << i;
  EXPECT_NEAR(laserOffAt - aimedAt, 8, 3 * kFrame);
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), m->destination), 1.5f)
      << "held at its slot through the vertical moves";
}

TEST_F(DroneTest, AGroupDroneNeverMovesOrAttacksByItself) {
  for (const char* model : {"enemy_drone_turret", "enemy_drone_buster"}) {
    SCOPED_TRACE(model);
    Ref<MapM::MapHouse> house = House({{0, 10, 40}});
    const Vector3 at{5, 20, 90};
    Ref<BotNetwork> bot = SpawnDrone(model, house, at);
    ASSERT_TRUE(bot);
    // The flag is set before the delayed start, so the start already runs as a group member's and
    // begins no flight. Ten seconds then pass with neither a move nor a hit.
    Mover(bot)->isGroupDrone = true;
    std::shared_ptr<ShotLog> shots = Shots(bot);
    RunSeconds(10);
    EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), at), 1e-3f);
    EXPECT_TRUE(shots->at.empty());
    // pathPercent is checked against its range from 0 to 0.4 only, not against one value.
    EXPECT_GE(Mover(bot)->pathPercent, 0);
    EXPECT_LE(Mover(bot)->pathPercent, 0.4f);
    Manager()->HideBot(bot, false, 0);
    engine.Step();
  }
}

// ---- effects and failures

TEST_F(DroneTest, AnElectricRocketKillsADroneAtAnyHealthWhileFlameAndFrostLeaveItFlying) {
  for (const char* model : {"enemy_drone_turret", "enemy_drone_buster", "enemy_drone_laser"}) {
    SCOPED_TRACE(model);
    Ref<BotNetwork> bot = SpawnDrone(model, House({{0, 10, 40}}), {0, 20, 90});
    ASSERT_TRUE(bot);
    RunSeconds(1);
    // The baseline is read after a second of normal running, just before the effects, so a loss
    // can come only from what follows.
    const int health = bot->Health;
    for (EffectType harmless : {EffectType::Flame, EffectType::Frozen})
      bot->SocketO_OnGetEffect.Publish(static_cast<int>(harmless), Ref<GameObject>());
    RunSeconds(2);
    EXPECT_EQ(bot->Health, health) << "no sustained damage";
    EXPECT_FALSE(bot->Dead);
    EXPECT_TRUE(bot->GetComponent<HoverDroneEffectBase>()->floatBody->Enabled()) << "bobbing while alive";
    // Dead is checked right after the publish with no step between, so the kill must happen inside
    // the event handler itself.
    bot->SocketO_OnGetEffect.Publish(static_cast<int>(EffectType::Electricity), Ref<GameObject>());
    EXPECT_TRUE(bot->Dead);
    // Each model has its own id, so one death is expected in each pass although the loop shares
    // one death record.
    EXPECT_EQ(deaths->ByPlayer(DroneId(model)), 1);
    // The turret and buster must lose both their base movement and their actions on death. A null
    // mover means the laser drone, whose only list checked is its own droneAction.
    if (Ref<HoverDroneMoveBase> m = Mover(bot)) {
      EXPECT_TRUE(m->baseMove.Empty());
      EXPECT_TRUE(m->droneAction.Empty());
    } else {
      EXPECT_TRUE(bot->GetComponent<DroneScifiMove>()->droneAction.Empty());
    }
    EXPECT_FALSE(bot->GetComponent<HoverDroneEffectBase>()->floatBody->Enabled()) << "bobbing off";
  }
}

TEST_F(DroneTest, ADroneWithNowhereToFlyIsTakenOutWithoutAKillAndTheReasonLogged) {
  for (const char* model : {"enemy_drone_turret", "enemy_drone_buster"}) {
    SCOPED_TRACE(model);
    int errors = 0;
    // Counts only errors whose text mentions the house destination, so unrelated log lines do not
    // disturb the expected single report. The handler refers to the local counter.
    auto previous = Debug::SetHandler([&](LogLevel level, const std::string& message) {
      if (level == LogLevel::Error && message.find("house destination") != std::string::npos) ++errors;
    });
    auto empty = New<MapM::MapHouse>();
    // The house is present but its slot list is empty: this tests having no point to choose, not
    // having no house.
    empty->BotDestinations = NewList<Ref<MapM::Vector3D>>();
    Ref<BotNetwork> bot = SpawnDrone(model, empty, {0, 20, 90});
    ASSERT_TRUE(bot);
    // Three seconds cover the 0.5 s start delay, after which the drone finds no slot and is
    // removed.
    const bool gone = RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 3);
    Debug::SetHandler(previous);
    EXPECT_TRUE(gone) << "not left frozen in the sky";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(deaths->ByPlayer(DroneId(model)), 0) << "no free kill";
  }
}

// ---- the drone group

TEST_F(DroneTest, TheFigureEightLiesOnItsSideThroughTheCentreTwice) {
  Ref<GameObject> centre = GameObject::Create("Centre");
  const Vector3 C{3, 20, -4};
  // The quarter turn sets the centre's axes apart from the world's, so keys built along world axes
  // instead of the centre's would miss.
  centre->GetTransform()->SetPositionAndRotation(C, Quaternion::Euler(0, 90, 0));
  const Ref<Transform>& t = centre->GetTransform();
  const Vector3 R = t->Right(), U = t->Up(), F = t->Forward();
  // W is the reach to either side, H the full height, T the length of a tangent and Z the shift
  // along the centre's forward axis. The second key, for instance, lies 2.5 right, 2.5 down and
  // 2.5 forward of the centre.
  const float W = 5, H = 5, T = 1.8f, Z = 2.5f;
  const std::vector<BezierPointValue> keys = PBRDroneGroup::SpawmEightNumberPath(*t, W, H, T, Z);
  ASSERT_EQ(keys.size(), 8u);
  // Rows follow the order of flight: down through the centre, round the right loop, down through
  // the centre again, then round the left loop. The back tangent is expected to mirror the forward
  // one, which keeps the curve smooth at each key.
  struct Row {
    Vector3 at, ahead;  // the key, and its forward tangent less the key
  } rows[] = {{C, -U * T},        {C + R * (W / 2) - U * (H / 2) + F * Z, R * T},
              {C + R * W, U * T}, {C + R * (W / 2) + U * (H / 2) - F * Z, -R * T},
              {C, -U * T},        {C - R * (W / 2) - U * (H / 2) - F * Z, -R * T},
              {C - R * W, U * T}, {C - R * (W / 2) + U * (H / 2) + F * Z, R * T}};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Vector3::Distance(keys[i].Pos, rows[i].at), 1e-4f);
    EXPECT_LT(Vector3::Distance(keys[i].ForwardTangent, rows[i].at + rows[i].ahead), 1e-4f);
    EXPECT_LT(Vector3::Distance(keys[i].BackTangent, rows[i].at - rows[i].ahead), 1e-4f);
  }
  // Run as a closed path: the centre at the start and halfway, the sides a quarter either way,
  // 2W across and about H high.
  const BezierTrans path(keys);
  // Eight keys on a closed path give eight equal parts, so key 2 is reached at 0.25, key 4 at 0.5
  // and key 6 at 0.75.
  EXPECT_LT(Vector3::Distance(path.GetBezierPointAllPoint(0), C), 1e-4f);
  EXPECT_LT(Vector3::Distance(path.GetBezierPointAllPoint(0.5f), C), 1e-4f);
  EXPECT_LT(Vector3::Distance(path.GetBezierPointAllPoint(0.25f), C + R * W), 1e-4f);
  EXPECT_LT(Vector3::Distance(path.GetBezierPointAllPoint(0.75f), C - R * W), 1e-4f);
  // Both extremes may start at zero since the path passes through the centre. The upper and lower
  // keys lie 2.5 above and below it, giving a span of about 5.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 400; ++i) {
    const float up = Vector3::Dot(path.GetBezierPointAllPoint(static_cast<float>(i) / 400) - C, U);
    lowest = std::min(lowest, up);
    highest = std::max(highest, up);
  }
  EXPECT_NEAR(highest - lowest, H, 1);
}

// Holds the leader, its house and the shot logs for the group tests. MakeGroup must run first, as
// the pointers are empty until then.
class DroneGroupTest : public DroneTest {
 protected:
  // The group at `at` in a two-slot house ahead of the player, its drones spawned.
  void MakeGroup(Vector3 at) {
    house = House({{-12, 15, 50}, {12, 15, 50}});
    // The leader is spawned by its own id rather than through SpawnDrone, which looks ids up by
    // model name and would not find the group record.
    bot = SpawnOne(Manager(), kGroup, at);
    ASSERT_TRUE(bot);
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    bot->House = house;
    group = bot->GetComponent<PBRDroneGroup>();
    // Long enough for the leader to spawn its drones, yet short enough that they are still close
    // to their starting places, which one test measures.
    RunSeconds(0.15f);
    ASSERT_EQ(group->droneChilList.size(), static_cast<size_t>(kGroupDrones));
    for (const Ref<DroneScifiMove>& d : group->droneChilList) shots.push_back(Shots(d->botNet));
  }
  // Sums over the logs taken at set-up rather than over the current drones, so hits of a drone
  // that has since died still count.
  size_t Hits() const {
    size_t n = 0;
    for (const auto& s : shots) n += s->at.size();
    return n;
  }
  Ref<MapM::MapHouse> house;
  Ref<BotNetwork> bot;
  Ref<PBRDroneGroup> group;
  std::vector<std::shared_ptr<ShotLog>> shots;
};

TEST_F(DroneGroupTest, TheGroupStrikesAtItsFirstSlotThenFiresWithAllDronesAtTheNextAndRelocates) {
  InfoExtensions::SetProtect(1000);
  const Vector3 at{0, 25, 120};
  MakeGroup(at);
  EXPECT_EQ(bot->totalDamageScale, 0) << "the leader takes no damage";
  // Drone 0 starts 5 back along z from its place on the leader's circle, drone 1 on it, drone 2
  // 5 forward (the leader has not moved before its set-up).
  const float shifts[] = {-5, 0, 5};
  for (int i = 0; i < kGroupDrones; ++i) {
    SCOPED_TRACE(i);
    const Ref<DroneScifiMove>& d = group->droneChilList[i];
    // Places are 72 degrees apart on a circle of radius 3 in the plane facing along z. Drone 0 is
    // straight above the leader; with its shift of -5 it belongs at (0, 28, 115). Drone 1, turned
    // by 72 degrees, is about 2.85 to the side and 0.93 up.
    const Vector3 onCircle =
        Quaternion::AngleAxis(72.0f * static_cast<float>(i), Vector3::Forward()) * Vector3(0, 3, 0);
    const Vector3 place = at + onCircle + Vector3(0, 0, shifts[i]);
    EXPECT_LT(Vector3::Distance(d->GetTransform()->Position(), place), 0.5f);
    EXPECT_TRUE(d->followPos);
  }
  // Kept now because the leader's destination changes once it relocates.
  const Vector3 firstSlot = group->destination;
  ASSERT_TRUE(RunUntil([&] { return group->StopToShowLaser; }, 30)) << "the first arrival strikes";
  EXPECT_LE(Vector3::Distance(bot->GetTransform()->Position(), firstSlot), 1);
  for (const Ref<DroneScifiMove>& d : group->droneChilList) {
    EXPECT_TRUE(d->laserBeamSc->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(d->attacking) << "no gun attack on the strike's arrival";
  }
  // RunUntil stopped as the flag rose, so this is the start of the strike to within a frame, and
  // the wait below measures how long it lasts.
  const float strikeAt = Time::TimeSinceLevelLoad();
  ASSERT_TRUE(RunUntil([&] { return !group->StopToShowLaser; }, 3));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - strikeAt, group->timeShowLaser, 2 * kFrame);
  EXPECT_TRUE(group->callFighter->bombStartPos) << "the bomber is called";
  for (const Ref<DroneScifiMove>& d : group->droneChilList) EXPECT_FALSE(d->laserBeamSc->GetGameObject()->ActiveSelf());
  // On to the other slot, where every drone fires once; then the leader relocates again.
  ASSERT_TRUE(RunUntil([&] { return group->numberChilAttackDone == kGroupDrones || Hits() > 3; }, 60));
  EXPECT_EQ(Hits(), static_cast<size_t>(kGroupDrones)) << "one hit per drone";
  for (const auto& s : shots) EXPECT_EQ(s->at.size(), 1u);
  EXPECT_TRUE(group->droneAction.Contains("DroneMoveOnLive")) << "all attacks done: a new slot";
  EXPECT_FALSE(group->HaveChildead);
}

TEST_F(DroneGroupTest, ALostDroneTurnsTheGroupToTheFigureEightAndTheLastDeathEndsTheLeader) {
  InfoExtensions::SetProtect(1000);
  MakeGroup({0, 25, 120});
  // Past the first strike, during a later flight.
  ASSERT_TRUE(RunUntil([&] { return group->StopToShowLaser; }, 30));
  ASSERT_TRUE(RunUntil([&] { return !group->StopToShowLaser; }, 3));
  ASSERT_TRUE(group->droneAction.Contains("DroneMoveOnLive"));
  const Vector3 where = bot->GetTransform()->Position();
  // A reference of its own is needed because the death removes the drone from droneChilList, after
  // which the front is another drone.
  Ref<DroneScifiMove> lost = group->droneChilList.front();
  // The damage far exceeds a drone's 300 health, so a single hit kills. The checks that follow run
  // without a step, so the group must react during the death itself.
  lost->botNet->BotTakeDamage(true, 1, 100000, false);
  EXPECT_EQ(group->droneChilList.size(), static_cast<size_t>(kGroupDrones - 1));
  EXPECT_TRUE(group->HaveChildead);
  EXPECT_FALSE(group->droneAction.Contains("DroneMoveOnLive")) << "the leader stops where it is";
  EXPECT_TRUE(group->droneAction.Contains("MoveChilToStartPath"));
  EXPECT_LT(Vector3::Distance(group->bezierTrans.GetBezierPointAllPoint(0), where), 1e-3f);
  // The survivors are renumbered from the front of the shortened list and spaced a tenth of the
  // path apart: 0 for the first and 0.1 for the second.
  for (size_t i = 0; i < group->droneChilList.size(); ++i)
    EXPECT_FLOAT_EQ(group->droneChilList[i]->pathPercent, 0.1f * static_cast<float>(i));
  // The survivors gather on the path, then fly it and fire near its middle and its end.
  ASSERT_TRUE(RunUntil([&] { return group->droneAction.Contains("MoveChilFollowPath"); }, 30));
  // Hits from the earlier flight may already be logged, so the two new ones are counted from here.
  const size_t before = Hits();
  ASSERT_TRUE(RunUntil([&] { return Hits() >= before + 2; }, 40));
  for (const Ref<DroneScifiMove>& d : group->droneChilList)
    EXPECT_LT(Vector3::Distance(d->followPos->Position(), group->bezierTrans.GetBezierPointAllPoint(d->pathPercent)),
              1e-3f);
  // The last drone's death kills the leader, though the player never hit it.
  for (const Ref<DroneScifiMove>& d : std::vector<Ref<DroneScifiMove>>(group->droneChilList))
    d->botNet->BotTakeDamage(true, 1, 100000, false);
  // The loop above runs over a copy because a death takes the drone out of droneChilList, which
  // would upset a loop running over the list itself.
  EXPECT_TRUE(bot->Dead);
  EXPECT_EQ(deaths->ByPlayer(kGroup), 1);
  EXPECT_TRUE(group->droneAction.Empty());
}

TEST_F(DroneTest, AGroupWithNoDronesToCarryIsTakenOutWithoutAKill) {
  int errors = 0;
  auto previous = Debug::SetHandler([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error && message.find("no drones to carry") != std::string::npos) ++errors;
  });
  // The leader takes no damage, so a player could not remove it. Without drones whose deaths would
  // end it, it has to take itself out, and that must not count as a kill.
  Ref<BotNetwork> bot = SpawnOne(Manager(), kEmptyGroup, {0, 25, 120});
  ASSERT_TRUE(bot);
  const bool gone = RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 2);
  Debug::SetHandler(previous);
  EXPECT_TRUE(gone) << "an unshootable leader must not hold the round";
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(deaths->ByPlayer(kEmptyGroup), 0);
}

TEST_F(DroneGroupTest, ADroneLostOnTheFirstFlightStartsTheFigureEightOnArrival) {
  InfoExtensions::SetProtect(1000);
  MakeGroup({0, 25, 120});
  // Unlike a loss after the first strike, one during the first flight only sets HaveChildead. The
  // leader keeps its course, and the figure eight starts when it gets to its slot.
  group->droneChilList.back()->botNet->BotTakeDamage(true, 1, 100000, false);
  EXPECT_TRUE(group->HaveChildead);
  EXPECT_TRUE(group->droneAction.Contains("DroneMoveOnLive")) << "the first flight goes on";
  EXPECT_FALSE(group->droneAction.Contains("MoveChilToStartPath"));
  // Saved before the flight so that the arrival can be checked against the slot that was being
  // flown to when the drone was lost.
  const Vector3 slot = group->destination;
  ASSERT_TRUE(RunUntil([&] { return group->droneAction.Contains("MoveChilToStartPath"); }, 30));
  EXPECT_LE(Vector3::Distance(bot->GetTransform()->Position(), slot), 1);
  EXPECT_LT(Vector3::Distance(group->bezierTrans.GetBezierPointAllPoint(0), bot->GetTransform()->Position()), 1e-3f)
      << "around the leader at its slot";
  EXPECT_TRUE(group->StopToShowLaser) << "the strike due at the first arrival still comes";
}

TEST_F(DroneGroupTest, ARocketComingWithinSixtyOfADroneScattersTheOthersOnce) {
  InfoExtensions::SetProtect(1000);
  MakeGroup({0, 25, 120});
  RunSeconds(0.2f);  // the drones' own set-up
  const Ref<DroneScifiMove> targeted = group->droneChilList.front();
  Ref<GameObject> rocket = GameObject::Create("IncomingRocket");
  // Places the rocket relative to where the drone is now, so the drone's own movement between
  // steps does not eat into the tested distance.
  const auto place = [&](float distance) {
    const Vector3 at = targeted->GetTransform()->Position();
    rocket->GetTransform()->SetPosition(at + Vector3(0, 0, -distance));
  };
  place(100);
  targeted->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
  // The second notice repeats the first on purpose: the distance check must not be queued twice.
  targeted->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
  EXPECT_EQ(targeted->droneAction.Count("CheckDistanceStartAvoidRocket"), 1u) << "added once";
  // A following value above 1 marks a scattered drone, as the resting value is 0.5. Each true
  // comparison adds one.
  const auto scattered = [&] {
    int n = 0;
    for (const Ref<DroneScifiMove>& d : group->droneChilList) n += d->followPathValue > 1;
    return n;
  };
  // Runs from 100 down to 62 in steps of 2, which stays outside the limit of 60 with a little room
  // for the drone's movement during the step.
  for (float distance = 100; distance > 61; distance -= 2) {
    place(distance);
    engine.Step();
    ASSERT_EQ(scattered(), 0) << "at " << distance;
  }
  place(59);
  engine.Step();
  engine.Step();
  EXPECT_EQ(scattered(), kGroupDrones - 1) << "every other drone eases its following";
  EXPECT_LE(targeted->followPathValue, 0.5f) << "the targeted drone keeps its own";
  EXPECT_FALSE(targeted->droneAction.Contains("CheckDistanceStartAvoidRocket"));
  // The following eases back to half a second over two seconds.
  RunSeconds(2.1f);
  for (const Ref<DroneScifiMove>& d : group->droneChilList) EXPECT_NEAR(d->followPathValue, 0.5f, 1e-3f);
}

TEST_F(DroneGroupTest, AStrikeCutsAGunAttackThatThenNeverReportsButTheAimStays) {
  InfoExtensions::SetProtect(1000);
  MakeGroup({0, 25, 120});
  // The first arrival brings the laser strike and no gun attack, so it has to be over before a
  // drone can be caught firing.
  ASSERT_TRUE(RunUntil([&] { return group->StopToShowLaser; }, 30));
  ASSERT_TRUE(RunUntil([&] { return !group->StopToShowLaser; }, 3));
  // At the next slot the drones attack; one of them is cut by a strike as it fires.
  ASSERT_TRUE(RunUntil([&] { return group->droneChilList.front()->GunAttackRunning(); }, 60));
  const Ref<DroneScifiMove> cut = group->droneChilList.front();
  // Called directly rather than waiting for an arrival, so the strike falls in the middle of a
  // burst. The checks below run without a step and so see what this call itself changes.
  group->SetStartAttackLaser();
  EXPECT_EQ(group->numberChilAttackDone, 0) << "the strike resets the count";
  EXPECT_FALSE(cut->GunAttackRunning());
  EXPECT_FALSE(cut->muzzle->ActiveSelf());
  EXPECT_FALSE(cut->attacking);
  EXPECT_TRUE(cut->droneAction.Contains("RotaTurretAndAttack")) << "the aim step stays";
  EXPECT_TRUE(cut->laserBeamSc->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(cut->notiObj->ActiveSelf()) << "the painting notice";
  RunSeconds(7.1f);
  EXPECT_FALSE(cut->notiObj->ActiveSelf()) << "shown for 7 s";
}

TEST_F(DroneTest, ALaserDroneBanksItsWingsAndBodyTowardWhereItsFollowPointLies) {
  // Tilt appears only once the point is far enough away on an axis: 16 gives the full 15 degrees
  // on the wings and half of that, 7.5, on the body, while 14 gives none. A point ahead or behind
  // tilts about x, one to the side about z, with the sign following the side.
  struct Row {
    Vector3 point;  // in the drone's own axes, held there
    float wingX, wingY, bodyX, bodyZ;
  } rows[] = {{{0, 0, 16}, 15, 0, 7.5f, 0},
              {{0, 0, -16}, -15, 0, -7.5f, 0},
              {{16, 0, 0}, 0, -15, 0, -7.5f},
              {{-16, 0, 0}, 0, 15, 0, 7.5f},
              {{0, 0, 14}, 0, 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.point.x << ", " << row.point.z);
    Ref<BotNetwork> bot = SpawnDrone("enemy_drone_laser", House({{0, 10, 40}}), {0, 20, 90});
    ASSERT_TRUE(bot);
    Ref<DroneScifiMove> m = bot->GetComponent<DroneScifiMove>();
    RunSeconds(0.2f);
    Ref<GameObject> point = GameObject::Create("FollowPoint");
    m->followPos = point->GetTransform();
    // The point is put back at the same offset from the drone on each frame. Left in place it
    // would be caught up with, the offset would shrink and the bank would level out before being
    // measured. The 120 frames let the angles settle.
    for (int f = 0; f < 120; ++f) {
      point->GetTransform()->SetPosition(bot->GetTransform()->TransformPoint(row.point));
      engine.Step();
    }
    // Axis 0 reads x and any other value reads z, both as signed angles so that a tilt of -15 is
    // not read as 345.
    const auto angle = [](const Ref<Transform>& t, int axis) {
      const Vector3 e = t->LocalEulerAngles();
      return TUtilities::ConvertAngle180(axis == 0 ? e.x : e.z);
    };
    EXPECT_NEAR(angle(m->WingX, 0), row.wingX, 0.5f);
    EXPECT_NEAR(angle(m->WingLY, 2), row.wingY, 0.5f);
    EXPECT_NEAR(angle(m->WingRY, 2), row.wingY, 0.5f);
    EXPECT_NEAR(angle(m->rotaBody, 0), row.bodyX, 0.5f);
    EXPECT_NEAR(angle(m->rotaBody, 2), row.bodyZ, 0.5f);
    // The drone lets go of the test's point before it is hidden, since the next row makes a point
    // of its own.
    m->followPos = nullptr;
    Manager()->HideBot(bot, false, 0);
    engine.Step();
  }
}

TEST_F(DroneTest, TheDroneAnimatorSaysMovingUntilItsFlyingNavigationArrives) {
  auto controller = std::make_shared<AnimatorController>("Drone");
  controller->AddParameter("IsMoving", AnimatorControllerParameterType::Bool);
  // One looping idle state is enough, because the test reads only the IsMoving parameter and not
  // the state being played.
  controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  Ref<GameObject> drone = GameObject::Create("FlyingDrone");
  drone->GetTransform()->SetPosition({0, 20, 60});
  Ref<GameObject> body = GameObject::Create("Body");
  body->GetTransform()->SetParent(drone->GetTransform(), false);
  // The animator sits on a child, and both it and the EnemyFly must exist before the
  // DroneAnimatorController is added: the asserts below expect it to hold both at once, with no
  // step in between.
  Ref<Animator> animator = body->AddComponent<Animator>(controller);
  Ref<EnemyFly> fly = drone->AddComponent<EnemyFly>();
  fly->autonomousVehicle = drone->AddComponent<SteeringVehicle>();
  fly->steerForPoint = drone->AddComponent<SteerForPoint>();
  fly->steerForPoint->SetTargetPoint({0, 20, 70});
  Ref<DroneAnimatorController> watch = drone->AddComponent<DroneAnimatorController>();
  ASSERT_EQ(watch->animator, animator);
  ASSERT_EQ(watch->EnemyNavMesh, fly);
  engine.Step();
  EXPECT_TRUE(animator->GetBool("IsMoving"));
  ASSERT_TRUE(RunUntil([&] { return fly->steerForPoint->ReportedArrival(); }, 10));
  // One more step after the arrival is reported gives the watcher a chance to see it and clear the
  // parameter.
  engine.Step();
  EXPECT_FALSE(animator->GetBool("IsMoving"));
}

TEST_F(DroneTest, TheTurnsOfferedToTemplateEventsTurnTheDroneToThePlayer) {
  InfoExtensions::SetProtect(1000);
  Ref<BotNetwork> laserBot = SpawnDrone("enemy_drone_laser", House({{0, 10, 40}}), {30, 20, 90});
  Ref<BotNetwork> busterBot = SpawnDrone("enemy_drone_buster", House({{0, 10, 40}}), {-30, 20, 90});
  ASSERT_TRUE(laserBot && busterBot);
  Ref<BusterDrone_Shoot_Move> buster = busterBot->GetComponent<BusterDrone_Shoot_Move>();
  buster->isGroupDrone = true;  // standing still: only the offered steps move it
  RunSeconds(0.7f);
  Ref<DroneScifiMove> laser = laserBot->GetComponent<DroneScifiMove>();
  // Turns the drone well away from the player, so the step has a real turn to make.
  laserBot->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  laser->RotaToTargetOnce();
  // The second call checks that asking again while a turn is pending adds no second entry.
  laser->RotaToTargetOnce();
  EXPECT_EQ(laser->droneAction.Count("RotaToTargetDone"), 1u);
  ASSERT_TRUE(RunUntil([&] { return !laser->droneAction.Contains("RotaToTargetDone"); }, 10));
  EXPECT_LT(Vector3::Angle(laserBot->GetTransform()->Forward(), Player() - laserBot->GetTransform()->Position()), 1);
  laser->RotaToTargetLoop(true);
  EXPECT_TRUE(laser->droneAction.Contains("RotaToTargetLoop"));
  laser->RotaToTargetLoop(false);
  EXPECT_FALSE(laser->droneAction.Contains("RotaToTargetLoop"));
  // The buster turns its body when it is 35 degrees or more off the player, else aims its gun.
  buster->rotaBody->SetRotation(Quaternion::Euler(0, 0, 0));
  // The action is expected with no step in between, so the coroutine must choose between body and
  // gun in the part that runs as soon as it is started. The body was just set to look along
  // positive z, away from the player, which is well past 35 degrees.
  buster->StartCoroutine(buster->SetTurretAndAttack());
  EXPECT_TRUE(buster->droneAction.Contains("RotaDroneToTarget"));
  ASSERT_TRUE(RunUntil([&] { return !buster->droneAction.Contains("RotaDroneToTarget"); }, 10));
  // Removes whatever the finished turn left queued, so the second choice is judged on an empty
  // list, now with the body facing the player.
  buster->droneAction.Clear();
  buster->StartCoroutine(buster->SetTurretAndAttack());
  EXPECT_TRUE(buster->droneAction.Contains("RotaGunToTarget"));
  EXPECT_FALSE(buster->droneAction.Contains("RotaDroneToTarget"));
}

}  // namespace
}  // namespace enemies_test

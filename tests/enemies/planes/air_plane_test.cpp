/*
 * Flies two kinds of enemy plane on the fixture map and checks how they move, shoot and die: one
 * is spawned as a bot and dives at the player, the other follows a scripted chain of points. The
 * bot draws its stats from an entry added to the fixture's bot list, while the scripted plane is a
 * bare game object carrying a path component. Some tests let frames run and watch the components'
 * public fields; others write those fields and make one call or step, which isolates a single rule
 * from the rest of the flight. Game time advances by stepping the engine, so what is set before a
 * step and what is read after it must stay in that order.
 */
#include <cmath>

#include "../AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/Explosion.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/air/AirPlaneMove.h"
#include "enemies/air/PlaneMoveController.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;
using Leg = PlaneMoveController::GetCurrentPos;

// Counts the shots a gun reports.
class AttackCounter : public Component {
 public:
  int shots = 0;
  void OnShot() { ++shots; }
};

// Adds one plane kind to the fixture's stats and spawns it wherever a test needs it. Health is 500
// and the low mark 0.3, so the damage figures in the tests are chosen around 150 remaining health.
class StandalonePlaneTest : public AirFixture {
 protected:
  static constexpr int32_t kPlane = 153;

  // The base set-up has to come first, because the new entry is appended to the bot list it leaves
  // in config. The entry starts as the fixture's rifleman, so fields not overwritten here keep the
  // rifleman's values.
  void SetUp() override {
    AirFixture::SetUp();
    auto s = FixtureRifleman();
    s->Id = kPlane;
    s->BotName = "enemy_plane";
    s->Model = "enemy_plane";
    s->Type = 9;
    s->health = 500;
    s->moveSpeed = 0;  // the mover's own 45
    s->lowHealthPercent = 0.3f;
    s->timeToExplosion = 10;
    s->attackInaccuracy = 0;
    s->NotRespawn = true;
    s->TimeSpawn = 0;
    config->BotStats->push_back(s);
  }

  // A plane at `at` heading for `lookAt`, its set-up done.
  Ref<BotNetwork> SpawnPlane(Vector3 at, Vector3 lookAt) {
    // A failed spawn is handed back as null for the caller's ASSERT_TRUE to report, before
    // anything here dereferences it.
    Ref<BotNetwork> bot = SpawnOne(Manager(), kPlane, at);
    if (!bot) return bot;
    bot->GetTransform()->SetPosition(at);
    // The heading is worked out from the current position, so this must follow SetPosition.
    bot->GetTransform()->LookAt(lookAt);
    engine.Step();
    return bot;
  }
  static Ref<AirPlaneMove> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<AirPlaneMove>(); }
  static Ref<AirPlaneShoot> Gun(const Ref<BotNetwork>& bot) { return bot->GetComponent<AirPlaneShoot>(); }
  static Ref<Transform> PlayerNode() { return TUtilities::TargetTrans(); }
  static Vector3 Player() { return PlayerNode()->Position(); }
  // The point `distance` from the player at `bearing` degrees from its facing, `height` above it.
  static Vector3 AroundPlayer(float bearing, float distance, float height) {
    return TUtilities::GetPosAroundTarget(*PlayerNode(), bearing, distance, height);
  }
};

// Calls the aiming check directly, with no engine step in between, so the mover's own update
// cannot overwrite the distance and counters set for the row. HoverValue starts at 0, so the first
// call with 0.1 counts as a change; calls 2 to 7 then repeat it, and the sixth repeat is the first
// count above five, hence 7.
TEST_F(StandalonePlaneTest, TheGunMayFireOnlyAfterMoreThanFiveSteadyFramesAtThePlayerWithinFifty) {
  Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(0, 400, 80), Player());
  ASSERT_TRUE(bot);
  Ref<AirPlaneMove> mover = Mover(bot);
  struct Row {
    const char* name;
    bool alternating;
    float distance;
    bool atPlayer;
    int firstFiringCall;  // 0: never within ten calls
  } rows[] = {
      {"steady within range", false, 40, true, 7},
      {"steady out of range", false, 60, true, 0},
      {"changing turn", true, 40, true, 0},
      {"steady at another point", false, 40, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    mover->HoverValue = 0;
    mover->hoverEqualTimeCount = 0;
    mover->distanceToTarget = row.distance;
    // The other destination hangs 20 above the player: a plane can hold a steady turn in range and
    // still be refused because it is not heading for the player itself.
    const Vector3 destination = row.atPlayer ? Player() : Player() + Vector3(0, 20, 0);
    int first = 0;
    for (int call = 1; call <= 10 && first == 0; ++call) {
      // The alternating row sees 0.1, 0.2, 0.1 and so on, so no two calls in a row agree and the
      // steady count never builds up.
      const float yawChange = row.alternating && call % 2 == 0 ? 0.2f : 0.1f;
      if (mover->IsAirPlaneTowardsTarget(yawChange, destination)) first = call;
    }
    EXPECT_EQ(first, row.firstFiringCall);
  }
}

// The sign of the plane's bearing picks the side, and the map name picks how wide the range is: up
// to 60 degrees on one map, up to 30 on the other.
TEST_F(StandalonePlaneTest, ANewStartBearingIsDrawnOnThePlanesOwnSideWithinTheMapsAngles) {
  struct Row {
    const char* map;
    float planeBearing;
    float low, high;
  } rows[] = {
      {"scene_ShoreHold1", 45, 5, 60},
      {"scene_ShoreHold1", -45, -60, -5},
      {"scene_ShoreHold3", 45, 5, 30},
      {"scene_ShoreHold3", -45, -30, -5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.map) + " " + std::to_string(row.planeBearing));
    player->MapName = row.map;
    Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(row.planeBearing, 100, 40), Player());
    ASSERT_TRUE(bot);
    Ref<AirPlaneMove> mover = Mover(bot);
    // Both start at the far end of the scale, so the first draw replaces them whatever its value.
    float lowest = 180, highest = -180;
    for (int i = 0; i < 40; ++i) {
      mover->ReCaculatorStartPos();
      lowest = std::min(lowest, mover->AngleStartPos);
      highest = std::max(highest, mover->AngleStartPos);
      const Vector3 start = mover->startPos;
      // The helper measures the angle with the opposite sign to AngleStartPos, hence the minus.
      EXPECT_NEAR(-TUtilities::GetAngleYOfDirAndPoin(*PlayerNode(), start), mover->AngleStartPos, 0.5f);
      // Height is left out: startPosDistance is a distance on the ground plane, and the height has
      // its own range below.
      EXPECT_NEAR(Vector2(start.x - Player().x, start.z - Player().z).Magnitude(), mover->startPosDistance, 0.01f);
      EXPECT_GE(start.y - Player().y, mover->minStartHeight - 0.01f);
      EXPECT_LE(start.y - Player().y, mover->maxStartHeight + 0.01f);
    }
    EXPECT_GE(lowest, row.low);
    EXPECT_LE(highest, row.high);
    // Forty draws must spread over more than a third of the range, for example more than 18.3
    // degrees of the 55 between 5 and 60. A constant inside the limits would pass the two checks
    // above but fail here.
    EXPECT_GT(highest - lowest, (row.high - row.low) / 3) << "drawn, not fixed";
    // 1000 damage against 500 health kills this plane before the next row spawns its own.
    bot->BotTakeDamage(true, 1, 1000, false);
    engine.Step();
  }
}

// Follows one whole attack by simulated time. The listener is attached before the plane flies on,
// so the first shot is counted, and the frame on which that count reaches 1 is the zero point for
// the times that follow.
TEST_F(StandalonePlaneTest, APassDivesAtThePlayerFiresOneHitThenTurnsBackAndRestsSixAndAHalfSeconds) {
  Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(20, 250, 80), Player());
  ASSERT_TRUE(bot);
  Ref<AirPlaneMove> mover = Mover(bot);
  Ref<AirPlaneShoot> gun = Gun(bot);
  auto counter = bot->GetGameObject()->AddComponent<AttackCounter>();
  gun->OnAttackDone.AddListener(Bind<&AttackCounter::OnShot>(counter));
  const int healthBefore = InfoExtensions::GetHealth();
  ASSERT_TRUE(RunUntil([&] { return counter->shots == 1; }, 30));
  EXPECT_TRUE(mover->isMoveToTarget);
  EXPECT_LT(mover->distanceToTarget, mover->distanceAttack);
  // The shot falls in the band between the distance at which attacking starts and the one at which
  // the plane pulls up.
  EXPECT_GE(mover->distanceToTarget, mover->distanceFlyUp);
  EXPECT_LT(InfoExtensions::GetHealth(), healthBefore) << "the hitscan bullet struck the player";
  EXPECT_TRUE(gun->ShotBulletEffect->ActiveSelf());
  // It turns back 1.5 s after the shot at the latest (sooner when it passes over the player).
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return !mover->isMoveToTarget;
      },
      mover->timeMoveToStartPosAfterAttack + 0.1f));
  // The frames already spent on turning back are subtracted, so this stops 6.4 s after the shot
  // however early the turn came. The further 0.2 s then reaches 6.6 s, just past the 6.5 s rest.
  engine.RunFrames(static_cast<int>(6.4f / kFrame) - frames);
  EXPECT_EQ(counter->shots, 1) << "the gun rests 6.5 s after a shot";
  EXPECT_FALSE(gun->readyAttack);
  RunSeconds(0.2f);
  EXPECT_TRUE(gun->readyAttack);
}

// Starts the plane 400 behind the player and flying away, so it is not in a normal attack when the
// damage lands. The first hit leaves 300 of 500, or 60 %; the second leaves 140, or 28 %, which is
// under the 30 % mark.
TEST_F(StandalonePlaneTest, ALowHealthPlaneTurnsSuicidalAndDiesBelowThePlayerOrWhenItsTimeRunsOut) {
  struct Row {
    const char* name;
    bool below;
    float timeToExplosion;
    bool blast;  // only a ram explodes
  } rows[] = {{"below the player", true, 10, true}, {"out of time", false, 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(180, 400, 120), AroundPlayer(180, 800, 120));
    ASSERT_TRUE(bot);
    Ref<AirPlaneMove> mover = Mover(bot);
    // Written before the damage, so the row's time is in place when the plane turns suicidal.
    bot->Kind()->timeToExplosion = row.timeToExplosion;
    bot->BotTakeDamage(true, 1, 200, false);
    EXPECT_FALSE(mover->isSuicide) << "60 % health is not low";
    bot->BotTakeDamage(true, 1, 160, false);
    ASSERT_TRUE(mover->isSuicide);
    EXPECT_TRUE(mover->deadStep1->ActiveSelf());
    // An explosion from an earlier row may still exist, so the test compares the count before and
    // after instead of expecting a fixed number.
    const size_t blastsBefore = GameObject::FindObjectsOfType<ExplosionSetting>().size();
    if (row.below) {
      // One unit below the player's height is enough, even 300 away: a single step has to end the
      // plane.
      bot->GetTransform()->SetPosition(AroundPlayer(180, 300, -1));
      engine.Step();
    } else {
      ASSERT_TRUE(RunUntil([&] { return bot->Dead; }, row.timeToExplosion + 0.2f));
      EXPECT_GE(mover->distanceSuicide, 5);
    }
    EXPECT_TRUE(bot->Dead);
    EXPECT_FALSE(mover->Enabled());
    EXPECT_FALSE(Gun(bot)->Enabled());
    EXPECT_TRUE(mover->deadStep2->ActiveSelf());
    EXPECT_FALSE(mover->bodyObj->ActiveSelf());
    EXPECT_EQ(GameObject::FindObjectsOfType<ExplosionSetting>().size() > blastsBefore, row.blast);
  }
}

// Fires single shots by direct call and compares the exact health left. The body damage scale is
// asserted to be 1 first, since any other scale would change the numbers in the table: 1000 - 6 =
// 994, 0 is raised to 1 and gives 999, and in the tutorial 10 - 9 leaves 1 while 12 against 10 is
// dropped altogether.
TEST_F(StandalonePlaneTest, TheGunsHitTakesNoArmourWithoutATurretAndSparesTheTutorialsLastHealthPoint) {
  ASSERT_FLOAT_EQ(ConfigDataHelper::GetDamageScale(InfoExtensions::DamageSlot::Body), 1);
  player->TurretDatas = NewList<Ref<BM::TurretData>>();
  struct Row {
    const char* name;
    bool tutorial;
    int health;
    int damage;
    int healthAfter;
  } rows[] = {
      {"full damage without a turret", false, 1000, 6, 994},
      {"at least one", false, 1000, 0, 999},
      {"a tutorial hit that would kill deals nothing", true, 10, 12, 10},
      {"a tutorial hit may leave one", true, 10, 9, 1},
  };
  Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(0, 60, 20), Player());
  ASSERT_TRUE(bot);
  Ref<AirPlaneShoot> gun = Gun(bot);
  // With the mover and gun switched off, the direct call below is what fires.
  Mover(bot)->SetEnabled(false);
  gun->SetEnabled(false);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player->ModeType =
        row.tutorial ? Korvane::ConfigData::Enums::ModeType::Tutorial : Korvane::ConfigData::Enums::ModeType::ShoreHold;
    InfoExtensions::SetDefaultStats(row.health, true);
    // Equal minimum and maximum leave a damage roll a single outcome.
    bot->Kind()->damageMinPercent = static_cast<float>(row.damage);
    bot->Kind()->damageMaxPercent = static_cast<float>(row.damage);
    // Outside an attack task a shot also starts one, which fires again: only the one shot here.
    gun->readyAttack = false;
    gun->Fire_FireABullet(PlayerNode());
    EXPECT_EQ(InfoExtensions::GetHealth(), row.healthAfter);
  }
}

TEST_F(StandalonePlaneTest, APlaneBroughtBackAfterItsDeathFliesAgain) {
  Ref<BotNetwork> bot = SpawnPlane(AroundPlayer(90, 300, 60), AroundPlayer(90, 600, 60));
  ASSERT_TRUE(bot);
  Ref<AirPlaneMove> mover = Mover(bot);
  bot->BotTakeDamage(true, 1, 1000, false);
  engine.Step();
  ASSERT_TRUE(mover->IsDead);
  EXPECT_FALSE(mover->Enabled());
  EXPECT_TRUE(mover->deadStep2->ActiveSelf());
  // Publishing the flag revives the plane at once: the checks below run without an engine step in
  // between, so both components and the models must be switched back inside this call.
  bot->IsDead.Publish(false);
  EXPECT_FALSE(mover->IsDead);
  EXPECT_TRUE(mover->Enabled());
  EXPECT_TRUE(Gun(bot)->Enabled());
  EXPECT_TRUE(mover->bodyObj->ActiveSelf());
  EXPECT_FALSE(mover->deadStep2->ActiveSelf());
  const Vector3 before = bot->GetTransform()->Position();
  engine.RunFrames(30);
  // At the mover's speed of 45 a second, 15 units is a third of a second of flight; a plane that
  // was enabled but stuck would fail.
  EXPECT_GT(Vector3::Distance(bot->GetTransform()->Position(), before), 15);
}

// ---- the scripted path

class PathPlaneTest : public AirFixture {
 protected:
  // The path component is added after the plane is placed, and its speed is set before the first
  // step. That speed of 30 is also the one the path must restore when it leaves the slow approach.
  void SetUp() override {
    AirFixture::SetUp();
    gun = TUtilities::TargetTrans();
    plane = GameObject::Create("ScriptedPlane");
    plane->GetTransform()->SetPosition(TUtilities::GetPosAroundTarget(*gun, 180, 200, 60));
    plane->GetTransform()->LookAt(gun->Position());
    path = plane->AddComponent<PlaneMoveController>();
    path->speedFly = 30;
    engine.Step();
  }
  Ref<Transform> gun;
  Ref<GameObject> plane;
  Ref<PlaneMoveController> path;
};

// Puts the plane just short of a leg's end and checks what one frame changes. The firing leg has
// no row, as it never hands over to another; the last leg in the table is set by hand and leads
// back to the first attack point.
TEST_F(PathPlaneTest, ThePointsLieAroundTheGunAndEachArrivalTakesTheNextLegInTheirOrder) {
  ASSERT_TRUE(path->turretTrans == gun);
  EXPECT_LT(Vector3::Distance(path->fakePoint, TUtilities::GetPosAroundTarget(*gun, 180, 80, 60)), 1e-3f);
  EXPECT_LT(Vector3::Distance(path->attackPoint1, TUtilities::GetPosAroundTarget(*gun, -60, 150, 40)), 1e-3f);
  EXPECT_LT(Vector3::Distance(path->dropPos, gun->Root()->Position() + Vector3(0, 50, 0)), 1e-3f);
  EXPECT_NEAR(path->firePos.y, 30, 1e-4f);
  EXPECT_EQ(path->currentPos, Leg::FakePos);
  struct Row {
    Leg leg;
    Vector3 point;
    Leg next;
    bool movesCurPos;
  } rows[] = {
      {Leg::FakePos, path->fakePoint, Leg::AttackPos1, true},
      {Leg::AttackPos1, path->attackPoint1, Leg::DropPos, true},
      {Leg::DropPos, path->dropPos, Leg::BehindPos1, false},
      {Leg::BehindPos1, path->behindPos1, Leg::AttackPos2, true},
      {Leg::AttackPos2, path->attackPoint2, Leg::FirePos, true},
      {Leg::BehindPos2, path->behindPos2, Leg::AttackPos1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.leg));
    const Ref<Transform> t = plane->GetTransform();
    // 1.5 units short of the point and heading for it: it arrives on this frame.
    t->SetPosition(row.point + Vector3(0, 0, -1.5f));
    t->LookAt(row.point);
    path->currentPos = row.leg;
    // A position that matches none of the points, so an untouched curPos can be told from one that
    // took the point just reached. On the drop leg it must stay untouched.
    path->curPos = Vector3(0, -100, 0);
    // Leftovers of a firing approach, a shot in progress and the speed down at 20, are planted
    // here so that clearing them shows.
    path->isShoot = true;
    path->speedFly = 20;
    engine.Step();
    EXPECT_EQ(path->currentPos, row.next);
    EXPECT_EQ(path->curPos == row.point, row.movesCurPos);
    // Only the leg behind the player is entered from outside, ending the shot and the slow approach.
    EXPECT_EQ(path->isShoot, row.leg != Leg::BehindPos2);
    EXPECT_EQ(path->speedFly, row.leg == Leg::BehindPos2 ? 30.0f : 20.0f);
  }
}

// Checks the approach on both sides of its 110 limit. The first position is about 212 from the
// fire point on the ground; the second is about 102 away, 100 back and 20 up.
TEST_F(PathPlaneTest, TheFiringApproachTurnsToTheGunWithinOneHundredTenSlowsAndHasNoEnd) {
  const Ref<Transform> t = plane->GetTransform();
  // Far out the approach heads for the fire point and does not fire.
  t->SetPosition(path->firePos + Vector3(150, 10, 150));
  t->LookAt(path->firePos + Vector3(0, 0, 300));
  path->currentPos = Leg::FirePos;
  const float offBefore = Vector3::Angle(t->Forward(), path->firePos - t->Position());
  engine.RunFrames(30);
  EXPECT_LT(Vector3::Angle(t->Forward(), path->firePos - t->Position()), offBefore);
  EXPECT_FALSE(path->isShoot);
  EXPECT_EQ(path->speedFly, 30);
  // Within 110 it slows towards 20, swings its nose onto the gun, and fires once that is within a degree.
  t->SetPosition(path->firePos + Vector3(0, 20, -100));
  // The nose starts level and turned 45 degrees from the line of z, so the plane has to swing
  // before it may fire.
  t->LookAt(path->firePos + Vector3(40, 20, -60));
  ASSERT_TRUE(RunUntil([&] { return path->isShoot; }, 5));
  EXPECT_LE(Vector3::Angle(t->Forward(), gun->Position() - t->Position()), 1.01f);
  EXPECT_LT(path->speedFly, 30);
  // The speed eases down, so at the first shot it must lie strictly between the two values; a jump
  // straight to 20 would fail.
  EXPECT_GT(path->speedFly, 20);
  engine.RunFrames(60);
  EXPECT_EQ(path->currentPos, Leg::FirePos) << "the approach has no end of its own";
}

}  // namespace
}  // namespace enemies_test

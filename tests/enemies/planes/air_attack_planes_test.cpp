/*
 * Flies two attack aircraft, an A10 and a Stuka, through simulated frames and checks their attack
 * runs, rolls, damage and deaths. Some tests let the machine fly a whole approach; others write
 * its state or destination first, so that one transition can be checked without the flight before
 * it. Helpers pick the mover component a spawned bot carries, which lets one table of rows cover
 * both machines. Statistics have to be changed before the spawn that is to use them. Rows of a
 * table share the player, its health and the live projectiles, so the tests compare with values
 * taken beforehand.
 */
#include <cmath>
#include <set>

#include "../AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/A10WarthogMove.h"
#include "enemies/air/Stuka_Move_Script.h"
#include "engine/tween/Tween.h"

namespace enemies_test {
namespace {

using A = A10WarthogMove;
using S = Stuka_Move_Script;
using T = A10WarthogMove::AttackType;

// Both machines number their dive and their end alike, so one check serves both.
static_assert(static_cast<int>(A::state::OnDive) == static_cast<int>(S::state::OnDive));
// StateOf hands out a plain int for either machine, so a test can compare it with A10 constants
// alone. If one enum were renumbered, those comparisons would test the wrong state without an
// error; this stops the build instead.
static_assert(static_cast<int>(A::state::OnDead) == static_cast<int>(S::state::OnDead));

// Fixture for both machines. Its helpers take the bot and look the mover up on each call, so a
// test needs no separate code path per model unless it touches fields that the two movers don't
// share.
class AttackPlanesTest : public AirFixture {
 protected:
  // The player outlives every rocket and bomb of these runs: its death would end the battle.
  void SetUp() override {
    // The base setup comes first; the health values are written after it so that they are the ones
    // in force when the test body starts.
    AirFixture::SetUp();
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }
  static Ref<A> A10(const Ref<BotNetwork>& bot) { return bot->GetComponent<A>(); }
  static Ref<S> Stuka(const Ref<BotNetwork>& bot) { return bot->GetComponent<S>(); }
  // Signed roll of the body about its own forward axis. Raw Euler angles would give 315 where the
  // tests expect -45, so the angle is brought into the half-turn range on either side of zero.
  static float Roll(const Ref<Transform>& body) { return TUtilities::ConvertAngle180(body->LocalEulerAngles().z); }
  // Compares the whole local rotation, not just the roll, so a body left pitched or yawed after a
  // roll counts as not level.
  static bool Level(const Ref<Transform>& body) {
    return Quaternion::Angle(body->LocalRotation(), Quaternion::Identity()) < 0.01f;
  }
  // Expects a bot that carries one of the two movers: whatever has no A10 component is read as a
  // Stuka without a further check.
  static int StateOf(const Ref<BotNetwork>& bot) {
    if (Ref<A> a = A10(bot)) return static_cast<int>(a->currentState);
    return static_cast<int>(Stuka(bot)->currentState);
  }
  static void SetGroundMask(const Ref<BotNetwork>& bot, int mask) {
    if (Ref<A> a = A10(bot))
      a->groundMask = mask;
    else
      Stuka(bot)->groundMask = mask;
  }
  // Counts projectiles of one type in the whole scene, whoever launched them. Callers therefore
  // take a count before the action and look at the difference.
  static size_t ActiveRockets(RocketMove::ObjectType type) {
    size_t n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->type == type) ++n;
    return n;
  }
  // Steps frames with the destination held on the machine, so that it counts as reached, until the
  // state leaves `from`.
  template <class Mover, class State>
  bool ArriveFrom(const Ref<Mover>& mover, State from) {
    // The mover travels during each step, so a destination set once would fall behind it; it is
    // set again before every step. Twelve steps without a state change give false, which the
    // callers turn into a failed assertion.
    for (int i = 0; i < 12; ++i) {
      mover->des.destination = mover->GetTransform()->Position();
      engine.Step();
      if (mover->currentState != from) return true;
    }
    return false;
  }
  // The bearing of a point around the player, from the facing of the player's root.
  static float Bearing(Vector3 point) {
    // The arguments of atan2 are x then z, so 0 lies along +z and the angle grows toward +x. A
    // point at offset (10, 0, 10) has yaw 45; with the player's root turned to 30 the bearing is
    // 15. Height plays no part.
    const Ref<Transform> player = TUtilities::TargetTrans();
    const Vector3 d = point - player->Position();
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    return TUtilities::ConvertAngle180(yaw - player->Root()->EulerAngles().y);
  }
};

// ---- the attack plane

TEST_F(AttackPlanesTest, TheAttackPlaneOpensWithARocketRunAndThenFliesItsRotationOfSevenRunsFromTheRunsOwnPoints) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_a10_warthog");
  ASSERT_TRUE(bot);
  Ref<A> mover = A10(bot);
  EXPECT_EQ(mover->currentState, A::state::ToTarget);
  EXPECT_EQ(mover->attackType, T::Rocket);
  EXPECT_EQ(mover->MoveStep, 0);

  // Eight entries for a rotation of seven: the last repeats the first and so proves the wrap.
  // After run 6 MoveStep is (6 + 1) % 7 = 0 and the attack is Rocket, the same pair the plane
  // opens with; run 7 is back at step 1 with the gun.
  const T rotation[] = {T::MaChineGun, T::BombAndRocket, T::MaChineGun, T::MaChineGun,
                        T::Rocket,     T::MaChineGun,    T::Rocket,     T::MaChineGun};
  for (size_t run = 0; run < std::size(rotation); ++run) {
    SCOPED_TRACE(run);
    // Each pass starts from the state that follows an attack, so the attack itself is skipped. The
    // first arrival advances MoveStep, the second picks the attack type and the start point of the
    // run.
    mover->currentState = A::state::ToBehindAfterAttack;
    ASSERT_TRUE(ArriveFrom(mover, A::state::ToBehindAfterAttack));
    EXPECT_EQ(mover->currentState, A::state::AroundPos);
    EXPECT_EQ(mover->MoveStep, static_cast<int>((run + 1) % 7));
    ASSERT_TRUE(ArriveFrom(mover, A::state::AroundPos));
    EXPECT_EQ(mover->currentState, A::state::ToStartAttackPos);
    EXPECT_EQ(mover->attackType, rotation[run]);
    // Gun runs start 20 to 40 degrees off the player's facing, the others 0 to 20.
    const float off = std::fabs(Bearing(mover->des.destination));
    if (rotation[run] == T::MaChineGun) {
      EXPECT_GE(off, 19.9f);
      EXPECT_LE(off, 40.1f);
    } else {
      EXPECT_LE(off, 20.1f);
    }
    EXPECT_GT(Vector3::Distance(mover->des.destination, Player()), 290);
  }
}

TEST_F(AttackPlanesTest, ARocketRunEmptiesTheWingsInOneStepAndTheNextGunRunRollsOnceHitsThePlayerAndPullsAway) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_a10_warthog");
  ASSERT_TRUE(bot);
  Ref<A> mover = A10(bot);
  const size_t before = ActiveRockets(RocketMove::ObjectType::Rocket);

  // The flag goes up in the frame the rockets leave, so the distance and the count below describe
  // that very frame. The window from 76 to 80 says that the attack came on crossing 80, not some
  // steps later.
  ASSERT_TRUE(RunUntil([&] { return mover->attackOnCurrentTurn; }, 20));
  EXPECT_LT(Vector3::Distance(mover->des.destination, Player() + Vector3(0, 25, 0)), 0.01f);
  EXPECT_LT(mover->des.distance, 80);
  EXPECT_GT(mover->des.distance, 76);
  // One rocket per wing node has to appear within the single step, and each node is hidden once
  // its rocket is gone.
  EXPECT_EQ(ActiveRockets(RocketMove::ObjectType::Rocket) - before, mover->rocket2StartPos.size());
  for (const Ref<Transform>& node : mover->rocket2StartPos) EXPECT_FALSE(node->GetGameObject()->ActiveSelf());
  float lastRunDistance = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The distance is recorded only while the run lasts. Once the state changes, the
        // destination may be another point, and its distance would say nothing about where the
        // plane broke off.
        if (mover->currentState == A::state::ToTarget) lastRunDistance = mover->des.distance;
        return mover->currentState != A::state::ToTarget;
      },
      6));
  EXPECT_EQ(mover->currentState, A::state::ToBehindAfterAttack);
  EXPECT_LT(lastRunDistance, 52) << "it pulls away within 50 units of the aim point";

  // The circuit to the next run, flown for real.
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == A::state::ToTarget; }, 120));
  EXPECT_EQ(mover->attackType, T::MaChineGun);
  EXPECT_EQ(mover->MoveStep, 1);
  const int healthBefore = InfoExtensions::GetHealth();
  float rollAt = -1, fireAt = -1;
  bool muzzleAtFire = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The first sighting of each event is kept, with -1 standing for not seen yet. The roll
        // has to come before the fire: it begins just under 110 units and the gun just under 80.
        if (mover->rota360 && rollAt < 0) rollAt = mover->des.distance;
        if (mover->attackOnCurrentTurn && fireAt < 0) {
          fireAt = mover->des.distance;
          // Sampled in the frame the attack starts, because the muzzle's state after the run would
          // not show whether it was lit while firing.
          muzzleAtFire = mover->muzzle->ActiveSelf();
        }
        if (mover->currentState == A::state::ToTarget) lastRunDistance = mover->des.distance;
        return mover->currentState != A::state::ToTarget;
      },
      30));
  EXPECT_LT(rollAt, 110);
  EXPECT_GT(rollAt, 106);
  EXPECT_LT(fireAt, 80);
  EXPECT_GT(fireAt, 76);
  EXPECT_TRUE(muzzleAtFire);
  EXPECT_LT(lastRunDistance, 62) << "a gun run pulls away within 60 units";
  EXPECT_EQ(mover->currentState, A::state::ToBehindAfterAttack);
  EXPECT_LT(InfoExtensions::GetHealth(), healthBefore);
}

TEST_F(AttackPlanesTest, AtFortyUnitsASecondTheDoubleRollLastsSevenSecondsAndTheSingleRollHalfThatTowardThePointsSide) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_a10_warthog");
  ASSERT_TRUE(bot);
  Ref<A> mover = A10(bot);
  mover->currentState = A::state::OnDead;  // holds the plane still: only the rolls move the body
  mover->moveSpeed = 40;
  const Ref<Transform> body = mover->bodyPreform;
  // The expected angles are one eighth of the full turn: an ease that starts slowly and covers 2 *
  // 0.25 * 0.25 = 0.125 of the way in the first quarter gives 720 / 8 = 90 and 360 / 8 = 45. The
  // sign follows the side of the point, positive for left and negative for right.
  struct Row {
    bool twice;
    float side;  // -1 a point on the body's left, +1 on its right
    float seconds;
    float rollAtAQuarter;  // the eased roll a quarter of the way through
  } rows[] = {{true, -1, 7, 90}, {false, 1, 3.5f, -45}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.twice);
    // The point is given in the body's own frame, so left and right hold whatever the plane's
    // heading. The body is level again at the end of each row, which keeps the second row's side
    // true as well.
    const Vector3 point = body->TransformPoint({row.side * 20, 0, 10});
    if (row.twice)
      mover->SetPreformBodyRota720(point);
    else
      mover->SetPreformBodyRota360(point);
    // Holds for both rows: the single roll leaves rota720Time at 7 and takes half of it.
    EXPECT_FLOAT_EQ(mover->rota720Time, 7);
    RunSeconds(row.seconds / 4);
    EXPECT_NEAR(Roll(body), row.rollAtAQuarter, 4);
    // Brings the clock to two frames before the end, where the tween must still run. The three
    // frames after that pass the end by one, so the duration is pinned to within a few frames from
    // both sides.
    RunSeconds(row.seconds * 3 / 4 - 2 * kFrame);
    EXPECT_TRUE(Tween::IsTweening(body->GetGameObject()));
    engine.RunFrames(3);
    EXPECT_FALSE(Tween::IsTweening(body->GetGameObject()));
    EXPECT_TRUE(Level(body));
  }
}

TEST_F(AttackPlanesTest, TheEvasiveRollOfEachMachineMovesItsAimPointOffForItsTimeAndPutsItBack) {
  const Vector3 rocketAt = Player() + Vector3(0, 10, 50);
  Ref<GameObject> rocket = GameObject::Create("IncomingRocket");
  rocket->GetTransform()->SetPositionAndRotation(rocketAt, Quaternion::Euler(-10, 0, 0));
  struct Row {
    const char* model;
    bool withRocket;
  } rows[] = {{"enemy_a10_warthog", true}, {"enemy_a10_warthog", false}, {"enemy_stuka", true}, {"enemy_stuka", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.model) + (row.withRocket ? " with a rocket" : " without one"));
    Ref<BotNetwork> bot = SpawnAircraft(row.model);
    ASSERT_TRUE(bot);
    const Ref<Transform> legal = bot->legal;
    const Ref<Transform> usualParent = legal->Parent();
    // An empty reference stands for an evasion with no rocket in sight, for which each machine has
    // its own rule for the aim point.
    const Ref<Transform> rocketNode = row.withRocket ? rocket->GetTransform() : Ref<Transform>();
    Ref<Transform> body;
    float evadeTime = 3;
    if (Ref<A> a = A10(bot)) {
      a->currentState = A::state::OnDead;
      body = a->bodyPreform;
      a->RotaBodyToAvoidRocket(rocketNode);
      if (row.withRocket) {
        EXPECT_FALSE(legal->Parent()) << "the aim point leaves the plane";
        EXPECT_LT(Vector3::Distance(legal->Position(), rocketAt + rocket->GetTransform()->Forward() * 300), 0.01f);
      } else {
        EXPECT_EQ(legal->Parent(), usualParent);
        EXPECT_LT(legal->LocalPosition().Magnitude(), 0.001f);
      }
    } else {
      Ref<S> s = Stuka(bot);
      s->currentState = S::state::OnDead;
      // Shortened to 2 seconds for the bomber, and the local copy follows so that the shared
      // timing checks below fit both machines; the attack plane's roll is checked against 3.
      s->rotaToEvadeTime = evadeTime = 2;
      body = s->bodyPreform;
      // Taken before the call, since the expected aim point is worked out from where the bomber
      // was when it began to evade.
      const Vector3 bomberAt = bot->GetTransform()->Position();
      s->RotaBodyToAvoidRocket(rocketNode);
      EXPECT_EQ(legal->Parent(), usualParent) << "the aim point stays on the bomber";
      const Vector3 expected =
          row.withRocket ? TUtilities::GetPosBetween2Point(rocketAt, bomberAt, 1000, 10, 0) : Vector3(0, 100, 0);
      EXPECT_LT(Vector3::Distance(legal->LocalPosition(), expected), 0.01f);
    }
    // Half the time means half the turn, whatever the symmetric easing, so the body is upside down
    // here. The absolute value is used because the roll may go to either side.
    RunSeconds(evadeTime / 2);
    EXPECT_NEAR(std::fabs(Roll(body)), 180, 8) << "half way through a single roll";
    RunSeconds(evadeTime / 2 + 2 * kFrame);
    EXPECT_EQ(legal->Parent(), usualParent);
    EXPECT_LT(legal->LocalPosition().Magnitude(), 0.001f);
    EXPECT_TRUE(Level(body));
  }
}

// ---- both machines

TEST_F(AttackPlanesTest, AGunKillDivesToTheGroundOrToTheDiveTimeLimitAndARocketKillExplodesAtOnce) {
  struct Row {
    const char* model;
    bool groundBelow;
  } rows[] = {{"enemy_a10_warthog", true}, {"enemy_a10_warthog", false}, {"enemy_stuka", true}, {"enemy_stuka", false}};
  const int onDive = static_cast<int>(A::state::OnDive), onDead = static_cast<int>(A::state::OnDead);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.model) + (row.groundBelow ? " over ground" : " over nothing"));
    // The pair flies 300 units apart, one to be killed by small hits and one by a single large
    // hit, so both ways of dying are compared under the same conditions.
    Ref<BotNetwork> gunned = SpawnAircraft(row.model, {-150, 40, 200});
    Ref<BotNetwork> rocketed = SpawnAircraft(row.model, {150, 40, 200});
    ASSERT_TRUE(gunned && rocketed);
    if (!row.groundBelow) {
      SetGroundMask(gunned, 1 << 20);  // nothing lies on this layer
      gunned->Kind()->NotRespawn = true;
      gunned->Kind()->NotHide = true;
    }
    // The first hit leaves 200 of 500 health, so the 249 that follows is enough to kill. What
    // decides between dive and explosion is the size of the killing hit, not the sum: 300 + 249
    // comes close to the other craft's single 600.
    gunned->BotTakeDamage(true, 1, 300, false);
    gunned->BotTakeDamage(true, 1, 249, false);  // the killing hit stays under the rocket threshold
    rocketed->BotTakeDamage(true, 1, 600, false);
    ASSERT_TRUE(gunned->Dead && rocketed->Dead);
    EXPECT_EQ(StateOf(rocketed), onDead);
    EXPECT_TRUE(Effect(rocketed)->StepShown(AirPlaneEffectBase::kWreck));
    EXPECT_EQ(StateOf(gunned), onDive);
    EXPECT_TRUE(Effect(gunned)->StepShown(AirPlaneEffectBase::kDamaged));
    EXPECT_FALSE(Effect(gunned)->StepShown(AirPlaneEffectBase::kWreck));

    const float limit = A10(gunned) ? A10(gunned)->maxDiveTime : Stuka(gunned)->maxDiveTime;
    float lowest = gunned->GetTransform()->Position().y;
    int frames = 0;
    // The wait is one second longer than the limit, so a dive that overruns slightly reaches the
    // checks below with its frame count instead of failing here. The lowest height is tracked
    // along the way, not read at the end.
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          lowest = std::min(lowest, gunned->GetTransform()->Position().y);
          return StateOf(gunned) == onDead;
        },
        limit + 1));
    EXPECT_TRUE(Effect(gunned)->StepShown(AirPlaneEffectBase::kWreck));
    if (row.groundBelow) {
      EXPECT_LT(frames * kFrame, limit - 1) << "the ground ends the dive";
      EXPECT_LT(lowest, 10);
    } else {
      EXPECT_NEAR(frames * kFrame, limit, 3 * kFrame);
    }
  }
}

TEST_F(AttackPlanesTest, AtLowHealthTheAttackPlaneBurnsDownWhileTheBomberOnlySmokes) {
  struct Row {
    const char* model;
    bool burnsDown;
  } rows[] = {{"enemy_a10_warthog", true}, {"enemy_stuka", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    Ref<BotNetwork> bot = SpawnAircraft(row.model);
    ASSERT_TRUE(bot);
    bot->BotTakeDamage(true, 1, 200, false);
    bot->BotTakeDamage(true, 1, 200, false);  // 100 of 500 left: the low-health mark of 20 %
    ASSERT_FALSE(bot->Dead);
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kDamaged));
    // Waits beyond the burn time, so a plane that is going to burn down has done so. The bomber
    // must still have exactly its 100 health, which shows that smoking costs it nothing.
    RunSeconds(bot->Kind()->timeToExplosion + 1.5f);
    EXPECT_EQ(bot->Dead, row.burnsDown);
    if (!row.burnsDown) {
      EXPECT_EQ(bot->Health, 100);
    }
  }
}

// ---- the dive bomber

TEST_F(AttackPlanesTest, AFreshBomberFliesAtItsStatisticsSpeedOrAtFortyFiveWithoutOne) {
  struct Row {
    float statsSpeed;
    float flies;
  } rows[] = {{0, 45}, {60, 60}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statsSpeed);
    // Written before the spawn, because the mover takes its speed from the statistics when it is
    // set up. A speed of 0 counts as none given and yields 45.
    Stats(AircraftId("enemy_stuka")).moveSpeed = row.statsSpeed;
    Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka");
    ASSERT_TRUE(bot);
    EXPECT_FLOAT_EQ(Stuka(bot)->moveSpeed, row.flies);
    EXPECT_FLOAT_EQ(Stuka(bot)->tempMoveSpeed, row.flies);
    const Vector3 from = bot->GetTransform()->Position();
    RunSeconds(1);
    EXPECT_NEAR(Vector3::Distance(from, bot->GetTransform()->Position()), row.flies, 1.5f);
  }
}

TEST_F(AttackPlanesTest, ABodyHitOnTheBomberDoesThirtyPercentOnTheApproachTwentyInTheDiveAndItsOwnFactorOtherwise) {
  Stats(AircraftId("enemy_stuka")).BodyScaleDamage = 0.5f;
  Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka");
  ASSERT_TRUE(bot);
  Ref<S> mover = Stuka(bot);
  EXPECT_FLOAT_EQ(mover->bodyScaleDamge, 0.5f);
  ASSERT_EQ(mover->currentState, S::state::OnForwardTargetPos) << "a fresh bomber is on its first approach";
  // The order of the rows matters. OnBeginpos sets no factor of its own but keeps the one before
  // it: 0.2 when it follows ToTarget, 0.5 when it follows OnBombAttackPos. Sorting the rows or
  // dropping one would change what it should show.
  struct Row {
    S::state state;
    float factor;
  } rows[] = {{S::state::OnForwardTargetPos, 0.3f}, {S::state::ToTarget, 0.2f},        {S::state::OnBeginpos, 0.2f},
              {S::state::OnBehindPos, 0.5f},        {S::state::OnBombAttackPos, 0.5f}, {S::state::OnBeginpos, 0.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    mover->currentState = row.state;
    engine.Step();
    // The factor is applied during the step. If the state moved on in that same step, the factor
    // would belong to another state, so this is checked first.
    ASSERT_EQ(mover->currentState, row.state);
    EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, row.factor);
    const int before = bot->Health;
    // The six hits take 31 + 20 + 20 + 50 + 50 + 50 = 221 of 500, so the bomber stays well above
    // its low-health mark through the whole table.
    bot->BotTakeDamageArmor(true, 1, 100, false);
    // A body hit of 100 does the factor's share, rounded up in float arithmetic (0.3 gives 31).
    EXPECT_EQ(before - bot->Health, static_cast<int>(std::ceil(row.factor * 100.0f)));
  }
}

TEST_F(AttackPlanesTest, FromItsThirdDropOnTheBomberFiresInEveryAimedDiveStepAndRollsWithinTwoHundredUnits) {
  struct Row {
    int drops;
    bool armed;
  } rows[] = {{0, false}, {2, false}, {3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.drops);
    const Vector3 start = Player() + Vector3(0, 40, 300);
    Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka", start);
    ASSERT_TRUE(bot);
    Ref<S> mover = Stuka(bot);
    mover->statecount = row.drops;
    // The order counts: the destination is set first, then the bomber is turned toward it and its
    // distance is worked out from the present position. Otherwise the first step of the dive would
    // start from a heading and distance that don't belong to this forced start.
    mover->SetDestination(S::DestinationType::TargetPos, true);
    mover->currentState = S::state::ToTarget;
    bot->GetTransform()->LookAt(mover->des.destination);
    mover->des.CalculatorDis(bot->GetTransform()->Position());
    const Ref<GameObject> preform = mover->bodyPreform->GetGameObject();
    const size_t bombsBefore = ActiveRockets(RocketMove::ObjectType::Bomb);
    const int healthBefore = InfoExtensions::GetHealth();
    int gunStarts = 0;
    float rollAt = -1;
    bool sirenInDive = false;
    bool lastIsRight = mover->IsRight;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Each gun start flips IsRight, so counting the flips counts the starts without looking
          // for single shots.
          if (mover->IsRight != lastIsRight) {
            ++gunStarts;
            lastIsRight = mover->IsRight;
          }
          if (rollAt < 0 && Tween::IsTweening(preform)) rollAt = mover->des.distance;
          // Overwritten in every dive frame, so what remains is the siren's state in the last
          // frame before the bomber left the dive.
          if (mover->currentState == S::state::ToTarget) sirenInDive = mover->Siren->ActiveSelf();
          return mover->currentState == S::state::OnBehindPos;
        },
        15));
    EXPECT_TRUE(sirenInDive);
    EXPECT_FLOAT_EQ(mover->SmokeTrail1->Time(), 0.8f) << "the trails grew 0.01 s a step to their longest";
    EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), Player() + Vector3(0, 5, 0)), 41);
    EXPECT_EQ(ActiveRockets(RocketMove::ObjectType::Bomb), bombsBefore + 1) << "the dive bomb is released";
    EXPECT_FALSE(mover->doorDropBombMain->GetGameObject()->ActiveSelf());
    if (row.armed) {
      EXPECT_GE(gunStarts, 3);
      // The narrow window shows that the roll begins on crossing 200 units; for the unarmed rows
      // rollAt keeps its -1.
      EXPECT_LT(rollAt, 200);
      EXPECT_GT(rollAt, 195);
      EXPECT_LT(InfoExtensions::GetHealth(), healthBefore);
    } else {
      EXPECT_EQ(gunStarts, 0);
      EXPECT_LT(rollAt, 0) << "no roll before the third drop";
    }
    // Out of the next row's way, its bomb included.
    bot->BotTakeDamage(true, 1, 600, false);
    // The next row takes its own bomb count and player health as a baseline. A bomb still falling,
    // or its blast, would spoil both, so the row ends only when they are over.
    ASSERT_TRUE(RunUntil([&] { return ActiveRockets(RocketMove::ObjectType::Bomb) == bombsBefore; }, 10));
    RunSeconds(2);  // and the blast it ended in
  }
}

TEST_F(AttackPlanesTest, TheFirstTwoDropsReleaseUpToThreeDifferentUnitsAndLaterDropsFiveOfTheFirst) {
  const int32_t fighter = AircraftId("enemy_fighter"), yak = AircraftId("enemy_yak28");
  const int32_t a10 = AircraftId("enemy_a10_warthog");
  // Rows 0 and 1 release each carried unit once, in the order of the list. From the third drop on,
  // only the first entry counts and is released five times, so the last row puts yak first to tell
  // it apart from the fighter of the other rows.
  struct Row {
    int dropsBefore;
    std::vector<int32_t> carried;
    std::vector<int32_t> dropped;
  } rows[] = {{0, {fighter, yak, a10}, {fighter, yak, a10}},
              {1, {fighter, yak}, {fighter, yak}},
              {2, {yak, fighter, a10}, {yak, yak, yak, yak, yak}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dropsBefore);
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
    for (int32_t id : row.carried) load->BotStatConfig->push_back(FixtureSpawn(id, 1));
    Stats(AircraftId("enemy_stuka")).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka");
    ASSERT_TRUE(bot);
    Ref<S> mover = Stuka(bot);
    ASSERT_EQ(mover->listBotID->size(), row.carried.size());
    // Holds every bot present before the drop, the bomber included. Later an insert that succeeds
    // marks a newcomer, so each released unit is recorded once, in the frame it first appears.
    std::set<BotNetwork*> known;
    for (const Ref<BotNetwork>& b : Manager()->Bots) known.insert(b.Get());

    mover->statecount = row.dropsBefore;
    mover->SmokeTrail2->SetTime(0.8f);
    mover->currentState = S::state::OnBombAttackPos;
    // The trail check below also shows that arrival took a single step: 0.8 - 0.07 = 0.73, while a
    // second step would have left 0.66.
    ASSERT_TRUE(ArriveFrom(mover, S::state::OnBombAttackPos));
    EXPECT_NEAR(mover->SmokeTrail2->Time(), 0.73f, 1e-4f) << "a step within 40 units of the point shrinks them 0.07 s";
    EXPECT_EQ(mover->currentState, S::state::OnBeginpos);
    EXPECT_EQ(mover->statecount, row.dropsBefore + 1);
    EXPECT_TRUE(mover->isDropBomb);
    std::vector<int32_t> dropped;
    std::vector<float> at;
    float clock = 0;
    // Five units come at 0.5, 0.8, 1.1, 1.4 and 1.7 seconds, so three seconds leave ample time for
    // a surplus sixth to show up and fail the comparison.
    for (int f = 0; f < 3 * 60; ++f) {
      engine.Step();
      clock += kFrame;
      for (const Ref<BotNetwork>& b : Manager()->Bots)
        if (b && known.insert(b.Get()).second) {
          dropped.push_back(b->Kind()->Id);
          at.push_back(clock);
        }
    }
    EXPECT_EQ(dropped, row.dropped);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.5f + 0.3f * static_cast<float>(i), 2.5f * kFrame);
    bot->BotTakeDamage(true, 1, 600, false);
  }
}

TEST_F(AttackPlanesTest, ABomberWhoseStatisticsCarryNothingDropsNothingEvenAfterALifeThatCarriedUnits) {
  auto load = New<BM::CarryAttribute>();
  load->Amount = 1;
  // A single entry with a count of 2 becomes two ids in listBotID, which gives the second life
  // something to clear.
  load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(AircraftId("enemy_fighter"), 2)});
  Stats(AircraftId("enemy_stuka")).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
  Ref<BotNetwork> bot = SpawnAircraft("enemy_stuka");
  ASSERT_TRUE(bot);
  Ref<S> mover = Stuka(bot);
  ASSERT_EQ(mover->listBotID->size(), 2u);
  // The next life of the same object under statistics without a load.
  bot->Kind()->CarryAttributes = nullptr;
  // Runs the setup again on the same mover, which still holds the two ids of its first life. The
  // list has to be emptied even though there is no new load to replace it; otherwise the old units
  // would be dropped again.
  mover->InitAirPlane();
  EXPECT_TRUE(!mover->carryAttributes || mover->carryAttributes->empty());
  EXPECT_TRUE(mover->listBotID->empty());
}

}  // namespace
}  // namespace enemies_test

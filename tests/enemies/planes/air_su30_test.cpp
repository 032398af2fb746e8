// The two-phase fighter on the fixture map: the switch to its last phase at the begin point, the
// last phase's volley, the passes of the normal phase from its second run on, the rockets at a
// friendly bot, the evasive roll and its aim point, the deaths by gun and by rocket, and its
// answers to a player's homing rocket (a roll for one at the nose, flares for one from the side).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../AirFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/RocketMove.h"
#include "battle/scene/BattleTraceReader.h"
#include "config/gen/arsenal.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/Fighter_Su30_MoveScript.h"

namespace enemies_test {
namespace {

using S = Fighter_Su30_MoveScript::state;

class Su30Test : public AirFixture {
 protected:
  // The trace started by Trace() belongs to BattleTrace as a whole, not to a test. It is stopped
  // here, before the base fixture is torn down, so that it also ends when an ASSERT leaves a test
  // early.
  void TearDown() override {
    BattleTrace::Stop();
    AirFixture::TearDown();
  }
  Ref<BotNetwork> Spawn(Vector3 at = {0, 40, 420}) { return SpawnAircraft("enemy_su30", at); }
  static Ref<Fighter_Su30_MoveScript> Mover(const Ref<BotNetwork>& bot) {
    return bot->GetComponent<Fighter_Su30_MoveScript>();
  }
  Vector3 PlayerAt() const { return TUtilities::TargetTrans()->Position(); }
  // The fighter `distance` out on the player's line, heading at the point above the player, in its run.
  void StartRun(const Ref<BotNetwork>& bot, float distance) {
    // Position and rotation are written directly, so the run begins lined up, with no turn to
    // finish first. With `distance` 300 the fighter stands at the player's position plus (0, 5,
    // 300) and looks along -z at the point 5 above the player.
    Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
    const Vector3 aim = PlayerAt() + Vector3(0, 5, 0);
    const Vector3 from = aim + Vector3(0, 0, distance);
    bot->GetTransform()->SetPositionAndRotation(from, Quaternion::LookRotation(aim - from));
    mover->SetDestination(Fighter_Su30_MoveScript::DestinationType::TargetPos, true);
    mover->currentState = S::ToTarget;
    mover->AtkRocket1 = mover->HeliAtk = true;  // set at the begin point of every run
  }
  // Each call begins an empty sink, so a test that calls this again for a new run counts its
  // launches from zero. Any counter kept for NewLaunches has to be reset with it.
  std::shared_ptr<MemoryTraceSink> Trace() {
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    return sink;
  }
  // The projectiles the bot has launched so far, in order.
  static std::vector<TraceEvent> Launches(const MemoryTraceSink& sink, const Ref<BotNetwork>& bot) {
    std::vector<TraceEvent> out;
    // The whole text of the sink is parsed again on each call. The sink grows at its end, so a
    // launch keeps its index between calls, and callers can compare the size with an earlier
    // count.
    for (const TraceEvent& e : BattleTraceReader::Only(BattleTraceReader::Parse(sink.lines), "flight"))
      if (e.data["bot"] == bot->Id()) out.push_back(e);
    return out;
  }
  // For each launch of the bot traced since the last call (`counted` of them before), the name of
  // the launch point nearest to one of the bot's projectiles, i.e. where the new one stands.
  static std::string NewLaunches(const MemoryTraceSink& sink, size_t& counted, const Ref<BotNetwork>& bot,
                                 const std::vector<std::pair<char, Ref<Transform>>>& points) {
    std::string out;
    // The number of launches is read once, when the loop starts, while `counted` is the caller's
    // own variable and is left at that number. Two launches found in one call get the same letter,
    // because the search below does not depend on which launch is being named; callers therefore
    // ask on every frame.
    for (const size_t n = Launches(sink, bot).size(); counted < n; ++counted) {
      char nearest = '?';
      // The start value is also the reach of the search: a projectile 2 units or more from every
      // listed point leaves the '?' in place. A late call would find the projectile already flown
      // off, and the string comparison in the test would show it.
      float best = 2;
      for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) {
        if (!r->GetGameObject()->ActiveInHierarchy() || r->bot.Get() != bot.Get()) continue;
        for (const auto& [name, node] : points) {
          const float d = Vector3::Distance(node->Position(), r->GetTransform()->Position());
          if (d < best) {
            best = d;
            nearest = name;
          }
        }
      }
      out += nearest;
    }
    return out;
  }
};

// Full health is 500, so 150 is exactly thirty percent and must switch the phase, while 155 is 31
// percent and must not.
TEST_F(Su30Test, TheLastPhaseBeginsAtTheBeginPointOnlyAtThirtyPercentHealthOrLess) {
  struct Row {
    int health;
    bool phase3;
  } rows[] = {{150, true}, {155, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.health);
    Ref<BotNetwork> bot = Spawn();
    ASSERT_TRUE(bot);
    Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
    ASSERT_EQ(mover->currentState, S::OnBeginpos);
    EXPECT_EQ(mover->tempMoveSpeed, 45) << "no speed in the statistics";
    // The damage comes while the fighter is still in OnBeginpos, and the frames after it let the
    // mover test its health there. Dealt after that state, the same damage would not start the
    // phase, as the second row shows.
    bot->BotTakeDamage(true, 1, 500 - row.health, false);
    ASSERT_FALSE(bot->Dead);
    engine.RunFrames(3);
    EXPECT_EQ(mover->phase3, row.phase3);
    EXPECT_EQ(mover->SmokeWing->ActiveSelf(), row.phase3);
    if (row.phase3) {
      // The speed rule of low health stops at the last phase's speed, however long it runs.
      RunSeconds(5);
      // With the speed of 45 checked above, the limit is 67.5. Five seconds of running give a
      // speed that kept growing time to pass it.
      EXPECT_FLOAT_EQ(mover->moveSpeed, 1.5f * mover->tempMoveSpeed);
    } else {
      // Health lost during the run does not start the last phase: it is tested at the begin point.
      StartRun(bot, 300);
      // This takes the fighter from 155 to 55 health, 11 percent, which is far below the limit, so
      // a health test made during the run would be caught.
      bot->BotTakeDamage(true, 1, 100, false);
      RunSeconds(1);
      EXPECT_EQ(mover->currentState, S::ToTarget);
      EXPECT_FALSE(mover->phase3);
    }
    bot->GetGameObject()->SetActive(false);
  }
}

TEST_F(Su30Test, ALastPhaseRunOpensWithEightSnakingRocketsOverOnePointSixSecondsAndNoOtherPass) {
  Ref<BotNetwork> bot = Spawn();
  ASSERT_TRUE(bot);
  Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
  // 500 - 360 leaves 140 health, 28 percent, enough for the last phase at the begin point.
  bot->BotTakeDamage(true, 1, 360, false);
  engine.RunFrames(3);
  ASSERT_TRUE(mover->phase3);
  mover->BeginStateCount = 1;  // a normal-phase run would now fire its rockets as well
  StartRun(bot, 320);
  auto sink = Trace();
  ASSERT_TRUE(RunUntil([&] { return !Launches(*sink, bot).empty(); }, 2));
  // The run starts at 320, so the fighter has 20 units to fly before the volley may open. The
  // window from 295 to 300 rejects both a volley fired at the start and one that comes several
  // steps late.
  EXPECT_LE(mover->des.distance, 300);
  EXPECT_GT(mover->des.distance, 295) << "the first decision step within 300";
  RunSeconds(2);
  const std::vector<TraceEvent> volley = Launches(*sink, bot);
  ASSERT_EQ(volley.size(), 8u);
  for (const TraceEvent& e : volley) EXPECT_EQ(e.data["kind"].get<int>(), 5) << "snaking rockets";
  // Eight rockets have seven gaps between them: 7 x 0.2 s = 1.4 s from first to last. The 1.6 s in
  // the test's name counts eight such intervals.
  EXPECT_NEAR(volley.back().t - volley.front().t, 1.4, 0.02);
  // These flags are true while an attack is still to be made in the run and false once it is
  // spent. AtkRocket1 stands for the volley; the other two must still be true because the last
  // phase leaves those passes out.
  EXPECT_FALSE(mover->AtkRocket1);
  EXPECT_TRUE(mover->attackMg) << "no gun pass";
  EXPECT_TRUE(mover->AtkRocket) << "no rocket or bomb pass";
}

TEST_F(Su30Test, NormalRunsFromTheSecondOnFireRocketsRightThenLeftThenBombsThenRocketsAgain) {
  Ref<BotNetwork> bot = Spawn();
  ASSERT_TRUE(bot);
  Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
  RunSeconds(0.1f);
  // The first run of a life has its gun pass only.
  StartRun(bot, 160);
  auto sink = Trace();
  ASSERT_TRUE(RunUntil([&] { return mover->currentState != S::ToTarget; }, 5));
  EXPECT_FALSE(mover->attackMg);
  EXPECT_TRUE(Launches(*sink, bot).empty());

  struct Run {
    int kind;
    float gap;  // seconds between the two launches
  } runs[] = {{5, 1}, {0, 1.0f / 60}, {5, 1}};
  // Just the first bomb point is listed, so "BB" means that at both launches a projectile of the
  // fighter stood within 2 units of it and nearer to it than to either wing's point.
  const std::vector<std::pair<char, Ref<Transform>>> points{
      {'R', mover->rocketStartPosRight}, {'L', mover->rocketStartPosLeft}, {'B', (*mover->bombStartPos)[0]}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.kind);
    // StartRun skips the begin point, so the run count is written by hand to make this a later run
    // than the first. The two flags below are re-armed for the same reason: the run before spent
    // them, and StartRun sets neither.
    mover->BeginStateCount = 1;
    mover->AtkRocket = mover->attackMg = true;
    StartRun(bot, 170);
    sink = Trace();
    std::string wings;  // the wing each rocket left from, in order
    size_t counted = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          // The names are gathered inside the condition because it is checked as the frames go by,
          // while a new projectile is still close to its launch point.
          wings += NewLaunches(*sink, counted, bot, points);
          return counted == 2;
        },
        3));
    const std::vector<TraceEvent> pass = Launches(*sink, bot);
    EXPECT_EQ(pass[0].data["kind"].get<int>(), run.kind);
    EXPECT_EQ(pass[1].data["kind"].get<int>(), run.kind);
    EXPECT_NEAR(pass[1].t - pass[0].t, run.gap, 0.02);
    // The right wing's rocket leaves first, the left one a second later; bombs leave from the bomb points.
    EXPECT_EQ(wings, run.kind == 5 ? "RL" : "BB");
    EXPECT_FALSE(mover->shootRWing) << "two rockets flip the wing twice";
    ASSERT_TRUE(RunUntil([&] { return mover->currentState != S::ToTarget; }, 5));
    // AtkCount chooses the next pass: it goes to 1 after rockets, back to 0 after bombs, and to 1
    // again after the third run. It is read once the run is over.
    EXPECT_EQ(mover->AtkCount, run.kind == 5 ? 1 : 0) << "rockets and bombs take turns";
  }
}

TEST_F(Su30Test, AFriendlyBotInARunGetsARocketASecondFromEachActiveLauncherAndNoneWhenThereIsNone) {
  struct Row {
    bool friendly;
    bool secondLauncherOn;
    // At one rocket a second, 2.9 s holds three launches and stops short of a fourth. With both
    // launchers on they alternate first, second, first, which gives 2 and 1; with the second one
    // off all three leave from the first.
    size_t fromFirst, fromSecond;  // rockets in the first 2.9 s
  } rows[] = {{true, true, 2, 1}, {true, false, 3, 0}, {false, true, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.friendly << row.secondLauncherOn);
    Ref<BotNetwork> soldier = SpawnOne(Manager(), kRifle, {30, 0, 40});
    ASSERT_TRUE(soldier && soldier->legal);
    soldier->Kind()->IsFriend = row.friendly;
    Ref<BotNetwork> bot = Spawn();
    ASSERT_TRUE(bot);
    Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
    const Ref<Transform> first = (*mover->rocketLanchsPos)[0], second = (*mover->rocketLanchsPos)[1];
    second->GetGameObject()->SetActive(row.secondLauncherOn);
    StartRun(bot, 400);
    auto sink = Trace();
    std::string launchers;
    size_t counted = 0;
    // The condition returns false on purpose: RunUntil serves here to call NewLaunches during the
    // whole 2.9 s, and its result is not used. The call after it picks up a launch the last check
    // may have missed.
    RunUntil(
        [&] {
          launchers += NewLaunches(*sink, counted, bot, {{'1', first}, {'2', second}});
          return false;
        },
        2.9f);
    launchers += NewLaunches(*sink, counted, bot, {{'1', first}, {'2', second}});
    EXPECT_EQ(std::count(launchers.begin(), launchers.end(), '1'), static_cast<std::ptrdiff_t>(row.fromFirst));
    EXPECT_EQ(std::count(launchers.begin(), launchers.end(), '2'), static_cast<std::ptrdiff_t>(row.fromSecond));
    // The total is checked as well as the two counts, so a rocket that left from neither launcher,
    // named '?', cannot pass unseen.
    EXPECT_EQ(Launches(*sink, bot).size(), row.fromFirst + row.fromSecond);
    EXPECT_EQ(static_cast<bool>(mover->heliSupport), row.friendly);
    if (row.friendly) {
      EXPECT_EQ(mover->heliSupport.Get(), soldier.Get());
      EXPECT_FALSE(mover->HeliAtk) << "one attack a run";
      for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) {
        if (r->GetGameObject()->ActiveInHierarchy() && r->bot.Get() == bot.Get()) {
          EXPECT_EQ(r->target.Get(), soldier->legal.Get());
        }
      }
    }
    // Both bots are switched off before the next row, so that this row's soldier is not there for
    // the next fighter to choose.
    bot->GetGameObject()->SetActive(false);
    soldier->GetGameObject()->SetActive(false);
  }
}

TEST_F(Su30Test, TheEvasiveRollHidesTheAimPointForThreeSecondsOnlyDuringARunAndADoubleRollLeavesItsReturn) {
  Ref<BotNetwork> bot = Spawn();
  ASSERT_TRUE(bot);
  Ref<Fighter_Su30_MoveScript> mover = Mover(bot);
  RunSeconds(0.1f);
  mover->currentState = S::OnBehindPos;
  mover->RotaBodyToAvoidRocket();
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero()) << "ignored outside a run";

  StartRun(bot, 400);
  // From here the clock is 0 s for the roll, 1 s for the double roll, 2.9 s for the aim point
  // still hidden and 3.1 s for its return. A double roll that restarted the wait would bring the
  // aim point back at 4 s and fail the last check; one that cancelled it would leave the point
  // hidden.
  mover->RotaBodyToAvoidRocket();
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3(0, -1000, 0));
  RunSeconds(1);
  EXPECT_GT(std::fabs(TUtilities::ConvertAngle180(mover->bodyPreform->LocalEulerAngles().z)), 1) << "rolling";
  mover->SetPreformBodyRota720(PlayerAt());
  EXPECT_FALSE(mover->rotated);
  RunSeconds(1.9f);
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3(0, -1000, 0));
  RunSeconds(0.2f);
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero()) << "back after the 3 s";
  EXPECT_EQ(mover->bodyPreform->LocalRotation(), Quaternion::Identity()) << "the double roll is over";
}

TEST_F(Su30Test, AGunKillDivesToTheGroundAndARocketKillExplodesAtOnceWhileLowHealthOnlySmokes) {
  Ref<BotNetwork> gunned = Spawn({-150, 40, 420});
  Ref<BotNetwork> rocketed = Spawn({150, 40, 420});
  ASSERT_TRUE(gunned && rocketed);
  // 450 of 500 leaves 50 health, ten percent: low enough for smoke, but the fighter has to outlive
  // the 11 s that follow.
  gunned->BotTakeDamage(true, 1, 450, false);
  EXPECT_TRUE(gunned->GetComponent<AirPlaneEffectBase>()->StepShown(AirPlaneEffectBase::kDamaged))
      << "smoke at the low-health share";
  RunSeconds(11);
  EXPECT_FALSE(gunned->Dead) << "no timed self-destruction";
  // Both kills use the same call and differ in the size of the hit. 100 ends the 50 health left
  // and counts as gunfire, so the fighter dives; 600 in one hit counts as a rocket, so it explodes
  // where it is.
  gunned->BotTakeDamage(true, 1, 100, false);
  rocketed->BotTakeDamage(true, 1, 600, false);
  ASSERT_TRUE(gunned->Dead && rocketed->Dead);
  EXPECT_EQ(Mover(rocketed)->currentState, S::OnDead);
  EXPECT_TRUE(rocketed->GetComponent<AirPlaneEffectBase>()->StepShown(AirPlaneEffectBase::kWreck));
  EXPECT_EQ(Mover(gunned)->currentState, S::OnDive);
  ASSERT_TRUE(RunUntil([&] { return Mover(gunned)->currentState == S::OnDead; }, 12));
  EXPECT_LT(gunned->GetTransform()->Position().y, 1) << "the ground ended the dive";
  EXPECT_TRUE(gunned->GetComponent<AirPlaneEffectBase>()->StepShown(AirPlaneEffectBase::kWreck));
}

// ---- answers to the player's rocket

class Su30GuardTest : public Su30Test {
 protected:
  void SetUp() override {
    Su30Test::SetUp();
    bot = Spawn();
    ASSERT_TRUE(bot);
    guard = bot->GetComponent<Su30_PreventRocket>();
    rocket = GameObject::Create("PlayerRocket")->GetTransform();
    RunSeconds(0.1f);  // the guard listens 0.1 s after enabling
    StartRun(bot, 400);
  }
  // The rocket `distance` from the fighter, `angle` degrees off its nose (to its right), then noticed.
  void Aim(float angle, float distance) {
    Place(angle, distance);
    // Publishing the message stands in for a missile that has locked on. The rocket must be placed
    // first, since the guard judges it by its position relative to the fighter.
    bot->SocketO_OnIsTargetOfRocket.Publish(rocket);
  }
  void Place(float angle, float distance) {
    const Ref<Transform>& t = bot->GetTransform();
    // The offset turns with the fighter: for 60 degrees and 50 units the rocket is 25 ahead of it
    // and about 43 to its right. The rocket then stays there while the fighter flies on.
    rocket->SetPosition(t->Position() + Quaternion::AngleAxis(angle, t->Up()) * t->Forward() * distance);
  }

  Ref<BotNetwork> bot;
  Ref<Su30_PreventRocket> guard;
  Ref<Transform> rocket;
};

TEST_F(Su30GuardTest, ARocketAtTheNoseMakesItRollWithoutSpendingADefence) {
  Aim(20, 50);
  engine.Step();
  EXPECT_EQ(guard->TimesPrevent, 10);
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3(0, -1000, 0));
  EXPECT_FALSE(guard->preventRocketed);
  // The named action exists while the guard is watching a rocket. Its absence after one step means
  // the rocket has been answered, here by the roll, which leaves the count of defences at its
  // starting 10.
  EXPECT_FALSE(guard->preventAction.Contains("CheckInterceptRocket"));
}

TEST_F(Su30GuardTest, ARocketFromTheSideStartsFlaresThatLeaveTheAimPointBehindForFourSeconds) {
  Aim(60, 50);
  engine.Step();
  EXPECT_EQ(guard->TimesPrevent, 9);
  EXPECT_TRUE(guard->preventRocketed);
  // The defence is counted and the flag set at once, but the flares are still off after the first
  // step and come on within the next 0.15 s.
  for (const Ref<GameObject>& flare : *guard->FlareSource) EXPECT_FALSE(flare->ActiveSelf());
  RunSeconds(0.15f);
  for (const Ref<GameObject>& flare : *guard->FlareSource) EXPECT_TRUE(flare->ActiveSelf());
  EXPECT_FALSE(bot->legal->Parent()) << "the aim point stays where the flares are";
  const Vector3 left = bot->legal->Position();
  // A second rocket from the side during the flares spends a defence and gets nothing.
  Aim(-70, 40);
  RunSeconds(2);
  EXPECT_EQ(guard->TimesPrevent, 8);
  EXPECT_EQ(bot->legal->Position(), left);
  EXPECT_GT(Vector3::Distance(bot->GetTransform()->Position(), left), 50) << "the fighter flew on";
  // The steps add up to about 3.95 s here and 4.15 s after the next one, on either side of the 4.1
  // s at which the aim point returns. The second rocket did not extend the time.
  RunSeconds(1.8f);
  EXPECT_FALSE(bot->legal->Parent()) << "still left behind before 4.1 s";
  RunSeconds(0.2f);
  EXPECT_EQ(bot->legal->Parent().Get(), bot->GetTransform().Get());
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero());
  EXPECT_FALSE(guard->preventRocketed);
}

TEST_F(Su30GuardTest, APlayersMissileThatLocksOnTheFighterIsAnsweredAndChasesTheAimPointTheFlaresLeave) {
  const Ref<Transform>& t = bot->GetTransform();
  Ref<GameObject> launched = GameObject::Create("PlayerMissile");
  auto missile = launched->AddComponent<Grenade>();
  auto ammo = New<Korvane::ConfigData::Models::AmmoAttribute>();
  ammo->TargetAngle = 10;
  ammo->MaxVelocity = 100;
  ammo->Speed = 5;
  missile->ammoAttribute = ammo;
  const Vector3 from = t->Position() + Quaternion::AngleAxis(60, t->Up()) * t->Forward() * 55;
  launched->GetTransform()->SetPositionAndRotation(from, Quaternion::LookRotation(t->Position() - from));
  missile->MissleFly(from, launched->GetTransform()->Forward() * 100, 0, {});
  ASSERT_EQ(missile->firstTarget.Get(), bot->legal.Get()) << "locked on the fighter's aim point";
  // Lock and count are both checked before any engine step, so MissleFly must find its target and
  // tell the fighter within the call itself. The flares are decided on the next step.
  EXPECT_EQ(guard->TimesPrevent, 9) << "the fighter was told";
  engine.Step();
  EXPECT_TRUE(guard->preventRocketed) << "from the side and within reach: flares";
  RunSeconds(0.15f);
  EXPECT_FALSE(bot->legal->Parent());
  // The missile holds the aim point's transform and not the fighter. Detaching that transform
  // therefore leads the missile away without any change to its target.
  EXPECT_EQ(missile->firstTarget.Get(), bot->legal.Get()) << "it chases the point the fighter left";
}

TEST_F(Su30GuardTest, ARocketOutOfReachIsWatchedUntilItComesNearAndOneThatIsGoneEndsTheWatch) {
  Aim(60, 90);
  RunSeconds(0.5f);
  EXPECT_TRUE(guard->preventAction.Contains("CheckInterceptRocket")) << "still watching";
  EXPECT_FALSE(guard->preventRocketed);
  // Place moves the rocket without a new message, so it is the running watch that must notice it
  // at 55 units, and no further defence is spent.
  Place(60, 55);
  engine.Step();
  EXPECT_TRUE(guard->preventRocketed);
  EXPECT_FALSE(guard->preventAction.Contains("CheckInterceptRocket"));

  // This outlasts the 4.1 s of the first flares, so preventRocketed is false again and the check
  // below speaks about the second rocket alone.
  RunSeconds(4.2f);
  Aim(60, 90);
  rocket->GetGameObject()->SetActive(false);
  engine.Step();
  EXPECT_FALSE(guard->preventAction.Contains("CheckInterceptRocket"));
  EXPECT_FALSE(guard->preventRocketed) << "no answer to a rocket that is gone";
  EXPECT_EQ(guard->TimesPrevent, 8) << "its defence is spent";
}

TEST_F(Su30GuardTest, ALifeEndingDuringTheFlaresGivesTheNextLifeItsAimPointBack) {
  Aim(60, 50);
  RunSeconds(0.5f);
  ASSERT_FALSE(bot->legal->Parent());
  // No engine step lies between the switch-off and the checks, so the aim point must be given back
  // as the object is disabled. Waiting for the flares' own timer would leave the next life without
  // it.
  bot->GetGameObject()->SetActive(false);
  EXPECT_EQ(bot->legal->Parent().Get(), bot->GetTransform().Get());
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero());
  bot->GetGameObject()->SetActive(true);
  EXPECT_FALSE(guard->preventRocketed);
}

}  // namespace
}  // namespace enemies_test

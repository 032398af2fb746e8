/*
 * Flies a dive bomber through its states and checks what each lets it do: the loop goes from the
 * start flight through plunge, bomb release, climb and wide turn, then begins again with a higher
 * flyingTimes. The tests set the mover's state, destination and loop number directly or through
 * Enter, then step the engine until the expected change shows. The loop number decides whether the
 * plunge has a roll and how the parachute bombs fall. Death leaves the loop: gun hits lead to a
 * dive that ends in the wreck, one heavy hit to the wreck at once.
 */
#include "../BomberFixture.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/Ju87StukaMove.h"

namespace enemies_test {
namespace {

using S = Ju87StukaMove::State;

class DiveBomberTest : public BomberFixture {
 protected:
  static Ref<Ju87StukaMove> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<Ju87StukaMove>(); }
  // Counts rockets active in the scene only, so that one lying inactive does not hide the release
  // of a new one.
  int LiveRockets() const {
    int n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }
};

TEST_F(DiveBomberTest, TheLoopPlungesAtTheGunDropsTheBigBombWithinFiftyUnitsClimbsAndTurnsToAlternateSides) {
  Ref<BotNetwork> bot = SpawnBomber(kJu87);
  ASSERT_TRUE(bot);
  Ref<Ju87StukaMove> mover = Mover(bot);
  // Set up at its begin point, it finds that point reached at once and turns to the loop start.
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnStartFlying; }, 0.1f));
  // Gives the bomber a few frames to turn before its nose is compared with the way to the loop
  // start; a dot product of 0.95 allows about 18 degrees.
  engine.RunFrames(8);
  const Vector3 toStart = (mover->des.destination - bot->GetTransform()->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(bot->GetTransform()->Forward(), toStart), 0.95f);
  ASSERT_TRUE(RunUntil([&] { return mover->stukaSiren->IsPlaying(); }, 0.1f));
  EXPECT_TRUE(mover->canDodgeRocket);

  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnPlunge; }, 20));
  EXPECT_TRUE(mover->bigBombObj->ActiveSelf());
  bool rolled = false;
  float longestTrail = 0;
  // The condition is evaluated as the plunge goes on, so it also records whether a roll ever began
  // and the longest trail; both would be lost if read only at the end.
  ASSERT_TRUE(RunUntil(
      [&] {
        rolled = rolled || mover->isAttackedAndRotate;
        longestTrail = std::max(longestTrail, mover->smokeLeft->Time());
        return mover->currentState != S::OnPlunge;
      },
      20));
  EXPECT_FALSE(rolled) << "the first plunge has no roll";
  EXPECT_TRUE(mover->trailSmoke->ActiveSelf());
  EXPECT_GT(longestTrail, 0.1f);
  EXPECT_LE(longestTrail, 0.8f);
  ASSERT_EQ(mover->currentState, S::OnDropBigBomb);
  // Read as soon as the state changes. Decisions are made in steps, not continuously, so the
  // bomber may already be some way inside 50 when it releases, hence the lower limit of 45.
  const float atRelease = Vector3::Distance(bot->GetTransform()->Position(), Player());
  EXPECT_LE(atRelease, 50.5f);
  EXPECT_GT(atRelease, 45) << "released at the first decision step within 50";
  // Counted before the release frames, since the bomb carried under the bomber is only hidden;
  // what falls is a separate rocket, and the count must rise by exactly one.
  const int rocketsBefore = LiveRockets();
  engine.RunFrames(3);
  EXPECT_EQ(mover->currentState, S::OnFlyUp);
  EXPECT_FALSE(mover->bigBombObj->ActiveSelf());
  EXPECT_EQ(LiveRockets(), rocketsBefore + 1);
  EXPECT_FALSE(mover->canDodgeRocket);

  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnLean; }, 25));
  EXPECT_GE(mover->smokeLeft->Time(), 0) << "the trails shrink to nothing, not below";
  EXPECT_LT(mover->smokeLeft->Time(), longestTrail);
  const Transform& player = *TUtilities::TargetTrans()->Root();
  // The side is judged from the player's root, and by the turn's destination rather than the
  // bomber's own position, which may still be on the other side.
  const bool firstTurnRight = TUtilities::IsRight(player, mover->des.destination);
  ASSERT_TRUE(RunUntil([&] { return !mover->stukaSiren->IsPlaying(); }, 0.1f));
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnStartFlying; }, 25));
  EXPECT_EQ(mover->flyingTimes, 2);
  EXPECT_FALSE(mover->isLeftFlying);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnLean; }, 60));
  EXPECT_NE(TUtilities::IsRight(player, mover->des.destination), firstTurnRight)
      << "the second turn is to the other side";
}

TEST_F(DiveBomberTest, BodyHitsDoAFifthOfTheirDamageOutsideThePlungeAndTheClimbAndTheBomberMayDodgeOnlyThere) {
  Ref<BotNetwork> bot = SpawnBomber(kJu87);
  ASSERT_TRUE(bot);
  Ref<Ju87StukaMove> mover = Mover(bot);
  struct Row {
    S state;
    int damage;
    bool canDodge;
  } rows[] = {{S::OnStartFlying, 20, true}, {S::OnLean, 20, true}, {S::OnPlunge, 100, false}, {S::OnFlyUp, 100, false}};
  // The state is written directly, so each row tests one state without flying the loop up to it.
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    mover->currentState = row.state;
    // 900 units ahead is too far to reach in the one frame that follows, so the mover stays in the
    // row's state while it updates canDodgeRocket.
    mover->des.destination = bot->GetTransform()->Position() + bot->GetTransform()->Forward() * 900;
    engine.Step();
    const int before = bot->Health;
    bot->BotTakeDamageArmor(true, 1, 100, false);
    EXPECT_EQ(before - bot->Health, row.damage);
    EXPECT_EQ(mover->canDodgeRocket, row.canDodge);
    // Restored so that the hits of the rows do not add up and kill the bomber.
    bot->Health = 500;
  }
}

TEST_F(DiveBomberTest, FromTheSecondPlungeOnTheBomberRollsForSixSecondsWithAGunHitTwoAndAHalfSecondsIn) {
  // Far out and high, so that the plunge outlasts one roll.
  Ref<BotNetwork> bot = SpawnBomber(kJu87, {0, 200, 500});
  ASSERT_TRUE(bot);
  Ref<Ju87StukaMove> mover = Mover(bot);
  engine.RunFrames(3);
  // The loop number has to be 2 before the plunge begins, since the first plunge has no roll.
  mover->flyingTimes = 2;
  Enter(mover, S::OnStartFlying);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnPlunge; }, 0.1f));
  ASSERT_FALSE(mover->isAttackedAndRotate);
  engine.RunFrames(3);
  ASSERT_TRUE(mover->isAttackedAndRotate) << "the roll starts at the first decision step of the plunge";
  // 40 / 30 = 1.33, times 4.5 gives the 6 seconds of one roll, the length measured below.
  EXPECT_FLOAT_EQ(mover->rotaSpeed, 6) << "40 / 30 x 4.5 seconds";
  CountShots(bot);
  // One counter runs through both waits, so the shot at 2.5 s and the end at 6 s are both measured
  // from the start of the roll. The tolerance of four frames is about 0.07 s.
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return shots->shots > 0;
      },
      3));
  EXPECT_NEAR(frames * kFrame, 2.5f, 4 * kFrame);
  EXPECT_EQ(shots->shots, 1);
  EXPECT_TRUE(mover->muzzle->ActiveSelf());
  EXPECT_TRUE(mover->isAttackedAndRotate);
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return !mover->isAttackedAndRotate;
      },
      4));
  EXPECT_NEAR(frames * kFrame, 6, 4 * kFrame);
  EXPECT_EQ(mover->currentState, S::OnPlunge);
  EXPECT_LT(Quaternion::Angle(mover->leanBody->LocalRotation(), Quaternion::Identity()), 0.01f);
  EXPECT_EQ(shots->shots, 1) << "one burst per roll";
  // Still plunging: the next decision step rolls again, with another burst.
  ASSERT_TRUE(RunUntil([&] { return mover->isAttackedAndRotate; }, 0.1f));
  // The second burst again comes 2.5 s into its roll, so 2.6 s is enough for it.
  ASSERT_TRUE(RunUntil([&] { return shots->shots == 2; }, 2.6f));
}

TEST_F(DiveBomberTest, TheWideTurnDropsParachuteBombsOnlyAfterEightSecondsThreeAtOnceInTheFirstLoopThenOnePerSecond) {
  struct Row {
    int loop;
    float turnLasts;  // the turn point is reached then
    // In loop 1 three fall together at 8 s, so both counts are 3. In loop 2 one falls at 8, 9, 10
    // and 11 s: two by 9.5 s, four by 11.5 s. A turn that ends at 7.5 s is over before the first
    // is due.
    int carriersAtNineAndAHalf, carriersAtElevenAndAHalf;
  } rows[] = {{1, 30, 3, 3}, {2, 30, 2, 4}, {1, 7.5f, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.loop);
    SCOPED_TRACE(row.turnLasts);
    Ref<BotNetwork> bot = SpawnBomber(kJu87, {0, 90, 300});
    ASSERT_TRUE(bot);
    Ref<Ju87StukaMove> mover = Mover(bot);
    // The counts below are totals of live carriers, so a row must start with none; the hiding at
    // the end of the loop sees to that.
    ASSERT_TRUE(LiveOf(kCarrier).empty());
    mover->flyingTimes = row.loop;
    Enter(mover, S::OnFlyUp);
    ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnLean; }, 0.1f));
    // A turn point far out, reached when the row says.
    mover->des.destination = bot->GetTransform()->Position() + bot->GetTransform()->Forward() * 900;
    // The destination has just been replaced, so its clock is started again to match the new, much
    // longer way.
    mover->des.ResetStartTime();
    const int checkFrame = 570, lastFrame = 690;  // 9.5 s and 11.5 s into the turn
    int firstFrame = -1, atCheck = -1;
    for (int frame = 1; frame <= lastFrame; ++frame) {
      // Ends the turn at the row's time; the check on the state keeps it from being entered again
      // once the mover has gone on.
      if (frame * kFrame >= row.turnLasts && mover->currentState == S::OnLean) Enter(mover, S::OnLean);
      engine.Step();
      // Every carrier of this turn is still gliding: none has come down yet.
      const int carriers = static_cast<int>(LiveOf(kCarrier).size());
      if (firstFrame < 0 && carriers > 0) firstFrame = frame;
      if (frame == checkFrame) atCheck = carriers;
    }
    const std::vector<int> counts{atCheck, static_cast<int>(LiveOf(kCarrier).size())};
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], row.carriersAtNineAndAHalf);
    EXPECT_EQ(counts[1], row.carriersAtElevenAndAHalf);
    if (row.carriersAtElevenAndAHalf > 0) {
      EXPECT_NEAR(firstFrame * kFrame, 8, 3 * kFrame);
    }
    Manager()->HideBot(bot, false, 0);
    for (const Ref<BotNetwork>& carrier : LiveOf(kCarrier)) Manager()->HideBot(carrier, false, 0);
    engine.Step();
  }
}

TEST_F(DiveBomberTest, ADodgeInTheTurnMovesTheAimPointAThousandUnitsDownForThreeSecondsWhileThePlungeCannotDodge) {
  Ref<BotNetwork> bot = SpawnBomber(kJu87);
  ASSERT_TRUE(bot);
  Ref<Ju87StukaMove> mover = Mover(bot);
  mover->currentState = S::OnPlunge;
  mover->des.destination = bot->GetTransform()->Position() + bot->GetTransform()->Forward() * 900;
  engine.Step();
  // Asking for a dodge here has to change nothing: the aim point under the bot stays at its
  // origin.
  mover->JustDodgeRocket();
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3::Zero()) << "no dodge in the plunge";

  Enter(mover, S::OnFlyUp);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnLean; }, 0.1f));
  mover->des.destination = bot->GetTransform()->Position() + bot->GetTransform()->Forward() * 900;
  engine.Step();
  ASSERT_TRUE(mover->canDodgeRocket);
  mover->JustDodgeRocket();
  // The aim point moves within the call itself, before a frame has run. A rocket homing on it is
  // led far below while the bomber flies on.
  EXPECT_EQ(bot->legal->LocalPosition(), Vector3(0, -1000, 0));
  int frames = 0;
  float largestRoll = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        // Keeps the largest angle seen, because a full roll ends where it began and the final
        // rotation would show nothing.
        largestRoll =
            std::max(largestRoll, Quaternion::Angle(mover->leanBody->LocalRotation(), Quaternion::Identity()));
        return bot->legal->LocalPosition() == Vector3::Zero();
      },
      3.5f));
  EXPECT_NEAR(frames * kFrame, 3, 3 * kFrame);
  EXPECT_GT(largestRoll, 90) << "it rolled round its axis";
}

TEST_F(DiveBomberTest, AGunKillDivesAndExplodesOnTheGroundOrAfterTheDiveTimeLimitWhileARocketKillExplodesAtOnce) {
  struct Row {
    bool byGun;
    bool groundOnItsMask;
  } rows[] = {{true, true}, {true, false}, {false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.byGun);
    SCOPED_TRACE(row.groundOnItsMask);
    Ref<BotNetwork> bot = SpawnBomber(kJu87, {0, 60, 300});
    ASSERT_TRUE(bot);
    Ref<Ju87StukaMove> mover = Mover(bot);
    // With no ground to find, only the time limit can end the dive.
    if (!row.groundOnItsMask) mover->groundMask = 1 << 20;  // nothing lies on this layer
    // Keeps the dead bomber in the scene, so its wreck and state can still be read.
    bot->Kind()->NotHide = true;
    const S before = mover->currentState;
    if (row.byGun) {
      // All these calls differ from the rocket's only in the damage: it is the size of the single
      // hit, 249 against 600, that tells a gun kill from a rocket kill.
      bot->BotTakeDamage(true, 1, 249, false);
      bot->BotTakeDamage(true, 1, 249, false);
      bot->BotTakeDamage(true, 1, 249, false);
    } else {
      bot->BotTakeDamage(true, 1, 600, false);
    }
    ASSERT_TRUE(bot->Dead);
    if (!row.byGun) {
      EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
      EXPECT_EQ(mover->currentState, before) << "the mover is not told";
      continue;
    }
    EXPECT_EQ(mover->currentState, S::OnDive);
    EXPECT_FALSE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
    int frames = 0;
    float lowest = bot->GetTransform()->Position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          lowest = std::min(lowest, bot->GetTransform()->Position().y);
          return mover->currentState == S::OnDead;
        },
        mover->maxDiveTime + 1));
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
    if (row.groundOnItsMask) {
      EXPECT_LT(lowest, 3) << "it met the ground";
      // Ends at least a second before the limit, so it was the ground and not the clock that set
      // off the explosion.
      EXPECT_LT(frames * kFrame, mover->maxDiveTime - 1);
    } else {
      EXPECT_NEAR(frames * kFrame, mover->maxDiveTime, 3 * kFrame);
    }
    const Vector3 wreck = bot->GetTransform()->Position();
    engine.RunFrames(30);
    EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), wreck), 0.01f) << "nothing moves once dead";
  }
}

TEST_F(DiveBomberTest, ABomberServedAgainAfterADeathDiveStartsItsLoopAfreshInsteadOfExploding) {
  Ref<BotNetwork> bot = SpawnBomber(kJu87);
  ASSERT_TRUE(bot);
  Ref<Ju87StukaMove> mover = Mover(bot);
  bot->Kind()->NotHide = true;  // hidden by the test once the dive is over
  for (int i = 0; i < 3; ++i) bot->BotTakeDamage(true, 1, 249, false);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::OnDead; }, mover->maxDiveTime + 1));
  Manager()->HideBot(bot, false, 0);
  // Long after the dive began: a stale dive clock would count as overdue at once.
  RunSeconds(mover->maxDiveTime + 1);
  Ref<BotNetwork> again = SpawnOne(Manager(), kJu87, {0, 60, 300});
  // The test means something only if the same object comes back, with whatever its last life left
  // in it.
  ASSERT_EQ(again, bot) << "the pooled bomber serves again";
  engine.Step();
  EXPECT_NE(mover->currentState, S::OnDead);
  EXPECT_NE(mover->currentState, S::OnDive);
  engine.RunFrames(8);
  EXPECT_EQ(mover->currentState, S::OnStartFlying);
  EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kIntact));
  EXPECT_TRUE(mover->bigBombObj->ActiveSelf());
  // The loop number is back at 1, so the new life's first plunge is again one without a roll.
  EXPECT_EQ(mover->flyingTimes, 1);
}

}  // namespace
}  // namespace enemies_test

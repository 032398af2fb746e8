/*
 * Drives single jet fighters through the fixture battle and checks which state their mover ends in
 * and which effect step is shown. Two tests shoot the aircraft down and follow the dive or
 * explosion; the other two write the mover's state, loop counter and destination by hand to enter
 * its flight circuit at a chosen leg. Every test then steps the engine until the state moves on,
 * so what is written before the first step decides what is tested.
 */
#include "../AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "enemies/air/FighterMove.h"

namespace enemies_test {
namespace {

using S = JetFighterMove::state;

class AirFighterTest : public AirFixture {
 protected:
  static Ref<JetFighterMove> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<JetFighterMove>(); }
  static bool Shown(const Ref<BotNetwork>& bot, int step) { return Effect(bot)->StepShown(step); }
};

TEST_F(AirFighterTest, AGunKillDivesToTheGroundAndExplodesThereWhileARocketKillExplodesInTheSameFrame) {
  struct Row {
    const char* model;
  } rows[] = {{"enemy_fighter"}, {"enemy_yak28"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    Ref<BotNetwork> gunned = SpawnAircraft(row.model, {-150, 40, 200});
    Ref<BotNetwork> rocketed = SpawnAircraft(row.model, {150, 40, 200});
    ASSERT_TRUE(gunned && rocketed);
    const Vector3 rocketedAt = rocketed->GetTransform()->Position();
    // The gun damage adds up to 549 in two hits, while the rocket brings 600 in one.
    gunned->BotTakeDamage(true, 1, 300, false);
    gunned->BotTakeDamage(true, 1, 249, false);  // the killing hit stays under the rocket threshold
    rocketed->BotTakeDamage(true, 1, 600, false);
    ASSERT_TRUE(gunned->Dead && rocketed->Dead);

    // No frame runs between the hits and these checks, so state and effect must both change inside
    // BotTakeDamage.
    EXPECT_EQ(Mover(rocketed)->currentState, S::OnDead);
    EXPECT_TRUE(Shown(rocketed, AirPlaneEffectBase::kWreck));
    EXPECT_FALSE(Shown(rocketed, AirPlaneEffectBase::kIntact));
    EXPECT_EQ(Mover(gunned)->currentState, S::OnDive);
    EXPECT_TRUE(Shown(gunned, AirPlaneEffectBase::kDamaged));
    EXPECT_FALSE(Shown(gunned, AirPlaneEffectBase::kWreck));

    const float startHeight = gunned->GetTransform()->Position().y;
    float lowest = startHeight;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Sampled before the state is tested, so the height in the frame of the explosion counts
          // too.
          lowest = std::min(lowest, gunned->GetTransform()->Position().y);
          return Mover(gunned)->currentState == S::OnDead;
        },
        14));  // well inside the dive's time limit: the ground ends it
    EXPECT_LT(lowest, 10) << "it met the ground, not the time limit";  // the tumbling capsule reaches 9 down
    // From a start height of 40 the plane has to get below 10.
    EXPECT_LT(lowest, startHeight - 30);
    EXPECT_TRUE(Shown(gunned, AirPlaneEffectBase::kWreck));
    // The rocket's wreck went nowhere meanwhile.
    EXPECT_LT(Vector3::Distance(rocketed->GetTransform()->Position(), rocketedAt), 0.01f);
  }
}

TEST_F(AirFighterTest, ADiveThatNeverMeetsTheGroundEndsInAnExplosionAfterTheDiveTimeLimit) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_fighter");
  ASSERT_TRUE(bot);
  Ref<JetFighterMove> mover = Mover(bot);
  mover->groundMask = 1 << 20;  // nothing lies on this layer
  // Neither hidden nor brought back by the bot manager: only the dive can end this life.
  bot->Kind()->NotRespawn = true;
  bot->Kind()->NotHide = true;
  // The three hits total 600, as much as the rocket hit in the test above, yet the plane must dive
  // because no single hit is that large.
  bot->BotTakeDamage(true, 1, 200, false);
  bot->BotTakeDamage(true, 1, 200, false);
  bot->BotTakeDamage(true, 1, 200, false);
  ASSERT_EQ(mover->currentState, S::OnDive);
  int frames = 0;
  // The extra second lets a slightly late ending still be measured by the check below.
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return mover->currentState == S::OnDead;
      },
      mover->maxDiveTime + 1));
  EXPECT_NEAR(frames * kFrame, mover->maxDiveTime, 3 * kFrame);
  EXPECT_TRUE(Shown(bot, AirPlaneEffectBase::kWreck));
}

TEST_F(AirFighterTest, FromTheSidePointAGunSelectionGoesStraightToTheRunAndARocketOneFliesACircuitFirst) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_fighter");
  ASSERT_TRUE(bot);
  Ref<JetFighterMove> mover = Mover(bot);
  struct {
    bool gun;
    S next;
    int loopsLeft;
  } rows[] = {{true, S::ToStartAttackPos, 0}, {false, S::ToFrontOfPlayer, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.gun);
    // Both rows share one aircraft, so counter, state and destination are all set anew for each.
    mover->currentLoopAround = row.gun ? mover->numberLoopAfferGunAttack : mover->numberLoopAfferRocketAttack;
    mover->currentState = S::ToSidePosFromBack;
    // A destination at the plane's own position makes the leg count as reached at once.
    mover->des.destination = bot->GetTransform()->Position();
    engine.RunFrames(3);
    EXPECT_EQ(mover->currentState, row.next);
    EXPECT_EQ(mover->currentLoopAround, row.loopsLeft);
  }
}

TEST_F(AirFighterTest, AGunRunStartsItsAttackOnceWithinEightyUnitsHitsThePlayerAndPullsAwayWithinSeventy) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_fighter");
  ASSERT_TRUE(bot);
  Ref<JetFighterMove> mover = Mover(bot);
  bot->Kind()->FireStyle = NewArray<float>({1.0f, 0.0f});  // the gun only
  mover->AttackTypePecent.clear();
  mover->currentLoopAround = 0;
  mover->currentState = S::ToStartAttackPos;
  mover->des.destination = bot->GetTransform()->Position();
  const int healthBefore = InfoExtensions::GetHealth();

  ASSERT_TRUE(RunUntil([&] { return mover->attackOnCurrentTurn; }, 40));
  EXPECT_EQ(mover->currentState, S::ToTarget);
  EXPECT_LE(mover->des.distance, mover->disStartGunAttack);
  // The lower bound proves the attack began on crossing the start distance: with 80, the accepted
  // range is above 77 and up to 80.
  EXPECT_GT(mover->des.distance, mover->disStartGunAttack - 3);
  ASSERT_TRUE(RunUntil([&] { return InfoExtensions::GetHealth() < healthBefore; }, 0.5f));
  ASSERT_TRUE(RunUntil([&] { return mover->currentState != S::ToTarget; }, 5));
  EXPECT_EQ(mover->currentState, S::ToBehindPlayerAffterAttack);
  // The flag is down again once the run is over, ready for the next turn.
  EXPECT_FALSE(mover->attackOnCurrentTurn);
  // Measured to the target itself after the state has changed, hence a little more than the
  // seventy in the test's name.
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), TUtilities::TargetTrans()->Position()), 76);
}

}  // namespace
}  // namespace enemies_test

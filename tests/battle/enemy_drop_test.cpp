// Riders killed aboard a helicopter on the fixture battle: a straight fall 0.25 s after death at
// 12 units a second, accelerating, onto the mesh below; a flung rider along the curve ahead; and
// the component gone once the rider is down.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/EnemyDrop.h"

namespace battle_test {
namespace {

class DropTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    StartBattle();
    heli = GameObject::Create("Helicopter");
    heli->GetTransform()->SetPosition({2, 24, 40});
  }
  // A rifleman sitting on the helicopter with the drop component of this type.
  std::pair<Ref<BotNetwork>, Ref<EnemyDrop>> Rider(int type, float dropSpeed) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {2, 24, 40});
    bot->state->aiActive = false;
    bot->GetComponent<NavMeshAgent>()->SetEnabled(false);
    // Up on the helicopter again: the agent set him down on the mesh when he was placed.
    bot->GetTransform()->SetPosition({2, 24, 40});
    bot->GetTransform()->SetParent(heli->GetTransform(), true);
    auto drop = bot->GetGameObject()->AddComponent<EnemyDrop>(type);
    drop->SetDropSpeed(dropSpeed, 4);
    return {bot, drop};
  }
  Ref<GameObject> heli;
};

TEST_F(DropTest, TheDropTypeIsClampedToTheThreeKinds) {
  struct Row {
    int given;
    EnemyDrop::DropType type;
  };
  for (Row r : {Row{5, EnemyDrop::DropType::MH6Explosion}, Row{-1, EnemyDrop::DropType::HeliMH6},
                Row{1, EnemyDrop::DropType::HeliBellUH}}) {
    EnemyDrop d(r.given);
    EXPECT_EQ(d.dropType, r.type) << r.given;
    d.SetDropType(r.given);
    EXPECT_EQ(d.dropType, r.type) << r.given;
  }
}

TEST_F(DropTest, ARiderKilledAboardFallsStraightDownAtTwelveUnitsASecondAccelerating) {
  auto [bot, drop] = Rider(0, 40);
  bot->BotTakeDamage(true, 1, 10000, false);
  const float died = Time::TimeSinceStart();
  RunSeconds(0.2f);
  EXPECT_EQ(bot->GetTransform()->Parent(), heli->GetTransform());
  ASSERT_TRUE(RunUntil([&] { return !bot->GetTransform()->Parent(); }, 0.2f));
  EXPECT_NEAR(Time::TimeSinceStart() - died, 0.25f, 2 * kFrame);
  const float start = Time::TimeSinceStart();
  const float height = bot->GetTransform()->Position().y;
  // Cubic ease-in: after half the fall time it has come down an eighth of the way.
  const float fallTime = height / EnemyDrop::kFallSpeed;
  RunSeconds(fallTime / 2);
  EXPECT_NEAR(height - bot->GetTransform()->Position().y, height / 8, height * 0.03f);
  ASSERT_TRUE(RunUntil([&] { return !drop; }, fallTime));
  EXPECT_NEAR(Time::TimeSinceStart() - start, fallTime, 3 * kFrame);
  EXPECT_NEAR(bot->GetTransform()->Position().y, 0, 0.3f);
  EXPECT_FALSE(bot->GetComponent<EnemyDrop>());
}

TEST_F(DropTest, AFlungRiderFollowsTheCurveAheadAndLandsWithinItsSpeedRange) {
  auto [bot, drop] = Rider(2, 15);
  Vector3 from = bot->GetTransform()->Position();
  bot->BotTakeDamage(true, 1, 10000, false);
  const float start = Time::TimeSinceStart();
  RunSeconds(kFrame);
  EXPECT_FALSE(bot->GetTransform()->Parent());
  ASSERT_TRUE(drop->bezierMade);
  // The ground 12 units ahead (the rider faces +z here).
  Vector3 end = drop->bezierPos[2];
  EXPECT_NEAR(end.z, from.z + 12, 0.01f);
  EXPECT_NEAR(end.y, 0, 0.01f);
  float length = (end - from).Magnitude();
  ASSERT_TRUE(RunUntil([&] { return !drop; }, length / 13 + 0.1f));
  float took = Time::TimeSinceStart() - start;
  EXPECT_GE(took, length / 19 - 2 * kFrame);
  EXPECT_LE(took, length / 13 + 2 * kFrame);
  EXPECT_NEAR((bot->GetTransform()->Position() - end).Magnitude(), 0, 0.01f);
}

TEST_F(DropTest, ARiderSetDownAliveIsAnOrdinaryEnemyAgainAndFinishingTwiceDoesNothing) {
  auto [bot, drop] = Rider(1, 15);
  drop->LandDone();
  drop->LandDone();
  RunSeconds(kFrame);
  EXPECT_FALSE(bot->GetComponent<EnemyDrop>());
  bot->BotTakeDamage(true, 1, 10000, false);
  RunSeconds(1);
  // No fall: nothing listens to the death any more.
  EXPECT_EQ(bot->GetTransform()->Parent(), heli->GetTransform());
}

}  // namespace
}  // namespace battle_test

// The half-track's rocketeer: cover behind the first armour fragment still standing, the turn to
// the player, the held aim before the salvo, and a death during the hold.
#include "InfantryFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "enemies/infantry/RavokSDHFZMove.h"

namespace enemies_test {
namespace {

class RocketeerTest : public InfantryFixture {
 protected:
  // A broken fragment starts the battle's slow motion; the timings here are at full speed.
  static void Break(const Ref<BotNetwork>& shield) {
    shield->BotTakeDamage(false, 0, 100000, false);
    Time::SetTimeScale(1);
  }
};

TEST_F(RocketeerTest, BehindTheFirstStandingFragmentHeHoldsHisAimThenFires) {
  Ref<BotNetwork> first = SpawnKind(kShield, {30, 0, 36}, {});
  Ref<BotNetwork> second = SpawnKind(kShield, {42, 0, 36}, {});
  ASSERT_TRUE(first && second);
  Break(first);
  Ref<BotNetwork> bot = SpawnKind(kRocketeer, kStart, {{35, 0, 15}});
  SeatUnder(bot, kStart);
  auto m = bot->GetComponent<RavokSDHFZMove>();
  ASSERT_TRUE(m);
  m->attackDis = 0;  // no gun fire, which turns his upper body on its own
  m->SetMovePos({first, second});
  RunSeconds(0.5f);
  bot->GetTransform()->SetParent(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Walking(m); }, 0.2f));
  ASSERT_TRUE(RunUntil([&] { return !Walking(m); }, 20));
  // 4 m behind the second fragment, seen from the player.
  const Vector3 player = PlayerManager::myPlayer->Position(), shield = second->GetTransform()->Position();
  const Vector3 at = bot->GetTransform()->Position();
  const Vector3 away = TUtilities::SetPosY(shield - player, 0).Normalized();
  EXPECT_NEAR(Vector3::Dot(TUtilities::SetPosY(at - shield, 0), away), 4, 1);
  // He faces the player within a fraction of a second, starts the launch, and 1 s later the pose
  // freezes for the statistics' 3 s.
  ASSERT_TRUE(RunUntil([&] { return m->ator->GetCurrentAnimatorStateInfo(0).IsName("LaunchAim"); }, 0.5f));
  const Vector3 facing = TUtilities::SetPosY(player - at, 0).Normalized();
  EXPECT_GT(Vector3::Dot(bot->GetTransform()->Forward(), facing), std::cos(6 * Mathf::Deg2Rad));
  RunSeconds(0.95f);
  EXPECT_EQ(m->ator->Speed(), 1);
  RunSeconds(0.1f);
  EXPECT_EQ(m->ator->Speed(), 0);
  RunSeconds(2.8f);
  EXPECT_EQ(m->ator->Speed(), 0);
  EXPECT_EQ(m->rocketStartPosIndex, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(m->ator->Speed(), 1);
  ASSERT_TRUE(RunUntil([&] { return m->rocketStartPosIndex == 3; }, 2));
  // Cover again: the same fragment, another hold; killed in it, he dies at normal speed.
  ASSERT_TRUE(RunUntil([&] { return m->ator->Speed() == 0; }, 5));
  Kill(bot);
  EXPECT_EQ(m->ator->Speed(), 1);
  EXPECT_TRUE(m->botAction.Empty());
}

TEST_F(RocketeerTest, WithoutAStandingFragmentHeWalksHisHouseAndLaunchesAtOnce) {
  Ref<BotNetwork> shield = SpawnKind(kShield, {30, 0, 36}, {});
  Break(shield);
  Ref<BotNetwork> bot = SpawnKind(kRocketeer, kStart, {{35, 0, 42}});
  auto m = bot->GetComponent<RavokSDHFZMove>();
  m->attackDis = 0;
  m->SetMovePos({shield});
  ASSERT_TRUE(RunUntil([&] { return Walking(m); }, 0.5f));
  EXPECT_EQ(m->tempDelayLanchRocket, 0);
  ASSERT_TRUE(RunUntil([&] { return !Walking(m); }, 20));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {35, 0, 42}), 2);
  ASSERT_TRUE(RunUntil([&] { return m->rocketStartPosIndex == 3; }, 3));
  EXPECT_EQ(m->ator->Speed(), 1);
}

}  // namespace
}  // namespace enemies_test

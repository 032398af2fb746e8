// The turret-rocket tank fires its rockets a delay apart once its turret is on the player, turns
// the turret back and drives on, and shows its destroyed model when it dies; the flank-flame tank
// turns to the player and fires its salvo at each stop.
#include "../TankFixture.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/tracked/TurretAndFlankTanks.h"

namespace enemies_test {
namespace {

class RocketAndFlameTanksTest : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    KeepThePlayerAlive();
  }
};

TEST_F(RocketAndFlameTanksTest, TheRocketTankFiresItsRocketsOnceOnTargetThenDrivesOnAndDiesInTwoPictures) {
  Ref<BotNetwork> bot = SpawnTank("enemy_m1a2");
  auto tank = bot->GetComponent<Tank_M1A2_Move_Controller>();
  ASSERT_TRUE(tank);
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotateToTarget"); }, 40)) << "a stop";
  ASSERT_TRUE(RunUntil([&] { return !tank->onAttackRocket; }, 10)) << "the turret on target";
  // The flash is lit again for each rocket, in the frame the last one's went out.
  auto counter = tank->EffectFire->AddComponent<FlashCounter>();
  const int lit = counter->count;
  std::vector<float> flashes;
  float t = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        while (static_cast<int>(flashes.size()) < counter->count - lit) flashes.push_back(t);
        t += kFrame;
        return tank->vehicleAction.Contains("BotMoveAction");
      },
      6))
      << "drives on";
  ASSERT_EQ(flashes.size(), 3u);
  EXPECT_NEAR(flashes[0], 0.5f, 0.05f);
  EXPECT_NEAR(flashes[2] - flashes[1], 1, 0.05f);
  EXPECT_NEAR(flashes[1] - flashes[0], 1, 0.05f);
  EXPECT_NEAR(t, 3.5f, 0.1f) << "0.5 s, then three rockets a second apart";
  auto effect = bot->GetComponent<M1A2_Effect_Controller>();
  bot->BotTakeDamage(true, 1, 100000, false);
  RunSeconds(0.1f);
  EXPECT_FALSE(effect->bodyRoot->ActiveSelf());
  EXPECT_TRUE(effect->deadAtor->ActiveSelf());
}

TEST_F(RocketAndFlameTanksTest, TheFlankFlameTankTurnsToThePlayerAndFiresItsSalvoAtAStop) {
  Ref<BotNetwork> bot = SpawnTank("enemy_mark_iv");
  auto tank = bot->GetComponent<Mark_IV_Move_Controller>();
  ASSERT_TRUE(tank);
  EXPECT_TRUE(tank->isAttacked) << "no flame ball on the first leg";
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotateToTarget"); }, 40)) << "a stop";
  ASSERT_TRUE(RunUntil([&] { return !tank->isAttacked; }, 10)) << "the salvo allows one flame ball again";
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 5)) << "drives on";
}

}  // namespace
}  // namespace enemies_test

// The tank of four parts: near enough, its turret and barrel turn onto an aim point off the player
// and it fires every attackDuration seconds, each hitting shot shrinking the next aim errors; an
// aim point 20 m or more away leaves the turret still and the gun silent.
#include "../CarrierFixture.h"
#include "battle/enemy/TUtilities.h"
#include "enemies/tracked/TankMove.h"
#include "enemies/tracked/TankTemplates.h"

namespace enemies_test {
namespace {

class OldTankTest : public CarrierFixture {
 protected:
  static constexpr int32_t kOldTank = 97;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto s = FixtureJeep();
    s->Id = kOldTank;
    s->Model = "enemy_old_tank";
    s->Type = 5;
    s->TimeSpawn = 0;
    config->BotStats->push_back(s);
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }
};

TEST_F(OldTankTest, ItsAimErrorShrinksWithEveryHitAndItHoldsFireOutOfRange) {
  Ref<Transform> player = TUtilities::TargetTrans();
  ASSERT_TRUE(player);
  for (float away : {12.0f, 26.0f}) {
    const std::string name = std::to_string(away) + " m away";
    const Vector3 at = TUtilities::SetPosY(player->Position() + Vector3{0, 0, away}, 0);
    Ref<BotNetwork> bot = SpawnOne(Manager(), kOldTank, at);
    ASSERT_TRUE(bot) << name;
    // Its house point is where it stands: it stays in range.
    bot->House = VehicleHouse({at});
    auto turret = bot->GetComponent<TankTurret>();
    Tally shots;
    turret->TankAttack.AddListener(VelmorFW::EventDriven::Bind<&Tally::On>(&shots));
    const Quaternion rest = turret->TankUpperPart->Rotation();
    Vector3 lastError = turret->errorTargetPos;
    int aims = 0;
    for (int f = 0; f < static_cast<int>(20 / kFrame); ++f) {
      engine.Step();
      if (turret->errorTargetPos == lastError) continue;
      lastError = turret->errorTargetPos;
      ++aims;
      // A new aim point: its error is within the range divided by the hits so far.
      const float bound = turret->rangeErrorValueHorizontal / turret->hitToTargetTime + 1e-4f;
      EXPECT_LE(std::fabs(lastError.x), bound) << name;
      EXPECT_LE(std::fabs(lastError.z), bound) << name;
    }
    if (away < turret->distanceRotaTurret) {
      EXPECT_GE(shots.n, 3) << name;
      EXPECT_GE(turret->hitToTargetTime, 4) << name << ": three shots hit, the error is a quarter or less";
      EXPECT_GE(aims, 2) << name;
    } else {
      EXPECT_EQ(shots.n, 0) << name;
      EXPECT_TRUE(turret->TankUpperPart->Rotation() == rest) << name;
    }
    turret->TankAttack.RemoveListener(VelmorFW::EventDriven::Bind<&Tally::On>(&shots));
    bot->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(8);
    Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace enemies_test

// The hook-and-flare tank: above half health its first stop shows the hatch soldier's three
// flares and a cannon salvo before it drives on; at half health or less it shells the player on
// the move and at its next stop turns to him and fires its hook for six hits.
#include "../TankFixture.h"
#include "enemies/tracked/Tank_Panzer_38Tmove.h"

namespace enemies_test {
namespace {

struct HitCount {
  int n = 0;
  void On() { ++n; }
};

class FlareTankTest : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    Stats("enemy_panzer_38t")->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>(
        {Weakness("weak_track_left", 100), Weakness("weak_track_right", 50), Weakness("weak_engine", 50)});
    KeepThePlayerAlive();
  }
};

TEST_F(FlareTankTest, ItFiresFlaresAtItsFirstStopAndSwitchesToShellsAndTheHookAtHalfHealth) {
  Ref<BotNetwork> bot = SpawnTank("enemy_panzer_38t");
  auto tank = bot->GetComponent<Tank_Panzer_38Tmove>();
  ASSERT_TRUE(tank);
  EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 0.1f) << "a tenth of the body damage while weak points stand";
  ASSERT_TRUE(RunUntil([&] { return tank->Taliban->ActiveSelf(); }, 40)) << "the first stop's hatch soldier";
  ASSERT_TRUE(RunUntil([&] { return tank->flares.size() == 3; }, 4));
  // The salvo after the flares: its two shells a second apart, then it drives on about half a second
  // later.
  auto flashes = tank->EffectFire->AddComponent<FlashCounter>();
  ASSERT_TRUE(RunUntil([&] { return flashes->count == 1; }, 3));
  RunSeconds(1 - 2.0f / 60);
  EXPECT_EQ(flashes->count, 1);
  ASSERT_TRUE(RunUntil([&] { return flashes->count == 2; }, 4.0f / 60)) << "the second shell 1 s after the first";
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 0.75f));
  EXPECT_GT(tank->flares[0]->GetTransform()->Position().y, tank->FlareStartPos->Position().y) << "rising";
  ASSERT_TRUE(RunUntil([&] { return tank->FireBot; }, 8));
  EXPECT_FALSE(tank->Taliban->ActiveSelf());
  EXPECT_TRUE(tank->vehicleAction.Contains("BotMoveAction")) << "drives on";
  EXPECT_FALSE(tank->vehicleAction.Contains("OnRocketLanchOnMove"));

  // Half health on the way: shells on the move, then the hook at the stop.
  bot->Health = bot->Kind()->health / 2;
  ASSERT_TRUE(RunUntil([&] { return tank->attackMove; }, 10)) << "shelling on the move";
  EXPECT_TRUE(tank->vehicleAction.Contains("OnRocketLanchOnMove"));
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaTankTotarget"); }, 40)) << "a hook stop";
  ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaTankTotarget"); }, 10)) << "faced the player";
  HitCount hits;
  bot->Fire.AddListener(VelmorFW::EventDriven::Bind<&HitCount::On>(&hits));
  ASSERT_TRUE(RunUntil([&] { return !tank->attackMove; }, 6)) << "the hook comes back";
  bot->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&HitCount::On>(&hits));
  EXPECT_EQ(hits.n, Tank_Panzer_38Tmove::kHookHits);
  EXPECT_FALSE(tank->StopShootCannon && tank->attackMove);
}

}  // namespace
}  // namespace enemies_test

/*
 * Puts a jeep through hits, burning, a forced kill and an electric shock, and checks what its
 * effect object shows and what the mover is told. Damage enters through BotTakeDamage or
 * BotAutoExplosion, the shock through a published event, and StepShown reads back which step is
 * visible. Deaths are read from a ProbeMover set as the forwarder's moveScript, so Probe has to
 * run before the killing hit.
 */
#include <memory>

#include "VehiclesFixture.h"
#include "enemies/common/DeathForwarder.h"

namespace enemies_test {
namespace {
using VelmorFW::EventDriven::Bind;

// The mover's side of a death as the effect reports it.
class ProbeMover : public CarMoveBase {
 public:
  std::vector<bool> deaths;
  void OnDead(bool byGun) override {
    deaths.push_back(byGun);
    CarMoveBase::OnDead(byGun);
  }
};

struct DamageLog {
  std::vector<int> hits;
  void On(int damage) { hits.push_back(damage); }
};

class CarEffectTest : public VehiclesFixture {
 protected:
  // The static cast checks nothing at run time: the bot's effect has to be a DeathForwarder over
  // CarMoveBase.
  Ref<ProbeMover> Probe(const Ref<BotNetwork>& bot) {
    Ref<ProbeMover> probe = bot->GetGameObject()->AddComponent<ProbeMover>();
    auto forwarder = Effect(bot).Shared();
    std::static_pointer_cast<DeathForwarder<CarMoveBase>>(forwarder)->moveScript = probe;
    return probe;
  }
  static std::shared_ptr<RocketEffect> Electric(float seconds) {
    auto table = std::make_shared<RocketEffect>();
    RocketEffectData electric;
    electric.effectType = ::EffectType::Electricity;
    electric.effectiveTime = seconds;
    table->rocketEffectDatas.push_back(electric);
    return table;
  }
};

TEST_F(CarEffectTest, TheLastHitDecidesDeathByGunOrByRocketAndTheWreckAloneShows) {
  for (int lastHit : {249, 250}) {
    Ref<BotNetwork> bot = SpawnJeep(lastHit < 250 ? Vector3{35, 0, 28} : Vector3{48, 0, 28});
    Ref<ProbeMover> probe = Probe(bot);
    // Health equals the hit, so both are exactly lethal and only the size differs: 249 reports a
    // gun, 250 a rocket.
    bot->Health = lastHit;
    bot->BotTakeDamage(true, 1, lastHit, false);
    ASSERT_TRUE(bot->Dead);
    EXPECT_EQ(probe->deaths, std::vector<bool>{lastHit < 250}) << lastHit;
    Ref<CarEffectBase> effect = Effect(bot);
    for (int step = 0; step < 6; ++step) EXPECT_EQ(effect->StepShown(step), step == 1) << lastHit << " step " << step;
  }
}

TEST_F(CarEffectTest, LowHealthBurnsTheCarDownAndAForcedKillIsByGun) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<ProbeMover> probe = Probe(bot);
  Ref<CarEffectBase> effect = Effect(bot);
  // 1000 - 690 leaves 310, just above the 300 where burning starts.
  bot->BotTakeDamage(true, 1, 690, false);
  EXPECT_FALSE(effect->StepShown(0));
  bot->BotTakeDamage(true, 1, 20, false);  // 290 of 1000, under 30 %
  EXPECT_TRUE(effect->StepShown(0));
  RunSeconds(3.05f);
  EXPECT_EQ(bot->Health, 290 - 3 * 30);  // ceil(0.3 * 1000 / 10) a second
  // 9.95 s of burning: nine ticks leave 290 - 270 = 20. The tenth, at 10 s, kills.
  RunSeconds(6.9f);
  EXPECT_FALSE(bot->Dead);
  RunSeconds(0.2f);
  EXPECT_TRUE(bot->Dead);
  EXPECT_EQ(probe->deaths, std::vector<bool>{true});

  Ref<BotNetwork> second = SpawnJeep({48, 0, 28});
  DamageLog log;
  second->DamageGet.AddListener(Bind<&DamageLog::On>(&log));
  second->Health = 500;
  // 500 falls to 260, then 20, and the third 240 kills.
  Effect(second)->BotAutoExplosion();
  EXPECT_TRUE(second->Dead);
  EXPECT_EQ(log.hits, (std::vector<int>{240, 240, 240}));  // the hub ignores hits on the dead
  // The listener points at the local log, so it is removed before the log goes out of scope.
  second->DamageGet.RemoveListener(Bind<&DamageLog::On>(&log));
}

TEST_F(CarEffectTest, ElectricityStopsTheCarForItsTimeAndADeadCarStaysStopped) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBase> car = Mover(bot);
  Ref<CarEffectBase> effect = Effect(bot);
  effect->rocketEffectData = Electric(5);
  car->CheckParent();
  ASSERT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  bot->SocketO_OnGetEffect.Publish(static_cast<int>(::EffectType::Electricity), Ref<GameObject>());
  EXPECT_TRUE(car->vehicleAction.Empty());
  EXPECT_TRUE(effect->StepShown(3));
  RunSeconds(4.9f);
  EXPECT_FALSE(car->vehicleAction.Contains("BotMoveAction"));
  RunSeconds(0.2f);
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  EXPECT_FALSE(effect->StepShown(3));

  bot->SocketO_OnGetEffect.Publish(static_cast<int>(::EffectType::Electricity), Ref<GameObject>());
  RunSeconds(2);
  bot->BotTakeDamage(true, 1, 2000, false);
  ASSERT_TRUE(bot->Dead);
  // The shock would end 3 s after the death; waiting 4 s shows that its end does not restart a
  // dead car.
  RunSeconds(4);
  EXPECT_TRUE(car->vehicleAction.Empty());
  EXPECT_FALSE(car->botAgent->Enabled());
}

}  // namespace
}  // namespace enemies_test

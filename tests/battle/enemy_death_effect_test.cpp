// The death and weak-point effects on a live bot of the battle: the three stages by health at
// their edges, the bleed that burns a low enemy out in its configured time (one task however
// often it is hit), the vehicle mover stopped at the end, and a broken weak point setting off
// only its own blast; a weak point's colour pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "BotsFixture.h"
#include "battle/enemy/EnemyDeathEffect.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/scene/BattleTraceReader.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

// A vehicle mover as the death effect sees it.
class StoppingMover : public Component, public IVehicleStopper {
 public:
  void StopMove() override { ++stops; }
  int stops = 0;
};

class EnemyDeathEffectTest : public BotsFixture {
 protected:
  // Stage objects under the bot: burning, destroyed, intact.
  static std::vector<Ref<GameObject>> Stages(const Ref<BotNetwork>& bot) {
    std::vector<Ref<GameObject>> steps;
    for (const char* name : {"Burning", "Destroyed", "Intact"})
      steps.push_back(GameObject::Create(name, bot->GetTransform()));
    steps[0]->SetActive(false);
    steps[1]->SetActive(false);
    return steps;
  }
  static std::string Shown(const std::vector<Ref<GameObject>>& steps) {
    std::string s;
    for (const Ref<GameObject>& o : steps) s += o->ActiveSelf() ? '1' : '0';
    return s;
  }
  // The effect on an inactive holder under the bot, linked, then switched on.
  Ref<EnemyDeathEffect> DeathEffect(const Ref<BotNetwork>& bot, const Ref<Component>& mover = {}) {
    Ref<GameObject> holder = GameObject::Create("DeathEffect", bot->GetTransform());
    holder->SetActive(false);
    auto effect = holder->AddComponent<EnemyDeathEffect>();
    effect->bot = bot;
    effect->moveSc = mover;
    effect->steps = Stages(bot);
    holder->SetActive(true);
    engine.Step();
    return effect;
  }
};

TEST_F(EnemyDeathEffectTest, TheStagesFollowHealthAtTheirEdges) {
  // 100 health and the component's 0.2: burning at 20 and below.
  Stats(11).health = 100;
  Ref<BotManager> manager = MakeManager();
  Ref<EnemyDeathEffect> effect = DeathEffect(SpawnOne(manager, 11, {0, 0, 10}));
  ASSERT_EQ(effect->lowHealth, 20);
  struct Row {
    int health;
    const char* shown;  // burning, destroyed, intact
  };
  for (const Row& r : {Row{21, "001"}, Row{20, "101"}, Row{1, "101"}, Row{0, "010"}, Row{21, "001"}}) {
    SCOPED_TRACE(r.health);
    effect->HandleHealthChanged(r.health);
    EXPECT_EQ(Shown(effect->steps), r.shown);
  }
}

TEST_F(EnemyDeathEffectTest, ABurningEnemyBurnsOutInItsTimeOnOneBleed) {
  // 20 left of 100, a burn-out of 2.5 s: ticks of 20 / 2.5 + 1 = 9 at 1, 2 and 3 s. A second hit
  // while burning starts no second bleed, so it still falls at the third tick.
  Stats(11).health = 100;
  Stats(11).timeToExplosion = 2.5f;
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 10});
  auto mover = bot->GetGameObject()->AddComponent<StoppingMover>();
  Ref<EnemyDeathEffect> effect = DeathEffect(bot, mover);
  bot->BotTakeDamage(true, 1, 80, false);
  EXPECT_EQ(Shown(effect->steps), "101");
  RunSeconds(0.5f);
  bot->BotTakeDamage(true, 1, 1, false);
  RunSeconds(1.0f);
  EXPECT_EQ(bot->Health, 10);
  RunSeconds(1.4f);
  EXPECT_EQ(bot->Health, 1);
  EXPECT_FALSE(bot->Dead);
  RunSeconds(0.2f);
  EXPECT_TRUE(bot->Dead) << "burnt out at the third tick";
  EXPECT_EQ(Shown(effect->steps), "010");
  EXPECT_EQ(mover->stops, 1);
}

TEST_F(EnemyDeathEffectTest, AnEnemyKilledOutrightStartsNoBleed) {
  Stats(11).health = 100;
  Stats(11).timeToExplosion = 2;
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 10});
  Ref<EnemyDeathEffect> effect = DeathEffect(bot);
  auto sink = std::make_shared<MemoryTraceSink>();
  BattleTrace::Start(sink);
  bot->BotTakeDamage(true, 1, 500, false);
  EXPECT_EQ(Shown(effect->steps), "010");
  RunSeconds(3);
  EXPECT_EQ(BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), "hit").size(), 1u);
  BattleTrace::Stop();
}

TEST_F(EnemyDeathEffectTest, ABrokenWeakPointSetsOffOnlyItsOwnBlast) {
  // The officer's pack (120 health) has item 0 and blast 0; item 1 names a weak point the
  // officer lacks. The blast's area is 3 with 150 damage.
  auto area = New<BM::RadiusDamageArea>();
  area->Radius = 3;
  area->ZDRadius = 3;
  area->PVEDamage = 150;
  Stats(12).RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({area});
  Stats(11).health = 1000;
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> officer = SpawnOne(manager, 12, {0, 0, 10});
  Ref<BotNetwork> near = SpawnOne(manager, 11, {1, 0, 10});
  Ref<BotNetwork> nearOther = SpawnOne(manager, 11, {20, 0, 10});
  Ref<GameObject> holder = GameObject::Create("WeakPointEffects", officer->GetTransform());
  holder->SetActive(false);
  auto effect = holder->AddComponent<EnemyWeakpointDeathEffect>();
  effect->bot = officer;
  effect->WeakPointDeathEffectItems.resize(2);
  effect->WeakPointDeathEffectItems[0].Name = "weak_pack";
  effect->WeakPointDeathEffectItems[0].steps = Stages(officer);
  effect->WeakPointDeathEffectItems[1].Name = "weak_other";
  for (Vector3 at : {Vector3{0, 0, 10}, Vector3{20, 0, 11}}) {
    Ref<GameObject> blast = GameObject::Create("Blast", officer->GetTransform());
    blast->GetTransform()->SetPosition(at);
    auto explosion = blast->AddComponent<EnemyExplosion>();
    explosion->maskBody = 1 << 9;
    effect->EnemyExplosions.push_back(explosion);
  }
  holder->SetActive(true);
  engine.Step();
  EXPECT_EQ(effect->WeakPointDeathEffectItems[0].lowHealth, 24);
  const Ref<BM::WeakPointAttribute> pack = officer->Kind()->Weaknesses->front();
  officer->BotTakeDamage(pack, 1, 120, Vector3::Zero(), false);
  EXPECT_EQ(Shown(effect->WeakPointDeathEffectItems[0].steps), "010");
  engine.Step();
  EXPECT_EQ(1000 - near->Health, 150);
  EXPECT_EQ(nearOther->Health, 1000) << "the other item's blast stays quiet";
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(EnemyDeathEffectTest, AWeakPointBlinkPulsesThroughItsGradientOnceASecond) {
  Ref<GameObject> weakPoint = GameObject::Create("WeakPoint");
  auto blink = weakPoint->AddComponent<WeakPointBlink>();
  blink->matRenderer = weakPoint->AddComponent<MeshRenderer>();
  blink->WeakPointColor.SetKeys({{Color::Red(), 0}, {Color::Blue(), 1}});
  auto colourAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
    return blink->matRenderer->GetMaterial()->GetColor("_Color");
  };
  const int quarter = static_cast<int>(0.25f / kFrame + 0.5f);
  const Color early = colourAfter(quarter);
  EXPECT_NEAR(early.r, 1 - blink->countTime, 1e-4);
  EXPECT_NEAR(early.b, blink->countTime, 1e-4);
  EXPECT_GT(early.b, 0.2f);
  // One second later the pulse stands where it stood: the time wraps at 1, it does not hold at blue.
  const Color later = colourAfter(4 * quarter);
  EXPECT_GT(blink->countTime, 1.2f);
  EXPECT_NEAR(later.b, std::fmod(blink->countTime, 1.0f), 1e-4);
  EXPECT_NEAR(later.b, early.b, 1e-3);
}

}  // namespace
}  // namespace battle_test

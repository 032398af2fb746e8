// The simplest soldier: no attack in its first second, then its rifle's own rhythm, a seeded
// spread around the aim that still strikes a bot's body, and no fire with a negative magazine.
#include <gtest/gtest.h>

#include "InfantryFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/scene/BattleTraceReader.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/infantry/BotEffects.h"
#include "enemies/infantry/BotShot.h"

namespace enemies_test {
namespace {

class ShotTest : public InfantryFixture {
 protected:
  // The shot lines of the bot `id` in a trace.
  static std::vector<TraceEvent> Shots(const MemoryTraceSink& sink, int id) {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : BattleTraceReader::Only(BattleTraceReader::Parse(sink.lines), "shot"))
      if (e.data["id"] == id) out.push_back(e);
    return out;
  }
};

TEST_F(ShotTest, TheSoldierAttacksAfterItsFirstSecondAndFiresEveryAttackDelay) {
  auto sink = std::make_shared<MemoryTraceSink>();
  BattleTrace::Start(sink);
  BattleTrace::Round(9, "spawn");
  // Standing on his only destination, he is within his stopping distance from the start.
  Ref<BotNetwork> bot = SpawnKind(kSimple, {30, 0, 30}, {{30, 0, 30}});
  bot->GetComponent<EnemyNavMesh>()->SetMoveDestination({30, 0, 30}, true, true);
  Ref<BotShot> rifle = bot->GetComponent<BotShot>();
  EXPECT_GE(rifle->attackDelay, 2);
  EXPECT_LT(rifle->attackDelay, 3);
  RunSeconds(0.95f);
  EXPECT_FALSE(bot->state->isAttacking);
  RunSeconds(0.1f);
  EXPECT_TRUE(bot->state->isAttacking);
  RunSeconds(3 * rifle->attackDelay);
  BattleTrace::Stop();
  const std::vector<TraceEvent> shots = Shots(*sink, bot->Id());
  ASSERT_EQ(shots.size(), 3u);
  const double start = BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), "round").front().t;
  EXPECT_NEAR(shots[0].t - start, 1 + rifle->attackDelay, 0.05f);
  for (size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i].t - shots[i - 1].t, rifle->attackDelay, 0.03f) << "shot " << i;
  // With a negative magazine he still turns but never fires.
  rifle->bullets = -1;
  bot->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  const Quaternion before = bot->GetTransform()->Rotation();
  BattleTrace::Start(sink);
  RunSeconds(2 * rifle->attackDelay);
  BattleTrace::Stop();
  EXPECT_EQ(Shots(*sink, bot->Id()).size(), 3u);
  EXPECT_GT(Quaternion::Angle(before, bot->GetTransform()->Rotation()), 1);
}

TEST_F(ShotTest, TheSpreadIsSeededAndStaysOnTheTargetsBody) {
  auto volley = [&](uint64_t seed) {
    Ref<BotNetwork> shooter = SpawnKind(kSimple, {30, 0, 30}, {{30, 0, 30}});
    // A friendly rifleman: enemies' shots spare each other.
    Ref<BotNetwork> target = SpawnOne(Manager(), 11, {30, 0, 40});
    target->state->SetEnabled(false);
    target->Kind()->IsFriend = true;
    engine.Step();
    Ref<BotShot> rifle = shooter->GetComponent<BotShot>();
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    BattleRandom::Seed(seed);
    const int health = target->Health;
    for (int i = 0; i < 8; ++i) rifle->Fire_FireABullet(target->legal);
    BattleTrace::Stop();
    EXPECT_EQ(health - target->Health, 8 * 7);
    std::vector<Vector3> ends;
    for (const TraceEvent& e : Shots(*sink, shooter->Id()))
      ends.push_back({e.data["to"][0].get<float>(), e.data["to"][1].get<float>(), e.data["to"][2].get<float>()});
    EngineObject::Destroy(shooter->GetGameObject());
    EngineObject::Destroy(target->GetGameObject());
    engine.Step();
    return ends;
  };
  const std::vector<Vector3> first = volley(11), again = volley(11), other = volley(12);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // Spread: not all on one line.
  EXPECT_GT(Vector3::Distance(first.front(), first.back()), 1e-3f);
}

TEST_F(ShotTest, ABotHitTakesItsDamageAndAFleshHitStaysWithTheShootersEffects) {
  struct Case {
    const char* name;
    bool weakPointInFront;  // a weak-point collider of a kind that lists no weak points
    bool kept;              // the shooter's effects keep the hit
  } const cases[] = {
      {"the body", false, true},
      {"an unlisted weak point is hit as the body is", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> shooter = SpawnKind(kSimple, {30, 0, 30}, {{30, 0, 30}});
    Ref<BotEffects> effects = shooter->GetGameObject()->AddComponent<BotEffects>();
    Ref<BotNetwork> target = SpawnOne(Manager(), 11, {30, 0, 40});
    target->state->SetEnabled(false);
    target->Kind()->IsFriend = true;
    if (c.weakPointInFront) {
      Ref<GameObject> weak = GameObject::Create("weak_cover", target->GetTransform());
      weak->GetTransform()->SetPosition(target->legal->Position());
      weak->SetTag("WeakPoint");
      weak->AddComponent<SphereCollider>()->SetRadius(1.5f);
    }
    engine.Step();
    const int health = target->Health;
    shooter->GetComponent<BotShot>()->Fire_FireABullet(target->legal);
    EXPECT_EQ(health - target->Health, 7);
    ASSERT_EQ(effects->hit.collider != nullptr, c.kept);
    if (c.kept) {
      EXPECT_EQ(effects->hit.collider->GetTransform()->Root(), target->GetTransform());
    }
    EngineObject::Destroy(shooter->GetGameObject());
    EngineObject::Destroy(target->GetGameObject());
    engine.Step();
  }
}

TEST_F(ShotTest, AnAttackingSoldiersShotsHurtThePlayerByItsTruncatedRollAndNameItsHouse) {
  // Rolls of 12.0-12.9 points truncate to 12 before the body's scale and the armour apply.
  Stats(kSimple).damageMinPercent = 12;
  Stats(kSimple).damageMaxPercent = 12.9f;
  // Aimed straight at him, whether or not the state has him as its target yet.
  Stats(kSimple).attackInaccuracy = Stats(kSimple).attackOnBotInaccuracy = 0;
  BattleRandom::Seed(5);
  auto sink = std::make_shared<MemoryTraceSink>();
  BattleTrace::Start(sink);
  // The shot aims at the player's feet: he stands a metre clear of the ground and of his tower.
  PlayerManager::myPlayer->SetPosition({10, 1, 0});
  // On his only destination 25 m before the player, his back to him: he turns, then fires.
  Ref<BotNetwork> bot = SpawnKind(kSimple, {10, 0, 25}, {{10, 0, 25}});
  bot->GetComponent<EnemyNavMesh>()->SetMoveDestination({10, 0, 25}, true, true);
  Ref<BotShot> rifle = bot->GetComponent<BotShot>();
  const int health = InfoExtensions::GetHealth();
  RunSeconds(1 + 3 * rifle->attackDelay + 0.1f);
  BattleTrace::Stop();
  const std::vector<TraceEvent> trace = BattleTraceReader::Parse(sink->lines);
  std::vector<TraceEvent> shots;
  for (const TraceEvent& e : BattleTraceReader::Only(trace, "shot"))
    if (e.data["id"] == bot->Id()) shots.push_back(e);
  ASSERT_EQ(shots.size(), 3u);
  const int expected = std::max(
      1, static_cast<int>(ConfigDataHelper::GetDamageScale(Korvane::ConfigData::Enums::DamageSlot::Body) * 12) -
             TUtilities::GetDamageReduce(0, 0));
  EXPECT_EQ(health - InfoExtensions::GetHealth(), 3 * expected);
  const std::vector<TraceEvent> hits = BattleTraceReader::Only(trace, "damage");
  ASSERT_EQ(hits.size(), 3u);
  const int house = bot->Profile ? bot->Profile->CurrentHouseID : 0;
  for (const TraceEvent& e : hits) {
    EXPECT_EQ(e.data["id"], house);
    EXPECT_EQ(e.data["amount"], expected);
  }
}

}  // namespace
}  // namespace enemies_test

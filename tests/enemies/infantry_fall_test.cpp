// A carried soldier's body settling on the ground by its death style, and the jeep rider who falls
// off only when a small hit killed him.
#include "InfantryFixture.h"
#include "battle/enemy/BotAnimatorController.h"
#include "enemies/infantry/D_DeadByExplosion.h"

namespace enemies_test {
namespace {

class FallTest : public InfantryFixture {
 protected:
  static constexpr int32_t kRifleman = 11;
  // A rifleman with the soldiers' animator (which tells the death style) standing still at `at` facing +z with the fall
  // component.
  std::pair<Ref<BotNetwork>, Ref<D_DeadByExplosion>> Rifleman(Vector3 at) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kRifleman, at);
    bot->state->SetEnabled(false);
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    auto fall = bot->GetGameObject()->AddComponent<D_DeadByExplosion>();
    fall->SetEnabled(false);
    fall->Bot = bot;
    fall->SetEnabled(true);
    engine.Step();
    return {bot, fall};
  }
  static void Block(Vector3 centre) {
    Ref<GameObject> block = GameObject::Create("Block");
    block->GetTransform()->SetPosition(centre + Vector3{0, 0.5f, 0});
    block->AddComponent<BoxCollider>()->SetSize({1.5f, 1, 1.5f});
  }
};

TEST_F(FallTest, TheDeathStyleChoosesWhereTheBodySettles) {
  struct Row {
    const char* name;
    int stance;        // 0 standing, 1 crouching, 2 prone
    float blast;       // the blast code, 0 for none
    Vector3 groundAt;  // where the ground under the ray is 1 m high, from the body
    bool falls;
  };
  const Row rows[] = {
      {"standing", 0, 0, {0, 0, -2.3f}, true},        {"crouching", 1, 0, {0, 0, -1}, true},
      {"prone", 2, 0, {0, 0, -2.3f}, false},          {"blast ahead", 0, 3, {0, 0, -6}, true},
      {"blast on the right", 0, 4, {-6, 0, 0}, true},
  };
  float x = 10;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    x += 14;
    const Vector3 at{x, 0, 20};
    auto [bot, fall] = Rifleman(at);
    Block(at + r.groundAt);
    Ref<BotAnimatorController> ator = bot->GetComponent<BotAnimatorController>();
    ator->SetIsCrouchAction(r.stance == 1);
    ator->SetIsProneAction(r.stance == 2);
    bot->DeadByExplosion = r.blast;
    Kill(bot);
    RunSeconds(0.3f + 110 * kFrame);
    EXPECT_EQ(fall->DeadEx, r.falls);
    EXPECT_NEAR(bot->GetTransform()->Position().y, r.falls ? 1 : 0, 1e-3f);
  }
}

TEST_F(FallTest, AJeepRiderFallsOffOnlyWhenASmallHitKilledHim) {
  Stats(kJeep).Type = 39;
  for (int damage : {499, 500}) {
    SCOPED_TRACE(damage);
    Ref<BotNetwork> jeep = SpawnJeep({30.0f + damage % 2 * 10, 0, 15});
    auto [rider, fall] = Rifleman({30, 0, 20});
    rider->GetTransform()->SetParent(jeep->GetTransform());
    rider->Health = damage;
    rider->BotTakeDamage(true, 0, damage, false);
    ASSERT_TRUE(rider->Dead);
    EXPECT_EQ(!rider->GetTransform()->Parent(), damage <= D_DeadByExplosion::kFallOffDamage);
  }
}

}  // namespace
}  // namespace enemies_test

// An enemy's particle launcher on the battle's engine loop: every particle that strikes a wall
// leaves a pooled impact on the wall's face, turned out of it; another system's particles on the
// same object, a missing pool or a missing impact template leave none.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "ImpactTemplate.h"
#include "battle/enemy/EnemyParticleLauncher.h"
#include "battle/pool/ObjectPool.h"
#include "engine/physics/Physics.h"

namespace battle_test {
namespace {

class ParticleLauncherTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    ObjectPool::Reset();
    wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 1, 8.3f});  // its face at z = 8.05
    wall->AddComponent<BoxCollider>()->SetSize({6, 6, 0.5f});
    impact = ImpactTemplate("Spark", 5, 5);  // outlives the test
  }
  void TearDown() override {
    ObjectPool::Reset();
    BattleFixture::TearDown();
  }
  // A launcher at (0, 1, 0) looking at the wall, its template impact set; switched on at the end.
  Ref<EnemyParticleLauncher> Launcher(bool withImpact = true) {
    Ref<GameObject> obj = GameObject::Create("Flamer");
    obj->SetActive(false);
    obj->GetTransform()->SetPosition({0, 1, 0});
    auto fx = obj->AddComponent<ParticleSystem>();
    fx->Main().SetStartSpeed(15);
    fx->Main().SetStartLifetime(2);
    fx->Emission().rateOverTime = 6;
    ParticleCollision::Of(*fx).enabled = true;
    auto launcher = obj->AddComponent<EnemyParticleLauncher>();
    launcher->particleLauncher = fx;
    if (withImpact) launcher->impactShoreHold = impact;
    obj->SetActive(true);
    return launcher;
  }
  static std::vector<Ref<BulletImpactEffect>> Impacts() {
    std::vector<Ref<BulletImpactEffect>> out;
    for (const Ref<BulletImpactEffect>& e : EngineObject::FindObjectsOfType<BulletImpactEffect>())
      if (e->Prefab()) out.push_back(e);
    return out;
  }
  Ref<GameObject> wall, impact;
};

TEST_F(ParticleLauncherTest, EachStrikeLeavesAnImpactOnTheFace) {
  GameObject::Create("Pool")->AddComponent<ObjectPool>();
  auto launcher = Launcher();
  RunSeconds(2);
  // One particle every 10 frames from frame 10, 33 frames to the wall: those of frames 10..80.
  const std::vector<Ref<BulletImpactEffect>> shown = Impacts();
  EXPECT_EQ(shown.size(), 8u);
  for (const Ref<BulletImpactEffect>& e : shown) {
    const Vector3 at = e->GetTransform()->Position();
    EXPECT_NEAR(at.z, 8.05f, 1e-3f);
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
    // Facing out of the wall, back toward the launcher.
    EXPECT_EQ(e->GetTransform()->Forward(), Vector3(0, 0, -1));
  }
  ASSERT_FALSE(launcher->collisionEvents.empty());
  EXPECT_EQ(launcher->collisionEvents.back().colliderComponent->GetGameObject(), wall);
}

TEST_F(ParticleLauncherTest, NoImpactWithoutPoolTemplateOrOwnParticles) {
  struct Case {
    const char* name;
    bool pool, withImpact, ownSystem;
  };
  for (const Case& c : {Case{"no pool", false, true, true}, Case{"no impact template", true, false, true},
                        Case{"another system's particles", true, true, false}}) {
    SCOPED_TRACE(c.name);
    ObjectPool::Reset();
    Ref<GameObject> pool;
    if (c.pool) pool = GameObject::Create("Pool");
    if (pool) pool->AddComponent<ObjectPool>();
    auto launcher = Launcher(c.withImpact);
    if (!c.ownSystem) {
      // The launcher watches a system elsewhere; only this object's own system flies.
      launcher->particleLauncher = GameObject::Create("Elsewhere")->AddComponent<ParticleSystem>();
    }
    RunSeconds(2);
    EXPECT_TRUE(Impacts().empty());
    EngineObject::Destroy(launcher->GetGameObject());
    if (pool) EngineObject::Destroy(pool);
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test

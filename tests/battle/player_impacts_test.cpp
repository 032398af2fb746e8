// Impacts and lights on the fixture battle: a pooled impact goes back after its particles die (on
// half-second checks), a surface picks the impact of its kind or its default, a trigger volume
// puts an impact facing the player, and a house lights up to its level while a trigger is held.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "ImpactTemplate.h"
#include "battle/mode/MapManager.h"
#include "battle/player/ImpactEffects.h"
#include "config/gen/battle_tuning.h"

namespace battle_test {
namespace {

class ImpactsTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    StartBattle();
    pool = ObjectPool::Instance();
  }
  // A versus battle on a map whose mode has a lightning set-up, where houses light up.
  static void PlayOnALightningMap() {
    Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::SoloDeathMatchPVP;
    Config::PlayerData->MapName = "scene_Solo1";
    auto solo = New<BM::SoloConfig>();
    solo->ModeConfig = New<BM::ModeConfig>();
    solo->ModeConfig->MapDeathLightningConfigs = NewMap<Str, Ref<BM::DeathLightningConfig>>();
    solo->ModeConfig->MapDeathLightningConfigs->Set(Str("scene_Solo1"), New<BM::DeathLightningConfig>());
    ConfigDataHelper::GetBattleConfig()->SoloConfig = solo;
  }
  Ref<ObjectPool> pool;
};

TEST_F(ImpactsTest, AnImpactGoesBackToThePoolOnTheFirstCheckAfterItsParticlesDied) {
  // 0.7 s of emission and 0.5 s of life: alive at the 0.5 and 1.0 s checks, dead at 1.5 s.
  Ref<GameObject> prefab = ImpactTemplate("Impact", 0.7f, 0.5f);
  Ref<GameObject> copy = pool->PopFromPool(prefab);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->IsPlaying());
  RunSeconds(1.45f);
  EXPECT_TRUE(copy->ActiveSelf());
  RunSeconds(0.1f);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(pool->QueuedCount(prefab), 1);
}

TEST_F(ImpactsTest, ASurfaceShowsTheImpactOfItsKindOrItsDefaultUnderTheHitCollider) {
  Ref<GameObject> laser = ImpactTemplate("Laser", 1, 1), bullet = ImpactTemplate("Bullet", 1, 1);
  SurfaceDefinition surface;
  surface.EffectsDefinition = {{ImpactType::LaserHit, {laser}}};
  surface.DefaultEffect = {ImpactType::BulletHit, {bullet}};
  Ref<GameObject> wall = GameObject::Create("Wall");
  wall->GetTransform()->SetPosition({5, 0, 5});
  wall->GetTransform()->SetLocalScale({2, 2, 2});
  auto collider = wall->AddComponent<BoxCollider>();
  struct Row {
    ImpactType kind;
    Ref<GameObject> made;
  };
  for (const Row& r : {Row{ImpactType::LaserHit, laser}, Row{ImpactType::FootHit, bullet}}) {
    surface.ShowEffect(r.kind, {5, 1, 4}, Quaternion::Euler(0, 90, 0), collider);
    ASSERT_EQ(wall->GetTransform()->ChildCount(), r.kind == ImpactType::LaserHit ? 1 : 2);
    Ref<Transform> shown = wall->GetTransform()->Children().back();
    EXPECT_EQ(ObjectPool::PoolObjectOf(shown->GetGameObject())->Prefab(), r.made);
    // The world placement is kept under the scaled parent.
    EXPECT_NEAR((shown->Position() - Vector3(5, 1, 4)).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR(shown->LossyScale().x, 1, 1e-4f);
  }
}

TEST_F(ImpactsTest, ATriggerPutsAnImpactFacingThePlayerWhenSomethingEnters) {
  ASSERT_TRUE(PlayerManager::myPlayer);
  Ref<GameObject> volume = GameObject::Create("Volume");
  volume->GetTransform()->SetPosition({0, 1, 30});
  auto box = volume->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  auto trigger = volume->AddComponent<ColliderTrigger>();
  trigger->impactShoreHold = ImpactTemplate("Splash", 1, 1);
  Ref<GameObject> ball = GameObject::Create("Ball");
  ball->GetTransform()->SetPosition({0, 10, 30});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  RunSeconds(0.1f);
  EXPECT_EQ(pool->QueuedCount(trigger->impactShoreHold), 0);
  ball->GetTransform()->SetPosition({0, 1, 30});
  RunSeconds(0.1f);
  Ref<GameObject> made;
  for (const Ref<BulletImpactEffect>& e : EngineObject::FindObjectsOfType<BulletImpactEffect>())
    if (e->Prefab() == trigger->impactShoreHold) made = e->GetGameObject();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetTransform()->Position(), Vector3(0, 1, 30));
  Vector3 toPlayer = (PlayerManager::myPlayer->Position() - made->GetTransform()->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(made->GetTransform()->Forward(), toPlayer), 0.999f);
}

TEST_F(ImpactsTest, AHouseLightsUpToItsLevelWhileATriggerIsHeldAndOnlyOnAMapWithLightning) {
  PlayOnALightningMap();
  auto makeHouse = [&] {
    Ref<GameObject> g = GameObject::Create("House");
    g->SetActive(false);
    auto house = g->AddComponent<HouseLightning>();
    for (int j = 0; j < 3; ++j) {
      house->lightning.push_back(GameObject::Create("Lamp", g->GetTransform()));
      house->lightningEffect.push_back(GameObject::Create("Bolt", g->GetTransform()));
    }
    for (int j = 0; j < 2; ++j)
      house->lightningTrigger.push_back(
          GameObject::Create("Zone", g->GetTransform())->AddComponent<LightningTrigger>());
    g->SetActive(true);
    return house;
  };
  Ref<HouseLightning> house = makeHouse();
  engine.Step();
  auto shown = [](const std::vector<Ref<GameObject>>& v) {
    std::vector<bool> out;
    for (const Ref<GameObject>& g : v) out.push_back(g->ActiveSelf());
    return out;
  };
  // No level yet: nothing happens.
  house->lightningTrigger[0]->IsTrigger = true;
  house->lightningTrigger[0]->Enteright.Publish();
  EXPECT_EQ(shown(house->lightning), (std::vector<bool>{true, true, true}));
  house->SetLevel(1);
  house->lightningTrigger[0]->Enteright.Publish();
  EXPECT_EQ(shown(house->lightning), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(shown(house->lightningEffect), (std::vector<bool>{false, true, false}));
  // One occupant of two leaves: still lit; the last one leaves: all dark.
  house->lightningTrigger[1]->IsTrigger = true;
  house->lightningTrigger[0]->IsTrigger = false;
  house->lightningTrigger[0]->ExitLight.Publish();
  EXPECT_EQ(shown(house->lightning), (std::vector<bool>{true, true, false}));
  house->lightningTrigger[1]->IsTrigger = false;
  house->lightningTrigger[1]->ExitLight.Publish();
  EXPECT_EQ(shown(house->lightning), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(shown(house->lightningEffect), (std::vector<bool>{false, false, false}));

  // On a map without a lightning set-up the house takes itself away and never reacts.
  Config::PlayerData->MapName = "scene_Other";
  Ref<HouseLightning> other = makeHouse();
  engine.Step();
  engine.Step();
  EXPECT_FALSE(other);
}

TEST_F(ImpactsTest, TheMapManagerSetsEveryHousesLevelWhileEnabled) {
  PlayOnALightningMap();
  // Two houses of two lamps, each with one held trigger.
  std::vector<Ref<HouseLightning>> houses;
  for (int h = 0; h < 2; ++h) {
    Ref<GameObject> g = GameObject::Create("House");
    auto house = g->AddComponent<HouseLightning>();
    for (int j = 0; j < 2; ++j) house->lightning.push_back(GameObject::Create("Lamp", g->GetTransform()));
    house->lightningTrigger.push_back(GameObject::Create("Zone", g->GetTransform())->AddComponent<LightningTrigger>());
    house->lightningTrigger[0]->IsTrigger = true;
    houses.push_back(house);
  }
  engine.Step();
  auto lit = [&](int h) {
    std::vector<bool> out;
    for (const Ref<GameObject>& lamp : houses[h]->lightning) out.push_back(lamp->ActiveSelf());
    return out;
  };

  // Its list starts with a missing house, so it takes the scene's houses when enabled.
  Ref<GameObject> g = GameObject::Create("MapManager");
  g->SetActive(false);
  auto manager = g->AddComponent<MapManager>();
  manager->HouseLightnings = {nullptr};
  g->SetActive(true);
  ASSERT_EQ(manager->HouseLightnings.size(), 2u);
  manager->SocketO_EnableLightningLevel.Call(0);
  for (int h = 0; h < 2; ++h) {
    EXPECT_EQ(houses[h]->currentLevel, 0);
    EXPECT_EQ(lit(h), (std::vector<bool>{true, false}));
  }

  // Disabled, the command reaches nobody; enabled again, it does, and a removed house is skipped.
  g->SetActive(false);
  manager->SocketO_EnableLightningLevel.Call(1);
  EXPECT_EQ(houses[0]->currentLevel, 0);
  g->SetActive(true);
  manager->HouseLightnings[1] = nullptr;
  manager->SocketO_EnableLightningLevel.Call(1);
  EXPECT_EQ(houses[0]->currentLevel, 1);
  EXPECT_EQ(lit(0), (std::vector<bool>{true, true}));
  EXPECT_EQ(houses[1]->currentLevel, 0);
}

}  // namespace
}  // namespace battle_test

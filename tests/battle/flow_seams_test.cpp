// What the layers below see of the battle in play, through the seams the battle installs: the
// map-and-mode key of the chosen level, the fired-rocket count of the running battle's
// statistics, and the object pool the asset manager empties on every scene load.
#include <gtest/gtest.h>

#include <memory>

#include "BotsFixture.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/LocalRPG.h"
#include "battle/result/PlayerStats.h"
#include "config/helper/BattleStatistics.h"
#include "config/helper/MapModeKey.h"
#include "services/PooledObjects.h"
#include "services/download/AssetsManager.h"

namespace battle_test {
namespace {

using SeamsTest = BotsFixture;

TEST_F(SeamsTest, TheKeyFollowsTheChosenLevelWhileTheClientLives) {
  EXPECT_FALSE(MapModeKey::Current());
  player->CurrentShoreHoldScore = 2;
  EXPECT_EQ(MapModeKey::KeyInPlayOrFirstLevel(), 21);  // no battle: the first level
  StartBattle();
  player->CurrentShoreHoldScore = 2;  // the battle took its level's stage score, 0
  client->myLevel = 3;
  std::shared_ptr<MapModeKey> key = MapModeKey::Current();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetShoreHoldIdWithMode(), client->GetShoreHoldIdWithMode());
  EXPECT_EQ(MapModeKey::KeyInPlayOrFirstLevel(), 24);
  EngineObject::Destroy(client->GetGameObject());
  engine.Step();
  EXPECT_FALSE(MapModeKey::Current());
  EXPECT_EQ(key->CurrentLevel(), 0);  // a key still held outlives the client safely
}

TEST_F(SeamsTest, ARocketFiredThroughThePlayerRecordCountsInTheRunningBattleOnly) {
  auto weapon = New<BM::WeaponData>();
  weapon->WeaponId = 5;
  weapon->AmmoAmount = NewMap<int32_t, int32_t>();
  weapon->AmmoAmount->Set(1, 4);
  player->WeaponDatas = NewList<Ref<BM::WeaponData>>({weapon});
  player->ammoPickup = 5;              // rounds picked up in the battle: no server report per shot
  EXPECT_TRUE(player->UseAmmo(5, 1));  // outside a battle the shot stands, uncounted
  StartBattle();
  Ref<PlayerStats> first = Config::PlayerStats;
  ASSERT_TRUE(first);
  EXPECT_TRUE(player->UseAmmo(5, 1));
  EXPECT_EQ(first->FireRocketFollow, 1);

  SceneManager::LoadScene("scene_ShoreHold1");
  engine.Step();
  engine.Step();
  Ref<PlayerStats> second = Config::PlayerStats;
  ASSERT_TRUE(second && second.Get() != first.Get());
  EXPECT_TRUE(player->UseAmmo(5, 1));
  // With the HUD's rocket-type switch set to straight rockets, a shot counts as a straight one.
  Ref<GameObject> hud = GameObject::Create("RocketType");
  hud->AddComponent<ChangePlayerRocketType>()->isFollowRocket = false;
  EXPECT_TRUE(player->UseAmmo(5, 1));
  EXPECT_FALSE(player->UseAmmo(5, 1));  // the magazine is empty
  EXPECT_EQ(second->FireRocketFollow, 1);
  EXPECT_EQ(second->FireRocketNormal, 1);
  EXPECT_EQ(first->FireRocketFollow, 1);
  EXPECT_EQ(first->FireRocketNormal, 0);
  GameObject::Destroy(hud);
  ChangePlayerRocketType::Reset();
  PlayerStats::Drop();
  EXPECT_FALSE(BattleStatistics::Current());
}

TEST_F(SeamsTest, EverySceneLoadEmptiesTheBattlesPool) {
  // The asset manager lives across scenes, as the game's does.
  Ref<GameObject> assets = GameObject::Create("Assets");
  assets->AddComponent<AssetsManager>();
  EngineObject::DontDestroyOnLoad(assets);
  SceneManager::Register("scene_Extra", [](Scene&) {});
  StartBattle();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  ASSERT_TRUE(pool);
  Ref<GameObject> effect = GameObject::Create("Spark");
  effect->AddComponent<ObjectPool_Effect>();
  effect->SetActive(false);
  Ref<GameObject> copy = pool->PopFromPool(effect);
  pool->PushToPool(copy);
  ASSERT_EQ(pool->QueuedCount(effect), 1);
  SceneManager::LoadScene("scene_Extra", LoadSceneMode::Additive);
  engine.Step();
  EXPECT_EQ(pool->QueuedCount(effect), 0);
  // The pool leaves with its scene, and so does what the asset manager would release.
  SceneManager::LoadScene("scene_Extra");
  engine.Step();
  EXPECT_FALSE(pool);
  EXPECT_FALSE(PooledObjects::Current());
}

}  // namespace
}  // namespace battle_test

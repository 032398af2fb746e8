#pragma once
// The bots' world: the battle fixture with a configuration built in memory (a rifleman of kind 0
// and an officer of kind 2 with a hidden weak point, both on the soldiers' animator, three rounds
// whose kill tables match their spawn lists, the damage scales, one turret), the soldier
// templates registered, and helpers to make bots directly or through the bot manager.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "FixtureRecords.h"
#include "MapFixtures.h"
#include "base/BuildPaths.h"
#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/PlayerStats.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BotTemplates.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"

namespace battle_test {

// The packaged battle configuration as the build encoded it, for the tests of what the packaged
// campaign asks of a player.
inline Ref<Korvane::ConfigData::GameConfig> PackagedBattleConfig() {
  std::ifstream in(fs::path(SHOREHOLD_PACKAGED_DATA_DIR) / "battle_data.bytes", std::ios::binary);
  return ConfigDataProtobufSerializer::Deserialize<Ref<Korvane::ConfigData::GameConfig>>(
      NewBytes(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {})));
}

inline Ref<BM::BotSpawnConfig> FixtureSpawn(int32_t statId, int32_t weightCount, int32_t bossCount = 0) {
  auto e = New<BM::BotSpawnConfig>();
  e->StatId = statId;
  e->WeightCount = weightCount;
  e->BossCount = bossCount;
  return e;
}

inline Ref<BM::FightRoundConfig> FixtureRound(int32_t botLimit, std::vector<std::pair<int32_t, int32_t>> killed,
                                              std::vector<Ref<BM::BotSpawnConfig>> spawns) {
  auto r = New<BM::FightRoundConfig>();
  r->BotLimit = botLimit;
  r->BotKilled = NewMap<int32_t, int32_t>();
  for (auto [kind, count] : killed) r->BotKilled->Set(kind, count);
  r->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
  for (auto& s : spawns) r->BotStatConfig->push_back(s);
  return r;
}

class BotsFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    savedPlayer_ = Config::PlayerData;
    BattleContext::Begin();
    config = New<Korvane::ConfigData::GameConfig>();
    config->BotStats = NewList<Ref<BM::EnemyStats>>({FixtureRifleman(), FixtureOfficer()});
    config->BotConfig = New<BM::BotConfig>();
    config->BotConfig->ThreatenAngleShot = 15;
    auto battle = New<BM::BattleConfig>();
    battle->ShoreHoldDamageConfig = New<BM::DamageConfig>(2.5f, 1.0f, 0.8f, 3.5f, 3.0f, 2.0f);
    battle->StarConfig = New<BM::StarConfig>();
    battle->PVEConfig = New<BM::PVEConfig>();
    battle->MapConfigs = NewList<Ref<BM::MapConfig>>();
    auto level = New<BM::FightLevelConfig>();
    level->MapName = "scene_ShoreHold1";
    level->TurretIndex = 0;
    level->Primaries = NewList<int32_t>({1});
    level->FightRounds = NewList<Ref<BM::FightRoundConfig>>(
        {FixtureRound(8, {{0, 3}}, {FixtureSpawn(11, 3)}),
         FixtureRound(8, {{0, 2}, {2, 1}}, {FixtureSpawn(11, 2), FixtureSpawn(12, 1, 1)}),
         FixtureRound(8, {{0, 4}}, {FixtureSpawn(11, 4)})});
    auto fight = New<BM::FightConfig>();
    fight->Score = 0;
    fight->Name = "fixture";
    fight->MapName = "scene_ShoreHold1";
    fight->FightLevels = NewList<Ref<BM::FightLevelConfig>>({level});
    auto mode = New<BM::ModeShoreHoldConfig>();
    mode->FightConfig = fight;
    battle->PVEConfig->ShoreHoldConfigs = NewList<Ref<BM::ModeShoreHoldConfig>>({mode});
    config->BattleConfig = battle;
    auto turret = New<BM::Turret>();
    turret->Id = 1;
    turret->UpgradeInfos = NewList<Ref<BM::TurretUpgradeInfo>>();
    for (int i = 0; i < 2; ++i) {
      auto info = New<BM::TurretUpgradeInfo>();
      info->TurretParam = New<BM::TurretParam>();
      info->TurretParam->Reduce = 2;
      info->TurretParam->Health = 1000;
      turret->UpgradeInfos->push_back(info);
    }
    config->Turrets = NewList<Ref<BM::Turret>>({turret});
    ConfigDataHelper::data = config;

    player = New<ExtendedPlayerData>();
    player->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
    player->MapName = "scene_ShoreHold1";
    player->AccountLevel = 1;
    auto turretData = New<BM::TurretData>();
    turretData->TurretId = 1;
    turretData->TurretLevel = 1;
    player->TurretDatas = NewList<Ref<BM::TurretData>>({turretData});
    Config::PlayerData = player;
    InfoExtensions::maxHealth = 1000;
    InfoExtensions::SetDefaultStats(1000, true);
    BotTemplates::RegisterAll();
  }
  void TearDown() override {
    Config::PlayerData = savedPlayer_;
    PlayerStats::Drop();
    BattleContext::Begin();
    BattleFixture::TearDown();
  }

  BM::EnemyStats& Stats(int32_t id) {
    for (auto& s : *config->BotStats)
      if (s->Id == id) return *s;
    throw ArgumentError("no such stats");
  }
  Ref<BM::FightLevelConfig> Level() const {
    return (*(*config->BattleConfig->PVEConfig->ShoreHoldConfigs)[0]->FightConfig->FightLevels)[0];
  }

  // A scene of its own with a bot manager and a spawn registry, for the tests that need no map.
  Ref<BotManager> MakeManager() {
    Ref<GameObject> manager = GameObject::Create("GameManager");
    manager->AddComponent<SpawnManager>();
    return manager->AddComponent<BotManager>();
  }
  // Keeps a soldier in a scene of MakeManager's, which has no navigation mesh: the soldiers'
  // animator would remove him as stranded 15 s after he stands free.
  static void KeepOffTheMesh(const Ref<BotNetwork>& bot) {
    if (Ref<BotAnimatorController> ator = bot->GetComponent<BotAnimatorController>()) ator->CancelInvoke();
  }
  // One bot of the statistics id through the manager's spawn core, placed at once.
  Ref<BotNetwork> SpawnOne(const Ref<BotManager>& manager, int32_t statId, Vector3 at = {0, 0, 0}) {
    auto list = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(statId, 1)});
    std::vector<Ref<BM::EnemyStats>> all = manager->GetAllStat(list);
    for (auto& r : all) r->TimeSpawn = 0;
    std::vector<Ref<BotNetwork>> made =
        manager->SpawnBotCore(all, list, NewList<Vector3>({at}), BotManager::SpawnType::None, {}, true, 2);
    return made.empty() ? Ref<BotNetwork>() : made.front();
  }

  // The battle on the fixture map: the persistent battle client, then the map scene, which joins
  // the battle as it loads (the player stands at turret 0 and round 0's spawn starts). The bots'
  // own tests leave the main mode out, so that no round loop moves their battle on.
  void StartBattle() {
    if (!client) client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
    BattleScene::Register();
    if (!mainMode) MapSceneParts::Register("ModeShoreHoldManager", &NoPart);
    geometry = LoadMap("scene_ShoreHold1", FixtureMapRecords(), FixtureSidecar());
  }
  Ref<BotManager> Manager() const { return BotManager::Instance(); }
  // The live, active bots of the manager.
  std::vector<Ref<BotNetwork>> LiveBots() const {
    std::vector<Ref<BotNetwork>> out;
    if (Ref<BotManager> m = Manager())
      for (const Ref<BotNetwork>& b : m->Bots)
        if (b && !b->Dead && b->GetGameObject()->ActiveInHierarchy()) out.push_back(b);
    return out;
  }
  // Runs frames until the predicate holds or the game time limit passes; true when it held.
  template <class Predicate>
  bool RunUntil(Predicate predicate, float limitSeconds) {
    for (int frames = static_cast<int>(limitSeconds / kFrame); frames > 0; --frames) {
      if (predicate()) return true;
      engine.Step();
    }
    return predicate();
  }

  // The account carries the machine gun (weapon 1 of FixtureRecords.h) into its battles.
  Ref<BM::Weapon> CarryMachineGun() {
    Ref<BM::Weapon> gun = FixtureMachineGun();
    config->Weapons = NewList<Ref<BM::Weapon>>({gun});
    config->WeaponTypeConfig = New<BM::WeaponTypeConfig>();
    config->WeaponTypeConfig->ShoreHoldPrimaries = NewList<int32_t>({1});
    config->WeaponTypeConfig->ShoreHoldNormalPrimaries = NewList<int32_t>({1});
    auto owned = New<BM::WeaponData>();
    owned->WeaponId = 1;
    player->WeaponDatas = NewList<Ref<BM::WeaponData>>({owned});
    player->CurrentWeaponIndex = 0;
    return gun;
  }

  static void NoPart(GameObject&) {}

  bool mainMode = false;
  Ref<Korvane::ConfigData::GameConfig> config;
  Ref<ExtendedPlayerData> player;
  Ref<Netwrok::GameClient> client;
  Ref<MapGeometry> geometry;

 private:
  Ref<ExtendedPlayerData> savedPlayer_;
};

}  // namespace battle_test

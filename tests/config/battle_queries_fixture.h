/*
 * Free builders make single records, and a test hangs them on the tree rooted at `config`, whose
 * battle branches are created on first request. SetUp swaps the static state of ConfigDataHelper
 * and Config for fresh objects and redirects Debug into two vectors; TearDown puts the saved
 * values back. A derived fixture that overrides either method must call the base one, or the state
 * of one test leaks into the next.
 */
#pragma once
// A configuration built in memory for the battle, map, mode and tutorial queries, with the
// player's record and the log restored when a test ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "tests/config/MapOf.h"

namespace config_test {

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

inline Ref<M::EnemyStats> Stats(int32_t id, int32_t type) {
  auto s = New<M::EnemyStats>();
  s->Id = id;
  s->Type = type;
  return s;
}

inline Ref<M::BotSpawnConfig> Spawn(int32_t statId, int32_t weightCount) {
  auto s = New<M::BotSpawnConfig>();
  s->StatId = statId;
  s->WeightCount = weightCount;
  return s;
}

inline Ref<M::CarryAttribute> Carry(int32_t amount, std::initializer_list<Ref<M::BotSpawnConfig>> units) {
  auto c = New<M::CarryAttribute>();
  c->Amount = amount;
  c->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>(units);
  return c;
}

class BattleQueryTest : public ::testing::Test {
 protected:
  // The text catalogue and the folders are services of the running engine.
  Engine engine_;

  void SetUp() override {
    savedData_ = ConfigDataHelper::data;
    savedMeta_ = ConfigDataHelper::metaData;
    savedTurret_ = ConfigDataHelper::TurretIndex;
    savedPlayer_ = Config::PlayerData;
    config = New<Korvane::ConfigData::GameConfig>();
    ConfigDataHelper::data = config;
    // Metadata starts out null, so a test that depends on it has to assign its own after SetUp.
    ConfigDataHelper::metaData = nullptr;
    ConfigDataHelper::TurretIndex = 0;
    player = New<ExtendedPlayerData>();
    Config::PlayerData = player;
    // Info messages go to `logs` and every other level to `errors`. The lambda captures `this`, so
    // it must be uninstalled before the fixture is destroyed.
    savedHandler_ = Debug::SetHandler([this](LogLevel level, const std::string& message) {
      (level == LogLevel::Info ? logs : errors).push_back(message);
    });
  }
  void TearDown() override {
    Debug::SetHandler(savedHandler_);
    ConfigDataHelper::data = savedData_;
    ConfigDataHelper::metaData = savedMeta_;
    ConfigDataHelper::TurretIndex = savedTurret_;
    Config::PlayerData = savedPlayer_;
  }

  // Creates the node only if it is null, so repeated calls return the same object and edits add
  // up.
  Ref<M::BattleConfig> Battle() {
    if (!config->BattleConfig) config->BattleConfig = New<M::BattleConfig>();
    return config->BattleConfig;
  }
  // Also brings the parent battle node into being, so a test can call this first.
  Ref<M::PVEConfig> Pve() {
    if (!Battle()->PVEConfig) Battle()->PVEConfig = New<M::PVEConfig>();
    return Battle()->PVEConfig;
  }

  // The same object as ConfigDataHelper::data; edit it in place, since pointing this field at
  // another object leaves the helper on the old one.
  Ref<Korvane::ConfigData::GameConfig> config;
  Ref<ExtendedPlayerData> player;
  std::vector<std::string> logs;
  std::vector<std::string> errors;

 private:
  Ref<Korvane::ConfigData::GameConfig> savedData_;
  Ref<M::MetaFileCollection> savedMeta_;
  int32_t savedTurret_ = 0;
  Ref<ExtendedPlayerData> savedPlayer_;
  Debug::Handler savedHandler_;
};

}  // namespace config_test

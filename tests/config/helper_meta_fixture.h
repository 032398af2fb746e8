/*
 * Gives each test a fresh GameConfig, an engine and two temporary folders, and points the static
 * configuration helper and the application paths at them. SetUp writes the text catalogue and then
 * installs the configuration; a test fills in the parts it needs through `config`, and the helper
 * sees them because both share the object. TearDown clears the static pointers so that nothing set
 * by one test reaches the next. A derived fixture that overrides SetUp or TearDown has to call the
 * base version.
 */
#pragma once
// A small loaded configuration for the economy and meta queries, with an engine whose packaged
// folder holds a text catalogue of a few terms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "engine/text/Localization.h"

namespace config_test {

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

// Owns a directory for as long as it lives. The random name keeps test processes that run side by
// side apart.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("shorehold-meta-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Terms the tests look up; every other key has no term.
inline std::string Catalogue() {
  // The column heading is the first language the engine lists, so the terms below belong to that
  // language. Key and term are separated by a tab.
  std::string english = Localization::Languages()[0].Value();
  return "Key\t" + english + "\n" +
         "DAY\tday\n"
         "ui_reset_after_day\tdays\n"
         "CASH\tCash!\n"
         "ui_to_open\tto open\n"
         "booster_medkit\tMed Kit\n"
         "ticket_missile\tMissiles +{0} ({0})\n"
         "ticket_plain\tLucky Ticket\n"
         "material_steel\tSteel\n"
         "avatar_fox\tFox\n"
         "shared_MoneyConfig_10\tNo adverts\n";
}

class MetaQueryTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the folders are removed after the engine is destroyed.
  TempDir packaged, persistent;
  Engine engine;
  Ref<Korvane::ConfigData::GameConfig> config = New<Korvane::ConfigData::GameConfig>();

  void SetUp() override {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the path to it is set. Binary mode keeps the line ends as written.
    std::ofstream(packaged.path / Localization::kCatalogueFile, std::ios::binary) << Catalogue();
    Application::SetPackagedDataPath(packaged.path.string());
    Application::SetPersistentDataPath(persistent.path.string());
    ConfigDataHelper::data = config;
  }
  void TearDown() override {
    ConfigDataHelper::data = nullptr;
    Config::HolidayEvents = nullptr;
    ConfigDataHelper::CheckExistWeapon = nullptr;
    ConfigDataHelper::CheckExistArmor = nullptr;
    ConfigDataHelper::CheckExistTurret = nullptr;
  }
};

inline Ref<M::RewardItem> Reward(E::RewardType type, int32_t itemId, int32_t min, int32_t max, int32_t quantity = 0) {
  return New<M::RewardItem>(type, itemId, min, max, quantity);
}

}  // namespace config_test

#pragma once
// A temporary persistent data folder for the offline database, a settable device clock, the
// errors logged while a test runs, and a small configuration with starter content.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "framework/MainLoopClock.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace services_test {

namespace fs = std::filesystem;
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;

// The device clock every offline rule reads; tests move it by hand, each from the same start.
struct DeviceClock {
  static int64_t Start() { return DateTime(2026, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc).Ticks(); }
  static inline std::atomic<int64_t> ticks{Start()};
  static int64_t Now() { return ticks.load(); }
};

class OfflineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("shorehold-offline-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_);
    Application::SetPersistentDataPath(root_.string());
    // Both clocks are process-wide: a test that moved the device clock, or whose replies set the
    // server time, must not decide what the next test reads. The server time starts on the device
    // clock, as it does at a real start.
    DeviceClock::ticks = DeviceClock::Start();
    DateTime::SetUtcSource(&DeviceClock::Now);
    MainLoopClock::SetServerTime(DateTime::UtcNow());
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) errors_.push_back(line);
    });
    ConfigDataHelper::SetSharedData(MakeConfig());
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetPaths();
  }
  void TearDown() override {
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetSender(nullptr);
    ConfigDataHelper::SetSharedData(nullptr);
    Debug::SetHandler(previous_);
    DateTime::SetUtcSource(nullptr);
    Application::SetPersistentDataPath("");
    fs::remove_all(root_);
  }

  // Starter content: gold 500, cash 20 (and a currency 3 that counts for nothing), one weapon
  // template with no accessory or ad list, one turret and two supporters.
  static Ref<Korvane::ConfigData::GameConfig> MakeConfig() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    auto defaults = New<CM::PlayerDefaultConfig>();
    defaults->Level = 1;
    defaults->TutStep = 0;
    auto gold = New<CM::Currency>();
    gold->CurrencyId = CE::CurrencyId::Gold;
    gold->Quantity = 500;
    auto cash = New<CM::Currency>();
    cash->CurrencyId = CE::CurrencyId::Cash;
    cash->Quantity = 20;
    auto money = New<CM::Currency>();
    money->CurrencyId = CE::CurrencyId::Money;
    money->Quantity = 7;
    defaults->Currencies = NewList<Ref<CM::Currency>>({gold, cash, money});
    auto rifle = New<CM::WeaponInfo>();
    rifle->WeaponID = 1;
    rifle->WeaponState = CE::WeaponState::Equipped;
    rifle->Level = 1;
    defaults->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({rifle});
    auto turret = New<CM::TurretInfo>();
    turret->TurretID = 1;
    defaults->TurretInfos = NewList<Ref<CM::TurretInfo>>({turret});
    auto s1 = New<CM::SupporterInfo>();
    s1->Id = 1;
    auto s2 = New<CM::SupporterInfo>();
    s2->Id = 2;
    defaults->SupporterInfos = NewList<Ref<CM::SupporterInfo>>({s1, s2});
    config->PlayerDefaultConfig = defaults;
    config->UseTutorialPlayerDefaultConfig = defaults;
    config->FeatureConfig = New<CM::FeatureConfig>();
    config->FeatureConfig->E_LUpdateNameRegion = NewList<int32_t>({10, 11, 12, 13, 14, 15, 16, 17});
    config->Weapons = NewList<Ref<CM::Weapon>>();
    return config;
  }

  // A weapon offer's configured content, active: its one event (id 1) takes `percent` % off the
  // weapon's gold price for a day from the start the server gives it.
  static Ref<CM::EventContent> WeaponOfferContent(int32_t contentId, int32_t weaponId, int32_t percent) {
    auto offer = New<CM::EventData>();
    offer->Id = 1;
    offer->EventType = CE::EventType::NotBuyWeapons;
    offer->LifeTimeHour = 24;
    offer->Parameters = NewList<int32_t>({0, weaponId});
    offer->ItemEffects = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, percent, 0)});
    return New<CM::EventContent>(contentId, NewList<Ref<CM::EventData>>({offer}), true);
  }

  fs::path File(const std::string& name) const { return root_ / name; }
  std::vector<uint8_t> ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool Logged(const std::string& start) const {
    for (const std::string& e : errors_)
      if (e.rfind(start, 0) == 0) return true;
    return false;
  }

  Engine engine_;
  fs::path root_;
  std::vector<std::string> errors_;
  Debug::Handler previous_;
};

}  // namespace services_test

#pragma once
// The configuration that the device and the replay test server (tests/services/server) both run
// on: the offline fixture's starter content, the energy rules and one carbine with rockets and
// three timed level steps.
#include "tests/services/OfflineFixture.h"

namespace test_services {

constexpr int32_t kReplayCarbine = 10;

struct ReplayWorld : OfflineFixture {
  static Ref<Korvane::ConfigData::GameConfig> Config() {
    Ref<Korvane::ConfigData::GameConfig> config = MakeConfig();
    config->EnergyConfig = New<CM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    auto carbine = New<CM::Weapon>();
    carbine->Id = kReplayCarbine;
    carbine->LevelUnlock = 1;
    carbine->GoldPrice = 100;
    carbine->UpgradeGoldPrice = 100;
    carbine->UpgradeCashPrice = 10;
    carbine->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    for (int i = 0; i < 3; ++i) {
      auto step = New<CM::WeaponUpgradeLevelInfo>();
      step->UpgradeInfo = New<CM::UpgradeInfo>();
      step->UpgradeInfo->LevelUnlock = 1;
      step->UpgradeInfo->Time = 600;
      carbine->LevelUpgradeInfos->push_back(step);
    }
    auto rocket = New<CM::Ammo>();
    rocket->AmmoType = CE::AmmoType::Rocket;
    rocket->BuyInfo = New<CM::BuyInfo>();
    rocket->BuyInfo->LevelUnlock = 1;
    rocket->BuyInfo->GoldPrice = 3;
    rocket->BuyInfo->Amount = 10;
    rocket->BuyInfo->DefaultAmmo = 2;
    carbine->AmmoInfos = NewList<Ref<CM::Ammo>>({rocket});
    config->Weapons->push_back(carbine);
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({1, kReplayCarbine});
    auto prices = New<CM::GunPriceSystem>();
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    prices->LevelUpradeTree->Add(3, NewList<float>({1, 0.5f, 0.5f}));
    config->GunPriceSystem = prices;
    return config;
  }
};

}  // namespace test_services

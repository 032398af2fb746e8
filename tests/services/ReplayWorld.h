#pragma once
// The configuration that the device and the replay test server (tests/services/server) both run
// on: the offline fixture's starter content, the energy rules and one carbine with rockets and
// three timed level steps, a rifle and the weapon offer that sells it 60 % off (when the server
// lists it), a rank map for battles, a daily quest of five kills and a free crate that turns into
// another once opened (both of which only the server answers).
#include "config/gen/server.h"
#include "tests/services/OfflineFixture.h"

namespace services_test {

constexpr int32_t kReplayCarbine = 10;
constexpr int32_t kReplayRankMap = 50;
constexpr int32_t kReplayKillQuestGold = 40;
constexpr int32_t kReplayCrate = 7;
constexpr int32_t kReplayNextCrate = 8;
constexpr int32_t kReplayCrateGold = 12;
constexpr float kReplayCrateWaitSeconds = 600;
constexpr int32_t kReplayFreeGold = 15;
constexpr int32_t kReplayRifle = 11;
constexpr int32_t kReplayRiflePrice = 1850;
constexpr int32_t kReplayRifleOffer = 9;  // the weapon offer's content id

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
    auto rifle = New<CM::Weapon>();
    rifle->Id = kReplayRifle;
    rifle->Name = "rifle";
    rifle->GoldPrice = kReplayRiflePrice;
    config->Weapons->push_back(rifle);
    config->EventConfig = New<CM::EventConfig>();
    config->EventConfig->WeaponEvent =
        NewList<Ref<CM::EventContent>>({WeaponOfferContent(kReplayRifleOffer, kReplayRifle, 60)});
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({1, kReplayCarbine});
    auto prices = New<CM::GunPriceSystem>();
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    prices->LevelUpradeTree->Add(3, NewList<float>({1, 0.5f, 0.5f}));
    config->GunPriceSystem = prices;

    // The rank map: one level, three energy a battle.
    config->BattleConfig = New<CM::BattleConfig>();
    auto pve = New<CM::PVEConfig>();
    config->BattleConfig->PVEConfig = pve;
    auto scale = New<CM::ScaleFactor>();
    scale->HeSoRankStep = NewMap<float, float>();
    scale->HeSoRankStep->Add(0.0f, 0.5f);
    scale->HeSoTimeStep = NewMap<float, float>();
    scale->HeSoTimeStep->Add(0.0f, 0.2f);
    pve->ShoreHoldScaleFactor = scale;
    auto map = New<CM::ModeShoreHoldConfig>();
    map->FightConfig = New<CM::FightConfig>();
    map->FightConfig->Score = kReplayRankMap;
    auto level = New<CM::FightLevelConfig>();
    level->Rewards = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 2, 10, 0)});
    map->FightConfig->FightLevels = NewList<Ref<CM::FightLevelConfig>>({level});
    map->Energy = 3;
    pve->ShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>();
    pve->RankShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({map});
    config->LevelUpRewards = NewList<Ref<CM::LevelUpReward>>();

    // The daily quest: five kills, for gold.
    config->DailyQuests =
        NewList<Ref<CM::Quest>>({New<CM::Quest>(1, CE::QuestType::Kill, NewList<int32_t>({1}), 1, 1, 99)});
    config->QuestInfos = NewList<Ref<CM::QuestInfo>>(
        {New<CM::QuestInfo>(1, 1, Str("kills"), NewList<int32_t>({1}), NewList<int32_t>(), NewList<int32_t>())});
    config->DailyQuestAttributes = NewList<Ref<CM::QuestAttribute>>({New<CM::QuestAttribute>(
        1, 5, 1, 1, NewList<int32_t>({5}),
        NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, kReplayKillQuestGold, 0)}), 1)});

    // The free crates: one slot, whose first crate becomes the next one once opened; each waits
    // ten minutes after an opening and pays gold.
    auto crate = [](int32_t id, int32_t gold) {
      auto rewards = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
      rewards->Add(1, NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, gold, 0)}));
      return New<CM::ChestItem>(id, CE::ChestType::Wood, kReplayCrateWaitSeconds, rewards, Str("crate"));
    };
    config->ChestConfig = New<CM::ChestConfig>(
        NewList<Ref<CM::ChestItem>>({crate(kReplayCrate, kReplayCrateGold), crate(kReplayNextCrate, 30)}),
        NewList<int32_t>({kReplayCrate}), NewList<int32_t>({kReplayNextCrate}), NewList<int32_t>(), 0);
    // The shop's free gold: two videos a day once a period has passed, each paying gold.
    if (!config->AdMobConfig) config->AdMobConfig = New<CM::AdMobConfig>();
    config->AdMobConfig->RewardFreeGold = New<CM::AdReward>(
        24.0f, NewMap<CE::PlatformType, Str>(),
        NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, kReplayFreeGold, 0)}), 2);
    return config;
  }

  // A won battle on the rank map with `kills` kills, ended now after 200 s.
  static Ref<Korvane::API::SharedData::Models::RequestData::BattleResultRequestData> RankBattle(int32_t kills = 0) {
    auto battle = New<Korvane::API::SharedData::Models::RequestData::BattleResultRequestData>();
    battle->ModeType = CE::ModeType::RankShoreHoldSolo;
    battle->BetIndex = kReplayRankMap;
    battle->EndTimeUTC = DateTime::UtcNow();
    battle->StartTimeUTC = DateTime::UtcNow().AddSeconds(-200);
    battle->CurrentProgress = -1;
    battle->IsLastManStanding = true;
    battle->Score = 40;
    battle->RankPoint = 12;
    battle->Exp = 30;
    battle->Cash = 8;
    if (kills > 0) {
      auto info = New<CM::KillInfo>();
      info->Kill = kills;
      battle->KillInfos = NewList<Ref<CM::KillInfo>>({info});
    }
    return battle;
  }
};

}  // namespace services_test

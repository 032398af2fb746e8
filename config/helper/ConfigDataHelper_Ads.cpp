// Ad units, free rewards and promotion packs. The ids and units are configuration values; the
// Android entry of each per-platform map is read whatever the device.
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

using PlatformMap = Map<E::PlatformType, Str>;

// The Android entry, or null when the map is missing, empty or has none.
Str AndroidEntry(const PlatformMap& map) {
  if (!map || map->Count() == 0) return nullptr;
  // Find yields a pointer that is null when the key is absent, so it is tested before the text is
  // read.
  const Str* unit = map->Find(E::PlatformType::Android);
  return unit ? *unit : Str();
}

// Adds the step from a reward record to its platform map; a missing record gives a default string.
Str UnitOf(const Ref<M::AdReward>& reward) { return reward ? AndroidEntry(reward->AdUnitPlatform) : Str(); }

Ref<M::AdMobConfig> Ads() {
  // A configuration must be loaded before any getter that goes through here is called. The
  // returned section itself may be null if the configuration has none.
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->AdMobConfig;
}

// Rewarded-video purposes, as the ad manager numbers them.
enum class VideoPurpose : int32_t {
  // Raw integers from callers are cast to these values, so changing a number silently sends a
  // purpose to another ad unit.
  Respawn = 0,
  EndGame = 1,
  Monetization = 2,
  UnlockDailyQuest = 3,
  MoreBzk = 4,
  MoreRepairkit = 5,
  MoreEnegry = 6,
  MoreAirdrop = 7,
  MoreInfantry = 8,
  MoreHelicopter = 9,
  MoreNapalm = 10,
  ClaimDailyGift = 11,
  UnlockUpgrade = 12,
  ReduceTimeBattleChest = 13,
  FreeGold = 14,
  Other = 15,
};

}  // namespace

Str ConfigDataHelper::GetAdUnitRewardEndGame() { return UnitOf(Ads()->RewardEndGame); }

Str ConfigDataHelper::GetAdUnitFreeGold() { return UnitOf(Ads()->RewardFreeGold); }

Str ConfigDataHelper::GetAdUnitFreeCrate() {
  const auto& crate = Ads()->RewardFreeCrate;
  return crate ? AndroidEntry(crate->AdUnitPlatform) : Str();
}

Str ConfigDataHelper::GetAdUnitEndGame() { return UnitOf(Ads()->EndGame); }

Str ConfigDataHelper::GetAdUnitEndRound() { return UnitOf(Ads()->EndRound); }

// For this and the next few getters the platform map sits directly in the ad section, with no
// reward record around it, so AndroidEntry is called without UnitOf.
Str ConfigDataHelper::GetAdUnitUnlockUpgrade() { return AndroidEntry(Ads()->AdUnlockUpgrade); }

Str ConfigDataHelper::GetAdUnitSlotMachine() { return AndroidEntry(Ads()->AdSlotMachine); }

Str ConfigDataHelper::GetAdUnitChangeQuest() { return AndroidEntry(Ads()->AdChangeQuest); }

Str ConfigDataHelper::GetAppId() { return AndroidEntry(Ads()->AppId); }

Str ConfigDataHelper::GetVunglePlaceId() { return AndroidEntry(Ads()->VunglePlaceId); }

Str ConfigDataHelper::GetVungleInterstitialPlaceId() { return AndroidEntry(Ads()->VungleInterstitialPlaceId); }

// Several purposes share one unit: 5 (MoreRepairkit) gives the end-of-game reward unit and 12
// (UnlockUpgrade) its own. Everything not listed, such as 3, 6, 14 or an unknown 99, gets the
// free-gold unit.
Str ConfigDataHelper::GetAdUnitByRewardedVideoType(int32_t rewardedVideoType) {
  // The enum has int32_t as its fixed underlying type, so casting a number without an enumerator
  // is well defined and simply reaches the default branch.
  switch (static_cast<VideoPurpose>(rewardedVideoType)) {
    case VideoPurpose::Respawn:
    case VideoPurpose::EndGame:
    case VideoPurpose::Monetization:
    case VideoPurpose::MoreBzk:
    case VideoPurpose::MoreRepairkit:
    case VideoPurpose::MoreAirdrop:
    case VideoPurpose::MoreInfantry:
    case VideoPurpose::MoreHelicopter:
    case VideoPurpose::MoreNapalm:
      return GetAdUnitRewardEndGame();
    case VideoPurpose::UnlockUpgrade:
      return GetAdUnitUnlockUpgrade();
    default:
      return GetAdUnitFreeGold();
  }
}

Ref<M::AdMobConfig> ConfigDataHelper::GetAdMobConfig() { return Ads(); }

Ref<M::AdReward> ConfigDataHelper::GetRewardFreeAd() { return Ads()->RewardFreeAd; }

// Tests each level down to the reward, so a missing piece gives 0, unlike GetRewardFreeAd, which
// needs a loaded configuration.
int32_t ConfigDataHelper::GetRewardFreeAdAmount() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->AdMobConfig || !config->AdMobConfig->RewardFreeAd) return 0;
  return config->AdMobConfig->RewardFreeAd->Amount;
}

int32_t ConfigDataHelper::GetRewardFreeGoldAmount(bool isPurchaseRemoveAd) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->AdMobConfig) return 0;
  const auto& ads = config->AdMobConfig;
  // A player who bought ad removal gets the second gold reward if one is configured; otherwise the
  // ordinary amount below applies to them as well.
  if (isPurchaseRemoveAd && ads->RewardFreeGold2) return ads->RewardFreeGold2->Amount;
  return ads->RewardFreeGold->Amount;
}

List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardFreeGold() { return Ads()->RewardFreeGold->Reward; }

float ConfigDataHelper::GetTimeRewardFreeCrate() { return Ads()->RewardFreeCrate->IntervalReceiveHour; }

// The index selects one of the crate's reward lists and goes to Get unchecked; the crate and its
// Rewards must be configured.
List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardFreeCrate(int32_t index) {
  return Ads()->RewardFreeCrate->Rewards->Get(index);
}

List<Ref<M::IAPProduct>> ConfigDataHelper::GetPromotionPacks() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  // A new list is built on each call, in configuration order, and stays empty when no product
  // qualifies. The product section and its list must be present.
  auto packs = NewList<Ref<M::IAPProduct>>();
  for (const Ref<M::IAPProduct>& product : *config->IAPProductConfig->Config)
    if (FindPromotionPackWithType(product)) packs->push_back(product);
  return packs;
}

// The filter used by GetPromotionPacks. It reads the product directly, so p must not be null.
bool ConfigDataHelper::FindPromotionPackWithType(const Ref<M::IAPProduct>& p) {
  return p->ProductType == E::IAPProductType::PromotionPack;
}

// Takes the id of a promotion-pack record and searches that section, not the product list that
// GetPromotionPacks filters. The first match wins, and an unknown id gives null.
Ref<M::PromotionPack> ConfigDataHelper::GetPromotionPackDetail(int32_t ID) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  for (const Ref<M::PromotionPack>& pack : *config->PromotionPackConfig->Config)
    if (pack && pack->ID == ID) return pack;
  return nullptr;
}

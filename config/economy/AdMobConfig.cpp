/*
 * Gathers the advertising settings in one record: reward descriptions, platform-keyed strings and
 * a flag. The constructor only moves its arguments into members, so a missing platform entry or a
 * null reference is not noticed here.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Parameters of equal type are interleaved: six maps from platform to string and four AdReward
// references. The compiler cannot catch a swap among them, so match each argument by position;
// rewardEndGame is second and endGame eighth, and they fill separate members.
AdMobConfig::AdMobConfig(Ref<::Korvane::ConfigData::Models::FreeCrateReward> rewardFreeCrate,
                         Ref<::Korvane::ConfigData::Models::AdReward> rewardEndGame,
                         Map<::Korvane::ConfigData::Enums::PlatformType, Str> adChangeQuest,
                         Ref<::Korvane::ConfigData::Models::AdReward> rewardFreeGold,
                         Map<::Korvane::ConfigData::Enums::PlatformType, Str> adUnlockUpgrade,
                         Map<::Korvane::ConfigData::Enums::PlatformType, Str> appId,
                         Map<::Korvane::ConfigData::Enums::PlatformType, Str> vunglePlaceId,
                         Ref<::Korvane::ConfigData::Models::AdReward> endGame,
                         Map<::Korvane::ConfigData::Enums::PlatformType, Str> vungleInterstitialPlaceId,
                         bool useAdEndGame, Map<::Korvane::ConfigData::Enums::PlatformType, Str> adSlotMachine,
                         Ref<::Korvane::ConfigData::Models::AdReward> rewardNewMap)
    : RewardFreeCrate(std::move(rewardFreeCrate)),
      RewardEndGame(std::move(rewardEndGame)),
      AdChangeQuest(std::move(adChangeQuest)),
      RewardFreeGold(std::move(rewardFreeGold)),
      AdUnlockUpgrade(std::move(adUnlockUpgrade)),
      AppId(std::move(appId)),
      VunglePlaceId(std::move(vunglePlaceId)),
      EndGame(std::move(endGame)),
      VungleInterstitialPlaceId(std::move(vungleInterstitialPlaceId)),
      UseAdEndGame(useAdEndGame),
      AdSlotMachine(std::move(adSlotMachine)),
      RewardNewMap(std::move(rewardNewMap)) {}

}  // namespace Korvane::ConfigData::Models

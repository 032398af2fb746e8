/*
 * Assembles the invitation settings: limits, display texts, platform client ids and rewards, with
 * strings, lists and the map moved into their members.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The last parameter, sheetRewards, fills RewardsPerInvite, a map of reward lists separate from
// the flat Rewards list. Title and Message are likewise separate from TitleText and MessageText,
// and as these are all Str, mixing them up still compiles.
InviteConfig::InviteConfig(int32_t limitPerDay, Str title, Str message, int32_t lifeTimeHour,
                           List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards, int32_t showPerRow,
                           List<Ref<::Korvane::ConfigData::Models::InviteCycle>> inviteCycles, Str titleText,
                           Str messageText, Str callToActionText, Str deepLinkUrl, Str androidPlatformClientId,
                           Str iOSPlatformClientId,
                           Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> sheetRewards)
    : LimitPerDay(limitPerDay),
      Title(std::move(title)),
      Message(std::move(message)),
      LifeTimeHour(lifeTimeHour),
      Rewards(std::move(rewards)),
      ShowPerRow(showPerRow),
      InviteCycles(std::move(inviteCycles)),
      TitleText(std::move(titleText)),
      MessageText(std::move(messageText)),
      CallToActionText(std::move(callToActionText)),
      DeepLinkUrl(std::move(deepLinkUrl)),
      AndroidPlatformClientId(std::move(androidPlatformClientId)),
      IOSPlatformClientId(std::move(iOSPlatformClientId)),
      RewardsPerInvite(std::move(sheetRewards)) {}

}  // namespace Korvane::ConfigData::Models

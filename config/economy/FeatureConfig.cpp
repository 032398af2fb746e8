/*
 * Builds a block of feature switches and numeric settings from one long positional argument list,
 * storing each value as given. The list e_LUpdateNameRegion is the one argument that is moved; the
 * rest are plain bools, ints and floats.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Bool, int32_t and float convert implicitly to one another, so swapped arguments can compile and
// land in the wrong members. When adding a setting, keep its parameter, its initializer and the
// callers' arguments in step.
FeatureConfig::FeatureConfig(bool e_LPopupNewFeed, bool e_LPopupMaintain, List<int32_t> e_LUpdateNameRegion,
                             bool useLocalNotification, bool e_LFriend, bool e_LUIChat, int32_t messageCache,
                             int32_t messageLimit, int32_t timeShowAdEndGame, bool e_LCampaign, bool weaponRequire,
                             bool notUseTutorial, float reduceTimePercent, float timeR, float videoExchageGold,
                             bool e_LPopupEnergy, bool ntfEnerg, bool notUseMainMenu, bool downloadMainMenu,
                             bool autoBan, int32_t hintLevel, int32_t timeFinish, bool e_LQuest, bool e_LPopupTrialMap,
                             int32_t timeShowAdEndRound, bool useUIHPDrop)
    : E_LPopupNewFeed(e_LPopupNewFeed),
      E_LPopupMaintain(e_LPopupMaintain),
      E_LUpdateNameRegion(std::move(e_LUpdateNameRegion)),
      UseLocalNotification(useLocalNotification),
      E_LFriend(e_LFriend),
      E_LUIChat(e_LUIChat),
      MessageCache(messageCache),
      MessageLimit(messageLimit),
      TimeShowAdEndGame(timeShowAdEndGame),
      E_LCampaign(e_LCampaign),
      WeaponRequire(weaponRequire),
      NotUseTutorial(notUseTutorial),
      ReduceTimePercent(reduceTimePercent),
      TimeR(timeR),
      VideoExchageGold(videoExchageGold),
      E_LPopupEnergy(e_LPopupEnergy),
      NtfEnerg(ntfEnerg),
      NotUseMainMenu(notUseMainMenu),
      DownloadMainMenu(downloadMainMenu),
      AutoBan(autoBan),
      HintLevel(hintLevel),
      TimeFinish(timeFinish),
      E_LQuest(e_LQuest),
      E_LPopupTrialMap(e_LPopupTrialMap),
      TimeShowAdEndRound(timeShowAdEndRound),
      UseUIHPDrop(useUIHPDrop) {}

}  // namespace Korvane::ConfigData::Models

#pragma once
// The rows of the energy, reward, leaderboard, mail, level-up, weapon, armour, turret, supporter,
// booster, quest, event, invite and friend calls: each names its path, its step letters (which
// also give its verb and body form, see ApiCallPattern.h), its base address and the offline
// database's operation that answers for it, if any. The operations run them through
// C_ApiManager::Call; tests read the same rows.
//
// Rows whose operation adds a step of its own say so:
//   BuyEnergy, StaticBuyEnergyInBattle  set Action ("Menu", "Game") before anything else
//   UseSupporter                        null without network; never answered on the device
//   UnlockDailyQuest                    after an empty reply, a token test before the second post
//   CheckLevelUp                        a new token before every call (A)
#include "services/api/ApiCallPattern.h"

namespace api_detail {

struct Operation {
  ApiPath call;
  const char* twin;  // the offline database's operation, or nullptr when none answers on the device
};

// clang-format off
// ---- energy, tutorial reward, ad rewards
inline constexpr Operation kTutorialReward{{"TutorialReward", "api/account/RewardTutorial/", "N O G R F"}, "TutorialReward"};
inline constexpr Operation kGetStaticEnergy{{"GetStaticEnergy", "api/account/GetEnergy/", "N O G R F"}, "GetEnergy"};
inline constexpr Operation kAdRewardFreeEnergy{{"AdRewardFreeEnergy", "api/reward/AdRewardFreeEnergy/", "O J R"}, nullptr};
// The purchases from the menu and in battle check the network first; the plain one does not.
inline constexpr Operation kBuyEnergy{{"BuyEnergy", "api/account/BuyEnergy/", "N O J R F"}, "BuyEnergy"};
inline constexpr Operation kStaticBuyEnergy{{"StaticBuyEnergy", "api/account/BuyEnergy/", "O J R F"}, "BuyEnergy"};
inline constexpr Operation kStaticAdXReward{{"StaticAdXReward", "api/reward/AdXReward/", "O P R D"}, nullptr};
inline constexpr Operation kAdRewardNewMap{{"AdRewardNewMap", "api/reward/AdRewardNewMap/", "O G"}, nullptr};
inline constexpr Operation kAdRewardFreeCrate{{"AdRewardFreeCrate", "api/reward/AdRewardFreeCrate/", "O J"}, nullptr};
inline constexpr Operation kStaticAdRewardFree{{"StaticAdRewardFree", "api/reward/AdRewardFree/", "O J R"}, nullptr};
inline constexpr Operation kAdRewardFreeGold{{"AdRewardFreeGold", "api/reward/AdRewardFreeGold/", "O J R"}, nullptr};
inline constexpr Operation kAdRewardEndGame{{"AdRewardEndGame", "api/reward/AdRewardEndGame/", "O J"}, nullptr};
// No record: the transport sends the empty envelope {"Data":null}.
inline constexpr Operation kWinComboReward{{"WinComboReward", "api/reward/WinComboReward/", "O"}, nullptr};

// ---- leaderboards, subscription, mail, level-up
inline constexpr Operation kGetLeaderboardWorld{{"GetLeaderboardWorld", "api/leaderboard/GetZDLeaderboardWorld/", "N O J D", ApiBase::Shared}, "GetLeaderboardWorld"};
inline constexpr Operation kGetLeaderboardCountry{{"GetLeaderboardCountry", "api/leaderboard/GetZDLeaderboardCountry/", "N O J D", ApiBase::Shared}, "GetLeaderboardCountry"};
inline constexpr Operation kGetLeaderboardFriend{{"GetLeaderboardFriend", "api/leaderboard/GetLeaderboardFriend/", "N O J"}, "GetLeaderboardFriend"};
inline constexpr Operation kGetTopZDLeaderBoard{{"GetTopZDLeaderBoard", "api/account/GetTopZDLeaderBoard/", "O G"}, nullptr};
inline constexpr Operation kGetSubscription{{"GetSubscription", "api/account/GetSubscription/", "O J R"}, nullptr};
inline constexpr Operation kGetMailNews{{"GetMailNews", "api/mailbox/GetMailNews/", "N O G D"}, "GetMailNews"};
inline constexpr Operation kGetMailRewards{{"GetMailRewards", "api/mailbox/GetMailReward/", "N O G D"}, "GetMailRewards"};
inline constexpr Operation kGetMailPurchases{{"GetMailPurchases", "api/mailbox/GetMailPurchase/", "N O G R D"}, "GetMailPurchases"};
inline constexpr Operation kClaimMailRewards{{"ClaimMailRewards", "api/mailbox/ClaimMailReward/", "O J R"}, nullptr};
inline constexpr Operation kClaimMailPurchase{{"ClaimMailPurchase", "api/mailbox/ClaimMailPurchase/", "O J R"}, nullptr};
inline constexpr Operation kReadMailNews{{"ReadMailNews", "api/mailbox/ReadMailNews/", "O J"}, nullptr};
inline constexpr Operation kReadMailRewards{{"ReadMailRewards", "api/mailbox/ReadMailReward/", "O J"}, nullptr};
inline constexpr Operation kReadMailPurchases{{"ReadMailPurchases", "api/mailbox/ReadMailPurchase/", "O J"}, nullptr};
inline constexpr Operation kCheckLevelUp{{"CheckLevelUp", "api/account/CheckLevelUpWithApp/", "A J R"}, nullptr};
inline constexpr Operation kLevelUpReward{{"LevelUpReward", "api/account/LevelUpRewardWithApp/", "N O J R F"}, "LevelUpRewardWithApp"};

// ---- weapons (S: the server clock is reset to the device clock before the twin answers)
inline constexpr Operation kEquipWeapon{{"EquipWeapon", "api/weapon/EquipWeapon/", "N O J R F"}, "EquipWeapon"};
inline constexpr Operation kBuyAmmo{{"BuyAmmo", "api/weapon/BuyAmmo/", "N O J R F"}, "BuyAmmo"};
inline constexpr Operation kBuyWeapon{{"BuyWeapon", "api/weapon/BuyWeapon/", "N S O J R F"}, "BuyWeapon"};
inline constexpr Operation kAdUpgradeRateWeapon{{"AdUpgradeRateWeapon", "api/weapon/AdUpgradeRateWeapon/", "N O J R F"}, "AdUpgradeRateWeapon"};
inline constexpr Operation kUpgradeAllWeapon{{"UpgradeAllWeapon", "api/weapon/UpgradeAllWeapon/", "N S O J R F"}, "UpgradeAllWeapon"};
inline constexpr Operation kUpgradeWeapon{{"UpgradeWeapon", "api/weapon/UpgradeWeapon/", "N O J R F"}, "UpgradeWeapon"};
inline constexpr Operation kUpgradeWeaponLevel{{"UpgradeWeaponLevel", "api/weapon/UpgradeWeaponLevel/", "N S O J R F"}, "UpgradeWeaponLevel"};
inline constexpr Operation kUnlockUpgradeWeaponLevel{{"UnlockUpgradeWeaponLevel", "api/weapon/UnlockUpgradeWeaponLevel/", "N O J R F"}, "UnlockUpgradeWeaponLevel"};
inline constexpr Operation kUnlockUpgradeWeapon{{"UnlockUpgradeWeapon", "api/weapon/UnlockUpgradeWeapon/", "N O J R F"}, "UnlockUpgradeWeapon"};
inline constexpr Operation kEquipScope{{"EquipScope", "api/weapon/EquipScope/", "N O J R F"}, "EquipScope"};

// ---- armour (one attempt, nothing on the device) and turrets (the full pattern)
inline constexpr Operation kBuyArmor{{"BuyArmor", "api/armor/BuyArmor/", "O J"}, nullptr};
inline constexpr Operation kEquipArmor{{"EquipArmor", "api/armor/EquipArmor/", "O J"}, nullptr};
inline constexpr Operation kAdUpgradeRateArmor{{"AdUpgradeRateArmor", "api/armor/AdUpgradeRateArmor/", "O J"}, nullptr};
inline constexpr Operation kUpgradeArmor{{"UpgradeArmor", "api/armor/UpgradeArmor/", "O J"}, nullptr};
inline constexpr Operation kUpgradeAllArmor{{"UpgradeAllArmor", "api/armor/UpgradeAllArmor/", "O J"}, nullptr};
inline constexpr Operation kUnlockUpgradeArmor{{"UnlockUpgradeArmor", "api/armor/UnlockUpgradeArmor/", "O J"}, nullptr};
inline constexpr Operation kBuyTurret{{"BuyTurret", "api/armor/BuyTurret/", "N O J R F"}, "BuyTurret"};
inline constexpr Operation kEquipTurret{{"EquipTurret", "api/armor/EquipTurret/", "N O J R F"}, "EquipTurret"};
inline constexpr Operation kAdUpgradeRateTurret{{"AdUpgradeRateTurret", "api/armor/AdUpgradeRateTurret/", "N O J R F"}, "AdUpgradeRateTurret"};
inline constexpr Operation kUpgradeTurret{{"UpgradeTurret", "api/armor/UpgradeTurret/", "N S O J R F"}, "UpgradeTurret"};
inline constexpr Operation kUpgradeTurretLevel{{"UpgradeTurretLevel", "api/armor/UpgradeTurretLevel/", "N S O J R F"}, "UpgradeTurretLevel"};
inline constexpr Operation kUnlockUpgradeTurretLevel{{"UnlockUpgradeTurretLevel", "api/armor/UnlockUpgradeTurretLevel/", "N S O J R F"}, "UnlockUpgradeTurretLevel"};
inline constexpr Operation kUpgradeAllTurret{{"UpgradeAllTurret", "api/armor/UpgradeAllTurret/", "N S O J R F"}, "UpgradeAllTurret"};
inline constexpr Operation kUnlockUpgradeTurret{{"UnlockUpgradeTurret", "api/armor/UnlockUpgradeTurret/", "N O J R F"}, "UnlockUpgradeTurret"};

// ---- supporters (the full pattern) and boosters (one attempt, nothing on the device)
inline constexpr Operation kUseSupporter{{"UseSupporter", "api/supporter/UseSupporter/", "N O J R F"}, nullptr};
inline constexpr Operation kMoreSupporter{{"MoreSupporter", "api/supporter/MoreSupporter/", "N O J R F"}, "MoreSupporter"};
inline constexpr Operation kAdUpgradeRateSupporter{{"AdUpgradeRateSupporter", "api/supporter/AdUpgradeRateSupporter/", "N O J R F"}, "AdUpgradeRateSupporter"};
inline constexpr Operation kUpgradeSupporter{{"UpgradeSupporter", "api/supporter/UpgradeSupporter/", "N S O J R F"}, "UpgradeSupporter"};
inline constexpr Operation kUpgradeSupporterLevel{{"UpgradeSupporterLevel", "api/supporter/UpgradeSupporterLevel/", "N S O J R F"}, "UpgradeSupporterLevel"};
inline constexpr Operation kUnlockUpgradeSupporterLevel{{"UnlockUpgradeSupporterLevel", "api/supporter/UnlockUpgradeSupporterLevel/", "N O J R F"}, "UnlockUpgradeSupporterLevel"};
inline constexpr Operation kUpgradeAllSupporter{{"UpgradeAllSupporter", "api/supporter/UpgradeAllSupporter/", "N S O J R F"}, "UpgradeAllSupporter"};
inline constexpr Operation kEquipBooster{{"EquipBooster", "api/booster/EquipBooster/", "O J"}, nullptr};
inline constexpr Operation kBuyBooster{{"BuyBooster", "api/booster/BuyBooster/", "O J"}, nullptr};

// ---- quests, events, invites, friends
inline constexpr Operation kGetMainQuest{{"GetMainQuest", "api/quest/GetMainQuests/", "O J D"}, nullptr};
inline constexpr Operation kStaticGetDailyQuest{{"StaticGetDailyQuest", "api/quest/GetDailyQuests/", "N O J R F D"}, "GetDailyQuest"};
inline constexpr Operation kChangeDailyQuest{{"ChangeDailyQuest", "api/quest/ChangeDailyQuest/", "O J R"}, nullptr};
inline constexpr Operation kClaimMainQuest{{"ClaimMainQuest", "api/quest/ClaimRewardsMainQuest/", "O J R"}, nullptr};
inline constexpr Operation kClaimDailyQuest{{"ClaimDailyQuest", "api/quest/ClaimRewardsDailyQuest/", "O J R"}, nullptr};
inline constexpr Operation kClaimBigQuest{{"ClaimBigQuest", "api/quest/ClaimRewardsBigQuest/", "O J R"}, nullptr};
// R: the second post comes only after a token test (see C_ApiManager::UnlockDailyQuest).
inline constexpr Operation kUnlockDailyQuest{{"UnlockDailyQuest", "api/quest/UnlockDailyQuest/", "N O J R"}, "UnlockDailyQuest"};
inline constexpr Operation kGetPlayerOffer{{"GetPlayerOffer", "api/event/GetEvents/", "N O G R F D"}, "GetPlayerOffer"};
inline constexpr Operation kUpdateEventLastShow{{"UpdateEventLastShow", "api/event/UpdateEventLastShow/", "O J R"}, nullptr};
inline constexpr Operation kClaimInviteCycle{{"ClaimInviteCycle", "api/invite/ClaimInviteCycle/", "O J"}, nullptr};
inline constexpr Operation kClaimSoloCycle{{"ClaimSoloCycle", "api/account/ClaimSoloCycle/", "O J"}, nullptr};
inline constexpr Operation kGetFriend{{"GetFriend", "api/friend/GetFriend/", "N O G R F", ApiBase::Shared}, "GetFriend"};
inline constexpr Operation kAddFriend{{"AddFriend", "api/friend/AddFriend/", "O J R", ApiBase::Shared}, nullptr};
// clang-format on

}  // namespace api_detail

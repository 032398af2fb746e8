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

// clang-format off
// ---- energy, tutorial reward, ad rewards
inline constexpr PathRow kTutorialReward{{"TutorialReward", "api/account/RewardTutorial/", "N O G R F"}, "TutorialReward"};
inline constexpr PathRow kGetStaticEnergy{{"GetStaticEnergy", "api/account/GetEnergy/", "N O G R F"}, "GetEnergy"};
inline constexpr PathRow kAdRewardFreeEnergy{{"AdRewardFreeEnergy", "api/reward/AdRewardFreeEnergy/", "O J R"}, nullptr};
// The purchases from the menu and in battle check the network first; the plain one does not.
inline constexpr PathRow kBuyEnergy{{"BuyEnergy", "api/account/BuyEnergy/", "N O J R F"}, "BuyEnergy"};
inline constexpr PathRow kStaticBuyEnergy{{"StaticBuyEnergy", "api/account/BuyEnergy/", "O J R F"}, "BuyEnergy"};
inline constexpr PathRow kStaticAdXReward{{"StaticAdXReward", "api/reward/AdXReward/", "O P R D"}, nullptr};
inline constexpr PathRow kAdRewardNewMap{{"AdRewardNewMap", "api/reward/AdRewardNewMap/", "O G"}, nullptr};
inline constexpr PathRow kAdRewardFreeCrate{{"AdRewardFreeCrate", "api/reward/AdRewardFreeCrate/", "O J"}, nullptr};
inline constexpr PathRow kStaticAdRewardFree{{"StaticAdRewardFree", "api/reward/AdRewardFree/", "O J R"}, nullptr};
inline constexpr PathRow kAdRewardFreeGold{{"AdRewardFreeGold", "api/reward/AdRewardFreeGold/", "O J R"}, nullptr};
inline constexpr PathRow kAdRewardEndGame{{"AdRewardEndGame", "api/reward/AdRewardEndGame/", "O J"}, nullptr};
// No record: the transport sends the empty envelope {"Data":null}.
inline constexpr PathRow kWinComboReward{{"WinComboReward", "api/reward/WinComboReward/", "O"}, nullptr};

// ---- leaderboards, subscription, mail, level-up
inline constexpr PathRow kGetLeaderboardWorld{{"GetLeaderboardWorld", "api/leaderboard/GetZDLeaderboardWorld/", "N O J D", ApiBase::Shared}, "GetLeaderboardWorld"};
inline constexpr PathRow kGetLeaderboardCountry{{"GetLeaderboardCountry", "api/leaderboard/GetZDLeaderboardCountry/", "N O J D", ApiBase::Shared}, "GetLeaderboardCountry"};
inline constexpr PathRow kGetLeaderboardFriend{{"GetLeaderboardFriend", "api/leaderboard/GetLeaderboardFriend/", "N O J"}, "GetLeaderboardFriend"};
inline constexpr PathRow kGetTopZDLeaderBoard{{"GetTopZDLeaderBoard", "api/account/GetTopZDLeaderBoard/", "O G"}, nullptr};
inline constexpr PathRow kGetSubscription{{"GetSubscription", "api/account/GetSubscription/", "O J R"}, nullptr};
inline constexpr PathRow kGetMailNews{{"GetMailNews", "api/mailbox/GetMailNews/", "N O G D"}, "GetMailNews"};
inline constexpr PathRow kGetMailRewards{{"GetMailRewards", "api/mailbox/GetMailReward/", "N O G D"}, "GetMailRewards"};
inline constexpr PathRow kGetMailPurchases{{"GetMailPurchases", "api/mailbox/GetMailPurchase/", "N O G R D"}, "GetMailPurchases"};
inline constexpr PathRow kClaimMailRewards{{"ClaimMailRewards", "api/mailbox/ClaimMailReward/", "O J R"}, nullptr};
inline constexpr PathRow kClaimMailPurchase{{"ClaimMailPurchase", "api/mailbox/ClaimMailPurchase/", "O J R"}, nullptr};
inline constexpr PathRow kReadMailNews{{"ReadMailNews", "api/mailbox/ReadMailNews/", "O J"}, nullptr};
inline constexpr PathRow kReadMailRewards{{"ReadMailRewards", "api/mailbox/ReadMailReward/", "O J"}, nullptr};
inline constexpr PathRow kReadMailPurchases{{"ReadMailPurchases", "api/mailbox/ReadMailPurchase/", "O J"}, nullptr};
inline constexpr PathRow kCheckLevelUp{{"CheckLevelUp", "api/account/CheckLevelUpWithApp/", "A J R"}, nullptr};
inline constexpr PathRow kLevelUpReward{{"LevelUpReward", "api/account/LevelUpRewardWithApp/", "N O J R F"}, "LevelUpRewardWithApp"};

// ---- weapons (S: the server clock is reset to the device clock before the twin answers)
inline constexpr PathRow kEquipWeapon{{"EquipWeapon", "api/weapon/EquipWeapon/", "N O J R F"}, "EquipWeapon"};
inline constexpr PathRow kBuyAmmo{{"BuyAmmo", "api/weapon/BuyAmmo/", "N O J R F"}, "BuyAmmo"};
inline constexpr PathRow kBuyWeapon{{"BuyWeapon", "api/weapon/BuyWeapon/", "N S O J R F"}, "BuyWeapon"};
inline constexpr PathRow kAdUpgradeRateWeapon{{"AdUpgradeRateWeapon", "api/weapon/AdUpgradeRateWeapon/", "N O J R F"}, "AdUpgradeRateWeapon"};
inline constexpr PathRow kUpgradeAllWeapon{{"UpgradeAllWeapon", "api/weapon/UpgradeAllWeapon/", "N S O J R F"}, "UpgradeAllWeapon"};
inline constexpr PathRow kUpgradeWeapon{{"UpgradeWeapon", "api/weapon/UpgradeWeapon/", "N O J R F"}, "UpgradeWeapon"};
inline constexpr PathRow kUpgradeWeaponLevel{{"UpgradeWeaponLevel", "api/weapon/UpgradeWeaponLevel/", "N S O J R F"}, "UpgradeWeaponLevel"};
inline constexpr PathRow kUnlockUpgradeWeaponLevel{{"UnlockUpgradeWeaponLevel", "api/weapon/UnlockUpgradeWeaponLevel/", "N O J R F"}, "UnlockUpgradeWeaponLevel"};
inline constexpr PathRow kUnlockUpgradeWeapon{{"UnlockUpgradeWeapon", "api/weapon/UnlockUpgradeWeapon/", "N O J R F"}, "UnlockUpgradeWeapon"};
inline constexpr PathRow kEquipScope{{"EquipScope", "api/weapon/EquipScope/", "N O J R F"}, "EquipScope"};

// ---- armour (one attempt, nothing on the device) and turrets (the full pattern)
inline constexpr PathRow kBuyArmor{{"BuyArmor", "api/armor/BuyArmor/", "O J"}, nullptr};
inline constexpr PathRow kEquipArmor{{"EquipArmor", "api/armor/EquipArmor/", "O J"}, nullptr};
inline constexpr PathRow kAdUpgradeRateArmor{{"AdUpgradeRateArmor", "api/armor/AdUpgradeRateArmor/", "O J"}, nullptr};
inline constexpr PathRow kUpgradeArmor{{"UpgradeArmor", "api/armor/UpgradeArmor/", "O J"}, nullptr};
inline constexpr PathRow kUpgradeAllArmor{{"UpgradeAllArmor", "api/armor/UpgradeAllArmor/", "O J"}, nullptr};
inline constexpr PathRow kUnlockUpgradeArmor{{"UnlockUpgradeArmor", "api/armor/UnlockUpgradeArmor/", "O J"}, nullptr};
inline constexpr PathRow kBuyTurret{{"BuyTurret", "api/armor/BuyTurret/", "N O J R F"}, "BuyTurret"};
inline constexpr PathRow kEquipTurret{{"EquipTurret", "api/armor/EquipTurret/", "N O J R F"}, "EquipTurret"};
inline constexpr PathRow kAdUpgradeRateTurret{{"AdUpgradeRateTurret", "api/armor/AdUpgradeRateTurret/", "N O J R F"}, "AdUpgradeRateTurret"};
inline constexpr PathRow kUpgradeTurret{{"UpgradeTurret", "api/armor/UpgradeTurret/", "N S O J R F"}, "UpgradeTurret"};
inline constexpr PathRow kUpgradeTurretLevel{{"UpgradeTurretLevel", "api/armor/UpgradeTurretLevel/", "N S O J R F"}, "UpgradeTurretLevel"};
inline constexpr PathRow kUnlockUpgradeTurretLevel{{"UnlockUpgradeTurretLevel", "api/armor/UnlockUpgradeTurretLevel/", "N S O J R F"}, "UnlockUpgradeTurretLevel"};
inline constexpr PathRow kUpgradeAllTurret{{"UpgradeAllTurret", "api/armor/UpgradeAllTurret/", "N S O J R F"}, "UpgradeAllTurret"};
inline constexpr PathRow kUnlockUpgradeTurret{{"UnlockUpgradeTurret", "api/armor/UnlockUpgradeTurret/", "N O J R F"}, "UnlockUpgradeTurret"};

// ---- supporters (the full pattern) and boosters (one attempt, nothing on the device)
inline constexpr PathRow kUseSupporter{{"UseSupporter", "api/supporter/UseSupporter/", "N O J R F"}, nullptr};
inline constexpr PathRow kMoreSupporter{{"MoreSupporter", "api/supporter/MoreSupporter/", "N O J R F"}, "MoreSupporter"};
inline constexpr PathRow kAdUpgradeRateSupporter{{"AdUpgradeRateSupporter", "api/supporter/AdUpgradeRateSupporter/", "N O J R F"}, "AdUpgradeRateSupporter"};
inline constexpr PathRow kUpgradeSupporter{{"UpgradeSupporter", "api/supporter/UpgradeSupporter/", "N S O J R F"}, "UpgradeSupporter"};
inline constexpr PathRow kUpgradeSupporterLevel{{"UpgradeSupporterLevel", "api/supporter/UpgradeSupporterLevel/", "N S O J R F"}, "UpgradeSupporterLevel"};
inline constexpr PathRow kUnlockUpgradeSupporterLevel{{"UnlockUpgradeSupporterLevel", "api/supporter/UnlockUpgradeSupporterLevel/", "N O J R F"}, "UnlockUpgradeSupporterLevel"};
inline constexpr PathRow kUpgradeAllSupporter{{"UpgradeAllSupporter", "api/supporter/UpgradeAllSupporter/", "N S O J R F"}, "UpgradeAllSupporter"};
inline constexpr PathRow kEquipBooster{{"EquipBooster", "api/booster/EquipBooster/", "O J"}, nullptr};
inline constexpr PathRow kBuyBooster{{"BuyBooster", "api/booster/BuyBooster/", "O J"}, nullptr};

// ---- quests, events, invites, friends
inline constexpr PathRow kGetMainQuest{{"GetMainQuest", "api/quest/GetMainQuests/", "O J D"}, nullptr};
inline constexpr PathRow kStaticGetDailyQuest{{"StaticGetDailyQuest", "api/quest/GetDailyQuests/", "N O J R F D"}, "GetDailyQuest"};
inline constexpr PathRow kChangeDailyQuest{{"ChangeDailyQuest", "api/quest/ChangeDailyQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimMainQuest{{"ClaimMainQuest", "api/quest/ClaimRewardsMainQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimDailyQuest{{"ClaimDailyQuest", "api/quest/ClaimRewardsDailyQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimBigQuest{{"ClaimBigQuest", "api/quest/ClaimRewardsBigQuest/", "O J R"}, nullptr};
// R: the second post comes only after a token test (see C_ApiManager::UnlockDailyQuest).
inline constexpr PathRow kUnlockDailyQuest{{"UnlockDailyQuest", "api/quest/UnlockDailyQuest/", "N O J R"}, "UnlockDailyQuest"};
inline constexpr PathRow kGetPlayerOffer{{"GetPlayerOffer", "api/event/GetEvents/", "N O G R F D"}, "GetPlayerOffer"};
inline constexpr PathRow kUpdateEventLastShow{{"UpdateEventLastShow", "api/event/UpdateEventLastShow/", "O J R"}, nullptr};
inline constexpr PathRow kClaimInviteCycle{{"ClaimInviteCycle", "api/invite/ClaimInviteCycle/", "O J"}, nullptr};
inline constexpr PathRow kClaimSoloCycle{{"ClaimSoloCycle", "api/account/ClaimSoloCycle/", "O J"}, nullptr};
inline constexpr PathRow kGetFriend{{"GetFriend", "api/friend/GetFriend/", "N O G R F", ApiBase::Shared}, "GetFriend"};
inline constexpr PathRow kAddFriend{{"AddFriend", "api/friend/AddFriend/", "O J R", ApiBase::Shared}, nullptr};

// Every row above, for the registry of all groups (C_ApiManager::AllRows).
inline constexpr const PathRow* kPlayerRows[] = {
    &kTutorialReward, &kGetStaticEnergy, &kAdRewardFreeEnergy, &kBuyEnergy, &kStaticBuyEnergy,
    &kStaticAdXReward, &kAdRewardNewMap, &kAdRewardFreeCrate, &kStaticAdRewardFree, &kAdRewardFreeGold,
    &kAdRewardEndGame, &kWinComboReward, &kGetLeaderboardWorld, &kGetLeaderboardCountry,
    &kGetLeaderboardFriend, &kGetTopZDLeaderBoard, &kGetSubscription, &kGetMailNews, &kGetMailRewards,
    &kGetMailPurchases, &kClaimMailRewards, &kClaimMailPurchase, &kReadMailNews, &kReadMailRewards,
    &kReadMailPurchases, &kCheckLevelUp, &kLevelUpReward, &kEquipWeapon, &kBuyAmmo, &kBuyWeapon,
    &kAdUpgradeRateWeapon, &kUpgradeAllWeapon, &kUpgradeWeapon, &kUpgradeWeaponLevel,
    &kUnlockUpgradeWeaponLevel, &kUnlockUpgradeWeapon, &kEquipScope, &kBuyArmor, &kEquipArmor,
    &kAdUpgradeRateArmor, &kUpgradeArmor, &kUpgradeAllArmor, &kUnlockUpgradeArmor, &kBuyTurret,
    &kEquipTurret, &kAdUpgradeRateTurret, &kUpgradeTurret, &kUpgradeTurretLevel, &kUnlockUpgradeTurretLevel,
    &kUpgradeAllTurret, &kUnlockUpgradeTurret, &kUseSupporter, &kMoreSupporter, &kAdUpgradeRateSupporter,
    &kUpgradeSupporter, &kUpgradeSupporterLevel, &kUnlockUpgradeSupporterLevel, &kUpgradeAllSupporter,
    &kEquipBooster, &kBuyBooster, &kGetMainQuest, &kStaticGetDailyQuest, &kChangeDailyQuest,
    &kClaimMainQuest, &kClaimDailyQuest, &kClaimBigQuest, &kUnlockDailyQuest, &kGetPlayerOffer,
    &kUpdateEventLastShow, &kClaimInviteCycle, &kClaimSoloCycle, &kGetFriend, &kAddFriend};
// clang-format on

}  // namespace api_detail

#pragma once
// The rows of every path operation of the API client, one per operation: its path, its step
// letters (which also give its verb and body form, see ApiCallPattern.h), its base address, the
// offline database's operation that answers for it, if any, and the path that the twin's queued
// call replays to (the row's own path unless the row says otherwise). The API client runs them
// through C_ApiManager::Call, the offline twins queue their calls with them, and the tests read
// the same rows; they live below both so that each path is written once.
//
// Rows whose operation adds a step of its own say so:
//   BuyEnergy, StaticBuyEnergyInBattle  set Action ("Menu", "Game") before anything else
//   UseSupporter                        null without network; never answered on the device
//   UnlockDailyQuest                    after an empty reply, a token test before the second post
//   CheckLevelUp                        a new token before every call (A)
//
// NeedingData marks the protobuf answers that are null when the reply's Data holds no bytes
// (the ad bonus, the boards, the mail lists, the quests and the offers). The account calls and
// GoldDoubleReward keep such an envelope, its code for the caller; BattleResult2 and
// AdsDoubleReward test the bytes themselves (the result goes to the device's database instead).
#include "services/ApiCallPattern.h"

namespace api_detail {

// clang-format off
// ---- account, login and social links
inline constexpr PathRow kGetAccounts{{"GetAccounts", "api/account/GetAccounts/", "N O E P F D T"}, "GetLocalAccounts"};
inline constexpr PathRow kSelectAccount{{"SelectAccount", "api/account/SelectAccount/", "O E P D"}};
inline constexpr PathRow kGetAccount{{"GetAccount", "api/account/GetAccount/", "N O E G F D T"}, "GetLocalAccount"};
inline constexpr PathRow kGetInfoCurrency{{"GetInfoCurrency", "api/account/GetInfoCurrency/", "O G R"}};
inline constexpr PathRow kGetProfile{{"GetProfile", "api/account/GetProfile/", "N O G R F D"}, "GetProfile"};
inline constexpr PathRow kGetOtherProfile{{"GetOtherProfile", "api/account/GetOtherProfile/", "N O J R F"}, "GetOtherProfile"};
inline constexpr PathRow kUpdateWeaponEquipped{{"UpdateWeaponEquipped", "api/account/UpdateWeaponEquipped/", "O J R"}};
inline constexpr PathRow kUpdateNicknameAndRegion{{"UpdateNicknameAndRegion", "api/account/UpdateNicknameAndRegion/", "O J"}};
inline constexpr PathRow kUpdateNickNameAndRegionWithGold{
    {"UpdateNickNameAndRegionWithGold", "api/account/UpdateNicknameAndRegionWithGold/", "N O J R F"},
    "UpdateNickNameAndRegionWithGold"};
inline constexpr PathRow kCheckNickname{{"CheckNickname", "api/account/CheckNickname/", "O J"}};
inline constexpr PathRow kRemoveAccount{{"RemoveAccount", "api/account/RemoveAccount/", "O G"}};
inline constexpr PathRow kUpdateCash{{"UpdateCash", "api/pay/UpdateCash/", "N O J R F"}, "UpdateCash"};
inline constexpr PathRow kLinkDeviceToSocial{{"LinkDeviceToSocial", "api/facebook/LinkDeviceToSocial/", "J"}};

// ---- battle result, end-of-battle rewards, in-battle consumables
inline constexpr PathRow kBattleResult2{{"BattleResult2", "api/battle/reward/SendBattleResult/", "O E P R F D"}, "LocalBattleResult"};
inline constexpr PathRow kAdsDoubleReward{{"AdsDoubleReward", "api/reward/AdRewardEndGame/", "N O P R D"}, "AdsDoubleReward"};
inline constexpr PathRow kGoldDoubleReward{{"GoldDoubleReward", "api/reward/GoldRewardEndGame/", "O P R D"}};
inline constexpr PathRow kBoosterDoubleReward{{"BoosterDoubleReward", "api/reward/BoosterRewardEndGame/", "O P"}};
inline constexpr PathRow kStaticLevelUpReward{{"StaticLevelUpReward", "api/account/LevelUpRewardWithApp/", "N O J R F"},
                               "LevelUpRewardWithApp"};
inline constexpr PathRow kRespawn{{"Respawn", "api/battle/Respawn/", "O J"}};
inline constexpr PathRow kUseBooster{{"UseBooster", "api/booster/UseBooster/", "O J"}};
inline constexpr PathRow kAddBooster{{"AddBooster", "api/booster/AddBooster/", "O J"}};
inline constexpr PathRow kAddTicket{{"AddTicket", "api/ticket/AddTicket/", "O J"}};
inline constexpr PathRow kUseAmmo{{"UseAmmo", "api/weapon/UseAmmo/", "N O J R F"}, "UseAmmo"};
inline constexpr PathRow kAddAmmo{{"AddAmmo", "api/weapon/AddAmmo/", "O J R"}};

// ---- configuration download, version, progress reset
inline constexpr PathRow kGetSharedData{{"GetSharedData", "api/data/GetSharedData/", "J"}, nullptr, false};
inline constexpr PathRow kGetBattleData{{"GetBattleData", "api/data/GetBattleData/", "J"}, nullptr, false};
inline constexpr PathRow kGetMetaCollection{{"GetMetaCollection", "api/data/GetMetaFileCollection/", "J"}, nullptr, false};
inline constexpr PathRow kGetVersion{{"GetVersion", "api/data/GetVersion/", "N J R F"}, "GetVersion", false};
inline constexpr PathRow kUpdateProcessAccount{
    {"UpdateProcessAccount", "api/data/UpdateZDProcessAccount/", "N O J R F"},
    "UpdateProcessAccount",
    true,
    false};

// ---- friend search, slot machine, region, ad setting
inline constexpr PathRow kUnFriend{{"UnFriend", "api/friend/UnFriend/", "O J R"}};
inline constexpr PathRow kSearchFriend{{"SearchFriend", "api/friend/SearchFriend/", "O J", ApiBase::Shared}};
inline constexpr PathRow kFindAnonymous{{"FindAnonymous", "api/friend/FindAnonymous/", "O J"}};
// The slot machine and the country have no offline service: their twins answer OfflineMode (641).
inline constexpr PathRow kSpin{{"Spin", "api/slot/Spin/", "N O J R F"}, "Spin"};
inline constexpr PathRow kSpinLeaderBoard{{"SpinLeaderBoard", "api/slot/SpinLeaderBoard/", "N O J R"}, "SpinLeaderBoard"};
inline constexpr PathRow kUpdateRegion{{"UpdateRegion", "api/account/UpdateCountry/", "N O J R F"}, "UpdateRegion"};
inline constexpr PathRow kUpdateRemoveAd{{"UpdateRemoveAd", "api/account/UpdateShowAd/", "O G"}};

// ---- daily gift, chests, battle chests, backpack
inline constexpr PathRow kGetDailyGift{{"GetDailyGift", "api/gift/GetDailyGift21/", "N O G R F"}, "GetDailyGift21"};
// Without F: a failed request is answered by the operation itself (641). The device's claim is
// replayed to the server's plural path, which takes the claimed day and date in its body.
inline constexpr PathRow kClaimDailyGift =
    PathRow{{"ClaimDailyGift", "api/gift/ClaimDailyGift21/", "N O G R"}, "ClaimDailyGift21"}.ReplayedAt(
        "api/gift/ClaimDailyGifts21/");
// The shop chests and the bought battle chests have no offline service: their twins answer OfflineMode (641).
inline constexpr PathRow kGetChest{{"GetChest", "api/chest/GetChest/", "N O G R F"}, "GetChest"};
inline constexpr PathRow kOpenChest{{"OpenChest", "api/chest/OpenChest/", "N O J R"}, "OpenChest"};
inline constexpr PathRow kBuyBattleChest{{"BuyBattleChest", "api/chest/BuyBattleChest/", "N O J R F"}, "BuyBattleChest"};

inline constexpr PathRow kGetBattleChest{{"GetBattleChest", "api/chest/GetBattleChest/", "N O G R F"}, "GetBattleChest"};
inline constexpr PathRow kOpenBattleChest{{"OpenBattleChest", "api/chest/OpenBattleChest/", "N O J R F"}, "OpenBattleChest"};

inline constexpr PathRow kReduceTimeBattleChest{{"ReduceTimeBattleChest", "api/chest/ReduceTimeBattleChest/", "N O J R F"},
                                 "ReduceTimeBattleChest"};
inline constexpr PathRow kStartCooldownBattleChest{{"StartCooldownBattleChest", "api/chest/StartCountdownBattleChest/", "N O J R F"},
                                    "StartCooldownBattleChest"};
inline constexpr PathRow kGetBackpackItems{{"GetBackpackItems", "api/backpack/GetBackpackItems/", "N O G R F"}, "GetBackpackItems"};

// ---- tickets, materials, accessories, avatars
inline constexpr PathRow kGetTicket{{"GetTicket", "api/ticket/GetTicket/", "N O G R F"}, "GetTicket"};
inline constexpr PathRow kBuyTicket{{"BuyTicket", "api/ticket/BuyTicket/", "N O J R F"}, "BuyTicket"};
inline constexpr PathRow kEquipTicket{{"EquipTicket", "api/ticket/EquipTicket/", "N O J R F"}, "EquipTicket"};
inline constexpr PathRow kBuyMaterial{{"BuyMaterial", "api/ticket/BuyMaterial/", "N O J R F"}, "BuyMaterial"};
inline constexpr PathRow kBuyMaterialUpgrade{{"BuyMaterialUpgrade", "api/ticket/BuyMaterialUpgrade/", "N O J R F"},
                              "BuyMaterialUpgrade"};
inline constexpr PathRow kSellAccessories{{"SellAccessories", "api/accessory/SellAccessories/", "N O J R F"}, "SellAccessories"};
inline constexpr PathRow kSellAccessory{{"SellAccessory", "api/accessory/SellAccessory/", "N O J R F"}, "SellAccessory"};
inline constexpr PathRow kUpgradeAccessory{{"UpgradeAccessory", "api/accessory/UpgradeAccessory/", "N O J R F"}, "UpgradeAccessory"};
inline constexpr PathRow kEquipAccessory{{"EquipAccessory", "api/accessory/EquipAccessory/", "N O J R F"}, "EquipAccessory"};

inline constexpr PathRow kBuyAvatar{{"BuyAvatar", "api/account/BuyAvatar/", "N O J R F"}, "BuyAvatar"};

// ---- Shorehold progress, claims and leaderboards
inline constexpr PathRow kShoreholdClaimId{{"ShoreholdClaimId", "api/shorehold/ShoreholdClaimId/", "N O J R F"}, "ShoreholdClaimId"};
inline constexpr PathRow kShoreholdClaimDownload{{"ShoreholdClaimDownload", "api/shorehold/ShoreholdClaimDownload/", "N O J R F"},
                         "ShoreholdClaimDownload"};
inline constexpr PathRow kShoreholdClaimBoss{{"StaticShoreholdClaimBoss", "api/shorehold/ShoreholdClaimBoss/", "N O J R F"},
                     "ShoreholdClaimBoss"};
inline constexpr PathRow kShoreholdClaimStar{{"ShoreholdClaimStar", "api/shorehold/ShoreholdClaimStar/", "N O J R F"}, "ShoreholdClaimStar"};
inline constexpr PathRow kGetShoreholdProcess{{"GetShoreholdProcess", "api/shorehold/GetShoreholdProcess/", "N O G R F"},
                      "GetShoreholdProcess"};
inline constexpr PathRow kGetShoreholdRankInfo{{"GetShoreholdRankInfo", "api/shorehold/GetShoreholdRankInfo/", "N O G R F"},
                       "GetShoreholdRankInfo"};
inline constexpr PathRow kGetDefeatStatistics{{"GetDefeatStatistics", "api/shorehold/GetDefeatStatistics/", "N O G R F"},
                      "GetDefeatStatistics"};
inline constexpr PathRow kGetLeaderboardShorehold{{"GetLeaderboardShorehold", "api/shorehold/GetLeaderBoardShorehold/", "O J R"}};
inline constexpr PathRow kGetLeaderboardShoreholdRank{{"GetLeaderboardShoreholdRank", "api/leaderboard/GetZDLeaderboardRank/", "O J R"}};
inline constexpr PathRow kUpdateLeaderBoardShorehold{{"UpdateLeaderBoardShorehold", "api/shorehold/UpdateLeaderBoardShorehold/", "N O J R F"},
                             "UpdateLeaderBoardShorehold"};

// ---- tutorial, bot names, status, analytics, logs
inline constexpr PathRow kPlayTime{{"PlayTime", "api/account/PlayTime/", "O J"}};
inline constexpr PathRow kPlayTutorialBak{{"PlayTutorial_BAK", "api/account/PlayTutorial/", "O J"}};
inline constexpr PathRow kLogLoading{{"LogLoading", "api/analytic/LogLoading/", "O J"}, nullptr, true, true, false, true};
inline constexpr PathRow kPlayTutorial{{"PlayTutorial", "api/analytic/LogTutStep/", "O J R"}, nullptr, true, true, false, true};
inline constexpr PathRow kSkipTutorial{{"SkipTutorial", "api/account/SkipTutorial/", "N O J R F"}, "SkipTutorial"};
inline constexpr PathRow kSkipTurretTutorial{{"SkipTurretTutorial", "api/account/SkipTurretTutorial/", "N O G R F"},
                              "SkipTurretTutorial"};
inline constexpr PathRow kUpdateStatus{{"UpdateStatus", "api/account/UpdateStatus/", "J"}, nullptr, false};
inline constexpr PathRow kStartBattleAnalytics{
    {"StartBattleAnalytics", "api/shorehold/StartBattleAnalytics/", "O J"}, nullptr, true, true, false, true};
inline constexpr PathRow kSkyrook{{"Skyrook", "api/battle/Skyrook/", "N O J R F"}, "Skyrook"};
inline constexpr PathRow kLogDeadMission{{"LogDeadMission", "api/log/LogDeadMission/", "N O J R F"}, "LogDeadMission"};
inline constexpr PathRow kLogAd{{"LogAd", "api/log/LogAd/", "J"}, nullptr, true, true, false, true};
inline constexpr PathRow kLogPlayerInfo{{"LogPlayerInfo", "api/account/UpdatePlayerInfo/", "J"}};
inline constexpr PathRow kLogPlayerVersion{{"LogPlayerVersion", "api/account/UpdatePlayerVersion/", "J"}};
inline constexpr PathRow kReportPlayOfflineMode{{"ReportPlayOfflineMode", "api/report/PlayOfflineMode/", "O G"}};
inline constexpr PathRow kGetBotName{{"GetBotNameAsync", "api/battle/GetBotName/", ""}, nullptr, true, true, true};

// ---- energy, tutorial reward, ad rewards
inline constexpr PathRow kTutorialReward{{"TutorialReward", "api/account/RewardTutorial/", "N O G R F"}, "TutorialReward"};
inline constexpr PathRow kGetStaticEnergy{{"GetStaticEnergy", "api/account/GetEnergy/", "N O G R F"}, "GetEnergy"};
// The energy answers are taken only with the energy amount they set.
inline constexpr PathRow kAdRewardFreeEnergy =
    PathRow{{"AdRewardFreeEnergy", "api/reward/AdRewardFreeEnergy/", "O J R"}, nullptr}.Carrying("Amount");
// The purchases from the menu and in battle check the network first; the plain one does not.
inline constexpr PathRow kBuyEnergy =
    PathRow{{"BuyEnergy", "api/account/BuyEnergy/", "N O J R F"}, "BuyEnergy"}.Carrying("Amount");
inline constexpr PathRow kStaticBuyEnergy =
    PathRow{{"StaticBuyEnergy", "api/account/BuyEnergy/", "O J R F"}, "BuyEnergy"}.Carrying("Amount");
inline constexpr PathRow kStaticAdXReward =
    PathRow{{"StaticAdXReward", "api/reward/AdXReward/", "O P R D"}, nullptr}.NeedingData();
inline constexpr PathRow kAdRewardNewMap{{"AdRewardNewMap", "api/reward/AdRewardNewMap/", "O G"}, nullptr};
inline constexpr PathRow kAdRewardFreeCrate{{"AdRewardFreeCrate", "api/reward/AdRewardFreeCrate/", "O J"}, nullptr};
inline constexpr PathRow kStaticAdRewardFree{{"StaticAdRewardFree", "api/reward/AdRewardFree/", "N O J R F"}, "AdRewardFree"};
inline constexpr PathRow kAdRewardFreeGold{{"AdRewardFreeGold", "api/reward/AdRewardFreeGold/", "O J R"}, nullptr};
inline constexpr PathRow kAdRewardEndGame{{"AdRewardEndGame", "api/reward/AdRewardEndGame/", "O J"}, nullptr};
// No record: the transport sends the empty envelope {"Data":null}.
inline constexpr PathRow kWinComboReward{{"WinComboReward", "api/reward/WinComboReward/", "O"}, nullptr};

// ---- leaderboards, subscription, mail, level-up
inline constexpr PathRow kGetLeaderboardWorld =
    PathRow{{"GetLeaderboardWorld", "api/leaderboard/GetZDLeaderboardWorld/", "N O J D", ApiBase::Shared}, "GetLeaderboardWorld"}
        .NeedingData();
inline constexpr PathRow kGetLeaderboardCountry =
    PathRow{{"GetLeaderboardCountry", "api/leaderboard/GetZDLeaderboardCountry/", "N O J D", ApiBase::Shared}, "GetLeaderboardCountry"}
        .NeedingData();
inline constexpr PathRow kGetLeaderboardFriend{{"GetLeaderboardFriend", "api/leaderboard/GetLeaderboardFriend/", "N O J"}, "GetLeaderboardFriend"};
inline constexpr PathRow kGetTopZDLeaderBoard{{"GetTopZDLeaderBoard", "api/account/GetTopZDLeaderBoard/", "O G"}, nullptr};
inline constexpr PathRow kGetSubscription{{"GetSubscription", "api/account/GetSubscription/", "O J R"}, nullptr};
inline constexpr PathRow kGetMailNews = PathRow{{"GetMailNews", "api/mailbox/GetMailNews/", "N O G D"}, "GetMailNews"}.NeedingData();
inline constexpr PathRow kGetMailRewards =
    PathRow{{"GetMailRewards", "api/mailbox/GetMailReward/", "N O G D"}, "GetMailRewards"}.NeedingData();
inline constexpr PathRow kGetMailPurchases =
    PathRow{{"GetMailPurchases", "api/mailbox/GetMailPurchase/", "N O G R D"}, "GetMailPurchases"}.NeedingData();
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
// A purchase's answer is taken only with the balance it leaves.
inline constexpr PathRow kBuyWeapon =
    PathRow{{"BuyWeapon", "api/weapon/BuyWeapon/", "N S O J R F"}, "BuyWeapon"}.Carrying("CurrentGold");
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
// The finish keeps the server clock: the device prices it by the clock the screen showed it by.
inline constexpr PathRow kUnlockUpgradeTurretLevel{{"UnlockUpgradeTurretLevel", "api/armor/UnlockUpgradeTurretLevel/", "N O J R F"}, "UnlockUpgradeTurretLevel"};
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
inline constexpr PathRow kGetMainQuest = PathRow{{"GetMainQuest", "api/quest/GetMainQuests/", "O J D"}, nullptr}.NeedingData();
inline constexpr PathRow kStaticGetDailyQuest =
    PathRow{{"StaticGetDailyQuest", "api/quest/GetDailyQuests/", "N O J R F D"}, "GetDailyQuest"}.NeedingData();
inline constexpr PathRow kChangeDailyQuest{{"ChangeDailyQuest", "api/quest/ChangeDailyQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimMainQuest{{"ClaimMainQuest", "api/quest/ClaimRewardsMainQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimDailyQuest{{"ClaimDailyQuest", "api/quest/ClaimRewardsDailyQuest/", "O J R"}, nullptr};
inline constexpr PathRow kClaimBigQuest{{"ClaimBigQuest", "api/quest/ClaimRewardsBigQuest/", "O J R"}, nullptr};
// R: the second post comes only after a token test (see C_ApiManager::UnlockDailyQuest).
inline constexpr PathRow kUnlockDailyQuest{{"UnlockDailyQuest", "api/quest/UnlockDailyQuest/", "N O J R"}, "UnlockDailyQuest"};
inline constexpr PathRow kGetPlayerOffer =
    PathRow{{"GetPlayerOffer", "api/event/GetEvents/", "N O G R F D"}, "GetPlayerOffer"}.NeedingData();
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

/*
 * Defines the client's server calls as compile-time constants, so an unknown step letter stops the
 * build. Each row starts as an ApiPath, whose letters become bits in ApiSteps, and chained
 * modifiers then return changed copies that set the effect, the item and the demands on the
 * answer. The letters decide how a call travels, while the effect decides where it goes while the
 * device still owes calls; a row with neither Reads nor Writes stays ServerOnly. The two pointer
 * arrays at the end are kept by hand, so a new row must be entered there as well to be found.
 */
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
inline constexpr PathRow kGetAccounts = PathRow{{"GetAccounts", "api/account/GetAccounts/", "N O E P F D T"}, "GetLocalAccounts"}.Reads();
// The letters O E P D set bits 2, 3, 6 and 10 of ApiSteps, which is 4 + 8 + 64 + 1024 = 1100.
// Without G the call is a POST, and P puts protobuf bytes in its envelope. E matters here because
// an account can be chosen before any token exists.
inline constexpr PathRow kSelectAccount = PathRow{{"SelectAccount", "api/account/SelectAccount/", "O E P D"}}.Reads();
// G makes this a GET with no request record, unlike kGetAccounts, which posts protobuf bytes.
// These two rows are the only ones with T, so only they leave a telemetry entry.
inline constexpr PathRow kGetAccount = PathRow{{"GetAccount", "api/account/GetAccount/", "N O E G F D T"}, "GetLocalAccount"}.Reads();
inline constexpr PathRow kGetInfoCurrency = PathRow{{"GetInfoCurrency", "api/account/GetInfoCurrency/", "O G R"}}.Reads();
// D without NeedingData: a reply whose Data is empty still reaches the caller as an envelope, with
// the server's code in it.
inline constexpr PathRow kGetProfile = PathRow{{"GetProfile", "api/account/GetProfile/", "N O G R F D"}, "GetProfile"}.Reads();
// Left without Reads because another player's profile is not in this account: the call goes to the
// server even while the device owes calls.
inline constexpr PathRow kGetOtherProfile{{"GetOtherProfile", "api/account/GetOtherProfile/", "N O J R F"}, "GetOtherProfile"};
// On names one member only, so configMember stays nullptr and WeaponID serves as both the weapon's
// id and its configuration id. With no twin, the call waits until the queue is through.
inline constexpr PathRow kUpdateWeaponEquipped = PathRow{{"UpdateWeaponEquipped", "api/account/UpdateWeaponEquipped/", "O J R"}}.Writes().On(ApiItem::Weapon, "WeaponID");
inline constexpr PathRow kUpdateNicknameAndRegion = PathRow{{"UpdateNicknameAndRegion", "api/account/UpdateNicknameAndRegion/", "O J"}}.Writes();
// The name, the path and the twin are three independent strings. Here the name and the twin have
// NickName and the path has Nickname; the path goes out as it is spelled, and the twin's queued
// call is replayed to it.
inline constexpr PathRow kUpdateNickNameAndRegionWithGold = PathRow{
    {"UpdateNickNameAndRegionWithGold", "api/account/UpdateNicknameAndRegionWithGold/", "N O J R F"},
    "UpdateNickNameAndRegionWithGold"}.Writes();
inline constexpr PathRow kCheckNickname{{"CheckNickname", "api/account/CheckNickname/", "O J"}};
// A GET that still changes the account. The route follows the effect and not the verb, so Writes
// is needed to hold the call back until owed calls are through.
inline constexpr PathRow kRemoveAccount = PathRow{{"RemoveAccount", "api/account/RemoveAccount/", "O G"}}.Writes();
inline constexpr PathRow kUpdateCash = PathRow{{"UpdateCash", "api/pay/UpdateCash/", "N O J R F"}, "UpdateCash"}.Writes();
// Only J: no token is renewed beforehand, an empty reply gets no second attempt, and nothing on
// the device answers. The token still goes out, since bearer keeps its default of true.
inline constexpr PathRow kLinkDeviceToSocial = PathRow{{"LinkDeviceToSocial", "api/facebook/LinkDeviceToSocial/", "J"}}.Writes();

// ---- battle result, end-of-battle rewards, in-battle consumables
inline constexpr PathRow kBattleResult2 = PathRow{{"BattleResult2", "api/battle/reward/SendBattleResult/", "O E P R F D"}, "LocalBattleResult"}.Writes().Doing(ApiAction::BattleResult);
// The twin answers only when the device has no network. Without F, a request that was sent and
// failed is not answered by the twin through the call pattern. kAdRewardEndGame posts to the same
// path with a JSON record instead of protobuf bytes.
inline constexpr PathRow kAdsDoubleReward = PathRow{{"AdsDoubleReward", "api/reward/AdRewardEndGame/", "N O P R D"}, "AdsDoubleReward"}.Writes();
// No twin, so while earlier calls are owed this one is held until the queue is through. R allows
// one more attempt with a new token after an empty reply.
inline constexpr PathRow kGoldDoubleReward = PathRow{{"GoldDoubleReward", "api/reward/GoldRewardEndGame/", "O P R D"}}.Writes();
inline constexpr PathRow kBoosterDoubleReward = PathRow{{"BoosterDoubleReward", "api/reward/BoosterRewardEndGame/", "O P"}}.Writes();
// Shares its path, letters and twin with kLevelUpReward further down and differs only in name. A
// change to the path or the steps has to be made in both rows.
inline constexpr PathRow kStaticLevelUpReward = PathRow{{"StaticLevelUpReward", "api/account/LevelUpRewardWithApp/", "N O J R F"},
                               "LevelUpRewardWithApp"}.Writes();
// O and J alone are bits 2 and 5, or 4 + 32 = 36: the token is renewed if the last server reply is
// too old, then one JSON post is made with no second attempt and no twin.
inline constexpr PathRow kRespawn = PathRow{{"Respawn", "api/battle/Respawn/", "O J"}}.Writes();
inline constexpr PathRow kUseBooster = PathRow{{"UseBooster", "api/booster/UseBooster/", "O J"}}.Writes();
// Adds to a booster but is not marked Granting, so a refusal takes only this call and leaves later
// calls on the same BoosterID in place.
inline constexpr PathRow kAddBooster = PathRow{{"AddBooster", "api/booster/AddBooster/", "O J"}}.Writes().On(ApiItem::Booster, "BoosterID");
inline constexpr PathRow kAddTicket = PathRow{{"AddTicket", "api/ticket/AddTicket/", "O J"}}.Writes().On(ApiItem::Ticket, "TicketID");
// Has a twin, so ammunition can be spent without network: the twin answers at once and its call is
// queued for this path. kAddAmmo below has no twin and must wait for the queue.
inline constexpr PathRow kUseAmmo = PathRow{{"UseAmmo", "api/weapon/UseAmmo/", "N O J R F"}, "UseAmmo"}.Writes().On(ApiItem::Weapon, "WeaponID");
inline constexpr PathRow kAddAmmo = PathRow{{"AddAmmo", "api/weapon/AddAmmo/", "O J R"}}.Writes().On(ApiItem::Weapon, "WeaponID");

// ---- configuration download, version, progress reset
inline constexpr PathRow kGetSharedData{{"GetSharedData", "api/data/GetSharedData/", "J"}, nullptr, false};
// The false is the bearer flag: no Authorization header is sent, and with no O or A there is no
// token step before the call either. The configuration can therefore be fetched before login.
inline constexpr PathRow kGetBattleData{{"GetBattleData", "api/data/GetBattleData/", "J"}, nullptr, false};
inline constexpr PathRow kGetMetaCollection{{"GetMetaCollection", "api/data/GetMetaFileCollection/", "J"}, nullptr, false};
// Unlike the downloads above, this row has a twin, which answers both without network (N) and
// after a failed request (F).
inline constexpr PathRow kGetVersion{{"GetVersion", "api/data/GetVersion/", "N J R F"}, "GetVersion", false};
// The two flags after the twin are bearer and gzip, in that order. The token is sent as usual, but
// the transport's compression flag is off for this call.
inline constexpr PathRow kUpdateProcessAccount = PathRow{
    {"UpdateProcessAccount", "api/data/UpdateZDProcessAccount/", "N O J R F"},
    "UpdateProcessAccount",
    true,
    false}.Writes();

// ---- friend search, slot machine, region, ad setting
inline constexpr PathRow kUnFriend{{"UnFriend", "api/friend/UnFriend/", "O J R"}};
// ApiBase::Shared belongs inside the inner braces, as the fourth argument of ApiPath. The
// arguments after those braces are the twin and the transport flags of PathRow.
inline constexpr PathRow kSearchFriend{{"SearchFriend", "api/friend/SearchFriend/", "O J", ApiBase::Shared}};
// The same shape as kSearchFriend, but without ApiBase::Shared, so it goes to the main server.
inline constexpr PathRow kFindAnonymous{{"FindAnonymous", "api/friend/FindAnonymous/", "O J"}};
// The slot machine and the country have no offline service: their twins answer OfflineMode (641).
inline constexpr PathRow kSpin = PathRow{{"Spin", "api/slot/Spin/", "N O J R F"}, "Spin"}.Writes();
// Without F the twin stands in only when there is no network. A board is not part of the account,
// so the row stays ServerOnly and is asked of the server even while calls are owed.
inline constexpr PathRow kSpinLeaderBoard{{"SpinLeaderBoard", "api/slot/SpinLeaderBoard/", "N O J R"}, "SpinLeaderBoard"};
inline constexpr PathRow kUpdateRegion = PathRow{{"UpdateRegion", "api/account/UpdateCountry/", "N O J R F"}, "UpdateRegion"}.Writes();
// Another GET that changes the account. It has no twin, so it is sent only once the queue of owed
// calls is through.
inline constexpr PathRow kUpdateRemoveAd = PathRow{{"UpdateRemoveAd", "api/account/UpdateShowAd/", "O G"}}.Writes();

// ---- daily gift, chests, battle chests, backpack
inline constexpr PathRow kGetDailyGift = PathRow{{"GetDailyGift", "api/gift/GetDailyGift21/", "N O G R F"}, "GetDailyGift21"}.Reads();
// Without F: a failed request is answered by the operation itself (641). The device's claim is
// replayed to the server's plural path, which takes the claimed day and date in its body.
inline constexpr PathRow kClaimDailyGift = PathRow{{"ClaimDailyGift", "api/gift/ClaimDailyGift21/", "N O G R"}, "ClaimDailyGift21"}.ReplayedAt(
        "api/gift/ClaimDailyGifts21/").Writes();
// The shop chests and the bought battle chests have no offline service: their twins answer OfflineMode (641).
inline constexpr PathRow kGetChest = PathRow{{"GetChest", "api/chest/GetChest/", "N O G R F"}, "GetChest"}.Reads();
// F is left out, so a request that fails on the way is not handed to the twin; only the missing
// network leads there.
inline constexpr PathRow kOpenChest = PathRow{{"OpenChest", "api/chest/OpenChest/", "N O J R"}, "OpenChest"}.Writes();
inline constexpr PathRow kBuyBattleChest = PathRow{{"BuyBattleChest", "api/chest/BuyBattleChest/", "N O J R F"}, "BuyBattleChest"}.Writes();

// As a read of the account, this is answered by the device's database while calls are owed.
// Otherwise a chest opened on the device but not yet replayed could show up again from the
// server's older state.
inline constexpr PathRow kGetBattleChest = PathRow{{"GetBattleChest", "api/chest/GetBattleChest/", "N O G R F"}, "GetBattleChest"}.Reads();
// The write that belongs to the read above: its twin answers on the device and the call is queued
// behind what is already owed, so the order of chest actions is kept.
inline constexpr PathRow kOpenBattleChest = PathRow{{"OpenBattleChest", "api/chest/OpenBattleChest/", "N O J R F"}, "OpenBattleChest"}.Writes();

inline constexpr PathRow kReduceTimeBattleChest = PathRow{{"ReduceTimeBattleChest", "api/chest/ReduceTimeBattleChest/", "N O J R F"},
                                 "ReduceTimeBattleChest"}.Writes();
// The path says Countdown where the name and the twin say Cooldown. The twin's call is replayed to
// the path, so the path's spelling is the one the server sees.
inline constexpr PathRow kStartCooldownBattleChest = PathRow{{"StartCooldownBattleChest", "api/chest/StartCountdownBattleChest/", "N O J R F"},
                                    "StartCooldownBattleChest"}.Writes();
// Reads, so that items gained or spent on the device show up before the server has taken the calls
// that changed them.
inline constexpr PathRow kGetBackpackItems = PathRow{{"GetBackpackItems", "api/backpack/GetBackpackItems/", "N O G R F"}, "GetBackpackItems"}.Reads();

// ---- tickets, materials, accessories, avatars
inline constexpr PathRow kGetTicket = PathRow{{"GetTicket", "api/ticket/GetTicket/", "N O G R F"}, "GetTicket"}.Reads();
// Granting makes later calls depend on this one. If the purchase of a ticket is refused for good,
// a queued EquipTicket for the same TicketID is dropped with it. Doing(Purchase) only picks the
// words the player is told.
inline constexpr PathRow kBuyTicket = PathRow{{"BuyTicket", "api/ticket/BuyTicket/", "N O J R F"}, "BuyTicket"}.Writes().On(ApiItem::Ticket, "TicketID").Granting().Doing(ApiAction::Purchase);
// Equipping is no Granting call: if it is refused, later calls on the same ticket stay in the
// queue. Without Doing the refusal is reported as a general change.
inline constexpr PathRow kEquipTicket = PathRow{{"EquipTicket", "api/ticket/EquipTicket/", "N O J R F"}, "EquipTicket"}.Writes().On(ApiItem::Ticket, "TicketID");
inline constexpr PathRow kBuyMaterial = PathRow{{"BuyMaterial", "api/ticket/BuyMaterial/", "N O J R F"}, "BuyMaterial"}.Writes().On(ApiItem::Material, "MaterialID").Granting().Doing(ApiAction::Purchase);
// A purchase in its wording but not Granting, unlike kBuyMaterial: a refusal here takes no other
// call on that MaterialID with it.
inline constexpr PathRow kBuyMaterialUpgrade = PathRow{{"BuyMaterialUpgrade", "api/ticket/BuyMaterialUpgrade/", "N O J R F"},
                              "BuyMaterialUpgrade"}.Writes().On(ApiItem::Material, "MaterialID").Doing(ApiAction::Purchase);
// The accessory rows give two members to On: ObjectID holds the id of the item itself and ItemID
// its configuration id. Rows with one member use the same value for both.
inline constexpr PathRow kSellAccessories = PathRow{{"SellAccessories", "api/accessory/SellAccessories/", "N O J R F"}, "SellAccessories"}.Writes().On(ApiItem::Accessory, "ObjectID", "ItemID");
inline constexpr PathRow kSellAccessory = PathRow{{"SellAccessory", "api/accessory/SellAccessory/", "N O J R F"}, "SellAccessory"}.Writes().On(ApiItem::Accessory, "ObjectID", "ItemID");
// Same item members as the sales, with the Upgrade wording for a refusal. Without Granting, a
// refused upgrade leaves a later sale or equip of the same ObjectID in the queue.
inline constexpr PathRow kUpgradeAccessory = PathRow{{"UpgradeAccessory", "api/accessory/UpgradeAccessory/", "N O J R F"}, "UpgradeAccessory"}.Writes().On(ApiItem::Accessory, "ObjectID", "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kEquipAccessory = PathRow{{"EquipAccessory", "api/accessory/EquipAccessory/", "N O J R F"}, "EquipAccessory"}.Writes().On(ApiItem::Accessory, "ObjectID", "ItemID");

// ApiItem has no kind for avatars, so the item stays None and no other call can hang on this one.
// The action also keeps its default, Change.
inline constexpr PathRow kBuyAvatar = PathRow{{"BuyAvatar", "api/account/BuyAvatar/", "N O J R F"}, "BuyAvatar"}.Writes();

// ---- Shorehold progress, claims and leaderboards
inline constexpr PathRow kShoreholdClaimId = PathRow{{"ShoreholdClaimId", "api/shorehold/ShoreholdClaimId/", "N O J R F"}, "ShoreholdClaimId"}.Writes();
inline constexpr PathRow kShoreholdClaimDownload = PathRow{{"ShoreholdClaimDownload", "api/shorehold/ShoreholdClaimDownload/", "N O J R F"},
                         "ShoreholdClaimDownload"}.Writes();
// The name differs from the path and the twin by the word Static. The twin is found by its own
// string, so the name can differ without changing which offline operation answers.
inline constexpr PathRow kShoreholdClaimBoss = PathRow{{"StaticShoreholdClaimBoss", "api/shorehold/ShoreholdClaimBoss/", "N O J R F"},
                     "ShoreholdClaimBoss"}.Writes();
inline constexpr PathRow kShoreholdClaimStar = PathRow{{"ShoreholdClaimStar", "api/shorehold/ShoreholdClaimStar/", "N O J R F"}, "ShoreholdClaimStar"}.Writes();
// This read and the next two have the letters N O G R F, or 1 + 4 + 128 + 256 + 512 = 901: no
// request record, one more attempt after an empty reply, and the twin for a missing network or a
// failed request.
inline constexpr PathRow kGetShoreholdProcess = PathRow{{"GetShoreholdProcess", "api/shorehold/GetShoreholdProcess/", "N O G R F"},
                      "GetShoreholdProcess"}.Reads();
inline constexpr PathRow kGetShoreholdRankInfo = PathRow{{"GetShoreholdRankInfo", "api/shorehold/GetShoreholdRankInfo/", "N O G R F"},
                       "GetShoreholdRankInfo"}.Reads();
inline constexpr PathRow kGetDefeatStatistics = PathRow{{"GetDefeatStatistics", "api/shorehold/GetDefeatStatistics/", "N O G R F"},
                      "GetDefeatStatistics"}.Reads();
// Neither N nor skipOffline is set, so the request is sent whatever the network state, and there
// is no twin to answer in its place.
inline constexpr PathRow kGetLeaderboardShorehold{{"GetLeaderboardShorehold", "api/shorehold/GetLeaderBoardShorehold/", "O J R"}};
inline constexpr PathRow kGetLeaderboardShoreholdRank{{"GetLeaderboardShoreholdRank", "api/leaderboard/GetZDLeaderboardRank/", "O J R"}};
// Posting a score counts as a change of the account, so it is queued behind owed calls, while the
// two board reads above go straight to the server.
inline constexpr PathRow kUpdateLeaderBoardShorehold = PathRow{{"UpdateLeaderBoardShorehold", "api/shorehold/UpdateLeaderBoardShorehold/", "N O J R F"},
                             "UpdateLeaderBoardShorehold"}.Writes();

// ---- tutorial, bot names, status, analytics, logs
inline constexpr PathRow kPlayTime{{"PlayTime", "api/account/PlayTime/", "O J"}};
// This row changes the account and waits for the queue. kPlayTutorial below carries nearly the
// same name but posts to an analytics path, is ServerOnly and is skipped without network.
inline constexpr PathRow kPlayTutorialBak = PathRow{{"PlayTutorial_BAK", "api/account/PlayTutorial/", "O J"}}.Writes();
// The flags after the empty twin are bearer, gzip, raw and skipOffline, here true, true, false,
// true. Without network nothing is sent and the caller gets the fixed result at once.
inline constexpr PathRow kLogLoading{{"LogLoading", "api/analytic/LogLoading/", "O J"}, nullptr, true, true, false, true};
inline constexpr PathRow kPlayTutorial{{"PlayTutorial", "api/analytic/LogTutStep/", "O J R"}, nullptr, true, true, false, true};
inline constexpr PathRow kSkipTutorial = PathRow{{"SkipTutorial", "api/account/SkipTutorial/", "N O J R F"}, "SkipTutorial"}.Writes();
// A GET without a request record that still writes: its twin records the skip on the device, and
// the queued call is replayed later.
inline constexpr PathRow kSkipTurretTutorial = PathRow{{"SkipTurretTutorial", "api/account/SkipTurretTutorial/", "N O G R F"},
                              "SkipTurretTutorial"}.Writes();
// J alone with bearer off: the status is posted without a token and without any token renewal, so
// it does not depend on a login.
inline constexpr PathRow kUpdateStatus{{"UpdateStatus", "api/account/UpdateStatus/", "J"}, nullptr, false};
inline constexpr PathRow kStartBattleAnalytics{
    {"StartBattleAnalytics", "api/shorehold/StartBattleAnalytics/", "O J"}, nullptr, true, true, false, true};
inline constexpr PathRow kSkyrook{{"Skyrook", "api/battle/Skyrook/", "N O J R F"}, "Skyrook"};
// Has a twin where the other log rows have none, so the entry gets an answer on the device without
// network or after a failure.
inline constexpr PathRow kLogDeadMission{{"LogDeadMission", "api/log/LogDeadMission/", "N O J R F"}, "LogDeadMission"};
inline constexpr PathRow kLogAd{{"LogAd", "api/log/LogAd/", "J"}, nullptr, true, true, false, true};
// Unlike kLogAd, skipOffline is not set here or in the next row, so both are sent even when the
// device reports no network.
inline constexpr PathRow kLogPlayerInfo{{"LogPlayerInfo", "api/account/UpdatePlayerInfo/", "J"}};
inline constexpr PathRow kLogPlayerVersion{{"LogPlayerVersion", "api/account/UpdatePlayerVersion/", "J"}};
// A GET with no body: the call itself is the message. ServerOnly lets it through while calls made
// offline are still waiting to be replayed.
inline constexpr PathRow kReportPlayOfflineMode{{"ReportPlayOfflineMode", "api/report/PlayOfflineMode/", "O G"}};
// No letters at all, so no bit is set: one POST, with no token renewal, no repeat and no twin. The
// third flag is raw, which sends the request's protobuf bytes as the whole body in place of the
// JSON envelope.
inline constexpr PathRow kGetBotName{{"GetBotNameAsync", "api/battle/GetBotName/", ""}, nullptr, true, true, true};

// ---- energy, tutorial reward, ad rewards
inline constexpr PathRow kTutorialReward = PathRow{{"TutorialReward", "api/account/RewardTutorial/", "N O G R F"}, "TutorialReward"}.Writes();
// Name, path and twin differ again: the name has Static, while the path and the twin are both
// GetEnergy.
inline constexpr PathRow kGetStaticEnergy = PathRow{{"GetStaticEnergy", "api/account/GetEnergy/", "N O G R F"}, "GetEnergy"}.Reads();
// The energy answers are taken only with the energy amount they set.
inline constexpr PathRow kAdRewardFreeEnergy = PathRow{{"AdRewardFreeEnergy", "api/reward/AdRewardFreeEnergy/", "O J R"}, nullptr}.Carrying("Amount").Writes();
// The purchases from the menu and in battle check the network first; the plain one does not.
inline constexpr PathRow kBuyEnergy = PathRow{{"BuyEnergy", "api/account/BuyEnergy/", "N O J R F"}, "BuyEnergy"}.Carrying("Amount").Writes();
// Same path and twin as kBuyEnergy, so a queued purchase from either is replayed to one address.
// Carrying("Amount") means that an answer whose record lacks Amount counts as one without a
// record, so no energy is set from it.
inline constexpr PathRow kStaticBuyEnergy = PathRow{{"StaticBuyEnergy", "api/account/BuyEnergy/", "O J R F"}, "BuyEnergy"}.Carrying("Amount").Writes();
// NeedingData turns a reply with no Data bytes into null even when its code is 200, so the caller
// does not take it for a reward. Without a twin, the call also waits for the queue.
inline constexpr PathRow kStaticAdXReward = PathRow{{"StaticAdXReward", "api/reward/AdXReward/", "O P R D"}, nullptr}.NeedingData().Writes();
// A GET that claims a reward. Writes keeps it behind the owed calls, since there is no answer for
// it on the device.
inline constexpr PathRow kAdRewardNewMap = PathRow{{"AdRewardNewMap", "api/reward/AdRewardNewMap/", "O G"}, nullptr}.Writes();
inline constexpr PathRow kAdRewardFreeCrate = PathRow{{"AdRewardFreeCrate", "api/reward/AdRewardFreeCrate/", "O J"}, nullptr}.Writes();
// The one advertisement reward in this section with a twin, so it can be claimed without network.
// Its neighbours have nullptr and need the server.
inline constexpr PathRow kStaticAdRewardFree = PathRow{{"StaticAdRewardFree", "api/reward/AdRewardFree/", "N O J R F"}, "AdRewardFree"}.Writes();
inline constexpr PathRow kAdRewardFreeGold = PathRow{{"AdRewardFreeGold", "api/reward/AdRewardFreeGold/", "O J R"}, nullptr}.Writes();
// Posts JSON to the path that kAdsDoubleReward uses with protobuf bytes. It has no R, so an empty
// reply is final.
inline constexpr PathRow kAdRewardEndGame = PathRow{{"AdRewardEndGame", "api/reward/AdRewardEndGame/", "O J"}, nullptr}.Writes();
// No record: the transport sends the empty envelope {"Data":null}.
inline constexpr PathRow kWinComboReward = PathRow{{"WinComboReward", "api/reward/WinComboReward/", "O"}, nullptr}.Writes();

// ---- leaderboards, subscription, mail, level-up
inline constexpr PathRow kGetLeaderboardWorld =
    PathRow{{"GetLeaderboardWorld", "api/leaderboard/GetZDLeaderboardWorld/", "N O J D", ApiBase::Shared}, "GetLeaderboardWorld"}
        .NeedingData();
// Request and reply differ in form: J sends the record as JSON, while D reads protobuf bytes from
// the reply's Data. A reply with empty Data becomes null, which the caller can tell from a board
// with no entries.
inline constexpr PathRow kGetLeaderboardCountry =
    PathRow{{"GetLeaderboardCountry", "api/leaderboard/GetZDLeaderboardCountry/", "N O J D", ApiBase::Shared}, "GetLeaderboardCountry"}
        .NeedingData();
// The friends' board differs from the two above: it is on the main server, its reply is not read
// as protobuf, and an empty Data does not make it null.
inline constexpr PathRow kGetLeaderboardFriend{{"GetLeaderboardFriend", "api/leaderboard/GetLeaderboardFriend/", "N O J"}, "GetLeaderboardFriend"};
inline constexpr PathRow kGetTopZDLeaderBoard{{"GetTopZDLeaderBoard", "api/account/GetTopZDLeaderBoard/", "O G"}, nullptr};
inline constexpr PathRow kGetSubscription{{"GetSubscription", "api/account/GetSubscription/", "O J R"}, nullptr};
inline constexpr PathRow kGetMailNews = PathRow{{"GetMailNews", "api/mailbox/GetMailNews/", "N O G D"}, "GetMailNews"}.NeedingData();
// Has neither R nor F, so an empty or failed reply gets no repeat and no twin. The purchase list
// below adds R and gets one more attempt with a new token.
inline constexpr PathRow kGetMailRewards =
    PathRow{{"GetMailRewards", "api/mailbox/GetMailReward/", "N O G D"}, "GetMailRewards"}.NeedingData();
inline constexpr PathRow kGetMailPurchases =
    PathRow{{"GetMailPurchases", "api/mailbox/GetMailPurchase/", "N O G R D"}, "GetMailPurchases"}.NeedingData();
// Claiming changes the account, so this and the purchase claim wait until owed calls are through.
// With no twin, neither can be claimed on the device.
inline constexpr PathRow kClaimMailRewards = PathRow{{"ClaimMailRewards", "api/mailbox/ClaimMailReward/", "O J R"}, nullptr}.Writes();
inline constexpr PathRow kClaimMailPurchase = PathRow{{"ClaimMailPurchase", "api/mailbox/ClaimMailPurchase/", "O J R"}, nullptr}.Writes();
// Marking mail as read is kept by the server only. The three rows stay ServerOnly and so do not
// wait for the queue, unlike the claims above.
inline constexpr PathRow kReadMailNews{{"ReadMailNews", "api/mailbox/ReadMailNews/", "O J"}, nullptr};
inline constexpr PathRow kReadMailRewards{{"ReadMailRewards", "api/mailbox/ReadMailReward/", "O J"}, nullptr};
inline constexpr PathRow kReadMailPurchases{{"ReadMailPurchases", "api/mailbox/ReadMailPurchase/", "O J"}, nullptr};
// A, J and R set bits 4, 5 and 8: 16 + 32 + 256 = 304. The token is renewed each time whatever its
// age, so O is not needed beside A.
inline constexpr PathRow kCheckLevelUp = PathRow{{"CheckLevelUp", "api/account/CheckLevelUpWithApp/", "A J R"}, nullptr}.Reads();
inline constexpr PathRow kLevelUpReward = PathRow{{"LevelUpReward", "api/account/LevelUpRewardWithApp/", "N O J R F"}, "LevelUpRewardWithApp"}.Writes();

// ---- weapons (S: the server clock is reset to the device clock before the twin answers)
inline constexpr PathRow kEquipWeapon = PathRow{{"EquipWeapon", "api/weapon/EquipWeapon/", "N O J R F"}, "EquipWeapon"}.Writes().On(ApiItem::Weapon, "WeaponID");
// Ammunition for a weapon that is already owned: no Granting, so a refusal leaves later calls on
// that WeaponID alone, and the player is told of a general change, not of a purchase.
inline constexpr PathRow kBuyAmmo = PathRow{{"BuyAmmo", "api/weapon/BuyAmmo/", "N O J R F"}, "BuyAmmo"}.Writes().On(ApiItem::Weapon, "WeaponID");
// A purchase's answer is taken only with the balance it leaves.
inline constexpr PathRow kBuyWeapon = PathRow{{"BuyWeapon", "api/weapon/BuyWeapon/", "N S O J R F"}, "BuyWeapon"}.Carrying("CurrentGold").Writes().On(ApiItem::Weapon, "WeaponID").Granting().Doing(ApiAction::Purchase);
inline constexpr PathRow kAdUpgradeRateWeapon = PathRow{{"AdUpgradeRateWeapon", "api/weapon/AdUpgradeRateWeapon/", "N O J R F"}, "AdUpgradeRateWeapon"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
// S belongs to the twin's side only: it sets the clock before the device answers and adds no step
// to the request. With it the letters come to 807, against 805 for N O J R F.
inline constexpr PathRow kUpgradeAllWeapon = PathRow{{"UpgradeAllWeapon", "api/weapon/UpgradeAllWeapon/", "N S O J R F"}, "UpgradeAllWeapon"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeWeapon = PathRow{{"UpgradeWeapon", "api/weapon/UpgradeWeapon/", "N O J R F"}, "UpgradeWeapon"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeWeaponLevel = PathRow{{"UpgradeWeaponLevel", "api/weapon/UpgradeWeaponLevel/", "N S O J R F"}, "UpgradeWeaponLevel"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
// Finishing an upgrade leaves S out, unlike starting one with kUpgradeWeaponLevel, so the twin
// works with the server clock as it stands.
inline constexpr PathRow kUnlockUpgradeWeaponLevel = PathRow{{"UnlockUpgradeWeaponLevel", "api/weapon/UnlockUpgradeWeaponLevel/", "N O J R F"}, "UnlockUpgradeWeaponLevel"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUnlockUpgradeWeapon = PathRow{{"UnlockUpgradeWeapon", "api/weapon/UnlockUpgradeWeapon/", "N O J R F"}, "UnlockUpgradeWeapon"}.Writes().On(ApiItem::Weapon, "WeaponID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kEquipScope = PathRow{{"EquipScope", "api/weapon/EquipScope/", "N O J R F"}, "EquipScope"}.Writes().On(ApiItem::Weapon, "WeaponID");

// ---- armour (one attempt, nothing on the device) and turrets (the full pattern)
inline constexpr PathRow kBuyArmor = PathRow{{"BuyArmor", "api/armor/BuyArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID").Granting().Doing(ApiAction::Purchase);
// The armour rows carry an item even though no twin answers for them, so they are ServerOnly in
// nothing: as writes they wait for every owed call before they are sent.
inline constexpr PathRow kEquipArmor = PathRow{{"EquipArmor", "api/armor/EquipArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID");
inline constexpr PathRow kAdUpgradeRateArmor = PathRow{{"AdUpgradeRateArmor", "api/armor/AdUpgradeRateArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeArmor = PathRow{{"UpgradeArmor", "api/armor/UpgradeArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeAllArmor = PathRow{{"UpgradeAllArmor", "api/armor/UpgradeAllArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUnlockUpgradeArmor = PathRow{{"UnlockUpgradeArmor", "api/armor/UnlockUpgradeArmor/", "O J"}, nullptr}.Writes().On(ApiItem::Armor, "ArmorID").Doing(ApiAction::Upgrade);
// Turret calls use api/armor paths, but their item kind is Turret and their id is in ItemID, so
// they are not mixed up with armour. If this purchase is refused, queued upgrades of the same
// ItemID go with it.
inline constexpr PathRow kBuyTurret = PathRow{{"BuyTurret", "api/armor/BuyTurret/", "N O J R F"}, "BuyTurret"}.Writes().On(ApiItem::Turret, "ItemID").Granting().Doing(ApiAction::Purchase);
inline constexpr PathRow kEquipTurret = PathRow{{"EquipTurret", "api/armor/EquipTurret/", "N O J R F"}, "EquipTurret"}.Writes().On(ApiItem::Turret, "ItemID");
inline constexpr PathRow kAdUpgradeRateTurret = PathRow{{"AdUpgradeRateTurret", "api/armor/AdUpgradeRateTurret/", "N O J R F"}, "AdUpgradeRateTurret"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);
// Carries S, which kUpgradeWeapon does not. Check the letters of each row before copying one
// between the weapon and turret groups.
inline constexpr PathRow kUpgradeTurret = PathRow{{"UpgradeTurret", "api/armor/UpgradeTurret/", "N S O J R F"}, "UpgradeTurret"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeTurretLevel = PathRow{{"UpgradeTurretLevel", "api/armor/UpgradeTurretLevel/", "N S O J R F"}, "UpgradeTurretLevel"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);
// The finish keeps the server clock: the device prices it by the clock the screen showed it by.
inline constexpr PathRow kUnlockUpgradeTurretLevel = PathRow{{"UnlockUpgradeTurretLevel", "api/armor/UnlockUpgradeTurretLevel/", "N O J R F"}, "UnlockUpgradeTurretLevel"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);
// Twin and path are both its own, so its replay does not turn into single kUpgradeTurret calls; as
// a single queued call it is accepted or refused as a whole.
inline constexpr PathRow kUpgradeAllTurret = PathRow{{"UpgradeAllTurret", "api/armor/UpgradeAllTurret/", "N S O J R F"}, "UpgradeAllTurret"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUnlockUpgradeTurret = PathRow{{"UnlockUpgradeTurret", "api/armor/UnlockUpgradeTurret/", "N O J R F"}, "UnlockUpgradeTurret"}.Writes().On(ApiItem::Turret, "ItemID").Doing(ApiAction::Upgrade);

// ---- supporters (the full pattern) and boosters (one attempt, nothing on the device)
inline constexpr PathRow kUseSupporter = PathRow{{"UseSupporter", "api/supporter/UseSupporter/", "N O J R F"}, nullptr}.Writes().On(ApiItem::Supporter, "ItemID");
// The kind Supporter matters here because turret rows use the same member name, ItemID. The kind
// keeps a supporter and a turret with equal ids apart.
inline constexpr PathRow kMoreSupporter = PathRow{{"MoreSupporter", "api/supporter/MoreSupporter/", "N O J R F"}, "MoreSupporter"}.Writes().On(ApiItem::Supporter, "ItemID");
inline constexpr PathRow kAdUpgradeRateSupporter = PathRow{{"AdUpgradeRateSupporter", "api/supporter/AdUpgradeRateSupporter/", "N O J R F"}, "AdUpgradeRateSupporter"}.Writes().On(ApiItem::Supporter, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeSupporter = PathRow{{"UpgradeSupporter", "api/supporter/UpgradeSupporter/", "N S O J R F"}, "UpgradeSupporter"}.Writes().On(ApiItem::Supporter, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeSupporterLevel = PathRow{{"UpgradeSupporterLevel", "api/supporter/UpgradeSupporterLevel/", "N S O J R F"}, "UpgradeSupporterLevel"}.Writes().On(ApiItem::Supporter, "ItemID").Doing(ApiAction::Upgrade);
// Without S, as with the other rows that finish an upgrade, while the row that starts the level
// upgrade has it.
inline constexpr PathRow kUnlockUpgradeSupporterLevel = PathRow{{"UnlockUpgradeSupporterLevel", "api/supporter/UnlockUpgradeSupporterLevel/", "N O J R F"}, "UnlockUpgradeSupporterLevel"}.Writes().On(ApiItem::Supporter, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kUpgradeAllSupporter = PathRow{{"UpgradeAllSupporter", "api/supporter/UpgradeAllSupporter/", "N S O J R F"}, "UpgradeAllSupporter"}.Writes().On(ApiItem::Supporter, "ItemID").Doing(ApiAction::Upgrade);
inline constexpr PathRow kEquipBooster = PathRow{{"EquipBooster", "api/booster/EquipBooster/", "O J"}, nullptr}.Writes().On(ApiItem::Booster, "BoosterID");
// Granting has meaning only for calls that depend on the purchase. The purchase itself has no
// twin, so it is sent after the queue and gets one attempt.
inline constexpr PathRow kBuyBooster = PathRow{{"BuyBooster", "api/booster/BuyBooster/", "O J"}, nullptr}.Writes().On(ApiItem::Booster, "BoosterID").Granting().Doing(ApiAction::Purchase);

// ---- quests, events, invites, friends
inline constexpr PathRow kGetMainQuest = PathRow{{"GetMainQuest", "api/quest/GetMainQuests/", "O J D"}, nullptr}.NeedingData();
// J and D together: a JSON request with protobuf bytes in the reply. The name has Static, while
// the twin is GetDailyQuest. Empty Data gives null, so a lost list is not shown as a day without
// quests.
inline constexpr PathRow kStaticGetDailyQuest =
    PathRow{{"StaticGetDailyQuest", "api/quest/GetDailyQuests/", "N O J R F D"}, "GetDailyQuest"}.NeedingData();
// The quest list is not marked Reads, but changing or claiming a quest is a write. With no twin,
// this and the three claims below are held until the queue is through.
inline constexpr PathRow kChangeDailyQuest = PathRow{{"ChangeDailyQuest", "api/quest/ChangeDailyQuest/", "O J R"}, nullptr}.Writes();
inline constexpr PathRow kClaimMainQuest = PathRow{{"ClaimMainQuest", "api/quest/ClaimRewardsMainQuest/", "O J R"}, nullptr}.Writes();
inline constexpr PathRow kClaimDailyQuest = PathRow{{"ClaimDailyQuest", "api/quest/ClaimRewardsDailyQuest/", "O J R"}, nullptr}.Writes();
inline constexpr PathRow kClaimBigQuest = PathRow{{"ClaimBigQuest", "api/quest/ClaimRewardsBigQuest/", "O J R"}, nullptr}.Writes();
// R: the second post comes only after a token test (see C_ApiManager::UnlockDailyQuest).
inline constexpr PathRow kUnlockDailyQuest = PathRow{{"UnlockDailyQuest", "api/quest/UnlockDailyQuest/", "N O J R"}, "UnlockDailyQuest"}.Writes();
// R and F cover two different failures: an empty reply gets a new token and a second attempt, a
// failed request goes to the twin. A reply that arrives with empty Data is null.
inline constexpr PathRow kGetPlayerOffer =
    PathRow{{"GetPlayerOffer", "api/event/GetEvents/", "N O G R F D"}, "GetPlayerOffer"}.NeedingData();
// Not marked Writes although it posts an update, so it goes to the server at once and does not
// wait for owed calls.
inline constexpr PathRow kUpdateEventLastShow{{"UpdateEventLastShow", "api/event/UpdateEventLastShow/", "O J R"}, nullptr};
// Both cycle claims have only O and J, so an empty reply is not tried again, in contrast to the
// quest claims above.
inline constexpr PathRow kClaimInviteCycle = PathRow{{"ClaimInviteCycle", "api/invite/ClaimInviteCycle/", "O J"}, nullptr}.Writes();
inline constexpr PathRow kClaimSoloCycle = PathRow{{"ClaimSoloCycle", "api/account/ClaimSoloCycle/", "O J"}, nullptr}.Writes();
inline constexpr PathRow kGetFriend{{"GetFriend", "api/friend/GetFriend/", "N O G R F", ApiBase::Shared}, "GetFriend"};
// Goes to the shared server like kGetFriend, but has no twin, so a friend cannot be added on the
// device. It stays ServerOnly and does not wait for owed calls.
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

// Every row above, each once: what the offline database reads of a queued call (the item it acts
// on) is found by the call's replay path among them.
inline constexpr const PathRow* kAllRows[] = {
    &kGetAccounts, &kSelectAccount, &kGetAccount, &kGetInfoCurrency, &kGetProfile, &kGetOtherProfile,
    &kUpdateWeaponEquipped, &kUpdateNicknameAndRegion, &kUpdateNickNameAndRegionWithGold, &kCheckNickname,
    &kRemoveAccount, &kUpdateCash, &kLinkDeviceToSocial, &kBattleResult2, &kAdsDoubleReward, &kGoldDoubleReward,
    &kBoosterDoubleReward, &kStaticLevelUpReward, &kRespawn, &kUseBooster, &kAddBooster, &kAddTicket, &kUseAmmo,
    &kAddAmmo, &kGetSharedData, &kGetBattleData, &kGetMetaCollection, &kGetVersion, &kUpdateProcessAccount,
    &kUnFriend, &kSearchFriend, &kFindAnonymous, &kSpin, &kSpinLeaderBoard, &kUpdateRegion, &kUpdateRemoveAd,
    &kGetDailyGift, &kClaimDailyGift, &kGetChest, &kOpenChest, &kBuyBattleChest, &kGetBattleChest, &kOpenBattleChest,
    &kReduceTimeBattleChest, &kStartCooldownBattleChest, &kGetBackpackItems, &kGetTicket, &kBuyTicket, &kEquipTicket,
    &kBuyMaterial, &kBuyMaterialUpgrade, &kSellAccessories, &kSellAccessory, &kUpgradeAccessory, &kEquipAccessory,
    &kBuyAvatar, &kShoreholdClaimId, &kShoreholdClaimDownload, &kShoreholdClaimBoss, &kShoreholdClaimStar,
    &kGetShoreholdProcess, &kGetShoreholdRankInfo, &kGetDefeatStatistics, &kGetLeaderboardShorehold,
    &kGetLeaderboardShoreholdRank, &kUpdateLeaderBoardShorehold, &kPlayTime, &kPlayTutorialBak, &kLogLoading,
    &kPlayTutorial, &kSkipTutorial, &kSkipTurretTutorial, &kUpdateStatus, &kStartBattleAnalytics, &kSkyrook,
    &kLogDeadMission, &kLogAd, &kLogPlayerInfo, &kLogPlayerVersion, &kReportPlayOfflineMode, &kGetBotName,
    &kTutorialReward, &kGetStaticEnergy, &kAdRewardFreeEnergy, &kBuyEnergy, &kStaticBuyEnergy, &kStaticAdXReward,
    &kAdRewardNewMap, &kAdRewardFreeCrate, &kStaticAdRewardFree, &kAdRewardFreeGold, &kAdRewardEndGame,
    &kWinComboReward, &kGetLeaderboardWorld, &kGetLeaderboardCountry, &kGetLeaderboardFriend, &kGetTopZDLeaderBoard,
    &kGetSubscription, &kGetMailNews, &kGetMailRewards, &kGetMailPurchases, &kClaimMailRewards, &kClaimMailPurchase,
    &kReadMailNews, &kReadMailRewards, &kReadMailPurchases, &kCheckLevelUp, &kLevelUpReward, &kEquipWeapon, &kBuyAmmo,
    &kBuyWeapon, &kAdUpgradeRateWeapon, &kUpgradeAllWeapon, &kUpgradeWeapon, &kUpgradeWeaponLevel,
    &kUnlockUpgradeWeaponLevel, &kUnlockUpgradeWeapon, &kEquipScope, &kBuyArmor, &kEquipArmor, &kAdUpgradeRateArmor,
    &kUpgradeArmor, &kUpgradeAllArmor, &kUnlockUpgradeArmor, &kBuyTurret, &kEquipTurret, &kAdUpgradeRateTurret,
    &kUpgradeTurret, &kUpgradeTurretLevel, &kUnlockUpgradeTurretLevel, &kUpgradeAllTurret, &kUnlockUpgradeTurret,
    &kUseSupporter, &kMoreSupporter, &kAdUpgradeRateSupporter, &kUpgradeSupporter, &kUpgradeSupporterLevel,
    &kUnlockUpgradeSupporterLevel, &kUpgradeAllSupporter, &kEquipBooster, &kBuyBooster, &kGetMainQuest,
    &kStaticGetDailyQuest, &kChangeDailyQuest, &kClaimMainQuest, &kClaimDailyQuest, &kClaimBigQuest,
    &kUnlockDailyQuest, &kGetPlayerOffer, &kUpdateEventLastShow, &kClaimInviteCycle, &kClaimSoloCycle, &kGetFriend,
    &kAddFriend};
// clang-format on

}  // namespace api_detail

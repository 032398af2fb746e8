// The data manager's registrations on its outgoing message set and its hub listeners.
#include "services/data/C_DataManager.h"

using VelmorFW::EventDriven::Bind;

// Each row: the outgoing message and the operation that owns (query) or handles (command) it.
// clang-format off
#define SHOREHOLD_DM_OWNED(X) \
  X(GetAccounts, GetAccounts) X(SelectAccount, SelectAccount) X(GetAccount, GetAccount) \
  X(GetInfoCurrency, GetInfoCurrency) X(GetProfile, GetProfile) X(GetOtherProfile, GetOtherProfile) \
  X(UpdateWeaponEquipped, UpdateWeaponEquipped) X(UpdateFBID, UpdateFBID) X(AddItemProcess, AddItemProcess) \
  X(UpdateNickNameAndRegion, UpdateNicknameAndRegion) X(UpdateNickNameAndRegionWithGold, UpdateNickNameAndRegionWithGold) \
  X(ClearAccountData, ClearAccountData) X(TutorialReward, TutorialReward) \
  X(GetOpenBattleChestAmount, GetOpenBattleChestAmount) \
  X(LinkDeviceToSocial, LinkDeviceToSocial) X(LinkSocialSuccess, LinkSocialSuccess) \
  X(GetMailNews, GetMailNews) X(GetMailRewards, GetMailRewards) X(GetMailPurchases, GetMailPurchases) \
  X(ReadMailNews, ReadMailNews) X(ReadMailRewards, ReadMailRewards) X(ReadMailPurchases, ReadMailPurchases) \
  X(ClaimMailRewards, ClaimMailRewards) X(ClaimMailPurchases, ClaimMailPurchases) \
  X(AdRewardNewMap, AdRewardNewMap) X(AdRewardFreeCrate, AdRewardFreeCrate) X(AdRewardFreeGold, AdRewardFreeGold) \
  X(AdRewardEndGame, AdRewardEndGame) X(CheckLevelUp, CheckLevelUp) X(LevelUpReward, LevelUpReward) \
  X(GetLeaderboardWorld, GetLeaderboardWorld) X(GetLeaderboardCountry, GetLeaderboardCountry) \
  X(GetLeaderboardFriend, GetLeaderboardFriend) X(GetTopZDLeaderBoard, GetTopZDLeaderBoard) \
  X(GetPlayerInfo, GetPlayerInfo) \
  X(GetDailyQuest, GetDailyQuest) X(GetMainQuest, GetMainQuest) X(ClaimMainQuest, ClaimMainQuest) \
  X(ClaimDailyQuest, ClaimDailyQuest) X(ClaimBigQuest, ClaimBigQuest) X(ChangeDailyQuest, ChangeDailyQuest) \
  X(UnlockDailyQuest, UnlockDailyQuest) \
  X(GetPlayerOffer, GetPlayerOffer) X(GetGoldEvents, GetGoldEvents) X(GetWeaponEvents, GetWeaponEvents) \
  X(GetSpecialEvents, GetSpecialEvents) X(GetTryWeaponEvents, GetTryWeaponEvents) \
  X(GetPiggyBankEvent, GetPiggyBankEvent) X(GetSpecial2Events, GetSpecial2Events) \
  X(UpdateEventLastShow, UpdateEventLastShow) X(ClaimInviteCycle, ClaimInviteCycle) X(ClaimSoloCycle, ClaimSoloCycle) \
  X(GetFriend, GetFriend) X(AddFriend, AddFriend) X(UnFriend, UnFriend) X(SearchFriend, SearchFriend) \
  X(FindAnonymous, FindAnonymous) X(Spin, Spin) X(SpinLeaderBoard, SpinLeaderBoard) X(UpdateRegion, UpdateRegion) \
  X(GetEnergy, GetEnergy) X(AdRewardFreeEnergy, AdRewardFreeEnergy) X(BuyEnergy, BuyEnergy) \
  X(GetSubscription, GetSubscription) X(GetDailyGift, GetDailyGift) X(ClaimDailyGift, ClaimDailyGift) \
  X(AdXReward, AdXReward) X(GetChest, GetChest) X(OpenChest, OpenChest) X(GetBackpackItems, GetBackpackItems) \
  X(GetTicket, GetTicket) X(GetShoreholdProcess, GetShoreholdProcess) X(GetShoreholdRankInfo, GetShoreholdRankInfo) \
  X(GetDefeatStatistics, GetDefeatStatistics) X(GetVersion, GetVersion) \
  X(UpdateProcessAccount, UpdateProcessAccount) X(ShoreholdClaimId, ShoreholdClaimId) \
  X(ShoreholdClaimStar, ShoreholdClaimStar) X(ShoreholdClaimBoss, ShoreholdClaimBoss) \
  X(ShoreholdClaimDownload, ShoreholdClaimDownload) X(UpdateRemoveAd, UpdateRemoveAd) \
  X(BuyAmmo, BuyAmmo) X(BuyWeapon, BuyWeapon) X(EquipWeapon, EquipWeapon) X(EquipScope, EquipScope) \
  X(AdUpgradeRateWeapon, AdUpgradeRateWeapon) X(UpgradeWeapon, UpgradeWeapon) X(UpgradeAllWeapon, UpgradeAllWeapon) \
  X(UpgradeWeaponLevel, UpgradeWeaponLevel) X(UnlockUpgradeWeaponLevel, UnlockUpgradeWeaponLevel) \
  X(UnlockUpgradeWeapon, UnlockUpgradeWeapon) X(BuyArmor, BuyArmor) X(EquipArmor, EquipArmor) \
  X(AdUpgradeRateArmor, AdUpgradeRateArmor) X(UpgradeArmor, UpgradeArmor) X(UpgradeAllArmor, UpgradeAllArmor) \
  X(UnlockUpgradeArmor, UnlockUpgradeArmor) X(BuyBooster, BuyBooster) X(EquipBooster, EquipBooster) \
  X(UpdateCash, UpdateCash) \
  X(BuyMaterial, BuyMaterial) X(BuyMaterialUpgrade, BuyMaterialUpgrade) X(BuyTicket, BuyTicket) \
  X(EquipTicket, EquipTicket) X(BuyAvatar, BuyAvatar) X(BuyTurret, BuyTurret) X(EquipTurret, EquipTurret) \
  X(AdUpgradeRateTurret, AdUpgradeRateTurret) X(UpgradeTurret, UpgradeTurret) X(UpgradeTurretLevel, UpgradeTurretLevel) \
  X(UnlockUpgradeTurretLevel, UnlockUpgradeTurretLevel) X(UpgradeAllTurret, UpgradeAllTurret) \
  X(UnlockUpgradeTurret, UnlockUpgradeTurret) X(AdUpgradeRateSupporter, AdUpgradeRateSupporter) \
  X(UpgradeSupporter, UpgradeSupporter) X(UpgradeSupporterLevel, UpgradeSupporterLevel) \
  X(UnlockUpgradeSupporterLevel, UnlockUpgradeSupporterLevel) X(UpgradeAllSupporter, UpgradeAllSupporter)
// The static operations among them.
#define SHOREHOLD_DM_OWNED_STATIC(X) \
  X(SetAccessoryNotify, SetAccessoryNotify) X(SetTicketNotify, SetTicketNotify) \
  X(ClearAccessoryNotify, ClearAccessoryNotify) X(ClearTicketNotify, ClearTicketNotify)
// clang-format on

void C_DataManager::SocketLink() {
  if (!SocketO) return;
#define SHOREHOLD_LINK(message, owner) SocketO->message.Register(Bind<&C_DataManager::owner>(this));
#define SHOREHOLD_LINK_STATIC(message, owner) SocketO->message.Register(Bind<&C_DataManager::owner>());
  SHOREHOLD_DM_OWNED(SHOREHOLD_LINK)
  SHOREHOLD_DM_OWNED_STATIC(SHOREHOLD_LINK_STATIC)
#undef SHOREHOLD_LINK
#undef SHOREHOLD_LINK_STATIC
  linkedHub_ = SignalRHub::Current();
  if (linkedHub_) {
    linkedHub_->GetFriend.AddListener(Bind<&C_DataManager::OnGetFriend>(this));
    linkedHub_->SpinRewardNtf.AddListener(Bind<&C_DataManager::OnSpinRewardNtf>(this));
    linkedHub_->SpinJackpotNtf.AddListener(Bind<&C_DataManager::OnSpinJackpotNtf>(this));
    linkedHub_->UpdateUserStatus.AddListener(Bind<&C_DataManager::OnUpdateUserStatus>(this));
  }
}

void C_DataManager::SocketUnlink() {
  if (SocketO) {
#define SHOREHOLD_UNLINK(message, owner) SocketO->message.UnRegister();
    SHOREHOLD_DM_OWNED(SHOREHOLD_UNLINK)
    SHOREHOLD_DM_OWNED_STATIC(SHOREHOLD_UNLINK)
#undef SHOREHOLD_UNLINK
  }
  if (linkedHub_) {
    linkedHub_->GetFriend.RemoveListener(Bind<&C_DataManager::OnGetFriend>(this));
    linkedHub_->SpinRewardNtf.RemoveListener(Bind<&C_DataManager::OnSpinRewardNtf>(this));
    linkedHub_->SpinJackpotNtf.RemoveListener(Bind<&C_DataManager::OnSpinJackpotNtf>(this));
    linkedHub_->UpdateUserStatus.RemoveListener(Bind<&C_DataManager::OnUpdateUserStatus>(this));
    linkedHub_ = nullptr;
  }
}

void C_DataManager::DropAnswers() {
  GetProfileResponseData = nullptr;
  LinkDeviceToSocialResponseData = nullptr;
  UpdateNicknameAndRegionResponseData = nullptr;
  ClaimMailPurchasesResponseData = nullptr;
  ReadMailNewsResponseData = nullptr;
  ReadMailRewardsResponseData = nullptr;
  ReadMailPurchasesResponseData = nullptr;
  ClaimMailRewardsResponseData = nullptr;
  AdRewardFreeCrateResponseData = nullptr;
  AdRewardFreeGoldResponseData = nullptr;
  AdRewardEndGameResponseData = nullptr;
  CheckLevelUpResponseData = nullptr;
  LevelUpRewardResponseData = nullptr;
  GetLeaderboardWorldResponseData = nullptr;
  GetLeaderboardCountryResponseData = nullptr;
  GetLeaderboardFriendResponseData = nullptr;
  std::lock_guard lock(StoreLock());
  GetMainQuestsResponseData = nullptr;
  GetDailyQuestsResponseData = nullptr;
  GetPlayerOfferResponseData = nullptr;
  UpdateEventLastShowResponseData = nullptr;
  ListGoldEvent = ListWeaponEvent = ListSpecialEvent = ListTryWeaponEvent = ListSpecial2Event = nullptr;
}

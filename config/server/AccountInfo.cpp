// Constructors of the account record, its leaderboard places and its subscription periods.
#include "config/gen/server.h"

Korvane::ConfigData::Models::AccountInfo::AccountInfo(Str nickName, Str region, int32_t level, int32_t exp)
    : AccountInfo() {
  this->NickName = nickName;
  this->Region = region;
  this->Level = level;
  this->Exp = exp;
}

Korvane::ConfigData::Models::AccountInfo::AccountInfo(
    Str accountID, Str facebookID, Str firebaseID, Str nickName, Str deviceID, Str region, int64_t cash, int64_t gold,
    Str avatarUrl, int32_t level, int32_t exp, Ref<::Korvane::ConfigData::Models::Rank> rank,
    DateTime lastTimeGetAdFreeCrate, DateTime lastTimeGetAdFreeGold, int32_t freeAdCrateRemain,
    int32_t freeAdGoldRemain, int32_t numberOfTimesChangedQuest, int32_t bigQuestCycleIndex, bool getBigQuest,
    Str googleID, Str gameCenterID, Ref<::Korvane::ConfigData::Models::FarmRemain> farmCash,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmHealthKit,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmFinder,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmBandage,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmRocket,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmGrenade, int32_t freeEndGameAdRemain,
    Map<int32_t, int32_t> ammoAmount, int32_t freeAdSpinRemain, int32_t totalDayPlay, int32_t tutStep,
    List<int32_t> updateNameRegion, int32_t pveScore,
    Map<Str, List<Ref<::Korvane::ConfigData::Models::SubscriptionStatus>>> subAmount, int32_t shoreHoldScore,
    Map<int32_t, int32_t> progress, int32_t newMapAdRemain, int32_t freeEndRoundAdRemain, int32_t shoreHoldStart,
    int32_t avatartId, int32_t borderId, List<int32_t> avatarAndBorder, List<int32_t> weaponZDScores,
    List<int32_t> bossZDScores, bool doneTurretTut, Map<int32_t, int32_t> openBattleChest, int32_t chestTutStep,
    int32_t freeAdRemain, bool purchaseRemoveAd, DateTime lastTimeGetFreeGold)
    : AccountInfo() {
  this->AccountID = accountID;
  this->FacebookID = facebookID;
  this->FirebaseID = firebaseID;
  this->NickName = nickName;
  this->DeviceID = deviceID;
  this->Region = region;
  this->Cash = cash;
  this->Gold = gold;
  this->AvatarUrl = avatarUrl;
  this->Level = level;
  this->Exp = exp;
  this->Rank = rank;
  this->LastTimeGetAdFreeCrate = lastTimeGetAdFreeCrate;
  this->LastTimeGetAdFreeGold = lastTimeGetAdFreeGold;
  this->FreeAdCrateRemain = freeAdCrateRemain;
  this->FreeAdGoldRemain = freeAdGoldRemain;
  this->NumberOfTimesChangedQuest = numberOfTimesChangedQuest;
  this->BigQuestCycleIndex = bigQuestCycleIndex;
  this->GetBigQuest = getBigQuest;
  this->GoogleID = googleID;
  this->GameCenterID = gameCenterID;
  this->FarmCash = farmCash;
  this->FarmHealthKit = farmHealthKit;
  this->FarmFinder = farmFinder;
  this->FarmBandage = farmBandage;
  this->FarmRocket = farmRocket;
  this->FarmGrenade = farmGrenade;
  this->FreeEndGameAdRemain = freeEndGameAdRemain;
  this->AmmoAmount = ammoAmount;
  this->FreeAdSpinRemain = freeAdSpinRemain;
  this->TotalDayPlay = totalDayPlay;
  this->TutStep = tutStep;
  this->UpdateNameRegion = updateNameRegion;
  this->PveScore = pveScore;
  this->SubAmount = subAmount;
  this->ShoreHoldScore = shoreHoldScore;
  this->Progress = progress;
  this->NewMapAdRemain = newMapAdRemain;
  this->FreeEndRoundAdRemain = freeEndRoundAdRemain;
  this->ShoreHoldStart = shoreHoldStart;
  this->AvatartId = avatartId;
  this->BorderId = borderId;
  this->AvatarAndBorder = avatarAndBorder;
  this->WeaponZDScores = weaponZDScores;
  this->BossZDScores = bossZDScores;
  this->DoneTurretTut = doneTurretTut;
  this->OpenBattleChest = openBattleChest;
  this->ChestTutStep = chestTutStep;
  this->FreeAdRemain = freeAdRemain;
  this->PurchaseRemoveAd = purchaseRemoveAd;
  this->LastTimeGetFreeGold = lastTimeGetFreeGold;
}

Korvane::ConfigData::Models::Rank::Rank(int32_t rankWorld, int32_t rankCountry, int32_t rankFriend, int32_t rankPoint)
    : Rank() {
  this->RankWorld = rankWorld;
  this->RankCountry = rankCountry;
  this->RankFriend = rankFriend;
  this->RankPoint = rankPoint;
}

Korvane::ConfigData::Models::Rank::Rank(const Ref<::Korvane::ConfigData::Models::Rank>& temp) : Rank() {
  this->RankWorld = temp->RankWorld;
  this->RankCountry = temp->RankCountry;
  this->RankFriend = temp->RankFriend;
  this->RankPoint = temp->RankPoint;
}

Korvane::ConfigData::Models::SubscriptionStatus::SubscriptionStatus(int64_t time, bool get) : SubscriptionStatus() {
  this->Time = time;
  this->Get = get;
}

Korvane::ConfigData::Models::SubscriptionStatus::SubscriptionStatus(int64_t time, bool get, Str transactionID)
    : SubscriptionStatus(time, get) {
  this->TransactionID = transactionID;
}

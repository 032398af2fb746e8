// Constructors of the quest, event, energy and daily-gift records, and the gift calendar's day.
#include "config/gen/economy.h"
#include "config/gen/server.h"

Korvane::ConfigData::Models::QuestPlayer::QuestPlayer(int32_t iD, int32_t questInfoID, int32_t questAttributeID,
                                                      int32_t progress, bool done, bool alreadyClaimRewards,
                                                      bool locked)
    : QuestPlayer() {
  this->ID = iD;
  this->QuestInfoID = questInfoID;
  this->QuestAttributeID = questAttributeID;
  this->Progress = progress;
  this->Done = done;
  this->AlreadyClaimRewards = alreadyClaimRewards;
  this->Locked = locked;
}

Korvane::API::SharedData::Models::ResponseData::GetQuestsResponseData::GetQuestsResponseData(
    List<Ref<::Korvane::ConfigData::Models::QuestPlayer>> quests)
    : GetQuestsResponseData() {
  this->Quests = quests;
}

Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData::GetEventsResponseData(
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> dailyEvent,
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> goldEvent,
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> weaponEvent,
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> specialEvent,
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> tryWeaponEvent,
    Ref<::Korvane::API::SharedData::Models::ResponseData::PiggyBankEventDetail> piggyBankEvent,
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> specialEvent2)
    : GetEventsResponseData() {
  this->DailyEvent = dailyEvent;
  this->GoldEvent = goldEvent;
  this->WeaponEvent = weaponEvent;
  this->SpecialEvent = specialEvent;
  this->TryWeaponEvent = tryWeaponEvent;
  this->PiggyBankEvent = piggyBankEvent;
  this->SpecialEvent2 = specialEvent2;
}

Korvane::API::SharedData::Models::ResponseData::EventDetail::EventDetail(int32_t iD, int32_t subID, DateTime timeStart)
    : EventDetail() {
  this->ID = iD;
  this->SubID = subID;
  this->TimeStart = timeStart;
}

Korvane::API::SharedData::Models::ResponseData::EventDetail::EventDetail(int32_t iD, int32_t subID, DateTime timeStart,
                                                                         bool isLastShow)
    : EventDetail(iD, subID, timeStart) {
  this->IsLastShow = isLastShow;
}

Korvane::API::SharedData::Models::ResponseData::PiggyBankEventDetail::PiggyBankEventDetail(int32_t iD, int32_t amount,
                                                                                           DateTime timeStart,
                                                                                           bool lastShow)
    : PiggyBankEventDetail() {
  this->ID = iD;
  this->Amount = amount;
  this->TimeStart = timeStart;
  this->LastShow = lastShow;
}

Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData::GetEnergyResponseData(int32_t amount,
                                                                                             int32_t adRemain,
                                                                                             DateTime lastTimeGetEnergy)
    : GetEnergyResponseData() {
  this->Amount = amount;
  this->AdRemain = adRemain;
  this->LastTimeGetEnergy = lastTimeGetEnergy;
}

Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(int32_t current,
                                                                                                   int32_t max,
                                                                                                   bool claim)
    : GetDailyGiftResponseData() {
  this->Current = current;
  this->Max = max;
  this->Claim = claim;
}

Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(
    int32_t current, int32_t max, bool claim, List<int32_t> quantityReward, int32_t index, int32_t reset)
    : GetDailyGiftResponseData(current, max, claim) {
  this->QuantityReward = quantityReward;
  this->Index = index;
  this->Reset = reset;
}

// With battle chests the rewards themselves travel; otherwise only their quantities, in order.
Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(
    int32_t current, int32_t max, bool claim, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward,
    int32_t index, int32_t reset, DateTime lastDate, bool haveBattleChest)
    : GetDailyGiftResponseData(current, max, claim) {
  this->Index = index;
  this->Reset = reset;
  this->LastDate = lastDate;
  if (reward.IsNull()) return;
  if (haveBattleChest) {
    this->RewardItems = NewList<Ref<::Korvane::ConfigData::Models::RewardItem>>();
    *this->RewardItems = *reward;
  } else {
    this->QuantityReward = NewList<int32_t>();
    for (const auto& item : *reward) this->QuantityReward->push_back(item->Quantity);
  }
}

// After four weeks the calendar repeats its third week.
int32_t Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetCurrent() const {
  return Current < 28 ? Current : Current % 7 + 14;
}

Korvane::API::SharedData::Models::RequestData::ClaimDailyGiftsRequestData::ClaimDailyGiftsRequestData(int32_t day,
                                                                                                      DateTime date)
    : ClaimDailyGiftsRequestData() {
  this->Day = day;
  this->Date = date;
}

// The calendar day whose rewards the claim takes: after four weeks the third week repeats.
int32_t Korvane::API::SharedData::Models::RequestData::ClaimDailyGiftsRequestData::GetCurrent() const {
  return Day < 28 ? Day : Day % 7 + 14;
}

Korvane::API::SharedData::Models::RequestData::LevelUpRewardAsyncWithAppRequestData::
    LevelUpRewardAsyncWithAppRequestData(Str appName)
    : LevelUpRewardAsyncWithAppRequestData() {
  this->AppName = appName;
}

Korvane::API::SharedData::Models::RequestData::SkipTutorialRequestData::SkipTutorialRequestData(int32_t step,
                                                                                                int32_t type)
    : SkipTutorialRequestData() {
  this->Step = step;
  this->Type = type;
}

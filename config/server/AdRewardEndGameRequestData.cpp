// Constructors of the end-of-battle reward requests and answers and of the two battle logs.
#include "config/gen/economy.h"
#include "config/gen/server.h"

Korvane::API::SharedData::Models::RequestData::AdRewardEndGameRequestData::AdRewardEndGameRequestData(
    Str adUnitID, int32_t exp, int32_t cash, int32_t cashDrop, bool isPVE, Str appName, bool havePlatiumChest,
    ::Korvane::ConfigData::Enums::ModeType modeType, Array<int32_t> materialAmount)
    : AdRewardEndGameRequestData() {
  this->AdUnitID = adUnitID;
  this->Exp = exp;
  this->Cash = cash;
  this->CashDrop = cashDrop;
  this->IsPVE = isPVE;
  this->AppName = appName;
  this->HavePlatiumChest = havePlatiumChest;
  this->ModeType = modeType;
  this->materialAmount = materialAmount;
}

Korvane::API::SharedData::Models::ResponseData::AdRewardEndGameResponseData::AdRewardEndGameResponseData(
    int64_t cash, int64_t gold, bool levelNtf, int32_t moreCash)
    : AdRewardEndGameResponseData() {
  this->Cash = cash;
  this->Gold = gold;
  this->LevelNtf = levelNtf;
  this->MoreCash = moreCash;
}

Korvane::API::SharedData::Models::ResponseData::AdRewardEndGameResponseData::AdRewardEndGameResponseData(
    int64_t cash, int64_t gold, bool levelNtf, int32_t moreCash, Array<int32_t> materials)
    : AdRewardEndGameResponseData(cash, gold, levelNtf, moreCash) {
  this->Materials = materials;
}

Korvane::API::SharedData::Models::RequestData::AdXRewardRequestData::AdXRewardRequestData(
    Str adUnitID, List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards)
    : AdXRewardRequestData() {
  this->AdUnitID = adUnitID;
  this->Rewards = rewards;
}

Korvane::API::SharedData::Models::ResponseData::AdXRewardResponseData::AdXRewardResponseData(
    List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards)
    : AdXRewardResponseData() {
  this->Rewards = rewards;
}

Korvane::API::SharedData::Models::RequestData::LogDeadMissionRequestData::LogDeadMissionRequestData(
    bool updateOutGame, int32_t shoreHoldId, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t nextmatch,
    int32_t play, int32_t quitGame)
    : LogDeadMissionRequestData() {
  this->UpdateOutGame = updateOutGame;
  this->ShoreHoldId = shoreHoldId;
  this->Respawn = respawn;
  this->WorldMap = worldMap;
  this->Rematch = rematch;
  this->Nextmatch = nextmatch;
  this->Play = play;
  this->QuitGame = quitGame;
}

Korvane::API::SharedData::Models::RequestData::SkyrookRequestData::SkyrookRequestData(int32_t dayPlay, int32_t zDId,
                                                                                      int32_t play, int32_t show,
                                                                                      int32_t kill, int32_t star)
    : SkyrookRequestData() {
  this->DayPlay = dayPlay;
  this->ZDId = zDId;
  this->Play = play;
  this->Show = show;
  this->Kill = kill;
  this->Star = star;
}

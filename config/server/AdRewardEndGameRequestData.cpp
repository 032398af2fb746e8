#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AdRewardEndGameRequestData::AdRewardEndGameRequestData(Str adUnitID, int32_t exp, int32_t cash, int32_t cashDrop, bool isPVE, Str appName, bool havePlatiumChest, ::Korvane::ConfigData::Enums::ModeType modeType, Array<int32_t> materialAmount) : AdRewardEndGameRequestData() {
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

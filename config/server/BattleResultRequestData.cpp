#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::BattleResultRequestData::BattleResultRequestData(List<Ref<::Korvane::ConfigData::Models::KillInfo>> killInfos, DateTime startTimeUTC, DateTime endTimeUTC, int32_t rank, int32_t rankPoint, int32_t score, int32_t cash, int32_t exp, int32_t numberOfPickup, bool isDie, int32_t farmCashEarnt, bool isPVE, Ref<::Korvane::ConfigData::Models::EloBattleInfo> eloBattleInfo, bool isLastManStanding, ::Korvane::ConfigData::Enums::ModeType modeType, int32_t betIndex, Array<Str> expectedUsers, int32_t goldRepawn, int32_t cashRepawn, List<int32_t> tickets, int32_t goldMoreTime, int32_t cashMoreTime, Str appName, int32_t currentProgress, Array<int32_t> materials, bool receiveBattleChest) : BattleResultRequestData() {
  this->KillInfos = killInfos;
  this->StartTimeUTC = startTimeUTC;
  this->EndTimeUTC = endTimeUTC;
  this->Rank = rank;
  this->RankPoint = rankPoint;
  this->Score = score;
  this->Cash = cash;
  this->Exp = exp;
  this->NumberOfPickup = numberOfPickup;
  this->IsDie = isDie;
  this->FarmCashEarnt = farmCashEarnt;
  this->IsPVE = isPVE;
  this->EloBattleInfo = eloBattleInfo;
  this->IsLastManStanding = isLastManStanding;
  this->ModeType = modeType;
  this->BetIndex = betIndex;
  this->ExpectedUsers = expectedUsers;
  this->GoldRepawn = goldRepawn;
  this->CashRepawn = cashRepawn;
  this->Tickets = tickets;
  this->GoldMoreTime = goldMoreTime;
  this->CashMoreTime = cashMoreTime;
  this->AppName = appName;
  this->CurrentProgress = currentProgress;
  this->Materials = materials;
  this->ReceiveBattleChest = receiveBattleChest;
}

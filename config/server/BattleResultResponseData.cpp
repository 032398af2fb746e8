/*
 * Turns nine values into a battle result answer: the default constructor runs first, so the body
 * only has to overwrite the members named here, each with its argument as given.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::BattleResultResponseData::BattleResultResponseData(int32_t eXP, int64_t newCash, int64_t newGold, int32_t cashFarm, int32_t rankPoint, bool questNtf, int32_t energy, DateTime lastTimeGetEnergy, bool levelNtf) : BattleResultResponseData() {
  this->EXP = eXP;
  this->NewCash = newCash;
  this->NewGold = newGold;
  this->CashFarm = cashFarm;
  this->RankPoint = rankPoint;
  this->QuestNtf = questNtf;
  this->Energy = energy;
  this->LastTimeGetEnergy = lastTimeGetEnergy;
  this->LevelNtf = levelNtf;
}

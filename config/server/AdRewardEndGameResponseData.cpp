/*
 * Two ways to build the end-of-battle reward answer, each starting from the default constructor.
 * The four-argument form leaves Materials as the default constructor set it, and the longer form
 * repeats the assignments and sets it too.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::AdRewardEndGameResponseData::AdRewardEndGameResponseData(int64_t cash, int64_t gold, bool levelNtf, int32_t moreCash) : AdRewardEndGameResponseData() {
  this->Cash = cash;
  this->Gold = gold;
  this->LevelNtf = levelNtf;
  this->MoreCash = moreCash;
}

Korvane::API::SharedData::Models::ResponseData::AdRewardEndGameResponseData::AdRewardEndGameResponseData(int64_t cash, int64_t gold, bool levelNtf, int32_t moreCash, Array<int32_t> materials) : AdRewardEndGameResponseData() {
  this->Cash = cash;
  this->Gold = gold;
  this->LevelNtf = levelNtf;
  this->MoreCash = moreCash;
  this->Materials = materials;
}

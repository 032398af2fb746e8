// The end-of-battle reward answer that also lists the materials won.
#include "config/gen/economy.h"
#include "config/gen/server.h"

Korvane::API::SharedData::Models::ResponseData::AdRewardEndGameResponseData::AdRewardEndGameResponseData(
    int64_t cash, int64_t gold, bool levelNtf, int32_t moreCash, Array<int32_t> materials)
    : AdRewardEndGameResponseData(cash, gold, levelNtf, moreCash) {
  this->Materials = materials;
}

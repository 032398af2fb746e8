/*
 * Stores rank, then count, over the default-constructed state; both are int32_t.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::APIGetBotNameRequestData::APIGetBotNameRequestData(int32_t rank, int32_t count) : APIGetBotNameRequestData() {
  this->Rank = rank;
  this->Count = count;
}

/*
 * Delegates to the default constructor, then stores five ints; they share one type, so callers
 * must keep the order.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoItem::GetShoreholdRankInfoItem(int32_t score, int32_t point, int32_t index, int32_t bestTimePlay, int32_t lastTimePlay) : GetShoreholdRankInfoItem() {
  this->Score = score;
  this->Point = point;
  this->Index = index;
  this->BestTimePlay = bestTimePlay;
  this->LastTimePlay = lastTimePlay;
}

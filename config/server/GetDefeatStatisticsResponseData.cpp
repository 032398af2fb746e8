/*
 * Delegates to the default constructor, then stores the int-to-int map.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetDefeatStatisticsResponseData::GetDefeatStatisticsResponseData(Map<int32_t, int32_t> data) : GetDefeatStatisticsResponseData() {
  this->Data = data;
}

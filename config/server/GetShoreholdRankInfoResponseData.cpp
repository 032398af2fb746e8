/*
 * Delegates to the default constructor, then stores the list of GetShoreholdRankInfoItem entries
 * as passed.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoResponseData::GetShoreholdRankInfoResponseData(List<Ref<::Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoItem>> data) : GetShoreholdRankInfoResponseData() {
  this->Data = data;
}

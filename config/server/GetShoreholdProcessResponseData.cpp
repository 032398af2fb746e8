#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetShoreholdProcessResponseData::GetShoreholdProcessResponseData(Map<int32_t, int32_t> process, Map<int32_t, int32_t> star, Map<int32_t, Array<int32_t>> starPos, Map<int32_t, bool> claimStar, Map<int32_t, bool> claimBoss, Map<int32_t, int32_t> claimDownload, Map<int32_t, bool> claimShoreholdId) : GetShoreholdProcessResponseData() {
  this->Process = process;
  this->Star = star;
  this->StarPos = starPos;
  this->ClaimStar = claimStar;
  this->ClaimBoss = claimBoss;
  this->ClaimDownload = claimDownload;
  this->ClaimShoreholdId = claimShoreholdId;
}

/*
 * Builds the ban-check answer on top of the default constructor, storing status code and reason
 * unchanged.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::APICheckBanResponseData::APICheckBanResponseData(uint8_t accountStatusCode, int32_t banReason) : APICheckBanResponseData() {
  this->AccountStatusCode = accountStatusCode;
  this->BanReason = banReason;
}

/*
 * Fills a request to upgrade one supporter, with its CashBy flag.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeSupporterRequestData::UpgradeSupporterRequestData(int32_t itemID, bool cashBy) : UpgradeSupporterRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

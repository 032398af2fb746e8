/*
 * Fills a supporter upgrade request with one item ID, nothing else.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeAllSupporterRequestData::UpgradeAllSupporterRequestData(int32_t itemID) : UpgradeAllSupporterRequestData() {
  this->ItemID = itemID;
}

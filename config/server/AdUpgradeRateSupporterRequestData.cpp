/*
 * Sets the one item ID after the default constructor has run.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateSupporterRequestData::AdUpgradeRateSupporterRequestData(int32_t itemID) : AdUpgradeRateSupporterRequestData() {
  this->ItemID = itemID;
}

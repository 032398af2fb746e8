/*
 * Delegates to the default constructor, then stores the item ID.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateTurretRequestData::AdUpgradeRateTurretRequestData(int32_t itemID) : AdUpgradeRateTurretRequestData() {
  this->ItemID = itemID;
}

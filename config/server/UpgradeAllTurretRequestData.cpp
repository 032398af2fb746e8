/*
 * Fills a turret upgrade request with one item ID, nothing else.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeAllTurretRequestData::UpgradeAllTurretRequestData(int32_t itemID) : UpgradeAllTurretRequestData() {
  this->ItemID = itemID;
}

/*
 * Fills a request to upgrade one turret, with its CashBy flag.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeTurretRequestData::UpgradeTurretRequestData(int32_t itemID, bool cashBy) : UpgradeTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

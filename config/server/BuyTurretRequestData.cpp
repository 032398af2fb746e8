/*
 * Fills a turret purchase request from an item id and the CashBy flag.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::BuyTurretRequestData::BuyTurretRequestData(int32_t itemID, bool cashBy) : BuyTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

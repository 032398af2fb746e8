/*
 * Fills a turret equip request, which carries nothing but the item id.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::EquipTurretRequestData::EquipTurretRequestData(int32_t itemID) : EquipTurretRequestData() {
  this->ItemID = itemID;
}

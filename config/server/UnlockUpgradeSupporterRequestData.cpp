#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeSupporterRequestData::UnlockUpgradeSupporterRequestData(int32_t itemID, bool goldBy) : UnlockUpgradeSupporterRequestData() {
  this->ItemID = itemID;
  this->GoldBy = goldBy;
}

#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeTurretRequestData::UnlockUpgradeTurretRequestData(int32_t itemID, bool cashBy, bool admobBy) : UnlockUpgradeTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
  this->AdmobBy = admobBy;
}

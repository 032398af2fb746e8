#include "config/gen/Records.h"

Korvane::ConfigData::Models::TurretData::TurretData(int32_t turretId, int32_t turretLevel, int32_t reliability) : TurretData() {
  this->TurretId = turretId;
  this->TurretLevel = turretLevel;
  this->Reliability = reliability;
}

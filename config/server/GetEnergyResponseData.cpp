/*
 * Delegates to the default constructor, then stores the amount, the ad remainder and the last
 * energy time.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData::GetEnergyResponseData(int32_t amount, int32_t adRemain, DateTime lastTimeGetEnergy) : GetEnergyResponseData() {
  this->Amount = amount;
  this->AdRemain = adRemain;
  this->LastTimeGetEnergy = lastTimeGetEnergy;
}

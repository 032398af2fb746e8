/*
 * Fills a record of upper limits for gun stats, sixteen integers followed by four floats, all
 * stored as given.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

MaximumStats::MaximumStats(int32_t maxDamage, int32_t maxDamagePVE, int32_t maxStability, int32_t maxAccuracy,
                           int32_t maxZoomX, int32_t maxMagazineSize, int32_t maxReloadTime, int32_t maxThermalTime,
                           int32_t maxRange, int32_t maxFiringRate, int32_t maxRadiusEffect, int32_t maxVelocity,
                           int32_t maxBulletPVP, int32_t maxBulletPVE, int32_t maxTargetAngle, int32_t maxRMagazineSize,
                           float maxSpreadNormal, float maxSpreadAim, float fMaxFiringRate,
                           float maxPiercingArmorPower) {
  // Integer slots drop fractions, so a limit of 2.5 is kept as 2.
  this->MaxDamage = maxDamage;
  this->MaxDamagePVE = maxDamagePVE;
  this->MaxStability = maxStability;
  this->MaxAccuracy = maxAccuracy;
  this->MaxZoomX = maxZoomX;
  this->MaxMagazineSize = maxMagazineSize;
  this->MaxReloadTime = maxReloadTime;
  this->MaxThermalTime = maxThermalTime;
  this->MaxRange = maxRange;
  this->MaxFiringRate = maxFiringRate;
  this->MaxRadiusEffect = maxRadiusEffect;
  this->MaxVelocity = maxVelocity;
  // PVP comes before PVE here, the reverse of the GunAttribute constructor.
  this->MaxBulletPVP = maxBulletPVP;
  this->MaxBulletPVE = maxBulletPVE;
  this->MaxTargetAngle = maxTargetAngle;
  this->MaxRMagazineSize = maxRMagazineSize;
  this->MaxSpreadNormal = maxSpreadNormal;
  this->MaxSpreadAim = maxSpreadAim;
  // This float limit is separate from the integer MaxFiringRate; neither is derived from the
  // other, so a change to one must be made to both if they are to agree.
  this->FMaxFiringRate = fMaxFiringRate;
  this->MaxPiercingArmorPower = maxPiercingArmorPower;
}

}  // namespace Korvane::ConfigData::Models

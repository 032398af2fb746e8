/*
 * Fills a gun's full stat record from one long argument list, with no clamping, unit conversion or
 * cross-checking between values.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

GunAttribute::GunAttribute(float damage, float stability, float accuracy, int32_t zoomX, int32_t magazineSize,
                           float reloadTime, bool silencer, float aimFOV, float spreadNormal, float spreadAim,
                           float recoilNormal, float recoilAim, float firingRate, float thermalTime, float range,
                           float pVEDamage, float projectileCount, float maxVelocity, float gravity,
                           float throwAngleOffset, float speed, int32_t maxBulletPVE, int32_t maxBulletPVP,
                           int32_t piercingArmorPower, int32_t rMagazineSize) {
  this->Damage = damage;
  this->Stability = stability;
  this->Accuracy = accuracy;
  // ZoomX and MagazineSize are integers between float arguments, so a fraction passed here is cut.
  this->ZoomX = zoomX;
  this->MagazineSize = magazineSize;
  this->ReloadTime = reloadTime;
  this->Silencer = silencer;
  this->AimFOV = aimFOV;
  this->SpreadNormal = spreadNormal;
  this->SpreadAim = spreadAim;
  this->RecoilNormal = recoilNormal;
  this->RecoilAim = recoilAim;
  this->FiringRate = firingRate;
  this->ThermalTime = thermalTime;
  this->Range = range;
  this->PVEDamage = pVEDamage;
  // Stored as a float although it is a count, so a fractional value survives.
  this->ProjectileCount = projectileCount;
  this->MaxVelocity = maxVelocity;
  this->Gravity = gravity;
  this->ThrowAngleOffset = throwAngleOffset;
  this->Speed = speed;
  // PVE comes before PVP here, while the MaximumStats constructor takes PVP first; copying an
  // argument order between the two swaps the limits silently.
  this->MaxBulletPVE = maxBulletPVE;
  this->MaxBulletPVP = maxBulletPVP;
  this->PiercingArmorPower = piercingArmorPower;
  this->RMagazineSize = rMagazineSize;
}

}  // namespace Korvane::ConfigData::Models

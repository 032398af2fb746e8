/*
 * Fills the spread settings of a crosshair, plus its name and type, in one call.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

DynamicCrosshair::DynamicCrosshair(float minSpread, float maxSpread, float spreadPerSecond, float decreaseSpeed,
                                   float shootScale, float runScale, float walkScale, float timeRecoil, Str crosshair,
                                   ::Korvane::ConfigData::Enums::CrosshairType crosshairType) {
  // The eight floats come in a row, so swapped arguments compile; MinSpread is not checked against
  // MaxSpread here.
  this->MinSpread = minSpread;
  this->MaxSpread = maxSpread;
  this->SpreadPerSecond = spreadPerSecond;
  this->DecreaseSpeed = decreaseSpeed;
  this->ShootScale = shootScale;
  this->RunScale = runScale;
  this->WalkScale = walkScale;
  this->TimeRecoil = timeRecoil;
  this->Crosshair = std::move(crosshair);
  this->CrosshairType = crosshairType;
}

}  // namespace Korvane::ConfigData::Models

/*
 * Keeps two sway scales, a speed and an on/off flag, none of them range-checked.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

GunSwayConfig::GunSwayConfig(float scaleNormal, float scaleAim, float speed, bool enable)
    : ScaleNormal(scaleNormal), ScaleAim(scaleAim), Speed(speed), Enable(enable) {}

}  // namespace Korvane::ConfigData::Models

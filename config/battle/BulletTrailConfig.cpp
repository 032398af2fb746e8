/*
 * Fills the bullet trail settings. Its two maps differ in key type and cannot be mixed up, but
 * distanceShow and baseShow are neighbouring integers that can.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

BulletTrailConfig::BulletTrailConfig(bool enable, int32_t showTime,
                                     const Map<Enums::DamageSlot, int32_t>& bulletFollowPreset, int32_t distanceShow,
                                     int32_t baseShow, const Map<int32_t, int32_t>& weaponBulletFlys)
    : Enable(enable),
      ShowTime(showTime),
      BulletFollowPreset(bulletFollowPreset),
      DistanceShow(distanceShow),
      BaseShow(baseShow),
      WeaponBulletFlys(weaponBulletFlys) {}

}  // namespace Korvane::ConfigData::Models

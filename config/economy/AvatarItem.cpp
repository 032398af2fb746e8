/*
 * Describes one avatar entry by moving or copying each argument into its member.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// weaponId and weaponIds are stored independently; nothing here makes the single id part of the
// list.
AvatarItem::AvatarItem(int32_t id, int32_t levelUnlock, int32_t score, int32_t weaponId, Str name, Str description,
                       int32_t gold, Str model, int32_t top, int32_t type, List<int32_t> weaponIds)
    : Id(id),
      LevelUnlock(levelUnlock),
      Score(score),
      WeaponId(weaponId),
      Name(std::move(name)),
      Description(std::move(description)),
      Gold(gold),
      Model(std::move(model)),
      Top(top),
      Type(type),
      WeaponIds(std::move(weaponIds)) {}

}  // namespace Korvane::ConfigData::Models

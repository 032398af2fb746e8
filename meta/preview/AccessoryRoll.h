#pragma once
// The accessory roll the pack preview fills its list with on the device: type, id, level, quality
// by chest kind and item position, and the rolled lines. The server makes the real rolls; these
// only show what a chest may hold. Also the name of a paired special line's type on one accessory.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "base/Random.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/data/DataCells.h"

struct AccessoryRoll {
  // A record with only Type, ID, Level and AccessoryDetail set.
  static Ref<AccessoryCellDto> GetRandomAccessory(ChestPackType chestType, int32_t itemIndex,
                                                  Random& random = Random::Shared());
  static AccessoryTabType GetRandomAccessoryType(Random& random = Random::Shared());
  // The roll's own id ranges (not the account's): suppressors 100-199, flashlights 0-99.
  static int32_t GetRandomItemIDByAccessoryType(AccessoryTabType accessoryType, Random& random = Random::Shared());
  static Ref<AccessoryDetail> GetRandomAccessoryDetail(ChestPackType chestType, int32_t itemIndex,
                                                       Random& random = Random::Shared());
  // 1 to 5.
  static int32_t GetRandomLevel(Random& random = Random::Shared());
  static AccessoryQuality GetRandomQualityByChestType(ChestPackType chestType, int32_t itemIndex,
                                                      Random& random = Random::Shared());
  static int32_t GetRandomQuantityOptionByQuality(AccessoryQuality quality, Random& random = Random::Shared());
  // 0 (no type) to 5; the spread line is never drawn.
  static AccessoryAttributeType GetRandomAttributeType(Random& random = Random::Shared());
  static float GetRandomAttributeValue(AccessoryAttributeType attributeType, AccessoryQuality quality,
                                       Random& random = Random::Shared());
  // For a value line of a pair, the name of its type line when `detail` has one, else "null";
  // "?????" for any other line.
  static std::string GetIncreaseValueAttributeNameByIncreaseType(const AccessoryDetail& detail,
                                                                 AccessoryAttributeType attributeType);
};

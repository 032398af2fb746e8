#pragma once
// The screen records of the accessory and ticket lists. The data manager takes them when a screen
// sets or clears an item's new-item marker (only the key is read there); the arsenal screens fill
// and sort them.
#include <cstdint>

#include "base/Base.h"

// The type of an accessory, from its item id; also the tabs of the accessory lists.
enum class AccessoryTabType : int32_t {
  Suppessor = 0,
  FlashLight = 1,
  Magazine = 2,
  Charm = 3,
  SpecialAccessories = 4,
  Ticket = 5,
  All = 6,
};

// The account stores quality one higher (1 to 4).
enum class AccessoryQuality : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

enum class AccessoryAttributeType : int32_t {
  PiercingArmorPower = 1,
  PVEDamage = 2,
  FiringRate = 3,
  MagazineSize = 4,
  ReloadTime = 5,
  SpreadNormal = 6,
  PercentPVEDamage = 7,
  PercentFiringRate = 8,
  PercentReloadTime = 9,
  AmmoId = 10,
  Frequency = 11,
  Time = 12,
  IncreaseDamageType = 13,
  IncreaseDamageValue = 14,
  CriticalDamageType = 15,
  CriticalDamageValue = 16,
  EarnCash = 17,
  EarnExp = 18,
  EarnRank = 19,
  BzkSpawnRate = 20,
  OptionRate = 21,
  IncreaseDamageType2 = 22,
  IncreaseDamageValue2 = 23,
  IncreaseDamageType3 = 24,
  IncreaseDamageValue3 = 25,
  IncreaseDamageType4 = 26,
  IncreaseDamageValue4 = 27,
  CriticalDamageType2 = 28,
  CriticalDamageValue2 = 29,
  CriticalDamageType3 = 30,
  CriticalDamageValue3 = 31,
  CriticalDamageType4 = 32,
  CriticalDamageValue4 = 33,
};

namespace NAttribute {
// One rolled attribute line of a quality accessory.
struct AccessoryAttribute {
  AccessoryAttributeType attributeType{};
  float value = 0;
  AccessoryAttribute() = default;
  AccessoryAttribute(AccessoryAttributeType type, float v) : attributeType(type), value(v) {}
};
}  // namespace NAttribute

struct AccessoryDetail {
  AccessoryQuality Quality{};
  List<Ref<NAttribute::AccessoryAttribute>> Attributes;
  AccessoryDetail() = default;
  AccessoryDetail(AccessoryQuality quality, List<Ref<NAttribute::AccessoryAttribute>> attributes)
      : Quality(quality), Attributes(std::move(attributes)) {}
};

// One owned quality accessory as the screens list it; ObjectID is the key of every server call.
struct AccessoryCellDto {
  AccessoryTabType Type{};
  int32_t ID = 0;
  Str ObjectID;
  // Position in the full sorted list, set by the hub after each sort.
  int32_t Index = 0;
  Str Name;
  int32_t Level = 0;
  // The weapon it is on; 0 for none.
  int32_t WeaponsUsing = 0;
  List<int32_t> WeaponsCanUse;
  int32_t Exp = 0;
  int32_t SortIndex = 0;
  bool IsNew = false;
  // Unupgraded line values keyed by their position in the account record, not by type.
  Map<int32_t, float> Base;
  int32_t PowerBase = 0;
  Ref<::AccessoryDetail> AccessoryDetail;

  AccessoryCellDto() = default;
  AccessoryCellDto(AccessoryTabType type, int32_t id, Str objectId, Str name, int32_t level, int32_t weaponsUsing,
                   List<int32_t> weaponsCanUse, int32_t exp, Ref<::AccessoryDetail> detail)
      : Type(type),
        ID(id),
        ObjectID(std::move(objectId)),
        Name(std::move(name)),
        Level(level),
        WeaponsUsing(weaponsUsing),
        WeaponsCanUse(std::move(weaponsCanUse)),
        Exp(exp),
        AccessoryDetail(std::move(detail)) {}
};

// One booster or ticket of the lists.
struct BoosterCellDto {
  int32_t ID = 0;
  bool IsPurchase = false;
  // How many the account holds.
  int32_t Amount = 0;
  // Equipped in the backpack.
  bool isEquip = false;
};

#pragma once
// The arsenal's stateless helper: combat power of guns, launchers and defence items from the power
// table; the accessory records of the screens built from the account's accessories, with their
// sort key, filters and equip checks; the resource paths of accessory and supporter pictures and
// models.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/Random.h"
#include "config/gen/Records.h"
#include "services/data/DataCells.h"

struct WeaponCellDto;
class GameObject;
class Sprite;

// One power rule: a statistic worth Cp power per Value.
struct CombatPoweElement {
  Str AttributeName;
  float Value = 0;
  float Cp = 0;
  CombatPoweElement() = default;
  CombatPoweElement(Str name, float value, float cp) : AttributeName(std::move(name)), Value(value), Cp(cp) {}
  // attributeValue / Value * Cp, in single precision, the division first.
  float GetCombatPowerElement(float attributeValue) const { return attributeValue / Value * Cp; }
};

// The chest kinds the device-side accessory roll is made for.
enum class ChestPackType : int32_t { Normal = 0, SilverChest = 1, GoldChest = 2, LegendaryChest = 3 };

// The ordering of the accessory lists: the higher sort key first.
struct AccessoryIDComparer {
  static int Compare(const AccessoryCellDto& x, const AccessoryCellDto& y);
  bool operator()(const Ref<AccessoryCellDto>& x, const Ref<AccessoryCellDto>& y) const { return Compare(*x, *y) < 0; }
};

class ArsenalHelpper {
 public:
  using AccessoryInfo = Korvane::ConfigData::Models::AccessoryInfo;
  using Attributes = List<Ref<NAttribute::AccessoryAttribute>>;
  using Cells = List<Ref<AccessoryCellDto>>;

  // ---- combat power ----
  // [armour piercing, PVE damage, fire rate, reload time, magazine size]; later values ignored.
  static int32_t GetCombatPowerPoint_MachineGun(const std::vector<float>& values);
  // [damage, fire rate, magazine size, magazine rank size, maximum velocity, target angle,
  // armour piercing power].
  static int32_t GetCombatPowerPoint_Bazoka(const std::vector<float>& values);
  // [damage reduction, health].
  static int32_t GetDefensePoint(const std::vector<float>& values);
  // Whether a weapon is shown and rated as a launcher (its rows, its power, the launcher power the
  // campaign asks of it): the main mode's class decides, as the campaign panel's rows go (a
  // secondary weapon is the bazooka even without ammunition kinds, a machine gun stays one with an
  // underbarrel grenade); a weapon of neither class by its ammunition kinds.
  static bool RatedAsLauncher(const Korvane::ConfigData::Models::Weapon& weapon);
  // The lines rated as a machine gun's statistics.
  static int32_t GetAccessoryPowerBase(const Attributes& lines);
  // Index of the first line of that type, or -1.
  static int32_t CheckAttributeTypeContain(AccessoryAttributeType type, const Attributes& lines);

  // ---- records and lists ----
  static Ref<AccessoryCellDto> ConvertAccessoryInfoToAccessoryCellDto(const Ref<AccessoryInfo>& info);
  static Cells ConvertListAccessoryInfoToListAccessoryCellDto(const List<Ref<AccessoryInfo>>& infos);
  static AccessoryTabType GetAccessoryTypeByID(int32_t id);
  static int32_t GetSortIndex(const AccessoryCellDto& cell);
  static int32_t GetSortIdByAccessoryType(int32_t qualityPart, int32_t level, AccessoryTabType type);
  static Cells SortAccessoies(const Cells& cells);
  static Cells GetListSortByQuality(const Cells& cells);
  static Cells GetAccessoriesByType(const Cells& cells, AccessoryTabType type);
  static Cells GetAccessoriesByLevel(const Cells& cells, int32_t level);
  static Cells GetAccessoriesByQuality(const Cells& cells, AccessoryQuality quality);
  static Cells GetAccessoriesByLevelBase(const Cells& cells, int32_t level);
  static Cells GetAccessoriesByQualityBase(const Cells& cells, AccessoryQuality quality);
  static int32_t GetAccessoryIndexByObjId(const Cells& cells, const Str& objectId);
  static Str GetObjIdUnEquipedByWeaponIdAndAccessoryType(const Cells& cells, AccessoryTabType type, int32_t weaponId);
  static int32_t GetQuantityItemByChestType(ChestPackType chestType);
  // What a chest of that kind may hold, for its preview: as many rolled records as the kind gives
  // items, record i rolled for item position i.
  static Cells GetRandomAccessoriesByChestType(ChestPackType chestType, Random& random = Random::Shared());

  // ---- checks ----
  static bool CheckAccessorySupportWeapon(const AccessoryCellDto& cell, int32_t weaponId);
  static bool CheckLevelSupport(const AccessoryCellDto& cell, const WeaponCellDto& weapon, int32_t weaponId);
  static bool CheckCurrentWeaponUsingDifferenAccessory(const Cells& cells, AccessoryTabType type, int32_t equipIndex,
                                                       int32_t weaponId);
  static bool IsIncreaseTypeAttribute(AccessoryAttributeType type);
  static bool IsIncreaseValueAttribute(AccessoryAttributeType type);
  static std::string GetIncreaseValueAttributeNameByIncreaseType(AccessoryAttributeType type);

  // ---- resources (none when the path holds nothing) ----
  static std::string AccessoryModelName(int32_t itemId, int32_t qualityFromOne);
  static std::shared_ptr<Sprite> GetAccessoryIconById(const Ref<AccessoryCellDto>& cell);
  static Ref<GameObject> GetAccessoryModel(const Ref<AccessoryCellDto>& cell);
  static Ref<GameObject> GetAccessoryInGameModel(const Ref<AccessoryInfo>& info);
  static std::shared_ptr<Sprite> GetSupporterIconById(int32_t supporterId);
};

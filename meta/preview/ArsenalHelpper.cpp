/*
 * Rates weapons and armor, and turns accessory records from the account into cells that can be
 * sorted, filtered and checked against a weapon. The ratings pair a list of values with configured
 * rules by position, so the order of the values matters. Conversion computes each cell's SortIndex
 * from quality, level, type and whether it is equipped, and sorting relies on that number. The
 * filters return new lists sharing the same cells, while SortAccessoies reorders the list it is
 * given. Accessory pictures and models load by a name built from the configuration.
 */
#include "meta/preview/ArsenalHelpper.h"

#include <algorithm>
#include <unordered_set>

#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "meta/preview/AccessoryRoll.h"
#include "meta/preview/CellRecords.h"
#include "services/RequestResponeHandler.h"

namespace {

namespace CM = Korvane::ConfigData::Models;
using Rule = Ref<CM::PointConfig> CM::PowerConfig::*;

// The rules of a family, slot by slot; a slot stays empty without its member or without a table.
std::vector<Ref<CombatPoweElement>> Rules(const std::vector<std::pair<const char*, Rule>>& slots, size_t count) {
  // Sized by the values passed, not by the slots, so in Sum rules[i] stands beside values[i];
  // values past the last slot get no rule and add nothing.
  std::vector<Ref<CombatPoweElement>> rules(count);
  Ref<CM::PowerConfig> power = ConfigDataHelper::GetPowerConfig();
  if (!power) return rules;
  for (size_t i = 0; i < slots.size() && i < count; ++i)
    if (const Ref<CM::PointConfig>& point = (*power).*(slots[i].second))
      rules[i] = New<CombatPoweElement>(Str(slots[i].first), point->Point, point->Power);
  return rules;
}

// Adds up each value's term under the rule of its slot. The slot numbered reciprocal adds 1 / term
// instead, so a term of 4 adds 0.25; -1 matches no slot and turns this off.
float Sum(const std::vector<float>& values, const std::vector<std::pair<const char*, Rule>>& slots, int reciprocal) {
  std::vector<Ref<CombatPoweElement>> rules = Rules(slots, values.size());
  float sum = 0;
  for (size_t i = 0; i < rules.size(); ++i) {
    if (!rules[i]) continue;
    float term = rules[i]->GetCombatPowerElement(values[i]);
    if (static_cast<int>(i) == reciprocal) {
      // A shorter reload is worth more; no reload term at all for a reload of 0.
      if (term != 0) sum += 1.0f / term;
    } else {
      sum += term;
    }
  }
  return sum;
}

// The order is a contract: GetAccessoryPowerBase passes its values in this order, and
// GetCombatPowerPoint_MachineGun names index 3, the reload time, as the reciprocal slot. Moving an
// entry means changing both.
const std::vector<std::pair<const char*, Rule>>& MachineGunSlots() {
  static const std::vector<std::pair<const char*, Rule>> slots = {{"piercing", &CM::PowerConfig::MArmorPiercing},
                                                                  {"damge", &CM::PowerConfig::MPVEDamage},
                                                                  {"fireRate", &CM::PowerConfig::MFiringRate},
                                                                  {"reloadTime", &CM::PowerConfig::MReloadTime},
                                                                  {"magazine", &CM::PowerConfig::MMagazineSize}};
  return slots;
}

// The cases are the numbers of the type lines; each value line is one above its type line. Asked
// about a value line, 14 is lowered to 13 and passes, while 13 becomes 12 and fails.
bool Paired(AccessoryAttributeType type, bool valueLine) {
  switch (static_cast<int32_t>(type) - (valueLine ? 1 : 0)) {
    case 13:
    case 15:
    case 22:
    case 24:
    case 26:
    case 28:
    case 30:
    case 32:
      return true;
    default:
      return false;
  }
}

// Ids 201 to 300 and 401 to 500 have one model and one picture per quality.
bool PerQuality(int32_t id) { return (id >= 201 && id <= 300) || (id >= 401 && id <= 500); }

}  // namespace

int AccessoryIDComparer::Compare(const AccessoryCellDto& x, const AccessoryCellDto& y) {
  if (x.SortIndex == y.SortIndex) return 0;
  return x.SortIndex > y.SortIndex ? -1 : 1;
}

int32_t ArsenalHelpper::GetCombatPowerPoint_MachineGun(const std::vector<float>& values) {
  float sum = Sum(values, MachineGunSlots(), 3);
  // Rounds halves up: 12.5 gives 13 and 12.4 gives 12. For a negative sum the difference is never
  // positive, so only the fraction is dropped and -1.7 gives -1.
  int32_t whole = TruncToInt32(sum);
  return sum - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
}

bool ArsenalHelpper::RatedAsLauncher(const Korvane::ConfigData::Models::Weapon& weapon) {
  // Asked first, so a primary weapon is never rated as a launcher, even when it carries AmmoInfos.
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weapon.Id)) return false;
  return ConfigDataHelper::IsShoreHoldSecondaryWeapon(weapon.Id) || weapon.AmmoInfos;
}

int32_t ArsenalHelpper::GetCombatPowerPoint_Bazoka(const std::vector<float>& values) {
  static const std::vector<std::pair<const char*, Rule>> slots = {{"damge", &CM::PowerConfig::BDamage},
                                                                  {"fireRate", &CM::PowerConfig::BFiringRate},
                                                                  {"magazine", &CM::PowerConfig::BMagazineSize},
                                                                  {"magazineRank", &CM::PowerConfig::BRankMagazineSize},
                                                                  {"velocity", &CM::PowerConfig::BMaxVelocity},
                                                                  {"targetAngle", &CM::PowerConfig::BTargetAngle},
                                                                  {"piercingArmor", &CM::PowerConfig::BArmorPiercing}};
  return RoundToInt(Sum(values, slots, -1));
}

int32_t ArsenalHelpper::GetDefensePoint(const std::vector<float>& values) {
  static const std::vector<std::pair<const char*, Rule>> slots = {{"armor", &CM::PowerConfig::TReduce},
                                                                  {"health", &CM::PowerConfig::THealth}};
  std::vector<float> two(values.begin(),
                         values.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, values.size())));
  return RoundToInt(Sum(two, slots, -1));
}

// Gives the position of the first line of this type, or -1 for none or no list. If a type occurs
// twice, the later line is ignored.
int32_t ArsenalHelpper::CheckAttributeTypeContain(AccessoryAttributeType type, const Attributes& lines) {
  if (!lines) return -1;
  for (size_t i = 0; i < lines->size(); ++i)
    if ((*lines)[i] && (*lines)[i]->attributeType == type) return static_cast<int32_t>(i);
  return -1;
}

int32_t ArsenalHelpper::GetAccessoryPowerBase(const Attributes& lines) {
  // A line the accessory lacks counts as 0 so that the other values keep their slots; leaving it
  // out would shift them under the wrong rules.
  auto value = [&](AccessoryAttributeType type) {
    int32_t i = CheckAttributeTypeContain(type, lines);
    return i < 0 ? 0.0f : (*lines)[static_cast<size_t>(i)]->value;
  };
  return GetCombatPowerPoint_MachineGun(
      {value(AccessoryAttributeType::PiercingArmorPower), value(AccessoryAttributeType::PVEDamage),
       value(AccessoryAttributeType::FiringRate), value(AccessoryAttributeType::ReloadTime),
       value(AccessoryAttributeType::MagazineSize)});
}

// Each range starts one past the hundred, so 200 is FlashLight and 201 Magazine. An id outside 101
// to 500 counts as Suppessor, 0 and 501 included.
AccessoryTabType ArsenalHelpper::GetAccessoryTypeByID(int32_t id) {
  if (id >= 101 && id <= 200) return AccessoryTabType::FlashLight;
  if (id >= 201 && id <= 300) return AccessoryTabType::Magazine;
  if (id >= 301 && id <= 400) return AccessoryTabType::Charm;
  if (id >= 401 && id <= 500) return AccessoryTabType::SpecialAccessories;
  return AccessoryTabType::Suppessor;
}

// Packs three keys into one number: quality in the hundreds, level in the tens, type in the units.
// Quality part 3, level 4 and Magazine give 344. A level of 10 would already count as one more
// quality step.
int32_t ArsenalHelpper::GetSortIdByAccessoryType(int32_t qualityPart, int32_t level, AccessoryTabType type) {
  switch (type) {
    case AccessoryTabType::SpecialAccessories:
      return qualityPart * 100 + level * 10 + 5;
    case AccessoryTabType::Magazine:
      return qualityPart * 100 + level * 10 + 4;
    case AccessoryTabType::Suppessor:
      return qualityPart * 100 + level * 10 + 3;
    case AccessoryTabType::FlashLight:
      return qualityPart * 100 + level * 10 + 2;
    case AccessoryTabType::Charm:
      return qualityPart * 100 + level * 10 + 1;
    default:
      return qualityPart * 100 + 5;
  }
}

int32_t ArsenalHelpper::GetSortIndex(const AccessoryCellDto& cell) {
  // A cell without detail counts as quality 0. The lift outweighs level and type too: an equipped
  // quality 0 charm of level 1 gives 611, a loose quality 3 special accessory of level 5 only 455.
  int32_t quality = cell.AccessoryDetail ? static_cast<int32_t>(cell.AccessoryDetail->Quality) : 0;
  // Equipped accessories are lifted by five quality steps, so they always lead.
  int32_t part = quality + (cell.WeaponsUsing != 0 ? 6 : 1);
  return GetSortIdByAccessoryType(part, cell.Level, cell.Type);
}

Ref<AccessoryCellDto> ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(const Ref<AccessoryInfo>& info) {
  if (!info || !info->Base) return nullptr;
  Ref<CM::AccessoryConfig> config = ConfigDataHelper::GetAccessoryConfig();
  if (!config) return nullptr;
  auto cell = New<AccessoryCellDto>();
  cell->ObjectID = info->ObjectID;
  cell->ID = info->ItemID;
  // The screens name the accessory (its panels, the sale question) by its configured kind.
  if (Ref<CM::AccessoryItem> kind = ConfigDataHelper::GetAccessoryById(info->ItemID)) cell->Name = kind->Name;
  cell->Level = info->Level;
  cell->WeaponsUsing = info->WeaponID;
  cell->Type = GetAccessoryTypeByID(info->ItemID);
  cell->Exp = info->Exp;
  cell->IsNew = info->IsNew;
  // Keyed by position, not by attribute type. The loop that fills the lines walks the same map, so
  // entry i here is the unlevelled value of line i in AccessoryDetail.
  cell->Base = NewMap<int32_t, float>();
  int32_t position = 0;
  for (const auto& [type, base] : *info->Base) cell->Base->Add(position++, base);
  // The record counts quality from 1, the enum from 0.
  cell->AccessoryDetail = New<AccessoryDetail>(static_cast<AccessoryQuality>(info->Quality - 1),
                                               NewList<Ref<NAttribute::AccessoryAttribute>>());
  // Must follow Level, WeaponsUsing, Type and AccessoryDetail, since GetSortIndex reads all four;
  // the lines added later do not affect it.
  cell->SortIndex = GetSortIndex(*cell);
  auto unlevelled = NewList<Ref<NAttribute::AccessoryAttribute>>();
  for (const auto& [type, base] : *info->Base) {
    auto kind = static_cast<AccessoryAttributeType>(type);
    // Each level past the first adds the same share of the base: base 10, UpgradeStat 0.1 and
    // level 3 give 10 + 10 * 0.1 * 2 = 12.
    float levelled = base + base * config->UpgradeStat * static_cast<float>(info->Level - 1);
    cell->AccessoryDetail->Attributes->push_back(New<NAttribute::AccessoryAttribute>(kind, levelled));
    unlevelled->push_back(New<NAttribute::AccessoryAttribute>(kind, base));
  }
  // The base power does not grow with the level.
  cell->PowerBase = GetAccessoryPowerBase(unlevelled);
  return cell;
}

ArsenalHelpper::Cells ArsenalHelpper::ConvertListAccessoryInfoToListAccessoryCellDto(
    const List<Ref<AccessoryInfo>>& infos) {
  // Null means there was nothing to convert. A list whose entries are all left out comes back
  // empty instead, so callers can meet both.
  if (!infos || infos->empty()) return nullptr;
  auto cells = NewList<Ref<AccessoryCellDto>>();
  cells->reserve(infos->size());
  // An accessory of a kind the configuration does not list is left out; the kinds are read once
  // for the whole list rather than searched for each accessory.
  std::unordered_set<int32_t> known;
  if (List<Ref<CM::AccessoryItem>> items = ConfigDataHelper::GetAccessoryItemsConfig())
    for (const Ref<CM::AccessoryItem>& item : *items)
      if (item) known.insert(item->Id);
  for (const Ref<AccessoryInfo>& info : *infos) {
    if (!info || !known.contains(info->ItemID)) continue;
    if (Ref<AccessoryCellDto> cell = ConvertAccessoryInfoToAccessoryCellDto(info)) cells->push_back(cell);
  }
  return cells;
}

// Sorts the caller's own list in place and returns that same list. The numbers are worked out
// afresh, so an accessory equipped since its conversion moves to its new place.
ArsenalHelpper::Cells ArsenalHelpper::SortAccessoies(const Cells& cells) {
  if (!cells) return nullptr;
  for (const Ref<AccessoryCellDto>& c : *cells)
    if (c) c->SortIndex = GetSortIndex(*c);
  std::stable_sort(cells->begin(), cells->end(), [](const Ref<AccessoryCellDto>& x, const Ref<AccessoryCellDto>& y) {
    // Empty entries go last. Two empty ones must compare as equal, or std::stable_sort would not
    // get a valid ordering.
    if (!x || !y) return static_cast<bool>(x) && !y;
    return AccessoryIDComparer::Compare(*x, *y) < 0;
  });
  return cells;
}

// Groups by level from 5 down to 1, and AccessoryIDComparer decides within a level. A cell of
// another level is dropped. The result is a new list, and SortIndex is used as stored, not worked
// out again as in SortAccessoies.
ArsenalHelpper::Cells ArsenalHelpper::GetListSortByQuality(const Cells& cells) {
  auto result = NewList<Ref<AccessoryCellDto>>();
  for (int32_t level = 5; level >= 1; --level) {
    Cells group = GetAccessoriesByLevel(cells, level);
    if (!group || group->empty()) continue;
    std::stable_sort(group->begin(), group->end(), AccessoryIDComparer());
    result->insert(result->end(), group->begin(), group->end());
  }
  return result;
}

// Null means no cells to search or a type outside 0 to 4; an empty list means the search found
// nothing. The level and quality filters below answer the same way.
ArsenalHelpper::Cells ArsenalHelpper::GetAccessoriesByType(const Cells& cells, AccessoryTabType type) {
  if (!cells || cells->empty() || static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > 4) return nullptr;
  auto result = NewList<Ref<AccessoryCellDto>>();
  for (const Ref<AccessoryCellDto>& c : *cells)
    if (c && c->Type == type) result->push_back(c);
  return result;
}

ArsenalHelpper::Cells ArsenalHelpper::GetAccessoriesByLevel(const Cells& cells, int32_t level) {
  if (!cells || cells->empty() || level < 1 || level > 5) return nullptr;
  return GetAccessoriesByLevelBase(cells, level);
}

ArsenalHelpper::Cells ArsenalHelpper::GetAccessoriesByQuality(const Cells& cells, AccessoryQuality quality) {
  int32_t q = static_cast<int32_t>(quality);
  if (!cells || cells->empty() || q < 0 || q > 3) return nullptr;
  return GetAccessoriesByQualityBase(cells, quality);
}

ArsenalHelpper::Cells ArsenalHelpper::GetAccessoriesByLevelBase(const Cells& cells, int32_t level) {
  auto result = NewList<Ref<AccessoryCellDto>>();
  if (cells)
    for (const Ref<AccessoryCellDto>& c : *cells)
      if (c && c->Level == level) result->push_back(c);
  return result;
}

ArsenalHelpper::Cells ArsenalHelpper::GetAccessoriesByQualityBase(const Cells& cells, AccessoryQuality quality) {
  auto result = NewList<Ref<AccessoryCellDto>>();
  if (cells)
    for (const Ref<AccessoryCellDto>& c : *cells)
      if (c && c->AccessoryDetail && c->AccessoryDetail->Quality == quality) result->push_back(c);
  return result;
}

// Gives the Index stored in the cell, not its place in this list, so a filtered or sorted list
// still yields the same number.
int32_t ArsenalHelpper::GetAccessoryIndexByObjId(const Cells& cells, const Str& objectId) {
  if (!cells) return -1;
  for (const Ref<AccessoryCellDto>& c : *cells)
    if (c && c->ObjectID == objectId) return c->Index;
  return -1;
}

// Gives the ObjectID of the first accessory of this type that the weapon is using, or null. With
// weaponId 0 it matches one that is not equipped.
Str ArsenalHelpper::GetObjIdUnEquipedByWeaponIdAndAccessoryType(const Cells& cells, AccessoryTabType type,
                                                                int32_t weaponId) {
  if (!cells) return nullptr;
  for (const Ref<AccessoryCellDto>& c : *cells)
    if (c && c->Type == type && c->WeaponsUsing == weaponId) return c->ObjectID;
  return nullptr;
}

int32_t ArsenalHelpper::GetQuantityItemByChestType(ChestPackType chestType) {
  switch (chestType) {
    case ChestPackType::Normal:
      return 2;
    case ChestPackType::SilverChest:
      return 3;
    case ChestPackType::GoldChest:
      return 4;
    case ChestPackType::LegendaryChest:
      return 30;
    default:
      return 1;
  }
}

ArsenalHelpper::Cells ArsenalHelpper::GetRandomAccessoriesByChestType(ChestPackType chestType, Random& random) {
  auto cells = NewList<Ref<AccessoryCellDto>>();
  const int32_t n = GetQuantityItemByChestType(chestType);
  cells->reserve(static_cast<size_t>(n));
  // The position goes along because it shifts the quality odds: of the 30 in a LegendaryChest,
  // items 0 to 3 use the lower table.
  for (int32_t i = 0; i < n; ++i) cells->push_back(AccessoryRoll::GetRandomAccessory(chestType, i, random));
  return cells;
}

// WeaponIds lists the weapons the accessory does not fit: with only 7 in the list, weapon 7 gives
// false and 8 true. An accessory without configuration or list fits every weapon.
bool ArsenalHelpper::CheckAccessorySupportWeapon(const AccessoryCellDto& cell, int32_t weaponId) {
  Ref<CM::AccessoryItem> item = ConfigDataHelper::GetAccessoryById(cell.ID);
  if (!item || !item->WeaponIds) return true;
  return std::find(item->WeaponIds->begin(), item->WeaponIds->end(), weaponId) == item->WeaponIds->end();
}

// The required level comes from the configuration of weaponId and the actual level from weapon, so
// both must mean the same weapon. Without a configured requirement the answer is true.
bool ArsenalHelpper::CheckLevelSupport(const AccessoryCellDto& cell, const WeaponCellDto& weapon, int32_t weaponId) {
  Ref<CM::Weapon> config = ConfigDataHelper::GetWeaponById(weaponId);
  if (!config || !config->UnlockAccessoryType) return true;
  int32_t required = 0;
  // A slot the table leaves out asks for no level.
  if (!config->UnlockAccessoryType->TryGetValue(static_cast<int32_t>(cell.Type) + 1, required)) return true;
  return weapon.GetLevel(RequestResponeHandler::UtcNow()) >= required;
}

// equipIndex is compared with each cell's stored Index, so the accessory being equipped does not
// count as a rival to itself.
bool ArsenalHelpper::CheckCurrentWeaponUsingDifferenAccessory(const Cells& cells, AccessoryTabType type,
                                                              int32_t equipIndex, int32_t weaponId) {
  if (!cells) return false;
  for (const Ref<AccessoryCellDto>& c : *cells)
    if (c && c->Index != equipIndex && c->Type == type && c->WeaponsUsing == weaponId) return true;
  return false;
}

bool ArsenalHelpper::IsIncreaseTypeAttribute(AccessoryAttributeType type) { return Paired(type, false); }

bool ArsenalHelpper::IsIncreaseValueAttribute(AccessoryAttributeType type) { return Paired(type, true); }

std::string ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(AccessoryAttributeType type) {
  static const char* const names[] = {"IncreaseDamageType",
                                      "",
                                      "CriticalDamageType",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "IncreaseDamageType2",
                                      "",
                                      "IncreaseDamageType3",
                                      "",
                                      "IncreaseDamageType4",
                                      "",
                                      "CriticalDamageType2",
                                      "",
                                      "CriticalDamageType3",
                                      "",
                                      "CriticalDamageType4"};
  if (!IsIncreaseValueAttribute(type)) return "?????";
  return names[static_cast<int32_t>(type) - 1 - 13];
}

// Item 250 with quality 3 gets its model name plus _Quality_3, item 150 the model name alone.
// Without an item or model the name is empty, and the accessory loaders below then return null.
std::string ArsenalHelpper::AccessoryModelName(int32_t itemId, int32_t qualityFromOne) {
  Ref<CM::AccessoryItem> item = ConfigDataHelper::GetAccessoryById(itemId);
  if (!item || item->Model.IsNull()) return "";
  std::string name = item->Model.ValueOr("");
  if (PerQuality(itemId)) name += "_Quality_" + std::to_string(qualityFromOne);
  return name;
}

std::shared_ptr<Sprite> ArsenalHelpper::GetAccessoryIconById(const Ref<AccessoryCellDto>& cell) {
  if (!cell || !cell->AccessoryDetail) return nullptr;
  // The enum counts quality from 0 and the asset names from 1, hence the added 1.
  std::string name = AccessoryModelName(cell->ID, static_cast<int32_t>(cell->AccessoryDetail->Quality) + 1);
  return name.empty() ? nullptr : Resources::LoadSprite("Sprite/Accessories/" + name);
}

Ref<GameObject> ArsenalHelpper::GetAccessoryModel(const Ref<AccessoryCellDto>& cell) {
  if (!cell || !cell->AccessoryDetail) return nullptr;
  std::string name = AccessoryModelName(cell->ID, static_cast<int32_t>(cell->AccessoryDetail->Quality) + 1);
  return name.empty() ? nullptr : Resources::Load("Weapons/FM/Shorehold/DecoItems/" + name);
}

Ref<GameObject> ArsenalHelpper::GetAccessoryInGameModel(const Ref<AccessoryInfo>& info) {
  if (!info) return nullptr;
  // Quality in this record already counts from 1, so nothing is added as it is for a cell.
  std::string name = AccessoryModelName(info->ItemID, info->Quality);
  return name.empty() ? nullptr : Resources::Load("Weapons/FP/Shorehold/DecoItems/FP_" + name);
}

std::shared_ptr<Sprite> ArsenalHelpper::GetSupporterIconById(int32_t supporterId) {
  // The id goes straight into the path: 3 loads Supporters/Icon/Supporter3.
  return Resources::LoadSprite("Supporters/Icon/Supporter" + std::to_string(supporterId));
}

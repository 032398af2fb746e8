/*
 * Makes up random accessories for a chest preview. GetRandomAccessory drives the roll: it draws
 * the type, which fixes the id range, then the level, then the detail, where chest kind and item
 * position choose the quality and the quality sets how many attribute lines are drawn. The
 * functions keep no state of their own; the steps share the Random passed in, so the order of the
 * calls decides which numbers each step gets.
 */
#include "meta/preview/AccessoryRoll.h"

namespace {
// A draw from 0 to 100, both included.
int Percent(Random& random) { return random.Range(0, 101); }
}  // namespace

Ref<AccessoryCellDto> AccessoryRoll::GetRandomAccessory(ChestPackType chestType, int32_t itemIndex, Random& random) {
  auto cell = New<AccessoryCellDto>();
  cell->Type = GetRandomAccessoryType(random);
  cell->ID = GetRandomItemIDByAccessoryType(cell->Type, random);
  cell->Level = GetRandomLevel(random);
  cell->AccessoryDetail = GetRandomAccessoryDetail(chestType, itemIndex, random);
  return cell;
}

AccessoryTabType AccessoryRoll::GetRandomAccessoryType(Random& random) {
  // Of the 101 results, 25 give Suppessor, 24 each give Magazine, FlashLight and Charm, and 4 (97
  // to 100) give SpecialAccessories.
  int a = Percent(random);
  if (a < 25) return AccessoryTabType::Suppessor;
  if (a < 49) return AccessoryTabType::Magazine;
  if (a < 73) return AccessoryTabType::FlashLight;
  if (a < 97) return AccessoryTabType::Charm;
  return AccessoryTabType::SpecialAccessories;
}

int32_t AccessoryRoll::GetRandomItemIDByAccessoryType(AccessoryTabType accessoryType, Random& random) {
  // The upper bound of Range is excluded. Do not feed these ids to GetAccessoryTypeByID, whose
  // ranges differ: a suppressor rolled as 150 would come back as FlashLight.
  switch (accessoryType) {
    case AccessoryTabType::Suppessor:
      return random.Range(100, 200);
    case AccessoryTabType::FlashLight:
      return random.Range(0, 100);
    case AccessoryTabType::Magazine:
      return random.Range(200, 300);
    case AccessoryTabType::Charm:
      return random.Range(300, 400);
    case AccessoryTabType::SpecialAccessories:
      return random.Range(500, 600);
    default:
      return 0;
  }
}

Ref<AccessoryDetail> AccessoryRoll::GetRandomAccessoryDetail(ChestPackType chestType, int32_t itemIndex,
                                                             Random& random) {
  AccessoryQuality quality = GetRandomQualityByChestType(chestType, itemIndex, random);
  auto lines = NewList<Ref<NAttribute::AccessoryAttribute>>();
  int32_t count = GetRandomQuantityOptionByQuality(quality, random);
  for (int32_t i = 0; i < count; ++i) {
    AccessoryAttributeType type = GetRandomAttributeType(random);
    lines->push_back(New<NAttribute::AccessoryAttribute>(type, GetRandomAttributeValue(type, quality, random)));
  }
  return New<AccessoryDetail>(quality, lines);
}

int32_t AccessoryRoll::GetRandomLevel(Random& random) { return random.Range(1, 6); }

AccessoryQuality AccessoryRoll::GetRandomQualityByChestType(ChestPackType chestType, int32_t itemIndex,
                                                            Random& random) {
  using Q = AccessoryQuality;
  // The first positions of a chest get lower odds: in a GoldChest, items 0 and 1 are never above
  // Rare, while item 2 turns Epic on 96 to 99 and Legendary only on 100.
  switch (chestType) {
    case ChestPackType::Normal: {
      if (itemIndex == 0) return Q::Common;
      return Percent(random) > 70 ? Q::Rare : Q::Common;
    }
    case ChestPackType::SilverChest: {
      if (itemIndex == 0) return Q::Common;
      int a = Percent(random);
      return a < 76 ? Q::Common : a < 100 ? Q::Rare : Q::Epic;
    }
    case ChestPackType::GoldChest: {
      if (itemIndex == 0 || itemIndex == 1) return random.Range(0, 2) == 0 ? Q::Common : Q::Rare;
      int a = Percent(random);
      return a < 61 ? Q::Common : a < 96 ? Q::Rare : a < 100 ? Q::Epic : Q::Legendary;
    }
    case ChestPackType::LegendaryChest: {
      int a = Percent(random);
      // One draw serves both tables: 90 is Rare for items 0 to 3 but Epic from item 4 on, where
      // Common cannot come up.
      if (itemIndex <= 3) return a < 51 ? Q::Common : a < 91 ? Q::Rare : a < 100 ? Q::Epic : Q::Legendary;
      return a < 86 ? Q::Rare : a < 99 ? Q::Epic : Q::Legendary;
    }
    default:
      return Q::Common;
  }
}

int32_t AccessoryRoll::GetRandomQuantityOptionByQuality(AccessoryQuality quality, Random& random) {
  switch (quality) {
    case AccessoryQuality::Common:
      return 1;
    case AccessoryQuality::Rare:
      return 2;
    case AccessoryQuality::Epic:
      // 81 to 100 give the third line, 20 results of 101.
      return Percent(random) > 80 ? 3 : 2;
    case AccessoryQuality::Legendary:
      return Percent(random) > 90 ? 4 : 3;
  }
  return 1;
}

AccessoryAttributeType AccessoryRoll::GetRandomAttributeType(Random& random) {
  return static_cast<AccessoryAttributeType>(random.Range(0, 6));
}

float AccessoryRoll::GetRandomAttributeValue(AccessoryAttributeType attributeType, AccessoryQuality quality,
                                             Random& random) {
  auto type = static_cast<int32_t>(attributeType);
  auto q = static_cast<int32_t>(quality);
  // Type 0, which GetRandomAttributeType can draw, leaves here with 0 and uses up no draw; the
  // types it draws from 1 to 5 get a whole number from 1 to 99.
  if (type < 1 || type > 6 || q < 0 || q > 3) return 0;
  return static_cast<float>(random.Range(1, 100));
}

std::string AccessoryRoll::GetIncreaseValueAttributeNameByIncreaseType(const AccessoryDetail& detail,
                                                                       AccessoryAttributeType attributeType) {
  if (!ArsenalHelpper::IsIncreaseValueAttribute(attributeType)) return "?????";
  auto typeLine = static_cast<AccessoryAttributeType>(static_cast<int32_t>(attributeType) - 1);
  if (detail.Attributes) {
    for (const auto& line : *detail.Attributes)
      if (line && line->attributeType == typeLine)
        return ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(attributeType);
  }
  return "null";
}

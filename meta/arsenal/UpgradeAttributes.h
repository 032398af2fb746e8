#pragma once
// The attribute tables of the new weapon, turret and supporter upgrade screens: per statistic its current
// value, the gain of the next step (or, in maximum mode, of every remaining step) and its value at
// the top level, as a text and two bars; the weapon table adds the combat power and its gain.
#include <array>
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/CellRecords.h"

namespace upgrade_table {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace upgrade_table

// One row of a table.
struct AttributeN {
  float currentValue = 0, addedValue = 0, maxValue = 0;
  Ref<Text> valueTxt;
  Ref<Image> currentValueFill, addedValueFill;
};

// A small text record of an ability: its picture address, title and description. No screen fills
// or reads it.
struct AbilityInfo {
  Str IconUrl, Title, Description;
};

// The row display both tables share. A row's bars are its share of `scale`, or the scale's share of
// the value once the value passes the row's maximum; a zero scale leaves the bars empty.
struct UpgradeRows {
  struct Texts {
    std::string gain, label;
    float currentFill = 0, gainFill = 0;
  };
  static Texts Compute(float current, float added, float max, float scale, bool showMaxUpgrade, bool valueOnly);
  static void ShowInfo(Component& owner, AttributeN& row, float current, float added, float max, float scale,
                       bool showWithEffect, bool showMaxUpgrade, bool valueOnly = false);
};

class WeaponUpgradeAttributes : public Component {
 public:
  using Weapon = Ref<upgrade_table::CM::Weapon>;
  using Values = ArsenalWeaponRigthPanelInfo::Values;

  Ref<GameObject> gunLayoutGroup, bazokaLayoutGroup;
  Ref<Text> itemName, powerName, powerValue, addedCombatPowerValue;
  AttributeN damgeAttribute, piercingAttribute, fireRateAttribute, magazimAttribute, recoilAttribute,
      reloadTimeAttribute, velocityAttribute, magazineRankAttribute, scanningAngleAttribute;
  // The values now, the next step's increments, the sums of every step's increments.
  Values current, added, sums;
  int32_t maxGunPowerValue = 0, currentGunPowerValue = 0, addedGunPowerValue = 0;
  int32_t maxBzkPowerValue = 0, currentBzkPowerValue = 0, addedBzkPowerValue = 0;
  Ref<WeaponCellDto> currentItemData;
  Weapon _weapon;

  void UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithEffect, bool showMaxUpgrade);
  void ReShowInfo(bool showWithEffect, bool showMaxUpgrade);
  void OnMaxUpgradeSuccess();

 private:
  bool Launcher() const { return _weapon && ArsenalHelpper::RatedAsLauncher(*_weapon); }
  // The gain of the power as written after "+".
  int32_t PowerGain(bool showMaxUpgrade) const;
  Values initial_;
};

// The turret table: armour and durability, each scaled by the largest value any turret reaches,
// and the defence power with its gain.
class TurretUpgradeAttributes : public Component {
 public:
  using Turret = Ref<upgrade_table::CM::Turret>;

  Ref<Text> itemName, powerValue, addedCombatPowerValue;
  AttributeN armorAttribute, durabilityAttribute;
  float currentArmor = 0, addedArmor = 0, maxArmor = 0;
  float currentDurability = 0, addedDurabilit = 0, maxDurability = 0;
  int32_t currentTurretPowerValue = 0, maxTurretPowerValue = 0, addedTurretPowerValue = 0;
  Ref<TurretCellDto> currentItemData;
  Turret turret;

  // The values at the reached level, the next level's gain (none at the top) and the top level's.
  void UpdateContent(Ref<TurretCellDto> itemData, Turret turret, bool showWithEffect, bool showMaxUpgrade);
  void ReShowInfo(bool showWithEffect, bool showMaxUpgrade);
  void OnMaxUpgradeSuccess();

 private:
  bool valid_ = false;
};

class SupporterUpgradeAttributes : public Component {
 public:
  using Supporter = Ref<upgrade_table::CM::Supporter>;
  enum Row { kHealthRegen, kAmount, kCooldown, kDamage, kQuantity, kExplosion, kRocketQuantity, kRowCount };
  // One statistic's current value, gain to the next level and value at the top level.
  struct Value {
    float current = 0, added = 0, max = 0;
  };

  std::array<Ref<GameObject>, kRowCount> listAttributes;
  std::array<Ref<UiSprite>, 3> quantitySprite;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<Text> itemName;
  Ref<Image> quantityIcon;
  std::array<AttributeN, kRowCount> attributes;
  std::array<Value, kRowCount> values;
  Ref<SupporterCellDto> currentItemData;
  Supporter supporter;

  void UpdateContent(Ref<SupporterCellDto> itemData, Supporter supporter, bool showWithEffect, bool showMaxUpgrade);
  void ReShowInfo(bool showWithEffect, bool showMaxUpgrade);
  // Shows exactly the listed rows (−1 for none) side by side across the grid.
  void SetActiveAttributesObj(const std::array<int32_t, kRowCount>& rows);

 private:
  void ShowRows(bool showWithEffect, bool showMaxUpgrade, bool redraw);
};

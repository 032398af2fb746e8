/*
 * Fills the attribute tables of the weapon, turret and supporter upgrade screens. Each table's
 * UpdateContent keeps the player's record and the design entry, works out the level at the current
 * server time, and derives the current values, the next gain and the top values. UpgradeRows turns
 * those numbers into a label and two bar fills per statistic. ReShowInfo redraws from the numbers
 * already held without asking for the level again, so it draws nothing until UpdateContent has
 * stored an item, and a changed level shows only after another UpdateContent.
 */
#include "meta/arsenal/UpgradeAttributes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "config/helper/ConfigDataHelper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/RequestResponeHandler.h"
#include "ui/texts/UITextContent.h"

namespace CM = upgrade_table::CM;
namespace CE = ::Korvane::ConfigData::Enums;

namespace {

float Round(float v, double unit) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * unit) / unit); }
float Round3(float v) { return Round(v, 1000.0); }
float Round2(float v) { return Round(v, 100.0); }

// Works byte by byte, so in the default C locale only ASCII letters change and multi-byte
// characters pass through. The lambda takes unsigned char because toupper is undefined for
// negative char values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// A bar's share; nothing for a zero scale or value.
float Share(float part, float whole) { return whole != 0 ? part / whole : 0.0f; }

// The sign is chosen by `added` but the number written is `shown`, which differs in maximum mode.
// A negative number brings its own minus sign, so only gains get a prefix; a zero step gives empty
// text.
std::string Signed(float added, float shown) {
  if (added > 0) return "+" + ArsenalPanelBase::General(shown);
  if (added < 0) return ArsenalPanelBase::General(shown);
  return "";
}

}  // namespace

// ---- rows --------------------------------------------------------------------------------------

UpgradeRows::Texts UpgradeRows::Compute(float current, float added, float max, float scale, bool showMaxUpgrade,
                                        bool valueOnly) {
  // Example with current 10, added 2, max 20 and scale 40: the current bar is 10/40 = 0.25. The
  // gain bar is 12/40 = 0.3 with a gain of +2, or in maximum mode 20/40 = 0.5 with a gain of +10.
  Texts t;
  const float c = Round3(current), m = Round3(max);
  // Compares with the row's own maximum, not with the scale. With c 4, m 3 and scale 2 the bar is
  // 2/4 = 0.5. Outside maximum mode the gain bar follows the same flag, so both bars are inverted
  // together.
  const bool over = c > m;
  t.currentFill = over ? Share(scale, c) : Share(c, scale);
  if (showMaxUpgrade) {
    t.gainFill = Share(m, scale);
    // The gain is everything left up to the maximum, but it is still gated by the next step: when
    // `added` is zero, as at the top level, no gain text appears.
    t.gain = Signed(added, Round3(m - c));
  } else {
    t.gainFill = over ? Share(scale, c + added) : Share(c + added, scale);
    t.gain = Signed(added, added);
  }
  // The gain sits in a green rich-text span between the current value and the maximum. With
  // valueOnly both the gain and the maximum are left out of the label.
  t.label = valueOnly ? ArsenalPanelBase::General(c)
                      : ArsenalPanelBase::General(c) + "<color=#00FF16>" + t.gain + "</color>/" +
                            ArsenalPanelBase::General(m);
  return t;
}

void UpgradeRows::ShowInfo(Component& owner, AttributeN& row, float current, float added, float max, float scale,
                           bool showWithEffect, bool showMaxUpgrade, bool valueOnly) {
  const Texts t = Compute(current, added, max, scale, showMaxUpgrade, valueOnly);
  // The row keeps the numbers behind its label; the current value and maximum are rounded to three
  // decimals as in Compute, while the gain is stored as given.
  row.currentValue = Round3(current);
  row.addedValue = added;
  row.maxValue = Round3(max);
  if (row.currentValueFill) row.currentValueFill->SetFillAmount(t.currentFill);
  if (row.valueTxt) row.valueTxt->SetText(Str(t.label));
  // A row may lack any of its widgets. The gain bar comes last, so this return skips nothing but
  // the bar and its animation.
  if (!row.addedValueFill) return;
  if (!showWithEffect) {
    row.addedValueFill->SetFillAmount(t.gainFill);
    return;
  }
  // The tween's callback can run after the row has been destroyed, so it holds the image weakly
  // and does nothing once it is gone. A strong reference would keep the image alive for the length
  // of the tween.
  std::weak_ptr<Image> bar = row.addedValueFill.Shared();
  // The animated bar starts at the current fill, so the gain appears to grow out of the current
  // value.
  Tween::Value(owner.GetGameObject(), t.currentFill, t.gainFill, 1.0f, [bar](float v) {
    if (auto b = bar.lock()) b->SetFillAmount(v);
  });
}

// ---- weapon table ------------------------------------------------------------------------------

void WeaponUpgradeAttributes::UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithEffect,
                                            bool showMaxUpgrade) {
  // Both references are stored before the null check, so passing null clears the held item; the
  // texts and bars already drawn stay as they were.
  currentItemData = std::move(itemData);
  _weapon = std::move(weapon);
  if (!currentItemData || !_weapon) return;
  using Panel = ArsenalWeaponRigthPanelInfo;
  const int32_t level = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  // Level 0 values are the base for the row maxima below, and they also supply the piercing value
  // used at each level.
  initial_ = Panel::ValuesAt(*_weapon, 0);
  current = Panel::ValuesAt(*_weapon, level);
  // Piercing takes no increments in this table.
  current.piercing = initial_.piercing;
  // AddStep accumulates into its target, and the component is reused for other weapons, so both
  // totals must start from zero on each call.
  added = Values{};
  sums = Values{};
  const int32_t steps = _weapon->LevelUpgradeInfos ? static_cast<int32_t>(_weapon->LevelUpgradeInfos->size()) : 0;
  // The level indexes the step that comes next: with 5 steps, level 2 reads entry 2, the third
  // step. At level 5 there is no entry, so the increments stay zero and the gain texts are empty.
  if (level < steps)
    if (const Ref<CM::WeaponUpgradeLevelInfo>& next = (*_weapon->LevelUpgradeInfos)[static_cast<size_t>(level)]) {
      Panel::AddStep(added, *next);
      // Recoil is set here directly from the step's SpreadNormal, replacing whatever AddStep left
      // in it, and is rounded to two decimals: 0.126 becomes 0.13.
      added.recoil = next->GunAttribute ? Round2(next->GunAttribute->SpreadNormal) : 0.0f;
    }
  added.piercing = 0;
  // Covers the steps already taken as well as those ahead, so this method adds the sums to the
  // level 0 values. Base damage 100 with steps of 10, 10 and 15 gives a maximum of 135 at whatever
  // level the weapon is.
  for (int32_t i = 0; i < steps; ++i)
    if (const Ref<CM::WeaponUpgradeLevelInfo>& step = (*_weapon->LevelUpgradeInfos)[static_cast<size_t>(i)])
      Panel::AddStep(sums, *step);
  sums.piercing = 0;
  // Piercing and armour power are the same in each rating below, so a difference between two
  // ratings comes from the other statistics.
  const float p = initial_.piercing, armour = static_cast<float>(_weapon->PiercingArmorPower);
  auto gun = [p](float d, float f, float r, float m) {
    return ArsenalHelpper::GetCombatPowerPoint_MachineGun({p, d, f, r, m});
  };
  currentGunPowerValue = gun(current.damage, current.fireRate, current.reloadTime, current.magazine);
  addedGunPowerValue = gun(current.damage + added.damage, current.fireRate + added.fireRate,
                           current.reloadTime + added.reloadTime, current.magazine + added.magazine);
  maxGunPowerValue = gun(initial_.damage + sums.damage, initial_.fireRate + sums.fireRate,
                         initial_.reloadTime + sums.reloadTime, initial_.magazine + sums.magazine);
  // The initializer is positional: its order must match the fields of the rating's input. A
  // swapped pair of floats would still compile and give a wrong power.
  auto bzk = [armour](const Values& v) {
    return ArsenalHelpper::GetCombatPowerPoint_Bazoka(
        {v.damage, v.fireRate, v.magazine, v.magazineRank, v.velocity, v.scanningAngle, armour});
  };
  // The stepped-up copy makes addedBzkPowerValue a full rating after the next step, not a
  // difference; PowerGain subtracts the current rating from it. addedGunPowerValue works the same
  // way.
  Values next = current;
  next.damage += added.damage;
  next.fireRate += added.fireRate;
  next.magazine += added.magazine;
  next.magazineRank += added.magazineRank;
  next.velocity += added.velocity;
  next.scanningAngle += added.scanningAngle;
  currentBzkPowerValue = bzk(current);
  addedBzkPowerValue = bzk(next);
  // The launcher's maximum is the power of the summed increments alone.
  maxBzkPowerValue = bzk(sums);
  if (itemName) itemName->SetText(Str(Upper(_weapon->Name.ValueOr(""))));

  const Weapon& w = _weapon;
  // Binds the two display flags once, so that the calls below differ only in their numbers and
  // scale.
  auto row = [&](AttributeN& r, float c, float a, float m, float scale, bool valueOnly = false) {
    UpgradeRows::ShowInfo(*this, r, c, a, m, scale, showWithEffect, showMaxUpgrade, valueOnly);
  };
  const Values& i = initial_;
  row(damgeAttribute, current.damage, added.damage, i.damage + sums.damage, ConfigDataHelper::GetMaxDamagePVE(w));
  if (Launcher()) {
    // The current value is passed as its own maximum, so the row can't count as over its maximum,
    // and valueOnly keeps the label to the bare number.
    row(piercingAttribute, current.piercing, 0, current.piercing, ConfigDataHelper::GetMaxPiercingArmorPower(w), true);
    row(fireRateAttribute, current.fireRate, added.fireRate, i.fireRate + sums.fireRate,
        ConfigDataHelper::GetMaxFiringRate(w));
    row(magazimAttribute, current.magazine, added.magazine, i.magazine + sums.magazine,
        static_cast<float>(ConfigDataHelper::GetMaxMagazineSize(w)));
    row(velocityAttribute, current.velocity, added.velocity, i.velocity + sums.velocity,
        static_cast<float>(ConfigDataHelper::GetMaxVelocity(w)));
    row(magazineRankAttribute, current.magazineRank, added.magazineRank, i.magazineRank + sums.magazineRank,
        static_cast<float>(ConfigDataHelper::GetMaxRMagazineSize(w)));
    row(scanningAngleAttribute, current.scanningAngle, added.scanningAngle, i.scanningAngle + sums.scanningAngle,
        static_cast<float>(ConfigDataHelper::GetMaxTargetAngle(w)));
  } else {
    row(fireRateAttribute, current.fireRate, added.fireRate, i.fireRate + sums.fireRate,
        ConfigDataHelper::GetMaxFiringRate(w));
    row(recoilAttribute, current.recoil, added.recoil, i.recoil + sums.recoil, ConfigDataHelper::GetMaxSpreadNormal(w));
    row(piercingAttribute, current.piercing, 0, current.piercing, ConfigDataHelper::GetMaxPiercingArmorPower(w), true);
    row(magazimAttribute, current.magazine, added.magazine, i.magazine + sums.magazine,
        static_cast<float>(ConfigDataHelper::GetMaxMagazineSize(w)));
    row(reloadTimeAttribute, current.reloadTime, added.reloadTime, i.reloadTime + sums.reloadTime,
        static_cast<float>(ConfigDataHelper::GetMaxReloadTime(w)));
  }
  if (powerName) powerName->SetText(UITextContent::GetI2(Str(Launcher() ? "bazooka_power" : "machinegun_power")));
  if (addedCombatPowerValue) {
    // Also brings the text back after OnMaxUpgradeSuccess has hidden it, provided the maximum
    // rating is not zero.
    addedCombatPowerValue->GetGameObject()->SetActive((Launcher() ? maxBzkPowerValue : maxGunPowerValue) != 0);
    addedCombatPowerValue->SetText(Str("+" + std::to_string(PowerGain(showMaxUpgrade))));
  }
  if (powerValue) powerValue->SetText(Str(std::to_string(Launcher() ? currentBzkPowerValue : currentGunPowerValue)));
}

// A gun rated 500 now, 540 after the next step and 700 at the top gains 40, or 200 in maximum
// mode. A launcher's maximum is rated from increments alone, so it is returned without subtracting
// the current rating.
int32_t WeaponUpgradeAttributes::PowerGain(bool showMaxUpgrade) const {
  if (Launcher()) return showMaxUpgrade ? maxBzkPowerValue : addedBzkPowerValue - currentBzkPowerValue;
  return showMaxUpgrade ? maxGunPowerValue - currentGunPowerValue : addedGunPowerValue - currentGunPowerValue;
}

void WeaponUpgradeAttributes::ReShowInfo(bool showWithEffect, bool showMaxUpgrade) {
  if (!_weapon) return;
  const Weapon& w = _weapon;
  auto row = [&](AttributeN& r, float c, float a, float sum, float scale) {
    UpgradeRows::ShowInfo(*this, r, c, a, c + sum, scale, showWithEffect, showMaxUpgrade);
  };
  row(damgeAttribute, current.damage, added.damage, sums.damage, ConfigDataHelper::GetMaxDamagePVE(w));
  row(fireRateAttribute, current.fireRate, added.fireRate, sums.fireRate, ConfigDataHelper::GetMaxFiringRate(w));
  row(magazimAttribute, current.magazine, added.magazine, sums.magazine,
      static_cast<float>(ConfigDataHelper::GetMaxMagazineSize(w)));
  if (Launcher()) {
    row(velocityAttribute, current.velocity, added.velocity, sums.velocity,
        static_cast<float>(ConfigDataHelper::GetMaxVelocity(w)));
    row(magazineRankAttribute, current.magazineRank, added.magazineRank, sums.magazineRank,
        static_cast<float>(ConfigDataHelper::GetMaxRMagazineSize(w)));
    row(scanningAngleAttribute, current.scanningAngle, added.scanningAngle, sums.scanningAngle,
        static_cast<float>(ConfigDataHelper::GetMaxTargetAngle(w)));
  } else {
    row(recoilAttribute, current.recoil, added.recoil, sums.recoil, ConfigDataHelper::GetMaxSpreadNormal(w));
    // Called directly because the `row` helper above has no way to ask for a value-only label.
    UpgradeRows::ShowInfo(*this, piercingAttribute, current.piercing, 0, current.piercing,
                          ConfigDataHelper::GetMaxPiercingArmorPower(w), showWithEffect, showMaxUpgrade, true);
    row(reloadTimeAttribute, current.reloadTime, added.reloadTime, sums.reloadTime,
        static_cast<float>(ConfigDataHelper::GetMaxReloadTime(w)));
  }
  if (addedCombatPowerValue) {
    const int32_t gain = PowerGain(showMaxUpgrade);
    // A gain below 1 is written as empty text, except for a launcher in maximum mode, whose number
    // is written whatever it is.
    const bool always = Launcher() && showMaxUpgrade;
    addedCombatPowerValue->SetText(Str(always || gain >= 1 ? "+" + std::to_string(gain) : ""));
  }
  if (powerValue) powerValue->SetText(Str(std::to_string(Launcher() ? currentBzkPowerValue : currentGunPowerValue)));
}

// Hides the gain but leaves its text and the held values alone. The next UpdateContent decides
// again whether it is visible.
void WeaponUpgradeAttributes::OnMaxUpgradeSuccess() {
  if (addedCombatPowerValue) addedCombatPowerValue->GetGameObject()->SetActive(false);
}

// ---- turret table ------------------------------------------------------------------------------

void TurretUpgradeAttributes::UpdateContent(Ref<TurretCellDto> itemData, Turret t, bool showWithEffect,
                                            bool showMaxUpgrade) {
  currentItemData = std::move(itemData);
  turret = std::move(t);
  // Cleared before the checks, so a call that returns early leaves ReShowInfo doing nothing
  // instead of pairing the new turret with the previous one's numbers.
  valid_ = false;
  if (!currentItemData || !turret || !turret->UpgradeInfos || turret->UpgradeInfos->empty()) return;
  const auto n = static_cast<int32_t>(turret->UpgradeInfos->size());
  const int32_t level = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  // A level without its entry shows nothing rather than another level's values.
  if (level < 0 || level >= n) return;
  // Turret entries hold the full values of a level, not increments, so the level's own entry is
  // the current state and gains come from subtraction.
  const Ref<CM::TurretUpgradeInfo>& now = (*turret->UpgradeInfos)[static_cast<size_t>(level)];
  // At the top the next entry is the current one, which makes the gains zero: with 5 entries,
  // level 4 is compared with itself.
  const Ref<CM::TurretUpgradeInfo>& next =
      (*turret->UpgradeInfos)[static_cast<size_t>(level + 1 < n ? level + 1 : level)];
  const Ref<CM::TurretUpgradeInfo>& last = (*turret->UpgradeInfos)[static_cast<size_t>(n - 1)];
  // All three entries are checked before the first number is written, so the held values are
  // replaced together or not at all.
  if (!now || !next || !last || !now->TurretParam || !next->TurretParam || !last->TurretParam) return;
  currentArmor = static_cast<float>(now->TurretParam->Reduce);
  // With Reduce at 10 now, 14 at the next level and 30 at the last, the gain is 4 and the maximum
  // is 30.
  addedArmor = static_cast<float>(next->TurretParam->Reduce - now->TurretParam->Reduce);
  maxArmor = static_cast<float>(last->TurretParam->Reduce);
  currentDurability = static_cast<float>(now->TurretParam->Health);
  addedDurabilit = static_cast<float>(next->TurretParam->Health - now->TurretParam->Health);
  maxDurability = static_cast<float>(last->TurretParam->Health);
  currentTurretPowerValue = ArsenalHelpper::GetDefensePoint({currentArmor, currentDurability});
  maxTurretPowerValue = ArsenalHelpper::GetDefensePoint({maxArmor, maxDurability});
  addedTurretPowerValue = ArsenalHelpper::GetDefensePoint({addedArmor, addedDurabilit});
  // Must be set before the ReShowInfo call below, which returns at once while it is false.
  valid_ = true;
  if (itemName) itemName->SetText(Str(Upper(turret->Name.ValueOr(""))));
  ReShowInfo(showWithEffect, showMaxUpgrade);
}

void TurretUpgradeAttributes::ReShowInfo(bool showWithEffect, bool showMaxUpgrade) {
  if (!valid_) return;
  UpgradeRows::ShowInfo(*this, armorAttribute, currentArmor, addedArmor, maxArmor, ConfigDataHelper::GetMaxReduce(),
                        showWithEffect, showMaxUpgrade);
  UpgradeRows::ShowInfo(*this, durabilityAttribute, currentDurability, addedDurabilit, maxDurability,
                        ConfigDataHelper::GetMaxHealth(), showWithEffect, showMaxUpgrade);
  if (powerValue) powerValue->SetText(Str(std::to_string(currentTurretPowerValue)));
  // The next-step figure is already the rating of the increments alone and is used as it is; the
  // maximum is a full rating, so the current one is subtracted.
  const int32_t gain = showMaxUpgrade ? maxTurretPowerValue - currentTurretPowerValue : addedTurretPowerValue;
  if (addedCombatPowerValue) addedCombatPowerValue->SetText(Str("+" + std::to_string(gain)));
}

void TurretUpgradeAttributes::OnMaxUpgradeSuccess() {
  if (addedCombatPowerValue) addedCombatPowerValue->GetGameObject()->SetActive(false);
}

// ---- supporter table ---------------------------------------------------------------------------

namespace {

using S = SupporterUpgradeAttributes;
using Scale = float (*)(CE::BoosterType);

// The rows a supporter kind shows, each with its scale; the scale of a row is asked of the
// configuration with `scaleKind` (the army support's damage row is scaled by its health ceiling).
struct ScaledRow {
  // Index into the Row enum, shared by `attributes`, `values` and `listAttributes`.
  int32_t row;
  Scale scale;
  CE::BoosterType scaleKind;  // kOwn: the supporter's own kind
};
struct TableKind {
  CE::BoosterType type;
  std::array<ScaledRow, 5> rows;
  // Number of filled entries in `rows`. The rest are value-initialized with row 0 and a null scale
  // function, so a count set too high would call through a null pointer.
  int32_t count;
  // Index into the three quantity sprites, so 0 to 2 are the only other usable values.
  int32_t quantityIcon;  // -1: unchanged
};

// The enum's zero value serves as the marker. Each kind named outright in the table equals its own
// entry's type, so resolving it either way gives the same scale.
constexpr CE::BoosterType kOwn{};
// The order of rows within an entry does not affect the screen: visibility is decided by
// membership alone. A row added to an entry needs its count raised too, or it is neither filled
// nor shown.
const TableKind kTableKinds[] = {
    {CE::BoosterType::RepairKit,
     {{{S::kHealthRegen, &ConfigDataHelper::GetMaxHealthRegen, CE::BoosterType::RepairKit},
       {S::kAmount, &ConfigDataHelper::GetMaxAmount, kOwn},
       {S::kCooldown, &ConfigDataHelper::GetMaxCooldown, kOwn}}},
     3,
     -1},
    {CE::BoosterType::ArmySupport,
     {{{S::kDamage, &ConfigDataHelper::GetMaxHealthRegen, CE::BoosterType::ArmySupport},
       {S::kAmount, &ConfigDataHelper::GetMaxAmount, kOwn},
       {S::kCooldown, &ConfigDataHelper::GetMaxCooldown, kOwn},
       {S::kQuantity, &ConfigDataHelper::GetMaxQuantity, kOwn}}},
     4,
     1},
    {CE::BoosterType::HelicopterSupport,
     {{{S::kDamage, &ConfigDataHelper::GetMaxDamage, CE::BoosterType::HelicopterSupport},
       {S::kAmount, &ConfigDataHelper::GetMaxAmount, kOwn},
       {S::kCooldown, &ConfigDataHelper::GetMaxCooldown, kOwn},
       {S::kQuantity, &ConfigDataHelper::GetMaxQuantity, kOwn}}},
     4,
     2},
    {CE::BoosterType::NapalmStrike,
     {{{S::kDamage, &ConfigDataHelper::GetMaxDamage, CE::BoosterType::NapalmStrike},
       {S::kAmount, &ConfigDataHelper::GetMaxAmount, kOwn},
       {S::kCooldown, &ConfigDataHelper::GetMaxCooldown, kOwn},
       {S::kQuantity, &ConfigDataHelper::GetMaxQuantity, kOwn},
       {S::kExplosion, &ConfigDataHelper::GetMaxRange, kOwn}}},
     5,
     0},
    {CE::BoosterType::Airdrop,
     {{{S::kHealthRegen, &ConfigDataHelper::GetMaxHealthRegen, CE::BoosterType::Airdrop},
       {S::kAmount, &ConfigDataHelper::GetMaxAmount, kOwn},
       {S::kCooldown, &ConfigDataHelper::GetMaxCooldown, kOwn},
       {S::kRocketQuantity, &ConfigDataHelper::GetMaxQuantity, kOwn}}},
     4,
     0},
};

// Returns a pointer into the static table, or null for a kind that is not listed; ShowRows then
// leaves the screen as it is.
const TableKind* TableKindOf(CE::BoosterType type) {
  for (const TableKind& k : kTableKinds)
    if (k.type == type) return &k;
  return nullptr;
}

std::array<float, S::kRowCount> AttributeValues(const CM::SupporterUpgradeInfo* entry) {
  std::array<float, S::kRowCount> v{};
  if (!entry || !entry->SupporterAttribute) return v;
  const CM::SupporterAttribute& a = *entry->SupporterAttribute;
  // The order must follow the Row enum. Range fills the explosion row, and Quantity appears twice
  // because the plain and rocket quantity rows show the same number.
  v = {a.HealthRegen,
       static_cast<float>(a.Amount),
       static_cast<float>(a.Cooldown),
       static_cast<float>(a.Damage),
       static_cast<float>(a.Quantity),
       static_cast<float>(a.Range),
       static_cast<float>(a.Quantity)};
  return v;
}

}  // namespace

void SupporterUpgradeAttributes::UpdateContent(Ref<SupporterCellDto> itemData, Supporter shown, bool showWithEffect,
                                               bool showMaxUpgrade) {
  currentItemData = std::move(itemData);
  supporter = std::move(shown);
  if (!currentItemData || !supporter || !supporter->UpgradeInfos || supporter->UpgradeInfos->empty()) return;
  const auto n = static_cast<int32_t>(supporter->UpgradeInfos->size());
  const int32_t level = currentItemData->GetLevel(RequestResponeHandler::UtcNow());
  // A level without its entry leaves the table as it was.
  if (level < 0 || level >= n) return;
  const auto& infos = *supporter->UpgradeInfos;
  const auto now = AttributeValues(infos[static_cast<size_t>(level)].Get());
  const auto next = AttributeValues(infos[static_cast<size_t>(level + 1 < n ? level + 1 : level)].Get());
  const auto last = AttributeValues(infos[static_cast<size_t>(n - 1)].Get());
  for (int32_t i = 0; i < kRowCount; ++i) {
    const auto k = static_cast<size_t>(i);
    // Fills every row, including those the supporter's kind does not show; ShowRows picks the ones
    // it needs. Entries hold full values, so an amount of 3 now, 4 next and 8 last is stored as
    // {3, 1, 8}.
    values[k] = {now[k], next[k] - now[k], last[k]};
  }
  // The supporter's name goes through the GetI2 text lookup before upper-casing, whereas the
  // weapon and turret tables use the name field directly.
  if (itemName) itemName->SetText(Str(Upper(UITextContent::GetI2(supporter->Name).ValueOr(""))));
  ShowRows(showWithEffect, showMaxUpgrade, false);
}

// Passing redraw as true keeps the quantity icon unchanged and selects the redraw's scale for the
// rocket row.
void SupporterUpgradeAttributes::ReShowInfo(bool showWithEffect, bool showMaxUpgrade) {
  ShowRows(showWithEffect, showMaxUpgrade, true);
}

void SupporterUpgradeAttributes::ShowRows(bool showWithEffect, bool showMaxUpgrade, bool redraw) {
  if (!supporter) return;
  const TableKind* kind = TableKindOf(supporter->BoosterType);
  if (!kind) return;
  // Unused places stay at -1, which matches no row index, so a kind with three rows leaves the
  // other four hidden.
  std::array<int32_t, kRowCount> shown;
  shown.fill(-1);
  for (int32_t i = 0; i < kind->count; ++i) {
    const ScaledRow& r = kind->rows[static_cast<size_t>(i)];
    Scale scale = r.scale;
    // The redraw scales the airdrop's rockets by its rocket ceiling.
    if (redraw && r.row == kRocketQuantity) scale = &ConfigDataHelper::GetMaxRocket;
    const CE::BoosterType scaleKind = r.scaleKind == kOwn ? supporter->BoosterType : r.scaleKind;
    const Value& v = values[static_cast<size_t>(r.row)];
    UpgradeRows::ShowInfo(*this, attributes[static_cast<size_t>(r.row)], v.current, v.added, v.max, scale(scaleKind),
                          showWithEffect, showMaxUpgrade);
    shown[static_cast<size_t>(i)] = r.row;
  }
  SetActiveAttributesObj(shown);
  if (!redraw && kind->quantityIcon >= 0 && quantityIcon)
    quantityIcon->sprite = quantitySprite[static_cast<size_t>(kind->quantityIcon)];
}

// Hides the rows that are not listed and shares the grid's width among the listed ones. A row
// listed twice counts once, and a listed row without an object still takes up a share.
void SupporterUpgradeAttributes::SetActiveAttributesObj(const std::array<int32_t, kRowCount>& rows) {
  int32_t k = 0;
  for (int32_t i = 0; i < kRowCount; ++i) {
    const bool listed = std::find(rows.begin(), rows.end(), i) != rows.end();
    k += listed;
    const Ref<GameObject>& row = listAttributes[static_cast<size_t>(i)];
    if (row && row->ActiveSelf() != listed) row->SetActive(listed);
  }
  // The zero check also guards the division below.
  if (!layoutGroup || k == 0) return;
  RectTransform* grid = RectTransform::Of(layoutGroup->GetGameObject()->GetTransform().Get());
  if (!grid) return;
  // Leaves one spacing between neighbours and one more at each end, hence k + 1: a width of 400
  // with spacing 10 and 3 rows gives (400 - 40) / 3 = 120. The cell height is kept.
  const float width = (grid->Width() - layoutGroup->spacing.x * static_cast<float>(k + 1)) / static_cast<float>(k);
  layoutGroup->cellSize = {width, layoutGroup->cellSize.y};
}

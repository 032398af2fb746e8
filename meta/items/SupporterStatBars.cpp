/*
 * Fills a supporter's statistic bars for one level and, on request, adds the gain up to the next
 * or the last level. Show first resolves three attribute rows (the current, the top and the target
 * one) and returns before touching a bar if one of them is missing. It then runs a table of bars
 * through the same steps, with scales looked up by the supporter's kind. The rows special to a
 * kind, the rockets and the health rows, are settled after that loop.
 */
#include "meta/items/SupporterStatBars.h"

#include <algorithm>

#include "config/helper/ConfigDataHelper.h"

namespace {

namespace CM = item_screen::CM;
using Kind = ::Korvane::ConfigData::Enums::BoosterType;

// Null stands alike for an absent list, an index out of range, an empty row and a row without
// attributes. The pointer is borrowed from the supporter, so it must not outlive the caller's
// reference.
const CM::SupporterAttribute* AttributeAt(const Ref<CM::Supporter>& s, int32_t index) {
  if (!s->UpgradeInfos || index < 0 || index >= static_cast<int32_t>(s->UpgradeInfos->size())) return nullptr;
  const Ref<CM::SupporterUpgradeInfo>& row = (*s->UpgradeInfos)[static_cast<size_t>(index)];
  return row && row->SupporterAttribute ? row->SupporterAttribute.Get() : nullptr;
}

}  // namespace

void SupporterStatBars::Show(const Supporter& supporter, int32_t level, Gain gain) {
  if (!supporter || !supporter->UpgradeInfos || supporter->UpgradeInfos->empty()) return;
  const int32_t last = static_cast<int32_t>(supporter->UpgradeInfos->size()) - 1;
  const int32_t at = std::clamp(level, 0, last);
  const CM::SupporterAttribute* current = AttributeAt(supporter, at);
  const CM::SupporterAttribute* top = AttributeAt(supporter, last);
  // At the last row Next stays on that row, so the gain comes out as 0: with five rows and level
  // 4, min(5, 4) picks row 4 again.
  const CM::SupporterAttribute* target = gain == Gain::Next   ? AttributeAt(supporter, std::min(at + 1, last))
                                         : gain == Gain::Last ? top
                                                              : current;
  if (!current || !top || !target) return;
  const Kind kind = supporter->BoosterType;
  const bool unitSupport = kind == Kind::ArmySupport || kind == Kind::HelicopterSupport;
  const bool airDrop = kind == Kind::Airdrop;

  struct Bar {
    WeaponAbility& row;
    // A plain function pointer is enough because the readers below capture nothing.
    float (*value)(const CM::SupporterAttribute&);
    float scale;
    bool reverse;
  };
  Bar bars[] = {
      {healthRegen, [](const CM::SupporterAttribute& a) { return a.HealthRegen; },
       ConfigDataHelper::GetMaxHealthRegen(kind), false},
      {health, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.HP); },
       ConfigDataHelper::GetMaxHP(kind), false},
      {damage, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.Damage); },
       ConfigDataHelper::GetMaxDamage(kind), false},
      {range, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.Range); },
       ConfigDataHelper::GetMaxRange(kind), false},
      {quantity, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.Quantity); },
       ConfigDataHelper::GetMaxQuantity(kind), false},
      {boosterQuantity, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.Amount); },
       ConfigDataHelper::GetMaxAmount(kind), false},
      // Fewer seconds between calls is better: the bar fills by the scale's share of the value.
      {cooldown, [](const CM::SupporterAttribute& a) { return static_cast<float>(a.Cooldown); },
       ConfigDataHelper::GetMaxCooldown(kind), true},
  };
  for (Bar& b : bars) {
    const float now = b.value(*current), end = b.value(*top);
    // A stat that is 0 at the last level takes its present value as the maximum.
    b.row.SetInfo(now, end != 0 ? end : now, b.scale, false, b.reverse);
    b.row.EndableAbility(now);
    // The gain is signed: a cooldown going from 60 to 50 passes -10, and reverse goes along with
    // it.
    if (gain != Gain::None) b.row.SetInfoUpgrade(b.value(*target) - now, b.reverse);
  }
  // The air drop's units are its rockets, on a scale of their own.
  if (airDrop) {
    const auto now = static_cast<float>(current->Quantity), end = static_cast<float>(top->Quantity);
    rocketAmount.SetInfo(now, end != 0 ? end : now, ConfigDataHelper::GetMaxRocket(Kind::Airdrop), false, false);
    rocketAmount.EndableAbility(now);
    if (gain != Gain::None) rocketAmount.SetInfoUpgrade(static_cast<float>(target->Quantity) - now, false);
  }
  rocketAmount.EnableParent(airDrop);
  if (airDrop) quantity.EnableParent(false);
  if (gain == Gain::Last) {
    // A helicopter carries no health of its own to compare.
    health.EndableAbility(kind == Kind::HelicopterSupport ? 0.0f : static_cast<float>(current->HP));
  } else if (unitSupport) {
    healthRegen.EnableParent(false);
    health.EnableParent(false);
  }
}

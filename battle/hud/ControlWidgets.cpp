#include "battle/hud/ControlWidgets.h"

#include <cmath>
#include <string>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"

namespace {
std::string Number(float value) {
  // Whole values print without decimals, as the badges show them.
  if (std::floor(value) == value) return NumberFormat::Format(static_cast<int64_t>(value), "0");
  return NumberFormat::Format(static_cast<double>(value), "0.##");
}
}  // namespace

Color HPSliderController::ColourFor(float fill) const {
  if (fill > 0.5f) return high;
  if (fill > 0.2f) return middle;
  return low;
}

void HPSliderController::SetSliderValue(float val) {
  if (!bar) return;
  bar->SetFillAmount(Mathf::Clamp01(val));
  bar->color = ColourFor(bar->FillAmount());
}

void HPSliderController::SetSliderColor(bool DBNO) {
  if (!bar) return;
  bar->color = DBNO ? ColourFor(0.1f) : ColourFor(bar->FillAmount());
}

void ArmorSliderController::SetSliderValue(float value, float maxValue) {
  if (!bar) return;
  bar->SetFillAmount(maxValue == 0 ? 0.0f : value / maxValue);
}

void ArmorSliderController::SetLevel(float level) {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i]) levels[i]->SetActive(level >= static_cast<float>(i));
  if (level != level_ && animator) animator->Rebind();
  level_ = level;
}

void ItemValueController::SetValue(float value) {
  if (text) text->SetText(Number(value) + "%");
}

void ItemValueController::NewEffect() {
  ++effects_;
  if (animator) animator->Rebind();
}

void UIMoreDamage::Show(bool on) {
  if (badge) badge->SetActive(on);
}

void UIMoreDamage::SetDamage(float value, int32_t index, bool, bool) {
  value_ = value;
  index_ = index;
  if (caption) caption->SetText(index == 1 ? "+5 Damage" : "+10 Damage");
  if (valueText) valueText->SetText(Number(value));
  Show(value > 0);
}

void UIMoreDamage::ChangeWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData) {
  Show(weaponData && value_ > 0 && ConfigDataHelper::IsSniperPrimaryWeapon(weaponData->WeaponId));
}

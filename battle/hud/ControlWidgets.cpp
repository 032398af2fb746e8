/*
 * Drives the battle's gauges and badges from numbers handed in by their callers. In the health bar
 * each value passes through SetSliderValue, which clamps it, restarts one tween per bar and
 * recolours the fill; the tweens then write the x scales through MainStep and SubStep. The armour
 * bar and the percentage badge write straight to their images and texts. The damage badge keeps
 * the current bonus apart from what it shows, so ChangeWeapon can hide the bonus and bring it back
 * later.
 */
#include "battle/hud/ControlWidgets.h"

#include <cmath>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
std::string Number(float value) {
  // Whole values print without decimals, as the badges show them.
  if (std::floor(value) == value) return NumberFormat::Format(static_cast<int64_t>(value), "0");
  // At most two decimals, with no trailing zeros: 7.5 prints as "7.5" and 7.256 as "7.26".
  return NumberFormat::Format(static_cast<double>(value), "0.##");
}
}  // namespace

Ref<HPSliderController> HPSliderController::Attach(const Ref<GameObject>& g, Vector2 size) {
  auto bar = [&](const char* name, Color color) {
    Ref<GameObject> b = code_built::MakeRect(name, g, {-size.x / 2, 0}, size);
    RectTransform::Of(b->GetTransform().Get())->SetPivot(Vector2(0, 0.5f));
    auto image = b->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
  };
  // Adding the component to an active object would run OnEnable at once, before the fill image and
  // gradient it colours with exist. The object is therefore switched off while it is built, then
  // given back the state it came with.
  const bool shown = g->ActiveSelf();
  g->SetActive(false);
  auto slider = g->AddComponent<HPSliderController>();
  // The trailing bar first, so the front bar is drawn over it.
  slider->m_SubImage = bar("Sub", Color(1, 1, 1, 0.6f));
  slider->m_MainImage = bar("Main", Color(1, 1, 1, 1));
  slider->m_FillImage = slider->m_MainImage;
  slider->hpGradient =
      Gradient({{Color(0.9f, 0.15f, 0.1f), 0.2f}, {Color(0.9f, 0.8f, 0.1f), 0.5f}, {Color(0.2f, 0.8f, 0.2f), 1}});
  g->SetActive(shown);
  return slider;
}

void HPSliderController::SetSliderValue(float val) {
  val = Mathf::Clamp01(val);
  target_ = val;
  // The steps are bound to a counted reference, so a running tween keeps this bar alive; that is
  // why only tween ids are stored.
  Ref<HPSliderController> self = GetComponent<HPSliderController>();
  main_ = TweenBar(m_MainImage, main_, val, timeMain, Step(Bind<&HPSliderController::MainStep>(self)));
  sub_ = TweenBar(m_SubImage, sub_, val, timeSub, Step(Bind<&HPSliderController::SubStep>(self)));
  SetColor(val);
}

// Cancels the bar's running tween and eases it from its present x scale; the new tween's id.
int HPSliderController::TweenBar(const Ref<Image>& bar, int running, float to, float seconds, Step step) {
  if (!bar) return running;
  Tween::Kill(running);
  // Starting from the scale on screen lets a new value take over midway without a jump: a bar on
  // its way from 1 to 0.5 that is hit at 0.7 goes on from 0.7.
  const float from = bar->GetTransform()->LocalScale().x;
  return Tween::Value(GetGameObject(), from, to, seconds, std::move(step)).SetEase(Ease::InQuad).Id();
}

void HPSliderController::MainStep(float v) {
  if (m_MainImage) m_MainImage->GetTransform()->SetLocalScale(Vector3(Mathf::Clamp(v, xMin, xMax), xMax, xMax));
}

void HPSliderController::SubStep(float v) {
  if (!m_SubImage) return;
  m_SubImage->GetTransform()->SetLocalScale(Vector3(Mathf::Clamp(v, xMin, xMax), xMax, xMax));
  // The child is scaled by the inverse of its parent, so the two cancel out: at v = 0.25 it gets
  // 4, and 0.25 * 4 = 1. Zero has no inverse and gives scale 0.
  if (otherObj) otherObj->SetLocalScale(Vector3(v == 0 ? 0 : xMax / v, xMax, xMax));
}

void HPSliderController::resetSlider(float val) {
  timeSub = 0;
  SetSliderValue(val);
}

void HPSliderController::SetNewValue(int32_t value) {
  if (infoText) infoText->SetText(std::to_string(value) + "/" + std::to_string(defaultValue));
  // 30 of 120 gives 0.25. A full value of 0, as before SetDefaultValue is first called, counts as
  // an empty bar instead of dividing by zero.
  const float fraction = defaultValue == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(defaultValue);
  SetSliderValue(fraction);
  SetColor(fraction);
}

void HPSliderController::SetDefaultValue(int32_t value) {
  defaultValue = value;
  SetNewValue(value);
}

// Leaving the downed state takes the colour from the scale the front bar has now, which in
// mid-tween is not yet the target.
void HPSliderController::SetSliderColor(bool DBNO) {
  if (!m_FillImage) return;
  if (DBNO)
    SetColor(0.1f);
  else if (m_MainImage)
    SetColor(m_MainImage->GetTransform()->LocalScale().x);
}

void HPSliderController::SetColor(float percent) {
  if (setColor && m_FillImage && !hpGradient.ColorKeys().empty()) m_FillImage->color = hpGradient.Evaluate(percent);
}

void ArmorSliderController::SetSliderValue(float value, float maxValue) {
  if (!fillImage) return;
  fillImage->SetFillAmount(maxValue == 0 ? 0.0f : value / maxValue);
}

void ArmorSliderController::SetLevel(float level) {
  // Mark i needs a level of at least i: level 0 lights the first mark, level 2 the first three,
  // and the starting -1 none.
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i]) levels[i]->GetGameObject()->SetActive(level >= static_cast<float>(i));
  // Compared before currentLevel is overwritten, so repeating a level does not restart the
  // animation.
  if (level != currentLevel && animator) animator->Rebind();
  currentLevel = level;
}

void ItemValueController::SetValue(float value) {
  if (valueText) valueText->SetText(Number(value) + "%");
}

void ItemValueController::NewEffect() {
  ++effects_;
  if (animator) animator->Rebind();
}

// The handler is bound to this component, so OnDestroy has to take it back.
void UIMoreDamage::Start() { SocketO_GetFireSource.Register(Bind<&UIMoreDamage::GetFireSource>(this)); }

void UIMoreDamage::OnDestroy() { SocketO_GetFireSource.UnRegister(); }

void UIMoreDamage::Show(bool on) {
  if (badge) badge->SetActive(on);
}

void UIMoreDamage::SetFireImages(size_t sprite) {
  if (sprite >= fireSprites.size()) return;
  for (const Ref<Image>& image : fireImages)
    if (image) image->sprite = fireSprites[sprite];
}

// Only a call with Gan set changes the stored bonus. With 7.5 stored at index 1, a switch to a
// rifle sends 0 without Gan and hides the badge; back on a sniper primary, ChangeWeapon sends the
// stored 7.5 and 1 and it reappears.
void UIMoreDamage::SetDamage(float value, int32_t index, bool newPickup, bool Gan) {
  if (Gan) {
    currentValue = value;
    currentIndex = index;
  }
  // A negative index would turn into a huge unsigned slot, so it is held at 0. A slot past the end
  // of a sprite list leaves that picture as it was.
  const size_t slot = static_cast<size_t>(index < 0 ? 0 : index);
  if (value != 0) {
    Show(true);
    if (valueText) valueText->SetText(Number(value));
    if (statusText) statusText->SetText(index != 0 ? "+5 Damage" : "+10 Damage");
    if (backgroundImage && slot < backgroundSprite.size()) backgroundImage->sprite = backgroundSprite[slot];
    SetFireImages(index != 0 ? 2 : 1);
  } else {
    SetFireImages(0);
    Show(false);
  }
  if (!newPickup) return;
  // GetFireSource hands out this sprite too; a weapon change returns above and leaves it alone.
  if (slot < effectprites.size()) currentSprite = effectprites[slot];
  if (effectImage) effectImage->sprite = currentSprite;
  if (animator) animator->Rebind();
}

void UIMoreDamage::ChangeWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData) {
  if (!weaponData) return;
  if (ConfigDataHelper::IsSniperPrimaryWeapon(weaponData->WeaponId)) {
    SetDamage(currentValue, currentIndex, false, false);
  } else if (!SocketO_HaveSkillExplosion.IsCan()) {
    SetDamage(0, 0, false, false);
  }
}

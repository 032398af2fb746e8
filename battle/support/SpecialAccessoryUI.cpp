/*
 * The panel and its rings work as a small loop through the panel's flags. With no shots the panel
 * counts down, refills and allows charging; a ring then fills while its button is held, swaps the
 * charge permission for the attack signal and drains. The rings take their pictures and charge
 * rate from the panel once, in their Start, so the panel has to be set up before that.
 */
#include "battle/support/SpecialAccessoryUI.h"

#include <algorithm>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- the panel ------------------------------------------------------------------------------------

SpecialAccessoryUI::SpecialAccessoryUI(const SpecialAccessoryUI& other)
    : Component(other),
      ui_Button_Source(other.ui_Button_Source),
      canvasGroup(other.canvasGroup),
      bulletIconFlareCanvasGroup(other.bulletIconFlareCanvasGroup),
      coolDownImg(other.coolDownImg),
      bulletIconFlareImg(other.bulletIconFlareImg),
      loadBackImage(other.loadBackImage),
      lineImage(other.lineImage),
      chargePositionImage(other.chargePositionImage),
      bulletLeftTxt(other.bulletLeftTxt),
      circleCharge(other.circleCharge),
      canAttackAudioSource(other.canAttackAudioSource),
      totalBullet(other.totalBullet),
      coolDownTime(other.coolDownTime),
      holdFireTime(other.holdFireTime) {}

// A new shot total shows at the next refill and a new cooldown on the next frame, but rings that
// have already started keep the old charge rate.
void SpecialAccessoryUI::SetParameterUI(float coolDown, int32_t total, float holdFire) {
  coolDownTime = coolDown;
  totalBullet = total;
  holdFireTime = holdFire;
}

// Each call appends another set of rings, so call it once for a given set of buttons.
void SpecialAccessoryUI::TurnOnSpecialAccessoryChargeUI(const std::vector<Ref<Transform>>& shootButtonTransform) {
  if (!ui_Button_Source) return;
  Ref<SpecialAccessoryUI> self = GetComponent<SpecialAccessoryUI>();
  for (const Ref<Transform>& place : shootButtonTransform) {
    if (!place) continue;
    Ref<GameObject> copy = Instantiate(ui_Button_Source->GetGameObject(), place, false);
    copy->SetActive(true);
    Ref<SpecialAccessoryUIButton> button = copy->GetComponent<SpecialAccessoryUIButton>();
    if (!button) continue;
    // Tied right after the copy is made, because a ring's Start and Update do nothing without a
    // panel.
    button->specialAccessoryUI = self;
    // A button already set in the template wins; otherwise the ring uses the one on the transform
    // it was placed under.
    if (!button->shootButton) button->shootButton = place->GetGameObject()->GetComponent<Button>();
    buttons_.push_back(button);
  }
}

void SpecialAccessoryUI::SetCanvasGroupOnHaveSpecialAccessory() {
  if (!canvasGroup) return;
  Tween::Value(GetGameObject(), canvasGroup->Alpha(), 1, 0.5f,
               Delegate<void(float)>(Bind<&SpecialAccessoryUI::SetCanvasAlpha>(this)));
}

ChargeUI SpecialAccessoryUI::GetParameterForShootButton() const {
  return ChargeUI(loadBackImage, lineImage, circleCharge, chargePositionImage, holdFireTime);
}

// Starts with no shots, so a full cooldown comes before the first charge, and enabling the panel
// again discards shots that were left.
void SpecialAccessoryUI::OnEnable() {
  tempBullet = 0;
  countTime = 0;
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (coolDownImg) coolDownImg->SetFillAmount(1);
  isCanAttack = isCanCharge = false;
  if (canAttackAudioSource && canAttackAudioSource->IsPlaying()) canAttackAudioSource->Stop();
}

void SpecialAccessoryUI::Update() {
  if (bulletLeftTxt && totalBullet > 0) bulletLeftTxt->SetText(std::to_string(tempBullet));
  // Tests for exactly zero, so spend a shot only while HaveBulletInEquipment holds; below zero no
  // cooldown would start.
  if (tempBullet == 0) CoolDownStep();
}

void SpecialAccessoryUI::CoolDownStep() {
  // Also withdraws an attack signal that nobody has taken by the time the shots are gone.
  isCanAttack = isCanCharge = false;
  countTime += Time::DeltaTime();
  // A cooldown of no length is over at once (its fraction would be 0 / 0).
  const float fill = coolDownTime > 0 ? std::clamp((coolDownTime - countTime) / coolDownTime, 0.0f, 1.0f) : 0.0f;
  if (coolDownImg) coolDownImg->SetFillAmount(fill);
  // The clamp yields an exact 0 at the end, so the comparison holds. With a cooldown of 10, a
  // count of 4 gives 0.6 and anything from 10 up gives 0.
  if (fill != 0) return;
  isCanCharge = true;
  tempBullet = totalBullet;
  countTime = 0;
  // The refill is already done here, so a panel without flash pictures still works; it only goes
  // without the flash and the sound.
  if (!bulletIconFlareImg || !bulletIconFlareCanvasGroup) return;
  bulletIconFlareCanvasGroup->SetAlpha(1);
  if (canAttackAudioSource) canAttackAudioSource->Play();
  Ref<GameObject> flash = bulletIconFlareImg->GetGameObject();
  Tween::Value(flash, 1, 0, 0.95f, Delegate<void(float)>(Bind<&SpecialAccessoryUI::SetFlashAlpha>(this)));
  // The growth outlasts the fade by 0.05 s, so EndFlash puts the scale back when the picture is no
  // longer visible.
  Tween::Value(flash, bulletIconFlareImg->GetTransform()->LocalScale().x, 3, 1,
               Delegate<void(float)>(Bind<&SpecialAccessoryUI::SetFlashScale>(this)))
      .OnComplete(Delegate<void()>(Bind<&SpecialAccessoryUI::EndFlash>(this)));
}

void SpecialAccessoryUI::SetCanvasAlpha(float a) {
  if (canvasGroup) canvasGroup->SetAlpha(a);
}

void SpecialAccessoryUI::SetFlashAlpha(float a) {
  if (bulletIconFlareCanvasGroup) bulletIconFlareCanvasGroup->SetAlpha(a);
}

void SpecialAccessoryUI::SetFlashScale(float s) {
  if (bulletIconFlareImg) bulletIconFlareImg->GetTransform()->SetLocalScale({s, s, s});
}

// The next flash grows from the scale it finds, so without this reset it would start at 3 and not
// grow.
void SpecialAccessoryUI::EndFlash() {
  SetFlashAlpha(0);
  SetFlashScale(1);
}

namespace {
using code_built::MakeRect;

Ref<Image> Picture(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  Ref<Image> image = MakeRect(name, parent, at, size)->AddComponent<Image>();
  // Lets touches pass through the picture to the button that has to receive them.
  image->raycastTarget = false;
  return image;
}

Ref<GameObject> BuildPanel() {
  Ref<GameObject> g = RectTransform::Create("SpecialAccessoryUI");
  g->GetTransform().As<RectTransform>()->SetSizeDelta({140, 140});
  auto panel = g->AddComponent<SpecialAccessoryUI>();
  panel->canvasGroup = g->AddComponent<CanvasGroup>();
  panel->canvasGroup->SetAlpha(0);
  panel->coolDownImg = Picture("CoolDown", g, {0, 0}, {140, 140});
  panel->coolDownImg->type = ImageType::Filled;
  panel->coolDownImg->fillMethod = FillMethod::Radial360;
  Ref<GameObject> flash = MakeRect("Flare", g, {0, 0}, {140, 140});
  panel->bulletIconFlareCanvasGroup = flash->AddComponent<CanvasGroup>();
  panel->bulletIconFlareCanvasGroup->SetAlpha(0);
  panel->bulletIconFlareImg = Picture("FlarePicture", flash, {0, 0}, {140, 140});
  panel->bulletLeftTxt = code_built::Caption("BulletLeft", g, {0, -90}, {140, 40}, "");
  panel->canAttackAudioSource = g->AddComponent<AudioSource>();
  panel->canAttackAudioSource->SetClip(std::make_shared<AudioClip>("special_ready", 0.5f));
  // What the rings draw into: the background, the bar, and the marker turning on its pivot.
  Ref<GameObject> charge = MakeRect("Charge", g, {0, 0}, {200, 200});
  panel->loadBackImage = Picture("LoadBack", charge, {0, 0}, {200, 200});
  panel->lineImage = Picture("Line", charge, {0, 0}, {200, 200});
  panel->lineImage->type = ImageType::Filled;
  panel->lineImage->fillMethod = FillMethod::Radial360;
  // The pivot shares its centre with the bar and the marker sits 100 units above it, so turning
  // the pivot carries the marker along a circle of that radius.
  panel->circleCharge = MakeRect("Pivot", charge, {0, 0}, {200, 200})->GetTransform().As<RectTransform>();
  panel->chargePositionImage = Picture("Marker", panel->circleCharge->GetGameObject(), {0, 100}, {16, 16});
  // The ring template: copied onto each fire button.
  Ref<GameObject> ring = MakeRect("ChargeButton", g, {0, 0}, {160, 160});
  // Switched off before its component is added, so the template itself does not act as a ring;
  // TurnOnSpecialAccessoryChargeUI switches on the copies.
  ring->SetActive(false);
  auto button = ring->AddComponent<SpecialAccessoryUIButton>();
  button->canvasGroup = ring->AddComponent<CanvasGroup>();
  button->buttonRotateRect = MakeRect("Spin", ring, {0, 0}, {160, 160})->GetTransform().As<RectTransform>();
  Picture("SpinPicture", button->buttonRotateRect->GetGameObject(), {0, 0}, {160, 160});
  panel->ui_Button_Source = button;
  return g;
}
}  // namespace

void SpecialAccessoryUI::RegisterTemplate() {
  // Repeated calls keep the first registration.
  if (!Templates::Contains(kTemplate)) Templates::Register(kTemplate, &BuildPanel);
}

// ---- a ring on a fire button ----------------------------------------------------------------------

SpecialAccessoryUIButton::SpecialAccessoryUIButton(const SpecialAccessoryUIButton& other)
    : Component(other),
      timeToAttack(other.timeToAttack),
      buttonRotateRect(other.buttonRotateRect),
      colorCharge(other.colorCharge),
      colorOverload(other.colorOverload),
      colorDefault(other.colorDefault),
      radianCircleChargeMax(other.radianCircleChargeMax),
      canvasGroup(other.canvasGroup),
      shootButton(other.shootButton),
      rotateValue(other.rotateValue),
      specialAccessoryUI(other.specialAccessoryUI) {}

// The pictures belong to the panel, so the rings of several fire buttons draw into the same bar
// and marker.
void SpecialAccessoryUIButton::Start() {
  if (!specialAccessoryUI) return;
  chargeUI = specialAccessoryUI->GetParameterForShootButton();
  fillAmountAttackImg = chargeUI.lineImage;
  chargePositionImg = chargeUI.chargePositionImage;
  loadBackImage = chargeUI.loadBackImage;
  circleChargeRect = chargeUI.circleCharge;
  holdFireTime = chargeUI.timeCharge;
  if (shootButton) shootButton->targetGraphic = loadBackImage;
  circleChargeEulerAngles = Vector3::Zero();
  if (circleChargeRect) circleChargeRect->SetLocalEulerAngles(circleChargeEulerAngles);
  if (fillAmountAttackImg) fillAmountAttackImg->SetFillAmount(0);
}

void SpecialAccessoryUIButton::OnEnable() {
  count = 0;
  // Forgets a press whose release may not arrive while the ring is disabled.
  isPressed = isMaximumCharge = false;
}

// While charging is barred the ring drains at 2 units a second; otherwise it fills or drains at
// holdFireTime. With a rate of 1.5 and 3 units needed, a held button is full after 2 s, and the
// drain after that takes 1.5 s.
void SpecialAccessoryUIButton::Update() {
  if (!specialAccessoryUI) return;
  SpecialAccessoryUI& panel = *specialAccessoryUI;
  const float dt = Time::DeltaTime();
  if (!panel.isCanCharge) {
    count -= 2 * dt;
  } else if (!isPressed || isMaximumCharge) {
    // A ring that was full keeps draining to zero even if the button is held and charging is
    // allowed again, so each shot needs a whole new charge.
    count -= holdFireTime * dt;
  } else {
    count += holdFireTime * dt;
    colorTemp = colorCharge;
  }
  // Clamping makes the fill exactly 1 or 0 at the ends, which the two comparisons below depend on.
  count = std::clamp(count, 0.0f, timeToAttack);
  const float fill = Fill();
  if (fillAmountAttackImg) fillAmountAttackImg->SetFillAmount(fill);
  if (fill == 1 && !isMaximumCharge) {
    // This mark makes the signal go up once for a charge. Clearing isCanCharge on the shared panel
    // makes its other rings drain too.
    isMaximumCharge = true;
    panel.isCanCharge = false;
    panel.isCanAttack = true;
    colorTemp = colorOverload;
  } else if (fill == 0) {
    // Only an empty ring can charge again after a full one.
    isMaximumCharge = false;
    colorTemp = colorDefault;
  }
  if (chargePositionImg) {
    // Negative, so the marker turns clockwise: half a bar gives -27.5 degrees with the default
    // maximum of 55.
    circleChargeEulerAngles = {0, 0, -(fill * radianCircleChargeMax)};
    if (circleChargeRect) circleChargeRect->SetLocalEulerAngles(circleChargeEulerAngles);
    if (fillAmountAttackImg) {
      fillAmountAttackImg->color = colorTemp;
      chargePositionImg->color = fillAmountAttackImg->color;
    }
  }
  if (buttonRotateRect) {
    const bool spinning = panel.tempBullet > 0;
    buttonRotateRect->GetGameObject()->SetActive(spinning);
    if (spinning) buttonRotateRect->Rotate({0, 0, rotateValue});
  }
}

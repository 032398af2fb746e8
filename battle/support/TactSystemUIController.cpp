/*
 * Runs the two cooldown displays behind one root object and builds their shared template. The root
 * remembers the chosen plan in isPlan2 and passes restarts and both questions (may the player aim,
 * may the attack go) to that plan. The answers are plain flags to be polled: a plan raises them as
 * its countdown proceeds and lowers them in SetStartCooldown and OnEnable. Plan 1 does all its
 * work in Update, while plan 2 uses Update only to start a repeating tick, whose last call leads
 * through a chain of tweens to the button. SetPlaneUI has to come before ReCooldown, since it
 * activates the plan's object.
 */
#include "battle/support/TactSystemUIController.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// The helpers skip a missing part, so a HUD wired with only some of its groups or texts still
// runs.
void SetAlpha(const Ref<CanvasGroup>& group, float a) {
  if (group) group->SetAlpha(a);
}
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

// ---- plan 1: counts down by itself

void TactSystemUI_Plan1::OnEnable() {
  SetText(countdownTxt, "");
  countTime = 0;
  isCanAttack = isCanChooseAttackPoint = false;
}

// Starts a fresh round. Clearing both flags here withdraws the permission left from the last
// round, which otherwise stays up after the countdown has ended.
void TactSystemUI_Plan1::SetStartCooldown() {
  SetText(countdownTxt, "");
  countTime = 0;
  isCanAttack = isCanChooseAttackPoint = false;
  isStartCountDown = true;
}

void TactSystemUI_Plan1::Update() {
  if (isStartCountDown) StartCooldown();
}

void TactSystemUI_Plan1::StartCooldown() {
  const float total = static_cast<float>(cooldownTime);
  // The clamp stops countTime exactly at total, so remaining ends at 0 and never goes negative.
  // With a total of 10 and 6.5 s counted, the fill is 0.35 and remaining is 3.5.
  countTime = Mathf::Clamp(countTime + Time::DeltaTime(), 0.0f, total);
  if (!fillCountdownImg) return;
  // A cooldown of 0 is over at once (and would divide by zero).
  fillCountdownImg->SetFillAmount(total > 0 ? (total - countTime) / total : 0);
  const float remaining = total - countTime;
  if (remaining > 4) return;
  if (remaining > 0) {
    // The cast drops the fraction: 3.5 shows as "3", and the last second shows as "0" until the
    // text is cleared.
    SetText(countdownTxt, std::to_string(static_cast<int>(remaining)));
    isCanChooseAttackPoint = true;
    return;
  }
  isCanAttack = true;
  // Stops Update from calling this again; isCanAttack stays true until the next SetStartCooldown
  // or OnEnable.
  isStartCountDown = false;
  SetText(countdownTxt, "");
}

// ---- plan 2: ticks, then a button

void TactSystemUI_Plan2::OnEnable() {
  countTime = 0;
  SetText(countdownTxt, "");
  if (tactSystemAttackBtn) tactSystemAttackBtn->interactable = false;
  isCanAttack = isCanChooseAttackPoint = false;
  isStartCountDown = false;
  // Keeps the picture's own scale as the base that SetFlareScale multiplies, so the growth never
  // builds on an already enlarged size.
  if (flareImg) flareSize_ = flareImg->GetTransform()->LocalScale();
}

// Only resets the state and asks for a start; the ticking itself begins in Update. The background
// with its fill returns at full strength, and the icon is dimmed to 0.5 until NtfCanAttack
// brightens it.
void TactSystemUI_Plan2::SetStartCooldown() {
  countTime = 0;
  SetText(countdownTxt, "");
  isCanAttack = isCanChooseAttackPoint = false;
  isStartCountDown = true;
  SetAlpha(backgroundCanvas, 1);
  SetAlpha(flareCanvas, 0);
  SetAlpha(countdownDoneCanvas, 0);
  SetAlpha(iconCanvas, 0.5f);
}

void TactSystemUI_Plan2::Update() {
  if (!isStartCountDown) return;
  // The ticks start on the frame after the cooldown was asked for: one at once, then one every
  // timeWait seconds.
  isStartCountDown = false;
  // Drops ticks left from an earlier round. Without this a restart in mid-countdown would have two
  // repeats adding to countTime.
  CancelInvoke("StartCountTime");
  StartCountTime();
  // The check matters for a cooldown of 0: the direct call above has then already finished the
  // round, and its CancelInvoke came too early to stop a repeat set up here.
  if (countTime < static_cast<float>(cooldownTime)) InvokeRepeating("StartCountTime", timeWait, timeWait);
}

// InvokeRepeating and CancelInvoke refer to the tick by its name, so the string in this table and
// those in the calls must stay the same. Other names go on to the base class.
bool TactSystemUI_Plan2::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<TactSystemUI_Plan2> table{{"StartCountTime", &TactSystemUI_Plan2::StartCountTime}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void TactSystemUI_Plan2::StartCountTime() {
  // The step is fixed, so countTime matches real seconds only while timeWait is 0.5 too. A
  // cooldown of 10 takes 20 ticks, and as the first comes at once, the last falls about 9.5 s
  // after it.
  countTime += 0.5f;
  if (!fillCountdownImg) return;
  const float total = static_cast<float>(cooldownTime);
  fillCountdownImg->SetFillAmount(total > 0 ? countTime / total : 1);
  // Ready on reaching the cooldown (a cooldown of 0 is ready on the first tick).
  if (countTime >= total) {
    SetText(countdownTxt, "");
    if (tactSystemAttackBtn) tactSystemAttackBtn->interactable = true;
    CancelInvoke("StartCountTime");
    NtfCanAttack();
  } else if (countTime >= total - 3 && countdownTxt) {
    // With a total of 10 the text starts at countTime 7 with "3", then reads 2, 2, 1, 1 and 0 on
    // the following half-second ticks, as the cast drops the fraction.
    SetText(countdownTxt, std::to_string(static_cast<int>(total - countTime)));
    isCanChooseAttackPoint = true;
  }
}

void TactSystemUI_Plan2::NtfCanAttack() {
  if (iconCanvas)
    Tween::Value(iconCanvas->GetGameObject(), iconCanvas->Alpha(), 1, 0.2f,
                 Delegate<void(float)>(Bind<&CanvasGroup::SetAlpha>(iconCanvas)));
  if (!flareImg) {
    ShowDone();
    return;
  }
  SetAlpha(flareCanvas, 0.2f);
  Tween::Value(flareImg->GetGameObject(), 1, 3, 0.3f,
               Delegate<void(float)>(Bind<&TactSystemUI_Plan2::SetFlareScale>(this)))
      .OnComplete(Delegate<void()>(Bind<&TactSystemUI_Plan2::FadeFlare>(this)));
}

void TactSystemUI_Plan2::SetFlareScale(float times) {
  if (flareImg) flareImg->GetTransform()->SetLocalScale(flareSize_ * times);
}

void TactSystemUI_Plan2::FadeFlare() {
  if (!flareCanvas) {
    ShowDone();
    return;
  }
  Tween::Value(flareCanvas->GetGameObject(), flareCanvas->Alpha(), 0, 0.2f,
               Delegate<void(float)>(Bind<&CanvasGroup::SetAlpha>(flareCanvas)))
      .OnComplete(Delegate<void()>(Bind<&TactSystemUI_Plan2::ShowDone>(this)));
}

void TactSystemUI_Plan2::ShowDone() {
  SetAlpha(countdownDoneCanvas, 1);
  // Puts the flare back to its recorded size, ready for the next round.
  SetFlareScale(1);
  // Only once the done state shows does a click allow the attack.
  if (tactSystemAttackBtn && !clickBound_) {
    tactSystemAttackBtn->onClick.AddListener(
        UiCall<>::Bind<&TactSystemUI_Plan2::SetCanAttack>(GetComponent<TactSystemUI_Plan2>()));
    // ShowDone runs once per round but the listener stays on the button, so the flag keeps further
    // rounds from adding it again.
    clickBound_ = true;
  }
}

// Disabling the button limits a round to one click; StartCountTime enables it again when the next
// countdown is full.
void TactSystemUI_Plan2::SetCanAttack() {
  isCanAttack = true;
  if (tactSystemAttackBtn) tactSystemAttackBtn->interactable = false;
  SetAlpha(backgroundCanvas, 0);
}

// ---- the HUD root

Ref<TactSystemUIController> TactSystemUIController::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<TactSystemUIController>();
  return _Instance;
}

// Both plans stay hidden until SetPlaneUI picks one.
void TactSystemUIController::OnEnable() {
  _Instance = GetComponent<TactSystemUIController>();
  if (tactUIPlan1) tactUIPlan1->GetGameObject()->SetActive(false);
  if (tactUIPlan2) tactUIPlan2->GetGameObject()->SetActive(false);
  isPlan2 = false;
}

void TactSystemUIController::SetPlaneUI(bool isVersion2) {
  isPlan2 = isVersion2;
  if (isVersion2 && tactUIPlan2) {
    tactUIPlan2->GetGameObject()->SetActive(true);
    // Comes after the activation because the plan's OnEnable clears isStartCountDown; in the
    // reverse order the requested start would be lost.
    tactUIPlan2->SetStartCooldown();
  } else if (!isVersion2 && tactUIPlan1) {
    tactUIPlan1->GetGameObject()->SetActive(true);
    tactUIPlan1->SetStartCooldown();
  }
}

void TactSystemUIController::ReCooldown() {
  if (isPlan2 && tactUIPlan2) tactUIPlan2->SetStartCooldown();
  if (!isPlan2 && tactUIPlan1) tactUIPlan1->SetStartCooldown();
}

// A chosen plan that isn't wired answers false, so it permits neither aiming nor, in the method
// below, an attack.
bool TactSystemUIController::CheckCanChooseAttackPoint() const {
  if (isPlan2) return tactUIPlan2 && tactUIPlan2->CheckCanChooseAttackPoint();
  return tactUIPlan1 && tactUIPlan1->CheckCanChooseAttackPoint();
}

bool TactSystemUIController::CheckTactAttackForPlan() const {
  if (isPlan2) return tactUIPlan2 && tactUIPlan2->CheckTactAttackForPlan();
  return tactUIPlan1 && tactUIPlan1->CheckTactAttackForPlan();
}

namespace {
using code_built::MakeRect;

Ref<Image> Filler(const Ref<GameObject>& parent) {
  Ref<Image> fill = MakeRect("Fill", parent, {0, 0}, {140, 140})->AddComponent<Image>();
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  // The ring is only a picture and must not catch clicks.
  fill->raycastTarget = false;
  return fill;
}

Ref<CanvasGroup> Group(const std::string& name, const Ref<GameObject>& parent) {
  return MakeRect(name, parent, {0, 0}, {140, 140})->AddComponent<CanvasGroup>();
}

Ref<GameObject> BuildHud() {
  Ref<GameObject> g = RectTransform::Create("TactSystemUI");
  g->GetTransform().As<RectTransform>()->SetSizeDelta({140, 140});
  auto hud = g->AddComponent<TactSystemUIController>();

  Ref<GameObject> one = MakeRect("Plan1", g, {0, 0}, {140, 140});
  hud->tactUIPlan1 = one->AddComponent<TactSystemUI_Plan1>();
  hud->tactUIPlan1->fillCountdownImg = Filler(one);
  hud->tactUIPlan1->countdownTxt = code_built::Caption("Countdown", one, {0, 0}, {140, 40}, "");

  Ref<GameObject> two = MakeRect("Plan2", g, {0, 0}, {140, 140});
  hud->tactUIPlan2 = two->AddComponent<TactSystemUI_Plan2>();
  TactSystemUI_Plan2& plan2 = *hud->tactUIPlan2;
  plan2.backgroundCanvas = Group("Background", two);
  // The fill sits inside the background group, so it disappears with it when SetCanAttack sets
  // that group's alpha to 0.
  plan2.fillCountdownImg = Filler(plan2.backgroundCanvas->GetGameObject());
  plan2.iconCanvas = Group("Icon", two);
  plan2.flareCanvas = Group("Flare", two);
  plan2.flareImg =
      MakeRect("FlarePicture", plan2.flareCanvas->GetGameObject(), {0, 0}, {140, 140})->AddComponent<Image>();
  plan2.flareImg->raycastTarget = false;
  plan2.countdownDoneCanvas = Group("Done", two);
  plan2.countdownTxt = code_built::Caption("Countdown", two, {0, 0}, {140, 40}, "");
  Ref<GameObject> button = MakeRect("AttackButton", two, {0, 0}, {140, 140});
  button->AddComponent<Image>();
  plan2.tactSystemAttackBtn = button->AddComponent<Button>();
  return g;
}
}  // namespace

// May be called repeatedly; a template already registered under this name is kept.
void TactSystemUIController::RegisterTemplate() {
  if (!Templates::Contains(kTemplate)) Templates::Register(kTemplate, &BuildHud);
}

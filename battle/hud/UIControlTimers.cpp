// The timed side of the battle controls: the cooldown overlays and the cast bar, the kits, the
// finder, the support call, the friend swap and the timed pick-ups.
#include <string>

#include "battle/flow/InfoExtensions.h"
#include "battle/hud/UIControl.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/text/Culture.h"
#include "engine/ui/TouchControls.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;

namespace {
// Null when the configuration is not loaded, the booster is unknown or it has no attributes.
// Callers must handle that: the finder, for example, then works without a cooldown overlay.
Ref<M::BoosterAttribute> BoosterOf(BoosterType type) {
  if (!ConfigDataHelper::data) return nullptr;
  Ref<M::Booster> booster = ConfigDataHelper::GetBoosterByType(type);
  return booster ? booster->BoosterAttribute : nullptr;
}
}  // namespace

bool UIControl::IsAction() {
  // There is no dead zone: any non-zero movement axis counts as action, as does a held fire button
  // or the fire-and-move stick. Casts use this to cancel themselves.
  return Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0 || Input::GetButton("Fire") ||
         VirtualJoystick::FireAndMoveHeld();
}

// Keeps the field and the text in step; RadarClicked tests the field, so changing the text alone
// would not give a finder.
void UIControl::SetFinderAmount(int32_t value) {
  finderAmount_ = value;
  if (finderText) finderText->SetText(std::to_string(value));
}

// ---- the routines

Routine UIControl::CoolingDownLoadingWithAction(Ref<Image> image, float castTime, bool action, Callback callback) {
  if (!image) co_return;
  image->SetFillAmount(1);
  image->GetGameObject()->SetActive(true);
  // While it runs, the overlay catches presses itself, so they do not reach the button underneath;
  // this is undone when it empties.
  image->raycastTarget = true;
  for (;;) {
    co_await endOfFrame_;
    // Moving or firing while the cast bar is up empties the overlay at once, so a cancelled cast
    // costs no cooldown. Once the cast is over the bar is hidden, and action no longer shortens
    // the wait.
    if (action && IsAction() && ItemLoading && ItemLoading->ActiveSelf()) image->SetFillAmount(0);
    // Each frame takes off its share of the total: with castTime 5 and a frame of 0.1 s the fill
    // drops by 0.02.
    if (image->FillAmount() != 0) image->SetFillAmount(image->FillAmount() - Time::DeltaTime() / castTime);
    if (image->FillAmount() == 0) break;
  }
  image->raycastTarget = false;
  image->GetGameObject()->SetActive(false);
  if (callback) callback();
}

// Runs the cast bar down and calls back only if it empties. Hiding the bar, or acting when
// checkAction is set, ends the cast without the callback. It must step after the overlay's
// routine: if the cast hid the bar first, the overlay would not see the cancel and would keep
// cooling down.
Routine UIControl::CoolingDown(float castTime, Callback callback, Str status, bool checkAction) {
  if (!ItemLoading || !sp_ItemLoading) co_return;
  ItemLoading->SetActive(true);
  sp_ItemLoading->SetFillAmount(1);
  if (txt_Countdown) txt_Countdown->SetText(NumberFormat::Format(static_cast<double>(castTime), "0.#######"));
  if (txt_Status) txt_Status->SetText(std::move(status));
  for (;;) {
    co_await endOfFrame_;
    // Hidden by something else: the cast is over without its effect.
    if (!ItemLoading->ActiveSelf()) co_return;
    if (checkAction && IsAction()) {
      ItemLoading->SetActive(false);
      co_return;
    }
    if (sp_ItemLoading->FillAmount() != 0) {
      // The text is worked back from the fill: with castTime 4 and a fill of 0.75 it reads 3.0.
      sp_ItemLoading->SetFillAmount(sp_ItemLoading->FillAmount() - Time::DeltaTime() / castTime);
      if (txt_Countdown)
        txt_Countdown->SetText(
            NumberFormat::Format(static_cast<double>(sp_ItemLoading->FillAmount() * castTime), "F1"));
    }
    if (sp_ItemLoading->FillAmount() == 0) break;
  }
  // The callback runs while the bar is still up and the bar is hidden straight after, so a
  // callback cannot leave it showing for another cast.
  if (callback) callback();
  ItemLoading->SetActive(false);
}

Routine UIControl::SimpleCoolingDown(float seconds, Callback callback) {
  co_await WaitForSeconds(seconds);
  if (callback) callback();
}

// ---- kits and finder

void UIControl::HealthKitClicked() {
  // A kit is refused at full health or while its overlay is not empty. Outside the tutorial the
  // count is read back from the label, so an absent, empty or zero label refuses it as well.
  if (!SocketO_ConditionAction.IsCan() || currentHealth == maxHealth || !Empty(healthImage)) return;
  if (!IsTutorial() && (!healthKitText || healthKitText->GetText().ValueOr("").empty() || TextReadsZero(healthKitText)))
    return;
  LogEvent("use_health_kit");
  // The kit takes effect at the press, unlike the bandage, whose effect waits for OnBandageCast.
  SocketO_UseHealthKit.Publish();
  Ref<M::BoosterAttribute> booster = BoosterOf(BoosterType::HealthKit);
  if (!booster) return;
  SocketO_HealthKitClick.Publish();
  StopCoroutine(healthKitRoutine_);
  healthKitRoutine_ = StartCoroutine(CoolingDownLoading(healthImage, static_cast<float>(booster->Cooldown), false));
}

void UIControl::BandageClicked() {
  if (IsTutorial() && !SocketO_ConditionUseBandage.IsCan()) return;
  if (!SocketO_ConditionAction.IsCan()) return;
  if (InfoExtensions::GetHealth() == maxHealth || !Empty(bandageImage)) return;
  if (!IsTutorial() && TextReadsZero(bandageKitText)) return;
  LogEvent("use_bandage");
  Ref<M::BoosterAttribute> booster = BoosterOf(BoosterType::Bandage);
  if (!booster) return;
  SocketO_BandageKitClick.Publish();
  // The overlay first, so that within a frame it is stepped before the cast.
  StopCoroutine(bandageRoutine_);
  bandageRoutine_ = StartCoroutine(CoolingDownLoading(bandageImage, static_cast<float>(booster->Cooldown), true));
  // Stopping the earlier cast keeps two routines from draining the same bar.
  StopCoroutine(bandageCastRoutine_);
  bandageCastRoutine_ = StartCoroutine(
      CoolingDown(static_cast<float>(booster->CastTime), Bind<&UIControl::OnBandageCast>(this), Str(""), true));
}

// Reached only when the cast bar has emptied, so a cast broken off by moving or firing uses up no
// bandage.
void UIControl::OnBandageCast() {
  SocketO_UseBandageKit.Publish();
  SocketO_BandageKitStart.Publish();
}

void UIControl::RadarClicked() {
  if (!Empty(radarImage) || finderAmount_ < 1) return;
  SetFinderAmount(finderAmount_ - 1);
  // Spent on the screen even when the account refuses it; then no radar.
  if (!IsTutorial() && !(Config::PlayerData && Config::PlayerData->UseFinder(1))) return;
  LogEvent("use_pointer");
  SocketO_Radar.Publish();
  if (Ref<M::BoosterAttribute> booster = BoosterOf(BoosterType::Finder)) {
    StopCoroutine(radarRoutine_);
    radarRoutine_ = StartCoroutine(CoolingDownLoading(radarImage, static_cast<float>(booster->Cooldown), false));
  }
}

void UIControl::PickupFinders(int32_t amount, bool isBoss) {
  // The count on screen and the account's are raised together, because RadarClicked takes from
  // both.
  SetFinderAmount(finderAmount_ + amount);
  if (Config::PlayerData) Config::PlayerData->AddFinder(amount, isBoss);
}

// ---- support call

void UIControl::ShowSupportItem(Ref<PackageDropConfig> config) {
  // Only one package is held: a newer one replaces it.
  currentPackageDropConfig = std::move(config);
  if (callSupportButton) callSupportButton->GetGameObject()->SetActive(true);
}

void UIControl::CallSupportClicked() {
  StopCoroutine(supportRoutine_);
  supportRoutine_ = StartCoroutine(SupportCall());
}

Routine UIControl::SupportCall() {
  if (callSupportButton) callSupportButton->GetGameObject()->SetActive(false);
  SoundManager::PlaySound(supportAudioClips[0], 1);
  co_await WaitForSeconds(2.5f);
  SoundManager::PlaySound(supportAudioClips[1], 1);
  co_await WaitForSeconds(1.1f);
  // The package is read here, 2.5 + 1.1 = 3.6 seconds after the press, not when the button was
  // pressed, so it must stay set until then.
  SocketO_AddSupportItem.Publish(currentPackageDropConfig);
  co_await WaitForSeconds(1);
  SoundManager::PlaySound(supportAudioClips[2], 1);
}

// ---- friend swap

void UIControl::GoFriend(Ref<Button> button, Ref<Image> image) {
  if (!SocketO_ConditionAction.IsCan()) return;
  LogEvent("use_teleport");
  StopCoroutine(swapWaitRoutine_);
  // The swap delay and the cooldown start together, so the three seconds before the swap are part
  // of the cooldown, not added to it.
  swapWaitRoutine_ = StartCoroutine(SwapAfter(Time::TimeSinceStart()));
  // Remembered because OnSwapCooled takes no arguments and has to know which button to enable
  // again.
  swapButton_ = button;
  if (button) button->interactable = false;
  Ref<M::DuoConfig> duo = ConfigDataHelper::data ? ConfigDataHelper::GetDuoConfig() : nullptr;
  const float cooldown = duo ? static_cast<float>(duo->SwapCoolingDown) : 0.0f;
  StopCoroutine(swapRoutine_);
  swapRoutine_ =
      StartCoroutine(CoolingDownLoadingWithAction(image, cooldown, false, Bind<&UIControl::OnSwapCooled>(this)));
}

Routine UIControl::SwapAfter(float pressedAt) {
  while (Time::TimeSinceStart() - pressedAt < 3) co_await WaitForNextFrame();
  // Sent on the first frame at least 3 seconds after the press: pressed at 10.0, it goes out at
  // 13.0 or just after.
  SocketO_Swap.Publish(true);
}

void UIControl::OnSwapCooled() {
  if (swapButton_) swapButton_->interactable = true;
}

// ---- timed pick-ups

void UIControl::PickupHealthWithTime(int32_t healthBonus, int32_t seconds) {
  if (!IsActiveAndEnabled()) return;
  // Stops the previous bonus's timer, which would otherwise end the new bonus too early.
  StopCoroutine(healthPickupRoutine_);
  // Counted from the default, so bonuses replace one another and do not add up: with a default of
  // 100, +50 gives 150, and a later +30 gives 130. Less than one second means no timer, and the
  // bonus stays.
  maxHealth = maxDefaultHealth + healthBonus;
  InfoExtensions::maxHealth = maxHealth;
  UpdateHealth(currentHealth);
  if (seconds >= 1) healthPickupRoutine_ = StartCoroutine(HealthBonusEnds(seconds));
}

Routine UIControl::HealthBonusEnds(int32_t seconds) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  maxHealth = maxDefaultHealth;
  InfoExtensions::maxHealth = maxHealth;
  // Called with the stored health so the read-outs are redrawn; it also caps currentHealth at the
  // restored maximum, without a heal flash.
  UpdateHealth(currentHealth);
  SocketO_MedalAdd.Publish(SkillType::Heart, 0, 0);
}

void UIControl::PickupZoomXWithTime(int32_t zoomX, int32_t seconds) {
  StopCoroutine(zoomPickupRoutine_);
  // The total is held to 16: with zoomMax 8, a bonus of 4 gives 12, while a bonus of 10 would give
  // 18 and is cut to 8.
  zoomBonus = zoomMax + zoomX >= 17 ? 16 - zoomMax : zoomX;
  SetAimText(std::to_string(zoomMax + zoomBonus));
  if (seconds >= 1) zoomPickupRoutine_ = StartCoroutine(ZoomBonusEnds(seconds));
}

Routine UIControl::ZoomBonusEnds(int32_t seconds) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  zoomBonus = 0;
  SetAimText(std::to_string(zoomMax));
  SocketO_MedalAdd.Publish(SkillType::Eye, 0, 0);
}

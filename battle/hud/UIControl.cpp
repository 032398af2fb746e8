#include "battle/hud/UIControl.h"

#include <cmath>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/UIRemotePlayerInfo.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIControlLinks.h"
#include "battle/mode/UIShoreHold.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"
#include "engine/ui/TouchControls.h"
#include "services/app/KorvaneAnalytics.h"

using VelmorFW::EventDriven::Bind;

namespace {
// An enemy's overhead tag follows the aiming and the local player's death on the scene's controls.
class ControlsForTags : public BotTagControls {
 public:
  void Link(UIRemotePlayerInfo& tag) override {
    using VelmorFW::EventDriven::TED_CallMessage;
    if (Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true)) {
      controls->SocketO_Aim.AddListener(Bind<&TED_CallMessage<bool>::Call>(&tag.SocketO_Aim));
      controls->SocketO_LocalPlayerDeadBool.AddListener(
          Bind<&TED_CallMessage<bool>::Call>(&tag.SocketO_LocalPlayerDead));
    }
  }
  void LinkHealth(EnemyHealth& health) override {
    using VelmorFW::EventDriven::TED_CallMessage;
    if (Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true))
      controls->SocketO_Aim.AddListener(Bind<&TED_CallMessage<bool>::Call>(&health.SocketO_Aim));
  }
  bool Aiming() override {
    Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
    return controls && controls->SocketO_GetAim.Call();
  }
};
// The places on the controls panel under a screen, as the main mode's panel lines up with them.
class PanelPlaces : public ControlsPlaces {
 public:
  Ref<RectTransform> FireRocket(const Ref<GameObject>& screen) override {
    Ref<UIControl> controls = screen->GetComponentInChildren<UIControl>(true);
    return controls ? controls->fireRocketControls : nullptr;
  }
  Ref<RectTransform> Crouch(const Ref<GameObject>& screen) override {
    Ref<UIControl> controls = screen->GetComponentInChildren<UIControl>(true);
    return controls ? controls->crouch : nullptr;
  }
};
// Served from the program's start: a program that has battle controls links this file.
[[maybe_unused]] const bool g_served = (BotTagControls::Install(std::make_shared<ControlsForTags>()), true);
[[maybe_unused]] const bool g_placesServed = (ControlsPlaces::Install(std::make_shared<PanelPlaces>()), true);
}  // namespace
namespace M = Korvane::ConfigData::Models;

namespace {
Ref<GameObject> ParentOf(const Ref<RectTransform>& rect) {
  if (!rect || !rect->Parent()) return Ref<GameObject>();
  return rect->Parent()->GetGameObject();
}
}  // namespace

// ---- start-up and tear-down

void UIControl::Awake() {
  try {
    Ref<M::BattleConfig> battle = ConfigDataHelper::data ? ConfigDataHelper::data->BattleConfig : nullptr;
    if (swapText) swapText->SetText(std::to_string(battle->SwapCoolingDown) + "s");
  } catch (const std::exception&) {
  }
  OnJoystickChange(Config::ToggleMoveableJoystick);
  Ref<WeaponData> weapon = Config::PlayerData ? Config::PlayerData->GetWeaponData() : nullptr;
  InitZoom(weapon);
  UpdatePiercingBadges(weapon, true, true);
  Show(effectObj, false);
  LoadCustomControl();
  Listen(true);
}

void UIControl::OnDestroy() {
  if (links_) links_->Unlink();
  links_.reset();
  Listen(false);
  StopAllCoroutines();
  Dispose();
}

void UIControl::Dispose() {
  SocketO_Aim.RemoveAllListener();
  SocketO_Crouch.RemoveAllListener();
  SocketO_AimSetting.RemoveAllListener();
  SocketO_Reload.RemoveAllListener();
  SocketO_ShowManagerWeapon.RemoveAllListener();
  SocketO_UsePiercing.RemoveAllListener();
  SocketO_UseThermal.RemoveAllListener();
  for (Void<>* m : {&SocketO_UseHealthKit, &SocketO_HealthKitClick, &SocketO_UseBandageKit, &SocketO_BandageKitStart,
                    &SocketO_BandageKitClick, &SocketO_Radar, &SocketO_LocalPlayerDead, &SocketO_SwapClicked})
    m->RemoveAllListener();
  SocketO_AddSupportItem.RemoveAllListener();
  SocketO_Swap.RemoveAllListener();
  SocketO_GameKitStart.RemoveAllListener();
  SocketO_HealthVal.RemoveAllListener();
  SocketO_MedalAdd.RemoveAllListener();
  SocketO_LocalPlayerDeadBool.RemoveAllListener();
  SocketO_DisableRaycast.RemoveAllListener();
  SocketO_ActiveJoystick.RemoveAllListener();
  for (Condition* c :
       {&SocketO_ConditionAction, &SocketO_ConditionAim, &SocketO_ConditionUseBandage, &SocketO_ConditionUseFinder})
    c->RemoveAllListener();
  SocketO_GetCurrentRound.UnRegister();
}

void UIControl::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  Ref<UIControl> self = GetComponent<UIControl>();
  auto click = [on](const Ref<Button>& button, UiCall<> call) {
    if (!button) return;
    if (on)
      button->onClick.AddListener(std::move(call));
    else
      button->onClick.RemoveListener(call);
  };
  click(aimButton, UiCall<>::Bind<&UIControl::AimClicked>(self));
  click(reloadButton, UiCall<>::Bind<&UIControl::ReloadClicked>(self));
  click(healthKitButton, UiCall<>::Bind<&UIControl::HealthKitClicked>(self));
  click(bandageButton, UiCall<>::Bind<&UIControl::BandageClicked>(self));
  click(radarButton, UiCall<>::Bind<&UIControl::RadarClicked>(self));
  click(callSupportButton, UiCall<>::Bind<&UIControl::CallSupportClicked>(self));
  click(settingButton, UiCall<>::Bind<&UIControl::SettingClicked>(self));
  if (aimSetting) {
    auto slid = UiCall<float>::Bind<&UIControl::OnAimSettingChanged>(self);
    if (on)
      aimSetting->onValueChanged.AddListener(slid);
    else
      aimSetting->onValueChanged.RemoveListener(slid);
  }
  if (!on) {
    for (auto* m : {&SocketO_UpdateHealth, &SocketO_DefaultHealth, &SocketO_UpdateHealthKit, &SocketO_UpdateBandageKit,
                    &SocketO_UpdateWallPiercing, &SocketO_UpdateArmorPiercing, &SocketO_ChangeWeapon, &SocketO_NewRound,
                    &SocketO_IsPause, &SocketO_UpdatePiercing})
      m->UnRegister();
    for (auto* m : {&SocketO_DBNO, &SocketO_SetAimClicked, &SocketO_ThermalClicked, &SocketO_RemoteRescueAction})
      m->UnRegister();
    for (auto* m : {&SocketO_PickupSuccess, &SocketO_DisableAim, &SocketO_EnableAim, &SocketO_ChangeWeaponClicked,
                    &SocketO_PickupFinder, &SocketO_Fire})
      m->UnRegister();
    SocketO_UpdateAmmo.UnRegister();
    SocketO_UpdateDamage5.UnRegister();
    SocketO_UpdateDamage10.UnRegister();
    SocketO_PickupFinders.UnRegister();
    SocketO_BulletDropHit.UnRegister();
    SocketO_SetAimSetting.UnRegister();
    SocketO_UpdateThermal.UnRegister();
    SocketO_ShowSupportItem.UnRegister();
    SocketO_GoFriend.UnRegister();
    SocketO_PickupHealthWithTime.UnRegister();
    SocketO_PickupZoomXWithTime.UnRegister();
    SocketO_GetMaxHealth.UnRegister();
    SocketO_ConditionUseRepairKit.UnRegister();
    SocketO_HealthKitCoolDown.UnRegister();
    SocketO_GetAim.UnRegister();
    Config::OnCustomControlChange.RemoveListener(Bind<&UIControl::OnCustomControlChange>(this));
    Config::OnJoystickChange.RemoveListener(Bind<&UIControl::OnJoystickChange>(this));
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
      client->OnReliabilityChanged.RemoveListener(Bind<&UIControl::OnReliabilityChanged>(this));
    return;
  }
  SocketO_UpdateHealth.Register(Bind<&UIControl::UpdateHealth>(this));
  SocketO_DefaultHealth.Register(Bind<&UIControl::DefaultHealth>(this));
  SocketO_DBNO.Register(Bind<&UIControl::DBNO>(this));
  SocketO_UpdateAmmo.Register(Bind<&UIControl::UpdateAmmo>(this));
  SocketO_UpdateHealthKit.Register(Bind<&UIControl::UpdateHealthKit>(this));
  SocketO_UpdateBandageKit.Register(Bind<&UIControl::UpdateBandageKit>(this));
  SocketO_UpdateDamage5.Register(Bind<&UIControl::UpdateDamage5>(this));
  SocketO_UpdateDamage10.Register(Bind<&UIControl::UpdateDamage10>(this));
  SocketO_UpdateWallPiercing.Register(Bind<&UIControl::UpdateWallPiercing>(this));
  SocketO_UpdateArmorPiercing.Register(Bind<&UIControl::UpdateArmorPiercing>(this));
  SocketO_BulletDropHit.Register(Bind<&UIControl::BulletDropHit>(this));
  SocketO_PickupSuccess.Register(Bind<&UIControl::AimClicked>(this));
  SocketO_SetAimSetting.Register(Bind<&UIControl::SetAimSetting>(this));
  SocketO_SetAimClicked.Register(Bind<&UIControl::SetAimClicked>(this));
  SocketO_DisableAim.Register(Bind<&UIControl::DisableAim>(this));
  SocketO_EnableAim.Register(Bind<&UIControl::EnableAim>(this));
  SocketO_ThermalClicked.Register(Bind<&UIControl::ThermalClicked>(this));
  SocketO_ChangeWeapon.Register(Bind<&UIControl::OnChangeWeapon>(this));
  SocketO_ChangeWeaponClicked.Register(Bind<&UIControl::OnChangeWeaponClicked>(this));
  SocketO_NewRound.Register(Bind<&UIControl::NewRound>(this));
  SocketO_IsPause.Register(Bind<&UIControl::IsPause>(this));
  SocketO_PickupFinders.Register(Bind<&UIControl::PickupFinders>(this));
  SocketO_PickupFinder.Register(Bind<&UIControl::PickupFinder>(this));
  SocketO_ShowSupportItem.Register(Bind<&UIControl::ShowSupportItem>(this));
  SocketO_GoFriend.Register(Bind<&UIControl::GoFriend>(this));
  SocketO_PickupHealthWithTime.Register(Bind<&UIControl::PickupHealthWithTime>(this));
  SocketO_PickupZoomXWithTime.Register(Bind<&UIControl::PickupZoomXWithTime>(this));
  SocketO_GetMaxHealth.Register(Bind<&UIControl::GetMaxHealth>(this));
  SocketO_ConditionUseRepairKit.Register(Bind<&UIControl::ConditionUseRepairKit>(this));
  SocketO_HealthKitCoolDown.Register(Bind<&UIControl::HealthKitCoolDown>(this));
  SocketO_GetAim.Register(Bind<&UIControl::GetAim>(this));
  Config::OnCustomControlChange.AddListener(Bind<&UIControl::OnCustomControlChange>(this));
  Config::OnJoystickChange.AddListener(Bind<&UIControl::OnJoystickChange>(this));
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->OnReliabilityChanged.AddListener(Bind<&UIControl::OnReliabilityChanged>(this));
}

// ---- the hub's operations and the plain buttons

void UIControl::ActiveControllGroups(bool active) {
  if (ControllGroups.empty()) return;
  const bool left = Config::GetLeftControl(true);
  Show(ControllGroups[0], left && active);
  if (ControllGroups.size() > 1) Show(ControllGroups[1], !left && active);
}

bool UIControl::GetSetting() const { return settingObj && settingObj->ActiveInHierarchy(); }

void UIControl::ActiveSetting(bool active) { Show(settingObj, active); }

void UIControl::CrouchClicked() {
  if (!SocketO_ConditionAction.IsCan()) return;
  isCrouching = !isCrouching;
  SocketO_Crouch.Publish(isCrouching);
}

void UIControl::ReloadClicked() {
  if (SocketO_ConditionAction.IsCan()) SocketO_Reload.Publish();
}

void UIControl::ThermalClicked(bool on) {
  if (IsTutorial()) return;
  if (on && !isAiming) AimClicked();
  SocketO_UseThermal.Publish(on);
}

void UIControl::NewRound(int32_t round) {
  if (round == -1) SocketO_Swap.Publish(false);
  if (isAiming) AimToggle();
}

void UIControl::IsPause(int32_t value) {
  if (!IsTutorial()) return;
  const bool on = value != 0;
  Show(Ref<Component>(fireRocketControls), on);
  Show(Ref<Component>(fire2Controls), on && !isFlexible);
  Show(Ref<Component>(joystickFire), on);
  Show(Ref<Component>(joystickFire2), on);
  for (const Ref<RectTransform>& stick : {joystickFire, joystickFire2})
    if (Ref<GameObject> parent = ParentOf(stick))
      for (const Ref<VirtualJoystick>& j : parent->GetComponentsInChildren<VirtualJoystick>(true)) j->SetEnabled(on);
}

void UIControl::OnJoystickChange(bool movable) {
  if (!joystickFire || !joystickFire2 || !fire2Controls) return;
  isFlexible = movable;
  Show(ParentOf(joystickFire), movable);
  Show(ParentOf(joystickFire2), movable);
  Show(Ref<Component>(fireControls), !movable);
  Show(Ref<Component>(fire2Controls), !movable);
  Show(Ref<Component>(fire3Controls), !movable);
}

// ---- aim and zoom

void UIControl::AimClicked() {
  if (!SocketO_ConditionAction.IsCan()) return;
  AimToggle();
}

void UIControl::AimToggle() {
  if (!SocketO_ConditionAim.IsCan()) return;
  SetAimClicked(!isAiming);
}

void UIControl::SetAimClicked(bool aiming) {
  isAiming = aiming;
  SocketO_Aim.Publish(isAiming);
  Show(Ref<Component>(crosshair), !isAiming);
  if (scopeFx) scopeFx->SetBool("IsZoom", isAiming);
  ShowZoomSlider();
  if (aimButton && aimButton->GetTransform()->ChildCount() > 0)
    if (Ref<Image> face = aimButton->GetTransform()->GetChild(0)->GetComponent<Image>())
      face->sprite = aimButtonSprites[isAiming ? 0 : 1];
}

void UIControl::DisableAim() {
  if (isAiming) AimToggle();
}

void UIControl::EnableAim() {
  if (!isAiming) AimToggle();
}

void UIControl::ShowZoomSlider() { Show(Ref<Component>(aimSetting), isAiming && zoomMax + zoomBonus > 0); }

void UIControl::SetAimText(const std::string& zoom) {
  if (aimText) aimText->SetText(zoom + "X");
}

void UIControl::InitZoom(const Ref<WeaponData>& weaponData) {
  if (!weaponData) return;
  Ref<M::Weapon> weapon = ConfigDataHelper::data ? ConfigDataHelper::GetWeaponById(weaponData->WeaponId) : nullptr;
  if (!weapon || !weapon->LevelUpgradeInfos || weaponData->Level == 0) return;
  int32_t zoom = weapon->GunAttribute ? weapon->GunAttribute->ZoomX : 0;
  const int32_t levels = std::min<int32_t>(weaponData->Level, static_cast<int32_t>(weapon->LevelUpgradeInfos->size()));
  for (int32_t i = 0; i < levels; ++i) {
    const Ref<M::WeaponUpgradeLevelInfo>& info = (*weapon->LevelUpgradeInfos)[static_cast<size_t>(i)];
    if (info && info->GunAttribute) zoom += info->GunAttribute->ZoomX;
  }
  zoomMax = zoom;
  SetAimText(std::to_string(zoomMax + zoomBonus));
  ShowZoomSlider();
}

void UIControl::OnAimSettingChanged(float value) {
  SocketO_AimSetting.Publish(value);
  const int32_t z = zoomMax + zoomBonus;
  // Rounded to one decimal, halves to even.
  const double step = std::nearbyint(static_cast<double>(z - 1) * value / Config::AimSetting * 10.0) / 10.0;
  SetAimText(NumberFormat::Format(static_cast<double>(z) + step, "0.#######"));
}

void UIControl::SetAimSetting(float value) {
  if (aimSetting) aimSetting->SetValue(value);
}

void UIControl::StartWeaponChange() {
  StopCoroutine(weaponChangeRoutine_);
  weaponChangeRoutine_ = StartCoroutine(DelayWeaponChange());
}

Routine UIControl::DelayWeaponChange() {
  co_await WaitForSeconds(0.1f);
  Ref<WeaponData> weapon = Config::PlayerData ? Config::PlayerData->GetWeaponData() : nullptr;
  InitZoom(weapon);
  UpdatePiercingBadges(weapon, true, true);
  if (UIMoreDamage) UIMoreDamage->ChangeWeapon(weapon);
}

// ---- shared helpers

bool UIControl::TextReadsZero(const Ref<Text>& text) { return text && text->GetText().ValueOr("") == "0"; }

bool UIControl::IsTutorial() { return Config::PlayerData && Config::PlayerData->IsTutorialMode(); }

void UIControl::LogEvent(const char* name) {
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent(name);
}

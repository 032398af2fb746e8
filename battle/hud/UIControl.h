#pragma once
// The player's touch controls on the battle screen and their read-outs: aim and zoom, crouch,
// reload, weapon change and settings, the fire buttons or the movable fire sticks, the left- or
// right-handed group, the health kit, bandage, finder, support and friend-swap buttons with their
// cooldown overlays, the timed health and zoom pick-ups, and the health, ammunition, kit,
// damage, piercing and armour read-outs. Presses become messages to the player's rig; what the
// rig reports comes back as commands; the layout the player saved is read from the stored
// preferences at start and whenever the layout editor saves. The component also owns the
// player's maximum health for the battle. Every message is a field named SocketO_<Name>,
// whatever its direction; the battle's wiring links them. Main loop only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/core/Routine.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/TED_ConditionMessage.h"

class ArmorSliderController;
class HPSliderController;
class ItemValueController;
class UIMoreDamage;
class UIControlLinks;

class UIControl : public Component, public BattleMessageKinds {
 public:
  using PackageDropConfig = Korvane::ConfigData::Models::PackageDropConfig;
  using ArmorData = Korvane::ConfigData::Models::ArmorData;
  using WeaponData = Korvane::ConfigData::Models::WeaponData;
  using SkillType = Korvane::ConfigData::Enums::SkillType;
  using Callback = VelmorFW::EventDriven::Delegate<void()>;
  using Condition = VelmorFW::EventDriven::TED_ConditionMessage;

  // ---- scene references (the battle screen's template sets them)
  Ref<Text> healthText, ammoText, healthKitText, bandageKitText, finderText, swapText, aimText, txt_Countdown,
      txt_Status;
  Ref<Button> aimButton, reloadButton, healthKitButton, bandageButton, radarButton, callSupportButton, settingButton;
  Ref<::HPSliderController> HPSliderController;
  Ref<ArmorSliderController> HASliderController, BASliderController;
  Ref<ItemValueController> PiercingWall, PiercingArmor;
  Ref<::UIMoreDamage> UIMoreDamage;
  Ref<Image> radarImage, healthImage, bandageImage, crosshair, sp_ItemLoading;
  Ref<Slider> aimSetting;
  Ref<Animator> scopeFx, bulletDropHitAnimator;
  std::array<Ref<UiSprite>, 2> aimButtonSprites;
  Ref<GameObject> settingObj, effectObj, ItemLoading;
  std::vector<Ref<GameObject>> ControllGroups;
  Ref<RectTransform> zooms, zoomXs, healthKits, fireControls, fire2Controls, fire3Controls, fireRocketControls, crouch,
      changeWeapon, SwitchButton, reloadWeapon, joystickFire, joystickFire2;
  std::array<AudioClipRef, 3> supportAudioClips;

  // ---- state
  bool isAiming = false;
  bool isCrouching = false;
  int32_t zoomMax = 0;
  int32_t zoomBonus = 0;
  int32_t wallPiercing = 0, armorPiercing = 0;
  int32_t currentHealth = 100, maxHealth = 100, maxDefaultHealth = 100;
  Ref<PackageDropConfig> currentPackageDropConfig;
  bool isFlexible = false;
  float timeEffect = 1;
  int hit = Animator::StringToHash("hit");

  // ---- messages: read-outs
  Call<int32_t> SocketO_UpdateHealth;
  Call<int32_t> SocketO_DefaultHealth;
  Call<bool> SocketO_DBNO;
  Call<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;
  Call<int32_t> SocketO_UpdateHealthKit;
  Call<int32_t> SocketO_UpdateBandageKit;
  Call<int32_t, bool> SocketO_UpdateDamage5, SocketO_UpdateDamage10;
  Call<int32_t> SocketO_UpdateWallPiercing, SocketO_UpdateArmorPiercing;
  Call<Vector3> SocketO_BulletDropHit;
  // ---- messages: aim, weapons, rounds
  Call<> SocketO_PickupSuccess;
  Call<float> SocketO_SetAimSetting;
  Call<bool> SocketO_SetAimClicked;
  Call<> SocketO_DisableAim, SocketO_EnableAim;
  Call<bool> SocketO_ThermalClicked;
  Call<int32_t> SocketO_ChangeWeapon;
  Call<> SocketO_ChangeWeaponClicked;
  Call<int32_t> SocketO_NewRound;
  Call<int32_t> SocketO_IsPause;
  // ---- messages: timed side
  Call<int32_t, bool> SocketO_PickupFinders;
  Call<> SocketO_PickupFinder;
  Call<Ref<PackageDropConfig>> SocketO_ShowSupportItem;
  Call<Ref<Button>, Ref<Image>> SocketO_GoFriend;
  Call<int32_t, int32_t> SocketO_PickupHealthWithTime;
  Call<int32_t, int32_t> SocketO_PickupZoomXWithTime;
  // Accepted, without effect.
  Call<int32_t> SocketO_UpdatePiercing;
  Call<float> SocketO_UpdateThermal;
  Call<> SocketO_Fire;
  Call<bool> SocketO_RemoteRescueAction;
  // ---- queries owned here and asked here
  Query<int32_t> SocketO_GetMaxHealth;
  Query<bool> SocketO_ConditionUseRepairKit;
  Query<bool> SocketO_HealthKitCoolDown;
  Query<bool> SocketO_GetAim;
  Query<int32_t> SocketO_GetCurrentRound;
  Condition SocketO_ConditionAction, SocketO_ConditionAim, SocketO_ConditionUseBandage;
  // ---- events
  Void<bool> SocketO_Aim;
  Void<bool> SocketO_Crouch;
  Void<float> SocketO_AimSetting;
  Void<> SocketO_Reload;
  Void<> SocketO_ShowManagerWeapon;
  Void<bool> SocketO_UsePiercing, SocketO_UseThermal;
  Void<> SocketO_UseHealthKit, SocketO_HealthKitClick, SocketO_UseBandageKit, SocketO_BandageKitStart,
      SocketO_BandageKitClick, SocketO_Radar;
  Void<Ref<PackageDropConfig>> SocketO_AddSupportItem;
  Void<bool> SocketO_Swap;
  Void<int32_t> SocketO_GameKitStart;
  Void<float> SocketO_HealthVal;
  Void<SkillType, int32_t, int32_t> SocketO_MedalAdd;
  // Relays for the hub and the player wiring; never published or asked here.
  Void<> SocketO_LocalPlayerDead;
  Void<bool> SocketO_LocalPlayerDeadBool;
  Void<> SocketO_SwapClicked;
  Void<bool> SocketO_DisableRaycast;
  Void<int32_t> SocketO_ActiveJoystick;
  Condition SocketO_ConditionUseFinder;

  // ---- operations of the hub and of the scene's buttons
  void ActiveControllGroups(bool active);
  bool GetSetting() const;
  void ActiveSetting(bool active);
  void PiercingClicked(bool on) { SocketO_UsePiercing.Publish(on); }
  void SwapClicked() {}
  void RescueClicked() { SocketO_ConditionAction.IsCan(); }
  void CrouchClicked();
  void ChangeWeaponButtonClicked() { SocketO_ShowManagerWeapon.Publish(); }
  void Dispose();

  // ---- aim and zoom
  void AimClicked();
  void AimToggle();
  void SetAimClicked(bool aiming);
  void DisableAim();
  void EnableAim();
  void OnAimSettingChanged(float value);
  void SetAimSetting(float value);
  void ThermalClicked(bool on);
  void ReloadClicked();
  void SettingClicked() { ActiveSetting(true); }
  void OnChangeWeapon(int32_t) { StartWeaponChange(); }
  void OnChangeWeaponClicked() { StartWeaponChange(); }
  void NewRound(int32_t round);
  void IsPause(int32_t value);
  bool GetAim() { return isAiming; }

  // ---- layouts
  void OnJoystickChange(bool movable);
  void OnCustomControlChange() { LoadCustomControl(); }
  void LoadCustomControl();
  // A stored position or scale: two numbers separated by one space, each read with the invariant
  // culture when it holds a ".", else with the device's; (1, 1) when either part fails.
  static Vector2 ParseStoredPair(std::string_view text);

  // ---- timed side
  int32_t FinderAmount() const { return finderAmount_; }
  void SetFinderAmount(int32_t value);
  Routine CoolingDownLoadingWithAction(Ref<Image> image, float castTime, bool action, Callback callback);
  Routine CoolingDownLoading(Ref<Image> image, float castTime, bool action) {
    return CoolingDownLoadingWithAction(std::move(image), castTime, action, Callback());
  }
  Routine CoolingDown(float castTime, Callback callback, Str status, bool checkAction);
  Routine SimpleCoolingDown(float seconds, Callback callback);
  // The player moves, holds fire or holds a fire stick.
  static bool IsAction();
  void HealthKitClicked();
  void BandageClicked();
  void RadarClicked();
  void CallSupportClicked();
  void PickupFinders(int32_t amount, bool isBoss);
  void PickupFinder() { SocketO_Radar.Publish(); }
  void ShowSupportItem(Ref<PackageDropConfig> config);
  void GoFriend(Ref<Button> button, Ref<Image> image);
  void PickupHealthWithTime(int32_t healthBonus, int32_t seconds);
  void PickupZoomXWithTime(int32_t zoomX, int32_t seconds);
  bool HealthKitCoolDown() { return healthImage && healthImage->FillAmount() != 0; }

  // ---- read-outs
  void DefaultHealth(int32_t value);
  void UpdateHealth(int32_t health);
  void DBNO(bool downed);
  void UpdateAmmo(int32_t weaponId, int32_t current, int32_t total, bool reload);
  void UpdateHealthKit(int32_t count);
  void UpdateBandageKit(int32_t count);
  void UpdateDamage5(int32_t value, bool newPickup);
  void UpdateDamage10(int32_t value, bool newPickup);
  void UpdateWallPiercing(int32_t value);
  void UpdateArmorPiercing(int32_t value);
  void BulletDropHit(Vector3 point);
  void OnReliabilityChanged(List<Ref<ArmorData>> armors);
  int32_t GetMaxHealth() { return maxHealth; }
  bool ConditionUseRepairKit() { return currentHealth != maxHealth; }
  // The piercing badges of the weapon; both hidden without its data or record.
  void UpdatePiercingBadges(const Ref<WeaponData>& weaponData, bool newArmor, bool newWall);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class UIControlLinks;
  void Listen(bool on);
  void ShowZoomSlider();
  void InitZoom(const Ref<WeaponData>& weaponData);
  void StartWeaponChange();
  Routine DelayWeaponChange();
  Routine HealFlash();
  Routine SupportCall();
  Routine SwapAfter(float pressedAt);
  Routine HealthBonusEnds(int32_t seconds);
  Routine ZoomBonusEnds(int32_t seconds);
  void OnSwapCooled();
  void OnBandageCast();
  void ApplyStoredControl(const Ref<RectTransform>& rect, std::string_view position, std::string_view scale,
                          std::string_view alpha);
  void SetAimText(const std::string& zoom);
  static void Show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
  }
  static void Show(const Ref<Component>& part, bool on) {
    if (part) part->GetGameObject()->SetActive(on);
  }
  static bool Empty(const Ref<Image>& image) { return !image || image->FillAmount() == 0; }
  static bool TextReadsZero(const Ref<Text>& text);
  static bool IsTutorial();
  static void LogEvent(const char* name);

  std::shared_ptr<UIControlLinks> links_;
  int32_t finderAmount_ = 0;
  bool listening_ = false;
  Ref<Button> swapButton_;
  Coroutine healthKitRoutine_, bandageRoutine_, bandageCastRoutine_, radarRoutine_, swapRoutine_, swapWaitRoutine_,
      healthPickupRoutine_, zoomPickupRoutine_, weaponChangeRoutine_, flashRoutine_, supportRoutine_;
  // One end-of-frame wait for every cooldown step.
  WaitForEndOfFrame endOfFrame_;
};

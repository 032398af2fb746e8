#pragma once
// The local player's battle inventory: the weapons carried into the battle and their models,
// switching, reload and aim requests, the ammunition display, and the counted kits and boosts
// (damage, piercing, spread, reload time, firing rate) that the shooter asks for on each shot.
// The weapons fire and reload themselves and report their ammunition back. Main loop only.
#include <cstdint>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/player/RigLinks.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

class CameraRotate;
class LocalWeapon;
class PlayerShooter;
class WeaponParts;

class PlayerInventory : public Component, public BattleMessageKinds {
 public:
  using WeaponData = Korvane::ConfigData::Models::WeaponData;

  Ref<Transform> gunSpring;
  int32_t m_amountAmmo = 0;
  int32_t m_currentAmmo = 0;
  Ref<Camera> weaponcamera;
  Ref<LocalWeapon> currentWeapon;
  Ref<LocalWeapon> secondWeapon;
  std::vector<Ref<LocalWeapon>> weapons;
  std::vector<Ref<WeaponData>> weaponDatas;
  bool aimClick = false;
  Ref<WeaponData> currentWeaponData;

  // Weapon side.
  Call<> SocketO_Reload;
  Call<bool> SocketO_Aim;
  Call<float> SocketO_AimSetting;
  Call<bool> SocketO_Dead;
  Call<bool> SocketO_DBNO;
  Call<int32_t> SocketO_PickupWeapon;
  Value<Ref<WeaponData>> SocketO_WeaponData;
  Value<bool> SocketI_IsReload;
  Call<> SocketO_ChangeWeaponClicked;
  Call<int32_t> SocketO_ChangeWeapon;
  Query<bool> SocketO_ConditionAction;
  Query<bool> SocketO_ConditionAim;
  Query<bool> SocketO_ConditionChangeWeapon;
  Call<> SocketO_PreviewTargetDone;
  Query<int32_t> SocketO_GetWeapon;
  Call<bool> SocketO_ExplosionClicked;
  Call<int32_t> SocketO_PickupAmmo;
  Query<Ref<Transform>> SocketO_GetRotationX;
  Query<Ref<Transform>> SocketO_GetRotationY;
  Call<Vector3> SocketO_ShowEndPoint;
  Call<int32_t> SocketO_NewRound;
  Call<bool> SocketO_TutorialFire;
  Call<bool> SocketO_TutorialFire2;
  Query<bool> SocketO_IsOutOfAmmo;
  Call<bool> SocketO_AutoFire;
  Call<bool> SocketO_FireAssist;
  Query<Ref<PlayerShooter>> SocketI_GetPlayerShooter;
  Query<Ref<CameraRotate>> SocketI_GetCameraRotate;
  // Weapon id, loaded, reserve, reloading.
  Void<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;
  Void<Ref<WeaponData>> SocketO_WeaponChanged;
  Void<float> SocketO_PlayerSpeedChanged;
  Void<Ref<LocalWeapon>> SocketO_InitWeapon;
  Void<float> SocketO_MachineGunReload;
  Void<> SocketO_WeaponReload;

  // Kits and boosts.
  Call<> SocketO_UseHealthKit;
  Call<> SocketO_UseBandageKit;
  Call<int32_t, bool> SocketO_PickupHealthKits;
  Call<int32_t, bool> SocketO_PickupBandages;
  Call<int32_t> SocketO_PickupRockets;
  Call<int32_t> SocketO_PickupGrenades;
  Call<int32_t> SocketO_Pickup5Damage;
  Call<int32_t> SocketO_Pickup10Damage;
  Call<int32_t> SocketO_PickupWallPiercing;
  Call<int32_t> SocketO_PickupArmorPiercing;
  Call<int32_t, int32_t> SocketO_PickupWallPiercingWithTime;
  Call<int32_t, int32_t> SocketO_PickupArmorPiercingWithTime;
  Call<float, int32_t> SocketO_PickupInaccuracyWithTime;
  Call<float, int32_t> SocketO_PickupReloadTimeWithTime;
  Call<float, int32_t> SocketO_PickupFiringRateWithTime;
  Call<int32_t> SocketO_PickupRHArmor;
  Call<int32_t> SocketO_PickupRBArmor;
  Call<int32_t> SocketO_PickupHeadArmor;
  Call<int32_t> SocketO_PickupBodyArmor;
  Call<int32_t, int32_t> SocketO_PickupTicket;
  Call<int32_t, int32_t> SocketO_PickupZoomXWithTime;
  Call<> SocketO_BandageKitStart;
  Call<int32_t> SocketO_GameKitStart;
  Call<Ref<Korvane::ConfigData::Models::PackageDropConfig>> SocketO_AddSupportItem;
  Void<> SocketO_ZoomXClose;
  Query<int32_t> SocketO_GetMoreDamage;
  Query<int32_t> SocketO_GetWallPiercing;
  Query<int32_t> SocketO_GetArmorPiercing;
  Query<float> SocketO_GetInaccuracy;
  Value<int32_t> SocketI_HealthValue;
  Query<int32_t> SocketI_GetMaxHealth;
  Void<int32_t> SocketO_UpdateHealthKit;
  Void<int32_t> SocketO_UpdateBandageKit;
  Void<int32_t, bool> SocketO_UpdateDamage5;
  Void<int32_t, bool> SocketO_UpdateDamage10;
  Void<int32_t> SocketO_UpdateWallPiercing;
  Void<int32_t> SocketO_UpdateArmorPiercing;
  // The main mode's repair kits.
  Call<> SocketO_UseRepairKit;
  Call<int32_t, Korvane::ConfigData::Enums::BoosterType> SocketO_MoreSuppoter;
  Void<int32_t> SocketO_UpdateRepairKit;

  // Called by the weapons.
  void InitCurrentWeaponAmmo(int32_t amountAmmo, int32_t currentAmmo, int32_t weaponId) {
    UpdateCurrentWeaponAmmo(amountAmmo, currentAmmo, weaponId, false);
  }
  void UpdateCurrentWeaponAmmo(int32_t amountAmmo, int32_t currentAmmo, int32_t weaponId, bool reload);
  void ReloadEvent(float time) { SocketO_MachineGunReload.Publish(time); }
  void WeaponReload() { SocketO_WeaponReload.Publish(); }
  float GetReloadTime() const;
  float GetFiringRate() const;

  // Behind the messages.
  void Reload();
  void Aim(bool on);
  void AimSetting(float value);
  void OnPlayerDead(bool isDead);
  void OnPlayerDBNO(bool isDBNO);
  void PickupWeapon(int32_t) {}
  Ref<WeaponData> GetWeaponData() { return currentWeaponData; }
  bool GetWeaponReload();
  void ChangeWeaponClicked();
  void HandleChangeWeapon(int32_t weaponId);
  void ChangeWeapon(int32_t index);
  bool ConditionAction();
  bool ConditionAim();
  bool ConditionChangeWeapon();
  void OnPreviewTargetDone();
  int32_t GetWeapon() { return static_cast<int32_t>(weapons.size()); }
  void OnExplosionClicked(bool on);
  void HandlePickupAmmo(int32_t amount);
  Ref<Transform> GetRotationX();
  Ref<Transform> GetRotationY();
  void OnShowEndPoint(Vector3 point);
  void OnNewRound(int32_t) {}
  void OnTutorialFire(bool on);
  void OnTutorialFire2(bool on);
  bool IsReloading();
  void OnAutoFire(bool on);
  void OnFireAssist(bool on);

  int32_t HealthKitAmount() const { return healthKitAmount_; }
  void SetHealthKitAmount(int32_t v);
  int32_t BandageKitAmount() const { return bandageKitAmount_; }
  void SetBandageKitAmount(int32_t v);
  int32_t Damage5Amount() const { return damage5Amount_; }
  void SetDamage5Amount(int32_t v);
  int32_t Damage10Amount() const { return damage10Amount_; }
  void SetDamage10Amount(int32_t v);
  int32_t WallPiercing() const { return wallPiercing_; }
  void SetWallPiercing(int32_t v);
  int32_t ArmorPiercing() const { return armorPiercing_; }
  void SetArmorPiercing(int32_t v);
  int32_t RepairKitAmount() const { return repairKitAmount_; }
  void SetRepairKitAmount(int32_t v);
  // The battle's repair-kit allowance, computed on the first read and kept.
  int32_t MaxRepairKit();

  void UseHealthKit();
  void UseBandageKit();
  void HandlePickupHealthKit(int32_t amount, bool isBoss);
  void HandlePickupBandage(int32_t amount, bool isBoss);
  void HandlePickup10Damage(int32_t amount);
  void HandlePickup5Damage(int32_t amount);
  void HandlePickupWallPiercing(int32_t power) { HandlePickupWallPiercingWithTime(power, 0); }
  void HandlePickupArmorPiercing(int32_t power) { HandlePickupArmorPiercingWithTime(power, 0); }
  void HandlePickupWallPiercingWithTime(int32_t power, int32_t time);
  void HandlePickupArmorPiercingWithTime(int32_t power, int32_t time);
  void HandlePickupInaccuracyWithTime(float factor, int32_t time);
  void HandlePickupReloadTimeWithTime(float factor, int32_t time);
  void HandlePickupFiringRateWithTime(float factor, int32_t time);
  void HandlePickupInaccuracy(float value) { inaccuracy_ = value; }
  void HandlePickupArmor(int32_t) {}
  void HandlePickupRocket(int32_t amount);
  void HandlePickupGrenade(int32_t amount);
  void HandlePickupTicket(int32_t ticketId, int32_t amount);
  // The current weapon's zoom; for `time` seconds when it is 1 or more, then announced closed.
  void HandlePickupZoomXWithTime(int32_t zoomX, int32_t time);
  // The bandage's regeneration: the bandage booster's heal every `Time` seconds for `Duration`.
  void BandageKitStart();
  // The emergency regeneration: `amount` at once and then every second, five times in all.
  void GameKitStart(int32_t amount);
  // A drop package: each of its items in order.
  void AddSupportItem(const Ref<Korvane::ConfigData::Models::PackageDropConfig>& package);
  void PickupWithDropItem(const Ref<Korvane::ConfigData::Models::DropItem>& item);
  // A repair kit heals its percentage of the maximum health, below the maximum only.
  void UseRepairKit();
  // Supporters bought in the battle: rockets for the launchers or more repair kits.
  void OnMoreSuppoter(int32_t amount, Korvane::ConfigData::Enums::BoosterType boosterType);
  int32_t GetMoreDamage();
  int32_t GetWallPiercing();
  int32_t GetArmorPiercing();
  float GetInaccuracy();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void InitWeapon(const Ref<WeaponData>& weaponData, bool active);
  Ref<GameObject> ModelTemplate(int32_t weaponId) const;
  // Shows each part of the model at the level the account owns of it.
  static void InitAccessory(const Ref<WeaponParts>& weaponParts, const Ref<WeaponData>& weaponData);
  void AddAmmoTo(int32_t amount, const List<int32_t>& weaponType, bool isAddCurrentAmmo);
  // A piercing power for the battle, or for `time` seconds with its end announced.
  void PiercingBoost(int32_t power, int32_t time, int32_t& permanent, int32_t& timed, float& until, Coroutine& timer,
                     Void<int32_t>& update);
  Routine PiercingEnds(int32_t seconds, const int32_t* permanent, Void<int32_t>* update);
  void SetWeaponCameraActive(bool on);
  Routine ZoomEnds(int32_t seconds);
  Routine BandageRegen(float amount, float duration, float every);
  Routine GameKitRegen(int32_t amount);
  Coroutine zoomTimer_;

  int32_t healthKitAmount_ = 0, bandageKitAmount_ = 0;
  bool newPickup = false;
  int32_t damage5Amount_ = 0, damage10Amount_ = 0;
  int32_t wallPiercing_ = 0, timeWallPiercing_ = 0;
  float timeWallPiercingPickup_ = 0;
  Coroutine wallPiercingTimer_;
  int32_t armorPiercing_ = 0, timeArmorPiercing_ = 0;
  float timeArmorPiercingPickup_ = 0;
  Coroutine armorPiercingTimer_;
  float inaccuracy_ = 1, timeInaccuracy_ = 1, timeInaccuracyPickup_ = 0;
  float reloadTime_ = 1, timeReloadTime_ = 1, timeReloadTimePickup_ = 0;
  float firingRate_ = 1, timeFiringRate_ = 1, timeFiringRatePickup_ = 0;
  int32_t repairKitAmount_ = 0, maxRepairKit_ = -1;
  bool built_ = false;
};

/*
 * Builds the weapons a player carries into a battle, switches between them, and keeps the counts
 * of kits and boosts picked up on the way. Requests arrive through sockets bound in OnEnable, and
 * many are passed to the weapon in hand, which exists only after Start has built it. weaponDatas
 * and weapons are read by the same index, so their order has to match. Kit and damage amounts
 * change through setters that also publish, which keeps listeners in step. Timed piercing and
 * factor boosts are judged against the game clock when asked for, and the piercing coroutine
 * merely refreshes what is shown.
 */
#include "battle/player/PlayerInventory.h"

#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/WeaponParts.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ServerEnums.h"
#include "framework/SoundManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int32_t kRocketAmmoType = 9;
}

// Each socket bound here has its match in OnDisable; a new one must be added in both places, or
// its handler stays bound while the component is off.
void PlayerInventory::OnEnable() {
  SocketO_Reload.Register(Bind<&PlayerInventory::Reload>(this));
  SocketO_Aim.Register(Bind<&PlayerInventory::Aim>(this));
  SocketO_AimSetting.Register(Bind<&PlayerInventory::AimSetting>(this));
  SocketO_Dead.Register(Bind<&PlayerInventory::OnPlayerDead>(this));
  SocketO_DBNO.Register(Bind<&PlayerInventory::OnPlayerDBNO>(this));
  SocketO_PickupWeapon.Register(Bind<&PlayerInventory::PickupWeapon>(this));
  // The empty second handler means the value can be read but not set.
  SocketO_WeaponData.Register(Bind<&PlayerInventory::GetWeaponData>(this), {});
  SocketI_IsReload.Register(Bind<&PlayerInventory::GetWeaponReload>(this), {});
  SocketO_ChangeWeaponClicked.Register(Bind<&PlayerInventory::ChangeWeaponClicked>(this));
  SocketO_ChangeWeapon.Register(Bind<&PlayerInventory::HandleChangeWeapon>(this));
  SocketO_ConditionAction.Register(Bind<&PlayerInventory::ConditionAction>(this));
  SocketO_ConditionAim.Register(Bind<&PlayerInventory::ConditionAim>(this));
  SocketO_ConditionChangeWeapon.Register(Bind<&PlayerInventory::ConditionChangeWeapon>(this));
  SocketO_PreviewTargetDone.Register(Bind<&PlayerInventory::OnPreviewTargetDone>(this));
  SocketO_GetWeapon.Register(Bind<&PlayerInventory::GetWeapon>(this));
  SocketO_ExplosionClicked.Register(Bind<&PlayerInventory::OnExplosionClicked>(this));
  SocketO_PickupAmmo.Register(Bind<&PlayerInventory::HandlePickupAmmo>(this));
  SocketO_GetRotationX.Register(Bind<&PlayerInventory::GetRotationX>(this));
  SocketO_GetRotationY.Register(Bind<&PlayerInventory::GetRotationY>(this));
  SocketO_ShowEndPoint.Register(Bind<&PlayerInventory::OnShowEndPoint>(this));
  SocketO_NewRound.Register(Bind<&PlayerInventory::OnNewRound>(this));
  SocketO_TutorialFire.Register(Bind<&PlayerInventory::OnTutorialFire>(this));
  SocketO_TutorialFire2.Register(Bind<&PlayerInventory::OnTutorialFire2>(this));
  // Answered from the reload state, not from an ammo count: true while reloading and also when
  // there is no weapon.
  SocketO_IsOutOfAmmo.Register(Bind<&PlayerInventory::IsReloading>(this));
  SocketO_AutoFire.Register(Bind<&PlayerInventory::OnAutoFire>(this));
  SocketO_FireAssist.Register(Bind<&PlayerInventory::OnFireAssist>(this));
  SocketO_UseHealthKit.Register(Bind<&PlayerInventory::UseHealthKit>(this));
  SocketO_UseBandageKit.Register(Bind<&PlayerInventory::UseBandageKit>(this));
  SocketO_PickupHealthKits.Register(Bind<&PlayerInventory::HandlePickupHealthKit>(this));
  SocketO_PickupBandages.Register(Bind<&PlayerInventory::HandlePickupBandage>(this));
  SocketO_PickupRockets.Register(Bind<&PlayerInventory::HandlePickupRocket>(this));
  SocketO_PickupGrenades.Register(Bind<&PlayerInventory::HandlePickupGrenade>(this));
  SocketO_Pickup5Damage.Register(Bind<&PlayerInventory::HandlePickup5Damage>(this));
  SocketO_Pickup10Damage.Register(Bind<&PlayerInventory::HandlePickup10Damage>(this));
  SocketO_PickupWallPiercing.Register(Bind<&PlayerInventory::HandlePickupWallPiercing>(this));
  SocketO_PickupArmorPiercing.Register(Bind<&PlayerInventory::HandlePickupArmorPiercing>(this));
  SocketO_PickupWallPiercingWithTime.Register(Bind<&PlayerInventory::HandlePickupWallPiercingWithTime>(this));
  SocketO_PickupArmorPiercingWithTime.Register(Bind<&PlayerInventory::HandlePickupArmorPiercingWithTime>(this));
  SocketO_PickupInaccuracyWithTime.Register(Bind<&PlayerInventory::HandlePickupInaccuracyWithTime>(this));
  SocketO_PickupReloadTimeWithTime.Register(Bind<&PlayerInventory::HandlePickupReloadTimeWithTime>(this));
  SocketO_PickupFiringRateWithTime.Register(Bind<&PlayerInventory::HandlePickupFiringRateWithTime>(this));
  SocketO_PickupRHArmor.Register(Bind<&PlayerInventory::HandlePickupArmor>(this));
  SocketO_PickupRBArmor.Register(Bind<&PlayerInventory::HandlePickupArmor>(this));
  SocketO_PickupHeadArmor.Register(Bind<&PlayerInventory::HandlePickupArmor>(this));
  SocketO_PickupBodyArmor.Register(Bind<&PlayerInventory::HandlePickupArmor>(this));
  SocketO_PickupTicket.Register(Bind<&PlayerInventory::HandlePickupTicket>(this));
  SocketO_PickupZoomXWithTime.Register(Bind<&PlayerInventory::HandlePickupZoomXWithTime>(this));
  SocketO_BandageKitStart.Register(Bind<&PlayerInventory::BandageKitStart>(this));
  SocketO_GameKitStart.Register(Bind<&PlayerInventory::GameKitStart>(this));
  SocketO_AddSupportItem.Register(Bind<&PlayerInventory::AddSupportItem>(this));
  SocketO_GetMoreDamage.Register(Bind<&PlayerInventory::GetMoreDamage>(this));
  SocketO_GetWallPiercing.Register(Bind<&PlayerInventory::GetWallPiercing>(this));
  SocketO_GetArmorPiercing.Register(Bind<&PlayerInventory::GetArmorPiercing>(this));
  SocketO_GetInaccuracy.Register(Bind<&PlayerInventory::GetInaccuracy>(this));
  SocketO_UseRepairKit.Register(Bind<&PlayerInventory::UseRepairKit>(this));
  SocketO_MoreSuppoter.Register(Bind<&PlayerInventory::OnMoreSuppoter>(this));
}

void PlayerInventory::OnDisable() {
  SocketO_Reload.UnRegister();
  SocketO_Aim.UnRegister();
  SocketO_AimSetting.UnRegister();
  SocketO_Dead.UnRegister();
  SocketO_DBNO.UnRegister();
  SocketO_PickupWeapon.UnRegister();
  SocketO_WeaponData.UnRegister();
  SocketI_IsReload.UnRegister();
  SocketO_ChangeWeaponClicked.UnRegister();
  SocketO_ChangeWeapon.UnRegister();
  SocketO_ConditionAction.UnRegister();
  SocketO_ConditionAim.UnRegister();
  SocketO_ConditionChangeWeapon.UnRegister();
  SocketO_PreviewTargetDone.UnRegister();
  SocketO_GetWeapon.UnRegister();
  SocketO_ExplosionClicked.UnRegister();
  SocketO_PickupAmmo.UnRegister();
  SocketO_GetRotationX.UnRegister();
  SocketO_GetRotationY.UnRegister();
  SocketO_ShowEndPoint.UnRegister();
  SocketO_NewRound.UnRegister();
  SocketO_TutorialFire.UnRegister();
  SocketO_TutorialFire2.UnRegister();
  SocketO_IsOutOfAmmo.UnRegister();
  SocketO_AutoFire.UnRegister();
  SocketO_FireAssist.UnRegister();
  SocketO_UseHealthKit.UnRegister();
  SocketO_UseBandageKit.UnRegister();
  SocketO_PickupHealthKits.UnRegister();
  SocketO_PickupBandages.UnRegister();
  SocketO_PickupRockets.UnRegister();
  SocketO_PickupGrenades.UnRegister();
  SocketO_Pickup5Damage.UnRegister();
  SocketO_Pickup10Damage.UnRegister();
  SocketO_PickupWallPiercing.UnRegister();
  SocketO_PickupArmorPiercing.UnRegister();
  SocketO_PickupWallPiercingWithTime.UnRegister();
  SocketO_PickupArmorPiercingWithTime.UnRegister();
  SocketO_PickupInaccuracyWithTime.UnRegister();
  SocketO_PickupReloadTimeWithTime.UnRegister();
  SocketO_PickupFiringRateWithTime.UnRegister();
  SocketO_PickupRHArmor.UnRegister();
  SocketO_PickupRBArmor.UnRegister();
  SocketO_PickupHeadArmor.UnRegister();
  SocketO_PickupBodyArmor.UnRegister();
  SocketO_PickupTicket.UnRegister();
  SocketO_PickupZoomXWithTime.UnRegister();
  SocketO_BandageKitStart.UnRegister();
  SocketO_GameKitStart.UnRegister();
  SocketO_AddSupportItem.UnRegister();
  SocketO_GetMoreDamage.UnRegister();
  SocketO_GetWallPiercing.UnRegister();
  SocketO_GetArmorPiercing.UnRegister();
  SocketO_GetInaccuracy.UnRegister();
  SocketO_UseRepairKit.UnRegister();
  SocketO_MoreSuppoter.UnRegister();
}

// ---- building the battle's weapons --------------------------------------------------------------

void PlayerInventory::Start() {
  // Building twice would add every weapon again, so later calls return at once.
  if (built_) return;
  built_ = true;
  const int32_t allowance = MaxRepairKit();
  SetRepairKitAmount(allowance);
  if (allowance != 0 && repairKitAmount_ > allowance) SetRepairKitAmount(allowance);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // A list filled beforehand wins; the player's records are taken only when it is empty.
  if (weaponDatas.empty() && player && player->WeaponDatas)
    for (const Ref<WeaponData>& w : *player->WeaponDatas) weaponDatas.push_back(w);
  // Drops null records as well, which InitWeapon relies on because it reads the record without a
  // check.
  std::erase_if(weaponDatas,
                [](const Ref<WeaponData>& w) { return !w || !ConfigDataHelper::IsShoreHoldWeapon(w->WeaponId); });
  const int32_t current = player ? player->CurrentWeaponIndex : 0;
  for (size_t i = 0; i < weaponDatas.size(); ++i) InitWeapon(weaponDatas[i], static_cast<int32_t>(i) == current);
}

// Looks for a model in three steps: ids with a packaged model of their own, then a downloaded
// bundle, then the packaged model of the weapon's class, 38 for secondaries and 26 for primaries.
// Null means no model, and InitWeapon then builds nothing for that record.
Ref<GameObject> PlayerInventory::ModelTemplate(int32_t weaponId) const {
  auto packaged = [](int32_t id) { return Resources::Load("Weapons/FP/Weapon" + std::to_string(id)); };
  // The packaged models: the machine gun, the rocket launcher and the bow.
  if (weaponId == 26 || weaponId == 38 || weaponId == 5) return packaged(weaponId);
  // Once a bundle is reported for the weapon the search ends here: a failed load or an empty
  // bundle gives null, not the class model below.
  if (AssetsManager::HaveFpWeapon(weaponId)) {
    const std::string name = AssetBundleName::FPWeapon + std::to_string(weaponId);
    Ref<VMF_AssetBundleManager> bundles = VMF_AssetBundleManager::Instance();
    if (!bundles || !bundles->LoadAssetBundle(name)) return nullptr;
    std::shared_ptr<AssetPackage> package = bundles->GetAssetBundle(name);
    std::vector<std::string> names = package ? package->GetAllAssetNames() : std::vector<std::string>();
    return names.empty() ? Ref<GameObject>() : package->LoadAsset(names.front());
  }
  if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(weaponId)) return packaged(38);
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId)) return packaged(26);
  return nullptr;
}

// Sets up one weapon: copy the model while inactive, wire it, initialise it, place it, announce
// it, then fit its parts and switch it on. The order matters, since listeners to the weapon and
// speed changes get a weapon that is already initialised and placed.
void PlayerInventory::InitWeapon(const Ref<WeaponData>& weaponData, bool active) {
  if (active) {
    currentWeaponData = weaponData;
    if (currentWeapon) Destroy(currentWeapon->GetGameObject());
  }
  Ref<GameObject> model = ModelTemplate(weaponData->WeaponId);
  if (!model) return;
  // The copy starts inactive so that nothing in it runs before its set-up.
  model->SetActive(false);
  Ref<GameObject> copy = Instantiate(model, Vector3::Zero(), model->GetTransform()->Rotation());
  // False keeps the copy's local placement instead of its world placement under the new parent;
  // the component's own transform serves when no gun spring is set.
  copy->GetTransform()->SetParent(gunSpring ? gunSpring : GetTransform(), false);
  // True includes inactive objects, without which nothing would be found in a copy that is still
  // switched off.
  Ref<LocalWeapon> weapon = copy->GetComponentInChildren<LocalWeapon>(true);
  if (!weapon) return;
  weapon->SetCompoment(SocketI_GetPlayerShooter.Call(), GetGameObject()->GetComponent<PlayerInventory>(),
                       SocketI_GetCameraRotate.Call());
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Only a weapon that matches the player's first record is announced here, and before its Init.
  if (player && player->WeaponDatas && !player->WeaponDatas->empty() && (*player->WeaponDatas)[0] &&
      (*player->WeaponDatas)[0]->WeaponId == weaponData->WeaponId)
    SocketO_InitWeapon.Publish(weapon);
  weapon->Init(weaponData);
  // The weapon's sounds follow the sound-effects volume.
  if (Ref<SoundManager> sound = SoundManager::Instance; sound && sound->soundMixerMaster)
    for (const Ref<AudioSource>& source : {weapon->myAudioSource, weapon->fireAudioSource})
      if (source) source->SetOutputAudioMixerGroup(sound->soundMixerMaster);
  // A fitted scope's hip placement wins over the weapon's own.
  if (Ref<WeaponScope> scope = copy->GetComponentInChildren<WeaponScope>(true)) {
    copy->GetTransform()->SetLocalPosition(scope->NormalPosition);
    copy->GetTransform()->SetLocalEulerAngles(scope->NormalRotation);
  } else {
    copy->GetTransform()->SetLocalPosition(weapon->normalPosition);
    copy->GetTransform()->SetLocalEulerAngles(weapon->normalRotation);
  }
  if (active) {
    // Set before publishing, so a handler that asks this component for the weapon gets the new
    // one.
    currentWeapon = weapon;
    weapon->weaponcamera = weaponcamera;
    SocketO_WeaponChanged.Publish(currentWeaponData);
    SocketO_PlayerSpeedChanged.Publish(weapon->playerSpeed);
  }
  // Kept apart from the weapon in hand, because aiming and the second tutorial fire message reach
  // it directly.
  if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(weaponData->WeaponId)) secondWeapon = weapon;
  weapons.push_back(weapon);
  InitAccessory(copy->GetComponent<WeaponParts>(), weaponData);
  // Every weapon starts active: a main-mode secondary launcher is held beside the primary and
  // runs its own frame step on its own button; a switch deactivates the weapon it leaves.
  copy->SetActive(true);
}

void PlayerInventory::InitAccessory(const Ref<WeaponParts>& weaponParts, const Ref<WeaponData>& weaponData) {
  if (!weaponParts || weaponParts->Parts.empty()) return;
  const List<int32_t>& levels = weaponData->AccessoryLevel;
  // A record without levels owns every part at its first level.
  if (!levels || levels->empty()) {
    for (const Ref<WeaponPart>& part : weaponParts->Parts)
      if (part) part->EnablePart(0);
    return;
  }
  constexpr int32_t kScope = static_cast<int32_t>(Korvane::ConfigData::Enums::AccessoryType::Scope);
  const int32_t slots = static_cast<int32_t>(levels->size());
  // The scope's level is kept apart from the other slots'; a slot the list does not reach (the
  // full upgrade among them) keeps the model's own state.
  for (const Ref<WeaponPart>& part : weaponParts->Parts) {
    // Slots count from 1 and levels from 0: with five levels, slot 3 reads position 2, while slots
    // 0 and 6 are left alone.
    if (!part || part->Slot < 1 || part->Slot > slots) continue;
    // The scope takes its own level, but its slot must still lie within the list to get this far.
    part->EnablePart(part->Slot == kScope ? weaponData->ScopeLevel : (*levels)[static_cast<size_t>(part->Slot - 1)]);
  }
}

// ---- switching ----------------------------------------------------------------------------------

void PlayerInventory::ChangeWeapon(int32_t index) {
  // Refuses a negative index, such as the -1 for no player, and one beyond either list; with a
  // single record there is nothing to switch to. The bounds must hold for both lists because both
  // are indexed below.
  if (index < 0 || index >= static_cast<int32_t>(weapons.size()) || weaponDatas.size() == 1 ||
      index >= static_cast<int32_t>(weaponDatas.size()))
    return;
  currentWeaponData = weaponDatas[static_cast<size_t>(index)];
  if (currentWeapon) {
    // The old weapon goes off before the new one comes on, and the camera is handed over in
    // between so it is there at activation.
    currentWeapon->GetGameObject()->SetActive(false);
    currentWeapon = weapons[static_cast<size_t>(index)];
    currentWeapon->weaponcamera = weaponcamera;
    currentWeapon->GetGameObject()->SetActive(true);
    // The 0 asks for the id of the weapon in hand, which is the new one by now.
    UpdateCurrentWeaponAmmo(currentWeapon->ammo, currentWeapon->currentAmmo, 0, false);
  }
  SocketO_WeaponChanged.Publish(currentWeaponData);
  if (currentWeapon) SocketO_PlayerSpeedChanged.Publish(currentWeapon->playerSpeed);
}

// Looks for another weapon that still has ammo, trying two candidates at most. The switch at the
// end uses the index held in the player's record, not the local one. When both candidates are
// empty, ChangeWeaponAuto is called once more and the weapon in hand stays.
void PlayerInventory::ChangeWeaponClicked() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  // The same test as in ChangeWeapon, needed earlier here because the ammo check indexes the
  // weapons first.
  auto refused = [this](int32_t i) {
    return i < 0 || i >= static_cast<int32_t>(weapons.size()) || weaponDatas.size() == 1 ||
           i >= static_cast<int32_t>(weaponDatas.size());
  };
  int32_t i = player->ChangeWeaponAuto();
  if (refused(i)) return;
  if (weapons[static_cast<size_t>(i)]->IsOutOfAmmo()) {
    i = player->ChangeWeaponAuto();
    if (refused(i)) return;
    if (weapons[static_cast<size_t>(i)]->IsOutOfAmmo()) {
      player->ChangeWeaponAuto();
      return;
    }
  }
  ChangeWeapon(player->CurrentWeaponIndex);
}

void PlayerInventory::HandleChangeWeapon(int32_t weaponId) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Without player data the index is -1, which ChangeWeapon refuses.
  ChangeWeapon(player ? player->ChangeWeapon(weaponId) : -1);
}

// ---- requests and queries -----------------------------------------------------------------------

void PlayerInventory::UpdateCurrentWeaponAmmo(int32_t amountAmmo, int32_t currentAmmo, int32_t weaponId, bool reload) {
  m_amountAmmo = amountAmmo;
  m_currentAmmo = currentAmmo;
  // An id of 0 stands for the weapon in hand; it is published as 0 when there is no such weapon or
  // it has no config.
  if (weaponId == 0 && currentWeapon && currentWeapon->weapon) weaponId = currentWeapon->weapon->Id;
  SocketO_UpdateAmmo.Publish(weaponId, currentAmmo, amountAmmo, reload);
}

void PlayerInventory::Reload() {
  if (currentWeapon) currentWeapon->ReloadClick();
}

void PlayerInventory::Aim(bool on) {
  if (!currentWeapon) return;
  // Remembered so that OnPlayerDBNO can pass the same aim state on again once the player is up.
  aimClick = on;
  currentWeapon->UIAimClick(on);
  if (secondWeapon) secondWeapon->UIAimClick(aimClick);
}

void PlayerInventory::AimSetting(float value) {
  if (currentWeapon) currentWeapon->aimFovSetting = value;
}

// The camera's active state also serves as the permission to act: ConditionAction and
// ConditionChangeWeapon read it, so hiding the camera on death or when down makes both answer
// false.
void PlayerInventory::SetWeaponCameraActive(bool on) {
  if (weaponcamera) weaponcamera->GetGameObject()->SetActive(on);
}

void PlayerInventory::OnPlayerDead(bool isDead) {
  SetWeaponCameraActive(!isDead);
  if (!isDead && currentWeapon) currentWeapon->HandleReload();
}

void PlayerInventory::OnPlayerDBNO(bool isDBNO) {
  SetWeaponCameraActive(!isDBNO);
  if (!isDBNO && currentWeapon) currentWeapon->UIAimClick(aimClick);
}

// No weapon counts as not reloading here, while IsReloading answers true in that case.
bool PlayerInventory::GetWeaponReload() { return currentWeapon && currentWeapon->isReloading; }
bool PlayerInventory::ConditionAction() { return weaponcamera && weaponcamera->GetGameObject()->ActiveSelf(); }
bool PlayerInventory::ConditionAim() { return currentWeapon && currentWeapon->canAim; }
// Needs the camera on and at least two records, in line with ChangeWeapon's refusal of a single
// one.
bool PlayerInventory::ConditionChangeWeapon() { return ConditionAction() && weaponDatas.size() > 1; }
void PlayerInventory::OnPreviewTargetDone() { SetWeaponCameraActive(true); }
void PlayerInventory::OnExplosionClicked(bool on) {
  // Position 1 is the second weapon in the list; switching off does not bring the first one back.
  if (on) ChangeWeapon(1);
}
void PlayerInventory::HandlePickupAmmo(int32_t amount) {
  if (currentWeapon) currentWeapon->HandlePickupAmmo(amount);
}
Ref<Transform> PlayerInventory::GetRotationX() { return currentWeapon ? currentWeapon->rotationX : Ref<Transform>(); }
Ref<Transform> PlayerInventory::GetRotationY() { return currentWeapon ? currentWeapon->rotationY : Ref<Transform>(); }
void PlayerInventory::OnShowEndPoint(Vector3 point) {
  if (currentWeapon) currentWeapon->DrawBulletTrail(point);
}
void PlayerInventory::OnTutorialFire(bool on) {
  if (currentWeapon) currentWeapon->OnTutorialFire(on);
}
void PlayerInventory::OnTutorialFire2(bool on) {
  // Goes to the secondary kept by InitWeapon, not to the weapon in hand.
  if (secondWeapon) secondWeapon->OnTutorialFire2(on);
}
bool PlayerInventory::IsReloading() { return !currentWeapon || currentWeapon->isReloading; }
void PlayerInventory::OnAutoFire(bool on) {
  if (currentWeapon) currentWeapon->OnAutoFire(on);
}
void PlayerInventory::OnFireAssist(bool on) {
  if (currentWeapon) currentWeapon->OnFireAssist(on);
}

// ---- kits and boosts ----------------------------------------------------------------------------

void PlayerInventory::SetHealthKitAmount(int32_t v) {
  // The count is stored before it is published, so a listener that asks back sees the new value.
  // The other amount setters keep the same order.
  healthKitAmount_ = v;
  SocketO_UpdateHealthKit.Publish(v);
}
void PlayerInventory::SetBandageKitAmount(int32_t v) {
  bandageKitAmount_ = v;
  SocketO_UpdateBandageKit.Publish(v);
}
void PlayerInventory::SetDamage5Amount(int32_t v) {
  damage5Amount_ = v;
  // The flag marks a change as a fresh pickup and is cleared right after, so spending a charge
  // later is published with false.
  SocketO_UpdateDamage5.Publish(v, newPickup);
  newPickup = false;
}
void PlayerInventory::SetDamage10Amount(int32_t v) {
  damage10Amount_ = v;
  SocketO_UpdateDamage10.Publish(v, newPickup);
  newPickup = false;
}
void PlayerInventory::SetWallPiercing(int32_t v) {
  wallPiercing_ = v;
  SocketO_UpdateWallPiercing.Publish(v);
}
void PlayerInventory::SetArmorPiercing(int32_t v) {
  armorPiercing_ = v;
  SocketO_UpdateArmorPiercing.Publish(v);
}

void PlayerInventory::SetRepairKitAmount(int32_t v) {
  repairKitAmount_ = v;
  SocketO_UpdateRepairKit.Publish(v);
}

int32_t PlayerInventory::MaxRepairKit() {
  // A value of -1 means not worked out yet; the first answer is kept for later calls. Outside the
  // tutorial, a GetMaxRepairKit of 3 and a RepairKitAmount of 2 give 5.
  if (maxRepairKit_ != -1) return maxRepairKit_;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player)
    maxRepairKit_ = 0;
  else if (player->IsTutorialMode())
    maxRepairKit_ = 50;
  else
    maxRepairKit_ = player->GetMaxRepairKit() + player->RepairKitAmount();
  return maxRepairKit_;
}

void PlayerInventory::UseRepairKit() {
  const int32_t max = SocketI_GetMaxHealth.Call();
  if (SocketI_HealthValue.Get() >= max || repairKitAmount_ < 1) return;
  SetRepairKitAmount(repairKitAmount_ - 1);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  // The tutorial's lesson needs a kit at every prompt.
  if (player->IsTutorialMode() && repairKitAmount_ < 1) SetRepairKitAmount(1);
  player->UseRepairKit(1);
  Ref<Korvane::ConfigData::Models::SupporterAttribute> kit = player->GetRepairKit();
  if (!kit) return;
  // The kit heals a percentage of the maximum: 30 with a maximum of 200 gives 60.
  InfoExtensions::HealthRegen(kit->HealthRegen * static_cast<float>(max) / 100.0f);
  if (std::shared_ptr<BattleCounts> stats = BattleCounts::Current(); stats && stats->Kept())
    stats->AddSupporter(static_cast<int32_t>(Korvane::ConfigData::Enums::UsingSupporterType::RepairKit));
}

void PlayerInventory::OnMoreSuppoter(int32_t amount, Korvane::ConfigData::Enums::BoosterType boosterType) {
  using Korvane::ConfigData::Enums::BoosterType;
  // Only rockets and repair kits are handled; other booster types are ignored. Repair kits are
  // added on top of the count without checking the starting allowance.
  if (boosterType == BoosterType::Bzk)
    HandlePickupRocket(amount);
  else if (boosterType == BoosterType::RepairKit)
    SetRepairKitAmount(repairKitAmount_ + amount);
}

void PlayerInventory::HandlePickupHealthKit(int32_t amount, bool isBoss) {
  SetHealthKitAmount(healthKitAmount_ + amount);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->AddHealthKit(amount, isBoss);
}

void PlayerInventory::HandlePickupBandage(int32_t amount, bool isBoss) {
  SetBandageKitAmount(bandageKitAmount_ + amount);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->AddBandageKit(amount, isBoss);
}

void PlayerInventory::UseHealthKit() {
  if (SocketI_HealthValue.Get() >= SocketI_GetMaxHealth.Call() || healthKitAmount_ < 1) return;
  SetHealthKitAmount(healthKitAmount_ - 1);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Healing waits for the player's record to accept the kit. The configured amount is passed on as
  // it is, unlike the repair kit's percentage.
  if (!player || !player->UseHealthKit(1)) return;
  if (Ref<Korvane::ConfigData::Models::Booster> kit =
          ConfigDataHelper::GetBoosterByType(Korvane::ConfigData::Enums::BoosterType::HealthKit))
    if (kit->BoosterAttribute) InfoExtensions::HealthRegen(kit->BoosterAttribute->HealthRegen);
}

// Only takes the bandage off the counts; the healing itself comes from BandageKitStart.
void PlayerInventory::UseBandageKit() {
  if (SocketI_HealthValue.Get() >= SocketI_GetMaxHealth.Call() || bandageKitAmount_ < 1) return;
  SetBandageKitAmount(bandageKitAmount_ - 1);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->UseBandageKit(1);
}

void PlayerInventory::BandageKitStart() {
  Ref<Korvane::ConfigData::Models::Booster> bandage =
      ConfigDataHelper::GetBoosterByType(Korvane::ConfigData::Enums::BoosterType::Bandage);
  if (!bandage || !bandage->BoosterAttribute) return;
  const auto& a = *bandage->BoosterAttribute;
  StartCoroutine(
      BandageRegen(static_cast<float>(a.HealthRegen), static_cast<float>(a.Duration), static_cast<float>(a.Time)));
}

Routine PlayerInventory::BandageRegen(float amount, float duration, float every) {
  // A tick time of 0 or less would never move the clock on.
  if (!(every > 0)) co_return;
  // Waits before each heal: a duration of 5 with a tick of 2 heals at 2, 4 and 6 seconds, because
  // elapsed is tested before the wait.
  for (float elapsed = 0; elapsed < duration; elapsed += every) {
    co_await WaitForSeconds(every);
    InfoExtensions::HealthRegen(amount);
  }
}

void PlayerInventory::GameKitStart(int32_t amount) { StartCoroutine(GameKitRegen(amount)); }

Routine PlayerInventory::GameKitRegen(int32_t amount) {
  // Five heals, the first at once and the rest a second apart: an amount of 10 gives 50 over four
  // seconds.
  for (int tick = 0; tick < 5; ++tick) {
    if (tick > 0) co_await WaitForSeconds(1);
    InfoExtensions::HealthRegen(static_cast<float>(amount));
  }
}

void PlayerInventory::HandlePickupZoomXWithTime(int32_t zoomX, int32_t time) {
  if (!currentWeapon) return;
  // The old timer must go first, or it would end the new zoom early.
  if (zoomTimer_) StopCoroutine(zoomTimer_);
  zoomTimer_ = {};
  currentWeapon->HandlePickupZoomWithTime(zoomX);
  // With a time below 1 no end is scheduled, so the zoom stays until something else changes it.
  if (time >= 1) zoomTimer_ = StartCoroutine(ZoomEnds(time));
}

Routine PlayerInventory::ZoomEnds(int32_t seconds) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  SocketO_ZoomXClose.Publish();
  // The weapon in hand when the zoom ends, which may not be the one that got it.
  if (currentWeapon) currentWeapon->HandlePickupZoomWithTime(0);
}

void PlayerInventory::AddSupportItem(const Ref<Korvane::ConfigData::Models::PackageDropConfig>& package) {
  if (!package || !package->DropItems) return;
  for (const Ref<Korvane::ConfigData::Models::DropItem>& item : *package->DropItems) PickupWithDropItem(item);
}

void PlayerInventory::PickupWithDropItem(const Ref<Korvane::ConfigData::Models::DropItem>& item) {
  if (!item) return;
  // Names are compared exactly, the "Bouns" spelling included, so altering a literal changes which
  // items are recognised.
  const Str& name = item->Name;
  const int32_t amount = item->Amount;
  if (name == "HealthKitMapBonus")
    HandlePickupHealthKit(amount, false);
  else if (name == "BandageMapBonus")
    HandlePickupBandage(amount, false);
  else if (name == "RocketMapBonus")
    HandlePickupRocket(amount);
  else if (name == "GrenadeMapBonus")
    HandlePickupGrenade(amount);
  else if (name == "5DamageMapBouns")
    HandlePickup5Damage(amount);
  else if (name == "10DamageMapBouns")
    HandlePickup10Damage(amount);
  else if (name == "ArmorPiercingMapBouns")
    HandlePickupArmorPiercing(amount);
  else if (name == "WallPiercingMapBouns")
    HandlePickupWallPiercing(amount);
  else if (name == "InaccuracyMapBouns")
    HandlePickupInaccuracy(static_cast<float>(amount));
  // The armour items are known names without an effect in this battle; other names do nothing.
}

void PlayerInventory::HandlePickup10Damage(int32_t amount) {
  // Picking up the stronger boost discards what is left of the weaker one. This must come before
  // newPickup is set, because SetDamage5Amount clears that flag.
  if (damage5Amount_ > 0) SetDamage5Amount(0);
  newPickup = true;
  SetDamage10Amount(damage10Amount_ + amount);
}

void PlayerInventory::HandlePickup5Damage(int32_t amount) {
  // While charges of the stronger boost are held, a weaker pickup is ignored, so the two stocks do
  // not run side by side.
  if (damage10Amount_ != 0) return;
  newPickup = true;
  SetDamage5Amount(damage5Amount_ + amount);
}

// Asking spends: each call takes one charge and returns its bonus, the stronger kind first, or 0
// with none left. With two charges of the 10 kind and none of the other, three calls give 10, 10
// and 0.
int32_t PlayerInventory::GetMoreDamage() {
  if (damage10Amount_ > 0) {
    SetDamage10Amount(damage10Amount_ - 1);
    return 10;
  }
  if (damage5Amount_ >= 1) {
    SetDamage5Amount(damage5Amount_ - 1);
    return 5;
  }
  return 0;
}

void PlayerInventory::HandlePickupWallPiercingWithTime(int32_t power, int32_t time) {
  PiercingBoost(power, time, wallPiercing_, timeWallPiercing_, timeWallPiercingPickup_, wallPiercingTimer_,
                SocketO_UpdateWallPiercing);
}

void PlayerInventory::HandlePickupArmorPiercingWithTime(int32_t power, int32_t time) {
  PiercingBoost(power, time, armorPiercing_, timeArmorPiercing_, timeArmorPiercingPickup_, armorPiercingTimer_,
                SocketO_UpdateArmorPiercing);
}

// Applies a pickup either for good or for a time, writing through the references of the kind it
// was called for. With a permanent power of 2, a pickup of 3 for 10 seconds at clock 100 stores an
// end of 110; the getter gives 3 until then and 2 afterwards.
void PlayerInventory::PiercingBoost(int32_t power, int32_t time, int32_t& permanent, int32_t& timed, float& until,
                                    Coroutine& timer, Void<int32_t>& update) {
  // Measured against the permanent power only, so a weaker timed boost can replace a stronger
  // timed one that is still running.
  if (power <= permanent) return;
  // A time below 1 makes the boost permanent, and a timed one still running keeps its own end.
  if (time < 1) {
    permanent = power;
    update.Publish(power);
    return;
  }
  until = Time::TimeSinceStart() + static_cast<float>(time);
  timed = power;
  update.Publish(power);
  // A new boost of the kind replaces the old one and its end.
  if (timer) StopCoroutine(timer);
  // Pointers to members are passed, so the coroutine must not outlive this component.
  timer = StartCoroutine(PiercingEnds(time, &permanent, &update));
}

// Only refreshes the display when the time is up; the power itself lapses through the clock test
// in the getters. The permanent power is read after the wait, so one gained in the meantime is
// shown.
Routine PlayerInventory::PiercingEnds(int32_t seconds, const int32_t* permanent, Void<int32_t>* update) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  // The screen falls back to the permanent power.
  update->Publish(*permanent);
}

int32_t PlayerInventory::GetWallPiercing() {
  // The timed power counts strictly before its end time, and the permanent one from that moment
  // on.
  return Time::TimeSinceStart() < timeWallPiercingPickup_ ? timeWallPiercing_ : wallPiercing_;
}
int32_t PlayerInventory::GetArmorPiercing() {
  return Time::TimeSinceStart() < timeArmorPiercingPickup_ ? timeArmorPiercing_ : armorPiercing_;
}

namespace {
// Unlike PiercingBoost this has no comparison and no message: the newest factor wins. A permanent
// factor taken during a timed one shows its effect only after the timed one ends.
void TimedFactor(float factor, int32_t time, float& permanent, float& timed, float& until) {
  if (time < 1) {
    permanent = factor;
    return;
  }
  until = Time::TimeSinceStart() + static_cast<float>(time);
  timed = factor;
}
}  // namespace

void PlayerInventory::HandlePickupInaccuracyWithTime(float factor, int32_t time) {
  TimedFactor(factor, time, inaccuracy_, timeInaccuracy_, timeInaccuracyPickup_);
}
void PlayerInventory::HandlePickupReloadTimeWithTime(float factor, int32_t time) {
  TimedFactor(factor, time, reloadTime_, timeReloadTime_, timeReloadTimePickup_);
}
void PlayerInventory::HandlePickupFiringRateWithTime(float factor, int32_t time) {
  TimedFactor(factor, time, firingRate_, timeFiringRate_, timeFiringRatePickup_);
}
float PlayerInventory::GetInaccuracy() {
  // The same clock test as in the piercing getters, so no timer is needed to end a factor.
  return Time::TimeSinceStart() < timeInaccuracyPickup_ ? timeInaccuracy_ : inaccuracy_;
}
float PlayerInventory::GetReloadTime() const {
  return Time::TimeSinceStart() < timeReloadTimePickup_ ? timeReloadTime_ : reloadTime_;
}
float PlayerInventory::GetFiringRate() const {
  return Time::TimeSinceStart() < timeFiringRatePickup_ ? timeFiringRate_ : firingRate_;
}

// Gives the amount to every carried weapon whose id is in the list, so two matching weapons each
// get the full amount. A null list changes nothing.
void PlayerInventory::AddAmmoTo(int32_t amount, const List<int32_t>& weaponType, bool isAddCurrentAmmo) {
  if (!weaponType) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Record and weapon are paired by position; the double bound stops at the shorter list.
  for (size_t i = 0; i < weaponDatas.size() && i < weapons.size(); ++i) {
    const int32_t id = weaponDatas[i]->WeaponId;
    if (std::find(weaponType->begin(), weaponType->end(), id) == weaponType->end()) continue;
    if (isAddCurrentAmmo)
      weapons[i]->AddCurrentAmmo(amount);
    else
      weapons[i]->AddAmmo(amount);
    // The same ammo type is passed for every pickup that comes this way, grenades included.
    if (player) player->AddAmmoLocal(id, kRocketAmmoType, amount);
  }
}

void PlayerInventory::HandlePickupRocket(int32_t amount) {
  // Until the config data is there an empty list is handed over and the pickup has no effect.
  AddAmmoTo(amount, ConfigDataHelper::data ? ConfigDataHelper::GetRocketLaunchers() : List<int32_t>(), true);
}
void PlayerInventory::HandlePickupGrenade(int32_t amount) {
  AddAmmoTo(amount, ConfigDataHelper::data ? ConfigDataHelper::GetSecondaries() : List<int32_t>(), false);
}
void PlayerInventory::HandlePickupTicket(int32_t ticketId, int32_t amount) {
  // Tickets go only to the player's record, so without it the pickup is dropped.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->AddTicket(ticketId, amount);
}

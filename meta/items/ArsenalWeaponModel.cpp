// The weapon information panel's model: fetched from the packaged resources or the weapon's
// package (downloaded first when missing), attached to the owner's holder, and its part nodes
// switched to the record's part levels.
#include <string>

#include "battle/pool/ObjectPool.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;

namespace {

// These match the Slot numbers on the weapon's part nodes. InitAccessory treats kRocketSlot to
// kFireSlot as a closed range, so slot 10 belongs to it too.
constexpr int32_t kAmmoSlot = 2, kScopeSlot = 5, kRocketSlot = 9, kFireSlot = 11;

std::shared_ptr<MenuModelSource> Source() { return MenuModelSource::Active(); }

// Also false while no model source is active, in which case nothing is built.
bool Available(int32_t weaponId) {
  std::shared_ptr<MenuModelSource> s = Source();
  return s && s->HavePackage(MenuModelKind::Weapon, weaponId);
}

bool Packaged(int32_t weaponId) { return IsPackagedMenuModel(MenuModelKind::Weapon, weaponId); }

// Hangs the model on the holder in local space, then takes the pose stored on its ObjectPool_Item:
// the arsenal one for list cells, the accessory one for detail screens. A model without that
// component keeps its own local transform.
void Pose(const Ref<GameObject>& model, const Ref<Transform>& holder, bool listPose) {
  if (!model || !holder) return;
  const Ref<Transform>& t = model->GetTransform();
  t->SetParent(holder, false);
  if (Ref<ObjectPool_Item> item = model->GetComponent<ObjectPool_Item>()) {
    t->SetLocalPosition(listPose ? item->GetPositionArsenal() : item->GetPositionAccessory());
    t->SetLocalEulerAngles(listPose ? item->GetRotationArsenal() : item->GetRotationAccessory());
    t->SetLocalScale(listPose ? item->GetScaleArsenal() : item->GetScaleAccessory());
  }
  // InitWeaponFromPoolBundle switches the holder off while a cell waits for its model, so it has
  // to come on again here.
  holder->GetGameObject()->SetActive(true);
}

}  // namespace

// ---- downloads ---------------------------------------------------------------------------------

void ArsenalWeaponInfo::StopListening() {
  // The listener is removed under the id and handler that StartDownload recorded in listeningId_
  // and listening_. Both entry points call this before they change the weapon, so that progress of
  // the old package no longer reaches the panel.
  if (listening_ == Listening::None) return;
  if (std::shared_ptr<MenuModelSource> s = Source()) {
    if (listening_ == Listening::Accessory)
      s->RemoveListener(MenuModelKind::Weapon, listeningId_, Bind<&ArsenalWeaponInfo::AccessoryDonwloadProgress>(this));
    else
      s->RemoveListener(MenuModelKind::Weapon, listeningId_, Bind<&ArsenalWeaponInfo::ArsenalDonwloadProgress>(this));
  }
  listening_ = Listening::None;
}

// Listens to the current weapon's package and starts its download unless one is queued; a start
// that fails without network shows the offline sign, higher over a locked weapon.
void ArsenalWeaponInfo::StartDownload(bool pooled) {
  std::shared_ptr<MenuModelSource> s = Source();
  if (!s) return;
  if (pooled)
    s->AddListener(MenuModelKind::Weapon, currentWeaponId, Bind<&ArsenalWeaponInfo::ArsenalDonwloadProgress>(this));
  else
    s->AddListener(MenuModelKind::Weapon, currentWeaponId, Bind<&ArsenalWeaponInfo::AccessoryDonwloadProgress>(this));
  // Remembered for StopListening, which must name the same id and the same handler to remove this
  // listener.
  listening_ = pooled ? Listening::Arsenal : Listening::Accessory;
  listeningId_ = currentWeaponId;
  // The listener is added before this test, so a download that someone else has already queued
  // still reports its progress here.
  if (s->HaveDownload(MenuModelKind::Weapon, currentWeaponId)) return;
  const bool started = s->Download(MenuModelKind::Weapon, currentWeaponId);
  // A start that fails while the network is up does not count as offline and leaves the sign
  // hidden.
  const bool offline = !started && ConfigDataHelper::NoInternet();
  SetActive(E_OfflineMode, offline);
  if (pooled && !offline && assetBundleLoading) assetBundleLoading->SetValue(0);
  if (offline && E_OfflineMode)
    E_OfflineMode->GetTransform()->SetLocalPosition({0, currentItemData && currentItemData->IsLock ? 160.0f : 0.0f, 0});
}

// ---- the detail screens' model -----------------------------------------------------------------

Ref<GameObject> ArsenalWeaponInfo::InitWeaponBundle(int32_t weaponId, const Ref<Transform>& holder) {
  // The holder is stored even when the weapon is unchanged. Null is then returned, as no new model
  // is started. Otherwise the result is whatever weaponObj holds at that moment: a template that
  // comes later replaces it in LoadWeaponDone2, after this call has returned.
  parent = holder;
  if (weaponId == currentWeaponId) return nullptr;
  StopListening();
  currentWeaponId = weaponId;
  if (Available(weaponId)) {
    InitAccessoryWeaponModel();
    SetActive(E_OfflineMode, false);
    return weaponObj;
  }
  StartDownload(false);
  return weaponObj;
}

// Values below 1 only move the bar; exactly 1 hides it and builds the model.
// InitAccessoryWeaponModel checks for the package once more before it loads.
void ArsenalWeaponInfo::AccessoryDonwloadProgress(float value) {
  if (!assetBundleLoading) return;
  assetBundleLoading->SetValue(value);
  if (value != 1.0f) return;
  assetBundleLoading->HideThis();
  InitAccessoryWeaponModel();
}

// A packaged weapon is built within this call, while one from a downloaded package goes through a
// callback. Both ways end in LoadWeaponDone2.
void ArsenalWeaponInfo::InitAccessoryWeaponModel() {
  std::shared_ptr<MenuModelSource> s = Source();
  if (!s || !Available(currentWeaponId)) return;
  if (Packaged(currentWeaponId)) return LoadWeaponDone2(s->Packaged(MenuModelKind::Weapon, currentWeaponId, 0));
  // A template that arrives for a weapon no longer current is dropped.
  std::weak_ptr<ArsenalWeaponInfo> weak = weak_from_this();
  const int32_t id = currentWeaponId;
  // The callback holds the panel weakly, so a pending load does not keep it alive. If weapon 7 was
  // asked for and the panel has moved on to 9, the ids differ and the template is ignored.
  s->FromPackage(MenuModelKind::Weapon, id, [weak, id](Ref<GameObject> prefab) {
    std::shared_ptr<ArsenalWeaponInfo> self = weak.lock();
    if (self && self->currentWeaponId == id) self->LoadWeaponDone2(prefab);
  });
}

void ArsenalWeaponInfo::LoadWeaponDone2(const Ref<GameObject>& prefab) {
  if (!prefab) return;
  // Counted before the new model is parented, because it would otherwise count itself. The model
  // stays hidden when the holder already shows an active child.
  const bool shown = !parent || VMF_Helper::ChildCountActive(parent) == 0;
  weaponObj = AssetsManager::InstantiatePrefab(prefab);
  if (!weaponObj) return;
  weaponObj->SetActive(shown);
  SetUpModelAccessory(parent);
}

void ArsenalWeaponInfo::SetUpModelAccessory(const Ref<Transform>& holder) { Pose(weaponObj, holder, false); }

// ---- the list cells' model ---------------------------------------------------------------------

void ArsenalWeaponInfo::InitWeaponFromPoolBundle(int32_t weaponId, const Ref<Transform>& holder) {
  // A repeated request for the same weapon is a no-op, so the cell keeps its model. For a new one
  // the order matters: listening to the old package ends first, the old children go back to the
  // pool, and only then is the emptied holder filled or a download started.
  if (weaponId == currentWeaponId) return;
  StopListening();
  if (assetBundleLoading) assetBundleLoading->HideThis();
  currentWeaponId = weaponId;
  PushChildToPool(holder);
  if (holder) {
    VMF_Helper::Disable(holder);
    holder->GetGameObject()->SetActive(false);
  }
  parent = holder;
  if (Available(weaponId)) {
    InitArsenalWeaponModel();
    SetActive(E_OfflineMode, false);
    return;
  }
  StartDownload(true);
}

void ArsenalWeaponInfo::PushChildToPool(const Ref<Transform>& holder) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!holder || !pool) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // Kept under the asset manager's object (the pool's without one), out of the holder.
  const Ref<Transform> keep = assets ? assets->GetTransform() : pool->GetTransform();
  // Runs from the last child to the first, since each push takes a child out of the holder. Going
  // upwards, removing child 0 of three would move child 1 to index 0 and the loop would step over
  // it.
  for (int i = holder->ChildCount() - 1; i >= 0; --i) {
    Ref<GameObject> child = holder->GetChild(i)->GetGameObject();
    pool->PushToPool(child, true, keep);
  }
}

// The list cells' counterpart of AccessoryDonwloadProgress, ending in the pooled model instead of
// an instantiated one.
void ArsenalWeaponInfo::ArsenalDonwloadProgress(float value) {
  if (!assetBundleLoading) return;
  assetBundleLoading->SetValue(value);
  if (value != 1.0f) return;
  assetBundleLoading->HideThis();
  InitArsenalWeaponModel();
}

void ArsenalWeaponInfo::InitArsenalWeaponModel() {
  if (Available(currentWeaponId)) InitWeaponModel();
}

void ArsenalWeaponInfo::InitWeaponModel() {
  std::shared_ptr<MenuModelSource> s = Source();
  if (!s) return;
  const int32_t id = currentWeaponId;
  if (Packaged(id)) return LoadWeaponDone(s->Packaged(MenuModelKind::Weapon, id, 0), id);
  std::weak_ptr<ArsenalWeaponInfo> weak = weak_from_this();
  // Unlike the detail path, a late template is not dropped here. It is passed on with the weapon
  // that is current now, and LoadWeaponDone compares the two by name.
  s->FromPackage(MenuModelKind::Weapon, id, [weak](Ref<GameObject> prefab) {
    if (std::shared_ptr<ArsenalWeaponInfo> self = weak.lock()) self->LoadWeaponDone(prefab, self->currentWeaponId);
  });
}

// Takes the model from the object pool, to which PushChildToPool returns it when the cell changes
// weapon. For weapon 7 the object must be named "Weapon7" to be shown. Posing comes next, then the
// part levels with the ammo parts off.
void ArsenalWeaponInfo::LoadWeaponDone(const Ref<GameObject>& prefab, int32_t weaponId) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!prefab || !pool) return;
  weaponObj = pool->PopFromPool(prefab, false, true, {});
  if (!weaponObj) return;
  // A template of another weapon (a late answer) stays hidden.
  weaponObj->SetActive(weaponObj->Name() == "Weapon" + std::to_string(weaponId));
  SetUpModelArsenal(parent);
  InitAccessory(true);
}

void ArsenalWeaponInfo::SetUpModelArsenal(const Ref<Transform>& holder, bool, int32_t) {
  Pose(weaponObj, holder, true);
}

// ---- parts -------------------------------------------------------------------------------------

int32_t ArsenalWeaponInfo::PartLevel(int32_t slot) const {
  // Returns -1 when there is no level to apply: no record, no level list, or a slot outside it.
  // Slots count from 1, so slot 3 reads levels[2]; the scope has a field of its own and skips the
  // list.
  if (!currentItemData) return -1;
  if (slot == kScopeSlot) return currentItemData->ScopeLevel;
  const List<int32_t>& levels = currentItemData->AccessoryLevel;
  if (!levels || slot < 1 || slot > static_cast<int32_t>(levels->size())) return -1;
  return (*levels)[static_cast<size_t>(slot - 1)];
}

// Brings back the ammo parts that InitAccessory(true) turned off.
void ArsenalWeaponInfo::EnableAmmo() {
  Ref<WeaponParts> parts = weaponObj ? weaponObj->GetComponent<WeaponParts>() : nullptr;
  if (!parts) return;
  for (const Ref<WeaponPart>& p : parts->Parts)
    if (p && p->Slot == kAmmoSlot) p->EnablePart(1);
}

// With disableAmmo, slots 2 and 9 to 11 are switched off whatever their level. A part whose level
// is -1 is left as it stands.
void ArsenalWeaponInfo::InitAccessory(bool disableAmmo) {
  Ref<WeaponParts> parts = weaponObj ? weaponObj->GetComponent<WeaponParts>() : nullptr;
  if (!parts || !currentItemData || parts->Parts.empty()) return;
  for (const Ref<WeaponPart>& p : parts->Parts) {
    if (!p) continue;
    if (disableAmmo && (p->Slot == kAmmoSlot || (p->Slot >= kRocketSlot && p->Slot <= kFireSlot))) {
      p->DisableAll();
      continue;
    }
    if (const int32_t level = PartLevel(p->Slot); level >= 0) p->EnablePart(level);
  }
}

// Level 0 puts the parts of the slot back to the record's level. Any other level previews the
// first matching part only. With a recorded level of 2, a `level` of 2 views 4, while upgradeScope
// views 3 whatever `level` says.
Routine ArsenalWeaponInfo::ViewAccessoryCurrentLevel(int32_t accessoryType, int32_t level, bool upgradeScope) {
  std::shared_ptr<ArsenalWeaponInfo> self = shared_from_this();  // the task outlives no panel
  Ref<WeaponParts> parts = weaponObj ? weaponObj->GetComponent<WeaponParts>() : nullptr;
  const int32_t entry = PartLevel(accessoryType);
  if (!parts || entry < 0) co_return;
  if (level == 0) {
    for (const Ref<WeaponPart>& p : parts->Parts)
      if (p && p->Slot == accessoryType) p->EnablePart(entry);
    co_return;
  }
  for (const Ref<WeaponPart>& p : parts->Parts) {
    if (!p || p->Slot != accessoryType) continue;
    // A copy of the reference keeps the part alive across the wait, where `p` would still point
    // into the Parts list.
    Ref<WeaponPart> part = p;
    co_await part->View(upgradeScope ? entry + 1 : level + entry);
    co_return;
  }
}

Routine ArsenalWeaponInfo::ViewAccessoryNextLevel(int32_t accessoryType) {
  std::shared_ptr<ArsenalWeaponInfo> self = shared_from_this();
  co_await ViewAccessoryCurrentLevel(accessoryType, 1, false);
}

/*
 * Builds the menu's turret rig from a background, a turret, a machine gun and a launcher, for the
 * player or for another player being viewed. The Get methods choose what to show and clear old
 * models; the Init methods check that the package is present or start its download; the template
 * handlers then instantiate the model. Own models live in the current slots and viewed ones in the
 * view slots, with isMe deciding which slot a new model fills. Opening another player's profile
 * hides the own set, and closing it brings that set back. Account changes are passed to the main
 * loop before they touch the rig.
 */
#include "meta/preview/TurretRender.h"

#include <algorithm>
#include <set>

#include "battle/player/WeaponParts.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/ShowAfterAccount.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"

using VelmorFW::EventDriven::Bind;
namespace CE = Korvane::ConfigData::Enums;

// These macros are the parameters of the registry include below. They are defined again with other
// values for the second set, so the included file has to leave them undefined.
#define SHOREHOLD_UI_SET SocketO_CharacterRender
#define SHOREHOLD_UI_ROWS "meta/preview/SocketO_CharacterRenderRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_CharacterRender
#define SHOREHOLD_UI_ROWS "meta/preview/SocketI_CharacterRenderRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// The arsenal tabs the rig's buttons open.
constexpr int32_t kTabTurret = 7, kTabMachine = 8, kTabRocketLauncher = 9, kTabVipItems = 17;
constexpr float kBackpackCameraZ = -14514;

// A missing list contains nothing, so callers need not check the configuration's lists first.
bool Contains(const List<int32_t>& ids, int32_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// The slot is emptied along with the model, so later tests of the slot do not find a destroyed
// object.
void DestroyModel(Ref<Transform>& slot) {
  if (slot) EngineObject::Destroy(slot->GetGameObject());
  slot = nullptr;
}

// The player's own model of a slot while it is shown.
void DestroyShown(Ref<Transform>& slot) {
  // A hidden own model is spared: it is waiting for the profile to close, when LayerDestroy shows
  // it again.
  if (slot && slot->GetGameObject()->ActiveSelf()) DestroyModel(slot);
}

void Hide(const Ref<Transform>& slot) {
  if (slot && slot->GetGameObject()->ActiveSelf()) slot->GetGameObject()->SetActive(false);
}

void ShowAgain(const Ref<Transform>& slot) {
  if (slot && !slot->GetGameObject()->ActiveSelf()) slot->GetGameObject()->SetActive(true);
}

// A main-loop call of one of the rig's operations, made by a change handler.
struct MainJob {
  // Held weakly, so a queued job does not keep the rig alive; Run does nothing if the rig is gone
  // by then.
  std::weak_ptr<C_TurretRender> rig;
  void (C_TurretRender::*work)();
  void Run() {
    if (auto r = rig.lock(); r && !r->IsDestroyed()) ((*r).*work)();
  }
};
// A changed list of the account's weapons or turrets, applied on the main loop.
template <class List, void (C_TurretRender::*Apply)(List)>
struct ListJob {
  // Apply is a template argument, so one job type serves both lists. Run moves the list out, so a
  // job is good for a single run.
  std::weak_ptr<C_TurretRender> rig;
  List list;
  void Run() {
    if (auto r = rig.lock(); r && !r->IsDestroyed()) ((*r).*Apply)(std::move(list));
  }
};
// An equipped-weapon change, applied on the main loop.
struct EquippedJob {
  std::weak_ptr<C_TurretRender> rig;
  int32_t weaponId = 0;
  void Run() {
    if (auto r = rig.lock(); r && !r->IsDestroyed()) r->ApplyEquippedWeapon(weaponId);
  }
};
}  // namespace

// Hangs the rig in the background's 3D view with a neutral local pose. False tells the caller to
// put the rig under CharacterGroup instead.
bool MenuBackgroundEvent::SetChild(const Ref<Transform>& child) {
  if (!default3DView || !child) return false;
  child->SetParent(default3DView, false);
  child->SetLocalPosition(Vector3{});
  child->SetLocalRotation(Quaternion::Identity());
  child->SetLocalScale(Vector3::One());
  return true;
}

// ---- life cycle ---------------------------------------------------------------------------

void C_TurretRender::OnComponentCreate() {
  source_ = MenuModelSource::Active();
  // The background does not depend on the account, so it is built before the account read below is
  // started.
  GetBackgroundModel(true, ConfigDataHelper::GetNoelHolidayEvent(true) ? 3 : 1);
  // The read runs on a worker and comes back on the main loop in ShowCharacterModel.
  ShowAfterAccount<C_TurretRender>::Start(*this);
}

// Whatever is registered or added here must have its counterpart in SocketUnlink.
void C_TurretRender::SocketLink() {
  SocketO->OnTurretEquippedChanged->Register(Bind<&C_TurretRender::OnTurretEquippedChanged>(this));
  SocketO->OnTurretChanged->Register(Bind<&C_TurretRender::OnTurretChanged>(this));
  SocketO->OnWeaponEquippedChanged->Register(Bind<&C_TurretRender::OnWeaponEquippedChanged>(this));
  SocketO->OnWeaponChange->Register(Bind<&C_TurretRender::OnWeaponChange>(this));
  SocketO->ShowTurretInfos->Register(Bind<&C_TurretRender::ShowTurretInfos>(this));
  SocketO->LayerCreate->Register(Bind<&C_TurretRender::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_TurretRender::LayerDestroy>(this));
  Ref<C_TurretRender> self = GetComponent<C_TurretRender>();
  if (arsenalBtn) arsenalBtn->onClick.AddListener(UiCall<>::Bind<&C_TurretRender::ArsenalClicked>(self));
  if (arsenalBtn2) arsenalBtn2->onClick.AddListener(UiCall<>::Bind<&C_TurretRender::Arsenal2Clicked>(self));
  if (arsenalBtn3) arsenalBtn3->onClick.AddListener(UiCall<>::Bind<&C_TurretRender::Arsenal3Clicked>(self));
}

void C_TurretRender::SocketUnlink() {
  if (SocketO->OnTurretEquippedChanged) {
    SocketO->OnTurretEquippedChanged->UnRegister();
    SocketO->OnTurretChanged->UnRegister();
    SocketO->OnWeaponEquippedChanged->UnRegister();
    SocketO->OnWeaponChange->UnRegister();
    SocketO->ShowTurretInfos->UnRegister();
    SocketO->LayerCreate->UnRegister();
    SocketO->LayerDestroy->UnRegister();
  }
  // Removal is given newly built bindings of the same methods and component, so a change to a
  // binding in SocketLink has to be made here as well.
  Ref<C_TurretRender> self = GetComponent<C_TurretRender>();
  if (arsenalBtn) arsenalBtn->onClick.RemoveListener(UiCall<>::Bind<&C_TurretRender::ArsenalClicked>(self));
  if (arsenalBtn2) arsenalBtn2->onClick.RemoveListener(UiCall<>::Bind<&C_TurretRender::Arsenal2Clicked>(self));
  if (arsenalBtn3) arsenalBtn3->onClick.RemoveListener(UiCall<>::Bind<&C_TurretRender::Arsenal3Clicked>(self));
}

void C_TurretRender::OnComponentDestroy() {
  if (source_) {
    // An entry records the kind and id but not the gun slot that asked, so for a weapon both
    // slots' handlers are removed.
    for (auto [kind, id] : listening_) {
      if (kind == MenuModelKind::Turret) {
        source_->RemoveListener(kind, id, Bind<&C_TurretRender::DonwloadTurretProgress>(this));
      } else {
        source_->RemoveListener(kind, id, Bind<&C_TurretRender::DonwloadWeapon1Progress>(this));
        source_->RemoveListener(kind, id, Bind<&C_TurretRender::DonwloadWeapon2Progress>(this));
      }
    }
  }
  listening_.clear();
  // Unlinking reads SocketO's messages and so has to come before Dispose.
  SocketUnlink();
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_TurretRender::ShowCharacterModel() {
  // The worker's answer is not handed over, so the account is asked for again here unless the rig
  // already has it. Without an account the later steps still run and find no equipped items.
  if (!AccountInfo) {
    AccountAnswer answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : AccountAnswer();
    if (answer) AccountInfo = answer->Data;
  }
  InitCharacterModel();
  NoelShowPopupNewFeed();
}

// ---- building -----------------------------------------------------------------------------

void C_TurretRender::GetBackgroundModel(bool me, int32_t backgroundId) {
  // Has to be set before LoadItemDone, which picks the own or the viewed slot by it.
  isMe = me;
  if (!source_) source_ = MenuModelSource::Active();
  Ref<GameObject> prefab = source_->Background(backgroundId);
  // A background that cannot be had falls back to number 1; if that is missing too, the scene
  // stays as it is.
  if (!prefab && backgroundId != 1) prefab = source_->Background(1);
  if (!prefab) return;
  Ref<GameObject> made = LoadItemDone(prefab, CharacterGroup, viewBackgroundObj, currentBackgroundObj);
  if (!made) return;
  // Kept per owner, so that LayerDestroy can hang the rig back in the player's own background.
  Ref<MenuBackgroundEvent> event = made->GetComponent<MenuBackgroundEvent>();
  (me ? currentMenuBackgroundEvent : viewMenuBackgroundEvent) = event;
  const Ref<Transform>& t = made->GetTransform();
  // Placed first among its siblings, and any menu pose LoadItemDone applied is replaced by a
  // neutral one.
  t->SetSiblingIndex(0);
  t->SetLocalPosition(Vector3{});
  t->SetLocalRotation(Quaternion::Identity());
  t->SetLocalScale(Vector3::One());
  if (!modelInstance) return;
  // A background without a usable 3D view leaves the rig directly under CharacterGroup.
  if (!(event && event->SetChild(modelInstance->GetTransform())) && CharacterGroup)
    modelInstance->GetTransform()->SetParent(CharacterGroup, false);
}

void C_TurretRender::InitCharacterModel() {
  if (!modelInstance) return;
  mod = modelInstance->GetComponent<MenuTurretEvent>();
  if (mod) {
    turretRoot = mod->turretRoot;
    machineGunRoot = mod->machineGunRoot;
    bzkGunRoot = mod->bzkGunRoot;
  }
  // The guns are chosen before the turret because a turret's template may arrive at once, and
  // SwapGun then needs weaponID1Cache to find the mount. The gun models themselves are requested
  // last, by SpawnGun.
  GetGunModel(true, nullptr, nullptr);
  GetTurretModel(true, nullptr);
  SpawnGun();
}

// Instantiates a template into a slot. The copy is inactive while it is parented and posed, and is
// shown once it is in place. Without an ObjectPool_Item it keeps the prefab's world rotation,
// because the parent is set with the world pose kept. A null prefab gives null and leaves the slot
// untouched.
Ref<GameObject> C_TurretRender::LoadItemDone(const Ref<GameObject>& prefab, const Ref<Transform>& parent,
                                             Ref<Transform>& otherWeapon, Ref<Transform>& myWeapon) {
  if (!prefab) return nullptr;
  Ref<GameObject> made = EngineObject::Instantiate(prefab, Vector3{}, prefab->GetTransform()->Rotation());
  made->SetActive(false);
  if (parent) made->GetTransform()->SetParent(parent, true);
  if (Ref<ObjectPool_Item> pose = made->GetComponent<ObjectPool_Item>()) {
    made->GetTransform()->SetLocalPosition(pose->PositionMainMenu);
    made->GetTransform()->SetLocalEulerAngles(pose->RotationMainMenu);
    made->GetTransform()->SetLocalScale(pose->ScaleMainMenu);
    if (pose->silencerObj) pose->silencerObj->SetActive(false);
  }
  (isMe ? myWeapon : otherWeapon) = made->GetTransform();
  made->SetActive(true);
  // The rig as a whole is switched on as soon as any part of it has been loaded.
  if (modelInstance) modelInstance->SetActive(true);
  return made;
}

// Clears the shown guns and settles which two weapons come next, without loading them; SpawnGun
// does that. For the player's own set, a weapon passed in wins over the account, and otherwise the
// first equipped one of each kind is taken.
void C_TurretRender::GetGunModel(bool me, WeaponInfoRef machineInfo, WeaponInfoRef bzkInfo) {
  DestroyModel(viewMachineWeaponObj);
  DestroyModel(viewBzkWeaponObj);
  DestroyShown(currentMachineWeaponObj);
  DestroyShown(currentBzkWeaponObj);
  if (me) {
    // Leaves before the ids and caches are written, so they keep their earlier values.
    if (!AccountInfo || !AccountInfo->WeaponInfos) return;
    List<int32_t> machineGuns = ConfigDataHelper::GetMachineGuns();
    List<int32_t> launchers = ConfigDataHelper::GetRocketLaunchers();
    for (const WeaponInfoRef& w : *AccountInfo->WeaponInfos) {
      if (!w || w->WeaponState != CE::WeaponState::Equipped) continue;
      if (Contains(machineGuns, w->WeaponID)) {
        if (!machineInfo) {
          machineInfo = w;
          UpdateIconRow(w->WeaponID);
        }
      } else if (Contains(launchers, w->WeaponID) && !bzkInfo) {
        bzkInfo = w;
      }
    }
  }
  machineWeaponInfoCache = machineInfo;
  bzkInfoCache = bzkInfo;
  isMe = me;
  // Id 0 stands for no weapon; SpawnGun and the model builders skip it.
  weaponID1 = machineInfo ? machineInfo->WeaponID : 0;
  weaponID2 = bzkInfo ? bzkInfo->WeaponID : 0;
  // The own gun's id outlives a visit to another player's set, during which weaponID1 holds the
  // viewed gun.
  if (me) weaponID1Cache = weaponID1;
  // The rig's built-in launcher model is shown while no launcher is chosen.
  if (mod && mod->defaultBZK) mod->defaultBZK->SetActive(!bzkInfo);
}

void C_TurretRender::GetTurretModel(bool me, TurretInfoRef turretInfo) {
  if (!machineGunRoot || !mod) return;
  // The gun must outlive the turret it is mounted on.
  if (modelInstance) machineGunRoot->SetParent(modelInstance->GetTransform(), true);
  DestroyModel(viewTurretObj);
  DestroyShown(currentTurretObj);
  // A viewed set without a turret must not fall back to the player's own one.
  if (!turretInfo && me) {
    if (!AccountInfo || !AccountInfo->TurretInfos) return;
    for (const TurretInfoRef& t : *AccountInfo->TurretInfos) {
      if (t && t->TurretState == CE::TurretState::Equipped) {
        turretInfo = t;
        break;
      }
    }
  }
  turretInfoCache = turretInfo;
  // With no turret chosen the gun root stays on the rig itself, where it was moved above.
  if (!turretInfo) return;
  isMe = me;
  turretID = turretInfo->TurretID;
  InitTurret();
}

void C_TurretRender::SpawnGun() {
  if (weaponID1 != 0) InitWeapon1();
  if (weaponID2 != 0) InitWeapon2();
}

// True means the caller can build the model now. False means the progress handler stays registered
// and builds it once progress reaches 1. Weapons 26 and 38 count as present without a package,
// since their builders take them from Packaged.
bool C_TurretRender::Available(MenuModelKind kind, int32_t id, MenuModelSource::Listener progress) {
  bool present = source_->HavePackage(kind, id) || (kind == MenuModelKind::Weapon && (id == 26 || id == 38));
  if (present) {
    if (E_OfflineMode) E_OfflineMode->SetActive(false);
    return true;
  }
  // Registered before the download is asked for, so that no early progress is missed, and noted in
  // listening_ so that OnComponentDestroy can remove it.
  source_->AddListener(kind, id, std::move(progress));
  listening_.emplace_back(kind, id);
  // A download already under way is joined rather than started again.
  if (!source_->HaveDownload(kind, id)) {
    bool started = source_->Download(kind, id);
    // The offline sign appears when the download could not be started.
    if (E_OfflineMode) E_OfflineMode->SetActive(!started);
  }
  return false;
}

void C_TurretRender::InitTurret() {
  if (Available(MenuModelKind::Turret, turretID, Bind<&C_TurretRender::DonwloadTurretProgress>(this)))
    InitTurretModel();
}

void C_TurretRender::InitWeapon1() {
  if (Available(MenuModelKind::Weapon, weaponID1, Bind<&C_TurretRender::DonwloadWeapon1Progress>(this)))
    InitWeaponModel1();
}

void C_TurretRender::InitWeapon2() {
  if (Available(MenuModelKind::Weapon, weaponID2, Bind<&C_TurretRender::DonwloadWeapon2Progress>(this)))
    InitWeaponModel2();
}

void C_TurretRender::ShowProgress(float progress) {
  if (!assetBundleLoading) return;
  assetBundleLoading->SetValue(progress);
  // Exactly 1 marks the end of a download, the same test by which the progress handlers start
  // building.
  if (progress == 1.0f) assetBundleLoading->HideThis();
}

void C_TurretRender::DonwloadTurretProgress(float progress) {
  if (IsDestroyed()) return;
  ShowProgress(progress);
  // The handler is told no id; it builds the turret that turretID names at this moment.
  if (progress == 1.0f) InitTurretModel();
}

void C_TurretRender::DonwloadWeapon1Progress(float progress) {
  if (IsDestroyed()) return;
  ShowProgress(progress);
  if (progress == 1.0f) InitWeaponModel1();
}

void C_TurretRender::DonwloadWeapon2Progress(float progress) {
  if (IsDestroyed()) return;
  ShowProgress(progress);
  if (progress == 1.0f) InitWeaponModel2();
}

// A viewed set is built only while the player's own model of that slot is hidden (the profile
// is open); templates come now or in a later frame, and only the latest request of a slot counts.
void C_TurretRender::InitTurretModel() {
  if (!isMe && currentTurretObj && currentTurretObj->GetGameObject()->ActiveSelf()) return;
  if (turretID == 0) return;
  // Numbers the requests of this slot: if request 4 is still loading when request 5 is made, the
  // template delivered for 4 no longer matches and is dropped.
  uint64_t generation = ++turretGeneration_;
  std::weak_ptr<C_TurretRender> self = GetComponent<C_TurretRender>().Shared();
  // Captured by value, because isMe may have switched to the other player's set before the
  // template arrives.
  bool me = isMe;
  auto deliver = [self, generation, me](Ref<GameObject> prefab) {
    if (auto r = self.lock(); r && !r->IsDestroyed()) r->OnTurretTemplate(generation, me, std::move(prefab));
  };
  // Turret 1 comes from Packaged and is delivered within this call; the others are delivered by
  // FromPackage.
  if (turretID == 1) return deliver(source_->Packaged(MenuModelKind::Turret, 1, 0));
  source_->FromPackage(MenuModelKind::Turret, turretID, deliver);
}

void C_TurretRender::OnTurretTemplate(uint64_t generation, bool me, Ref<GameObject> prefab) {
  if (generation != turretGeneration_ || !prefab) return;
  // Checked again because the profile may have closed while the template was loading, which makes
  // the own turret active once more.
  if (!me && currentTurretObj && currentTurretObj->GetGameObject()->ActiveSelf()) return;
  // Restored from the request, since LoadItemDone and SwapGun both pick their slots by it.
  isMe = me;
  LoadMixer(LoadItemDone(prefab, turretRoot, viewTurretObj, currentTurretObj));
  // Must follow LoadItemDone, which fills the slot whose mounts are searched.
  SwapGun();
}

// The turret's firing sound plays on the effects channel, so the player's effects volume and mute
// reach it.
void C_TurretRender::LoadMixer(const Ref<GameObject>& model) {
  Ref<SoundManager> sound = SoundManager::Instance;
  // The model may be null here, as LoadItemDone can return nothing.
  if (!model || !sound || !sound->soundMixerMaster) return;
  Ref<WeaponAnimationEvent> weapon = model->GetComponentInChildren<WeaponAnimationEvent>(true);
  if (!weapon) return;
  weapon->SetEnabled(true);
  // The source named by the animation component is preferred over one found on the same object.
  Ref<AudioSource> source = weapon->WeaponAudioSource ? weapon->WeaponAudioSource : weapon->GetComponent<AudioSource>();
  if (source) source->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

void C_TurretRender::InitWeaponModel1() {
  if (!isMe && currentMachineWeaponObj && currentMachineWeaponObj->GetGameObject()->ActiveSelf()) return;
  if (weaponID1 == 0) return;
  uint64_t generation = ++weapon1Generation_;
  std::weak_ptr<C_TurretRender> self = GetComponent<C_TurretRender>().Shared();
  bool me = isMe;
  auto deliver = [self, generation, me](Ref<GameObject> prefab) {
    if (auto r = self.lock(); r && !r->IsDestroyed()) r->OnWeapon1Template(generation, me, std::move(prefab));
  };
  // Weapon 26 is delivered straight from Packaged, which matches its exemption in Available.
  if (weaponID1 == 26) return deliver(source_->Packaged(MenuModelKind::Weapon, 26, 0));
  source_->FromPackage(MenuModelKind::Weapon, weaponID1, deliver);
}

void C_TurretRender::OnWeapon1Template(uint64_t generation, bool me, Ref<GameObject> prefab) {
  if (generation != weapon1Generation_ || !prefab) return;
  if (!me && currentMachineWeaponObj && currentMachineWeaponObj->GetGameObject()->ActiveSelf()) return;
  isMe = me;
  // The gun goes under machineGunRoot rather than under the turret, so it may arrive before or
  // after the turret: MountGun moves the root and the gun follows.
  Ref<GameObject> gun = LoadItemDone(prefab, machineGunRoot, viewMachineWeaponObj, currentMachineWeaponObj);
  if (gun) PutAccessories(gun);
}

void C_TurretRender::InitWeaponModel2() {
  if (!isMe && currentBzkWeaponObj && currentBzkWeaponObj->GetGameObject()->ActiveSelf()) return;
  if (weaponID2 == 0) return;
  uint64_t generation = ++weapon2Generation_;
  std::weak_ptr<C_TurretRender> self = GetComponent<C_TurretRender>().Shared();
  bool me = isMe;
  auto deliver = [self, generation, me](Ref<GameObject> prefab) {
    if (auto r = self.lock(); r && !r->IsDestroyed()) r->OnWeapon2Template(generation, me, std::move(prefab));
  };
  // The launcher's counterpart of weapon 26: number 38 needs no package.
  if (weaponID2 == 38) return deliver(source_->Packaged(MenuModelKind::Weapon, 38, 0));
  source_->FromPackage(MenuModelKind::Weapon, weaponID2, deliver);
}

void C_TurretRender::OnWeapon2Template(uint64_t generation, bool me, Ref<GameObject> prefab) {
  if (generation != weapon2Generation_ || !prefab) return;
  if (!me && currentBzkWeaponObj && currentBzkWeaponObj->GetGameObject()->ActiveSelf()) return;
  isMe = me;
  // The launcher hangs on its own root, which MountGun does not move, and gets no accessories.
  LoadItemDone(prefab, bzkGunRoot, viewBzkWeaponObj, currentBzkWeaponObj);
}

// The own turret is paired with the cached id because weaponID1 may still name another player's
// gun.
void C_TurretRender::SwapGun() { MountGun(isMe ? currentTurretObj : viewTurretObj, isMe ? weaponID1Cache : weaponID1); }

// Moves the gun root onto the turret's mount for this weapon. The mount depends on the weapon id,
// so a change of gun needs a new call even when the turret stays. If the turret has no mount for
// it, the root stays where it is.
void C_TurretRender::MountGun(const Ref<Transform>& turret, int32_t weaponId) {
  if (!turret || !machineGunRoot) return;
  Ref<WeaponPosition> mounts = turret->GetGameObject()->GetComponent<WeaponPosition>();
  if (!mounts) return;
  Ref<Transform> mount = mounts->GetWeaponTransform(weaponId);
  if (!mount) return;
  machineGunRoot->SetParent(mount, false);
  machineGunRoot->SetLocalPosition(Vector3{});
  machineGunRoot->SetLocalEulerAngles(Vector3{});
  machineGunRoot->SetLocalScale(Vector3::One());
}

// Collects the accessories of the current machine gun and then builds them on the gun's mounts.
// Cells and templates are pushed in pairs, so the same index refers to the same accessory in both
// lists.
void C_TurretRender::PutAccessories(const Ref<GameObject>& gun) {
  acceInfor = NewList<Ref<AccessoryCellDto>>();
  if (!AccountInfo || !AccountInfo->AccessoryInfos) return;
  std::vector<Ref<GameObject>> templates;
  for (const auto& info : *AccountInfo->AccessoryInfos) {
    if (!info || info->WeaponID != weaponID1) continue;
    Ref<AccessoryCellDto> cell = ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(info);
    if (!cell) continue;
    acceInfor->push_back(cell);
    templates.push_back(ArsenalHelpper::GetAccessoryModel(cell));
  }
  Ref<C_TPSAccessoryPath> path = gun->GetComponent<C_TPSAccessoryPath>();
  for (size_t i = 0; i < templates.size(); ++i) {
    Ref<Transform> mount;
    if (i < acceInfor->size()) {
      mount = path ? path->GetAccessoryParent(*(*acceInfor)[i]) : nullptr;
      // An accessory without a mount ends the loop, so those after it are not built either; a gun
      // without an accessory path gets none.
      if (!mount) return;
    }
    // A missing model skips just this accessory and the loop goes on.
    if (!templates[i]) continue;
    Ref<GameObject> made = EngineObject::Instantiate(templates[i]);
    if (Ref<AccessoryPositionController> place = made->GetComponent<AccessoryPositionController>())
      place->SetAccessoryPositionInGame(mount, weaponID1);
  }
}

// The shop icon of the machine gun goes to the slot named after it, else to the generic slot.
void C_TurretRender::UpdateIconRow(int32_t machineGunId) {
  // Slot 0 is the generic one and the named slots start at 1, so fewer than two slots leave
  // nothing to choose from.
  if (List_iconWeapon.size() < 2) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<UiSprite> icon = assets ? PictureOf(assets->GetImageWeaponById(machineGunId, 0)) : nullptr;
  bool taken = false;
  std::string name = std::to_string(machineGunId);
  for (size_t j = 1; j < List_iconWeapon.size(); ++j) {
    const Ref<Image>& slot = List_iconWeapon[j];
    if (!slot) continue;
    // The named slots are cleared as the loop passes, which removes the previous gun's icon.
    slot->sprite = nullptr;
    Ref<Image> target;
    // With slots generic, "26" and "31", gun 26 fills slot 1 and clears slot 0. Gun 40 matches
    // neither name, so on reaching the last slot the icon goes to slot 0.
    if (slot->GetGameObject()->Name() == name) {
      if (List_iconWeapon[0]) List_iconWeapon[0]->sprite = nullptr;
      target = slot;
      taken = true;
    } else if (j + 1 == List_iconWeapon.size() && !taken) {
      target = List_iconWeapon[0];
    }
    if (target) {
      target->sprite = icon;
      // The effect image is laid over the slot that received the icon.
      if (ImageEffectClone && target->Rect() && ImageEffectClone->Rect())
        ImageEffectClone->Rect()->SetAnchoredPosition3D(target->Rect()->AnchoredPosition3D());
    }
    if (ImageEffectClone) ImageEffectClone->sprite = icon;
  }
}

void C_TurretRender::NoelShowPopupNewFeed() {
  if (!ConfigDataHelper::GetNoelHolidayEvent(true)) return;
  if (Config::PlayerData && Config::PlayerData->IsTutorialMode()) return;
  List<int32_t> event = ConfigDataHelper::GetNoelGun();
  if (!event) return;
  // A set, so that two copies of the same weapon count once against the event's list.
  std::set<int32_t> owned;
  if (AccountInfo && AccountInfo->WeaponInfos)
    for (const WeaponInfoRef& w : *AccountInfo->WeaponInfos)
      if (w && Contains(event, w->WeaponID)) owned.insert(w->WeaponID);
  if (owned.size() >= event->size()) return;
  auto missing = NewList<int32_t>();
  // Keeps the order of the event's list and drops repeats: for 5, 6, 7 with 6 owned, 5 and 7 are
  // published.
  for (int32_t id : *event)
    if (!owned.count(id) && std::find(missing->begin(), missing->end(), id) == missing->end()) missing->push_back(id);
  SocketO->ShowPopupNewFeed->Publish(missing);
}

// ---- another player's set -----------------------------------------------------------------

void C_TurretRender::ShowTurretInfos(TurretInfoRef turret, WeaponInfoRef machine, WeaponInfoRef bzk,
                                     int32_t backgroundId) {
  // Hiding the own models has to come first: GetGunModel and GetTurretModel destroy own models
  // that are still shown, and the builders refuse a viewed model while the own one is active.
  if (!turret) return;
  Hide(currentTurretObj);
  Hide(currentMachineWeaponObj);
  Hide(currentBzkWeaponObj);
  Hide(currentBackgroundObj);
  // Also switches isMe to the viewed player and moves the rig into the viewed background when one
  // is built.
  GetBackgroundModel(false, backgroundId);
  GetGunModel(false, std::move(machine), std::move(bzk));
  GetTurretModel(false, std::move(turret));
  SpawnGun();
}

void C_TurretRender::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!modelInstance) return;
  if (IsLayerNamed(layer, "E_LBackpack")) {
    if (!CharacterCamera) return;
    Ref<Transform> camera = CharacterCamera->GetTransform();
    // Stops a camera move still running, so that two tweens do not pull the camera at once.
    Tween::Kill(camera->GetGameObject());
    Tween::MoveLocalZ(camera->GetGameObject(), kBackpackCameraZ, 0.3f);
  } else if (IsLayerNamed(layer, "E_LProfile")) {
    // The profile screen answers whether it shows the player's own profile.
    if (!IsProfileOfOther || !IsProfileOfOther(layer)) return;
    // The own set disappears as soon as the profile opens, while the own background stays until
    // ShowTurretInfos replaces it.
    Hide(currentTurretObj);
    Hide(currentMachineWeaponObj);
    Hide(currentBzkWeaponObj);
  }
}

void C_TurretRender::LayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  // Undoes a visit to another player's set. What belongs to the player is first moved off the
  // viewed objects, and those are destroyed afterwards. A viewed template still loading is dropped
  // on arrival where the own model is active again.
  if (!modelInstance || !IsLayerNamed(layer, "E_LProfile")) return;
  if (currentTurretObj && !currentTurretObj->GetGameObject()->ActiveSelf()) {
    currentTurretObj->GetGameObject()->SetActive(true);
    // The gun root may still hang on the viewed turret and would be destroyed with it below.
    MountGun(currentTurretObj, weaponID1Cache);
  }
  ShowAgain(currentMachineWeaponObj);
  ShowAgain(currentBzkWeaponObj);
  ShowAgain(currentBackgroundObj);
  // For the same reason the rig has to leave the viewed background before that is destroyed.
  if (!(currentMenuBackgroundEvent && currentMenuBackgroundEvent->SetChild(modelInstance->GetTransform())) &&
      CharacterGroup)
    modelInstance->GetTransform()->SetParent(CharacterGroup, false);
  DestroyModel(viewTurretObj);
  DestroyModel(viewMachineWeaponObj);
  DestroyModel(viewBzkWeaponObj);
  DestroyModel(viewBackgroundObj);
  modelInstance->SetActive(true);
  // The bar may still show the progress of a download begun for the viewed set.
  if (assetBundleLoading) assetBundleLoading->HideThis();
}

// ---- change handlers ----------------------------------------------------------------------

void C_TurretRender::RunMain(void (C_TurretRender::*work)()) {
  // The binding shares ownership of the job, which keeps it alive until the main loop has run it.
  auto job = std::make_shared<MainJob>(MainJob{GetComponent<C_TurretRender>().Shared(), work});
  TimeManager::ExecuteOnMainThread(Bind<&MainJob::Run>(job));
}

void C_TurretRender::RebuildGuns() {
  GetGunModel(true, nullptr, nullptr);
  SpawnGun();
  // Set here as well because GetGunModel can return before it does so, and SwapGun has to work on
  // the own turret.
  isMe = true;
  // The turret is not rebuilt, but the new gun may belong on another of its mounts.
  SwapGun();
}

// The turret is picked from the account again; its template handler then remounts the gun that
// GetTurretModel took off.
void C_TurretRender::ReselectTurret() { GetTurretModel(true, nullptr); }

void C_TurretRender::OnWeaponEquippedChanged(int32_t weaponId) {
  auto job = std::make_shared<EquippedJob>(EquippedJob{GetComponent<C_TurretRender>().Shared(), weaponId});
  TimeManager::ExecuteOnMainThread(Bind<&EquippedJob::Run>(job));
}

// The id goes into the profile alone; RebuildGuns chooses the guns by their equipped state in the
// account's list.
void C_TurretRender::ApplyEquippedWeapon(int32_t weaponId) {
  if (ProfileInfo) ProfileInfo->WeaponEquipped = weaponId;
  RebuildGuns();
}

// The data manager announces from its request workers: the lists are taken on the main loop, where
// the rig reads them.
void C_TurretRender::OnWeaponChange(List<WeaponInfoRef> weapons) {
  using Job = ListJob<List<WeaponInfoRef>, &C_TurretRender::ApplyWeapons>;
  auto job = std::make_shared<Job>(Job{GetComponent<C_TurretRender>().Shared(), std::move(weapons)});
  TimeManager::ExecuteOnMainThread(Bind<&Job::Run>(job));
}

void C_TurretRender::OnTurretChanged(List<TurretInfoRef> turrets) {
  using Job = ListJob<List<TurretInfoRef>, &C_TurretRender::ApplyTurrets>;
  auto job = std::make_shared<Job>(Job{GetComponent<C_TurretRender>().Shared(), std::move(turrets)});
  TimeManager::ExecuteOnMainThread(Bind<&Job::Run>(job));
}

void C_TurretRender::ApplyWeapons(List<WeaponInfoRef> weapons) {
  // Without an account there is nowhere to keep the list, so the change is dropped;
  // ShowCharacterModel fetches the whole account when it runs.
  if (!AccountInfo) return;
  // Stored before the rebuild, which reads its guns from this list.
  AccountInfo->WeaponInfos = std::move(weapons);
  RebuildGuns();
}

void C_TurretRender::ApplyTurrets(List<TurretInfoRef> turrets) {
  if (!AccountInfo) return;
  AccountInfo->TurretInfos = std::move(turrets);
  ReselectTurret();
}

// The id is ignored, because ReselectTurret finds the equipped turret by its state in the account.
void C_TurretRender::OnTurretEquippedChanged(int32_t) { RunMain(&C_TurretRender::ReselectTurret); }

// ---- arsenal buttons ----------------------------------------------------------------------

bool C_TurretRender::ArsenalClickAllowed() const {
  // Presses in the first second after the level has loaded are ignored, as are those during the
  // tutorial.
  if (Time::TimeSinceLevelLoad() <= 1.0f) return false;
  return !(Config::PlayerData && Config::PlayerData->IsTutorialMode());
}

void C_TurretRender::OpenArsenal(int32_t id, int32_t tab) {
  SocketO->ShowArsenalWithTab->Publish(id, static_cast<ArsenalTab>(tab));
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::MainToArsenal);
}

// Opens the arsenal at the equipped machine gun, or at 26 if the lookup throws. A gun on the VIP
// list opens the VIP tab, since the tab has to match the item.
void C_TurretRender::ArsenalClicked() {
  if (!ArsenalClickAllowed()) return;
  int32_t id = 26;
  try {
    id = Config::PlayerData->GetEquippedShoreHoldMachineWeapon(AccountInfo);
  } catch (const std::exception&) {
    id = 26;
  }
  OpenArsenal(id, Contains(ConfigDataHelper::GetVipGuns(), id) ? kTabVipItems : kTabMachine);
}

// The same path for the launcher, with 38 as the fallback.
void C_TurretRender::Arsenal2Clicked() {
  if (!ArsenalClickAllowed()) return;
  int32_t id = 38;
  try {
    id = Config::PlayerData->GetEquippedShoreHoldRocketWeapon(AccountInfo);
  } catch (const std::exception&) {
    id = 38;
  }
  OpenArsenal(id, Contains(ConfigDataHelper::GetVipGuns(), id) ? kTabVipItems : kTabRocketLauncher);
}

// Turrets have a single tab, so no VIP check is made; the fallback is turret 1.
void C_TurretRender::Arsenal3Clicked() {
  if (!ArsenalClickAllowed()) return;
  int32_t id = 1;
  try {
    id = Config::PlayerData->GetEquippedShoreHoldTurret(AccountInfo);
  } catch (const std::exception&) {
    id = 1;
  }
  OpenArsenal(id, kTabTurret);
}

#pragma once
// The main menu's 3D rig: a background, the player's equipped turret with the equipped machine
// gun on its mount (its accessories on) and the equipped rocket launcher beside it. While another
// player's profile is open the rig shows that player's set instead; the player's own models are
// hidden meanwhile, not destroyed, and come back when the profile closes. Three buttons open the
// arsenal on the gun, launcher or turret tab, and the holiday guns not owned are announced.
//
// Templates come from the menu-model source (packaged, or after their package's download with the
// progress bar); a download that ends after the viewed profile closed builds nothing for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/Render3D.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// The roots of the turret rig.
class MenuTurretEvent : public Component {
 public:
  Ref<Transform> turretRoot, machineGunRoot, bzkGunRoot;
  // Shown while no rocket launcher is equipped.
  Ref<GameObject> defaultBZK;
};

// On a background model: where the rig stands in it.
class MenuBackgroundEvent : public Component {
 public:
  Ref<Transform> default3DView;
  // Hangs `child` at the view's origin; false (nothing changes) without a view or child.
  bool SetChild(const Ref<Transform>& child);
};

class SocketO_CharacterRender : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_CharacterRender
#define SHOREHOLD_UI_ROWS "meta/preview/SocketO_CharacterRenderRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_CharacterRender : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_CharacterRender
#define SHOREHOLD_UI_ROWS "meta/preview/SocketI_CharacterRenderRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class C_TurretRender : public VMF_UIComponent {
 public:
  using Account = Ref<services_detail::RS::GetAccountResponseData>;
  using AccountAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using WeaponInfoRef = Ref<services_detail::CM::WeaponInfo>;
  using TurretInfoRef = Ref<services_detail::CM::TurretInfo>;

  // Installed by the profile screen: whether an opened profile layer shows another player. Unset,
  // every profile counts as the player's own (the viewed set still replaces the own models).
  static inline VelmorFW::EventDriven::Delegate<bool(Ref<E_VMF_UI_Layer>)> IsProfileOfOther;

  Ref<SocketI_CharacterRender> SocketI = New<SocketI_CharacterRender>();
  Ref<SocketO_CharacterRender> SocketO = New<SocketO_CharacterRender>();

  // Element 0 is the generic slot; the others are named after a machine-gun id.
  std::vector<Ref<Image>> List_iconWeapon;
  Ref<Image> ImageEffectClone;
  Ref<Button> arsenalBtn, arsenalBtn2, arsenalBtn3;
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<Transform> CharacterGroup;
  Ref<GameObject> modelInstance;
  Ref<GameObject> E_OfflineMode;
  Ref<Camera> CharacterCamera;

  Account AccountInfo;
  // The player's profile, when its owner has set it: an equipped-weapon change is written there.
  Ref<services_detail::RS::GetProfileResponseData> ProfileInfo;
  Ref<MenuTurretEvent> mod;
  Ref<Transform> turretRoot, machineGunRoot, bzkGunRoot;
  int32_t turretID = 0, weaponID1 = 0, weaponID2 = 0;
  int32_t weaponID1Cache = 0;
  TurretInfoRef turretInfoCache;
  WeaponInfoRef machineWeaponInfoCache, bzkInfoCache;
  bool isMe = true;
  Ref<Transform> currentTurretObj, currentMachineWeaponObj, currentBzkWeaponObj, currentBackgroundObj;
  Ref<MenuBackgroundEvent> currentMenuBackgroundEvent;
  Ref<Transform> viewTurretObj, viewMachineWeaponObj, viewBzkWeaponObj, viewBackgroundObj;
  Ref<MenuBackgroundEvent> viewMenuBackgroundEvent;
  // The accessories put on the machine gun by the latest build, in build order.
  List<Ref<AccessoryCellDto>> acceInfor;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // After the account query: keeps the account (once) and sets the rig up.
  void ShowCharacterModel();

  // ---- handlers (the change handlers queue their work on the main loop)
  void OnWeaponEquippedChanged(int32_t weaponId);
  // Its main-loop work: the profile takes the id and the guns are rebuilt.
  void ApplyEquippedWeapon(int32_t weaponId);
  void OnWeaponChange(List<WeaponInfoRef> weapons);
  void OnTurretChanged(List<TurretInfoRef> turrets);
  // Their main-loop work: with an account, its list becomes the one given and the guns (the turret)
  // are built again; before the account nothing changes.
  void ApplyWeapons(List<WeaponInfoRef> weapons);
  void ApplyTurrets(List<TurretInfoRef> turrets);
  void OnTurretEquippedChanged(int32_t turretId);
  // Another player's set: turret, machine gun, rocket launcher and background id.
  void ShowTurretInfos(TurretInfoRef turret, WeaponInfoRef machine, WeaponInfoRef bzk, int32_t backgroundId);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void LayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void ArsenalClicked();
  void Arsenal2Clicked();
  void Arsenal3Clicked();

  // Download progress of the item packages (0..1).
  void DonwloadTurretProgress(float progress);
  void DonwloadWeapon1Progress(float progress);
  void DonwloadWeapon2Progress(float progress);

 private:
  void GetBackgroundModel(bool me, int32_t backgroundId);
  void InitCharacterModel();
  Ref<GameObject> LoadItemDone(const Ref<GameObject>& prefab, const Ref<Transform>& parent, Ref<Transform>& otherWeapon,
                               Ref<Transform>& myWeapon);
  void GetGunModel(bool me, WeaponInfoRef machineInfo, WeaponInfoRef bzkInfo);
  void GetTurretModel(bool me, TurretInfoRef turretInfo);
  void SpawnGun();
  void InitTurret();
  void InitWeapon1();
  void InitWeapon2();
  void InitTurretModel();
  void InitWeaponModel1();
  void InitWeaponModel2();
  void OnTurretTemplate(uint64_t generation, bool me, Ref<GameObject> prefab);
  void OnWeapon1Template(uint64_t generation, bool me, Ref<GameObject> prefab);
  void OnWeapon2Template(uint64_t generation, bool me, Ref<GameObject> prefab);
  void SwapGun();
  void LoadMixer(const Ref<GameObject>& model);
  void MountGun(const Ref<Transform>& turret, int32_t weaponId);
  void PutAccessories(const Ref<GameObject>& gun);
  void UpdateIconRow(int32_t machineGunId);
  void NoelShowPopupNewFeed();
  void OpenArsenal(int32_t id, int32_t tab);
  bool ArsenalClickAllowed() const;
  // Starts or joins the download of an item's package; true when its template is on the device.
  bool Available(MenuModelKind kind, int32_t id, MenuModelSource::Listener progress);
  void ShowProgress(float progress);
  void RunMain(void (C_TurretRender::*work)());
  void RebuildGuns();
  void ReselectTurret();

  std::shared_ptr<MenuModelSource> source_;
  // Every template request carries the generation of its slot; a later request drops it.
  uint64_t turretGeneration_ = 0, weapon1Generation_ = 0, weapon2Generation_ = 0;
  std::vector<std::pair<MenuModelKind, int32_t>> listening_;
};

#pragma once
// The weapon parts screen "E_LArsenalAccessory": one weapon with its upgradeable parts (muzzle to
// silencer, the three ammunition kinds and the full upgrade). Selecting a part opens its upgrade
// panel (requirement, unlock wait, gold and cash offer, nothing further, full upgrade); every
// change of the account is a server call through the screen's incoming set: a part upgrade, the
// finish-now of a wait or the full upgrade, the equipped scope, the weapon's purchase and equip.
// An upgrade the server grants plays the success effect and the screen rebuilds itself from the
// cached account two seconds later; a refused one shows its dialog.
//
// Refreshes may be asked from any thread (the buy-ammunition popup, the upgrade popup): they are
// queued and run, in order, on the screen's next update. One call per operation is in flight
// from the press to its answer, behind the 0.5 s tap guard, so a slow server is never asked twice.
//
// The layer also holds the ammunition panel (it opens and closes its content, lists the weapon's
// ammunition offers and buys them through the screen) and the texts of the special-upgrade row,
// which follow the weapon's class.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/arsenal/BuyButton.h"
#include "meta/items/AccessoryAmmoLinks.h"
#include "meta/items/AmmoPurchase.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/PartUpgradePanel.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/PartsCamera.h"
#include "ui/router/RouteSpec.h"

class C_SkillInfo;
class RenderTexture;
class UIEnableByWeaponMode;
class UISimpleTouchPad;

namespace weapon_parts {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = item_screen::Answer<R>;

// A part's node on the weapon model and the name of its marker; Undefined for any other name.
CE::AccessoryType PartOfNode(const std::string& node);
CE::AccessoryType PartOfMarker(const std::string& marker);
const char* NodeOf(CE::AccessoryType part);
}  // namespace weapon_parts

// The per-model layout of the parts screen's markers: a vertical offset (0 keeps the marker
// template's) and the side of the indicator line for each part node.
class C_TPSAccessoryInfo : public Component {
 public:
  float Poison_Y = 0, Thermal_Y = 0, Rocket_Y = 0, Fire_Y = 0, Scope_Y = 0, Silencer_Y = 0, Grip_Y = 0, Muzzle_Y = 0,
        Magazine_Y = 0, Ammo_Y = 0, Body_Y = 0, Full_Y = 0;
  bool Poison_T = true, Thermal_T = true, Rocket_T = true, Fire_T = true, Scope_T = true, Silencer_T = true,
       Grip_T = true, Muzzle_T = true, Magazine_T = true, Ammo_T = true, Body_T = true, Full_T = true;
  // By node name; 0 and the top side for any other name.
  float GetPosYByName(const std::string& name) const;
  bool GetPosTByName(const std::string& name) const;
};

class C_LArsenalAccessory : public VMF_UIComponent, public item_screen::ScreenState {
 public:
  using Weapon = Ref<weapon_parts::CM::Weapon>;
  using Part = weapon_parts::CE::AccessoryType;
  static constexpr float kTapGuard = 0.5f;
  // How long the success effect plays before the screen is rebuilt; how long after a scope
  // switch its buttons come back; when the buy-ammunition button presses itself.
  static constexpr float kEffectSeconds = 2.0f, kScopeButtonsSeconds = 2.0f, kAutoBuyAmmoSeconds = 0.25f;

  Ref<SocketI_LArsenalAccessory> SocketI = New<SocketI_LArsenalAccessory>();
  Ref<SocketO_LArsenalAccessory> SocketO = New<SocketO_LArsenalAccessory>();
  std::shared_ptr<ArsenalWeaponInfo> arsenalWeaponInfo = std::make_shared<ArsenalWeaponInfo>();
  // The preview's rig, camera and model path; the texture it renders into, the touch pad that
  // turns it (a tap without a drag steps out of the selected part) and its light (off at the
  // lowest graphics quality).
  PartsCamera camera;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<UISimpleTouchPad> rotatePad;
  Ref<GameObject> LightObj;
  // The weapon's skills, and the switch between the main mode's objects and the others'.
  Ref<::C_SkillInfo> C_SkillInfo;
  Ref<UIEnableByWeaponMode> uIEnableByWeaponMode;

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, buttonGroup, upgradeGroup, effectUpgrade, anvilObj, goldDiscountObj, cashDiscountObj,
      loadingObj;
  // The video button's label.
  Ref<Text> upgradeText;
  Ref<Animator> myAnimator;
  Ref<Button> goldButton, cashButton, okButton, viewUpgradeButton, adsButton, viewButton, buyAmmoButton, nextButton,
      preButton;
  Ref<Text> goldText, oldGoldText, discountGoldText, cashText, oldCashText, discountCashText, currentValueText,
      nextValueText, upgradeRequireTxt, countDownText;
  // Shown while the weapon is on a discount event.
  Ref<GameObject> eventObject;
  // The preview's picture and the guided tutorial's anchors.
  Ref<RawImage> iconRender;
  Ref<GameObject> PanelTUT, Full, BaseParent, TopbarTUT, infoGroup;
  Ref<Button> WeaponScrollViewCell;
  // Rocket, Poison and Fire rounds owned.
  std::array<Ref<Text>, 3> Ammos;
  // The markers and their indicator lines by the part table's index (Muzzle 0 .. Full 11); a
  // marker is an object named after its part with a button, a TargetIndicator and an animator.
  Ref<RectTransform> targetIndicatorPanelRect;
  Ref<GameObject> lineGroupPanelRect;
  std::array<Ref<GameObject>, 12> targetIndicatorPrefabs, targetIndicatorLinePrefabs;
  // The level rows, one per part (each knows its part).
  std::vector<Ref<AccessoryLevel>> AccessoryLevels;
  // The fourteen stat buttons: each walks through the parts that change one stat.
  std::array<Ref<Button>, 14> buttonGroups;
  // Per stat button: its parts (built on its first tap) and the part it is at (-1 before it).
  std::array<std::vector<Part>, 14> statParts;
  std::array<bool, 14> statPartsBuilt{};
  std::array<int32_t, 14> statIndex{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The preview camera's animator ("IsZoom" while a part is looked at).
  Ref<Animator> cameraAnimator;
  // The weapon's model under the preview's root, and the weapon it shows.
  Ref<GameObject> weaponModel;
  int32_t modelWeaponId = 0;

  // ---- state
  Weapon weaponInSD;
  Ref<weapon_parts::CM::WeaponInfo> weaponInfo;
  Ref<weapon_parts::RS::GetAccountResponseData> AccountInfo;
  List<Ref<weapon_parts::CM::EventData>> events;
  bool needBuyAmmo = false;
  Part accessoryType = Part::Undefined;
  // What the panel shows for the selected part (the buttons act on it).
  part_panel::View panel;
  Ref<weapon_parts::CM::UpgradeInfo> upgradeInfo;
  // The validated part levels (each capped at its number of upgrades).
  List<int32_t> accessoryLevel = NewList<int32_t>();
  // After a scope switch the next refresh shows the new scope.
  bool accessoryEffectYes = false;
  bool isEffectRunning = false;
  // Tap guards: the game time of the last tap of each action.
  float HandlePurchaseWeaponTimeClick = -1, HandleEquipWeaponTimeClick = -1, HandleEquipScopeTimeClick = -1,
        HandleUpgradeWeaponTimeClick = -1, HandleUnlockUpgradeWeaponTimeClick = -1;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the weapon shown
  void SetBuyAmmo(bool value) { needBuyAmmo = value; }
  void SetWeaponInfo(Ref<weapon_parts::CM::WeaponInfo> info);
  void SetWeapon(Weapon weapon);
  void SetWeapon2(const Weapon& weapon, bool initAccessory);
  Ref<WeaponCellDto> GetWeaponItem(const Weapon& weapon);
  Str GetLayerName() const;
  // Refresh requests, from any thread: queued for the next update.
  void OnWeaponChange(List<Ref<weapon_parts::CM::WeaponInfo>> weapons);
  void OnWeaponChange2(List<Ref<weapon_parts::CM::WeaponInfo>> weapons, bool initAccessory);
  void ExecuteOnMainThread(std::function<void()> action);
  // The model's package reached `value` (0..1); at 1 the markers, levels and counters appear.
  void DonwloadProgress(float value);
  // The weapon's discount event: its object, and a countdown to its end that stops the screen's
  // other timed tasks; when it ends the weapon is shown again.
  void EventHandle();
  // After a purchase or an equip: offers the download of the weapon's first-person package when
  // the content manifest lists it and the device lacks it or holds another version. A package the
  // manifest does not list is not offered even when the device lacks it: no server could deliver it,
  // so the offer could only fail (the weapon's model is then the one built in).
  void CheckAssetBundle(int32_t weaponId, bool status);
  void UpdatePrice();
  // The ammunition counters of the owned record.
  void InitAmmo();
  void ShowBuyAmmoPopup();

  // ---- selection
  // Selects a part; true when the part has no further upgrade (or is selected already).
  bool SetAction(Part part);
  // A part's marker button.
  template <Part P>
  void VPartClicked() {
    SetAction(P);
  }
  // Back to the whole gun; nothing while no part is selected or the effect plays.
  void TapGunListener();
  void OnBack();
  // View mode: everything but the weapon fades out and two fingers scale it.
  void ViewWeapon();
  // The touch pad: a drag turns the preview, its end turns it back to the target.
  void TpdRotateCharacterListener(Vector2 input) { camera.Drag(input); }
  void OnDragEnd() { camera.DragEnd(); }
  // Graphics quality 0 puts the preview's light out, 1 and 2 light it.
  void OnGraphicChanged();
  // The panel of the selected part; true when it has no further upgrade.
  bool ViewUpdate(Part part);
  void ViewUpdateFull();
  // The unlock wait of a part, or of the weapon itself for Undefined.
  void ShowUnlockUpgrade(Part part);

  // ---- markers and level rows
  static Part GetAccessoryType(const std::string& node) { return weapon_parts::PartOfNode(node); }
  static Part GetAccessoryTypeByName(const std::string& marker) { return weapon_parts::PartOfMarker(marker); }
  Ref<GameObject> GetTargetIndicatorPrefabByName(const std::string& node) const;
  Ref<GameObject> GetLinePrefabByName(const std::string& node) const;
  void GenerateTargetIndicator(const std::string& name, const Ref<Transform>& node, float posY, bool top);
  void OnGenerateTargetIndicatorError(const Ref<GameObject>& marker, const std::string& name, bool shown);
  // The marker states: returns the lock state of the last marker shown and the locked parts.
  std::pair<int32_t, std::vector<Part>> EnableType(Part selected, bool enable, bool active);
  void InitAccessoryLevel(const std::vector<Part>& lockedList);
  // The weapon's parts that change the stat of `code` (1 damage .. 12 the ammunition's radius).
  std::vector<Part> GetListAccessory(int32_t code) const;
  // Selects the part after `index` in `list`; true also for a weapon without accessories.
  bool TempClicked(const std::vector<Part>& list, int32_t& index, int32_t code);
  // The tap of stat button `button` (0..13).
  void StatClicked(int32_t button);
  template <int Button>
  void VStatClicked() {
    StatClicked(Button);
  }
  // The full upgrade bought: nothing is left to buy on an owned weapon.
  bool CheckUpgradeFull() const;

  // ---- server actions
  void HandleUpgradeWeapon(int32_t weaponID, Part part, bool byCash);
  void HandleUnlockUpgradeWeapon(int32_t weaponID, Part part, bool byCash, int32_t price, bool ads);
  void HandleEquipScope(int32_t weaponID, int32_t scopeLevel);
  void NextScopeClicked();
  void PreScopeClicked();
  void ShowSlectScopeButton(const List<int32_t>& levels);
  void HandlePurchaseWeapon(int32_t weaponID, bool cashBy);
  void HandleEquipWeapon(int32_t weaponID);
  void OnLock(int32_t weaponID);
  // The panel's buttons on the selected part.
  void GoldClicked();
  void CashClicked();
  void RequirementClicked();
  void ViewUpgradeClicked();
  // The video button of an unlock wait: shows a loaded video, else asks for one. The wait is cut
  // when the news-feed popup the reward opens closes.
  void AdsButtonClicked();
  // An unlock wait asks for a video as it opens, unless one is loaded already.
  void AdsFirstUnlockUpgrade();
  // The ad service's events, from any thread: the label follows them on the next update.
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();

  // The guided tutorial's steps on this screen.
  void OnTutEvent(int32_t step);

  // ---- layers over the screen
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);

  // ---- answers (main loop; reached only while the screen exists)
  void OnUpgradeAnswer(const weapon_parts::Answer<weapon_parts::RS::UpgradeWeaponResponseData>& a);
  void OnUnlockAnswer(bool byAds, const weapon_parts::Answer<weapon_parts::RS::UnlockUpgradeWeaponResponseData>& a);
  void OnEquipScopeAnswer(const weapon_parts::Answer<weapon_parts::RS::EquipScopeResponseData>& a);
  void OnBuyWeaponAnswer(const weapon_parts::Answer<weapon_parts::RS::BuyWeaponResponseData>& a);
  void OnEquipWeaponAnswer(const weapon_parts::Answer<weapon_parts::RS::EquipWeaponResponseData>& a);
  void CallEnded(const std::string& operation);

 private:
  void Refresh(bool initAccessory);
  void LoadModel();
  void OnModelTemplate(int32_t weaponId, Ref<GameObject> prefab);
  void BuildMarkers();
  void ShowPanel(Part part);
  void ValidateLevels();
  int32_t OwnedScope() const;
  void Refused(::Korvane::API::SharedData::Enums::ReturnCode code);
  // `reached`: the weapon's record in the answer (its part levels after the upgrade).
  Routine ShowEffect(bool isSuccess, Ref<weapon_parts::CM::WeaponInfo> reached);
  // How many levels the selected part has above the stat panel's record of it.
  int32_t LevelsGained(const Ref<weapon_parts::CM::WeaponInfo>& reached) const;
  Routine ShowScopeButtonsLater();
  Routine PressBuyAmmoLater();
  // A second after the shown unlock wait's end the screen is rebuilt.
  void CountDownSuccess() { OnWeaponChange(nullptr); }
  // The shown wait's two timed tasks: the time left, and the time one video would take off.
  Coroutine countdown_, videoTime_;
  void StopWaitTasks();
  void PadListeners(bool add);

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  // The scope call's level before it was raised or lowered, put back when it fails.
  int32_t scopeBefore_ = 0;
  bool initAccessoryCache_ = false;
  std::shared_ptr<MenuModelSource> source_;
  int32_t listeningTo_ = 0;
};

class SocketI_LArsenalAccessoryAmmo : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalAccessoryAmmo
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_LArsenalAccessoryAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LArsenalAccessoryAmmo : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalAccessoryAmmo
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_LArsenalAccessoryAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The ammunition panel of the parts screen: its buttons open and close its content. Handed the
// weapon, it offers the weapon's first three ammunition kinds (only when the player's record holds
// ammunition) and buys one round of a kind for gold or cash; its entity links its loading, dialogs,
// queries and weapon changes to the screen's.
class C_LArsenalAccessoryAmmo : public VMF_UIComponent {
 public:
  using AmmoAnswer = buy_ammo::Answer<buy_ammo::RS::BuyAmmoResponseData>;

  Ref<SocketI_LArsenalAccessoryAmmo> SocketI = New<SocketI_LArsenalAccessoryAmmo>();
  Ref<SocketO_LArsenalAccessoryAmmo> SocketO = New<SocketO_LArsenalAccessoryAmmo>();
  Ref<Button> openButton, closeButton;
  Ref<GameObject> buyAmmoGroupObj, contentObj;
  std::vector<Ref<PurchaseAmmoInfo>> PurchaseAmmoInfos;
  Ref<weapon_parts::CM::WeaponInfo> weaponInfo;
  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentCreate() override;
  void OnComponentDestroy() override;
  void HandleOpenClick();
  void HandleCloseClick();

  void SetWeapon(Ref<weapon_parts::CM::Weapon> weapon);
  // Writes the owned counts of the weapon into the rows.
  void UpdateAmmo(int32_t weaponId);
  void HandlePurchaseAmmo(int32_t weaponID, int32_t accessoryType, bool cashBy);
  void OnPurchaseAmmoSuccess(AmmoAnswer answer);

 private:
  using Purchase = buy_ammo::PurchaseAction<C_LArsenalAccessoryAmmo>;
  std::vector<Ref<Purchase>> purchases_;
};

// The title and description of the parts screen's special-upgrade row by the weapon's class.
class C_LArsenalAccessoryHelper : public VMF_UIComponent {
 public:
  Ref<SocketO_LArsenalAccessoryHelper> SocketO = New<SocketO_LArsenalAccessoryHelper>();
  Ref<Text> rocketOrGrenadeText, rocketOrGrenadeDescriptionText;
  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override { SocketO->Dispose(); }
  void SetWeapon(Ref<weapon_parts::CM::Weapon> weapon);
};

// The entity of the parts screen: finds its components.
class E_LArsenalAccessory : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalAccessory> C_LArsenalAccessory;
  Ref<::C_LArsenalAccessoryAmmo> C_LArsenalAccessoryAmmo;
  Ref<::C_LArsenalAccessoryHelper> C_LArsenalAccessoryHelper;
  void SocketLink() override;
  void SocketUnlink() override { ammoLinks_.Unlink(); }
  Str GetLayerName() override { return C_LArsenalAccessory ? C_LArsenalAccessory->GetLayerName() : Str(""); }
  static void RegisterTemplate();

 private:
  AccessoryAmmoLinks ammoLinks_;
};

// The parts screen in the menus: its template, its route (the ammunition panel and the texts are
// handed the weapon with the screen), and the popups whose weapon changes refresh it while open.
struct WeaponPartsScreens {
  static void Register();
  static RouteSpec Route();
  // Links a popup's weapon-change message to the open parts screen's refresh while the popup is
  // open (nothing when the screen is not open).
  static void LinkRefresh(RouteContext& c, const char* popupMessage, const char* screenMessage);
};

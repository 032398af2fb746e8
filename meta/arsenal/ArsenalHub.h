#pragma once
// The arsenal hub "E_LArsenal_New": seven tabs (machine guns, rocket launchers, VIP guns, turrets,
// supporters, Shorehold tickets, the accessory inventory) over the configured items, the cell
// record of each listed item, the sale withdrawal and the locks, the power marks of the campaign's
// requirement, and the purchases and equips.
//
// The hub never touches the account: its account, profile and ticket records are the data
// manager's cached records, reached through its incoming set, which the router links while the
// hub is shown. Every purchase and equip has one shape: an affordability check (the weapon event
// discount included), the loading overlay, the call on a worker, the answer on the main loop only
// while the hub exists, the code's dialog, and the tab rebuilt from the cached account. One call
// per operation and item is in flight at a time: a second press before the answer sends nothing,
// so a slow server cannot be asked to charge twice.
//
// The configured sale prices and the lock flags it writes live on the shared configuration
// records for the rest of the run, as every other screen sees them.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/ItemPlacement.h"
#include "services/ApiEnvelopes.h"
#include "services/data/DataCells.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Animator;
class ArsenalRigthPanelnfo;
class ArsenalStripBase;
class C_TPSAccessoryPath;
namespace accessories {
class AccessoryInventoryController;
}  // namespace accessories
class Camera;
class Light;
class UISimpleTouchPad;
class WeaponScrollViewNew;
class TurretScrollViewNew;
class SupporterScrollViewNew;
class TicketScrollViewNew;

class SocketI_LArsenal_New : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenal_New
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketI_LArsenal_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LArsenal_New : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenal_New
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketO_LArsenal_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace arsenal_hub {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;
}  // namespace arsenal_hub

class C_LArsenal_New;

// A part slot's button: a tap opens the parts screen on the slot's type, or shows what unlocks it.
class AccessorySlotButton : public Component {
 public:
  Ref<C_LArsenal_New> hub;
  int32_t type = 0;
  void Click();
};

class C_LArsenal_New : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LArsenal_New, StackQuery::GetLastLayer>;
  using Weapon = Ref<arsenal_hub::CM::Weapon>;
  using Turret = Ref<arsenal_hub::CM::Turret>;
  using Supporter = Ref<arsenal_hub::CM::Supporter>;
  using Ticket = Ref<arsenal_hub::CM::Ticket>;
  using Account = Ref<arsenal_hub::RS::GetAccountResponseData>;

  static constexpr int kTabCount = 7;
  // The weapon that is bought without a first-person package check.
  static constexpr int32_t kWeaponWithoutPackage = 18;

  Ref<SocketI_LArsenal_New> SocketI = New<SocketI_LArsenal_New>();
  Ref<SocketO_LArsenal_New> SocketO = New<SocketO_LArsenal_New>();

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj;
  // One toggle per tab, in tab order (machine gun ... accessory inventory).
  std::array<Ref<Toggle>, kTabCount> tabToggles;
  std::array<Ref<CanvasGroup>, kTabCount> tabCanvases;
  // Per tab: its element list, its power mark, its chosen background and its icon.
  std::array<Ref<GameObject>, kTabCount> ListWeaponElement;
  std::array<Ref<GameObject>, kTabCount> NotifyTabTypes;
  std::array<Ref<GameObject>, kTabCount> listSelectedBG;
  std::array<Ref<Image>, kTabCount> iconsTab;
  // The light on the models: brighter on the turret and inventory tabs.
  Ref<Light> pointLight;
  Ref<Button> buyAmmoButton;
  Ref<CanvasGroup> buyAmmoCanvas;
  // The accessory inventory tab's controller, its models' 3D root and the tab's new-accessory badge.
  Ref<accessories::AccessoryInventoryController> accessoryInventoryController;
  Ref<GameObject> inventoryRenderer;
  Ref<GameObject> accessoryNotify;
  // The item strips of the three weapon tabs (in tab order) and the information panel.
  std::array<Ref<WeaponScrollViewNew>, 3> weaponStrips;
  Ref<TurretScrollViewNew> turretStrip;
  Ref<SupporterScrollViewNew> supporterStrip;
  Ref<TicketScrollViewNew> ticketStrip;
  Ref<ArsenalRigthPanelnfo> arsenalRigthPanelInfo;
  // The locked-part notices (the first is used) with their labels, and one button per part slot.
  std::vector<Ref<GameObject>> NotifyObj;
  std::vector<Ref<Text>> notifyContent;
  std::vector<Ref<Button>> listAccessoryButton;
  // Per part slot, in type order: its border, its icon and its equipped mark.
  std::vector<Ref<Image>> accessoryBoder, accessoryIcon;
  std::vector<Ref<GameObject>> equipedImage;
  // The slot borders: 0 unlocked, 1 locked.
  std::array<Ref<UiSprite>, 2> boders;
  // The ticket badge: the chosen ticket's picture and its rate, written left or right of it; its
  // group shows it on the ticket tab alone.
  Ref<GameObject> ticketRect;
  Ref<Image> ticketImage;
  Ref<Text> ticketLeftTxt, ticketRigthTxt;
  Ref<CanvasGroup> ticketImageCanvas;
  // The tutorials' darkening over the content, the accessory tutorial's frame around the part
  // slots, the hub's corner the tutorials keep over the darkening, and the buy and upgrade
  // buttons (the right panel) they raise above it.
  Ref<GameObject> PanelTUT, PanelTUTAccessory, PanelTopbar, ButtonGroup;
  // The groups the solo view fades: the tab bar, the list area, the part slots.
  Ref<CanvasGroup> tabTypeGroupCanvas, scrollViewCanvas, accessoryGroupCanvas;
  // The 3D view: the camera pivot with its render camera and animator, the picture showing the
  // render, the root of all the tabs' 3D roots (tabs 0 to 5), and the drag pad that turns the model.
  Ref<GameObject> cameraRotation;
  Ref<Camera> cameraRender;
  Ref<Animator> cameraAtor;
  Ref<RectTransform> rawImage;
  Ref<GameObject> RendererGroup;
  std::array<Ref<GameObject>, 6> listItemRenderer;
  Ref<UISimpleTouchPad> rotatePad;
  // The upgrade screens' red glow behind the model.
  Ref<GameObject> redEffectUpgrade;

  // ---- state
  ArsenalTabType tabType = ArsenalTabType::Machinegun;
  ArsenalTabType currentTab = ArsenalTabType::Machinegun;
  int32_t weaponItemId = -1, turretItemId = -1, supporterItemId = -1;
  int32_t lastSelectedIndex = 0, lastTabSelectedIndex = 0;
  bool isChangeTab = false;
  Account AccountInfo;
  Account AccountResponseData;
  Ref<arsenal_hub::RS::GetProfileResponseData> ProfileInfo;
  Ref<arsenal_hub::RS::GetTicketResponseData> TicketInfo;
  List<Ref<arsenal_hub::CM::EventData>> events;
  List<Weapon> ListMachineGun, ListRocketLauncher, ListVipGun;
  List<Turret> ListTurret;
  List<Supporter> ListSupporter;
  List<Ticket> ListTicket;
  List<Ref<WeaponCellDto>> cellMachineGun, cellRocketLauncher, cellVipGun;
  List<Ref<TurretCellDto>> cellTurretData;
  List<Ref<SupporterCellDto>> cellSupporter;
  List<Ref<BoosterCellDto>> cellTicket;
  PowerRequireData powerRequireData;
  // The weapon the part slots belong to (the selection on the machine-gun and VIP tabs).
  Weapon currentWeaponSelected;
  Ref<WeaponCellDto> currentWeaponCellDtoSelected;
  int32_t ticketPurchaseID = 0;
  bool buyTicketOnCell = false;
  // The owned parts (sorted, each with its place), and per part type in slot order; built 0.1 s
  // after creation.
  List<Ref<AccessoryCellDto>> allAccessory;
  std::array<List<Ref<AccessoryCellDto>>, 5> listTypeAccessory{};
  // Per slot: a part of its type is on the selected weapon.
  std::array<bool, 5> accessoryTypeHaveEquip{};
  // The current tab's model builder (item id, cell index, the list's first update).
  void (C_LArsenal_New::*InitItemRenderer)(int32_t, int32_t, bool) = nullptr;
  // The models built per tab (machine guns ... supporters), one slot per list entry; a model once
  // built stays for the hub's life and is only hidden and shown again.
  std::vector<Ref<GameObject>> listMachineGunRenderer, listBazokaRenderer, listVipGunRenderer, listTurretRenderer,
      listSupportRenderer;
  // ---- 3D view state
  float weaponNextField = 60;
  float ZoomSpeed = 10;
  float transitionSpeed = 10;
  float _lerpRate = 0.15f;
  bool isLookAt = true;
  bool isTapToGun = true;
  float _xRotation = 0, _yYRotation = 0;
  float countTimeViewSolo = 0;
  bool canViewSolo = false, OnViewSolo = false;
  Ref<C_TPSAccessoryPath> centerItemFollow;
  Ref<Transform> centerTrans;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  // The 3D view's frame: zoom, drag inertia, the pivot following the model, the solo view's start.
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- 3D view
  // A cell selected on a weapon, turret or supporter list: the current tab's builder.
  void InstantiateItemRenderer(int32_t itemId, int32_t index, bool firstUpdate);
  // The tabs' builders. Machine guns and VIP guns take the cell as the selection even when its
  // model is not on the device; the other tabs only show models.
  void InstantiaMachineGunRenderer(int32_t weaponId, int32_t index, bool firstUpdate);
  void InstantiaBazokaRenderer(int32_t weaponId, int32_t index, bool firstUpdate);
  void InstantiaVipGunRenderer(int32_t weaponId, int32_t index, bool firstUpdate);
  void InstantiaTurretRenderer(int32_t turretId, int32_t index, bool firstUpdate);
  void InstantiaSupporterRenderer(int32_t supporterId, int32_t index, bool firstUpdate);
  // A tab's model cache (tabs 0 to 4), none for the others.
  std::vector<Ref<GameObject>>* RendererCache(int32_t tab);
  // Parents the model under `parent` with its stored placement and slides the picture in.
  void SetUpModelAccessory(const Ref<GameObject>& itemRenderer, const Ref<GameObject>& parent, ViewItemType viewType);
  // Puts the pivot on the model's centre, a little toward the render camera.
  void SetUpCameraAccessory(const Ref<GameObject>& itemRenderer, const Ref<GameObject>& pivot);
  // The level whose parts a built model shows: the cell's level at the server clock (1 off the
  // item tabs).
  int32_t GetCurrentItemLevel(int32_t itemIndex) const;
  // The rotate pad: a drag step turns the model and counts toward the solo view; its end lets the
  // pivot follow the model again and leaves the solo view.
  void OnFingerDrag(Vector2 delta);
  void OnDragEnd();
  // Fades the interface out (entering, over 0.5 s) or back in (leaving, over 1 s) around the model.
  void OnViewSoloSlown(bool view);
  // ---- placements asked by the screens shown over the hub
  // An accessory model of the inventory: the pivot on its view centre (the model itself when it has
  // none) and the picture at the accessory's spot.
  void SetUpCameraOnInventory(const Ref<GameObject>& itemRenderer);
  // The shown model of tabs 0 to 4 in the stored placement of `viewType`, the camera on it, and
  // `picture` (when given) at the model's upgrade spot; the ticket and inventory tabs show none.
  void SetItemRendererPostion(ViewItemType viewType, const Ref<RectTransform>& picture);
  void SetItemRenderPositionOnArsenalUpgrade(const Ref<RectTransform>& picture) {
    SetItemRendererPostion(ViewItemType::OnArsenalUpgrade, picture);
  }
  void SetItemRenderPositionOnArsenalNormal() { SetItemRendererPostion(ViewItemType::OnArsenalNormal, nullptr); }
  // Moves the 3D group under `parent` while the hub is active (a closing screen may be torn down
  // with the hub).
  void SetParentRendererGroup(const Ref<GameObject>& parent);
  void SetRawImageOnArsenalUpgrade(const Ref<GameObject>& itemRenderer, const Ref<RectTransform>& picture);
  void SetCameraAnimatorSpeed(float speed);
  const Ref<GameObject>& GetCameraRotation() const { return cameraRotation; }
  const Ref<Camera>& GetCameraRenderer() const { return cameraRender; }
  const Ref<C_TPSAccessoryPath>& GetCenterItemFollow() const { return centerItemFollow; }
  const Ref<GameObject>& GetEffectUpgrade() const { return redEffectUpgrade; }
  void SetTapGun(bool isTap) { isTapToGun = isTap; }
  void SetIsLookAt(bool lookAt) { isLookAt = lookAt; }
  void SetCenterTrans(const Ref<Transform>& centre) { centerTrans = centre; }
  // Hidden: transparent and deaf to input.
  static void HideObjWithAlpha(const Ref<CanvasGroup>& objCanvas);
  // Hides the 3D root numbered by the last selection's place and shows the first tab's root.
  void DeActiveItemRenderOnSupporter();

  // ---- tabs
  // Switches each tab toggle on exactly when it is `tab`, in tab order.
  void ShowTab(ArsenalTabType tab);
  void OnValueChange(int32_t tabIndex, bool isOn);
  void OnMachineGunToggle(bool on) { OnValueChange(0, on); }
  void OnBazokaToggle(bool on) { OnValueChange(1, on); }
  void OnVipGunToggle(bool on) { OnValueChange(2, on); }
  void OnTurretToggle(bool on) { OnValueChange(3, on); }
  void OnSupporterToggle(bool on) { OnValueChange(4, on); }
  void OnTicketToggle(bool on) { OnValueChange(5, on); }
  void OnAccessoryInventoryToggle(bool on) { OnValueChange(6, on); }
  // A tap on a locked part slot: the level it needs, shown at the slot for three seconds. A second
  // tap meanwhile moves the notice to the new slot.
  void ShowNotifyUnlockAccessory(int32_t levelUnlock, const Ref<GameObject>& parent);
  // ---- part slots, ammunition button, ticket badge
  void AddlistenerAccessoryButton();
  void RemoveListenerAccessoryButton();
  // An unlocked slot opens the parts screen on its type; a locked one shows the level it needs.
  void ShowArsenalAccessory(int32_t type);
  // 0.5 s later on the machine-gun and VIP tabs: the slots the selected weapon has not reached the
  // unlock level of at `weaponLevel` get the locked border and a dimmed icon.
  void SetUnlockAccessoryUI(int32_t weaponLevel);
  // Whether a slot shows the locked border.
  bool IsSlotLocked(int32_t type) const;
  // Shown exactly for an owned weapon with ammunition kinds.
  void ShowBuyAmmoButton(const Ref<WeaponCellDto>& weaponCell, const Weapon& weapon);
  void ShowBuyAmmoPopup();
  // A weapon cell selected on the machine-gun or VIP tab becomes the slots' weapon; its equipped
  // marks follow 0.1 s later.
  void SelectWeapon(int32_t index);
  void BuildAccessoryLists();
  // A new accessory was seen: the hub's record and the cached account's flag are cleared.
  void SubtractionAccessoryNew(const Ref<AccessoryCellDto>& record);
  void HideAccessoryNotify();
  // Each slot's equipped mark: shown exactly when a part of its type is on the selected weapon.
  void ShowAccessoryHaveEquipUI();
  // Slides the ticket badge out and in again (at once on a strip's first fill) with the ticket's
  // picture and its rate.
  void SetTicketIcon(const Ref<UiSprite>& icon, const std::string& value, bool isLeftTxt, bool firstUpdate);
  // The chest tutorial's steps (9: the part slots above the darkening, 11: back under it with the
  // corner raised, 999: the darkening gone) and the turret tutorial's (123: the model's picture
  // and the buttons above the darkening, 126: back under it with the corner raised, 99: gone).
  void OnTutEvent(int32_t value);
  void OnTutEvent2(int32_t value);

  // The panel's upgrade button: the weapon's upgrade screen.
  void ShowWeaponUpgrade(Ref<WeaponCellDto> record, Weapon weapon);
  // The turret and supporter panels' upgrade buttons: their upgrade screens.
  void ShowTurretUpgrade(Ref<TurretCellDto> record, Turret turret);
  void ShowSupporterUpgrade(Ref<SupporterCellDto> record, Supporter supporter);

  // ---- what the detail panels and the accessory panels read
  int32_t GetWeaponItemId() const { return weaponItemId; }
  int32_t GetTurretItemId() const { return turretItemId; }
  int32_t GetSupporterId() const { return supporterItemId; }
  void SetWeaponItemId(int32_t id) { weaponItemId = id; }
  void SetTurretItemId(int32_t id) { turretItemId = id; }
  void SetSupporterItemId(int32_t id) { supporterItemId = id; }
  // The cell at the last selection's place on the machine-gun or VIP tab; none on the other tabs
  // or past the list.
  Ref<WeaponCellDto> GetCurrentItemSelected() const;
  // The weapon there on the machine-gun tab, or on the VIP tab when it fires no ammunition kinds.
  Weapon GetCurrentWeaponSelected() const;
  // The weapon there on the machine-gun or VIP tab.
  Weapon GetCurrentWeapon() const;
  const Ref<WeaponCellDto>& GetCurrentWeaponCellDto() const { return currentWeaponCellDtoSelected; }
  // The data of a fresh GetAccount answer (none without one).
  Account GetAccountsResponseData() const;
  // The held account's cash (0 without one).
  float GetCashInfo() const;
  const Ref<accessories::AccessoryInventoryController>& GetAccessoryInventoryController() const {
    return accessoryInventoryController;
  }
  const PowerRequireData& GetPowerRequireData() const { return powerRequireData; }
  static bool InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }
  const Ref<GameObject>& GetContentObj() const { return ContentObj; }

  // ---- lists and cells
  const List<Ref<WeaponCellDto>>& GetListWeaponCellDto() const { return cellMachineGun; }
  const List<Ref<WeaponCellDto>>& GetListRocketLauncherCellDto() const { return cellRocketLauncher; }
  const List<Ref<WeaponCellDto>>& GetListVipGunCellDto() const { return cellVipGun; }
  const List<Ref<TurretCellDto>>& GetListTurretCellDto() const { return cellTurretData; }
  const List<Ref<SupporterCellDto>>& GetListSupporterCellDto() const { return cellSupporter; }
  // Asks for fresh tickets and rebuilds the ticket cells from the tickets held now.
  List<Ref<BoosterCellDto>> GetListBoosterCellDto();
  // The strip of a tab (none for the accessory inventory), and that strip when its tab is open.
  ArsenalStripBase* StripOf(ArsenalTabType tab) const;
  ArsenalStripBase* OpenStrip() const;
  // Rebuilds the current tab's list and cells (tabs 0 to 4; the others keep theirs).
  void ReloadData();
  // After an upgrade in a detail panel: the hub's fresh cell and record of the item replace the
  // given ones (none when the current tab does not list it). A weapon on a weapon tab becomes the
  // selection, and the part slots are marked again for its level.
  void ReloadArsenalWeaponData(Ref<WeaponCellDto>& itemData, Weapon& weapon, int32_t weaponID);
  void ReloadArsenalTurretData(Ref<TurretCellDto>& itemData, Turret& turret, int32_t turretID);
  void ReloadArsenalSupporterData(Ref<SupporterCellDto>& itemData, Supporter& supporter, int32_t supporterID);
  bool IsPurchase(int32_t weaponId) const;
  bool IsTurretPurchase(int32_t turretId) const;
  static bool CheckLevelLock(int32_t LevelUnlock);
  // The item on that tab's list with the id (none when absent).
  Weapon FindWeapon(ArsenalTabType tab, int32_t id) const;
  // true: the configured sale does not apply to this player.
  bool HandleWeaponError(const Weapon& weapon) const;
  // Whether an offer's requirement (minimum play time, mode, minimum level, minimum days played) is
  // missed by the player; false without the records to tell.
  static bool OfferMissed(const Array<int32_t>& requirement, const Ref<arsenal_hub::CM::AccountInfo>& account,
                          const Ref<arsenal_hub::RS::GetProfileResponseData>& profile);
  bool HandleTurretError(const Turret& turret) const;
  bool IsRemove(const Weapon& weapon) const;
  bool IsRemove(const Turret& turret) const;

  // ---- purchases and equips
  // The fraction of a weapon event's discount (0.25 for 25 % off), 1 for none.
  float GetDiscountWeaponEvent(int32_t itemID) const;
  bool CheckPurchase(const Ref<arsenal_hub::CM::Currency>& Price) const;
  bool CheckPurchaseWeapon(const Ref<arsenal_hub::CM::Currency>& Price, float discount) const;
  bool CheckPurchase(const Turret& turret, bool byWithCash) const;
  bool CheckPurchase(const Ticket& itemInSD, bool byWithCash, int32_t Amount);
  bool CheckPurchase(const Ref<arsenal_hub::CM::BuyInfo>& buyInfo, bool byWithCash, int32_t Amount) const;
  void HandlePurchaseWeapon(int32_t weaponID, bool cashBy);
  void HandleEquipWeapon(int32_t weaponID);
  void HandlePurchaseTurret(int32_t itemId, bool byCash);
  void HandleEquipTurret(int32_t turretId);
  void HandlePurchaseTicket(int32_t itemID, bool byCash, int32_t Amount, bool isOnCell);
  // Opens the package download when the first-person package is missing or not current.
  void CheckAssetBundle(const Str& assetName, bool status);
  void GetProfile();
  void GetTicket();
  // Whether a call of that operation and item is waiting for its answer.
  bool InFlight(const std::string& operation, int32_t id) const;

  // ---- marks and other layers
  void OnWeaponChanged(List<Ref<arsenal_hub::CM::WeaponInfo>> weaponInfos);
  void OnTurretChanged(List<Ref<arsenal_hub::CM::TurretInfo>> turretInfos);
  // Their main-loop work.
  void ApplyWeaponMarks(List<Ref<arsenal_hub::CM::WeaponInfo>> weaponInfos);
  void ApplyTurretMarks(List<Ref<arsenal_hub::CM::TurretInfo>> turretInfos);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);

  // ---- answers (main loop; reached only while the hub exists)
  void OnBuyWeaponAnswer(int32_t weaponID, const arsenal_hub::Answer<arsenal_hub::RS::BuyWeaponResponseData>& a);
  void OnEquipWeaponAnswer(int32_t weaponID, const arsenal_hub::Answer<arsenal_hub::RS::EquipWeaponResponseData>& a);
  void OnBuyTurretAnswer(int32_t turretId, const arsenal_hub::Answer<arsenal_hub::RS::BuyTurretResponseData>& a);
  void OnEquipTurretAnswer(int32_t turretId, const arsenal_hub::Answer<arsenal_hub::RS::EquipTurretResponseData>& a);
  void OnBuyTicketAnswer(int32_t ticketId, const arsenal_hub::Answer<arsenal_hub::RS::BuyTicketResponseData>& a);
  void OnProfileAnswer(const arsenal_hub::Answer<arsenal_hub::RS::GetProfileResponseData>& a);
  void OnTicketAnswer(const arsenal_hub::Answer<arsenal_hub::RS::GetTicketResponseData>& a);
  // The end of a call, answered or failed: the guard is released and the overlay taken down.
  void CallEnded(const std::string& key);

 private:
  void SetTabType(ArsenalTabType v) { tabType = v; }
  void SetWeaponId(int32_t v) { weaponItemId = v; }
  void SetTurretId(int32_t v) { turretItemId = v; }
  void SetSupporterId(int32_t v) { supporterItemId = v; }
  void TakeAccount();
  // The shared item rules over the hub's snapshots.
  ArsenalItemRules Rules() const;
  void BuildWeaponLists();
  void BuildTurretList();
  void BuildSupporterList();
  void BuildTicketList();
  void BuildTurretCells();
  // The weapon and turret lists (sales withdrawn, locks set) and their cells, from the account and
  // profile held now.
  void BuildWeaponAndTurretCells();
  void BuildSupporterCells();
  void BuildTicketCells();
  void UpdateListUnlock();
  void ShowPowerMarks();
  void ShowBuyAmmo(bool shown);
  void ReshowPanel();
  // After a purchase answer the open weapon or turret strip selects the equipped item.
  void FollowPurchase();
  void RefusedBy(::Korvane::API::SharedData::Enums::ReturnCode code);
  bool Claim(const std::string& key);
  Routine EndChangeTab();
  Routine NotifyUnlockAccessory(uint64_t notice, int32_t levelUnlock, Ref<GameObject> parent);
  uint64_t notice_ = 0;
  Routine BuildLater();
  // While the hub is open its weapon cells and panel follow the ends of the discounts they show,
  // so the price shown is the price a press is charged.
  Routine FollowDiscountEnds();
  // The earliest end after now of a discount an unowned weapon's cell is shown at;
  // DateTime::MaxValue() for none.
  DateTime NextDiscountEnd() const;
  void RedrawWeaponPrices();
  Routine EquipMarksLater();
  Routine OnSelectedItemRenderer(int32_t index, Ref<GameObject> prefab, int32_t tab, bool firstUpdate);
  Routine HideRootLater(int32_t tab);
  void HideShownModel(int32_t tab);
  bool padHeard_ = false;
  Routine UnlockMarksLater(int32_t weaponLevel);
  Routine SlideTicket(Ref<UiSprite> icon, std::string value, bool isLeftTxt, float out);
  // Puts the camera pivot on `centre` turned as it is, a little toward the render camera.
  void PlacePivot(const Ref<Transform>& centre);
  static void SlideX(const Ref<GameObject>& target, float from, float to, float time);

  std::set<std::string> inFlight_;
  // The account snapshot's weapons and turrets by id, taken with the snapshot, for the list
  // builds (which look items up once per listed item and prerequisite).
  arsenal_rules::OwnedWeapons ownedWeapons_;
  arsenal_rules::OwnedTurrets ownedTurrets_;
  // The weapon and turret upgrade panels open over the hub (from the layer notices).
  int openDetailPanels_ = 0;
};

// The entity of the hub: finds its component.
class E_LArsenal_New : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenal_New> C_LArsenal_New;
  void SocketLink() override { C_LArsenal_New = GetComponent<::C_LArsenal_New>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

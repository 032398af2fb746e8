#pragma once
// The older arsenal hub "E_LArsenal": six tab toggles (VIP guns, machine guns, rocket launchers,
// turrets, supporters, Shorehold tickets), each over its own list of item cells. From a cell the
// player opens an item's detail screen, buys or equips a weapon or turret, or hands a ticket to
// the buy-ticket popup. It keeps its lists current when the account changes, hides its content
// while a detail screen lies over it, follows the menu tutorial's steps and switches its two
// lights with the graphics quality.
//
// Its lists, sales, locks and cell records are the same rules as the newer hub's
// (ArsenalItemRules), over its own snapshots. Its calls have the newer hub's shape, except that an
// answer rebuilds nothing here: the data manager applies an OK answer to the cached account and
// announces the change, and those notices rebuild the shown tab. One call per operation and item
// is in flight at a time.
#include <cstdint>
#include <memory>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "framework/VMF_Component.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/arsenal/ListViews.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/OwnedCall.h"
#include "services/download/AssetBundleLoading.h"
#include "ui/shell/ScreenSets.h"

namespace arsenal_old {
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;
}  // namespace arsenal_old

class C_LArsenal : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LArsenal, StackQuery::GetLayer>;
  using Weapon = ArsenalItemRules::Weapon;
  using Turret = ArsenalItemRules::Turret;
  using Supporter = Ref<arsenal_rules::CM::Supporter>;
  using Ticket = Ref<arsenal_rules::CM::Ticket>;
  using Account = ArsenalItemRules::Account;

  Ref<SocketI_LArsenal> SocketI = New<SocketI_LArsenal>();
  Ref<SocketO_LArsenal> SocketO = New<SocketO_LArsenal>();
  std::shared_ptr<WeaponScrollViewContext> contextVipGun = std::make_shared<WeaponScrollViewContext>(),
                                           contextMachineGun = std::make_shared<WeaponScrollViewContext>(),
                                           contextRocketLauncher = std::make_shared<WeaponScrollViewContext>();
  std::shared_ptr<TurretScrollViewContext> contextTurret = std::make_shared<TurretScrollViewContext>();
  std::shared_ptr<SupporterScrollViewContext> contextSupporter = std::make_shared<SupporterScrollViewContext>();
  std::shared_ptr<BoosterScrollViewContext> contextShoreholdTicket = std::make_shared<BoosterScrollViewContext>();

  // ---- screen parts (the template's)
  Ref<ScrollPositionController> primaryScrollPositionController;
  Ref<Toggle> vipGunToggle, machineGunToggle, rocketLauncherToggle, turretToggle, supporterToggle,
      ticketShoreHoldToggle;
  Ref<WeaponScrollView> vipGunScrollView, machineGunScrollView, rocketLauncherScrollView;
  Ref<TurretScrollView> scrollView_Turret;
  Ref<SupporterScrollView> scrollView_Supporter;
  Ref<BoosterScrollView> scrollView_TicketShorehold;
  Ref<GameObject> ContentObj, LightWeapon, LightArmor;
  Ref<GameObject> vipNtfObj, machineNtfObj, rocket2NtfObj, turretNtfObj;
  Ref<AssetBundleLoading> assetBundleLoading;
  // The tutorial's objects; the tutorial cell's button is recoloured by its steps.
  Ref<GameObject> PanelTUT, TopBarTUT, ToggleGroup, FxMainMenu;
  Ref<Image> WeaponScrollViewCell;

  // ---- state
  List<Ref<WeaponCellDto>> cellVipGun, cellMachineGun, cellRocketLauncher;
  List<Ref<TurretCellDto>> cellTurretData;
  List<Ref<SupporterCellDto>> cellSupporterData;
  List<Ref<BoosterCellDto>> cellShoreholdTicketData;
  int32_t vipIndex = -1, machineIndex = -1, rocketLauncherIndex = -1, turretIndex = -1;
  int32_t tempWeaponIndex = 0, supporterIndex = 0;
  List<Weapon> TempWeaponList;
  Ref<WeaponScrollView> currentScrollViewWeapon;
  ArsenalTab tabType = ArsenalTab::Machine;
  Account AccountInfo;
  Ref<arsenal_rules::RS::GetProfileResponseData> ProfileInfo;
  Ref<arsenal_rules::RS::GetTicketResponseData> TicketInfo;
  List<Ref<arsenal_rules::CM::EventData>> events;
  bool vipGunNtf = false, machineGunNtf = false, rocketLauncherNtf = false, turretNtf = false;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- cached tab lists: built on the first read, dropped (none) to build again
  const List<Weapon>& VipGunList();
  const List<Weapon>& MachineGunList();
  const List<Weapon>& RocketLauncherList();
  const List<Turret>& FixedTurretList();
  const List<Supporter>& FixedSupporterList();
  const List<Ticket>& FixedShoreholdTicketList();
  void DropLists(bool weapons, bool turrets, bool others);

  // ---- tabs
  void SetTab(ArsenalTab tab);
  void ShowTab(ArsenalTab tab);
  // With `isTut` while the tutorial is open only the rocket-launcher toggle can be tapped;
  // otherwise every toggle can, each bound once.
  void ToggleAction(bool isTut);
  void OnVipGunChanged(bool on);
  void OnMachineGunChanged(bool on);
  void OnRocketLauncherChanged(bool on);
  void OnTurretToggleChanged(bool on);
  void OnSupporterToggleChanged(bool on);
  void OnTicketShoreholdChanged(bool on);
  void InitVipGun(bool firstScroll);
  void InitMachineGun(bool firstScroll);
  void InitRocketLauncher(bool firstScroll);
  void InitTurret(bool firstScroll);
  void InitSupporter(bool firstScroll);
  void InitShoreholdTicket();

  // ---- cell handlers
  void HandleViewWeapon(int32_t index);
  void HandleViewTurret(int32_t index);
  void HandleViewSupporter(int32_t index);
  void HandleSelectedIndexChanged_Weapon(int32_t index) { tempWeaponIndex = index; }
  void HandleSelectedIndexChanged_Turret(int32_t index) { turretIndex = index; }
  void HandleSelectedIndexChanged_Supporter(int32_t index) { supporterIndex = index; }
  void HandleScrollTo(int32_t weaponId);
  void HandleScrollToTurret(int32_t turretId);
  void HandleItemLocked(int32_t itemID);
  void HandleOpenLevelShop(int32_t needLevel);

  // ---- refreshes
  void GetWeaponData(bool firstScroll);
  void GetTurretData(bool firstScroll);
  void GetSupporterData(bool firstScroll);
  void GetTicket();
  void GetShoreholdTicketData();
  void GetProfile();
  void OnReShowWeapon();
  void OnWeaponChanged(List<Ref<arsenal_rules::CM::WeaponInfo>> infos);
  void OnSupporterChanged(List<Ref<arsenal_rules::CM::SupporterInfo>> infos);
  void OnTicketChanged(List<Ref<arsenal_rules::CM::TicketInfo>> infos);
  void OnTurretChanged(List<Ref<arsenal_rules::CM::TurretInfo>> infos);
  // Their main-loop work.
  void RefreshWeapons() { GetWeaponData(false); }
  void RefreshSupporters() { GetSupporterData(false); }
  void RefreshTickets() { GetShoreholdTicketData(); }
  void RefreshTurrets() { GetTurretData(false); }
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnTutEvent(int32_t code);
  void OnGraphicChanged();
  void ShowDownload(float value);

  // ---- item rules, marks and positions
  ArsenalItemRules Rules() const;
  void GetWeaponNtf();
  void GetTurretNtf();
  // The starting position of a weapon tab: the equipped weapon of the tab's ids.
  void GetWeaponIndex(const List<int32_t>& ids, const List<Weapon>& list, int32_t& index);
  void SetWeaponId(int32_t weaponId);
  void SetTurretId(int32_t itemId);

  // ---- purchases and equips
  void HandlePurchaseWeapon(int32_t weaponID, bool cashBy);
  void HandleEquipWeapon(int32_t weaponID);
  void HandlePurchaseTurret(int32_t itemId, bool byCash);
  void HandleEquipTurret(int32_t itemId);
  void HandlePurchaseTicket(int32_t itemID, bool byCash);
  // Cell buttons the hub leaves without an action.
  void HandleUpgradeTurret(int32_t, bool) {}
  void HandleUpgradeAllTurret(int32_t, bool) {}
  void HandleUnlockUpgradeTurretCall(int32_t, bool, bool) {}
  void CheckAssetBundle(const Str& assetName, bool status);
  bool InFlight(const std::string& key) const { return calls_.Has(key); }
  // The end of a call, answered or failed: the guard is released and the overlay taken down.
  void CallEnded(const std::string& key);
  void OnBuyWeaponAnswer(int32_t weaponID, const arsenal_old::Answer<arsenal_rules::RS::BuyWeaponResponseData>& a);
  void OnEquipWeaponAnswer(int32_t weaponID, const arsenal_old::Answer<arsenal_rules::RS::EquipWeaponResponseData>& a);
  void OnBuyTurretAnswer(int32_t turretId, const arsenal_old::Answer<arsenal_rules::RS::BuyTurretResponseData>& a);
  void OnEquipTurretAnswer(int32_t turretId, const arsenal_old::Answer<arsenal_rules::RS::EquipTurretResponseData>& a);
  void OnProfileAnswer(const arsenal_old::Answer<arsenal_rules::RS::GetProfileResponseData>& a);
  void OnTicketAnswer(const arsenal_old::Answer<arsenal_rules::RS::GetTicketResponseData>& a);

 private:
  void TakeAccount();
  void InitTempWeapon(const List<Weapon>& list, const std::shared_ptr<WeaponScrollViewContext>& context,
                      const Ref<WeaponScrollView>& view, List<Ref<WeaponCellDto>>& cells, bool firstScroll);
  void BindToggle(const Ref<Toggle>& toggle, int which);
  void ChangColorPanelWeapon();
  void RefusedBy(::Korvane::API::SharedData::Enums::ReturnCode code);
  // Offline without the item's menu model: the network error instead of its screen.
  bool MissingModel(bool have);
  template <class R>
  void Send(const std::string& key, std::function<arsenal_old::Answer<R>()> work,
            void (C_LArsenal::*answered)(int32_t, const arsenal_old::Answer<R>&), int32_t id);

  List<Weapon> vipGunList, machineGunList, rocketLauncherList;
  List<Turret> fixedTurretList;
  List<Supporter> fixedSupporterList;
  List<Ticket> fixedShoreholdTicketList;
  arsenal_rules::OwnedWeapons ownedWeapons_;
  arsenal_rules::OwnedTurrets ownedTurrets_;
  // Which of the six toggles have their handler (each is bound once in the hub's life).
  bool bound_[6] = {};
  bool downloadHeard_ = false, graphicHeard_ = false;
  CallsInFlight calls_;
};

// The entity of the older hub: finds its component.
class E_LArsenal : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenal> C_LArsenal;
  void SocketLink() override { C_LArsenal = GetComponent<::C_LArsenal>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

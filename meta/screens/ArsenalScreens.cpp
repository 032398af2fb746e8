#include "meta/screens/ArsenalScreens.h"

#include <cstring>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "meta/accessories/AccessoryEquip.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/accessories/AccessoryPack.h"
#include "meta/accessories/AccessoryUpgrade.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/items/ArsenalConsumableInfo.h"
#include "meta/items/ArsenalShield.h"
#include "meta/items/ArsenalSupporter.h"
#include "meta/items/ArsenalSupporterUpgrade.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ArsenalTurretUpgrade.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/items/UpgradePopup.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/items/WeaponParts.h"
#include "ui/router/ArsenalRoutes.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/shell/Topbar.h"

namespace {

void Link(RouteContext& c, const SetHandle& from, const char* source, const SetHandle& to, const char* target) {
  MessageHandle s = from.Find(source), t = to.Find(target);
  if (!s || !t)
    throw ArgumentError(std::string("route ") + c.route.name + ": no link from " + source + " to " + target);
  c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, s, t));
}

// The accessory inventory's sets reach the data manager and the dialogs while the hub is open.
void LinkInventory(RouteContext& c, const Ref<accessories::AccessoryInventoryController>& inventory) {
  if (!inventory) return;
  SetHandle in = SetOf(inventory->SocketI), out = SetOf(inventory->SocketO);
  SetHandle routerIn = SetOf(c.router.SocketI), routerOut = SetOf(c.router.SocketO);
  for (const char* q : {"GetAccount", "GetTicket", "SellAccessory", "EquipAccessory", "EquipTicket"})
    Link(c, in, q, routerIn, q);
  Link(c, out, "ShowLoading", routerOut, "ShowLoadingListener");
  Link(c, out, "HideLoading", routerOut, "HideLoadingListener");
  for (const char* e : {"ShowPopupOk", "ShowPopupConfirmWithContentAction", "ShowPopupReward", "ShowAccessoryUpgrade"})
    Link(c, out, e, routerOut, e);
}

// The id and tab of the Show: the id preselects an item of that tab's kind.
void PassItem(RouteContext& c) {
  Ref<E_LArsenal_New> shown = c.layer.As<E_LArsenal_New>();
  if (!shown || !shown->C_LArsenal_New) return;
  LinkInventory(c, shown->C_LArsenal_New->accessoryInventoryController);
  // A seen accessory's flag is cleared in the cached account.
  Link(c, SetOf(shown->C_LArsenal_New->SocketI), "SetAccessoryNotify", SetOf(c.router.SocketI), "SetAccessoryNotify");
  // The solo view fades the top bar with the hub, and the bar takes the hub's background while
  // the hub is open. The hub gives the background back as it is destroyed, after the router has
  // cut the links it keeps for the open layer, so that link stays on the hub's own set and goes
  // with it; it holds the bar weakly.
  if (Ref<E_Topbar> bar = c.router.E_Topbar(); bar && bar->C_Topbar) {
    const SetHandle hub = SetOf(shown->C_LArsenal_New->SocketO), topbar = SetOf(bar->C_Topbar->SocketO);
    Link(c, hub, "ShowTopBarAlpha", topbar, "ShowTopBarAlpha");
    MessageHandle colour = hub.Find("SetTopbarColor"), background = topbar.Find("SetBackgroundColor");
    if (!colour || !background)
      throw ArgumentError(std::string("route ") + c.route.name + ": no link from SetTopbarColor to SetBackgroundColor");
    LinkMessages(LinkMode::WeakReach, colour, background);
  }
  if (!c.ops || c.ops->argCount != 2 || !c.argv || !c.argv[0] || !c.argv[1]) return;
  const int32_t id = *static_cast<const int32_t*>(c.argv[0]);
  const ArsenalTabType tab = *static_cast<const ArsenalTabType*>(c.argv[1]);
  auto& o = *shown->C_LArsenal_New->SocketO;
  o.SetTabType->Set(tab);
  switch (tab) {
    case ArsenalTabType::Machinegun:
    case ArsenalTabType::Bazoka:
    case ArsenalTabType::VipGun:
      o.SetWeaponId->Set(id);
      break;
    case ArsenalTabType::Turret:
      o.SetTurretId->Set(id);
      break;
    case ArsenalTabType::Suporter:
      o.SetSupporterId->Set(id);
      break;
    case ArsenalTabType::AccessoryInventory:
      if (shown->C_LArsenal_New->accessoryInventoryController)
        shown->C_LArsenal_New->accessoryInventoryController->Open();
      break;
    default:
      break;
  }
}

// An open hub comes to the front with the tab it shows, announced again, and its back entry is
// the newest again (so the top bar's close reaches it before the screens opened since); no second
// one opens.
bool HubOpen(RouteContext& c) {
  if (!c.layer.As<E_LArsenal_New>()) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

RouteSpec Hub() {
  RouteSpec r{};
  r.name = "ArsenalNew";
  r.layerName = "E_LArsenal_New";
  r.type = LayerType::Of<E_LArsenal_New>();
  r.host = HostOf<C_LArsenal_New>("C_LArsenal_New");
  r.showOperations = {"ShowArsenalWithTabNew"};
  r.hideOperation = "HideArsenalNew";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowPopupBuyWeapon"},
                {"ShowPopBuyTurret"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowArsenalWeaponNew"},
                {"ShowArsenalTurretNew"},
                {"ShowArsenalSupporterNew"},
                {"ShowPopupBuyAmmo"},
                {"ShowArsenalAccessoryWithTab"}};
  r.queries = {{"GetAccount"},  {"GetProfile"},   {"GetWeaponEvents"},    {"BuyWeapon"}, {"EquipWeapon"},
               {"GetLayer"},    {"GetFileInfos"}, {"GetTicket"},          {"BuyTicket"}, {"BuyTurret"},
               {"EquipTurret"}, {"GetLastLayer"}, {"GetPowerRequireData"}};
  r.relays = {{"LayerCreate"},     {"LayerDestroy"}, {"LayerReCreate"}, {"OnWeaponChanged"},
              {"OnTurretChanged"}, {"TutEvent"},     {"TutEvent2"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &HubOpen;
  r.afterShow = &PassItem;
  return r;
}

// The older hub takes the router's record of its route, its steps run on the hub's own set.
bool OldHubOpen(RouteContext& c) {
  Ref<E_LArsenal> open = c.layer.As<E_LArsenal>();
  return open && open->C_LArsenal && ArsenalRoutes::HubOpenWith(c, open->C_LArsenal->SocketO);
}

void OldHubShown(RouteContext& c) {
  Ref<E_LArsenal> hub = c.layer.As<E_LArsenal>();
  if (hub && hub->C_LArsenal) ArsenalRoutes::HubShownWith(c, hub->C_LArsenal->SocketO);
}

RouteSpec OldHub() {
  RouteSpec r = ArsenalRoutes::Hub();
  r.type = LayerType::Of<E_LArsenal>();
  r.host = HostOf<C_LArsenal>("C_LArsenal");
  r.reopen = &OldHubOpen;
  r.afterShow = &OldHubShown;
  return r;
}

// An item screen takes the router's record of its route: the same commands, links and steps, on
// its own layer and component.
template <class E, class C>
RouteSpec ItemScreen(const char* name, const char* component) {
  for (RouteSpec r : ArsenalRoutes::ItemScreens()) {
    if (std::strcmp(r.name, name) != 0) continue;
    r.type = LayerType::Of<E>();
    r.host = HostOf<C>(component);
    return r;
  }
  throw ArgumentError(std::string("no item route ") + name);
}

// The feeding upgrade is handed the full list and the accessory to upgrade.
void PassAccessory(RouteContext& c) {
  Ref<accessories::E_LAccessoryUpgrade> shown = c.layer.As<accessories::E_LAccessoryUpgrade>();
  if (!shown || !shown->C_LAccessoryUpgrade || !c.ops || c.ops->argCount != 2 || !c.argv || !c.argv[0] || !c.argv[1])
    return;
  const auto& all = *static_cast<const List<Ref<AccessoryCellDto>>*>(c.argv[0]);
  const auto& selected = *static_cast<const Ref<AccessoryCellDto>*>(c.argv[1]);
  shown->C_LAccessoryUpgrade->SocketO->SetSelectedAccessory->Publish(all, selected);
}

// An open layer of the screen comes to the front as it is, announced again (the top bar takes its
// title back), with its back entry the newest again; no second one opens.
template <class E>
bool BringToFront(RouteContext& c) {
  if (!c.layer.As<E>()) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

RouteSpec Upgrade() {
  RouteSpec r{};
  r.name = "AccessoryUpgrade";
  r.layerName = "E_LAccessoryUpgrade";
  r.type = LayerType::Of<accessories::E_LAccessoryUpgrade>();
  r.host = HostOf<accessories::C_LAccessoryUpgrade>("C_LAccessoryUpgrade");
  r.showOperations = {"ShowAccessoryUpgrade"};
  r.hideOperation = "HideAccessoryUpgrade";
  r.closeBase = false;
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupConfirm"},
                {"ShowPopupOk"}};
  r.queries = {{"GetLayer"}, {"UpgradeAccessory"}, {"ShowPopupConfirmWithContentAction"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &BringToFront<accessories::E_LAccessoryUpgrade>;
  r.afterShow = &PassAccessory;
  return r;
}

// The equip screen opens on the tab the Show names.
void PassTab(RouteContext& c) {
  Ref<accessories::E_LArsenalAccessoryNew> shown = c.layer.As<accessories::E_LArsenalAccessoryNew>();
  if (!shown || !shown->C_LArsenalAccessoryNew || !c.ops || c.ops->argCount != 1 || !c.argv || !c.argv[0]) return;
  shown->C_LArsenalAccessoryNew->SocketI->SetAccessoryTab->Publish(*static_cast<const AccessoryTabType*>(c.argv[0]));
}

RouteSpec Equip() {
  RouteSpec r{};
  r.name = "ArsenalAccessoryNew";
  r.layerName = "E_LArsenalAccessory_New";
  r.type = LayerType::Of<accessories::E_LArsenalAccessoryNew>();
  r.host = HostOf<accessories::C_LArsenalAccessoryNew>("C_LArsenalAccessoryNew");
  r.showOperations = {"ShowArsenalAccessoryNew"};
  r.hideOperation = "HideArsenalAccessoryNew";
  r.closeBase = false;
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowAccessoryUpgrade"},
                {"ShowPopupOk"},
                {"UpdateChestTutStep"}};
  r.queries = {{"GetLayer"}, {"EquipAccessory"}, {"GetPowerRequireData"}, {"ShowPopupConfirmWithContentAction"}};
  // The chest tutorial's steps lay out the screen's tutorial overlay (linked before its creation
  // is announced).
  r.relays = {{"TutEvent"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &BringToFront<accessories::E_LArsenalAccessoryNew>;
  r.afterShow = &PassTab;
  return r;
}

RouteSpec Pack() {
  RouteSpec r{};
  r.name = "AccessoryPack";
  r.layerName = "E_LAccessoryPack";
  r.type = LayerType::Of<accessories::E_LAccessoryPack>();
  r.host = HostOf<accessories::C_LAccessoryPack>("C_LAccessoryPack");
  r.showOperations = {"ShowAccessoryPack"};
  r.hideOperation = "HideAccessoryPack";
  r.closeMain = false;
  r.closeBase = false;
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &BringToFront<accessories::E_LAccessoryPack>;
  return r;
}

// The queries each arsenal screen leaves without an owner. A generation's item screens share one
// incoming set, which holds every query any of them asks, so each lists those only its siblings
// ask. The hubs, the accessory equip screen and the accessory upgrade ask the stage's power
// requirement too: the router's own query of it has no owner, so they read no requirement.
RouteSpec WithUnowned(RouteSpec r) {
  static const std::pair<const char*, std::vector<const char*>> kUnowned[] = {
      {"Arsenal", {"GetPowerRequireData", "SellAccessory", "EquipAccessory"}},
      {"ArsenalNew", {"GetPowerRequireData"}},
      {"AccessoryUpgrade",
       {"UpgradeWeaponLevel", "UpgradeTurret", "UpgradeAllWeapon", "EquipAccessory", "GetPowerRequireData",
        "UpgradeAllTurret", "UpgradeSupporter", "UpgradeAllSupporter", "UnlockUpgradeTurretLevel",
        "UnlockUpgradeSupporterLevel"}},
      {"ArsenalAccessoryNew",
       {"UpgradeWeaponLevel", "UpgradeTurret", "UpgradeAllWeapon", "GetPowerRequireData", "UpgradeAllTurret",
        "UpgradeSupporter", "UpgradeAllSupporter", "UpgradeAccessory", "UnlockUpgradeTurretLevel",
        "UnlockUpgradeSupporterLevel"}},
      {"ArsenalWeaponNew",
       {"EquipAccessory", "GetPowerRequireData", "UpgradeAllTurret", "UpgradeSupporter", "UpgradeAllSupporter",
        "UpgradeAccessory", "UnlockUpgradeTurretLevel", "UnlockUpgradeSupporterLevel"}},
      {"ArsenalTurret", {"GetBackpackItems", "UpgradeTurretLevel", "BuyMaterialUpgrade"}},
      {"ArsenalTurretNew",
       {"UpgradeWeaponLevel", "UpgradeAllWeapon", "EquipAccessory", "GetPowerRequireData", "UpgradeSupporter",
        "UpgradeAllSupporter", "UpgradeAccessory", "UnlockUpgradeSupporterLevel"}},
      {"ArsenalSupporter", {"GetBackpackItems", "BuyMaterialUpgrade"}},
      {"ArsenalSupporterNew",
       {"UpgradeWeaponLevel", "UpgradeTurret", "UpgradeAllWeapon", "EquipAccessory", "GetPowerRequireData",
        "UpgradeAllTurret", "UpgradeAccessory", "UnlockUpgradeTurretLevel"}}};
  for (const auto& [name, unowned] : kUnowned)
    if (std::strcmp(name, r.name) == 0) r.unowned = unowned;
  return r;
}

}  // namespace

const std::vector<const RouteSpec*>& ArsenalScreens::Routes() {
  static const RouteSpec routes[] = {
      WithUnowned(Hub()),
      WithUnowned(OldHub()),
      WithUnowned(Upgrade()),
      Pack(),
      WithUnowned(Equip()),
      ItemScreen<E_LArsenalWeapon, C_LArsenalWeapon>("ArsenalWeapon", "C_LArsenalWeapon"),
      WithUnowned(ItemScreen<E_LArsenalTurret, C_LArsenalTurret>("ArsenalTurret", "C_LArsenalTurret")),
      ItemScreen<E_LArsenalTurretUpgrade, C_LArsenalTurretUpgrade>("ArsenalTurretUpgrade", "C_LArsenalTurretUpgrade"),
      ItemScreen<E_LArsenalSupporterUpgrade, C_LArsenalSupporterUpgrade>("ArsenalSupporterUpgrade",
                                                                         "C_LArsenalSupporterUpgrade"),
      WithUnowned(ItemScreen<E_LArsenalSupporter, C_LArsenalSupporter>("ArsenalSupporter", "C_LArsenalSupporter")),
      ItemScreen<E_LArsenalShield, C_LArsenalShield>("ArsenalShield", "C_LArsenalShield"),
      WithUnowned(ItemScreen<E_LArsenalWeaponNew, C_LArsenalWeaponNew>("ArsenalWeaponNew", "C_LArsenalWeapon")),
      WithUnowned(ItemScreen<E_LArsenalTurretNew, C_LArsenalTurretNew>("ArsenalTurretNew", "C_LArsenalTurret")),
      WithUnowned(
          ItemScreen<E_LArsenalSupporterNew, C_LArsenalSupporterNew>("ArsenalSupporterNew", "C_LArsenalSupporter"))};
  static const std::vector<const RouteSpec*> all = [] {
    std::vector<const RouteSpec*> listed;
    for (const RouteSpec& route : routes) listed.push_back(&route);
    return listed;
  }();
  return all;
}

void ArsenalScreens::Register() {
  accessories::ServeHubInventory();
  ServeTicketCellPanels();
  ServeTurretCellPanels();
  E_LArsenal_New::RegisterTemplate();
  E_LArsenal::RegisterTemplate();
  E_LArsenalWeapon::RegisterTemplate();
  E_LArsenalTurret::RegisterTemplate();
  E_LArsenalTurretUpgrade::RegisterTemplate();
  E_LArsenalSupporterUpgrade::RegisterTemplate();
  E_LArsenalSupporter::RegisterTemplate();
  E_LArsenalShield::RegisterTemplate();
  E_LArsenalWeaponNew::RegisterTemplate();
  E_LArsenalTurretNew::RegisterTemplate();
  E_LArsenalSupporterNew::RegisterTemplate();
  accessories::E_LAccessoryUpgrade::RegisterTemplate();
  accessories::E_LAccessoryPack::RegisterTemplate();
  accessories::E_LArsenalAccessoryNew::RegisterTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
  UpgradePopupScreens::Register();
  WeaponPartsScreens::Register();
}

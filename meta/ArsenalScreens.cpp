/*
 * Supplies the routes of the new arsenal hub and its weapon screen, and registers them together
 * with their layer templates. After a show of the hub, PassItem hands the requested id and tab to
 * the hub's sockets; when a hub is already up, HubOpen raises it instead. The weapon screen reuses
 * a route from ArsenalRoutes with its layer type and host replaced. Register is the entry point,
 * and it reads the table that Routes builds.
 */
#include "meta/ArsenalScreens.h"

#include <cstring>
#include <string>

#include "meta/ArsenalHub.h"
#include "meta/ArsenalWeapon.h"
#include "ui/router/ArsenalRoutes.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"

namespace {

// The id and tab of the Show: the id preselects an item of that tab's kind.
void PassItem(RouteContext& c) {
  Ref<E_LArsenal_New> shown = c.layer.As<E_LArsenal_New>();
  // The arguments arrive untyped, so their count and order are the whole contract: first an
  // int32_t id, then an ArsenalTabType. With another count or a null pointer nothing is set on the
  // hub.
  if (!shown || !shown->C_LArsenal_New || !c.ops || c.ops->argCount != 2 || !c.argv || !c.argv[0] || !c.argv[1]) return;
  const int32_t id = *static_cast<const int32_t*>(c.argv[0]);
  const ArsenalTabType tab = *static_cast<const ArsenalTabType*>(c.argv[1]);
  auto& o = *shown->C_LArsenal_New->SocketO;
  o.SetTabType->Set(tab);
  // The three weapon tabs share one id setter. A tab without a case here still gets its tab type,
  // but the id is dropped.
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
    default:
      break;
  }
}

// An open hub comes to the front with the tab it shows; no second one opens.
bool HubOpen(RouteContext& c) {
  if (!c.layer.As<E_LArsenal_New>()) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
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
                {"ShowPopupBuyAmmo"}};
  r.queries = {{"GetAccount"},  {"GetProfile"},   {"GetWeaponEvents"},    {"BuyWeapon"}, {"EquipWeapon"},
               {"GetLayer"},    {"GetFileInfos"}, {"GetTicket"},          {"BuyTicket"}, {"BuyTurret"},
               {"EquipTurret"}, {"GetLastLayer"}, {"GetPowerRequireData"}};
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}, {"LayerReCreate"}, {"OnWeaponChanged"}, {"OnTurretChanged"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &HubOpen;
  r.afterShow = &PassItem;
  return r;
}

// An item screen takes the route of its stand-in: the same commands, links and steps, on its own
// layer and component.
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

}  // namespace

const std::vector<const RouteSpec*>& ArsenalScreens::Routes() {
  // Built once, on the first call. Static storage keeps the addresses in `all` valid after the
  // function returns, which Register needs because it hands out the pointers, not copies.
  static const RouteSpec routes[] = {
      Hub(), ItemScreen<E_LArsenalWeapon, C_LArsenalWeapon>("ArsenalWeapon", "C_LArsenalWeapon")};
  static const std::vector<const RouteSpec*> all = {&routes[0], &routes[1]};
  return all;
}

void ArsenalScreens::Register() {
  E_LArsenal_New::RegisterTemplate();
  E_LArsenalWeapon::RegisterTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
}

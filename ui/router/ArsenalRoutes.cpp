/*
 * Builds the route descriptions for the arsenal hub and its ten item screens, and holds the steps
 * run when one of them is shown or is already open. A RouteSpec carries the layer name, the show
 * and hide operations and the lists of message names; Item also plugs in ItemOpen and ItemShown as
 * callbacks. Those two look up the route's row in the AllItemSteps table by name, so a screen's
 * behaviour is split between its spec and its row, and both must agree. Arguments arrive untyped
 * in the RouteContext and are matched by type before use. Links made through LinkWhileOpen are
 * tied to the layer.
 */
#include "ui/router/ArsenalRoutes.h"

#include <cstring>

#include "config/helper/ConfigDataHelper.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/shell/ScreenSets.h"

using VelmorFW::EventDriven::Bind;

namespace {

// Each pair is the layer's message, then the router's: the layer says ShowLoading and the router's
// end is ShowLoadingListener.
const std::vector<RouteLink> kLoading = {{"ShowLoading", "ShowLoadingListener"},
                                         {"HideLoading", "HideLoadingListener"}};

// Works on a copy of kLoading, so the shared list stays as it is. The two loading links come
// first: the shield's three forwards become five links.
std::vector<RouteLink> WithLoading(std::vector<RouteLink> more) {
  std::vector<RouteLink> all = kLoading;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Gives each link a single name, for messages called the same on both sides. A link whose sides
// differ has to be written out as a pair.
std::vector<RouteLink> Same(std::initializer_list<const char*> names) {
  std::vector<RouteLink> links;
  for (const char* n : names) links.push_back({n});
  return links;
}

// The Show's argument at `at` when the command has one of type T there.
template <class T>
const T* Arg(const RouteContext& c, int at) {
  // Checks the count before reading the type, and demands exactly T before the cast, since argv
  // holds bare pointers. A null result therefore means "this form has no such argument" and
  // callers use it to pick a fallback. The pointer refers to the caller's argument, so use it only
  // during the Show.
  if (!c.ops || !c.argv || at >= c.ops->argCount || c.ops->argTypes[at] != TypeListOf<T>()) return nullptr;
  return static_cast<const T*>(c.argv[at]);
}

// Links `from`'s message to `to`'s for as long as the layer is open.
void LinkWhileOpen(RouteContext& c, const SetHandle& from, const char* source, const SetHandle& to, const char* target,
                   LinkMode mode = LinkMode::Reach) {
  // Both ends are looked up before anything is linked, so a name absent on either side stops with
  // an error that tells the route and both names.
  MessageHandle s = from.Find(source), t = to.Find(target);
  if (!s || !t) {
    throw ArgumentError(std::string("route ") + c.route.name + ": no link from " + source + " to " + target);
  }
  // The link is handed to the router under this layer, which is what ties its life to the layer's.
  c.router.LinkWhileOpen(c.layer, LinkMessages(mode, s, t));
}

// Gives an empty handle when there is no top bar or it has no C_Topbar yet, so the caller has to
// be ready for one.
SetHandle TopbarSet(C_UIManager& router) {
  Ref<::E_Topbar> bar = router.E_Topbar();
  return bar && bar->C_Topbar ? SetOf(bar->C_Topbar->SocketO) : SetHandle();
}

// The hub's tab and the item it is opened on: ShowArsenal is the sniper tab.
ArsenalTab TabOf(const RouteContext& c) {
  // The tab counts only as the second argument. A form with just an id has argCount 1, so index 1
  // is out of range and the sniper tab is taken.
  if (const ArsenalTab* tab = Arg<ArsenalTab>(c, 1)) return *tab;
  return ArsenalTab::Sniper;
}

}  // namespace

// An open hub comes to the front, its back entry to the top, and switches tab; nothing is wired
// again and the item is not passed.
bool ArsenalRoutes::HubOpenWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub) {
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  // ShowTab is used on a hub already open, where HubShownWith uses SetTab. A form without a tab
  // gives Sniper here too, so it moves an open hub back to that tab.
  hub->ShowTab->Call(TabOf(c));
  return true;
}

// The tab, then the item id into the value its tab names (the weapon tabs, armour, turret).
void ArsenalRoutes::HubShownWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub) {
  SocketO_LArsenal& o = *hub;
  ArsenalTab tab = TabOf(c);
  o.SetTab->Set(tab);
  // The id is optional: a form whose first argument is not an int32_t sets the tab alone.
  if (const int32_t* id = Arg<int32_t>(c, 0)) {
    switch (tab) {
      case ArsenalTab::Sniper:
      case ArsenalTab::Grenade:
      case ArsenalTab::Rocket:
      case ArsenalTab::Machine:
      case ArsenalTab::RocketLauncher:
      case ArsenalTab::VipItems:
        o.SetWeaponId->Set(*id);
        break;
      case ArsenalTab::Armor:
        o.SetArmorId->Set(*id);
        break;
      case ArsenalTab::Turret:
        o.SetTurretId->Set(*id);
        break;
      // A tab not listed above leaves all three id values untouched, even when an id was given.
      default:
        break;
    }
  }
  // Comes after the tab and the id, so if this link throws, the hub has already received both.
  LinkWhileOpen(c, SetOf(hub), "ShowTopBarAlpha", TopbarSet(c.router), "ShowTopBarAlpha");
}

// The older hub: its own HideThis closes it (the base layer's is not wired); it hears of every
// layer announced, its own first.
RouteSpec ArsenalRoutes::Hub() {
  // The hub has no row in AllItemSteps; its shown and reopened steps are HubShownWith and
  // HubOpenWith.
  RouteSpec r{};
  r.name = "Arsenal";
  r.layerName = "E_LArsenal";
  r.showOperations = {"ShowArsenal", "ShowArsenalWithTab"};
  r.hideOperation = "HideArsenal";
  r.closeBase = false;
  r.forwards = WithLoading(
      Same({"ShowPopupConfirm", "ShowPopupOk", "ShowArsenalWeapon", "ShowArsenalAccessory", "ShowArsenalShieldWithID",
            "ShowArsenalTurretWithID", "ShowArsenalTurretUpgradeWithID", "ShowArsenalSupporterWithID",
            "ShowArsenalSupporterUpgradeWithID", "ShowPopupBuyWeapon", "ShowPopBuyTurret", "ShowPopupFeature",
            "ShowDownloadAssetBundleStatus", "ShowDownloadAssetBundle", "ShowPopupBuyBooster", "ShowPopupBuyTicket",
            "ShowPopupBuyMaterial"}));
  r.queries = Same({"GetAccount", "GetProfile",   "GetWeaponEvents", "BuyWeapon",        "EquipWeapon",
                    "BuyArmor",   "EquipArmor",   "UpgradeArmor",    "UpgradeAllArmor",  "UnlockUpgradeArmor",
                    "BuyTurret",  "EquipTurret",  "UpgradeTurret",   "UpgradeAllTurret", "UnlockUpgradeTurret",
                    "BuyBooster", "GetFileInfos", "GetLayer",        "GetBackpackItems", "GetTicket",
                    "BuyTicket",  "EquipTicket",  "GetMailPurchases"});
  // The three layer events are ordinary relays here, whereas the item screens that announce
  // themselves take them from their row's afterAnnounce.
  r.relays = Same({"TutEvent", "ReShowWeapon", "OnWeaponChanged", "OnArmorChanged", "OnBoosterChanged",
                   "OnSupporterChanged", "OnTicketChanged", "OnMaterialChanged", "OnTurretChanged",
                   "OnMailPurchasesResponseDataChange", "LayerCreate", "LayerDestroy", "LayerReCreate"});
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

namespace {

// What an item screen's Show does beyond the common procedure.
struct ItemSteps {
  // Must equal the RouteSpec's name letter for letter, since StepsOf compares the two.
  const char* route;
  // Value messages set from the Show's arguments, in this order: each from the argument of its
  // type, or its empty value when the form has none (no owned-item record).
  std::vector<const char*> values = {};
  // An event of the screen's sets published with the Show's arguments (the panel's data).
  const char* dataEvent = nullptr;
  // The reopen case sends the values again, before the layer's LayerReCreate (or after it).
  bool resend = false;
  // Read only when `resend` is set; alone it does nothing.
  bool resendAfterReCreate = false;
  // The screen's messages that call the top bar's commands: {screen's, top bar's}.
  std::vector<std::pair<const char*, const char*>> topBar = {};
  // The screen's TopbarHideLayerName puts back entries of its own on the top bar.
  bool ownBackEntries = false;
  // The screen announces itself before the router's layer events reach it (it does not hear its
  // own creation); these router events are linked after the announcement.
  bool announceFirst = false;
  // Read only when `announceFirst` is set. Its links run from the router's message to the
  // screen's.
  std::vector<RouteLink> afterAnnounce = {};
  // The back entry runs the screen's own OnBack instead of the Hide.
  bool backByOnBack = false;
};

// Built on the first call and kept, so the references StepsOf returns stay valid. Fields a row
// leaves out keep the defaults above. The three rows ending in New name only a data event, so on
// reopening they get no values. The weapon and accessory rows resend after LayerReCreate, the
// other resending rows before it.
const std::vector<ItemSteps>& AllItemSteps() {
  static const std::vector<ItemSteps> steps = {
      {.route = "ArsenalWeapon",
       .values = {"SetBuyAmmo", "SetWeaponInfo", "SetWeapon"},
       .resend = true,
       .resendAfterReCreate = true,
       .topBar = {{"SetAlphaTopbar", "SetAlphaTopbar"},
                  {"ShowTopBarAlpha", "ShowTopBarAlpha"},
                  {"ViewWeapon", "ViewWeapon"},
                  {"HideCurrentLayer", "HideCurrentLayer"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same(
           {"LayerCreate", "LayerReCreate", "LayerDestroy", "OnMailPurchasesResponseDataChange", "OnMaterialChanged"}),
       .backByOnBack = true},
      {.route = "ArsenalWeaponNew", .dataEvent = "GetWeaponData"},
      {.route = "ArsenalShield",
       .values = {"SetArmorInfo", "SetArmor"},
       .resend = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy"})},
      {.route = "ArsenalTurret",
       .values = {"SetTurretInfo", "SetTurret"},
       .resend = true,
       .topBar = {{"ShowTopBar", "ShowTopBarAlpha"},
                  {"ViewWeapon", "ViewWeapon"},
                  {"SetAlphaTopbar", "SetAlphaTopbar"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy"}),
       .backByOnBack = true},
      {.route = "ArsenalTurretUpgrade",
       .values = {"SetTurretInfo", "SetTurret"},
       .resend = true,
       .topBar = {{"ViewWeapon", "ViewWeapon"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy", "OnMaterialChanged"}),
       .backByOnBack = true},
      {.route = "ArsenalTurretNew", .dataEvent = "GetTurretData"},
      {.route = "ArsenalSupporter",
       .values = {"SetSupporterInfo", "SetSupporter"},
       .resend = true,
       .topBar = {{"ShowTopBarAlpha", "ShowTopBarAlpha"},
                  {"ViewWeapon", "ViewWeapon"},
                  {"SetAlphaTopbar", "SetAlphaTopbar"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy"}),
       .backByOnBack = true},
      {.route = "ArsenalSupporterUpgrade",
       .values = {"SetSupporterInfo", "SetSupporter"},
       .resend = true,
       .topBar = {{"ViewWeapon", "ViewWeapon"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy", "OnMaterialChanged"}),
       .backByOnBack = true},
      {.route = "ArsenalSupporterNew", .dataEvent = "GetSupporterData"},
      {.route = "ArsenalAccessory",
       .values = {"SetBuyAmmo", "SetWeaponInfo", "SetWeapon"},
       .resend = true,
       .resendAfterReCreate = true,
       .topBar = {{"ViewWeapon", "ViewWeapon"}, {"HideCurrentLayer", "HideCurrentLayer"}},
       .ownBackEntries = true,
       .announceFirst = true,
       .afterAnnounce = Same({"LayerCreate", "LayerReCreate", "LayerDestroy", "OnMailPurchasesResponseDataChange"}),
       .backByOnBack = true},
  };
  return steps;
}

// A route made with Item or Panel but given no row here fails when it is shown or reopened, not
// when its spec is built.
const ItemSteps& StepsOf(const RouteSpec& route) {
  for (const ItemSteps& s : AllItemSteps())
    if (std::strcmp(s.route, route.name) == 0) return s;
  throw ArgumentError(std::string("route ") + route.name + " has no item steps");
}

// Fills both handles through the route's host. One empty set is accepted; only a layer with
// neither is an error.
void ItemSets(const RouteContext& c, SetHandle& out, SetHandle& in) {
  c.route.host.sets(c.layer, out, in);
  if (!out && !in)
    throw ArgumentError(std::string("route ") + c.route.name + ": the layer has no " + c.route.host.component);
}

// The out set is searched first, so a name present in both sets resolves to the out one.
MessageHandle InSets(const RouteContext& c, const SetHandle& out, const SetHandle& in, const char* name) {
  MessageHandle m = out.Find(name);
  if (!m) m = in.Find(name);
  if (!m) throw ArgumentError(std::string("route ") + c.route.name + ": no message " + name);
  return m;
}

// Hands `message` the Show's arguments of its types: each argument of the message takes the first
// argument of the Show of the same type not taken yet. A form without one of them (no owned-item
// record) hands the message its empty values.
void HandArguments(const RouteContext& c, const MessageHandle& message) {
  // Matching goes by type and not by position, so a message may list its arguments in another
  // order than the Show.
  const MessageOps& into = *message.row->ops;
  // The extra element keeps data() pointing at real storage for a message without arguments.
  std::vector<const void*> picked(into.argCount + 1, nullptr);
  // Marks the Show's arguments already used, so two parameters of one type get two different
  // arguments. For a message taking (A, A) from a Show of (A, B, A), the picks are arguments 0 and
  // 2.
  std::vector<bool> taken(c.ops ? c.ops->argCount : 0, false);
  for (int k = 0; k < into.argCount; ++k) {
    for (int at = 0; c.ops && c.argv && at < c.ops->argCount; ++at) {
      if (!taken[at] && c.ops->argTypes[at] == into.argTypes[k]) {
        taken[at] = true;
        picked[k] = c.argv[at];
        break;
      }
    }
    // One unmatched parameter drops the whole message to its defaults, including those already
    // matched: (A, B) from a Show of only A sends an empty A as well. This also covers a context
    // without ops or argv.
    if (!picked[k]) {
      into.invokeDefault(message.message.get());
      return;
    }
  }
  // The picked pointers still refer to the Show's own arguments; nothing is copied here.
  into.invoke(message.message.get(), picked.data());
}

// Looks up each name just before sending it, so an unknown name throws after the earlier values
// have gone out. ItemShown calls this for every row, and an empty list does nothing.
void HandValues(const RouteContext& c, const ItemSteps& steps, const SetHandle& out, const SetHandle& in) {
  for (const char* v : steps.values) HandArguments(c, InSets(c, out, in, v));
}

// A screen's own OnBack as the top bar's back entry; nothing once the screen is gone.
struct OnBackRun {
  // Weak, so an entry left on the top bar does not keep the screen's message alive. `ops` is a
  // plain pointer and has to outlive the entry.
  std::weak_ptr<void> onBack;
  const MessageOps* ops;
  void Run() {
    // The locked pointer holds the message until the call ends, even if OnBack closes the screen
    // it belongs to. OnBack is run with its default arguments.
    if (std::shared_ptr<void> m = onBack.lock()) ops->invokeDefault(m.get());
  }
};

void PutBackEntry(RouteContext& c, const ItemSteps& steps, const SetHandle& out, const SetHandle& in) {
  // Without `backByOnBack` the entry runs the route's Hide directly and needs no OnBack in the
  // screen's sets.
  if (!steps.backByOnBack) {
    c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
    return;
  }
  MessageHandle onBack = InSets(c, out, in, "OnBack");
  auto run = std::make_shared<OnBackRun>(OnBackRun{onBack.message, onBack.row->ops});
  c.router.TopbarHideLayerName(Str(c.route.layerName), Bind<&OnBackRun::Run>(run));
}

// Runs for a layer that is already open, so it makes no links: those from ItemShown are still in
// place and a second set would deliver messages twice.
bool ItemOpen(RouteContext& c) {
  const ItemSteps& steps = StepsOf(c.route);
  SetHandle out, in;
  ItemSets(c, out, in);
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  // Of this and the matching line after LayerReCreate at most one runs. The order decides whether
  // the screen handles LayerReCreate with the new values or with the old ones.
  if (steps.resend && !steps.resendAfterReCreate) HandValues(c, steps, out, in);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  if (steps.resend && steps.resendAfterReCreate) HandValues(c, steps, out, in);
  // Names the layer to the top bar again on each reopening, by the same choice of entry as on the
  // first Show.
  PutBackEntry(c, steps, out, in);
  return true;
}

// The order matters: data and values go in first, then the links to the top bar, then the
// announcement, and only then the links for layer events. Other layers thus hear of a screen that
// already has its record.
void ItemShown(RouteContext& c) {
  const ItemSteps& steps = StepsOf(c.route);
  SetHandle out, in;
  ItemSets(c, out, in);
  if (steps.dataEvent) HandArguments(c, InSets(c, out, in, steps.dataEvent));
  HandValues(c, steps, out, in);
  // May be empty when no top bar exists; rows without `topBar` links never use it.
  SetHandle bar = TopbarSet(c.router);
  // The screen's side is looked up in its out set only, unlike InSets, which falls back to the in
  // set.
  for (const auto& [mine, theirs] : steps.topBar) LinkWhileOpen(c, out, mine, bar, theirs);
  if (steps.ownBackEntries) {
    MessageHandle m = InSets(c, out, in, "TopbarHideLayerName");
    // The cast is unchecked, because the handle has lost the message's type. A screen with
    // `ownBackEntries` must declare TopbarHideLayerName as a TED_VoidMessage of Str and Action, or
    // the behaviour is undefined.
    auto event = std::static_pointer_cast<VelmorFW::EventDriven::TED_VoidMessage<Str, Action>>(m.message);
    // Binds the router by plain address, so the router has to outlive the link, which is kept
    // under the layer.
    c.router.LinkWhileOpen(c.layer, ListenWith(event, Bind<&C_UIManager::TopbarHideLayerName>(&c.router)));
  }
  if (steps.announceFirst) {
    // Published before the loop below links the screen's own LayerCreate; swapping the two would
    // make the screen hear its own creation.
    c.router.SocketO->LayerCreate->Publish(c.layer);
    SetHandle routerOut = SetOf(c.router.SocketO);
    for (const RouteLink& r : steps.afterAnnounce)
      LinkWhileOpen(c, routerOut, r.RouterName(), out, r.layer, LinkMode::WeakReach);
  }
  // A panel's back entry follows its announcement, which the procedure makes.
  if (!c.route.backEntry) PutBackEntry(c, steps, out, in);
}

// The id form of a screen: the record it names, shown as the record form; an unknown id opens
// nothing.
template <class T, Ref<T> (*Lookup)(int32_t)>
bool AdmitById(RouteContext& c) {
  // Only a form with exactly one int32_t counts as the id form. Any other form is admitted as it
  // is.
  const int32_t* id = c.ops && c.ops->argCount == 1 ? Arg<int32_t>(c, 0) : nullptr;
  if (!id) return true;
  Ref<T> item = Lookup(*id);
  // An id without a record refuses the Show, so no empty screen appears.
  if (!item) return false;
  // Holds the address of the local `item`, so these arguments are valid only until the nested Show
  // returns.
  const void* argv[2] = {&item, nullptr};
  // Shows the same route again with the record as its argument. If that Show comes back through
  // here, its argument is a Ref and not an int32_t, so it is admitted and the nesting stops at one
  // level.
  c.router.Show(c.route, c.command, *MessageTraits<VelmorFW::EventDriven::TED_CallMessage<Ref<T>>>::Ops(), argv);
  // Refuses the id form because the nested Show has already dealt with the request; returning true
  // would show the screen a second time.
  return false;
}

namespace CM = services_detail::CM;

// Common ground of the ten screens. Setting `reopen` and `afterShow` makes a row in AllItemSteps
// compulsory for `name`. The back entry is left to ItemShown, and so is the announcement for rows
// with `announceFirst`.
RouteSpec Item(const char* name, const char* layer, std::vector<const char*> show, const char* hide) {
  RouteSpec r{};
  r.name = name;
  r.layerName = layer;
  r.showOperations = std::move(show);
  r.hideOperation = hide;
  r.closeBase = false;
  r.layerDestroy = true;
  r.reopen = &ItemOpen;
  r.afterShow = &ItemShown;
  return r;
}

// A newer-hub panel: handed its cell and record once, it hears its own creation, closes through
// its back entry and is not re-sent anything when it comes to the front.
RouteSpec Panel(const char* name, const char* layer, const char* show, const char* hide) {
  // `layerCreate` leaves the announcement to the common procedure, so a panel's row must not set
  // `announceFirst`, or LayerCreate would go out twice. `backEntry` likewise makes ItemShown skip
  // PutBackEntry.
  RouteSpec r = Item(name, layer, {show}, hide);
  r.closeMain = false;
  r.layerCreate = true;
  r.backEntry = true;
  return r;
}

}  // namespace

// The names given here are the keys into AllItemSteps, so renaming a screen means changing its row
// too.
std::vector<RouteSpec> ArsenalRoutes::ItemScreens() {
  std::vector<RouteSpec> all;

  RouteSpec weapon = Item("ArsenalWeapon", "E_LArsenalWeapon", {"ShowArsenalWeapon"}, "HideArsenalWeapon");
  weapon.forwards =
      WithLoading(Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue", "ShowPopupOk", "ShowPopupBuyWeapon",
                        "ShowPopupNewFeed", "ShowPopupBuyAmmo", "ShowDownloadAssetBundleStatus",
                        "ShowDownloadAssetBundle", "ShowPopupFeature", "ShowArsenalWithTab", "ShowPopupUpgrade",
                        "ShowPopupUpgradeSuccessfull", "HidePopupUpgradeSuccessfull", "HideTopBar", "ChooseUpgradeAll",
                        "OnChooseUpgradeAllByCash", "UnlockUpgradeWeaponSuccess", "EquipWeaponSuccess"}));
  weapon.queries = Same({"GetBackpackItems", "GetAccount", "GetWeaponEvents", "BuyWeapon", "BuyAmmo", "EquipWeapon",
                         "EquipScope", "AdUpgradeRateWeapon", "UpgradeAllWeapon", "UpgradeWeapon", "UpgradeWeaponLevel",
                         "UnlockUpgradeWeaponLevel", "UnlockUpgradeWeapon", "GetLayer", "GetFileInfos",
                         "BuyMaterialUpgrade", "GetLastLayer"});
  // Layer events are left out on purpose of order: the row links them after the announcement, and
  // listing them here would let the screen hear itself created. The second link joins two
  // different names, the screen's OnWeaponChange and the router's OnWeaponChanged.
  weapon.relays = {{"TutEvent"}, {"OnWeaponChange", "OnWeaponChanged"}};
  all.push_back(weapon);

  RouteSpec panel = Panel("ArsenalWeaponNew", "E_LArsenalWeapon_New", "ShowArsenalWeaponNew", "HideArsenalWeaponNew");
  panel.forwards = WithLoading(Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue",
                                     "UnlockUpgradeWeaponSuccess", "ShowArsenalAccessoryWithTab"}));
  panel.queries = Same({"UpgradeWeaponLevel", "GetLayer", "UpgradeTurret", "UpgradeAllWeapon"});
  // A panel's row has no `afterAnnounce`, so its layer events have to be listed here.
  panel.relays = Same({"LayerCreate", "LayerDestroy", "LayerReCreate"});
  all.push_back(panel);

  RouteSpec shield = Item("ArsenalShield", "E_LArsenalShield", {"ShowArsenalShield"}, "HideArsenalShield");
  shield.forwards = WithLoading(Same({"ShowPopupConfirm", "ShowPopupOk", "ShowPopupUpgrade"}));
  shield.queries = Same(
      {"GetAccount", "BuyArmor", "EquipArmor", "UpgradeArmor", "UpgradeAllArmor", "UnlockUpgradeArmor", "GetLayer"});
  // The names differ by one letter, so Same would not do: the screen's is OnArmorChange, the
  // router's OnArmorChanged.
  shield.relays = {{"OnArmorChange", "OnArmorChanged"}};
  // Lets the Show take a bare armour id: the lookup turns it into the record before the layer
  // opens.
  shield.admit = &AdmitById<CM::Armor, &ConfigDataHelper::GetArmorById>;
  all.push_back(shield);

  RouteSpec turret = Item("ArsenalTurret", "E_LArsenalTurret", {"ShowArsenalTurret"}, "HideArsenalTurret");
  turret.forwards =
      WithLoading(Same({"ShowPopupConfirm", "ShowPopupOk", "ShowPopupUpgrade", "ShowDownloadAssetBundleStatus",
                        "ShowPopBuyTurret", "ShowPopupUpgradeSuccessfull", "HidePopupUpgradeSuccessfull"}));
  turret.queries =
      Same({"GetAccount", "BuyTurret", "EquipTurret", "UpgradeTurret", "UpgradeAllTurret", "UnlockUpgradeTurret",
            "UnlockUpgradeTurretLevel", "GetLayer", "GetFileInfos", "GetLastLayer"});
  turret.relays = Same({"OnTurretChanged"});
  turret.admit = &AdmitById<CM::Turret, &ConfigDataHelper::GetTurretById>;
  all.push_back(turret);

  RouteSpec turretUp =
      Item("ArsenalTurretUpgrade", "E_LArsenalTurretUpgrade", {"ShowArsenalTurretUpgrade"}, "HideArsenalTurretUpgrade");
  turretUp.forwards = WithLoading(
      Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue", "ShowPopBuyTurret", "ShowPopupOk",
            "ShowPopupUpgrade", "ShowDownloadAssetBundleStatus", "ShowPopupFeature", "ShowArsenalWithTab"}));
  turretUp.queries = Same({"GetBackpackItems", "GetAccount", "BuyTurret", "EquipTurret", "UpgradeTurret",
                           "UpgradeTurretLevel", "UnlockUpgradeTurretLevel", "BuyMaterialUpgrade", "UpgradeAllTurret",
                           "UnlockUpgradeTurret", "GetLayer", "GetFileInfos"});
  // OnMaterialChanged also reaches this screen, but through its row's `afterAnnounce`; adding it
  // here would link it twice.
  turretUp.relays = Same({"OnTurretChanged"});
  turretUp.admit = &AdmitById<CM::Turret, &ConfigDataHelper::GetTurretById>;
  all.push_back(turretUp);

  RouteSpec turretNew =
      Panel("ArsenalTurretNew", "E_LArsenalTurret_New", "ShowArsenalTurretNew", "HideArsenalTurretNew");
  turretNew.forwards =
      WithLoading(Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue", "UpgradeTurretWithCash"}));
  turretNew.queries = Same({"GetLayer", "UpgradeTurret", "UpgradeAllTurret", "UnlockUpgradeTurretLevel"});
  // Besides the layer events, this panel takes two tutorial messages, which the other two panels
  // do not.
  turretNew.relays = Same({"TutEvent", "TutEvent2", "LayerCreate", "LayerDestroy", "LayerReCreate"});
  all.push_back(turretNew);

  RouteSpec supporter =
      Item("ArsenalSupporter", "E_LArsenalSupporter", {"ShowArsenalSupporter"}, "HideArsenalSupporter");
  supporter.forwards =
      WithLoading(Same({"ShowPopupConfirm", "ShowPopupOk", "ShowPopupUpgrade", "ShowDownloadAssetBundleStatus",
                        "ShowPopupUpgradeSuccessfull", "HidePopupUpgradeSuccessfull"}));
  supporter.queries = Same({"GetAccount", "UpgradeSupporter", "UpgradeSupporterLevel", "UnlockUpgradeSupporterLevel",
                            "UpgradeAllSupporter", "GetLayer", "GetFileInfos", "GetLastLayer"});
  supporter.relays = Same({"OnSupporterChanged"});
  supporter.admit = &AdmitById<CM::Supporter, &ConfigDataHelper::GetSupporterById>;
  all.push_back(supporter);

  RouteSpec supporterUp = Item("ArsenalSupporterUpgrade", "E_LArsenalSupporterUpgrade", {"ShowArsenalSupporterUpgrade"},
                               "HideArsenalSupporterUpgrade");
  supporterUp.forwards = WithLoading(Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue", "ShowPopupOk",
                                           "ShowPopupUpgrade", "ShowDownloadAssetBundleStatus", "ShowArsenalWithTab"}));
  supporterUp.queries =
      Same({"GetAccount", "GetBackpackItems", "UpgradeSupporter", "UpgradeSupporterLevel",
            "UnlockUpgradeSupporterLevel", "BuyMaterialUpgrade", "UpgradeAllSupporter", "GetLayer", "GetFileInfos"});
  supporterUp.relays = Same({"OnSupporterChanged"});
  supporterUp.admit = &AdmitById<CM::Supporter, &ConfigDataHelper::GetSupporterById>;
  all.push_back(supporterUp);

  RouteSpec supporterNew =
      Panel("ArsenalSupporterNew", "E_LArsenalSupporter_New", "ShowArsenalSupporterNew", "HideArsenalSupporterNew");
  supporterNew.forwards = WithLoading(Same({"ShowPopupConfirm", "ShowPopupConfirmWithActionValue"}));
  supporterNew.queries = Same({"GetLayer", "UpgradeSupporter", "UpgradeAllSupporter", "UnlockUpgradeSupporterLevel"});
  supporterNew.relays = Same({"LayerCreate", "LayerDestroy", "LayerReCreate"});
  all.push_back(supporterNew);

  RouteSpec parts = Item("ArsenalAccessory", "E_LArsenalAccessory", {"ShowArsenalAccessory"}, "HideArsenalAccessory");
  parts.forwards = WithLoading(Same({"ShowPopupConfirm", "ShowPopupOk", "ShowPopupNewFeed", "ShowPopupBuyAmmo",
                                     "ShowDownloadAssetBundleStatus", "ShowDownloadAssetBundle", "ShowPopupUpgrade",
                                     "ChooseUpgradeAll", "UnlockUpgradeWeaponSuccess", "EquipWeaponSuccess"}));
  parts.queries = Same({"GetAccount", "GetWeaponEvents", "BuyWeapon", "BuyAmmo", "EquipWeapon", "EquipScope",
                        "AdUpgradeRateWeapon", "UpgradeWeapon", "UnlockUpgradeWeapon", "GetLayer", "GetFileInfos"});
  parts.relays = Same({"TutEvent"});
  // Accessories are looked up as weapons: the id is a weapon's, and the record handed on is a
  // CM::Weapon.
  parts.admit = &AdmitById<CM::Weapon, &ConfigDataHelper::GetWeaponById>;
  all.push_back(parts);

  return all;
}

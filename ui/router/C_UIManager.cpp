/*
 * Turns the commands of the menus into layers opened, wired and closed by route records. Linking
 * first gives the commands their handlers, then joins app-wide sources, and after that a first
 * screen is chosen. A Show runs the route's admit and reopen steps, opens the layer, links its
 * messages with the router's, hands over the command's arguments and registers the back entry; a
 * Hide undoes those links before the layer goes. Links are tokens grouped by what they belong to,
 * so a layer, the top bar or the whole router can be unlinked on its own. Prepared plans speed up
 * repeated opens, with wiring by name as the fallback.
 */
#include "ui/router/C_UIManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/tween/Tween.h"
#include "services/SignInNotices.h"
#include "services/app/AdmobManager.h"
#include "services/app/StoreHandOff.h"
#include "services/currency/C_Currency.h"
#include "services/download/DownloadManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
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
#include "ui/shell/ShopItemInfo.h"

using VelmorFW::EventDriven::Bind;

// Runs a route's Show (with the command's arguments) or Hide when its command is called.
struct C_UIManager::RouteSink final : MessageSink {
  // Plain pointers: the sink owns neither the router nor the record, so both must outlive the link
  // that holds it. SocketUnlink undoes the registrations for that reason.
  C_UIManager* router;
  const RouteSpec* route;
  // Passed on to Show, where it selects the data steps and part relays meant for one command. It
  // is null in the sinks HideSink makes, as Hide takes no command.
  const char* command;
  bool show;
  RouteSink(C_UIManager* r, const RouteSpec* s, const char* c, bool sh) : router(r), route(s), command(c), show(sh) {}
  void Receive(const MessageOps& ops, const void* const* argv) override {
    if (show) {
      router->Show(*route, command, ops, argv);
    } else {
      router->Hide(*route);
    }
  }
};

// An operation of the router itself, without arguments.
struct C_UIManager::OperationSink final : MessageSink {
  C_UIManager* router;
  void (C_UIManager::*operation)();
  OperationSink(C_UIManager* r, void (C_UIManager::*op)()) : router(r), operation(op) {}
  void Receive(const MessageOps&, const void* const*) override { (router->*operation)(); }
};

// A route's Hide as an action (the top bar's back entry).
struct C_UIManager::RouteRun {
  C_UIManager* router;
  const RouteSpec* route;
  void Hide() { router->Hide(*route); }
};

// What a route links on every layer it opens, found by name once for the registries of the
// layer's sets and kept with each link made ready: a Show then puts the links on the new layer's
// messages without looking a name up or making a link afresh.
struct C_UIManager::RoutePlan {
  enum class Side : uint8_t { Out, In, Base };
  // A step is either a link, from the layer's message to the router, or a relay, from the router
  // to the layer's message. Wire tells them apart by whether link is set, so a relay must leave it
  // empty.
  struct Step {
    Side side;
    // The layer's message.
    const MessageRow* row;
    // The link from that message; empty for a relay.
    PreparedLink link;
    // A relay's source: the router's message that reaches the layer's, held weakly.
    MessageHandle relaySource;
  };
  // Rows are kept instead of messages because a row belongs to the registry, while the message
  // itself differs with the layer opened. PassData matches these to the route's passIn by index,
  // so the two lists must keep the same length and order.
  struct Pass {
    Side side;
    const MessageRow* row;
  };
  // The registries of the layer's sets and the router's sets it was made for.
  const MessageRegistry* out = nullptr;
  const MessageRegistry* in = nullptr;
  const MessageRegistry* base = nullptr;
  // Holding the router's sets keeps their addresses taken while the plan lives, so the address
  // comparison in PlanFor can't mistake a new set for the old one.
  std::shared_ptr<const void> routerIn;
  std::shared_ptr<const void> routerOut;
  // In the order the wiring by name links them.
  std::vector<Step> steps;
  // One per passIn step of the route.
  std::vector<Pass> passIn;

  // Picks the set a row is to be read from. PassData passes an empty base here, which works
  // because MakePlan looks for passIn messages on the Out and In sides alone.
  static const SetHandle& On(Side side, const SetHandle& out, const SetHandle& in, const SetHandle& base) {
    return side == Side::Out ? out : side == Side::In ? in : base;
  }
};

// These members are defined here because the map owns RoutePlan objects, and destroying them needs
// the full type. A copied cache starts empty and an assigned one is emptied: plans hold links
// prepared for one router's sets, so another router has to make its own.
C_UIManager::PlanCache::PlanCache() = default;
C_UIManager::PlanCache::PlanCache(const PlanCache&) {}
C_UIManager::PlanCache& C_UIManager::PlanCache::operator=(const PlanCache& other) {
  if (this != &other) byRoute.clear();
  return *this;
}
C_UIManager::PlanCache::~PlanCache() = default;

namespace {

// Register scans this table last, after the typed operations and the routes, so a name also found
// in one of those is taken there.
struct Operation {
  const char* name;
  void (C_UIManager::*operation)();
};

// The router's own operations that commands reach directly.
constexpr Operation kOperations[] = {
    {"ShowTopBar", &C_UIManager::ShowTopBar},
    {"HideTopBar", &C_UIManager::HideTopBar},
    {"HideDownloadData", &C_UIManager::HideDownloadData},
    {"ShowVersionChecker", &C_UIManager::ShowVersionChecker},
    {"HideVersionChecker", &C_UIManager::HideVersionChecker},
    {"ShowDownloadManager", &C_UIManager::ShowDownloadManager},
    {"HideDownloadManager", &C_UIManager::HideDownloadManager},
    {"HideDownloadAssetBundle", &C_UIManager::HideDownloadAssetBundle},
    {"ShowAutoLogin", &C_UIManager::ShowAutoLogin},
    {"HideAutoLogin", &C_UIManager::HideAutoLogin},
    {"ShowLobby", &C_UIManager::ShowLobby},
    {"HideLobby", &C_UIManager::HideLobby},
};

}  // namespace

namespace {

// Whether a layer is the screen `name` (a copy of a template carries the engine's copy mark).
bool IsNamed(const Ref<E_VMF_UI_Layer>& layer, std::string_view name) {
  // A layer without a game object has no name to compare, so it matches no screen.
  if (!layer->GetGameObject()) return false;
  std::string_view own = layer->GetGameObject()->Name();
  constexpr std::string_view kCopy = "(Clone)";
  // With "E_LPopupChest(Clone)", 20 characters, the last 7 are the mark and 13 remain,
  // "E_LPopupChest". A name that consists of the mark alone is left whole, since the size must be
  // greater than the mark's.
  if (own.size() > kCopy.size() && own.substr(own.size() - kCopy.size()) == kCopy)
    own = own.substr(0, own.size() - kCopy.size());
  return own == name;
}

// The first set wins when both hold the name. Callers choose the preference by argument order:
// forwards, relays and data steps pass the outgoing set first, while queries pass the incoming set
// first.
MessageHandle Find(const SetHandle& out, const SetHandle& in, std::string_view name) {
  if (MessageHandle m = out.Find(name)) return m;
  return in.Find(name);
}

// Gives texts such as "route R: event 'HideThis' is not in C's sets", so a wrong name in a route
// record can be traced to the route, the kind of link and the component.
std::string Missing(const RouteSpec& route, const char* what, const char* name) {
  return std::string("route ") + route.name + ": " + what + " '" + name + "' is not in " + route.host.component +
         "'s sets";
}

}  // namespace

namespace {

// An operation of the router with arguments: the command's arguments, by address, are the
// operation's (checked when the command is registered).
template <class... A>
struct TypedSink final : MessageSink {
  C_UIManager* router;
  void (C_UIManager::*operation)(A...);
  TypedSink(C_UIManager* r, void (C_UIManager::*op)(A...)) : router(r), operation(op) {}
  // The index sequence pairs argv[0] with the first parameter, argv[1] with the second and so on;
  // the number of pointers is not checked here.
  void Receive(const MessageOps&, const void* const* argv) override { Invoke(argv, std::index_sequence_for<A...>{}); }
  // Each address is read as the parameter's type without const and reference, so an operation
  // taking const T& and one taking T both read a T. The cast from void can't detect a wrong type,
  // which is why Register compares the type lists before it makes the sink.
  template <size_t... I>
  void Invoke(const void* const* argv, std::index_sequence<I...>) {
    (router->*operation)(*static_cast<const std::remove_cvref_t<A>*>(argv[I])...);
  }
};

// Pairs a name with the argument types the operation expects and a factory for its sink. The
// factory hides the differing template arguments, so operations of unlike signatures fit in one
// table.
struct TypedOperation {
  const char* name;
  TypeListId args;
  std::function<std::shared_ptr<MessageSink>(C_UIManager*)> make;
};

// Deduces the argument types from the member pointer, so the type list used for checking and the
// sink that reads the arguments can't drift apart. An overloaded operation needs a static_cast at
// the table entry to choose which one is meant.
template <class... A>
TypedOperation Typed(const char* name, void (C_UIManager::*op)(A...)) {
  return {name, TypeListOf<std::remove_cvref_t<A>...>(), [op](C_UIManager* router) -> std::shared_ptr<MessageSink> {
            return std::make_shared<TypedSink<A...>>(router, op);
          }};
}

// The router's own operations with arguments that commands reach.
const std::vector<TypedOperation>& TypedOperations() {
  using R = C_UIManager;
  // Built on the first call and constant from then on. The name index stores pointers to these
  // elements, so the table must not grow or be reordered after it is built.
  static const std::vector<TypedOperation> table{
      Typed("ShowPopupOk", &R::ShowPopupOk),
      Typed("ShowPopupOkAction", &R::ShowPopupOkAction),
      Typed("ShowPopupOkSprite", &R::ShowPopupOkSprite),
      Typed("ShowPopupConfirm", static_cast<void (R::*)(PopupConfirmEnum)>(&R::ShowPopupConfirm)),
      Typed("ShowPopupConfirmWithAction", &R::ShowPopupConfirmWithAction),
      Typed("ShowPopupConfirmWithActionValue", &R::ShowPopupConfirmWithActionValue),
      Typed("ShowPopupConfirmWithContentAction", &R::ShowPopupConfirmWithContentAction),
      Typed("ShowPopupConfirmWithContentIsAction", &R::ShowPopupConfirmWithContentIsAction),
      Typed("ShowPopupOkWithContentAction", &R::ShowPopupOkWithContentAction),
      Typed("ShowPopupReward", &R::ShowPopupReward),
      Typed("ShowPopupRewardWithContent",
            static_cast<void (R::*)(R::RewardItems, Str, bool)>(&R::ShowPopupRewardWithContent)),
      Typed("ShowPopupRewardWithAction", &R::ShowPopupRewardWithAction),
      Typed("ShowPopupRewardWithContentAndNote", &R::ShowPopupRewardWithContentAndNote),
      Typed("ShowPopupRewardWithNote", &R::ShowPopupRewardWithNote),
      Typed("ShowPopupRewardX2", &R::ShowPopupRewardX2),
      Typed("ShowPopupRewardX2WithNote", &R::ShowPopupRewardX2WithNote),
      Typed("ShowPopupOkeWithAnchorAndAction", &R::ShowPopupOkeWithAnchorAndAction),
      Typed("ShowPopupChestRewardNew", &R::ShowPopupChestRewardNew),
      Typed("ShowDownloadData", &R::ShowDownloadData),
      Typed("ShowDownloadAssetBundleStatus", &R::ShowDownloadAssetBundleStatus),
      Typed("ShowDownloadAssetBundle", &R::ShowDownloadAssetBundle),
      Typed("ShowDownloadAssetBundlesStatus", &R::ShowDownloadAssetBundlesStatus),
      Typed("ShowDownloadAssetBundles", &R::ShowDownloadAssetBundles),
      Typed("ShowArsenalAccessoryFromPrifile", &R::ShowArsenalAccessoryFromPrifile),
      Typed("HideAndLeaveLobby", &R::HideAndLeaveLobby),
      Typed("ShowPopupBuyBooster", &R::ShowPopupBuyBooster),
      Typed("ShowPopupBuyTicket", &R::ShowPopupBuyTicket),
      Typed("ShowPopupBuyMaterial", &R::ShowPopupBuyMaterial),
      Typed("RequestBuyItem", &R::RequestBuyItem),
  };
  return table;
}

// The operation of that name, the first in the table's order.
const TypedOperation* TypedOperationNamed(std::string_view name) {
  static const std::unordered_map<std::string_view, const TypedOperation*> byName = [] {
    std::unordered_map<std::string_view, const TypedOperation*> index;
    // emplace leaves an existing key alone, so of two entries with one name the earlier stays. The
    // keys are views of the names in the table, which live as long as the program.
    for (const TypedOperation& op : TypedOperations()) index.emplace(op.name, &op);
    return index;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace

C_UIManager::C_UIManager() = default;
C_UIManager::~C_UIManager() = default;

// ---- life cycle ----------------------------------------------------------------------------

void C_UIManager::SocketLink() {
  Register();
  LinkAppSources();
  // The notice is a static of the database manager and can outlast this router. SocketUnlink
  // removes the listener with the same Bind expression, so the two must be changed together.
  C_LocalDatabaseManager::SocketO_ReplayNotice.AddListener(Bind<&C_UIManager::ShowReplayNotices>(this));
}

// Gives the router's commands their handlers from the registration rows. An operation name is
// looked up among the typed operations, then the routes, then the plain operations, and the first
// match takes it. A command name that the router lacks, or arguments of other types than the
// operation's, throw at link time instead of failing when the command is called.
void C_UIManager::Register() {
  SetHandle commands = SetOf(SocketO);
  auto registerSink = [&](const char* command, std::shared_ptr<MessageSink> sink) {
    MessageHandle m = commands.Find(command);
    // A name that exists but belongs to an event or a query is refused too, since the handlers
    // here are meant for commands.
    if (!m || m.row->kind != MessageKind::Command) {
      throw ArgumentError(std::string("the router has no command '") + command + "'");
    }
    // The token keeps the handler undoable and the name records what was registered; the two lists
    // grow together and SocketUnlink clears both.
    registrations_.push_back(SinkMessage(m, sink));
    registered_.push_back(command);
  };
  // Every scene load registers a few hundred commands: the routes' operations are indexed once
  // here, the first route naming an operation (its show before its hide) taking it, as a search in
  // order would.
  struct RouteOperation {
    const RouteSpec* route;
    bool show;
  };
  // emplace keeps the first entry. If two routes name the same show operation, the one earlier in
  // routes answers it, so the order of routes matters here.
  std::unordered_map<std::string_view, RouteOperation> routeOperations;
  for (const RouteSpec* route : routes) {
    for (const char* show : route->showOperations) routeOperations.emplace(show, RouteOperation{route, true});
    if (route->hideOperation) routeOperations.emplace(route->hideOperation, RouteOperation{route, false});
  }
  auto operate = [&](const char* command, const char* operation) {
    if (const TypedOperation* op = TypedOperationNamed(operation)) {
      MessageHandle m = commands.Find(command);
      // The type lists must be equal in number, order and type, because TypedSink reads the
      // arguments by address without a check of its own. If the command isn't found, the test is
      // passed over and registerSink throws with the clearer message.
      if (m && m.row->ops->args != op->args) {
        throw ArgumentError(std::string("the router's ") + operation + " does not take the arguments of " + command +
                            m.row->ops->describe());
      }
      return registerSink(command, op->make(this));
    }
    if (auto it = routeOperations.find(operation); it != routeOperations.end()) {
      // The command's own name goes into the sink, not the operation's. Two commands can thus run
      // one route's Show and still get different data steps, chosen by onlyFor.
      return registerSink(command, std::make_shared<RouteSink>(this, it->second.route, command, it->second.show));
    }
    for (const Operation& op : kOperations) {
      if (std::strcmp(op.name, operation) == 0) {
        return registerSink(command, std::make_shared<OperationSink>(this, op.operation));
      }
    }
    // Only ShowPVE gets here: the router's operation of that name is empty (no command opens the
    // PvE region panel), so its command is left without a handler and does nothing.
  };
// Turns a row into a call of operate with both names as text. The rows are included inside the
// function because they expand to calls of this local lambda.
#define SHOREHOLD_UI_REGISTER(command, operation) operate(#command, #operation);
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
}

// Joins messages that belong to the app, not to a layer, to the router's commands. The tokens go
// into appLinks_, so SocketUnlink can cut them while the sources themselves live on.
void C_UIManager::LinkAppSources() {
  auto& o = *SocketO;
  appLinks_.push_back(
      LinkTyped(LinkMode::Reach, Unowned(C_LocalDatabaseManager::SocketO_StartSend), o.ShowLoadingListener.Shared()));
  appLinks_.push_back(
      LinkTyped(LinkMode::Reach, Unowned(C_LocalDatabaseManager::SocketO_EndSend), o.HideLoadingListener.Shared()));
  // The ad manager and the battle client are optional: when one is absent its link is skipped and
  // the others are still made.
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    appLinks_.push_back(LinkTyped(LinkMode::Reach, MemberOf(ads, &AdmobManager::ShowPopupOk), o.ShowPopupOk.Shared()));
  }
  if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) {
    // This pointer shares ownership of the battle client but points at its ShowPopupOk member.
    // Holding the message therefore keeps the whole client alive.
    std::shared_ptr<VelmorFW::EventDriven::TED_VoidMessage<Str>> popup(battle, &battle->ShowPopupOk);
    appLinks_.push_back(LinkTyped(LinkMode::Reach, popup, o.ShowPopupOk.Shared()));
  }
  for (AppSource source : AppSources())
    for (LinkToken& t : source(*this)) appLinks_.push_back(std::move(t));
}

// A static inside the function exists from the first call, so AddAppSource can be used during
// static initialisation whatever the order of the source files.
std::vector<C_UIManager::AppSource>& C_UIManager::AppSources() {
  static std::vector<AppSource> sources;
  return sources;
}

void C_UIManager::AddAppSource(AppSource source) {
  auto& all = AppSources();
  // A null source is ignored, and a source already in the list isn't added again, as it would link
  // its messages twice. Sources run when the router links, so one added later takes effect at the
  // next link.
  if (source && std::find(all.begin(), all.end(), source) == all.end()) all.push_back(source);
}

void C_UIManager::OnComponentCreate() {
  // The screen comes before the notices. The sign-in check at the end also depends on this order,
  // since it asks whether the download screen is open, and that screen is opened here on a cold
  // start.
  ChooseFirstScreen();
  // A replay that ran before the router linked (the start-up's own) has its notices still waiting,
  // and so may another device's sign-in that the last scene did not answer; from the cold start
  // both wait for the start-up to route.
  ShowReplayNotices();
  if (!SocketI->GetLayer->Call(LayerType::Of<E_LDownloadData>())) SignInNotices::RaiseOwed();
}

void C_UIManager::OnComponentUpdate() {
  if (Input::GetKeyDown(KeyCode::Escape)) OnAndroidBack();
}

// Undoes what SocketLink and the later opens linked. Tokens are undone before their lists are
// cleared, and the lists end up empty, so the router can be linked again without old links
// remaining beside the new ones.
void C_UIManager::SocketUnlink() {
  C_LocalDatabaseManager::SocketO_ReplayNotice.RemoveListener(Bind<&C_UIManager::ShowReplayNotices>(this));
  for (auto* links :
       {&downloadLinks_, &versionCheckLinks_, &downloadManagerLinks_, &downloadPopupLinks_, &autoLoginLinks_}) {
    for (LinkToken& t : *links) t.Undo();
    links->clear();
  }
  download_ = nullptr;
  // Plans hold the router's sets and sinks that point at this router, so they are dropped with the
  // links; the next Show of a route makes a new one.
  plans_.byRoute.clear();
  for (LinkToken& t : registrations_) t.Undo();
  registrations_.clear();
  registered_.clear();
  for (LinkToken& t : appLinks_) t.Undo();
  appLinks_.clear();
  for (LinkToken& t : topBarLinks_) t.Undo();
  topBarLinks_.clear();
  for (LayerLinks& l : layerLinks_)
    for (LinkToken& t : l.tokens) t.Undo();
  layerLinks_.clear();
}

void C_UIManager::OnComponentDestroy() {
  if (SocketI) SocketI->Dispose();
  if (SocketO) SocketO->Dispose();
}

// ---- first screen and back key -------------------------------------------------------------

void C_UIManager::Command(const char* name) {
  MessageHandle m = SetOf(SocketO).Find(name);
  if (m) m.row->ops->invokeDefault(m.message.get());
}

// The cases are tried in order and the first that fits returns: the download screen before the
// first play, the bare main menu when the battle asked for it, the campaign or rank mode after a
// battle, and otherwise the main menu, with the turret tutorial if its steps are waiting.
void C_UIManager::ChooseFirstScreen() {
  if (!Config::IsPlayed) {
    ShowBgCenter();
    SocketO->ShowDownloadData->Call(false);
    return;
  }
  // The start-up prepared the background download manager's lists earlier in the run; a run that
  // comes back to the menus past it has its configuration in and prepares them now.
  if (Ref<DownloadManager> downloads = DownloadManager::Instance()) downloads->InitResource();
  std::shared_ptr<IBattleResultFlags> flags = IBattleResultFlags::Current();
  if (flags && flags->isOnlyShowMainMenu()) {
    SocketO->ShowMainMenu->Call();
    // The request holds for one return to the menus. Left set, it would send later returns to the
    // bare main menu as well.
    flags->SetOnlyShowMainMenu(false);
    return;
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // False in two different cases: there is no player, or the player has turret steps. With a step
  // list of one entry the campaign branch is skipped and the tutorial opens over the main menu;
  // without a player the last test of the function fails too and the main menu stands alone.
  bool noTurretSteps = player && (player->TurretTutStep.IsNull() || player->TurretTutStep->empty());
  // The player needs no null check of its own here, because noTurretSteps is true only with a
  // player and is tested first.
  if (noTurretSteps && ConfigDataHelper::GetActiveWorlMap() && (Config::IsBattle || player->LastStep)) {
    // Called for its side effect: it opens the top bar if there is none yet, ahead of the layers
    // shown below.
    E_Topbar();
    if (player->IsShoreHoldRankMode()) {
      SocketO->ShowMainMenu->Call();
      SocketO->ShowCampaignRank->Call();
      return;
    }
    // Read before the main menu opens, so the choice about the campaign rests on the mode as it
    // was at that point, whatever opening the menu does.
    bool tutorial = player->IsTutorialMode();
    SocketO->ShowMainMenu->Call();
    if (!tutorial) SocketO->ShowCampaign->Call();
    return;
  }
  SocketO->ShowMainMenu->Call();
  // The turret tutorial accepted over a battle's end goes on over the main menu, where its steps
  // lead into the arsenal.
  if (player && !noTurretSteps) SocketO->ShowTutorialTurret->Call();
}

// Lists the layers the back key closes through their own HideThis event instead of through the top
// bar's current entry. Two are recognised by object name and the others by type. A new popup that
// should close this way on the back key has to be added here.
bool C_UIManager::SpecialLayer(const Ref<E_VMF_UI_Layer>& layer) {
  if (!layer) return false;
  return layer.Is<E_LPopupOk>() || layer.Is<E_LPopupReward>() || layer.Is<E_LPopupConfirm>() ||
         layer.Is<E_LPopupChangeQuest>() || layer.Is<E_LPopupNewFeed>() || layer.Is<E_LPopupOffer>() ||
         layer.Is<E_LPopupListButton>() || IsNamed(layer, "E_LUpdateNameRegion") || layer.Is<E_LPopupEnergy>() ||
         layer.Is<E_LPopupBuyAmmo>() || layer.Is<E_LPopupBuyBooster>() || layer.Is<E_DownloadAssetBundle>() ||
         layer.Is<E_LPopupBuyWeapon>() || layer.Is<E_LPopupDailyGift>() || layer.Is<E_LPopupDailyQuest>() ||
         IsNamed(layer, "E_LPopupChest");
}

void C_UIManager::OnAndroidBack() {
  try {
    // An open tutorial swallows the key, so a guided step can't be left by closing the layer
    // beneath it.
    if (SocketI->GetLayer->Call(LayerType::Of<E_LTutorial>())) return;
    Ref<E_VMF_UI_Layer> top = SocketI->GetCurrentLayer->Call();
    if (!top) return;
    // Tested before SpecialLayer, which also accepts this popup. In the other order the popup
    // would get HideThis and its own Close would not be called.
    if (Ref<E_LPopupConfirm> confirm = top.As<E_LPopupConfirm>()) {
      confirm->C_LPopupConfirm->SocketO->Close->Call();
    } else if (top.Is<E_LMainMenu>()) {
      // On the main menu there is nothing to go back to, so the key asks whether to quit. The
      // second action is empty, so it does nothing of its own.
      SocketO->ShowPopupConfirmWithAction->Call(QuitGame, Action());
    } else if (SpecialLayer(top)) {
      top->C_VMF_UI_Layer()->SocketO->HideThis->Publish();
    } else {
      // Other screens go back through the entry that Show put on the top bar with
      // TopbarHideLayerName. E_Topbar opens the bar first if there is none.
      E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
    }
  } catch (...) {
    // The key press has no further effect.
  }
}

// ---- top bar -------------------------------------------------------------------------------

Ref<::E_Topbar> C_UIManager::E_Topbar() {
  // Opens the bar on first use. The result can still be null when the shown bar is not of the
  // expected type, so TopbarHideLayerName checks it.
  if (!_E_Topbar) ShowTopBar();
  return _E_Topbar;
}

void C_UIManager::ShowTopBar() {
  Ref<E_VMF_UI_TopBar> bar = SocketI->ShowTopbar->Call(Str("E_TopBar"));
  _E_Topbar = bar.As<::E_Topbar>();
  if (!_E_Topbar) return;
  // The links of an earlier call are undone first; otherwise showing the bar twice would link its
  // messages twice and an event would arrive two times.
  for (LinkToken& t : topBarLinks_) t.Undo();
  topBarLinks_.clear();
  _E_Topbar->C_Topbar = _E_Topbar->GetComponentInChildren<::C_Topbar>(true);
  _E_Topbar->C_Currency = _E_Topbar->GetComponentInChildren<::C_Currency>(true);
  Ref<::C_Topbar> topbar = _E_Topbar->C_Topbar;
  Ref<::C_Currency> currency = _E_Topbar->C_Currency;
  SetHandle routerIn = SetOf(SocketI), routerOut = SetOf(SocketO);
  auto& links = topBarLinks_;
  // Reach is used here from the bar to the router, for what the bar asks or commands; WeakReach is
  // used from the router to the bar, for events that the bar follows.
  auto link = [&](LinkMode mode, const MessageHandle& source, const MessageHandle& target) {
    links.push_back(LinkMessages(mode, source, target));
  };
  if (topbar) {
    SetHandle barIn = SetOf(topbar->SocketI), barOut = SetOf(topbar->SocketO);
    for (const char* q : {"GetLayer", "GetFileInfos", "GetCurrentLayer", "TutorialReward", "GetAccount", "CheckLevelUp",
                          "LevelUpReward", "UpdateRegion", "GetEnergy", "UpdateEventLastShow", "GetSubscription"}) {
      link(LinkMode::Reach, barIn.Find(q), routerIn.Find(q));
    }
    // The first name is the bar's message and the second the router's. Most are equal, but some
    // differ: the bar's HideThis, for one, calls HideTopbarCall.
    static const std::pair<const char*, const char*> kBarToRouter[] = {
        {"ShowPopupRewardWithContent", "ShowPopupRewardWithContent"},
        {"ShowPopupRewardWithContentAndNote", "ShowPopupRewardWithContentAndNote"},
        {"ShowPopupLevelUp", "ShowPopupLevelUp"},
        {"ShowProfile", "ShowProfile"},
        {"ShowSlotMachine", "ShowSlotMachine"},
        {"ShowSetting", "ShowSetting"},
        {"ShowEnergy", "ShowEnergy"},
        {"ShowLeaderBoard", "ShowLeaderBoard"},
        {"HideThis", "HideTopbarCall"},
        {"ShowTutorial", "ShowTutorial"},
        {"ShowTutorialChest", "ShowTutorialChest"},
        {"ShowLoading", "ShowLoadingListener"},
        {"HideLoading", "HideLoadingListener"},
        {"RequestShow_CreateNameRegion", "ShowCreateNameRegion"},
        {"ShowUpdateNameAndRegion", "ShowUpdateNameRegion"},
        {"GetProfileAndEvent", "GetProfileAndEvent"},
        {"ShowPopupOkWithAction", "ShowPopupOkAction"},
        {"ShowDownloadAssetBundles", "ShowDownloadAssetBundles"},
        {"ShowPopupFeature", "ShowPopupFeature"},
        {"ShowPopupOk", "ShowPopupOk"},
        {"ShowDownloadManager", "ShowDownloadManager"},
        {"DownloadAllBundle", "DownloadAllBundle"}};
    for (const auto& [from, to] : kBarToRouter) link(LinkMode::Reach, barOut.Find(from), routerOut.Find(to));
  }
  if (currency) {
    auto& in = *currency->SocketI;
    auto& out = *currency->SocketO;
    links.push_back(LinkTyped(LinkMode::Reach, MemberOf(currency->SocketI, &SocketI_CCurrency::GetAccount),
                              SocketI->GetAccount.Shared()));
    links.push_back(LinkTyped(LinkMode::Reach, MemberOf(currency->SocketI, &SocketI_CCurrency::GetGoldEvents),
                              SocketI->GetGoldEvents.Shared()));
    links.push_back(LinkTyped(LinkMode::Reach, MemberOf(currency->SocketI, &SocketI_CCurrency::GetSpecialEvents),
                              SocketI->GetSpecialEvents.Shared()));
    (void)in;
    (void)out;
    // The currency panel sends the tab as a plain integer while the router's command takes a
    // ShopTab value, so the two can't be linked directly and a listener converts between them.
    links.push_back(ListenWith<int32_t, int32_t>(MemberOf(currency->SocketO, &SocketO_CCurrency::ShowCashShop),
                                                 Bind<&C_UIManager::CurrencyShowCashShop>(this)));
    links.push_back(ListenWith<int32_t, int32_t>(MemberOf(currency->SocketO, &SocketO_CCurrency::ShowShopCashNew),
                                                 Bind<&C_UIManager::CurrencyShowShopCashNew>(this)));
    // A listener again instead of a link, since the router's event carries the layer and the
    // currency panel's carries a type name. CurrencyLayerCreate makes the one into the other.
    links.push_back(
        ListenWith<Ref<E_VMF_UI_Layer>>(SocketO->LayerCreate.Shared(), Bind<&C_UIManager::CurrencyLayerCreate>(this)));
    links.push_back(LinkTyped(LinkMode::WeakReach, SocketO->OnCurrencyChanged.Shared(),
                              MemberOf(currency->SocketO, &SocketO_CCurrency::OnCurrencyChange)));
    links.push_back(LinkTyped(LinkMode::WeakReach, SocketO->OnFreeChestChanged.Shared(),
                              MemberOf(currency->SocketO, &SocketO_CCurrency::OnFreeChestChanged)));
    links.push_back(LinkTyped(LinkMode::WeakReach, SocketO->OnFreeGoldChanged.Shared(),
                              MemberOf(currency->SocketO, &SocketO_CCurrency::OnFreeGoldChanged)));
  }
  if (topbar) {
    SetHandle barOut = SetOf(topbar->SocketO);
    for (const char* e : {"OnExpChanged", "OnAccountDataChange", "OnEnergyChanged", "LayerCreate", "LayerReCreate",
                          "LayerDestroy", "ShowCharacterModel"}) {
      link(LinkMode::WeakReach, routerOut.Find(e), barOut.Find(e));
    }
  }
  if (currency) {
    links.push_back(LinkTyped(LinkMode::WeakReach, SocketO->ShowCharacterModel.Shared(),
                              MemberOf(currency->SocketO, &SocketO_CCurrency::ShowCharacterModel)));
  }
  if (topbar)
    link(LinkMode::WeakReach, routerOut.Find("OnLastLayerChange"), SetOf(topbar->SocketO).Find("OnLastLayerChange"));
}

void C_UIManager::HideTopBar() {
  if (!_E_Topbar) return;
  // The bar is unlinked before the event goes out, so it receives no more of the router's events
  // while it is being hidden. HideTopBar is published on the router's own set and doesn't need
  // these links.
  for (LinkToken& t : topBarLinks_) t.Undo();
  topBarLinks_.clear();
  SocketO->HideTopBar->Publish();
}

void C_UIManager::TopbarHideLayerName(Str layerName, Action action) {
  Ref<::E_Topbar> bar = E_Topbar();
  if (!bar || !bar->C_Topbar) return;
  // The action is stored under the layer's name, which lets the bar run the right route's Hide
  // when it goes back from that layer.
  bar->C_Topbar->SocketO->HideLayerName->AddListener(layerName, std::move(action));
}

void C_UIManager::CurrencyLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!layer || !_E_Topbar || !_E_Topbar->C_Currency) return;
  // Publishes the name of the layer's type, not the name of its game object, so a copy mark on the
  // object doesn't matter.
  _E_Topbar->C_Currency->SocketO->LayerCreate.Publish(Str(LayerType::OfLayer(layer).Name()));
}

void C_UIManager::CurrencyShowCashShop(int32_t tab, int32_t itemId) {
  SocketO->ShowShopCash->Call(static_cast<ShopTab::Tabs>(tab), itemId);
}

void C_UIManager::CurrencyShowShopCashNew(int32_t tab, int32_t itemId) {
  SocketO->ShowShopCashNew->Call(static_cast<ShopTab::Tabs>(tab), itemId);
}

// ---- arsenal -------------------------------------------------------------------------------

void C_UIManager::ShowArsenalAccessoryFromPrifile(ArsenalTabType arsenalTab, int32_t weaponId,
                                                  AccessoryTabType accessoryType) {
  SocketO->ShowArsenalNewWithTab->Call(weaponId, arsenalTab);
  // The delayed call may run after the router's sets are gone. A weak pointer doesn't keep them
  // alive, and when the lock fails the call does nothing.
  std::weak_ptr<SocketO_UIManager> commands = SocketO.Shared();
  // The accessory tab is asked for half a second after the arsenal, which is opened by the command
  // above and needs to be there first.
  Tween::DelayedCall(GetGameObject(), 0.5f, [commands, accessoryType] {
    if (std::shared_ptr<SocketO_UIManager> o = commands.lock()) o->ShowArsenalAccessoryWithTab->Call(accessoryType);
  });
}

// ---- buy popup -----------------------------------------------------------------------------

void C_UIManager::RequestBuyItem(Ref<ShopItemInfo> item) {
  if (!item) return;
  // Special packs and ordinary store products are looked up in different tables and take their
  // store id from different fields. An unknown product or a missing id leaves the text empty, and
  // then no purchase is started.
  std::string product;
  if (item->Type == ShopType::SpecialPack) {
    if (Ref<services_detail::CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(item->ProductID))
      product = pack->ProductID.ValueOr("");
  } else if (Ref<services_detail::CM::StoreProduct> store = ConfigDataHelper::GetStoreProductById(item->ProductID)) {
    product = store->IndipendentID.ValueOr("");
  }
  if (!product.empty()) StoreHandOff::Instance().Purchase(product);
}

void C_UIManager::ShowPopupBuyBoosterAndTicket(BuyBooster booster, BuyTicket ticket, BuyMaterial material) {
  const RouteSpec* route = FindRoute("PopupBuyBooster");
  if (!route) return;
  using Items = VelmorFW::EventDriven::TED_CallMessage<BuyBooster, BuyTicket, BuyMaterial>;
  static const MessageOps& ops = *MessageTraits<Items>::Ops();
  // Built by hand in the form a command would deliver: the addresses in the order of the types in
  // ops, ended by a null. They point at this function's parameters, which is enough because Show
  // uses them before it returns.
  const void* argv[4] = {&booster, &ticket, &material, nullptr};
  // The name given here serves as the command, so data steps marked onlyFor with this name run and
  // those marked for other commands are skipped.
  Show(*route, "ShowPopupBuyBoosterAndTicket", ops, argv);
}

// ---- routes --------------------------------------------------------------------------------

const RouteSpec* C_UIManager::FindRoute(std::string_view name) const {
  // The first route with the name is taken. Without a match the result is null, which the callers
  // test before they show anything.
  for (const RouteSpec* route : routes)
    if (name == route->name) return route;
  return nullptr;
}

void C_UIManager::ShowBgCenter() {
  if (const RouteSpec* route = FindRoute("BgCenter")) Show(*route);
}

// Shows a route without a command. Data steps marked onlyFor are skipped, steps that pick no
// argument still run, and a step that picks one throws in PassData, because there are none to
// pick.
void C_UIManager::Show(const RouteSpec& route) {
  static const MessageOps& none = *MessageTraits<VelmorFW::EventDriven::TED_CallMessage<>>::Ops();
  const void* argv[1] = {nullptr};
  Show(route, nullptr, none, argv);
}

void C_UIManager::Show(const RouteSpec& route, const char* command, const MessageOps& ops, const void* const* argv) {
  // Runs before a layer exists, so its context carries a null layer. Returning false ends the Show
  // with nothing opened or linked.
  if (route.admit) {
    RouteContext context{*this, route, nullptr, command, &ops, argv};
    if (!route.admit(context)) return;
  }
  // A true result means the open layer has been dealt with, so no second one is opened or wired.
  // On false the Show goes on as if the layer were not open.
  if (route.reopen) {
    Ref<E_VMF_UI_Layer> open = SocketI->GetLayer->Call(route.type);
    if (open) {
      RouteContext context{*this, route, open, command, &ops, argv};
      if (route.reopen(context)) return;
    }
  }
  SetHandle out, in;
  const RoutePlan* plan = nullptr;
  Ref<E_VMF_UI_Layer> layer = Open(route, out, in, plan, command);
  // ShowLayer gave no layer but one of the route's type is open: it gets the new data through sets
  // fetched afresh. Its links from the first opening still stand, so it isn't wired again, and the
  // after-show step, the LayerCreate event and the back entry are left out.
  if (!layer && route.reuseOpen) {
    if (Ref<E_VMF_UI_Layer> open = SocketI->GetLayer->Call(route.type)) {
      HostSets(route, open, out, in);
      PassData(route, out, in, nullptr, command, ops, argv);
    }
    return;
  }
  if (!layer) return;
  // The data goes in before afterShow and before LayerCreate is published, so both find the layer
  // already filled. It comes after the wiring, so a query the layer makes while taking its data
  // can be answered.
  PassData(route, out, in, plan, command, ops, argv);
  if (route.afterShow) {
    RouteContext context{*this, route, layer, command, &ops, argv};
    route.afterShow(context);
  }
  if (route.layerCreate) SocketO->LayerCreate->Publish(layer);
  if (route.backEntry) TopbarHideLayerName(Str(route.layerName), HideAction(route));
}

void C_UIManager::HostSets(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
  // One function that fills both sets takes precedence over the two separate getters. Without a
  // getter for a side, that side becomes an empty handle.
  if (route.host.sets) {
    route.host.sets(layer, out, in);
    return;
  }
  out = route.host.outgoing ? route.host.outgoing(layer) : SetHandle();
  in = route.host.incoming ? route.host.incoming(layer) : SetHandle();
}

Ref<E_VMF_UI_Layer> C_UIManager::Open(const RouteSpec& route, SetHandle& out, SetHandle& in, const RoutePlan*& plan,
                                      const char* command) {
  Ref<E_VMF_UI_Layer> layer = SocketI->ShowLayer->Call(Str(route.layerName));
  if (!layer) return layer;
  HostSets(route, layer, out, in);
  // The entry is stored before the wiring, which writes straight into its token list. If a wrong
  // name throws halfway, the links made so far are still recorded and are undone by Unwire or
  // SocketUnlink.
  layerLinks_.push_back({layer, std::move(spareLinks_)});
  // A moved-from vector has an unspecified content, so it is cleared to make it surely empty for
  // the next use.
  spareLinks_.clear();
  plan = Wire(route, layer, out, in, layerLinks_.back().tokens);
  WireParts(route, layer, layerLinks_.back().tokens, command);
  return layer;
}

Ref<E_VMF_UI_Layer> C_UIManager::Open(const RouteSpec& route) {
  SetHandle out, in;
  const RoutePlan* plan = nullptr;
  return Open(route, out, in, plan);
}

// Hands a link made elsewhere to the layer's own list, so it is undone together with the others
// when the layer is hidden.
void C_UIManager::AddLink(const Ref<E_VMF_UI_Layer>& layer, LinkToken token) {
  for (LayerLinks& l : layerLinks_) {
    if (l.layer == layer) {
      l.tokens.push_back(std::move(token));
      return;
    }
  }
  // The layer has no entry, so nothing would undo this link later; it is cut at once instead of
  // being left behind.
  token.Undo();
}

// Links a new layer through the route's plan if there is one. The result tells PassData how to
// find its messages: with a plan it uses the stored rows, and with null it looks the names up.
const C_UIManager::RoutePlan* C_UIManager::Wire(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer,
                                                const SetHandle& out, const SetHandle& in,
                                                std::vector<LinkToken>& links) {
  SetHandle base = route.closeBase ? SetOf(layer->C_VMF_UI_Layer()->SocketO) : SetHandle();
  if (const RoutePlan* plan = PlanFor(route, out, in, base)) {
    // Marks where this plan's links begin. If the list held 2 tokens and the third step finds no
    // message, it has grown to 4, and the last two are undone, leaving the first 2 as they were.
    const size_t before = links.size();
    links.reserve(before + plan->steps.size());
    bool whole = true;
    for (const RoutePlan::Step& step : plan->steps) {
      std::shared_ptr<void> message = step.row->get(RoutePlan::On(step.side, out, in, base).set.get());
      if (!message) {
        whole = false;
        break;
      }
      // Prepared links run from the layer to the router. A relay runs the other way, so its source
      // is the stored router message and the layer's message is the target.
      if (step.link) {
        links.push_back(AttachPrepared(step.link, std::move(message)));
      } else {
        links.push_back(LinkMessages(LinkMode::WeakReach, step.relaySource, MessageHandle{step.row, message}));
      }
    }
    if (whole) return plan;
    // A set lost a message: what the plan linked goes, and the wiring by name reports it.
    while (links.size() > before) {
      links.back().Undo();
      links.pop_back();
    }
  }
  WireByName(route, layer, out, in, links);
  return nullptr;
}

const C_UIManager::RoutePlan* C_UIManager::PlanFor(const RouteSpec& route, const SetHandle& out, const SetHandle& in,
                                                   const SetHandle& base) {
  std::unique_ptr<RoutePlan>& plan = plans_.byRoute[&route];
  // A plan fits while the layer's sets use the same registries and the router still has the sets
  // the plan was made for. A route whose plan could not be made has a null entry, so another
  // attempt is made at its next Show.
  bool fits = plan && plan->out == out.registry && plan->in == in.registry && plan->base == base.registry &&
              plan->routerIn.get() == SocketI.Address() && plan->routerOut.get() == SocketO.Address();
  if (!fits) plan = MakePlan(route, out, in, base);
  return plan.get();
}

// Resolves the route's names once into rows and prepared links. It reports no problem itself: on a
// missing name or a link that can't be prepared it returns null, and WireByName then runs and
// throws the descriptive error. The steps must keep WireByName's order: close links, forwards,
// queries, relays.
std::unique_ptr<C_UIManager::RoutePlan> C_UIManager::MakePlan(const RouteSpec& route, const SetHandle& out,
                                                              const SetHandle& in, const SetHandle& base) {
  using Side = RoutePlan::Side;
  SetHandle routerIn = SetOf(SocketI), routerOut = SetOf(SocketO);
  if (!routerIn || !routerOut) return nullptr;
  auto plan = std::make_unique<RoutePlan>();
  plan->out = out.registry;
  plan->in = in.registry;
  plan->base = base.registry;
  plan->routerIn = routerIn.set;
  plan->routerOut = routerOut.set;
  // The row of a message the set holds now, as the wiring by name finds it.
  auto rowOf = [&](Side side, const char* name) -> const MessageRow* {
    MessageHandle m = RoutePlan::On(side, out, in, base).Find(name);
    return m ? m.row : nullptr;
  };
  // Also tells on which side the name was found, so that the row is later read from the right set.
  // After a miss on both sides the side has no meaning, and the callers return before using it.
  auto either = [&](Side first, Side second, const char* name, Side& side) -> const MessageRow* {
    side = first;
    if (const MessageRow* row = rowOf(first, name)) return row;
    side = second;
    return rowOf(second, name);
  };
  auto& steps = plan->steps;
  try {
    if (route.closeMain) {
      const MessageRow* row = rowOf(Side::Out, "HideThis");
      if (!row) return nullptr;
      steps.push_back({Side::Out, row, PrepareSink(*row, HideSink(route)), {}});
    }
    if (route.closeBase) {
      const MessageRow* row = rowOf(Side::Base, "HideThis");
      if (!row) return nullptr;
      steps.push_back({Side::Base, row, PrepareSink(*row, HideSink(route)), {}});
    }
    for (const RouteLink& f : route.forwards) {
      Side side;
      const MessageRow* row = either(Side::Out, Side::In, f.layer, side);
      if (!row) return nullptr;
      steps.push_back({side, row, PrepareLink(LinkMode::Reach, *row, routerOut.Find(f.RouterName())), {}});
    }
    for (const RouteLink& q : route.queries) {
      Side side;
      const MessageRow* row = either(Side::In, Side::Out, q.layer, side);
      if (!row) return nullptr;
      // The row's kind decides the router's side: a query is answered by the incoming set, while
      // another kind listed among the queries goes to the outgoing set. WireByName and WireParts
      // make the same choice.
      MessageHandle target =
          row->kind == MessageKind::Query ? routerIn.Find(q.RouterName()) : routerOut.Find(q.RouterName());
      steps.push_back({side, row, PrepareLink(LinkMode::Reach, *row, target), {}});
    }
    for (const RouteLink& r : route.relays) {
      Side side;
      const MessageRow* row = either(Side::Out, Side::In, r.layer, side);
      MessageHandle source = routerOut.Find(r.RouterName());
      if (!row || !source) return nullptr;
      steps.push_back({side, row, {}, source});
    }
    for (const PassIn& p : route.passIn) {
      Side side;
      const MessageRow* row = either(Side::Out, Side::In, p.message, side);
      if (!row) return nullptr;
      plan->passIn.push_back({side, row});
    }
  } catch (const ArgumentError&) {
    // Links whose two ends don't fit together give no plan instead of stopping here; the wiring by
    // name meets the same pair and lets the error through.
    return nullptr;
  }
  return plan;
}

// Does the work of a plan by looking each name up on the layer's sets. It is the slower path and
// the one that explains failures, as its errors name the route, the message and the component.
// Links made before a throw stay in the given list.
void C_UIManager::WireByName(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, const SetHandle& out,
                             const SetHandle& in, std::vector<LinkToken>& links) {
  SetHandle routerIn = SetOf(SocketI), routerOut = SetOf(SocketO);
  // The close links run the route's Hide itself: its command may have another name.
  if (route.closeMain) {
    MessageHandle hideThis = out.Find("HideThis");
    if (!hideThis) throw ArgumentError(Missing(route, "event", "HideThis"));
    links.push_back(SinkMessage(hideThis, HideSink(route)));
  }
  if (route.closeBase) {
    links.push_back(SinkMessage(SetOf(layer->C_VMF_UI_Layer()->SocketO).Find("HideThis"), HideSink(route)));
  }
  for (const RouteLink& f : route.forwards) {
    MessageHandle source = Find(out, in, f.layer);
    if (!source) throw ArgumentError(Missing(route, "event", f.layer));
    links.push_back(LinkMessages(LinkMode::Reach, source, routerOut.Find(f.RouterName())));
  }
  for (const RouteLink& q : route.queries) {
    MessageHandle source = Find(in, out, q.layer);
    if (!source) throw ArgumentError(Missing(route, "query", q.layer));
    MessageHandle target =
        source.row->kind == MessageKind::Query ? routerIn.Find(q.RouterName()) : routerOut.Find(q.RouterName());
    links.push_back(LinkMessages(LinkMode::Reach, source, target));
  }
  // Relays turn the direction round: the router's message is the source and the layer's the
  // target, with a weak link, as for the events sent to the top bar.
  for (const RouteLink& r : route.relays) {
    MessageHandle target = Find(out, in, r.layer);
    if (!target) throw ArgumentError(Missing(route, "command", r.layer));
    links.push_back(LinkMessages(LinkMode::WeakReach, routerOut.Find(r.RouterName()), target));
  }
}

// Links companion components that sit on the same layer as the route's host. They aren't covered
// by the plan, so their names are looked up at each opening, and their tokens join the layer's
// list and go with it.
void C_UIManager::WireParts(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, std::vector<LinkToken>& links,
                            const char* command) {
  if (!route.layerName) return;
  SetHandle routerIn = SetOf(SocketI), routerOut = SetOf(SocketO);
  for (const RoutePart* part : parts) {
    // A part belongs to a route when the text of their layer names is equal, so one part serves
    // the several routes that open that layer.
    if (!part->layerName || std::strcmp(part->layerName, route.layerName) != 0 || !part->host.sets) continue;
    SetHandle out, in;
    part->host.sets(layer, out, in);
    if (!out && !in) continue;  // a layer without this companion
    auto missing = [&](const char* what, const char* name) {
      return ArgumentError(std::string("part ") + part->host.component + " of route " + route.name + ": " + what +
                           " '" + name + "' is not in its sets");
    };
    for (const RouteLink& f : part->forwards) {
      MessageHandle source = Find(out, in, f.layer);
      if (!source) throw missing("event", f.layer);
      links.push_back(LinkMessages(LinkMode::Reach, source, routerOut.Find(f.RouterName())));
    }
    for (const RouteLink& q : part->queries) {
      MessageHandle source = Find(in, out, q.layer);
      if (!source) throw missing("query", q.layer);
      MessageHandle target =
          source.row->kind == MessageKind::Query ? routerIn.Find(q.RouterName()) : routerOut.Find(q.RouterName());
      links.push_back(LinkMessages(LinkMode::Reach, source, target));
    }
    // Stands after the forwards and queries, so those are linked in any case and just the relays
    // depend on the command. A Show without a command skips relays that are bound to one.
    if (part->relaysOnlyFor && (!command || std::strcmp(part->relaysOnlyFor, command) != 0)) continue;
    for (const RouteLink& r : part->relays) {
      MessageHandle target = Find(out, in, r.layer);
      if (!target) throw missing("command", r.layer);
      links.push_back(LinkMessages(LinkMode::WeakReach, routerOut.Find(r.RouterName()), target));
    }
  }
}

// Runs the route's data steps in order. A step names a message of the layer and the positions of
// the command's arguments it takes; the message is called with the addresses of those arguments,
// without copying them here.
void C_UIManager::PassData(const RouteSpec& route, const SetHandle& out, const SetHandle& in, const RoutePlan* plan,
                           const char* command, const MessageOps& ops, const void* const* argv) {
  // Up to 8 picked arguments fit in the array on the stack. A step with 9 uses a vector of 10
  // places, the last for the closing null.
  constexpr size_t kInline = 8;
  for (size_t i = 0; i < route.passIn.size(); ++i) {
    const PassIn& p = route.passIn[i];
    if (p.onlyFor && (!command || std::strcmp(p.onlyFor, command) != 0)) continue;
    MessageHandle target;
    if (plan) {
      const RoutePlan::Pass& pass = plan->passIn[i];
      target = {pass.row, pass.row->get(RoutePlan::On(pass.side, out, in, SetHandle()).set.get())};
    }
    // Reached with a null target when there is no plan or when the planned row finds no message in
    // this layer's set.
    if (!target) target = Find(out, in, p.message);
    if (!target) throw ArgumentError(Missing(route, "message", p.message));
    const MessageOps& into = *target.row->ops;
    // The picked arguments' addresses, ended by a null.
    const void* inlinePicked[kInline + 1];
    std::vector<const void*> heapPicked;
    const void** picked = inlinePicked;
    if (p.args.size() > kInline) {
      heapPicked.resize(p.args.size() + 1);
      picked = heapPicked.data();
    }
    // For a command with (int, Str, bool), args {2, 0} pick the bool and then the int, so the
    // message must take exactly (bool, int). A different count, a position outside the command's
    // arguments or another type stops the loop and leads to the error below, before anything is
    // called.
    bool fits = into.argCount == static_cast<int>(p.args.size());
    for (size_t k = 0; fits && k < p.args.size(); ++k) {
      int at = p.args[k];
      fits = at >= 0 && at < ops.argCount && ops.argTypes[at] == into.argTypes[k];
      if (fits) picked[k] = argv[at];
    }
    if (!fits) {
      throw ArgumentError(std::string("route ") + route.name + ": " + p.message + into.describe() +
                          " does not take those arguments of " + (command ? command : "the Show") + ops.describe());
    }
    picked[p.args.size()] = nullptr;
    into.invoke(target.message.get(), picked);
  }
}

void C_UIManager::Unwire(const Ref<E_VMF_UI_Layer>& layer) {
  for (auto it = layerLinks_.begin(); it != layerLinks_.end(); ++it) {
    if (it->layer != layer) continue;
    // The tokens are moved out and the entry erased before the links are undone, so the list is
    // already consistent if undoing a link leads back here. A second call for the same layer finds
    // no entry and does nothing.
    std::vector<LinkToken> tokens = std::move(it->tokens);
    layerLinks_.erase(it);
    for (LinkToken& t : tokens) t.Undo();
    tokens.clear();
    // The emptied vector is kept for its memory, and the next Open takes it instead of allocating
    // a new one.
    spareLinks_ = std::move(tokens);
    return;
  }
}

// Closes the open layer of the route's type, and does nothing if there is none, so it can be
// called twice. The local reference holds the layer through all the steps, down to afterHide.
void C_UIManager::Hide(const RouteSpec& route) {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(route.type);
  if (!layer) return;
  if (route.beforeHide) {
    RouteContext context{*this, route, layer};
    // A true result means the route has handled the hide itself. The layer then keeps its links
    // and no event is published.
    if (route.beforeHide(context)) return;
  }
  // The links go first, so nothing the layer sends while it is being closed reaches the router,
  // and a HideThis from it can't start this Hide again.
  Unwire(layer);
  if (route.layerDestroy) SocketO->LayerDestroy->Publish(layer);
  SocketO->HideLayerT->Publish(layer, false);
  if (route.afterHide) {
    RouteContext context{*this, route, layer};
    route.afterHide(context);
  }
}

// Covers layers that go without the route's Hide. After a Hide the links are already gone and this
// finds nothing to do.
void C_UIManager::OnLayerRemoved(Ref<E_VMF_UI_Layer> layer) { Unwire(layer); }

// Counts the tokens recorded for the layer, including those of its parts and those added with
// AddLink; zero for a layer without an entry.
size_t C_UIManager::LinksOf(const Ref<E_VMF_UI_Layer>& layer) const {
  for (const LayerLinks& l : layerLinks_)
    if (l.layer == layer) return l.tokens.size();
  return 0;
}

std::shared_ptr<MessageSink> C_UIManager::HideSink(const RouteSpec& route) {
  // One sink for each route, made on first use and shared by its close links, so opening a layer
  // again allocates no new one. The command stays null because the sink hides.
  std::shared_ptr<MessageSink>& sink = hideSinks_[&route];
  if (!sink) sink = std::make_shared<RouteSink>(this, &route, nullptr, false);
  return sink;
}

Action C_UIManager::HideAction(const RouteSpec& route) {
  // Cached for the same reason, and so that the actions made for one route are bound to the same
  // object.
  std::shared_ptr<RouteRun>& run = runs_[&route];
  if (!run) run = std::make_shared<RouteRun>(RouteRun{this, &route});
  return Bind<&RouteRun::Hide>(run);
}

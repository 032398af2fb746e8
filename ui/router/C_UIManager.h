#pragma once
// The screen router of the menu scene. Every screen opens and closes through one of its commands
// (SocketO), whose handlers are its Show and Hide operations: a route record per screen, run by
// the common procedure (RouteSpec.h), or an operation of its own. It wires the top bar, chooses
// the first screen when the menu scene starts, and handles the back key. Its queries (SocketI)
// are answered through the menu scene's wiring root.
//
// The router keeps no record of open screens (the layer stack is that record), only what each
// Show linked to its layer, so that the Hide, or the stack's removal of the layer, undoes exactly
// that. Main loop only; queries and data events may cross it on worker threads.
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/VMF_Component.h"
#include "services/app/C_CheckVersion.h"
#include "services/startup/C_DownloadData.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/Topbar.h"

class C_DownloadAssetBundle;

class C_UIManager : public VMF_UIComponent {
 public:
  using RewardItems = List<Ref<services_detail::CM::RewardItem>>;
  // The confirm kind of the quit question.
  static constexpr PopupConfirmEnum QuitGame = static_cast<PopupConfirmEnum>(7);

  Ref<SocketI_UIManager> SocketI = New<SocketI_UIManager>();
  Ref<SocketO_UIManager> SocketO = New<SocketO_UIManager>();
  Ref<::E_Topbar> _E_Topbar;
  // An OK message waiting while an OK popup is open, with its own picture and actions.
  struct PopupOkEntry {
    Str message;
    Ref<UiSprite> sprite;
    Action okAction;
    Action cancelAction;
  };
  std::deque<PopupOkEntry> PopupOkContent;
  // A confirm request waiting while a confirm dialog is open.
  struct PopupConfirmRequest {
    Str content;
    PopupConfirmEnum kind = PopupConfirmEnum::None;
    Action okAction;
    Action cancelAction;
    BoolAction isOkAction;
    BoolAction isCancelAction;
    ObjectValue value;
  };
  std::deque<PopupConfirmRequest> PopupConfirmContent;
  // The screens' route records (scene data): which screens this router opens. A route record
  // outlives the router: what the router keeps of a route (its plan, its close sink) is kept by
  // the record's address.
  std::vector<const RouteSpec*> routes;
  // The companions wired beside a route on its layer (scene data, records outliving the router).
  std::vector<const RoutePart*> parts;

  C_UIManager();
  ~C_UIManager() override;

  void OnComponentAwake() override {}
  // Registers the operations on their commands and links the app-wide sources present now.
  void SocketLink() override;
  // The first screen.
  void OnComponentCreate() override;
  // The back key.
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // A layer above the menus that publishes to the router (the hub client's dialogs) adds a source:
  // each links its notices to the router's commands when the router links, and the links are
  // undone when it unlinks. Main loop only.
  using AppSource = std::vector<LinkToken> (*)(C_UIManager& router);
  static void AddAppSource(AppSource source);

  void OnAndroidBack();
  static bool SpecialLayer(const Ref<E_VMF_UI_Layer>& layer);

  // ---- top bar ----
  // The wired top bar (wired first when it is not yet, or its object is gone).
  Ref<::E_Topbar> E_Topbar();
  void ShowTopBar();
  void HideTopBar();
  void TopbarHideLayerName(Str layerName, Action action);
  // A route's Hide as the top bar's back entry.
  Action HideAction(const RouteSpec& route);

  // ---- OK popups ----
  // While an OK popup is open a message waits in the queue (an equal message without actions that
  // already waits is not queued again); each is shown later with its own picture and actions.
  void ShowPopupOk(Str message);
  // What the replay of the calls made offline has to tell the player, once: what the server did
  // not take (in the catalogue's words, with the items' names), and that the progress stays on
  // the device while the server does not take it.
  void ShowReplayNotices();
  void ShowPopupOkAction(Str message, Action okAction, Action cancelAction);
  void ShowPopupOkSprite(Ref<UiSprite> sprite, Str message, Action okAction, Action cancelAction);
  // The next queued message into the open popup; true while one was there.
  bool ShowNextPopupOk(const Ref<E_VMF_UI_Layer>& layer);

  // The OK-setting popup: no queue, every request opens its own popup. A request without data
  // opens nothing.
  void ShowPopupOkeWithAnchorAndAction(Ref<PopupOkeSettingData> data);

  // ---- confirm dialogs ----
  // Requests made while a confirm dialog is open wait and are handed to it one after another, each
  // when the one before is closed.
  void ShowPopupConfirm(PopupConfirmEnum kind);
  void ShowPopupConfirmWithAction(PopupConfirmEnum kind, Action action);
  void ShowPopupConfirmWithActionValue(PopupConfirmEnum kind, Action action, ObjectValue value);
  void ShowPopupConfirmWithContentAction(Str content, Action okAction, Action cancelAction);
  void ShowPopupConfirmWithContentIsAction(Str content, BoolAction isOkAction, BoolAction isCancelAction);
  void ShowPopupOkWithContentAction(Str content, Action okAction);
  void ShowPopupConfirm(PopupConfirmRequest request);
  // Hands the request to the dialog through its command for the kind.
  static void HandlePopupConfirmEnum(const Ref<E_VMF_UI_Layer>& layer, const PopupConfirmRequest& request);
  bool ShowNextPopupConfirm(const Ref<E_VMF_UI_Layer>& layer);

  // ---- reward popups ----
  // The full form: an open reward popup comes to the top and shows the list after the ones it
  // shows already; otherwise a new one opens with it.
  void ShowPopupRewardWithContent(RewardItems rewards, Str content, bool isLocal, bool x2Reward, Str note,
                                  Action onClickButton);
  void ShowPopupReward(RewardItems rewards, bool isLocal);
  void ShowPopupRewardWithContent(RewardItems rewards, Str content, bool isLocal);
  void ShowPopupRewardWithAction(RewardItems rewards, bool isLocal, Str note, Action onClickButton);
  void ShowPopupRewardWithContentAndNote(RewardItems rewards, Str content, bool isLocal, Str note);
  void ShowPopupRewardWithNote(RewardItems rewards, bool isLocal, Str note);
  void ShowPopupRewardX2(RewardItems rewards, bool isLocal, bool x2Reward);
  void ShowPopupRewardX2WithNote(RewardItems rewards, bool isLocal, bool x2Reward, Str note);

  // The chest-reward popup: a record that comes while one is open waits (the open popup comes to
  // the top) and is shown when the open one is closed, in the order they came; a request without
  // data opens nothing. Each record shown carries a batch id (given here when it has none).
  void ShowPopupChestRewardNew(Ref<ChestReward> reward);
  // The next waiting record into the open popup; true while one was there.
  bool ShowNextChestReward(const Ref<E_VMF_UI_Layer>& layer);
  std::deque<Ref<ChestReward>> ChestRewardContent;
  // The older chest-reward popup, which lays the rewards out as cells; no command reaches it. An
  // open one only comes to the top; a request without data opens nothing.
  void ShowPopupChestReward(Ref<ChestReward> reward);

  // ---- start-up screens ----
  // The download-data screen: its version check asks the version through the router, its download
  // asks the file list and the accounts, saves the file list and routes on (the first battle, the
  // main menu, the account choice), and hears of every layer the router announces as destroyed.
  void ShowDownloadData(bool isNewUser);
  void HideDownloadData();
  void StartupConfirm(StartupPopupConfirm kind, Action action);
  void DownloadLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  VersionReply AskVersion(const VersionQuery& query);
  // The version check alone on its layer, wired as the download-data screen wires its check.
  void ShowVersionChecker();
  void HideVersionChecker();
  // The download manager screen: a second Show while it is open does nothing; the router answers
  // its file-list and package-list queries and saves the file list it hands on.
  void ShowDownloadManager();
  void HideDownloadManager();
  // The package download popup: fetches the names in order and then calls the action; the Shows
  // without a status fetch with it set. A request while the popup is the top layer is dropped
  // (the open popup keeps its list and action).
  void ShowDownloadAssetBundleStatus(Str assetName, bool status, Action downloadFinishAction);
  void ShowDownloadAssetBundle(Str assetName, Action downloadFinishAction);
  void ShowDownloadAssetBundlesStatus(List<Str> assetNames, bool status, Action downloadFinishAction);
  void ShowDownloadAssetBundles(List<Str> assetNames, Action downloadFinishAction);
  void HideDownloadAssetBundle();
  // The auto-login screen after a chosen server: its account load and ban check through the
  // router, and the one next screen it opens.
  void ShowAutoLogin();
  void HideAutoLogin();
  // The app quits (the maintenance and restricted-account dialogs).
  static void QuitApp();

  // ---- arsenal ----
  // From a profile's accessory cell: the newer hub on that tab and weapon, then half a second later
  // the accessory equip screen on that accessory tab (even when the hub did not open).
  void ShowArsenalAccessoryFromPrifile(ArsenalTabType arsenalTab, int32_t weaponId, AccessoryTabType accessoryType);

  // ---- buy popup ----
  // The buy popup for one item: the booster when there is one, else the ticket, else the
  // material; with none of them it opens with nothing handed over. The three commands open it for
  // their one item.
  using BuyBooster = Ref<services_detail::CM::Booster>;
  using BuyTicket = Ref<services_detail::CM::Ticket>;
  using BuyMaterial = Ref<services_detail::CM::Material>;
  void ShowPopupBuyBoosterAndTicket(BuyBooster booster, BuyTicket ticket, BuyMaterial material);
  void ShowPopupBuyBooster(BuyBooster booster) { ShowPopupBuyBoosterAndTicket(std::move(booster), nullptr, nullptr); }
  void ShowPopupBuyTicket(BuyTicket ticket) { ShowPopupBuyBoosterAndTicket(nullptr, std::move(ticket), nullptr); }
  void ShowPopupBuyMaterial(BuyMaterial material) {
    ShowPopupBuyBoosterAndTicket(nullptr, nullptr, std::move(material));
  }

  // ---- store ----
  // A screen's product message: the real-money product it names goes to the phone's store (a
  // special pack by its pack's id, any other offer by its store product's id); an unknown one, or a
  // product already waiting for the store's answer, goes nowhere.
  void RequestBuyItem(Ref<ShopItemInfo> item);

  // ---- team lobby ----
  // The lobby screen (the route named "Lobby", which the social layer adds): an open one comes to
  // the front and is announced again; either way its back entry is put on the top bar.
  void ShowLobby();
  // Closes the lobby and leaves the hub group (the lobby's own close ends here too).
  void HideLobby();
  // Closes the lobby, and when `leave` also leaves the hub group; without an open lobby, nothing.
  void HideAndLeaveLobby(bool leave);
  // The lobby's back entry: alone in the group, close and leave at once; with others, ask first
  // (cancelling puts the back entry, which the top bar has just taken, back).
  void HideLobbyConfirm();
  void TopbarHideLobby();
  void LeaveLobby();
  // Whether the hub client has a group of more than one player.
  static bool InLobby();

  // ---- routes ----
  const RouteSpec* FindRoute(std::string_view name) const;
  // The route's Show with the arguments of `command` (its operations and values, by address).
  void Show(const RouteSpec& route, const char* command, const MessageOps& ops, const void* const* argv);
  void Show(const RouteSpec& route);
  void Hide(const RouteSpec& route);
  void ShowBgCenter();
  // A layer the stack destroyed: whatever a Show linked to it goes.
  void OnLayerRemoved(Ref<E_VMF_UI_Layer> layer);
  // A route's own link to an open layer, undone with the layer's other links (undone at once when
  // the layer has none, that is, is not open).
  void LinkWhileOpen(const Ref<E_VMF_UI_Layer>& layer, LinkToken token) { AddLink(layer, std::move(token)); }
  // How many links the Shows have to this layer now.
  size_t LinksOf(const Ref<E_VMF_UI_Layer>& layer) const;
  // The commands that have a handler here.
  const std::vector<std::string>& RegisteredCommands() const { return registered_; }

  // Adapters between the router's messages and the currency display's.
  void CurrencyLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void CurrencyShowCashShop(int32_t tab, int32_t itemId);
  void CurrencyShowShopCashNew(int32_t tab, int32_t itemId);

 private:
  struct RouteSink;
  struct OperationSink;
  struct RouteRun;
  struct RoutePlan;
  struct LayerLinks {
    Ref<E_VMF_UI_Layer> layer;
    std::vector<LinkToken> tokens;
  };

  // ShowLayer and the route's wiring; none when the stack refuses. `out` and `in` are the sets of
  // the opened layer's component, `plan` the route's plan the wiring used (null: wired by name);
  // `command` the Show's command (none when the router opens the screen itself).
  Ref<E_VMF_UI_Layer> Open(const RouteSpec& route, SetHandle& out, SetHandle& in, const RoutePlan*& plan,
                           const char* command = nullptr);
  Ref<E_VMF_UI_Layer> Open(const RouteSpec& route);
  static void HostSets(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in);
  void AddLink(const Ref<E_VMF_UI_Layer>& layer, LinkToken token);
  void Register();
  void LinkAppSources();
  // The route's links to `layer` by its plan; the wiring by name when the route has none for these
  // sets or a set lost a message.
  const RoutePlan* Wire(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, const SetHandle& out,
                        const SetHandle& in, std::vector<LinkToken>& links);
  void WireByName(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, const SetHandle& out, const SetHandle& in,
                  std::vector<LinkToken>& links);
  // The links of the companions listed for the route's layer that the layer carries, for the Show
  // of `command`.
  void WireParts(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, std::vector<LinkToken>& links,
                 const char* command);
  // The route's plan for sets of these registries: made on first use and again when they differ;
  // null when a name of the route is not in them or a link does not check (the wiring by name then
  // reports it where it always did).
  const RoutePlan* PlanFor(const RouteSpec& route, const SetHandle& out, const SetHandle& in, const SetHandle& base);
  std::unique_ptr<RoutePlan> MakePlan(const RouteSpec& route, const SetHandle& out, const SetHandle& in,
                                      const SetHandle& base);
  void PassData(const RouteSpec& route, const SetHandle& out, const SetHandle& in, const RoutePlan* plan,
                const char* command, const MessageOps& ops, const void* const* argv);
  void Unwire(const Ref<E_VMF_UI_Layer>& layer);
  std::shared_ptr<MessageSink> HideSink(const RouteSpec& route);
  void ChooseFirstScreen();
  static std::vector<AppSource>& AppSources();
  void Command(const char* name);

  std::vector<LayerLinks> layerLinks_;
  std::vector<LinkToken> registrations_;
  std::vector<std::string> registered_;
  std::vector<LinkToken> appLinks_;
  std::vector<LinkToken> topBarLinks_;
  std::map<const RouteSpec*, std::shared_ptr<RouteRun>> runs_;
  std::map<const RouteSpec*, std::shared_ptr<MessageSink>> hideSinks_;
  // The routes' plans; a copy of the router starts without any (a plan runs its Hide on the router
  // that made it).
  struct PlanCache {
    PlanCache();
    PlanCache(const PlanCache&);
    PlanCache& operator=(const PlanCache&);
    ~PlanCache();
    std::unordered_map<const RouteSpec*, std::unique_ptr<RoutePlan>> byRoute;
  };
  PlanCache plans_;
  // What ShowDownloadData linked to its screen.
  std::vector<LinkToken> downloadLinks_;
  // What ShowVersionChecker and ShowDownloadManager linked to theirs.
  std::vector<LinkToken> versionCheckLinks_;
  std::vector<LinkToken> downloadManagerLinks_;
  // What the download popup's Show linked to it.
  std::vector<LinkToken> downloadPopupLinks_;
  // The download popup, opened and wired (none when a layer cannot be opened now).
  Ref<C_DownloadAssetBundle> OpenDownloadPopup();
  std::vector<LinkToken> autoLoginLinks_;
  void WireVersionCheck(const Ref<C_CheckVersion>& check, std::vector<LinkToken>& links);
  Ref<::C_DownloadData> download_;
  // The link list of the layer hidden last, emptied, for the next Show to fill.
  std::vector<LinkToken> spareLinks_;
};

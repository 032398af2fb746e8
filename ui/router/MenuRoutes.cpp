#include "ui/router/MenuRoutes.h"

#include "ui/router/C_UIManager.h"

#include "ui/screens/BgCenter.h"
#include "ui/screens/StandIns.h"

namespace {

// A stand-in screen's route: its layer, the operations that open and close it, whether it
// announces itself and puts a back entry on the top bar.
template <class E, class C>
RouteSpec StandIn(const char* name, const char* layer, std::vector<const char*> show, const char* hide, bool announced,
                  bool backEntry) {
  RouteSpec r{};
  r.name = name;
  r.layerName = layer;
  r.type = LayerType::Of<E>();
  r.host = HostOf<C>(name);
  r.showOperations = std::move(show);
  r.hideOperation = hide;
  r.layerCreate = announced;
  r.layerDestroy = announced;
  r.backEntry = backEntry;
  r.standIn = true;
  return r;
}

// The backdrop of the start-up screens: opened by the router's first-screen choice only; its own
// HideThis closes it, and it hears of every announced layer.
RouteSpec BgCenter() {
  RouteSpec r{};
  r.name = "BgCenter";
  r.layerName = "E_LBgCenter";
  r.type = LayerType::Of<E_LBgCenter>();
  r.host = HostOf<C_LBgCenter>("C_LBgCenter");
  r.hideOperation = "HideBgCenter";
  r.closeBase = false;
  r.relays = {{"LayerCreate"}};
  return r;
}

// The power popup: the stage asks for more combat power than the equipped items give.
RouteSpec PopupPower() {
  RouteSpec r{};
  r.name = "PopupPower";
  r.layerName = "E_LPopupPower";
  r.type = LayerType::Of<E_LPopupPower>();
  r.host = HostOf<C_LPopupPower>("C_LPopupPower");
  r.showOperations = {"ShowPopupPower"};
  r.hideOperation = "HidePopupPower";
  r.forwards = {{"ShowArsenalNewWithTab"}, {"ShowMatchMaking"}};
  r.passIn = {{"Init", {0}}};
  return r;
}

// The OK popup: its Show operations are the router's own (the queue); its Hide shows the next
// queued message in the open popup instead of closing it while one waits.
bool NextOk(RouteContext& c) { return c.router.ShowNextPopupOk(c.layer); }

RouteSpec PopupOk() {
  RouteSpec r{};
  r.name = "PopupOk";
  r.layerName = "E_LPopupOk";
  r.type = LayerType::Of<E_LPopupOk>();
  r.host = HostOf<C_LPopupOk>("C_LPopupOk");
  r.hideOperation = "HidePopupOk";
  r.layerDestroy = true;
  r.beforeHide = &NextOk;
  return r;
}

// The confirm dialog, wired once when it opens; the router hands it each request by kind.
bool NextConfirm(RouteContext& c) { return c.router.ShowNextPopupConfirm(c.layer); }

RouteSpec PopupConfirm() {
  RouteSpec r{};
  r.name = "PopupConfirm";
  r.layerName = "E_LPopupConfirm";
  r.type = LayerType::Of<E_LPopupConfirm>();
  r.host = HostOf<C_LPopupConfirm>("C_LPopupConfirm");
  r.hideOperation = "HidePopupConfirm";
  r.forwards = {{"ShowSelectMode"},
                {"ShowMatchMaking"},
                {"HideQuest"},
                {"ShowCashShop", "ShowShopCash"},
                {"HideMainMenu", "OnHideMainMenu"},
                {"ShowArsenal"},
                {"ShowArsenalWithTab"},
                {"ShowArsenalNewWithTab"},
                {"ShowArsenalShieldWithID"},
                {"ShowAccessories", "ShowArsenalAccessoryWithID"},
                {"ShowDownloadAssetBundle"},
                {"ShowPopupOk"},
                {"ClearAccountData"},
                {"ShowMail", "ShowMailBox"},
                {"HideTopbar", "HideTopbarCall"}};
  r.queries = {{"RequestLogginFB", "LinkFacebook"},
               {"LinkGoogle"},
               {"LinkGameCenter"},
               {"RequesrSwitchAccount", "RequestSwitchAccount"},
               {"LoadOldAccountHandle", "LoadOldAccountFB"},
               {"ChooseAccountHandle", "ChooseAnotherAccount"},
               {"GetFileInfos"},
               {"GetAccount"}};
  r.beforeHide = &NextConfirm;
  return r;
}

// The loading overlay: one for all screens. A request while it is open restarts its timing.
bool ReShowLoading(RouteContext& c) {
  if (Ref<E_LLoading> open = c.layer.As<E_LLoading>()) {
    if (open->C_LLoading) open->C_LLoading->SocketO->ReShow->Call();
  }
  return true;
}

RouteSpec Loading(bool backButton) {
  RouteSpec r{};
  r.name = backButton ? "LoadingBackBtn" : "Loading";
  r.layerName = "E_LLoading";
  r.type = LayerType::Of<E_LLoading>();
  r.host = HostOf<C_LLoading>("C_LLoading");
  r.showOperations = {backButton ? "ShowLoadingBackBtn" : "ShowLoading"};
  r.hideOperation = "HideLoading";
  r.closeBase = false;
  r.queries = {{"GetLayer"}, {"GetPreLayer"}};
  if (backButton) {
    r.passIn = {{"ShowBackBtn", {}}};
  } else {
    r.relays = {{"LayerCreate"}, {"LayerReCreate"}, {"LayerDestroy"}};
  }
  r.reopen = &ReShowLoading;
  return r;
}

// The reward popup: its Show operations are the router's own (the refill of an open popup).
RouteSpec PopupReward() {
  RouteSpec r{};
  r.name = "PopupReward";
  r.layerName = "E_LPopupReward";
  r.type = LayerType::Of<E_LPopupReward>();
  r.host = HostOf<C_LPopupReward>("C_LPopupReward");
  r.hideOperation = "HidePopupReward";
  r.forwards = {{"AddItemProcess"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupReward"},
                {"ShowPopupFeature"},
                {"ShowPopupOk"}};
  r.queries = {{"AdXReward"}, {"GetLayer"}};
  r.layerDestroy = true;
  return r;
}

// The level-up popup: the level first, then the rewards; it hands them on to a reward popup.
RouteSpec PopupLevelUp() {
  RouteSpec r{};
  r.name = "PopupLevelUp";
  r.layerName = "E_LPopupLevel";
  r.type = LayerType::Of<E_LPopupLevel>();
  r.host = HostOf<C_LPopupLevelUp>("C_LPopupLevelUp");
  r.showOperations = {"ShowPopupLevelUp"};
  r.hideOperation = "HidePopupLevelUp";
  r.forwards = {{"AddItemProcess"},    {"GetProfileAndEvent"},      {"ShowPopupReward"},
                {"ShowPopupRewardX2"}, {"ShowPopupRewardWithNote"}, {"ShowPopupRewardX2WithNote"}};
  r.queries = {{"GetLayer"}};
  r.passIn = {{"SetLevel", {1}}, {"SetReward", {0}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  return r;
}

}  // namespace

const std::vector<const RouteSpec*>& MenuRoutes::All() {
  static const RouteSpec routes[] = {
      BgCenter(),
      PopupPower(),
      StandIn<E_LMainMenu, C_LMainMenu>("MainMenu", "E_LMainMenu", {"ShowMainMenu"}, "HideMainMenu", true, false),
      StandIn<E_LDownloadData, C_LDownloadData>("DownloadData", "E_LDownloadData", {"ShowDownloadData"},
                                                "HideDownloadData", false, false),
      StandIn<E_LCampaign, C_LCampaign>("Campaign", "E_LCampaign", {"ShowCampaign"}, "HideCampaign", true, true),
      StandIn<E_LCampaignRank, C_LCampaignRank>("CampaignRank", "E_LCampaignRank", {"ShowCampaignRank"},
                                                "HideCampaignRank", true, true),
      StandIn<E_LArsenal, C_LArsenal>("Arsenal", "E_LArsenal", {"ShowArsenal", "ShowArsenalWithTab"}, "HideArsenal",
                                      true, true),
      PopupConfirm(),
      PopupOk(),
      PopupReward(),
      PopupLevelUp(),
      StandIn<E_LTutorial, C_LTutorial>("Tutorial", "E_LTutorial", {"ShowTutorial"}, "HideTutorial", false, false),
      Loading(false),
      Loading(true),
  };
  static const std::vector<const RouteSpec*> all = [] {
    std::vector<const RouteSpec*> v;
    for (const RouteSpec& r : routes) v.push_back(&r);
    return v;
  }();
  return all;
}

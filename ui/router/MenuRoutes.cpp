#include "ui/router/MenuRoutes.h"

#include <algorithm>
#include <cstring>

#include "config/helper/ConfigDataHelper.h"
#include "services/download/AssetsManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/SettingRoutes.h"

#include "ui/screens/hub/BgCenter.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Battle.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignRank.h"
#include "ui/screens/maps/PopupTrialMap.h"
#include "ui/screens/maps/PveMap.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupOkSetting.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/popups/PromotionPackage.h"
#include "ui/screens/quests/MailBox.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/quests/Quest.h"
#include "ui/screens/quests/SlotMachine.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/ScreenSets.h"

using VelmorFW::EventDriven::Bind;

namespace {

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
  // The chest queries of the shared reward sets are the chest popups'; the reward popup asks none.
  r.unowned = {"CheckFullSlotChest",      "GetChest",        "OpenChest",
               "GetBattleChest",          "OpenBattleChest", "ReduceTimeBattleChest",
               "StartCooldownBattleChest"};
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
  // The level-up popup hands its rewards to a reward popup, which doubles them through an ad:
  // its own ad button stays hidden, so it never asks for the ad reward, nor the chest queries of
  // the shared reward sets.
  r.unowned = {"AdXReward",
               "CheckFullSlotChest",
               "GetChest",
               "OpenChest",
               "GetBattleChest",
               "OpenBattleChest",
               "ReduceTimeBattleChest",
               "StartCooldownBattleChest"};
  r.passIn = {{"SetLevel", {1}}, {"SetReward", {0}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  return r;
}

// The OK-setting popup: its Show operation is the router's own (the texts are the request's).
RouteSpec PopupOkSetting() {
  RouteSpec r{};
  r.name = "PopupOkSetting";
  r.layerName = "E_LPopupOkSetting";
  r.type = LayerType::Of<E_LPopupOkeSetting>();
  r.host = HostOf<C_LPopupOkSetting>("C_LPopupOkSetting");
  r.hideOperation = "HidePoupOkSetting";
  r.layerDestroy = true;
  return r;
}

// The chest-reward popup: its Show operation is the router's own (an open one comes to the top);
// its Hide shows the next waiting record in the open popup instead of closing it while one waits.
bool NextChestReward(RouteContext& c) { return c.router.ShowNextChestReward(c.layer); }

RouteSpec PopupChestReward() {
  RouteSpec r{};
  r.name = "PopupChestReward";
  r.layerName = "E_LPopupChestReward_New";
  r.type = LayerType::Of<E_LPopupChestReward_New>();
  r.host = HostOf<C_LPopupChestReward_New>("C_LPopupChestReward_New");
  r.hideOperation = "HidePopupChestRewardNew";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"AddItemProcess"},
                {"GetProfileAndEvent"}};
  r.queries = {{"GetLayer"}};
  r.relays = {{"TutEvent"}};
  r.layerDestroy = true;
  r.beforeHide = &NextChestReward;
  return r;
}

// The feature popup: one of its fixed notices, and what to run when it closes.
RouteSpec PopupFeature() {
  RouteSpec r{};
  r.name = "PopupFeature";
  r.layerName = "E_LFeature";
  r.type = LayerType::Of<E_LFeature>();
  r.host = HostOf<C_LFeature>("C_LFeature");
  r.showOperations = {"ShowPopupFeature", "ShowPopupFeatureWithAction"};
  r.hideOperation = "HidePopupFeature";
  r.passIn = {{"MessageStatus", {0}}, {"HideAction", {1}, "ShowPopupFeatureWithAction"}};
  r.layerCreate = true;
  return r;
}

// The event offer popup: it hears of every announced layer (its own first) while open.
RouteSpec PopupOffer() {
  RouteSpec r{};
  r.name = "PopupOffer";
  r.layerName = "E_LPopupOffer";
  r.type = LayerType::Of<E_LPopupOffer>();
  r.host = HostOf<C_LPopupOffer>("C_LPopupOffer");
  r.showOperations = {"ShowPopupOffer"};
  r.hideOperation = "HidePopupOffer";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowArsenal"},
                {"ShowCashShop", "ShowShopCash"},
                {"ShowPopupNewFeed"},
                {"ShowPopupConfirm"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowPopupConfirmWithAction"},
                {"ShowPopupOk"},
                {"BuyProduct"}};
  r.queries = {{"GetGoldEvents"},      {"GetProfile"},        {"GetWeaponEvents"},  {"GetSpecialEvents"},
               {"GetTryWeaponEvents"}, {"GetPiggyBankEvent"}, {"BuyWeapon"},        {"GetAccount"},
               {"GetPreLayer"},        {"UpdateRemoveAd"},    {"GetMailPurchases"}, {"UpdateEventLastShow"}};
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}, {"OnMailPurchasesResponseDataChange"}};
  r.layerCreate = true;
  return r;
}

// The news popup of new weapons.
RouteSpec PopupNewFeed() {
  RouteSpec r{};
  r.name = "PopupNewFeed";
  r.layerName = "E_LPopupNewFeed";
  r.type = LayerType::Of<E_LPopupNewFeed>();
  r.host = HostOf<C_LPopupNewFeed>("C_LPopupNewFeed");
  r.showOperations = {"ShowPopupNewFeed"};
  r.hideOperation = "HidePopupNewFeed";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"}, {"HideLoading", "HideLoadingListener"}, {"ShowArsenalWithTab"}};
  r.queries = {{"GetAccount"}, {"GetProfile"}};
  r.passIn = {{"SetWeaponIds", {0}}};
  return r;
}

// The promotion-package popup: handed its product, it hands each purchase to the store.
RouteSpec PromotionPackage() {
  RouteSpec r{};
  r.name = "PromotionPackage";
  r.layerName = "E_LPromotionPackage";
  r.type = LayerType::Of<E_LPromotionPackage>();
  r.host = HostOf<C_LPromotionPackage>("C_LPromotionPackage");
  r.showOperations = {"ShowPromotionPackage"};
  r.hideOperation = "HidePromotionPackage";
  r.forwards = {{"RequestBuyItem"}};
  r.passIn = {{"SetIAPProduct", {0}}};
  return r;
}

// The popup that changes a daily quest.
RouteSpec PopupChangeQuest() {
  RouteSpec r{};
  r.name = "PopupChangeQuest";
  r.layerName = "E_LPopupChangeQuest";
  r.type = LayerType::Of<E_LPopupChangeQuest>();
  r.host = HostOf<C_LPopupChangeQuest>("C_LPopupChangeQuest");
  r.showOperations = {"ShowPopupChangeQuest"};
  r.hideOperation = "HidePopupChangeQuest";
  r.forwards = {{"ShowPopupOk"}};
  r.queries = {{"GetAccount"}};
  return r;
}

// The actions on a player row. A second row tapped while it is open re-targets the open popup.
// Its waits show the loading overlay like every other popup's, so its presses are guarded too.
RouteSpec PopupListButton() {
  RouteSpec r{};
  r.name = "PopupListButton";
  r.layerName = "E_LPopupListButton";
  r.type = LayerType::Of<E_LPopupListButton>();
  r.host = HostOf<C_LPopupListButton>("C_LPopupListButton");
  r.showOperations = {"ShowPopupListButton"};
  r.hideOperation = "HidePopupListButton";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowOtherProfile"},
                {"ShowChat"},
                {"ShowPopupOk"},
                {"ShowPopupConfirmContentAction", "ShowPopupConfirmWithContentAction"},
                {"ShowDownloadAssetBundle"}};
  r.queries = {{"GetAccount"}, {"AddFriend"}, {"UnFriend"}, {"GetPlayerInfo"}, {"GetLayer"}, {"GetFileInfos"}};
  r.relays = {{"OnFriendChange"}, {"OnSearchFriendChange"}};
  r.passIn = {{"Init", {0, 1}}};
  r.reuseOpen = true;
  return r;
}

// The popup that offers a rewarded video.
RouteSpec PopupWatchAds() {
  RouteSpec r{};
  r.name = "PopupWatchAds";
  r.layerName = "E_LPopupWatchAds";
  r.type = LayerType::Of<E_LPopupWatchAds>();
  r.host = HostOf<C_LPopupWatchAds>("C_LPopupWatchAds");
  r.showOperations = {"ShowPopupWatchAds"};
  r.hideOperation = "HidePopupWatchAds";
  r.passIn = {{"UpdateContentAction", {0}}};
  return r;
}

// The map loading screen, the road from the menu into a battle: only its own HideThis closes it,
// and when the map cannot be loaded its ShowMainMenu reaches the router's.
RouteSpec MatchMaking() {
  RouteSpec r{};
  r.name = "MatchMaking";
  r.layerName = "E_LLoadingMap";
  r.type = LayerType::Of<E_LLoadingMap>();
  r.host = HostOf<C_LLoadingMap>("C_LLoadingMap");
  r.showOperations = {"ShowMatchMaking"};
  r.hideOperation = "HideMatchMaking";
  r.closeBase = false;
  r.forwards = {{"ShowMainMenu"}};
  r.layerCreate = true;
  return r;
}

// A map shown while it is open anywhere in the stack is only announced again, as if freshly shown:
// it is neither brought to the front nor wired a second time, and gets no second back entry.
bool AnnounceOpenMap(RouteContext& c) {
  c.router.SocketO->LayerCreate->Publish(c.layer);
  return true;
}

// A closed map lands the player on the main menu when none is open below it. On the way into a
// battle (Play has opened the map loading and closes the map behind it) the menu is not opened:
// the battle's end brings the player back to it.
void BackToTheMainMenu(RouteContext& c) {
  const Ref<SocketI_UIManager>& in = c.router.SocketI;
  if (in->GetLayer->Call(LayerType::Of<E_LMainMenu>()) || in->GetLayer->Call(LayerType::Of<E_LLoadingMap>())) return;
  c.router.SocketO->ShowMainMenu->Call();
}

// The battle-chest slots of the open main menu: the companion of the menu's layer that answers
// whether every slot is taken.
MessageHandle MenuChestSlotsFull(C_UIManager& router) {
  Ref<E_VMF_UI_Layer> menu = router.SocketI->GetLayer->Call(LayerType::Of<E_LMainMenu>());
  if (!menu) return {};
  for (const RoutePart* part : router.parts) {
    if (!part->layerName || std::strcmp(part->layerName, "E_LMainMenu") != 0 || !part->host.sets) continue;
    if (std::strcmp(part->host.component, "C_LPopupBattleChest") != 0) continue;
    SetHandle out, in;
    part->host.sets(menu, out, in);
    if (MessageHandle full = out ? out.Find("CheckFullSlotChest") : MessageHandle{}) return full;
  }
  return {};
}

// While the campaign map is open, whoever asks the router for the power its stage requires (the
// arsenal screens) gets the right panel's answer; the map's Hide leaves the query unanswered again.
// Play's question whether every battle-chest slot is taken goes to the slots of the main menu open
// below the map; with no menu, or a menu without slots, it stays unanswered (false).
void CampaignPanelAnswersPower(RouteContext& c) {
  SetHandle out, in;
  c.route.host.sets(c.layer, out, in);
  MessageHandle panel = out ? out.Find("GetPowerRequireData") : MessageHandle{};
  MessageHandle router = SetOf(c.router.SocketI).Find("GetPowerRequireData");
  if (panel && router) c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::WeakReach, router, panel));
  MessageHandle asks = out ? out.Find("CheckFullSlotChest") : MessageHandle{};
  if (MessageHandle slots = asks ? MenuChestSlotsFull(c.router) : MessageHandle{})
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::WeakReach, asks, slots));
}

// The campaign map: the router wires its right panel (the layer's entity hands the map's queries
// and dialogs on through the panel's sets); Play opens the map loading, the panel's ShowMainMenu
// closes the map.
RouteSpec Campaign() {
  RouteSpec r{};
  r.name = "Campaign";
  r.layerName = "E_LCampaign";
  r.type = LayerType::Of<E_LCampaign>();
  r.host = HostOf<C_LCampaign_RightPanel>("C_LCampaign_RightPanel");
  r.showOperations = {"ShowCampaign"};
  r.hideOperation = "HideCampaign";
  r.forwards = {{"ShowMatchMaking"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowPopupOk"},
                {"ShowPopupOkSprite"},
                {"ShowPopupOkAction"},
                {"ShowPopupOkWithAnchorAndAction"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowPopupEnergy", "ShowMoreEnergy"},
                {"ShowPopupPower"},
                {"ShowMainMenu", "HideCampaign"},
                {"ShowPopupReward"},
                {"ShowPopupChestReward"},
                {"ShowPopupOffer"},
                {"ShowCashShop", "ShowShopCash"},
                {"ShowArsenalNewWithTab"},
                {"ShowPopupBuyAmmo"}};
  r.queries = {{"GetAccount"},          {"GetPlayerOffer"},     {"GetFileInfos"},
               {"GetShoreholdProcess"}, {"GetLayer"},           {"ShoreholdClaimId"},
               {"ShoreholdClaimBoss"},  {"ShoreholdClaimStar"}, {"ShoreholdClaimDownload"},
               {"AdRewardFreeGold"}};
  // Play asks whether every battle-chest slot is taken: the battle-chest slots of an open main
  // menu answer it, and with none the panel plays on. The recommended-gear popup on the layer
  // answers whether the stage's gear is missing (the menus without it ask for no gear); the panel
  // never asks its text or the rank record, which its set holds for the rank panel.
  r.unowned = {"CheckFullSlotChest", "GetRecommendedEnable", "GetRecommendedString", "GetShoreholdRankInfo"};
  // Linked before the map's own relays: a tutorial step reaches the panel first.
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}, {"TutEvent"}, {"OnWeaponChanged"}};
  r.reopen = &AnnounceOpenMap;
  r.afterShow = &CampaignPanelAnswersPower;
  r.afterHide = &BackToTheMainMenu;
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// The campaign map itself, beside its right panel on the layer: a level change redraws its nodes
// and the tutorial's steps move its notes. Wired after the panel, so a tutorial step reaches the
// panel first.
RoutePart CampaignMap() {
  RoutePart p{};
  p.layerName = "E_LCampaign";
  p.host = HostOf<C_LShoreHold>("C_LShoreHold");
  p.relays = {{"OnAccountLevelChange"}, {"TutEvent"}};
  // The rank records of the map set it shares with the rank map: this map never asks them.
  p.unowned = {"GetShoreholdRankInfo"};
  return p;
}

// The rank map: the router wires its rank panel (the layer's entity hands the map's record query
// and its dialogs on through the panel's sets); Play opens the map loading.
RouteSpec CampaignRank() {
  RouteSpec r{};
  r.name = "CampaignRank";
  r.layerName = "E_LCampaignRank";
  r.type = LayerType::Of<E_LCampaignRank>();
  r.host = HostOf<C_LCampaignRank_RightPanel>("C_LCampaignRank_RightPanel");
  r.showOperations = {"ShowCampaignRank"};
  r.hideOperation = "HideCampaignRank";
  r.forwards = {{"ShowMatchMaking"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowPopupOk"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowPopupEnergy", "ShowMoreEnergy"},
                {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetAccount"}, {"GetFileInfos"}, {"GetShoreholdRankInfo"}};
  // The rank panel asks only the recommended-gear text, answered by the recommended-gear popup on
  // the layer when there is one; the other queries of the panels' shared set are the campaign
  // panel's.
  r.unowned = {"GetRecommendedString",   "GetRecommendedEnable", "CheckFullSlotChest", "GetPlayerOffer",
               "GetShoreholdProcess",    "ShoreholdClaimId",     "ShoreholdClaimBoss", "ShoreholdClaimStar",
               "ShoreholdClaimDownload", "AdRewardFreeGold"};
  r.reopen = &AnnounceOpenMap;
  r.afterHide = &BackToTheMainMenu;
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// The battle layer's stage notice reaches the right panel of the campaign map open when it is
// raised, and only while the main menu is open (the menu's own battle panel has the menu's
// campaign panel beside it).
struct RightPanelReach {
  std::weak_ptr<SocketI_UIManager> router;
  void ShowShoreholdInfo(Ref<C_LBattle::ModeShoreHoldConfig> stage, int32_t index, bool unlocked,
                         C_LBattle::ModeType mode) {
    std::shared_ptr<SocketI_UIManager> in = router.lock();
    if (!in || !in->GetLayer->Call(LayerType::Of<E_LMainMenu>())) return;
    Ref<E_LCampaign> map = in->GetLayer->Call(LayerType::Of<E_LCampaign>()).As<E_LCampaign>();
    if (!map || !map->C_LCampaign_RightPanel || map->C_LCampaign_RightPanel->IsDestroyed()) return;
    map->C_LCampaign_RightPanel->SocketO->ShowShoreholdInfo->Call(stage, index, unlocked, mode);
  }
};

void BattlePanelWiresNeighbours(RouteContext& c) {
  Ref<E_LBattle> layer = c.layer.As<E_LBattle>();
  if (!layer || !layer->C_LBattle) return;
  auto reach = std::make_shared<RightPanelReach>();
  reach->router = c.router.SocketI.Shared();
  c.router.LinkWhileOpen(c.layer, ListenWith(layer->C_LBattle->SocketO->ShowShoreholdInfo.Shared(),
                                             Bind<&RightPanelReach::ShowShoreholdInfo>(reach)));
}

// The battle panel on its own: the two episode lists and the player's weapons; its start opens the
// map loading, its campaign button the campaign map, a weapon its detail. It is wired to every
// query it calls.
RouteSpec Battle() {
  RouteSpec r{};
  r.name = "Battle";
  r.layerName = "E_LBattle";
  r.type = LayerType::Of<E_LBattle>();
  r.host = HostOf<C_LBattle>("C_LBattle");
  r.showOperations = {"ShowSelectMode"};
  r.hideOperation = "HideSelectMode";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowMatchMaking"},
                {"ShowPopupOk"},
                {"ChooseModeAndMap"},
                {"HideAndLeaveLobby"},
                {"ShowDownloadAssetBundle"},
                {"ShowCampaign"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowArsenalAccessory"}};
  r.queries = {{"GetAccount"}, {"GetFileInfos"}, {"GetShoreholdProcess"}, {"GetShoreholdRankInfo"}, {"EquipWeapon"}};
  r.relays = {{"UpdatePlayMode", "OnAccountLevelChange"}, {"OnWeaponChange", "OnWeaponChanged"}};
  r.afterShow = &BattlePanelWiresNeighbours;
  // Its close button is the top bar's: the entry closes this panel, not the screen below it.
  r.backEntry = true;
  return r;
}

// The main menu: opened once (a menu already open is left as it is), wired to every screen and
// dialog it opens, its queries and the router's data notices; its Show leaves the top bar wired
// and announces the menu, its Hide releases the previews and announces nothing.
bool MainMenuOpen(RouteContext&) { return true; }

// The battle panel the main menu carries, found among the menu's objects.
Ref<C_LBattle> MenuBattlePanel(const Ref<E_VMF_UI_Layer>& layer) {
  Ref<C_LBattle> panel = layer ? layer->GetComponentInChildren<C_LBattle>(true) : nullptr;
  return panel && !panel->IsDestroyed() ? panel : nullptr;
}

RouteHost MenuBattlePanelHost() {
  RouteHost h;
  h.component = "C_LBattle";
  h.sets = [](const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
    out = {};
    in = {};
    if (Ref<C_LBattle> panel = MenuBattlePanel(layer)) {
      out = SetOf(panel->SocketO);
      in = SetOf(panel->SocketI);
    }
  };
  h.stackQueries = StackAsksOf<C_LBattle>();
  return h;
}

// The menu's own battle panel: its Start plays the chosen map and closes the menu, its campaign
// button opens the campaign map; its lists are drawn again when the level changes.
RoutePart MenuBattle() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = MenuBattlePanelHost();
  p.forwards = {{"HideThis", "OnHideMainMenu"},
                {"HideTopBar", "HideTopbarCall"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"HideAndLeaveLobby"},
                {"ShowMatchMaking"},
                {"ShowPopupOk"},
                {"ShowDownloadAssetBundle"},
                {"ShowCampaign"},
                {"ShowPopupConfirmWithContentAction"},
                {"ChooseModeAndMap"},
                {"ShowArsenalAccessory"}};
  p.queries = {{"GetShoreholdRankInfo"}, {"GetAccount"}, {"GetFileInfos"}, {"GetShoreholdProcess"}, {"EquipWeapon"}};
  p.relays = {{"UpdatePlayMode", "OnAccountLevelChange"}, {"OnWeaponChange", "OnWeaponChanged"}};
  return p;
}

// The campaign panel on the main menu: the stage its battle panel picks, with the power
// comparison. It asks for the account and the downloaded packages; its dialogs and the energy
// popup open from it. The covering screens' notices reach it; their order against the menu's own
// announcement does not matter to it, the menu not being one of them.
RoutePart MenuCampaignInfo() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_LCampaign_RightPanel>("C_LCampaign_RightPanel");
  p.forwards = {
      {"ShowDownloadAssetBundleStatus"}, {"ShowPopupConfirmWithContentAction"}, {"ShowPopupEnergy", "ShowEnergy"}};
  // Its stack question (which layer is open) is the router's, as on the campaign map.
  p.queries = {{"GetAccount"}, {"GetFileInfos"}, {"GetLayer"}};
  // It has no Play on the menu, so it asks neither the gear, the chest slots nor the map's records.
  p.unowned = {"CheckFullSlotChest", "GetRecommendedEnable",   "GetRecommendedString", "GetShoreholdRankInfo",
               "GetPlayerOffer",     "GetShoreholdProcess",    "ShoreholdClaimId",     "ShoreholdClaimBoss",
               "ShoreholdClaimStar", "ShoreholdClaimDownload", "AdRewardFreeGold"};
  p.relays = {{"LayerCreate"}, {"LayerDestroy"}};
  return p;
}

// The menu's notices for the battle panel reach the menu's own panel and the battle layer's when
// one is open over the menu, through the router's stack.
struct BattlePanelReach {
  std::weak_ptr<SocketI_UIManager> router;
  std::weak_ptr<C_LBattle> own;
  std::vector<Ref<C_LBattle>> Panels() const {
    std::vector<Ref<C_LBattle>> panels;
    if (Ref<C_LBattle> mine = own.lock(); mine && !mine->IsDestroyed()) panels.push_back(mine);
    std::shared_ptr<SocketI_UIManager> in = router.lock();
    if (!in) return panels;
    Ref<E_LBattle> layer = in->GetLayer->Call(LayerType::Of<E_LBattle>()).As<E_LBattle>();
    if (layer && layer->C_LBattle && !layer->C_LBattle->IsDestroyed()) panels.push_back(layer->C_LBattle);
    return panels;
  }
  // The campaign map has closed: the list scrolls back to the chosen map.
  void ReUpdateSelected() {
    for (const Ref<C_LBattle>& panel : Panels()) panel->SocketO->ReUpdateSelected->Call();
  }
  // The menu has the account: the panel's lists are drawn from it again.
  void ShowPlayMode() {
    for (const Ref<C_LBattle>& panel : Panels()) panel->SocketO->ShowPlayMode->Call();
  }
  // A panel of the menu chose a mode (the team panel, on joining a team lobby).
  void ChooseMode(C_LBattle::ModeType mode) {
    for (const Ref<C_LBattle>& panel : Panels()) panel->SocketO->ChooseMode->Call(mode);
  }
};

// The menu's companions that announce a mode choice reach the open battle panel. They sit on the
// menu's layer and are known here only by their sets.
void LinkCompanionModeChoices(RouteContext& c, const std::shared_ptr<BattlePanelReach>& reach) {
  for (const RoutePart* part : c.router.parts) {
    if (!part->layerName || std::strcmp(part->layerName, c.route.layerName) != 0 || !part->host.sets) continue;
    // The battle panel takes the choice; it does not announce one.
    if (std::strcmp(part->host.component, "C_LBattle") == 0) continue;
    SetHandle out, in;
    part->host.sets(c.layer, out, in);
    MessageHandle choice = out ? out.Find("ChooseMode") : MessageHandle{};
    if (!choice) continue;
    auto relay = std::make_shared<VelmorFW::EventDriven::TED_VoidMessage<C_LBattle::ModeType>>();
    relay->AddListener(Bind<&BattlePanelReach::ChooseMode>(reach));
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, choice, HandleOf(relay)));
  }
}

// The bar's camera move tells the menu directly (its column slides back), and the menu's notices
// and its companions' mode choices reach the battle panels, and the menu's own panel's stage notice
// reaches an open campaign map's right panel, while the menu is open.
void MainMenuWiresNeighbours(RouteContext& c) {
  Ref<E_LMainMenu> menu = c.layer.As<E_LMainMenu>();
  if (!menu || !menu->C_LMainMenu) return;
  const Ref<C_LMainMenu>& main = menu->C_LMainMenu;
  auto reach = std::make_shared<BattlePanelReach>();
  reach->router = c.router.SocketI.Shared();
  reach->own = MenuBattlePanel(c.layer).Shared();
  c.router.LinkWhileOpen(c.layer, ListenWith<>(MemberOf(main, &C_LMainMenu::ReUpdateSelected),
                                               Bind<&BattlePanelReach::ReUpdateSelected>(reach)));
  c.router.LinkWhileOpen(
      c.layer, ListenWith<>(main->SocketO->ShowCharacterModel.Shared(), Bind<&BattlePanelReach::ShowPlayMode>(reach)));
  LinkCompanionModeChoices(c, reach);
  // The stage the menu's battle panel picks goes to the campaign panel beside it.
  Ref<C_LBattle> own = MenuBattlePanel(c.layer);
  Ref<C_LCampaign_RightPanel> info = c.layer->GetComponentInChildren<C_LCampaign_RightPanel>(true);
  if (own && info)
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::WeakReach, SetOf(own->SocketO).Find("ShowShoreholdInfo"),
                                                 SetOf(info->SocketO).Find("ShowShoreholdInfo")));
  Ref<::E_Topbar> bar = c.router.E_Topbar();
  if (!bar || !bar->C_Topbar) return;
  c.router.LinkWhileOpen(c.layer,
                         LinkMessages(LinkMode::WeakReach, SetOf(bar->C_Topbar->SocketO).Find("MoveUI_Control"),
                                      SetOf(main->SocketO).Find("MoveUI_Control")));
}

bool ReleaseMainMenuRenders(RouteContext& c) {
  Ref<E_LMainMenu> menu = c.layer.As<E_LMainMenu>();
  if (!menu) return false;
  // The shared character picture first, then the menu's own previews.
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) assets->ReleaseRenderTexture();
  if (menu->C_LMainMenu) menu->C_LMainMenu->SocketO->ReleaseRenderTexture->Call();
  return false;
}

RouteSpec MainMenu() {
  RouteSpec r{};
  r.name = "MainMenu";
  r.layerName = "E_LMainMenu";
  r.type = LayerType::Of<E_LMainMenu>();
  r.host = HostOf<C_LMainMenu>("C_LMainMenu");
  r.showOperations = {"ShowMainMenu"};
  r.hideOperation = "HideMainMenu";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowCashShop", "ShowShopCash"},
                {"ShowCashShopNew", "ShowShopCashNew"},
                {"ShowArsenal"},
                {"ShowArsenalWithTab"},
                {"ShowArsenalNewWithTab"},
                {"ShowProfile"},
                {"ShowQuest"},
                {"ShowMail", "ShowMailBox"},
                {"ShowLeaderboard", "ShowLeaderBoard"},
                {"ShowFriend"},
                {"ShowChat"},
                {"ShowInviteReward"},
                {"ShowSlotMachine"},
                {"ShowSetting"},
                {"ShowSelectMode"},
                {"ShowMatchMaking"},
                {"ShowLobby"},
                {"ShowPVE"},
                {"ShowDailyGift"},
                {"ShowDailyQuest"},
                {"ShowBackpack"},
                {"ShowPromotionPackage"},
                {"ShowPopupChest"},
                {"ShowPopupBattleChest"},
                {"ShowPopupRewardWithContent", "ShowPopupRewardWithContentAndNote"},
                {"ShowPopupReward"},
                {"ShowPopupOk"},
                {"ShowWinComboReward", "ShowEventReward"},
                {"ShowPopupNewFeed"},
                {"ShowPopupOffer"},
                {"ShowPopupWatchAds"},
                {"ShowPopupConfirm"},
                {"ShowPopupFeature"},
                {"ShowPopupPiggyBank"},
                {"BuyProduct"},
                {"LinkGoogle"},
                {"LinkGameCenter"},
                {"AddItemProcess"}};
  r.queries = {{"ShowPopupAction", "ShowPopupOkAction"},
               {"GetMailNews"},
               {"GetMailRewards"},
               {"GetMailPurchases"},
               {"GetMainQuest"},
               {"GetDailyQuest"},
               {"GetLeaderboardWorld"},
               {"GetChest"},
               {"OpenChest"},
               {"GetBackpackItems"},
               {"GetTicket"},
               {"GetFileInfos"},
               {"GetAccount"},
               {"GetLastLayer"},
               {"AdRewardFreeCrate"},
               {"AdRewardFreeGold"},
               {"GetLayer"},
               {"GetCurrentLayer"},
               {"GetPreLayer"},
               {"GetPlayerOffer"},
               {"GetSpecialEvents"},
               {"GetGoldEvents"},
               {"GetWeaponEvents"},
               {"GetTryWeaponEvents"},
               {"GetPiggyBankEvent"},
               {"GetProfile"},
               {"GetInfoCurrency"},
               {"GetFriend"},
               {"GetDailyGift"},
               {"GetShoreholdProcess"},
               {"GetDefeatStatistics"},
               {"SpinLeaderBoard"},
               {"UpdateEventLastShow"}};
  r.relays = {{"OnMailNewsResponseDataChange"},
              {"OnMailRewardsResponseDataChange"},
              {"OnMailPurchasesResponseDataChange"},
              {"OnFriendChange"},
              {"OnMainQuestChange"},
              {"OnDailyQuestChange"},
              {"OnBigQuestChange"},
              {"OnGoldEventDataChange"},
              {"OnWeaponEventDataChange"},
              {"OnSpecialEventDataChange"},
              {"OnPiggyBankEventDataChange"},
              {"OnInviteClaimedChange"},
              {"LayerReCreate"},
              {"LayerCreate"},
              {"LayerDestroy"},
              {"GetProfileAndEvent"},
              {"OnMaterialChanged"},
              {"OnTicketChange", "OnTicketChanged"},
              {"OnDailyGiftChanged"},
              {"HideFeature"},
              {"TutEvent"},
              {"TutEvent2"},
              {"MiniTut"}};
  r.layerCreate = true;
  r.reopen = &MainMenuOpen;
  r.afterShow = &MainMenuWiresNeighbours;
  r.beforeHide = &ReleaseMainMenuRenders;
  return r;
}

// The energy popup, from the top bar (ShowEnergy) and from the campaign panel's energy request
// (ShowMoreEnergy, which also calls the popup's own command of that name).
RouteSpec PopupEnergy() {
  RouteSpec r{};
  r.name = "PopupEnergy";
  r.layerName = "E_LPopupEnergy";
  r.type = LayerType::Of<E_LPopupEnergy>();
  r.host = HostOf<C_LPopupEnergy>("C_LPopupEnergy");
  r.showOperations = {"ShowEnergy", "ShowMoreEnergy"};
  r.hideOperation = "HideEnergy";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowCashShop", "ShowShopCash"},
                {"ShowPopupFeature"},
                {"ShowPopupConfirmWithContentAction"}};
  r.queries = {{"GetEnergy"}, {"AdRewardFreeEnergy"}, {"BuyEnergy"}};
  r.relays = {{"OnEnergyChanged"}};
  r.passIn = {{"ShowMoreEnergy", {}, "ShowMoreEnergy"}};
  return r;
}

// The daily gift popup: its template's name is not its entity's.
RouteSpec PopupDailyGift() {
  RouteSpec r{};
  r.name = "DailyGift";
  r.layerName = "E_LPopupDailyGift_New";
  r.type = LayerType::Of<E_LPopupDailyGift>();
  r.host = HostOf<C_LPopupDailyGift>("C_LPopupDailyGift");
  r.showOperations = {"ShowDailyGift"};
  r.hideOperation = "HideDailyGift";
  r.forwards = {{"ShowPopupOk"},
                {"ShowPopupRewardX2", "ShowPopupRewardX2WithNote"},
                {"ShowPopupRewardWithContent", "ShowPopupRewardWithContentAndNote"},
                {"AddItemProcess"},
                {"ShowPopupBuyWeapon"},
                {"ShowPopBuyTurret"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.relays = {{"OnDailyGiftChanged"}};
  r.queries = {{"GetLayer"}, {"GetDailyGift"}, {"ClaimDailyGift"}};
  return r;
}

// The quest screen: its lists' notices reach it while it is open.
RouteSpec Quest() {
  RouteSpec r{};
  r.name = "Quest";
  r.layerName = "E_LQuest";
  r.type = LayerType::Of<E_LQuest>();
  r.host = HostOf<C_LQuest>("C_LQuest");
  r.showOperations = {"ShowQuest"};
  r.hideOperation = "HideQuest";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirmWithAction"},
                {"ShowPopupReward"},
                {"ShowPopupChangeQuest"},
                {"HidePopupChangeQuest"}};
  r.queries = {{"GetAccount"},       {"GetDailyQuest"},   {"GetPlayerQuest", "GetMainQuest"},
               {"ClaimMainQuest"},   {"ClaimDailyQuest"}, {"ClaimBigQuest"},
               {"ChangeDailyQuest"}, {"GetLayer"},        {"GetCurrentLayer"}};
  r.relays = {{"OnMainQuestChange"}, {"OnDailyQuestChange"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// An open mail box comes to the front and keeps its tab.
bool MailBoxOpen(RouteContext& c) {
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

// The mail box: the tab it opens on, its rows' dialogs and claims, and the lists' notices.
RouteSpec MailBox() {
  RouteSpec r{};
  r.name = "MailBox";
  r.layerName = "E_LMailBox";
  r.type = LayerType::Of<E_LMailBox>();
  r.host = HostOf<C_LMailBox>("C_LMailBox");
  r.showOperations = {"ShowMailBox"};
  r.hideOperation = "HideMailBox";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupReward"},
                {"ShowPopupRewardWithContentAndNote"},
                {"ShowPopupRewardWithAction"},
                {"ShowPopupBuyWeapon"},
                {"ShowPopBuyTurret"},
                {"AddItemProcess"},
                {"ShowPopupFeature"}};
  r.queries = {{"GetMailNews"},     {"GetMailRewards"},    {"GetMailPurchases"}, {"ReadMailNews"},
               {"ReadMailRewards"}, {"ReadMailPurchases"}, {"ClaimMailRewards"}, {"ClaimMailPurchases"}};
  r.relays = {
      {"OnMailNewsResponseDataChange"}, {"OnMailRewardsResponseDataChange"}, {"OnMailPurchasesResponseDataChange"}};
  r.passIn = {{"ShowTab", {0}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &MailBoxOpen;
  return r;
}

// A win still owed its reward popup asks for it while the screen's links stand.
bool OwedSlotReward(RouteContext& c) {
  Ref<E_LSlotMachine> slot = c.layer.As<E_LSlotMachine>();
  if (slot && slot->C_LSlotMachine) slot->C_LSlotMachine->ShowOwedReward();
  return false;
}

// The slot machine, from the main menu and the top bar: its dialogs, spins, board and account.
RouteSpec SlotMachine() {
  RouteSpec r{};
  r.name = "SlotMachine";
  r.layerName = "E_LSlotMachine";
  r.type = LayerType::Of<E_LSlotMachine>();
  r.host = HostOf<C_LSlotMachine>("C_LSlotMachine");
  r.showOperations = {"ShowSlotMachine"};
  r.hideOperation = "HideSlotMachine";
  r.forwards = {{"ShowPopupConfirmWithAction"},        {"ShowPopupConfirm"}, {"ShowPopupReward"},
                {"ShowPopupRewardWithContentAndNote"}, {"ShowPopupOk"},      {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.relays = {{"OnJackpotLeaderboardChanged"}, {"OnCurrencyChanged"}};
  r.queries = {{"GetAccount"}, {"Spin"}, {"SpinLeaderBoard"}, {"GetLayer"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.beforeHide = &OwedSlotReward;
  return r;
}

// The daily quest popup from the main menu: its claims, the chest, and the daily list's notice.
RouteSpec PopupDailyQuest() {
  RouteSpec r{};
  r.name = "PopupDailyQuest";
  r.layerName = "E_LPopupDailyQuest";
  r.type = LayerType::Of<E_LPopupDailyQuest>();
  r.host = HostOf<C_LPopupDailyQuest>("C_LPopupDailyQuest");
  r.showOperations = {"ShowDailyQuest"};
  r.hideOperation = "HideDailyQuest";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirmWithAction"},
                {"AddItemProcess"},
                {"ShowPopupRewardWithContentAndNote"},
                {"ShowPopupChestReward"}};
  r.queries = {{"GetAccount"}, {"GetDailyQuest"}, {"ClaimDailyQuest"}, {"UnlockDailyQuest"}, {"ClaimBigQuest"}};
  r.relays = {{"OnDailyQuestChange"}};
  return r;
}

// The menu tutorial: opened unless the tutorials are switched off or it is open already. It hears
// of every announced layer and of the actions it follows, and its progress reaches the guided
// screens through the router.
bool TutorialWanted(RouteContext& c) {
  return !ConfigDataHelper::NotUseTutorial() && !c.router.SocketI->GetLayer->Call(LayerType::Of<E_LTutorial>());
}

RouteSpec Tutorial() {
  RouteSpec r{};
  r.name = "Tutorial";
  r.layerName = "E_LTutorial";
  r.type = LayerType::Of<E_LTutorial>();
  r.host = HostOf<C_LTutorial>("C_LTutorial");
  r.showOperations = {"ShowTutorial"};
  r.hideOperation = "HideTutorial";
  r.admit = &TutorialWanted;
  r.forwards = {{"SetAsLastSibling"}, {"ShowPopupConfirmWithContentAction"},  {"LinkGoogle"},
                {"TutEvent"},         {"ShowLoading", "ShowLoadingListener"}, {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetLayer"}};
  r.relays = {{"UnlockUpgradeWeaponSuccess"}, {"ChooseUpgradeAll"}, {"OnChooseUpgradeAllByCash"},
              {"ChooseModeAndMap"},           {"LayerCreate"},      {"LayerDestroy"}};
  // Its opening and close are announced; the relays are made before, so it hears its own
  // creation. At the close the top bar reads the account again and shows what waited for the
  // tutorial's end (the free name change, the region).
  r.layerCreate = true;
  r.layerDestroy = true;
  return r;
}

// The chest and turret tutorials' menu halves: what their Hide unlinks, their Show links. The
// router opens them too (the top bar's tutorial prompt asks for the chest tutorial, a turret
// tutorial accepted at a battle's end goes on over the main menu): with only their Hides, a new
// account's chest and turret steps would have no layer in the menus to run in.
RouteSpec TutorialChest() {
  RouteSpec r{};
  r.name = "TutorialChest";
  r.layerName = "E_LTutorialChest";
  r.type = LayerType::Of<E_LTutorialChest>();
  r.host = HostOf<C_LTutorialChest>("C_LTutorialChest");
  r.showOperations = {"ShowTutorialChest"};
  r.hideOperation = "HideTutorialChest";
  r.forwards = {{"SetAsLastSibling"},
                {"ShowArsenalNewWithTab"},
                {"ShowCampaign"},
                {"ShowPopupConfirmWithContentAction"},
                {"TutEvent"}};
  r.queries = {{"GetLayer"}};
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}, {"OnWeaponChanged"}, {"UpdateChestTutStep"}};
  r.layerDestroy = true;
  return r;
}

RouteSpec TutorialTurret() {
  RouteSpec r{};
  r.name = "TutorialTurret";
  r.layerName = "E_LTutorialTurret";
  r.type = LayerType::Of<E_LTutorialTurret>();
  r.host = HostOf<C_LTutorialTurret>("C_LTutorialTurret");
  r.showOperations = {"ShowTutorialTurret"};
  r.hideOperation = "HideTutorialTurret";
  r.forwards = {{"SetAsLastSibling"}, {"ShowArsenalNewWithTab"},
                {"ShowCampaign"},     {"ShowPopupConfirmWithContentAction"},
                {"TutEvent"},         {"TutEvent2"}};
  r.queries = {{"GetLayer"}};
  r.relays = {{"LayerCreate"}, {"LayerDestroy"}, {"OnTurretChanged"}, {"UpgradeTurretWithCash"}};
  r.layerDestroy = true;
  return r;
}

// An open screen comes to the front and is announced again, and nothing else.
bool FrontAndReCreate(RouteContext& c) {
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  return true;
}

// The map selection of the online modes: its start opens the map loading, its cells the trial map
// popup, the energy popup and the package downloads.
RouteSpec SelectMap() {
  RouteSpec r{};
  r.name = "SelectMap";
  r.layerName = "E_LSelectMap";
  r.type = LayerType::Of<E_LSelectMap>();
  r.host = HostOf<C_LSelectMap>("C_LSelectMap");
  r.showOperations = {"ShowSelectMap"};
  r.hideOperation = "HideSelectMap";
  r.forwards = {{"HideMainMenu", "OnHideMainMenu"},
                {"ShowMatchMaking"},
                {"HideTopBar", "HideTopbarCall"},
                {"ShowPopupOk"},
                {"ShowPopupTrialMap"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupEnergy", "ShowEnergy"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowDownloadAssetBundle"}};
  r.queries = {{"GetFileInfos"}, {"GetAccount"}, {"GetEnergy"}, {"GetLayer"}, {"AdRewardNewMap"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &FrontAndReCreate;
  return r;
}

// The trial of a locked map for a rewarded video: handed its map and mode when it opens only.
RouteSpec PopupTrialMap() {
  RouteSpec r{};
  r.name = "PopupTrialMap";
  r.layerName = "E_LPopupTrialMap";
  r.type = LayerType::Of<E_LPopupTrialMap>();
  r.host = HostOf<C_LPopupTrialMap>("C_LPopupTrialMap");
  r.showOperations = {"ShowPopupTrialMap"};
  r.hideOperation = "HidePopupTrialMap";
  r.forwards = {{"HideMainMenu", "OnHideMainMenu"},
                {"HideSelectMap"},
                {"ShowMatchMaking"},
                {"HideTopBar", "HideTopbarCall"},
                {"ShowPopupOk"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupEnergy", "ShowEnergy"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowDownloadAssetBundle"}};
  r.queries = {{"GetFileInfos"}, {"GetAccount"}, {"GetEnergy"}, {"GetLayer"}, {"AdRewardNewMap"}};
  r.passIn = {{"MapConfig", {0}}, {"ModeType", {1}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.reopen = &FrontAndReCreate;
  return r;
}

// The PvE region panel: no command opens it (ShowPVE does nothing); HidePVE closes it.
RouteSpec PveRegions() {
  RouteSpec r{};
  r.name = "PVE";
  r.layerName = "E_LPVE";
  r.type = LayerType::Of<E_LPVE>();
  r.host = HostOf<C_LPVE>("C_LPVE");
  r.hideOperation = "HidePVE";
  // No command opens the panel (ShowPVE opens nothing), so no Show links what it would ask.
  r.unowned = {"GetAccount", "GetFileInfos"};
  return r;
}

}  // namespace

const std::vector<const RouteSpec*>& MenuRoutes::All() {
  static const RouteSpec routes[] = {
      BgCenter(),
      PopupPower(),
      MainMenu(),
      Campaign(),
      Battle(),
      CampaignRank(),
      PopupConfirm(),
      PopupOk(),
      PopupReward(),
      PopupLevelUp(),
      Tutorial(),
      TutorialChest(),
      TutorialTurret(),
      Loading(false),
      Loading(true),
      PopupOkSetting(),
      PopupChestReward(),
      PopupFeature(),
      PopupOffer(),
      PopupNewFeed(),
      PromotionPackage(),
      PopupChangeQuest(),
      PopupListButton(),
      PopupWatchAds(),
      MatchMaking(),
      PopupEnergy(),
      PopupDailyGift(),
      Quest(),
      MailBox(),
      SlotMachine(),
      PopupDailyQuest(),
      SettingRoutes::Setting(),
      SettingRoutes::CustomControl(),
      SelectMap(),
      PopupTrialMap(),
      PveRegions(),
  };
  static std::vector<const RouteSpec*> all = [] {
    std::vector<const RouteSpec*> v;
    for (const RouteSpec& r : routes) v.push_back(&r);
    return v;
  }();
  return all;
}

void MenuRoutes::Add(const RouteSpec* route) {
  auto& all = const_cast<std::vector<const RouteSpec*>&>(All());
  if (!route || std::find(all.begin(), all.end(), route) != all.end()) return;
  static std::vector<const RouteSpec*> added;
  // The screen replaces the menus' own route of its layer: two routes of one layer would each
  // answer its commands. A layer shown by two routes (two forms of one popup) replaces each by
  // its name; two forms that screens add both stay.
  auto same = std::find_if(all.begin(), all.end(), [route](const RouteSpec* r) {
    return r->name && route->name && std::strcmp(r->name, route->name) == 0 && r->layerName && route->layerName &&
           std::strcmp(r->layerName, route->layerName) == 0;
  });
  if (same == all.end())
    same = std::find_if(all.begin(), all.end(), [route](const RouteSpec* r) {
      return r->layerName && route->layerName && std::strcmp(r->layerName, route->layerName) == 0 &&
             std::find(added.begin(), added.end(), r) == added.end();
    });
  added.push_back(route);
  if (same != all.end())
    *same = route;
  else
    all.push_back(route);
}

const std::vector<const RoutePart*>& MenuRoutes::Parts() {
  static const RoutePart campaignMap = CampaignMap();
  static const RoutePart menuBattle = MenuBattle();
  static const RoutePart menuCampaignInfo = MenuCampaignInfo();
  static std::vector<const RoutePart*> parts{&campaignMap, &menuBattle, &menuCampaignInfo};
  return parts;
}

void MenuRoutes::AddPart(const RoutePart* part) {
  auto& parts = const_cast<std::vector<const RoutePart*>&>(Parts());
  if (part && std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
}

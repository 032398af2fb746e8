// The campaign map's claims (node chests, the boss and all-stars rewards, the downloaded map's
// gold) and the reward panel of each episode cell.
#include <cmath>
#include <memory>
#include <string>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using ModeType = LCampaign::ModeType;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
using LCampaign::MapRewardPanel;
using LCampaign::RewwardButtonType;

namespace {

using ClaimAnswer = RecordAnswer<RS::ClaimRewardsResponseData>;

// The values index kClaimOperations and travel as plain int32_t through SendClaim and back in
// OnShoreholdClaimFailed, so a new kind needs a name at the same position, a case in
// ShoreholdClaimCall::Run and one in each switch of OnClaimAnswer. The default branches there
// stand for kDownload.
enum ClaimKind : int32_t { kNodeChest = 0, kBoss = 1, kAllStars = 2, kDownload = 3 };

// One name per ClaimKind, in the order of the enum. SendClaim adds the id to it to build the key
// under which a repeated press is recognised.
const char* const kClaimOperations[] = {"ShoreholdClaimId", "ShoreholdClaimBoss", "ShoreholdClaimStar",
                                        "ShoreholdClaimDownload"};

const Color kIconClaimed{136 / 255.0f, 98 / 255.0f, 19 / 255.0f, 1};
const Color kIconOpen{1, 182 / 255.0f, 0, 1};

// One claim on its way: sent on a worker through the map's set, answered on the main loop.
struct ShoreholdClaimCall {
  // The call holds references to the set, the map and the request, and the delegates built in
  // SendClaim share the call itself, so all of them outlive the wait for the answer.
  Ref<SocketI_LShoreHold> in;
  Ref<C_LShoreHold> map;
  int32_t kind = kNodeChest;
  Ref<RQ::ShoreholdClaimRequestData> request;

  // Runs on the worker, so it touches nothing but the set and the request. The map is left to the
  // three answer methods below.
  ClaimAnswer Run() const {
    switch (kind) {
      case kNodeChest:
        return in->ShoreholdClaimId->Call(request);
      case kBoss:
        return in->ShoreholdClaimBoss->Call(request);
      case kAllStars:
        return in->ShoreholdClaimStar->Call(request);
      default:
        return in->ShoreholdClaimDownload->Call(request);
    }
  }
  // The kind and the request's own MapId are handed back with the answer, so the map needs no
  // memory of which claims are on their way.
  void Answered(ClaimAnswer answer) { map->OnClaimAnswer(kind, request->MapId, std::move(answer)); }
  void Refused(ClaimAnswer answer) { map->OnClaimNotPaid(kind, request->MapId, std::move(answer)); }
  // No answer exists here, so null is passed on. OnClaimNotPaid then shows no popup but still
  // tells the panels that the claim was not paid.
  void Failed() { map->OnClaimNotPaid(kind, request->MapId, nullptr); }
};

// The result is a list even for a null input, which gives an empty one. Null entries stay in place
// as null, so positions still match the server's quantities in ClaimRewards.
List<Ref<CM::RewardItem>> Copies(const List<Ref<CM::RewardItem>>& items) {
  List<Ref<CM::RewardItem>> copies = NewList<Ref<CM::RewardItem>>();
  if (items)
    for (const Ref<CM::RewardItem>& item : *items) copies->push_back(item ? New<CM::RewardItem>(item) : nullptr);
  return copies;
}

Str Note(const char* key) { return VelmorExtensions::ToUpperFirst(UITextContent::GetI2(Str(key))); }

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

bool Shown(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }

// The episode's quests name its boss only while the episode has one to fight.
bool HasBossQuest(int32_t episode) { return ConfigDataHelper::GetShoreHoldBossConfigByScore(episode) != nullptr; }
}  // namespace

// ---- the map's claims --------------------------------------------------------------------------

bool C_LShoreHold::SendClaim(int32_t kind, int32_t mapId, int32_t type) {
  // The kind must be one of the ClaimKind values, since it indexes kClaimOperations unchecked.
  // False means the map is already destroyed or ServerCall::Start did not take the call.
  if (IsDestroyed()) return false;
  // Shared, because the work delegate and the three answer delegates each hold it and run after
  // this method has returned.
  auto call = std::make_shared<ShoreholdClaimCall>();
  call->in = SocketI;
  call->map = SelfRef(this);
  call->kind = kind;
  // The type matters to the download claim alone; the other kinds send 0. The key built next joins
  // name and id, so a boss claim of episode 3 waits under "ShoreholdClaimBoss:3" and does not
  // block the all-stars claim of the same episode.
  call->request = New<RQ::ShoreholdClaimRequestData>(mapId, type);
  // One claim of a kind and id at a time: a second press while the first waits sends nothing.
  const std::string operation = std::string(kClaimOperations[kind]) + ":" + std::to_string(mapId);
  return ServerCall::Start<SocketO_LShoreHold, ClaimAnswer>(
      SelfRef(this), operation, SocketO, Delegate<ClaimAnswer()>(Bind<&ShoreholdClaimCall::Run>(call)),
      Bind<&ShoreholdClaimCall::Answered>(call), Bind<&ShoreholdClaimCall::Failed>(call),
      Bind<&ShoreholdClaimCall::Refused>(call));
}

// Offline the popup and the false result are the whole answer. No failure notice is published, as
// the reward panels ignore this kind anyway.
bool C_LShoreHold::GetShoreholdClaimId(int32_t shoreholdId) {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::ui_main_menu_open_chest_offline());
    return false;
  }
  return SendClaim(kNodeChest, shoreholdId, 0);
}

// A claim already waiting for its answer sends nothing more; its answer redraws the panel.
void C_LShoreHold::GetShoreholdClaimBoss(int32_t episode) { SendClaim(kBoss, episode, 0); }

// Unlike the node chest, a refusal here must reach the reward panel, because OnGetAllStarReward
// empties the button before it calls this method.
void C_LShoreHold::GetShoreholdClaimStar(int32_t episode) {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::ui_main_menu_open_chest_offline());
    // The press took the button's listener: offline it is given back.
    OnShoreholdClaimFailed.Publish(kAllStars, episode);
    return;
  }
  SendClaim(kAllStars, episode, 0);
}

// The type goes into the request unchanged; the reward panel sends 2.
void C_LShoreHold::GetShoreholdClaimDownload(int32_t episode, int32_t type) { SendClaim(kDownload, episode, type); }

// Fills the one chestReward object that the map keeps and publishes again for each chest popup.
// Every field is overwritten, so nothing of the previous claim stays behind, and the caller
// publishes it straight after.
void C_LShoreHold::SetUpChestReward(List<Ref<CM::RewardItem>> rewards, Str note, bool local, Action action,
                                    Str chestName) {
  chestReward->rewards = std::move(rewards);
  chestReward->content = std::move(note);
  chestReward->isLocal = local;
  chestReward->OnClickOkBtn = std::move(action);
  // A null or empty name falls back to the legendary model, which also covers a node chest whose
  // configured item was not found.
  chestReward->chestModel = chestName.IsNullOrEmpty() ? Str("LegendaryChest") : chestName;
}

// Builds the list to show: the server's items if it sent them, otherwise the configured ones, with
// the server's quantities laid over them by position. With three items and quantities {50, 20} the
// first two become 50 and 20 and the third keeps its own. No value is returned when the quantities
// do not fit.
std::optional<List<Ref<CM::RewardItem>>> C_LShoreHold::ClaimRewards(const Ref<RS::ClaimRewardsResponseData>& data,
                                                                    const List<Ref<CM::RewardItem>>& configured) {
  // Copies either way: the popups may double what they are handed, and the configured records
  // serve the next claim.
  List<Ref<CM::RewardItem>> rewards = data && data->RewardItems ? Copies(data->RewardItems) : Copies(configured);
  if (data && data->QuantityReward) {
    const List<int32_t>& quantities = data->QuantityReward;
    // Checked before anything is written, since the loop indexes the rewards by the position of
    // the quantity. Four quantities for three rewards would run past the end. Fewer quantities
    // than rewards are accepted.
    if (quantities->size() > rewards->size()) return std::nullopt;
    for (size_t i = 0; i < quantities->size(); ++i)
      if ((*rewards)[i]) (*rewards)[i]->Quantity = (*quantities)[i];
  }
  return rewards;
}

// Turns a paid claim into a popup in three steps: look up the configured rewards for the kind,
// merge them with the server's data in ClaimRewards, then publish the popup and the done notice.
// An OK answer without data is still valid and shows the configured rewards as they are.
void C_LShoreHold::OnClaimAnswer(int32_t kind, int32_t mapId, ClaimAnswer answer) {
  if (IsDestroyed() || !answer || answer->ReturnCode != ReturnCode::OK) return;
  const Ref<RS::ClaimRewardsResponseData>& data = answer->Data;
  // Says whether the answer was made locally. It selects the configured table for the chest, boss
  // and all-stars claims and is handed on to the popup.
  const bool local = answer->IsLocal;
  // A download answer with neither items nor quantities has nothing to show. The done notice still
  // goes out, so the episode's reward panel redraws itself.
  if (kind == kDownload && (!data || (!data->RewardItems && !data->QuantityReward))) {
    SocketO->OnShoreholdClaimDone->Publish(mapId);
    return;
  }
  // Stays the fallback list: ClaimRewards reads it when the server named no items of its own, and
  // copies it, so the configuration is not changed by the popup.
  List<Ref<CM::RewardItem>> configured;
  switch (kind) {
    case kNodeChest:
      configured = ConfigDataHelper::GetShoreholdClaimZDIdById(mapId, local);
      break;
    case kBoss:
      configured = ConfigDataHelper::GetShoreholdClaimBossById(mapId, local);
      break;
    case kAllStars:
      configured = ConfigDataHelper::GetShoreholdClaimStarById(mapId, local);
      break;
    default:
      // The download's gold is the offline table's, whoever answered.
      configured = ConfigDataHelper::GetShoreholdClaimDownloadById(mapId, true);
      break;
  }
  std::optional<List<Ref<CM::RewardItem>>> rewards = ClaimRewards(data, configured);
  if (!rewards) {
    Debug::LogWarning("C_LShoreHold: a claim's quantities outnumber its rewards; nothing is shown");
    return;
  }
  switch (kind) {
    case kNodeChest: {
      // The node id leads to a chest id and that to the chest's item, whose model the popup shows.
      // If no item is found, the name stays unset and SetUpChestReward picks its fallback.
      Str model;
      if (Ref<CM::BattleChestItem> chest =
              ConfigDataHelper::GetBattleChestItemById(ConfigDataHelper::GetChestIdClaimReward369(mapId)))
        model = chest->Model;
      SetUpChestReward(*rewards, Note("reward_kill_special_boss"), local, nullptr, model);
      SocketO->ShowPopupChestReward->Publish(chestReward);
      break;
    }
    case kBoss:
      SetUpChestReward(*rewards, Note("reward_kill_special_boss"), local, nullptr, Str(""));
      SocketO->ShowPopupChestReward->Publish(chestReward);
      break;
    case kAllStars:
      SetUpChestReward(*rewards, Note("reward_get_stars"), local, nullptr, Str("LegendaryChest"));
      SocketO->ShowPopupChestReward->Publish(chestReward);
      break;
    default:
      // The download's gold is shown in the plain reward popup, so chestReward is left untouched.
      SocketO->ShowPopupReward->Publish(*rewards, local);
      break;
  }
  // Published after the popup for every kind that gets this far. A reward panel reacts if the id
  // equals its own episode, and then reads the claim state again to decide what to offer next.
  SocketO->OnShoreholdClaimDone->Publish(mapId);
}

// Serves both refused claims, which bring an answer, and failed ones, which bring null. One return
// code gets a popup, but the notice goes out in every case, since the pressed button has lost its
// listener and gets it back through this event.
void C_LShoreHold::OnClaimNotPaid(int32_t kind, int32_t mapId, ClaimAnswer answer) {
  if (IsDestroyed()) return;
  // 641: the server could not be reached for this claim.
  if (answer && answer->ReturnCode == ReturnCode::OfflineMode)
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  OnShoreholdClaimFailed.Publish(kind, mapId);
}

// ---- the free-gold crate -----------------------------------------------------------------------

namespace {

// Screens that pay their own video rewards: a video finished while one is open is not the crate's.
const char* const kVideoOwners[] = {"E_LQuest",         "E_LArsenal",       "E_LArsenalAccessory",
                                    "E_LArsenalShield", "E_LArsenalTurret", "E_LArsenalSupporter",
                                    "E_LShopCash",      "E_LShopCash_New",  "E_LSlotMachine",
                                    "E_LPopupEnergy",   "E_LSelectMap"};

// The free-gold request on its way, shared by its delegate like ShoreholdClaimCall. It holds the
// set and the ad unit, so the worker does not need the map.
struct FreeGoldCall {
  Ref<SocketI_LShoreHold> in;
  Str unit;
  ClaimAnswer Run() { return in->AdRewardFreeGold->Call(unit); }
};

}  // namespace

// Starts a video if one is loaded. Nothing is paid here: the gold is requested in
// OnVideoRewardedMain once the ad manager reports the video as rewarded.
void C_LShoreHold::HandleCrateBtnClicked() {
  // A press carried over from the scene's loading is not the player's.
  if (Time::TimeSinceLevelLoad() < 1.0f) return;
  // Logged before the check for a loaded video, so a press that ends in the no-ads popup is
  // counted too.
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::AdClick);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideo(AdmobManager::RewardedVideoType::Other);
    return;
  }
  // Without a loaded video the player is told so, and one is requested to give a later press
  // something to show. The popup also appears when there is no ad manager, and then nothing is
  // requested.
  SocketO->ShowPopupOk->Publish(VelmorExtensions::ToUpperFirst(PopupContent::NoAds()));
  if (ads) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
}

// Links the map to the ad manager's events once. adsLinked_ guards against a second registration,
// which would run the reward handler twice for one video. It is set only after the manager was
// found, so a call that came too early can be repeated.
void C_LShoreHold::AdsAddListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || adsLinked_) return;
  Ref<C_LShoreHold> self = SelfRef(this);
  ads->OnVideoRequest.AddListener(Bind<&C_LShoreHold::OnVideoRequest>(self));
  // Loaded and failed share one handler, because either way the waiting is over and the crate's
  // loading sign goes off.
  ads->OnVideoLoaded.AddListener(Bind<&C_LShoreHold::OnVideoLoadedOrFailed>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&C_LShoreHold::OnVideoLoadedOrFailed>(self));
  ads->OnVideoRewarded.AddListener(Bind<&C_LShoreHold::OnVideoRewarded>(self));
  adsLinked_ = true;
}

// Mirrors AdsAddListener: each listener is rebuilt from the same method and object so that the
// event can find the one to remove. An event added there needs its line here as well.
void C_LShoreHold::AdsRemoveListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsLinked_) return;
  Ref<C_LShoreHold> self = SelfRef(this);
  ads->OnVideoRequest.RemoveListener(Bind<&C_LShoreHold::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&C_LShoreHold::OnVideoLoadedOrFailed>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&C_LShoreHold::OnVideoLoadedOrFailed>(self));
  ads->OnVideoRewarded.RemoveListener(Bind<&C_LShoreHold::OnVideoRewarded>(self));
  adsLinked_ = false;
}

// The ad events may come from another thread: the screen is touched on the main loop only.
void C_LShoreHold::OnVideoLoadedOrFailed() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LShoreHold::OnVideoLoadedOrFailedMain>(SelfRef(this)));
}

// Runs later than the event that queued it, so the map may have been destroyed in between and is
// checked here rather than before queueing.
void C_LShoreHold::OnVideoLoadedOrFailedMain() {
  if (!IsDestroyed() && CrateLoading) CrateLoading->SetActive(false);
}

void C_LShoreHold::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LShoreHold::OnVideoRewardedMain>(SelfRef(this)));
}

// Tells whether a finished video belongs to another screen, by comparing the names of the objects
// beside this one under the same parent with kVideoOwners. A destroyed map or a missing set also
// answers true, which makes the caller stop.
bool C_LShoreHold::OtherLayer() const {
  if (IsDestroyed() || !SocketI) return true;
  Transform* parent = GetGameObject()->GetTransform()->ParentPtr();
  // Without a parent there are no neighbouring layers, so the video counts as the crate's.
  if (!parent) return false;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    Ref<Transform> child = parent->GetChild(i);
    if (!child || child->GetGameObject()->IsDestroyed()) continue;
    // The match is on the exact object name, so a layer that is renamed must be renamed in
    // kVideoOwners too.
    const std::string& name = child->GetGameObject()->Name();
    for (const char* owner : kVideoOwners)
      if (name == owner) return true;
  }
  return false;
}

// Asks the server for the crate's gold. The operation name carries no id, as there is one crate,
// and no callback for a failed request is given here.
void C_LShoreHold::OnVideoRewardedMain() {
  if (OtherLayer()) return;
  auto call = std::make_shared<FreeGoldCall>();
  call->in = SocketI;
  call->unit = ConfigDataHelper::GetAdUnitFreeCrate();
  ServerCall::Start<SocketO_LShoreHold, ClaimAnswer>(SelfRef(this), "AdRewardFreeGold", SocketO,
                                                     Delegate<ClaimAnswer()>(Bind<&FreeGoldCall::Run>(call)),
                                                     Bind<&C_LShoreHold::OnFreeGoldAnswer>(this));
}

// Shows the gold granted for a finished video. The answer's data is also kept in FreeGoldReward,
// and without quantities in it no popup is shown.
void C_LShoreHold::OnFreeGoldAnswer(ClaimAnswer answer) {
  if (IsDestroyed() || !answer) return;
  FreeGoldReward = answer->Data;
  // Only the quantities are passed on, wrapped in a new response without items. ClaimRewards
  // therefore takes the items from the configured free-gold list, even if the answer named some
  // itself.
  if (!FreeGoldReward || !FreeGoldReward->QuantityReward) return;
  // Copies with the server's quantities: the configured list serves the next video.
  std::optional<List<Ref<CM::RewardItem>>> rewards = ClaimRewards(
      New<RS::ClaimRewardsResponseData>(FreeGoldReward->QuantityReward), ConfigDataHelper::GetListRewardFreeGold());
  if (!rewards) return;
  SocketO->ShowPopupReward->Publish(*rewards, answer->IsLocal);
}

// ---- the reward panel --------------------------------------------------------------------------

namespace LCampaign {

// Takes the parts shared with the open episode's area and registers for the map's three notices.
// The listeners are bound to this panel directly, so Unsubscribe and OnDestroy have to remove them
// before the panel goes away.
void MapRewardPanel::InitRef(const Ref<GameObject>& questPanelOnSelectArena, C_LShoreHold* map,
                             const std::array<Ref<Image>, 2>& questIconOnSelectArena,
                             const std::array<Ref<Text>, 2>& questTextOnSelectArena) {
  QuestPanelOnSelectArena = questPanelOnSelectArena;
  c_LShoreHold = map;
  QuestIconOnSelectArena = questIconOnSelectArena;
  QuestTextOnSelectArena = questTextOnSelectArena;
  Show(QuestPanelOnSelectArena, false);
  // Without a map nothing is registered and subscribed_ keeps its value, so the later Unsubscribe
  // has nothing to undo.
  if (!c_LShoreHold) return;
  c_LShoreHold->SocketO->OnGetShoreholdProcessDone->AddListener(Bind<&MapRewardPanel::CheckAndShowMapReward>(this));
  c_LShoreHold->SocketO->OnShoreholdClaimDone->AddListener(Bind<&MapRewardPanel::OnShoreholdClaimDone>(this));
  c_LShoreHold->OnShoreholdClaimFailed.AddListener(Bind<&MapRewardPanel::OnShoreholdClaimFailed>(this));
  // Covers the two SocketO notices only. The failure listener is outside it and is removed in
  // OnDestroy.
  subscribed_ = true;
}

// May be called repeatedly: the flag makes the second call from OnDestroy after OnDisable do
// nothing. A map that is already destroyed is not touched.
void MapRewardPanel::Unsubscribe() {
  if (!subscribed_ || !c_LShoreHold || c_LShoreHold->IsDestroyed()) return;
  subscribed_ = false;
  if (c_LShoreHold->SocketO->OnGetShoreholdProcessDone)
    c_LShoreHold->SocketO->OnGetShoreholdProcessDone->RemoveListener(
        Bind<&MapRewardPanel::CheckAndShowMapReward>(this));
  if (c_LShoreHold->SocketO->OnShoreholdClaimDone)
    c_LShoreHold->SocketO->OnShoreholdClaimDone->RemoveListener(Bind<&MapRewardPanel::OnShoreholdClaimDone>(this));
}

void MapRewardPanel::OnEnable() {
  // Drawn again shortly after each activation, once the cell around it has settled.
  std::weak_ptr<MapRewardPanel> weak = SelfRef(this).Shared();
  // The delay holds a weak pointer, so it does not keep a removed panel alive, and the panel is
  // checked again when the time is up.
  Tween::DelayedCall(GetGameObject(), 0.1f, [weak] {
    if (std::shared_ptr<MapRewardPanel> panel = weak.lock(); panel && !panel->IsDestroyed())
      panel->CheckAndShowMapReward();
  });
}

void MapRewardPanel::OnDisable() {
  // The two notices are not heard again once the panel was hidden: its activation redraws it.
  Unsubscribe();
}

// The failure listener stays through a mere hiding of the panel and is removed only here. A claim
// refused while the panel is hidden can thus still give the button its listener back.
void MapRewardPanel::OnDestroy() {
  Unsubscribe();
  if (c_LShoreHold && !c_LShoreHold->IsDestroyed())
    c_LShoreHold->OnShoreholdClaimFailed.RemoveListener(Bind<&MapRewardPanel::OnShoreholdClaimFailed>(this));
}

void MapRewardPanel::HidenMapReward() {
  Show(QuestPanel, false);
  if (rewardButton) rewardButton->GetGameObject()->SetActive(false);
}

void MapRewardPanel::PaintLine(size_t line, bool claimed) {
  if (QuestText[line]) QuestText[line]->color = claimed ? c_LShoreHold->CompletedColor : c_LShoreHold->UncompletedColor;
  if (QuestIcon[line]) {
    QuestIcon[line]->sprite = IconChest[claimed ? 1 : 0];
    QuestIcon[line]->color = claimed ? kIconClaimed : kIconOpen;
  }
}

// Decides what the panel offers, in a fixed order: the download gold, then the boss reward, then
// the all-stars reward, and the plain quest list if none of them is open. It reads the stored
// state afresh each time, so every notice and every activation can simply call it again.
void MapRewardPanel::CheckAndShowMapReward() {
  if (IsDestroyed() || !c_LShoreHold || c_LShoreHold->IsDestroyed()) return;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Hidden before the mode is looked at, so the shared panel also disappears in modes that have no
  // such rewards.
  Show(QuestPanelOnSelectArena, false);
  if (!player || (player->ModeType != ModeType::ShoreHold && player->ModeType != ModeType::BossShoreHold)) return;
  // The claim button is set once to where it ends, never switched off and on again.
  const int32_t e = EpisodeID();
  // The all-stars line names the episode's own full count.
  const std::string allStars = std::to_string(C_LShoreHold::GetAllStars(e));
  // This is the goal and not the player's progress: an episode with 30 stars in all reads "30/30"
  // whatever was earned.
  if (QuestText[1]) QuestText[1]->SetText(Str(allStars + "/" + allStars));
  // The download gold comes first and ends the method, so the quest lines are not repainted while
  // it is offered. It needs an amount above or below zero, the stored flag for this episode, and
  // no earlier press remembered in hasDownloadMapReward.
  if (ConfigDataHelper::GetGoldShoreholdClaimDownloadById(e, true) != 0 &&
      C_DataManager::GetClaimDownloadMapReward(e) && !hasDownloadMapReward) {
    if (rewardButton) rewardButton->GetGameObject()->SetActive(false);
    Show(QuestPanel, false);
    if (downloadMapRewardBtn) downloadMapRewardBtn->GetGameObject()->SetActive(true);
    ShowRewardButton2(RewwardButtonType::DownloadMap);
    return;
  }
  // Both states are read once and used for the colours of the lines as well as for the choice of
  // the button, so the two agree within one redraw.
  const bool bossClaimed = C_DataManager::GetClaimBossReward(e);
  const bool starsClaimed = C_DataManager::GetClaimStarReward(e);
  PaintLine(0, bossClaimed);
  PaintLine(1, starsClaimed);
  const bool boss = HasBossQuest(e);
  if (campaignMapItem)
    if (Ref<MapEpisodeItem> item = campaignMapItem->GetComponent<MapEpisodeItem>()) item->ShowBossQuest(boss);
  // A reward is open when its goal is reached and it has not been claimed yet. The stars may
  // exceed the full count without closing the offer.
  const bool bossOpen = C_DataManager::IsRePlayBossMode(e) && !bossClaimed;
  const bool starsOpen = c_LShoreHold->GetTotalPreStar(e) >= C_LShoreHold::GetAllStars(e) && !starsClaimed;
  // One button serves both rewards. If both are open it claims the boss first; the redraw after
  // that claim finds bossOpen false and sets the button to the all-stars reward.
  if (bossOpen || starsOpen) {
    ShowRewardButton(bossOpen ? RewwardButtonType::KillAllBot : RewwardButtonType::GetAllStar);
    // The claim button took the quest panel's place; the episode item shows its quest lines again
    // while it is the open one.
    if (campaignMapItem)
      if (Ref<MapEpisodeItem> item = campaignMapItem->GetComponent<MapEpisodeItem>()) item->CheckAndSetQuestPanel();
  } else {
    Show(QuestPanel, true);
    if (rewardButton) rewardButton->GetGameObject()->SetActive(false);
  }
}

// Points the shared claim button at one reward and hides the quest list behind it. The button is
// hidden when both rewards are claimed already.
void MapRewardPanel::ShowRewardButton(RewwardButtonType type) {
  const int32_t e = EpisodeID();
  if (rewardButton) {
    rewardButton->GetGameObject()->SetActive(
        !(C_DataManager::GetClaimBossReward(e) && C_DataManager::GetClaimStarReward(e)));
    // Each redraw comes through here, so the old listeners must go first. Otherwise they would
    // pile up, and one press would claim several times or claim the wrong reward.
    rewardButton->onClick.RemoveAllListeners();
    if (type == RewwardButtonType::GetAllStar)
      rewardButton->onClick.AddListener(UiCall<>::Bind<&MapRewardPanel::OnGetAllStarReward>(SelfRef(this)));
    else if (type == RewwardButtonType::KillAllBot)
      rewardButton->onClick.AddListener(UiCall<>::Bind<&MapRewardPanel::OnKillAllBossReward>(SelfRef(this)));
  }
  Show(QuestPanel, false);
}

// Handles the download button alone; any other type is ignored. The old listener is cleared for
// the same reason as in ShowRewardButton.
void MapRewardPanel::ShowRewardButton2(RewwardButtonType type) {
  if (type != RewwardButtonType::DownloadMap || !downloadMapRewardBtn) return;
  downloadMapRewardBtn->onClick.RemoveAllListeners();
  downloadMapRewardBtn->onClick.AddListener(UiCall<>::Bind<&MapRewardPanel::OnDownloadMapReward>(SelfRef(this)));
}

// Paints the line as claimed before the server has answered and empties the button, so further
// presses send nothing. If the claim is not paid, OnShoreholdClaimFailed redraws the panel from
// the stored state, which takes the colours back and sets the listener again.
void MapRewardPanel::OnKillAllBossReward() {
  if (QuestIcon[0]) QuestIcon[0]->color = kIconClaimed;
  if (QuestText[0] && c_LShoreHold) QuestText[0]->color = c_LShoreHold->CompletedColor;
  if (rewardButton) rewardButton->onClick.RemoveAllListeners();
  if (c_LShoreHold && !c_LShoreHold->IsDestroyed()) c_LShoreHold->GetShoreholdClaimBoss(EpisodeID());
}

void MapRewardPanel::OnGetAllStarReward() {
  if (QuestIcon[1]) QuestIcon[1]->color = kIconClaimed;
  if (QuestText[1] && c_LShoreHold) QuestText[1]->color = c_LShoreHold->CompletedColor;
  // Must come before the request. Offline, GetShoreholdClaimStar publishes the failure from within
  // the call, and the redraw that follows adds the listener again; clearing afterwards would
  // remove that one.
  if (rewardButton) rewardButton->onClick.RemoveAllListeners();
  if (c_LShoreHold && !c_LShoreHold->IsDestroyed()) c_LShoreHold->GetShoreholdClaimStar(EpisodeID());
}

// Sends the download claim and moves the panel on to its next offer without waiting for the
// answer.
void MapRewardPanel::OnDownloadMapReward() {
  if (downloadMapRewardBtn) downloadMapRewardBtn->onClick.RemoveAllListeners();
  if (c_LShoreHold && !c_LShoreHold->IsDestroyed()) c_LShoreHold->GetShoreholdClaimDownload(EpisodeID(), 2);
  // Called directly for its delayed redraw. When that runs 0.1 s later, hasDownloadMapReward is
  // set, so the download branch is passed over and the boss and star quests appear.
  OnEnable();
  hasDownloadMapReward = true;
  if (downloadMapRewardBtn) downloadMapRewardBtn->GetGameObject()->SetActive(false);
}

// Every panel hears each paid claim and answers to its own episode's id. The redraw comes first,
// as it may switch the download button on, and the button's amount and visibility are settled
// after it.
void MapRewardPanel::OnShoreholdClaimDone(int32_t id) {
  if (id != EpisodeID() || IsDestroyed()) return;
  CheckAndShowMapReward();
  const int32_t gold = ConfigDataHelper::GetGoldShoreholdClaimDownloadById(id, true);
  if (downloadMapRewardBtnTxt) downloadMapRewardBtnTxt->SetText(Str(std::to_string(gold)));
  // Only a button that is still showing is adjusted, so this line can hide it but does not bring
  // back one that the press has hidden.
  if (Shown(downloadMapRewardBtn))
    downloadMapRewardBtn->GetGameObject()->SetActive(C_DataManager::GetActiveClaimDownloadMapReward(id) && gold != 0);
}

void MapRewardPanel::OnShoreholdClaimFailed(int32_t kind, int32_t id) {
  // A node chest's id is a battle id, not an episode.
  if (kind == kNodeChest || id != EpisodeID() || IsDestroyed()) return;
  // The button the press emptied gets its listener back; a download gold not taken is offered again.
  if (kind == kDownload) hasDownloadMapReward = false;
  // The redraw reads the claim state again, which also undoes the colours that the press had
  // painted in advance.
  CheckAndShowMapReward();
}

}  // namespace LCampaign

// ---- an episode cell's name and progress -------------------------------------------------------

namespace LCampaign {

namespace {
// Rounds to the nearest whole percent: 0.256 becomes "26%" instead of being cut to 25.
Str Percent(float value) { return Str(std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%"); }
void SetActive(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void Paint(const Ref<Text>& t, Color c) {
  if (t) t->color = c;
}
// Null for a missing object as well as for one without a rect. The size and place helpers here
// check for that, so optional parts of a cell may be left unset.
RectTransform* RectOf(const Ref<GameObject>& g) { return g ? RectTransform::Of(g->GetTransform().Get()) : nullptr; }
float WidthOf(const Ref<GameObject>& g) {
  const RectTransform* r = RectOf(g);
  return r ? r->Width() : 0;
}
void SetWidth(const Ref<GameObject>& g, float width) {
  if (RectTransform* r = RectOf(g)) r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
}
// Under `parent` at `at` (its own place in the parent, not where it was on screen).
void MoveUnder(const Ref<GameObject>& g, const Ref<GameObject>& parent, Vector3 at) {
  if (!g || !parent) return;
  // The false keeps the object's local values instead of its place on screen; the anchored
  // position is then set explicitly.
  g->GetTransform()->SetParent(parent->GetTransform(), false);
  if (RectTransform* r = RectOf(g)) r->SetAnchoredPosition3D(at);
}
void PlaceAt(const Ref<GameObject>& g, Vector3 at) {
  if (RectTransform* r = RectOf(g)) r->SetAnchoredPosition3D(at);
}
// While the fitter is on, the text's rect follows its content. It has to be off before a stored
// size is put back.
void FitText(const Ref<Text>& t, bool on) {
  if (!t) return;
  if (Ref<ContentSizeFitter> fitter = t->GetGameObject()->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(on);
}
bool Visible(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }

// The layout of this template's episode strip and its open cell: where the selected cell's strip
// starts, the open strip's width, the room after the last cell, and the reward panel's places.
constexpr float kStripLeft = 40;
// A provisional width that gives the row ample room while a cell opens. SettleOpenStrip replaces
// it with the width that the cells really need.
constexpr float kOpenStripWidth = 15000;
constexpr float kOpenStripTail = 135, kClosedStripTail = 80;
const Vector3 kOpenRewardPanelAt{0, 0, 0};
const Vector3 kClosedRewardPanelAt{0, -110, 0};
const Vector3 kClosedRewardButtonAt{0, -50, 0};
constexpr float kOpenDelay = 0.1f, kOpenTweenSeconds = 0.5f;
}  // namespace

void MapEpisodeItem::InitRef(const Ref<GameObject>& bgCloseMap, const Ref<GameObject>& bgOpenMap,
                             const Ref<GameObject>& listImage, const Ref<GameObject>& selectMapScrollViewArena,
                             const Ref<Text>& starValueOnTitle,
                             const Ref<HorizontalLayoutGroup>& toggleGroupLayoutGroup,
                             C_LCampaign_RightPanel* rightPanel, C_LShoreHold* map,
                             const Ref<GameObject>& lastEpisodeItem, const Ref<UiSprite>& bgImage,
                             ::ToggleGroup* toggleGroup) {
  BGCloseMap = bgCloseMap;
  BGOpenMap = bgOpenMap;
  ListImage = listImage;
  SelectMapScrollViewArena = selectMapScrollViewArena;
  starValueOntitle = starValueOnTitle;
  ToggleGroupLayoutGroup = toggleGroupLayoutGroup;
  rightPlane = rightPanel;
  c_LShoreHold = map;
  LastEpisodeItem = lastEpisodeItem;
  if (backGroundImage && bgImage) backGroundImage->sprite = bgImage;
  if (toggleButton && toggleGroup) toggleButton->SetGroup(toggleGroup);
  ToggleGroup = ToggleGroupLayoutGroup ? ToggleGroupLayoutGroup->GetGameObject() : nullptr;
  // Needs both backgrounds, as do Open and OnEpisodeDeselect, which swap them as a pair.
  if (BGCloseMap && BGOpenMap) BGOpenMap->SetActive(true);
  // The width by which a cell grows when chosen. It is measured once here and added to the closed
  // width in Open.
  if (RectTransform* arena = RectOf(SelectMapScrollViewArena)) SelectMapArenaMaskwidth = arena->Width();
  // The closed sizes are recorded before any opening, because the fitters change them while the
  // cell is open. OnEpisodeDeselect puts these values back.
  for (size_t i = 0; i < contenRewardTxt.size(); ++i)
    if (RectTransform* r = contenRewardTxt[i] ? RectOf(contenRewardTxt[i]->GetGameObject()) : nullptr)
      closedTextSize_[i] = r->SizeDelta();
  if (contenRewardTxt[0]) closedFontSize_ = contenRewardTxt[0]->fontSize;
  // OnEnable asks for this too, but returns without effect if it ran before the map was set above.
  // The listening_ flag keeps the two calls from registering twice.
  Listen(true);
}

// Adds or removes the progress listener at most once per change of state. Without a living map it
// returns before listening_ is changed, so the flag still tells what was really registered.
void MapEpisodeItem::Listen(bool on) {
  if (!c_LShoreHold || c_LShoreHold->IsDestroyed() || !c_LShoreHold->SocketO->OnGetShoreholdProcessDone) return;
  if (on && !listening_)
    c_LShoreHold->SocketO->OnGetShoreholdProcessDone->AddListener(Bind<&MapEpisodeItem::UpdateStartValue>(this));
  if (!on && listening_)
    c_LShoreHold->SocketO->OnGetShoreholdProcessDone->RemoveListener(Bind<&MapEpisodeItem::UpdateStartValue>(this));
  listening_ = on;
}

void MapEpisodeItem::OnEnable() {
  // Measured from the button, which keeps the closed width, and not from the cell itself, which
  // grows when chosen.
  episodeItemBaseSize = WidthOf(MapButton);
  SetActive(TopBarChoose, false);
  Paint(EpisodeText, Color::White());
  Paint(MapTitleText, Color::White());
  // The opening area begins at the right edge of the closed cell, so it widens away from the
  // button.
  PlaceAt(SelectMapArena, {episodeItemBaseSize, 0, 0});
  // The rank map's strip sits a little lower under its taller top bar.
  toggleGroundValueY = Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode() ? -39.0f : -25.0f;
  Listen(true);
}

// The running bar animations call back into this cell, so they are stopped along with the listener
// when it is hidden.
void MapEpisodeItem::OnDisable() {
  if (StarProcess) Tween::Kill(StarProcess->GetGameObject());
  if (MissionsProcess) Tween::Kill(MissionsProcess->GetGameObject());
  if (starValue) Tween::Kill(starValue->GetGameObject());
  Listen(false);
}

float MapEpisodeItem::Width() const {
  const RectTransform* r = RectTransform::Of(GetTransform().Get());
  return r ? r->Width() : 0;
}

// Adds up the stars of the ten node ids that belong to the episode: episode 3 owns 30 to 39.
int32_t MapEpisodeItem::EpisodeStars() const {
  if (!campaignMapItem || !c_LShoreHold) return 0;
  const int32_t e = campaignMapItem->CurrentZDScore;
  int32_t stars = 0;
  for (int32_t id = e * 10; id <= e * 10 + 9; ++id) stars += c_LShoreHold->GetStar(id);
  return stars;
}

// Counts nodes with at least one star, plus one for the node (e + 1) * 1000. For episode 3 these
// are 30 to 39 and 4000, so the result lies between 0 and 11.
int32_t MapEpisodeItem::PassedStages() const {
  if (!campaignMapItem || !c_LShoreHold) return 0;
  const int32_t e = campaignMapItem->CurrentZDScore;
  int32_t passed = 0;
  for (int32_t id = e * 10; id <= e * 10 + 9; ++id) passed += c_LShoreHold->GetStar(id) > 0;
  return passed + (c_LShoreHold->GetStar((e + 1) * 1000) > 0);
}

void MapEpisodeItem::ShowStars(float value) {
  if (StarProcess) StarProcess->SetFillAmount(value);
  if (starValue) starValue->SetText(Percent(value));
}

void MapEpisodeItem::ShowMissions(float value) {
  if (MissionsProcess) MissionsProcess->SetFillAmount(value);
  if (MissionsValue) MissionsValue->SetText(Percent(value));
}

// Redraws the cell's names, lock and progress; it runs whenever the map's progress has arrived.
// The shown number starts at 1 while the lock text uses the index itself, so for index 3 the title
// reads 4 and the lock text 3.
void MapEpisodeItem::UpdateStartValue() {
  const int32_t e = campaignMapItem ? campaignMapItem->CurrentZDScore : 0;
  if (EpisodeText)
    EpisodeText->SetText(
        Str(ConfigDataHelper::GetShoreHoldNameCampaignNumber().ValueOr("") + " " + std::to_string(e + 1)));
  if (EpisodeTextLock)
    EpisodeTextLock->SetText(
        Str(ConfigDataHelper::GetShoreHoldNameCampaignLock().ValueOr("") + " " + std::to_string(e)));
  if (MapTitleText) MapTitleText->SetText(InvariantCase::ToUpper(ConfigDataHelper::GetShoreHoldNameCampaign(e)));
  // An episode under construction gets its names and nothing more; its lock and progress parts
  // stay as they are.
  if (isUnderConstructionMap) return;
  // Open needs both the player's progress and a toggle that can be pressed. Either one missing
  // shows the episode as locked.
  const bool reached = Config::PlayerData && Config::PlayerData->ShoreHoldScore >= e;
  const bool open = reached && toggleButton && toggleButton->interactable;
  // What unlocks the episode is told only while it is locked.
  SetActive(EpisodeTextLock ? EpisodeTextLock->GetGameObject() : nullptr, !open);
  // The bars are set back to zero, so a cell that was drawn as open before does not keep its old
  // progress.
  if (!open) {
    SetActive(rewardLock, false);
    SetActive(NextMap, false);
    SetActive(processPanel, false);
    ShowStars(0);
    ShowMissions(0);
    return;
  }
  SetActive(processPanel, true);
  // The bars fill from nothing at one speed: a full star bar in 2 s, a full stage bar in 4 s.
  const int32_t stars = EpisodeStars(), allStars = C_LShoreHold::GetAllStars(e);
  if (stars <= allStars) {
    // The duration is the share times 2, which gives the even speed: 15 of 30 stars is 0.5 and
    // takes one second. With no stars the bar is left at the zero written below and no animation
    // starts.
    const float to = static_cast<float>(stars) / static_cast<float>(allStars);
    ShowStars(0);
    if (StarProcess && to > 0)
      Tween::Value(StarProcess->GetGameObject(), 0.0f, to, to * 2.0f,
                   Delegate<void(float)>(Bind<&MapEpisodeItem::ShowStars>(this)));
  } else if (StarProcess) {
    StarProcess->SetFillAmount(0);
  }
  // The boss counts as one stage more.
  const float passed = static_cast<float>(PassedStages()) / static_cast<float>(C_LShoreHold::GetStageCount(e) + 1);
  // Written directly as well, because without a passed stage no animation follows to set the text.
  // Five passed out of nine stages and the boss is 0.5 and fills in two seconds.
  ShowMissions(0);
  if (MissionsProcess && passed > 0)
    Tween::Value(MissionsProcess->GetGameObject(), 0.0f, passed, passed * 4.0f,
                 Delegate<void(float)>(Bind<&MapEpisodeItem::ShowMissions>(this)));
}

// Entered with the toggle's new state. The next-map mark belongs to the closed look, so it is
// switched before the opening or closing begins; MapEpisodeRankItem shows it again in both of its
// own handlers.
void MapEpisodeItem::MapItemValueChange(bool selected) {
  IsSelected = selected;
  SetActive(NextMap, !selected);
  if (selected)
    OnEpisodeSelected();
  else
    OnEpisodeDeselect();
}

void MapEpisodeItem::OnEpisodeSelected() {
  // The delayed steps below test this flag when they run. A cell closed within the 0.1 s therefore
  // neither moves the shared parts nor opens.
  isSelectMap = true;
  // Redrawn first, because ClampRewards later decides by which reward buttons are visible.
  if (mapQuest) mapQuest->CheckAndShowMapReward();
  // A moment later, once the reward panel has settled: the title's tally, the reward buttons kept
  // on the cell, the reward panel into the shared list, and the opening.
  Tween::DelayedCall(GetGameObject(), kOpenDelay, Delegate<void()>(Bind<&MapEpisodeItem::ShowTotalStars>(this)));
  Tween::DelayedCall(GetGameObject(), kOpenDelay, Delegate<void()>(Bind<&MapEpisodeItem::Open>(this)));
}

void MapEpisodeItem::ShowTotalStars() {
  if (!isSelectMap) return;
  // The tally is a title only: a failure to write it leaves the opening to go on.
  try {
    if (starValueOntitle && c_LShoreHold && Config::PlayerData) {
      // The tally is that of the player's current episode, with the same ten ids as in
      // EpisodeStars, and not of this cell's own index.
      const int32_t e = Config::PlayerData->CurrentShoreHoldScore;
      int32_t stars = 0;
      for (int32_t id = e * 10; id <= e * 10 + 9; ++id) stars += c_LShoreHold->GetStar(id);
      starValueOntitle->SetText(Str(InvariantCase::ToUpper(UITextContent::GetI2(Str("total_stars"))).ValueOr("") +
                                    ": " + std::to_string(stars) + "/" + std::to_string(C_LShoreHold::GetAllStars(e))));
    }
  } catch (const std::exception& ex) {
    Debug::LogWarning(std::string("MapEpisodeItem: the star tally could not be shown: ") + ex.what());
  }
  // The buttons have to leave the reward panel before it is moved on the next line, or they would
  // travel into the shared list with it.
  ClampRewards(true);
  MoveUnder(rewardPanelRect, ListImage, kOpenRewardPanelAt);
}

// Moves the reward buttons between the cell and the reward panel, and switches between quest name
// and quest panel to match. If neither button is visible, nothing is moved or switched in either
// direction.
void MapEpisodeItem::ClampRewards(bool open) {
  clampReward = Visible(rewardButton) || Visible(mapDownloadRewardButton);
  if (!clampReward) return;
  if (open) {
    // The buttons stay on the cell, where they were on screen, while the panel goes to the list.
    for (const Ref<GameObject>& button : {rewardButton, mapDownloadRewardButton})
      if (button && MapButton) button->GetTransform()->SetParent(MapButton->GetTransform(), true);
    SetActive(questName, false);
    SetActive(questPanel, true);
  } else {
    for (const Ref<GameObject>& button : {rewardButton, mapDownloadRewardButton})
      MoveUnder(button, rewardPanelRect, kClosedRewardButtonAt);
    SetActive(questPanel, false);
    SetActive(questName, true);
  }
}

// Opens the cell: swaps the look, takes the shared map list into its own opening area, and starts
// the widening. The strip's place and width are set again shortly after.
void MapEpisodeItem::Open() {
  // A cell closed again before its opening began stays closed.
  if (!isSelectMap) return;
  for (const Ref<Text>& t : contenRewardTxt) FitText(t, true);
  episodeItemBaseSize = WidthOf(MapButton);
  if (BGCloseMap && BGOpenMap) {
    BGCloseMap->SetActive(false);
    BGOpenMap->SetActive(true);
  }
  SetActive(TopBarChoose, true);
  Paint(EpisodeText, Color::Black());
  Paint(MapTitleText, Color::Black());
  // Without the closed cell and its opening area there is nothing to widen.
  if (!MapButton || !SelectMapArena) return;
  // The target is the closed width plus the list's width: 330 and 1450 give 1780. A cell that is
  // already that wide is not opened a second time.
  const float open = episodeItemBaseSize + SelectMapArenaMaskwidth;
  if (Width() >= open) return;
  // There is one map list for all cells, so the chosen cell takes it out of wherever it was
  // before.
  MoveUnder(SelectMapScrollViewArena, SelectMapArena, {0, 0, 0});
  SetWidth(ToggleGroup, kOpenStripWidth);
  Tween::DelayedCall(GetGameObject(), kOpenDelay, Delegate<void()>(Bind<&MapEpisodeItem::LayOutOpenQuest>(this)));
  // An earlier widening of this cell would go on writing its width next to the new one.
  Tween::Kill(openTweenId_);
  // Starts at nine tenths of the target, for example 1602 of 1780, so most of the growth is
  // immediate. The easing runs a little past the end and comes back.
  openTweenId_ = Tween::Value(GetGameObject(), 0.9f * open, open, kOpenTweenSeconds,
                              Delegate<void(float)>(Bind<&MapEpisodeItem::SetOpenWidth>(this)))
                     .SetEase(Ease::OutBack)
                     .Id();
  // Placed at once so the chosen cell does not wait off to the side, then again in SettleOpenStrip
  // together with the final width.
  PlaceStrip();
  Tween::DelayedCall(GetGameObject(), kOpenDelay, Delegate<void()>(Bind<&MapEpisodeItem::SettleOpenStrip>(this)));
}

// Arranges the quest lines side by side for the wide cell; LayOutClosedQuest is its counterpart
// and has to reset every value changed here.
void MapEpisodeItem::LayOutOpenQuest() {
  if (!isSelectMap) return;
  SetActive(questPanel, true);
  if (titleQuest) {
    titleQuest->alignment = TextAnchor::UpperLeft;
    PlaceAt(titleQuest->GetGameObject(), {0, 20, 0});
  }
  if (contenRewardTxt[0]) contenRewardTxt[0]->fontSize = 27;
  PlaceAt(questLine1, {0, -32, 0});
  // The second line starts 100 units after the first one's text: a text 240 wide puts it at 340.
  // Without a boss quest the first line is hidden and the second takes its place at 0.
  const bool boss = questLine1 && questLine1->ActiveSelf();
  PlaceAt(questLine2,
          {boss && contenRewardTxt[0] ? WidthOf(contenRewardTxt[0]->GetGameObject()) + 100.0f : 0.0f, -32, 0});
  for (const Ref<GameObject>& icon : iconChest)
    if (icon) icon->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  PlaceAt(lineTitle, {135, -14, 0});
  if (RectTransform* r = RectOf(lineTitle)) r->SetSizeDelta({566, 100});
}

void MapEpisodeItem::LayOutClosedQuest() {
  if (titleQuest) {
    titleQuest->alignment = TextAnchor::UpperCenter;
    PlaceAt(titleQuest->GetGameObject(), {0, 43, 0});
  }
  PlaceAt(questLine1, {0, 0, 0});
  // In the narrow cell the lines stand one below the other, and the all-stars line moves up when
  // there is no boss line above it.
  PlaceAt(questLine2, {0, questLine1 && questLine1->ActiveSelf() ? -45.0f : 0.0f, 0});
  // The size is known only after InitRef has recorded it; until then the present font size is
  // kept.
  if (contenRewardTxt[0] && closedFontSize_ > 0) contenRewardTxt[0]->fontSize = closedFontSize_;
  for (const Ref<GameObject>& icon : iconChest)
    if (icon) icon->GetTransform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  PlaceAt(lineTitle, {0, -14, 0});
  if (RectTransform* r = RectOf(lineTitle)) r->SetSizeDelta({295.65f, 100});
}

// Called for each step of the opening. The opening area gets what the button leaves over, so at
// 1780 with a closed width of 330 it is 1450 wide.
void MapEpisodeItem::SetOpenWidth(float width) {
  SetWidth(SelectMapArena, width - episodeItemBaseSize);
  if (RectTransform* self = RectTransform::Of(GetTransform().Get())) {
    self->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
    if (const RectTransform* arena = RectOf(SelectMapArena))
      self->SetSizeWithCurrentAnchors(RectAxis::Vertical, arena->Height());
  }
  // The row is laid out anew at each step, so the neighbours move along with the growing cell.
  if (ToggleGroupLayoutGroup) ToggleGroupLayoutGroup->CalculateLayout();
}

// Shifts the whole row so that the chosen cell begins at kStripLeft, counting the cells before it
// as closed. With a width of 330, spacing of 20 and episode 2 the row goes to 40 - 350 * 2 = -660.
void MapEpisodeItem::PlaceStrip() {
  const float spacing = ToggleGroupLayoutGroup ? ToggleGroupLayoutGroup->spacing : 0.0f;
  PlaceAt(ToggleGroup,
          {kStripLeft - (episodeItemBaseSize + spacing) * static_cast<float>(Episode()), toggleGroundValueY, 0});
}

// Makes the row end a fixed distance after its last cell, measured from that cell's position plus
// half its width. At 3000 with a width of 330 and a tail of 80 the row is 3245 wide.
void MapEpisodeItem::FitStrip(float tail) {
  if (!LastEpisodeItem) return;
  SetWidth(ToggleGroup, LastEpisodeItem->GetTransform()->LocalPosition().x + WidthOf(LastEpisodeItem) / 2 + tail);
}

// Runs after a delay, so a cell closed in the meantime must not pull the row back to the open
// layout.
void MapEpisodeItem::SettleOpenStrip() {
  if (!isSelectMap) return;
  PlaceStrip();
  FitStrip(kOpenStripTail);
}

void MapEpisodeItem::FitClosedStrip() { FitStrip(kClosedStripTail); }

void MapEpisodeItem::OnEpisodeDeselect() {
  // Cleared before anything else: the pending opening steps stop at it, and the redraw below uses
  // it to hide the quest panel.
  isSelectMap = false;
  // A widening still under way would go on and undo the closed width set further down.
  Tween::Kill(openTweenId_);
  for (size_t i = 0; i < contenRewardTxt.size(); ++i)
    if (const Ref<Text>& t = contenRewardTxt[i]) {
      // The fitter is switched off first, since it would otherwise replace the size restored on
      // the next line.
      FitText(t, false);
      if (RectTransform* r = RectOf(t->GetGameObject())) r->SetSizeDelta(closedTextSize_[i]);
    }
  // Remembered now and written back at the end, so the row stays where the player left it while
  // its cells are laid out again.
  const float stripX = ToggleGroup ? RectOf(ToggleGroup)->AnchoredPosition().x : 0.0f;
  // Has to precede ClampRewards, which looks at the buttons that this redraw shows or hides.
  if (mapQuest) mapQuest->CheckAndShowMapReward();
  episodeItemBaseSize = WidthOf(MapButton);
  ClampRewards(false);
  MoveUnder(rewardPanelRect, MapButton, kClosedRewardPanelAt);
  if (BGCloseMap && BGOpenMap) {
    BGCloseMap->SetActive(true);
    BGOpenMap->SetActive(false);
  }
  SetActive(TopBarChoose, false);
  if (rightPlane) SetActive(rightPlane->rightPanel, false);
  Paint(EpisodeText, Color::White());
  Paint(MapTitleText, Color::White());
  // Narrows only a cell that was really widened. One closed before its opening started still has
  // its closed width and skips this part; the margin of one unit absorbs rounding.
  if (MapButton && std::fabs(Width() - episodeItemBaseSize) > 1.0f) {
    SetWidth(SelectMapArena, 0);
    if (RectTransform* self = RectTransform::Of(GetTransform().Get()))
      self->SetSizeWithCurrentAnchors(RectAxis::Horizontal, episodeItemBaseSize);
    if (ToggleGroupLayoutGroup) ToggleGroupLayoutGroup->CalculateLayout();
    if (c_LShoreHold) c_LShoreHold->DeSelectButtonClick();
    LayOutClosedQuest();
    // Delayed so that the new layout has moved the last cell before its position is used for the
    // row's width.
    Tween::DelayedCall(GetGameObject(), kOpenDelay, Delegate<void()>(Bind<&MapEpisodeItem::FitClosedStrip>(this)));
    PlaceAt(ToggleGroup, {stripX, toggleGroundValueY, 0});
  }
  if (rightPlane) rightPlane->MoveRightPanel(false);
}

// Answers a press on an unfinished episode with a popup and then releases the toggle. A call with
// false returns at once, so releasing it does not bring the popup up again.
void MapEpisodeItem::ShowPopupUnderConstruction(bool isOn) {
  if (!isOn || !c_LShoreHold || c_LShoreHold->IsDestroyed()) return;
  c_LShoreHold->SocketO->ShowPopupOk->Publish(PopupContent::under_Construction_Content());
  std::weak_ptr<MapEpisodeItem> weak = SelfRef(this).Shared();
  // The weak pointer lets the cell be removed during these 0.2 s without the delay keeping it
  // alive.
  Tween::DelayedCall(GetGameObject(), 0.2f, [weak] {
    if (auto item = weak.lock(); item && !item->IsDestroyed()) item->SwitchOff();
  });
}

void MapEpisodeItem::SwitchOff() {
  if (toggleButton) toggleButton->SetIsOn(false);
}

// Lets the reward panel's redraw bring the quest lines back on an open cell and hide them on a
// closed one.
void MapEpisodeItem::CheckAndSetQuestPanel() { SetActive(questPanel, isSelectMap); }

void MapEpisodeItem::ShowBossQuest(bool shown) {
  // Returns when nothing changes, so frequent redraws do not rearrange the lines. On a real change
  // the whole quest block is laid out again, because the place of the second line depends on the
  // first.
  if (!questLine1 || questLine1->ActiveSelf() == shown) return;
  questLine1->SetActive(shown);
  if (isSelectMap)
    LayOutOpenQuest();
  else
    LayOutClosedQuest();
}

namespace {
// "{minutes}m{seconds}s" in whole units, without leading zeros.
std::string PlainTime(int32_t seconds) {
  // For example 75 gives "1m15s" and 65 gives "1m5s".
  return std::to_string(seconds / 60) + "m" + std::to_string(seconds % 60) + "s";
}
void ShowAt(const Ref<GameObject>& g, Vector3 at) {
  if (!g) return;
  g->SetActive(true);
  if (RectTransform* r = RectTransform::Of(g->GetTransform().Get())) r->SetAnchoredPosition3D(at);
}
}  // namespace

// Works like Listen, with a flag of its own, because the rank records arrive through a different
// notice than the progress.
void MapEpisodeRankItem::ListenRank(bool on) {
  if (!c_LShoreHold || c_LShoreHold->IsDestroyed() || !c_LShoreHold->SocketO->OnGetShoreholdRankInfoDone) return;
  if (on && !rankListening_)
    c_LShoreHold->SocketO->OnGetShoreholdRankInfoDone->AddListener(Bind<&MapEpisodeRankItem::UpdateRankInfo>(this));
  if (!on && rankListening_)
    c_LShoreHold->SocketO->OnGetShoreholdRankInfoDone->RemoveListener(Bind<&MapEpisodeRankItem::UpdateRankInfo>(this));
  rankListening_ = on;
}

void MapEpisodeRankItem::OnEnable() {
  // The base part measures the closed width and registers for the progress; the rank listener
  // comes on top of it.
  MapEpisodeItem::OnEnable();
  ListenRank(true);
}

void MapEpisodeRankItem::OnDisable() {
  MapEpisodeItem::OnDisable();
  ListenRank(false);
}

// Draws the names and the lock state without the base's percentages, since UpdateRankInfo uses the
// same two texts for the rank and the points.
void MapEpisodeRankItem::UpdateStartValue() {
  const int32_t e = campaignMapItem ? campaignMapItem->CurrentZDScore : 0;
  if (EpisodeText)
    EpisodeText->SetText(
        Str(ConfigDataHelper::GetShoreHoldNameCampaignNumber().ValueOr("") + " " + std::to_string(e + 1)));
  if (EpisodeTextLock)
    EpisodeTextLock->SetText(
        Str(ConfigDataHelper::GetShoreHoldNameCampaignLock().ValueOr("") + " " + std::to_string(e)));
  if (MapTitleText) MapTitleText->SetText(InvariantCase::ToUpper(ConfigDataHelper::GetShoreHoldNameCampaign(e)));
  // Whether the cell is open is decided by the rank rule and not by the campaign score and toggle
  // that the base looks at.
  if (!C_LShoreHold::CurrentRankIsUnlock(e)) {
    SetActive(NextMap, false);
    SetActive(processPanel, false);
  } else {
    SetActive(processPanel, true);
  }
}

void MapEpisodeRankItem::UpdateRankInfo() {
  const int32_t e = campaignMapItem ? campaignMapItem->CurrentZDScore : 0;
  Ref<services_detail::RS::GetShoreholdRankInfoItem> record =
      c_LShoreHold ? c_LShoreHold->GetRankInfoByEpisodeID(e) : nullptr;
  if (!record) {
    if (lastRankTime) lastRankTime->SetText(Str("00m00s"));
    if (bestRankTime) bestRankTime->SetText(Str("00m00s"));
    return;
  }
  // The text that shows the star percentage in the campaign cell holds the rank here, and the one
  // for the missions holds the points.
  if (starValue) starValue->SetText(Str(std::to_string(record->Index)));
  if (MissionsValue) MissionsValue->SetText(Str(std::to_string(record->Point)));
  // Capital letters are applied to the whole text, so 75 seconds reads "1M15S" on the cell, while
  // the rank panel shows "1m15s".
  if (lastRankTime) lastRankTime->SetText(InvariantCase::ToUpper(Str(PlainTime(record->LastTimePlay))));
  if (bestRankTime) bestRankTime->SetText(InvariantCase::ToUpper(Str(PlainTime(record->BestTimePlay))));
}

// Adds the rank stage's name and its map data to the base's opening, which still does the
// widening.
void MapEpisodeRankItem::OnEpisodeSelected() {
  const int32_t e = campaignMapItem ? campaignMapItem->CurrentZDScore : 0;
  // By position in the rank-stage list, not by the stage's score.
  List<Ref<ModeShoreHoldConfig>> ranks = ConfigDataHelper::GetShoreHoldRankConfig();
  // An index outside the list gives no configuration, and the map name then keeps its former text.
  currentModeShoreHoldConfig =
      ranks && e >= 0 && static_cast<size_t>(e) < ranks->size() ? (*ranks)[static_cast<size_t>(e)] : nullptr;
  if (Txt_Mapname && currentModeShoreHoldConfig && currentModeShoreHoldConfig->FightConfig)
    Txt_Mapname->SetText(InvariantCase::ToUpper(UITextContent::GetI2(currentModeShoreHoldConfig->FightConfig->Name)));
  // The caller has just hidden this mark for a chosen cell. Here it is shown again, moved to the
  // right side of the opened cell.
  ShowAt(NextMap, {1470.5f, 0, 0});
  if (c_LShoreHold) c_LShoreHold->InitRankMap(e);
  MapEpisodeItem::OnEpisodeSelected();
}

void MapEpisodeRankItem::OnEpisodeDeselect() {
  // Back to its place on the closed cell, before the base narrows it.
  ShowAt(NextMap, {25, 0, 0});
  MapEpisodeItem::OnEpisodeDeselect();
}

}  // namespace LCampaign

// Fills the rank panel from the map's record of the episode. A missing map and a missing record
// are treated alike, and each text is replaced so that nothing of the previous episode stays.
void RightPanleInfoRank::SetPanelInfo(int32_t episode) {
  Ref<services_detail::RS::GetShoreholdRankInfoItem> record =
      c_LShoreHold ? c_LShoreHold->GetRankInfoByEpisodeID(episode) : nullptr;
  // Skips texts that the panel does not have, so one missing label does not stop the others from
  // being written.
  const auto write = [](const Ref<Text>& t, std::string s) {
    if (t) t->SetText(Str(std::move(s)));
  };
  if (!record) {
    // No place yet: a dash, so the rank never reads as a number or a time.
    write(TopRank, "-");
    write(RankPoint, "0");
    write(LastRankTime, "00m00s");
    write(BestRankTime, "00m00s");
    return;
  }
  write(TopRank, std::to_string(record->Index));
  // The points go through the currency format, while the rank is written as a bare number.
  if (RankPoint) RankPoint->SetText(ConfigDataHelper::GetCurrencyFormat(record->Point));
  write(LastRankTime, LCampaign::PlainTime(record->LastTimePlay));
  write(BestRankTime, LCampaign::PlainTime(record->BestTimePlay));
}

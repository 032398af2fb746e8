/*
 * Sells one start on a map with a rewarded video and carries that start through to matchmaking. A
 * click passes the energy, remaining-trials and loaded-video checks, then shows a video marked
 * with this popup as its owner. The reward is queued to the main loop, where it sends a report
 * from a worker and starts the match without waiting for the answer. rewardDue_ ties a reward to a
 * shown video, and reportsPending_ holds back trials whose reports are still out. The map and mode
 * must have been handed over before a start, which does nothing without a map.
 */
#include "ui/screens/maps/PopupTrialMap.h"

#include <exception>
#include <memory>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/SignalRHub.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// Each block names a message set, its rows file and its base before including the shared registry
// code. The header builds the class bodies from the same rows files, so a row added there reaches
// both the class and its registry.
#define SHOREHOLD_UI_SET SocketI_LPopupTrialMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LPopupTrialMapRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LPopupTrialMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LPopupTrialMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using Popup = C_LPopupTrialMap;
using Video = AdmobManager::RewardedVideoType;

namespace {

void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

const Ref<ExtendedPlayerData>& Player() { return Config::PlayerData; }

using ReportAnswer = shell_detail::RowNames::CodeAnswer;

// The report of a watched trial video, from a worker. The data layer lowers the account's count
// when the server takes the report; until the report is answered the popup counts it as spent.
struct TrialReport {
  // Held by the report itself, so the worker can still make its call if the popup goes away in the
  // meantime.
  Ref<SocketI_LPopupTrialMap> in;
  Str unit;
  // Weak, so a slow report does not keep the popup alive; Done simply finds nothing to tell once
  // it is gone.
  std::weak_ptr<C_LPopupTrialMap> popup;
  // Without a message set the answer is null, which still reaches Answered and so still releases
  // the pending count.
  ReportAnswer Run() const { return in ? in->AdRewardNewMap->Call(unit) : nullptr; }
  // The answer's content is not looked at: taken, refused or failed, the report stops being
  // pending, and the account record alone decides what is left.
  void Answered(const ReportAnswer&) { Done(); }
  void Failed(std::exception_ptr) { Done(); }
  void Done() {
    if (std::shared_ptr<C_LPopupTrialMap> p = popup.lock()) p->ReportAnswered();
  }
};

}  // namespace

// The ad events are hooked once, guarded by adsHooked_. With no ad manager yet the flag stays
// false, so a later link can still hook them.
void C_LPopupTrialMap::SocketLink() {
  SocketO->MapConfig->Register(nullptr, Bind<&Popup::SetMapInfo>(this));
  SocketO->ModeType->Register(nullptr, Bind<&Popup::SetModeType>(this));
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || adsHooked_) return;
  Ref<Popup> self = SelfRef(this);
  ads->OnVideoRequest.AddListener(Bind<&Popup::OnVideoRequest>(self));
  ads->OnVideoLoaded.AddListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnTicketRewarded.AddListener(Bind<&Popup::OnTicketRewarded>(self));
  adsHooked_ = true;
}

// Undoes SocketLink with the same method and owner pairs. A listener added there needs its
// counterpart here, and clearing adsHooked_ lets the next link hook again.
void C_LPopupTrialMap::SocketUnlink() {
  if (SocketO->MapConfig) SocketO->MapConfig->UnRegister();
  if (SocketO->ModeType) SocketO->ModeType->UnRegister();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsHooked_) return;
  Ref<Popup> self = SelfRef(this);
  ads->OnVideoRequest.RemoveListener(Bind<&Popup::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnTicketRewarded.RemoveListener(Bind<&Popup::OnTicketRewarded>(self));
  adsHooked_ = false;
}

// The account is fetched once here and kept. If there is no answer, AccountInfo stays as it was,
// and a null one counts as no trials in AdsRemain.
void C_LPopupTrialMap::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&Popup::CloseClicked>(self));
  if (btn_WatchAds) btn_WatchAds->onClick.AddListener(UiCall<>::Bind<&Popup::WatchAdsClicked>(self));
  if (auto account = SocketI->GetAccount->Call()) AccountInfo = account->Data;
}

void C_LPopupTrialMap::OnComponentDestroy() {
  for (const Ref<Button>& b : {btn_Close, btn_WatchAds})
    if (b) b->onClick.RemoveAllListeners();
  SocketO->Dispose();
}

// A null map is stored but leaves the texts and picture as they were; StartButtonClicked then
// returns at once.
void C_LPopupTrialMap::SetMapInfo(Ref<MapConfig> map) {
  mapConfig = std::move(map);
  if (!mapConfig) return;
  const Str title = MapPickers::GetI2(mapConfig->Name);
  Write(txt_Title, title);
  Write(txt_Content, VelmorExtensions::ToTitle(MapPickers::GetI2(mapConfig->Description)));
  Write(txt_PlayerCount,
        CompositeFormat::Format(MapPickers::GetI2(Str("ui_player_per_room")), {FormatArg(mapConfig->Player)}));
  // The arguments go in the order the text expects: the map's title first, then its level.
  Write(txt_LevelRequire, CompositeFormat::Format(UITextContent::RequiresLevel(),
                                                  {FormatArg(title), FormatArg(mapConfig->LevelRequire)}));
  if (iconImage)
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      iconImage->sprite = PictureOf(assets->GetMapByName(mapConfig->Name.ValueOr("")));
}

void C_LPopupTrialMap::SetModeType(ModeType mode) { modeType = mode; }

void C_LPopupTrialMap::CloseClicked() { SocketO->HideThis->Publish(); }

void C_LPopupTrialMap::ShowPopupEnergy() { SocketO->ShowPopupEnergy->Publish(); }

// Trials held less reports under way: 3 held with 1 pending gives 2. The result can fall below
// zero, as with 0 held and 1 pending, so callers test for less than 1 and not for equality with 0.
int32_t C_LPopupTrialMap::AdsRemain() const {
  const int32_t held = AccountInfo && AccountInfo->AccountInfo ? AccountInfo->AccountInfo->NewMapAdRemain : 0;
  return held - reportsPending_;
}

void C_LPopupTrialMap::ReportAnswered() {
  // The guard keeps the count from going negative, which would make AdsRemain report more trials
  // than the account holds.
  if (reportsPending_ > 0) --reportsPending_;
}

void C_LPopupTrialMap::WatchAdsClicked() {
  // Starts as true so that an exception while reading the energy lets the player go on instead of
  // blocking the trial.
  bool enough = true;
  try {
    auto energy = SocketI->GetEnergy->Call(false);
    enough = MapPickers::EnoughEnergy(modeType, energy ? energy->Data : nullptr);
  } catch (const std::exception&) {
  }
  if (!enough) {
    // The start is dropped here. Confirming only opens the energy popup, and the player has to
    // press the button again afterwards.
    SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::BuyEnergy(),
                                                        Action(Bind<&Popup::ShowPopupEnergy>(SelfRef(this))), nullptr);
    return;
  }
  if (AdsRemain() < 1) return SocketO->ShowPopupOk->Publish(PopupContent::OutOfReroll());
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Set before the video is shown, because VideoRewardedOnMain throws away a reward that finds
    // this flag down.
    rewardDue_ = true;
    // Passing this popup as the owner is what lets OnTicketRewarded tell its own ticket from those
    // of other screens.
    ads->ShowRewardVideoFor(Video::Other, this);
    return;
  }
  SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
  // The loading label is queued before the request goes out, ahead of any label that the request's
  // own events queue.
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRequestOnMain>(SelfRef(this)));
  if (ads) ads->RequestRewardedVideo(Video::Other);
}

// The ad events do not touch the texts themselves; they queue the matching method onto the main
// loop.
void C_LPopupTrialMap::OnVideoRequest() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRequestOnMain>(SelfRef(this)));
}
void C_LPopupTrialMap::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoLoadedOnMain>(SelfRef(this)));
}
void C_LPopupTrialMap::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoFailedOnMain>(SelfRef(this)));
}
void C_LPopupTrialMap::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  // Only the video this popup showed buys the start; other screens' videos pay only them.
  if (!ticket.IsFor(this)) return;
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRewardedOnMain>(SelfRef(this)));
}

void C_LPopupTrialMap::VideoRequestOnMain() {
  // The popup may be destroyed between the queuing and the run, so the queued methods test for it
  // first.
  if (!IsDestroyed()) Write(txt_AdBtn, ButtonContent::Loading());
}
void C_LPopupTrialMap::VideoLoadedOnMain() {
  // Pending reports count here too: with 1 trial held and 1 report out, the button already reads
  // as come back.
  if (!IsDestroyed()) Write(txt_AdBtn, AdsRemain() < 1 ? ButtonContent::ComeBack() : ButtonContent::PlayOnce());
}
void C_LPopupTrialMap::VideoFailedOnMain() {
  if (!IsDestroyed()) Write(txt_AdBtn, ButtonContent::Reload());
}

// Pays out one shown video. Lowering rewardDue_ before anything else means a second reward event
// for the same video finds nothing due and starts no second match.
void C_LPopupTrialMap::VideoRewardedOnMain() {
  if (IsDestroyed() || !rewardDue_ || !SocketI) return;
  rewardDue_ = false;
  // One shared report serves the worker call and both outcomes, so whichever handler runs works on
  // the same popup reference.
  auto report = std::make_shared<TrialReport>(
      TrialReport{SocketI, ConfigDataHelper::GetAdUnitFreeCrate(), SelfRef(this).Shared()});
  // Raised before the worker starts, so an answer cannot come in ahead of the count it lowers.
  ++reportsPending_;
  Workers::Run(Delegate<ReportAnswer()>(Bind<&TrialReport::Run>(report)))
      .Then(Delegate<void(const ReportAnswer&)>(Bind<&TrialReport::Answered>(report)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&TrialReport::Failed>(report)));
  // The report is already on its way, so a failure here is logged and does not undo it. The label
  // is refreshed after the pending count rose and therefore shows the lowered number.
  try {
    VideoLoadedOnMain();
    StartButtonClicked();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LPopupTrialMap: the trial start failed: ") + e.what());
  }
}

// Runs after a reward and again as the action handed to the download popup. The second run repeats
// the whole choice and package check but needs no further video.
void C_LPopupTrialMap::StartButtonClicked() {
  const Ref<ExtendedPlayerData>& player = Player();
  if (!player || !mapConfig) return;
  player->SetPVPMode(modeType, false);
  player->ChooseMode(modeType, 0);
  // The random entry is no real map: the flag records the random choice, while the name set is the
  // one RandomMap picks. A named map must clear the flag, or an earlier random choice would
  // linger.
  if (mapConfig->Name == MapPickers::kRandomMap) {
    player->IsRandomMap = true;
    player->SetPvpMapName(MapPickers::RandomMap());
  } else {
    player->IsRandomMap = false;
    player->SetPvpMapName(mapConfig->Name);
  }
  // Comes after the map choice because the package check reads player->MapName. The same account
  // answer serves the check and the conversion below.
  auto account = SocketI->GetAccount->Call();
  const Str missing =
      AssetBundleCheck::FirstMissing(player->MapName, SocketI->GetFileInfos->Call(), account ? account->Data : nullptr);
  if (!missing.IsNullOrEmpty()) {
    // Stops at the first missing package. With several missing, each rerun finds the next one
    // until none is left.
    SocketO->ShowDownloadAssetBundleStatus->Publish(missing, true,
                                                    Action(Bind<&Popup::StartButtonClicked>(SelfRef(this))));
    return;
  }
  // A failed conversion is only logged, and the match starts with the player data already held.
  try {
    if (account && account->Data) player->Convert(account->Data);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("C_LPopupTrialMap: the account could not be read: ") + e.what());
  }
  // A host in a lobby leaves the matchmaking to the hub, so none of the layer changes below are
  // made on this path.
  if (TeamLobby::IsHost() && TeamLobby::InLobby()) {
    if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->SendFindMatchRequest();
    return;
  }
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideSelectMap->Publish();
  SocketO->HideThis->Publish();
}

// The member has the same name as the component class and hides it inside this class, so the type
// needs the leading colons.
void E_LPopupTrialMap::SocketLink() { C_LPopupTrialMap = GetComponent<::C_LPopupTrialMap>(); }

void E_LPopupTrialMap::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupTrialMap");
  // A path already registered is left alone, which makes repeated calls harmless.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupTrialMap");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
    T::Place(box, {0, 0}, {900, 620});
    Ref<::C_LPopupTrialMap> c = root->AddComponent<::C_LPopupTrialMap>();
    c->iconImage = T::AddPanel(box, "Icon", Color::White());
    T::Place(c->iconImage->GetGameObject(), {-220, 80}, {400, 260});
    auto text = [&box](const char* name, Vector2 at, int size) {
      Ref<Text> t = T::AddText(box, name, Str(""));
      T::Place(t->GetGameObject(), at, {420, 50});
      T::Style(t, size, Color::White());
      return t;
    };
    c->txt_Title = text("Title", {220, 200}, 30);
    c->txt_Content = text("Content", {220, 120}, 18);
    c->txt_PlayerCount = text("PlayerCount", {220, 40}, 20);
    c->txt_LevelRequire = text("LevelRequire", {220, -30}, 20);
    // The button's own caption is empty because a separate text is added to it below; that text is
    // the one the ad label methods rewrite.
    c->btn_WatchAds = T::AddButton(box, "WatchAds", Str(""));
    T::Place(c->btn_WatchAds->GetGameObject(), {0, -220}, {360, 100});
    c->txt_AdBtn = T::AddText(c->btn_WatchAds->GetGameObject(), "Text", UITextContent::GetI2(Str("ui_playonce")));
    c->btn_Close = T::AddButton(box, "Close", Str("X"));
    T::Place(c->btn_Close->GetGameObject(), {410, 270}, {70, 70});
    Ref<E_LPopupTrialMap> entity = root->AddComponent<E_LPopupTrialMap>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

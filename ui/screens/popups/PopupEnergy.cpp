/*
 * Shows the energy held against its cap, sells energy for gold, grants some for a rewarded video,
 * and builds the popup's menu and in-battle layers from one layout. Queries, purchases and claims
 * go out through SocketI, but their answers do not carry the figure to the display: that changes
 * when an energy notice arrives and TakeEnergy stores its record. Notices and ad events are queued
 * to the main loop, where the popup is checked for destruction before the UI is touched. A video
 * runs from WatchAdClicked through the ads' reward event to ClaimFreeEnergy, with flags guarding
 * against a second claim. Linking has to come before creation, because creation already publishes
 * a message and asks for energy.
 */
#include "ui/screens/popups/PopupEnergy.h"

#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/SubscriptionBonus.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

// MessageSetRegistry.inl takes its parameters from these four macros: the set, its rows file, the
// base set and the base's registry. They are undefined after the inclusion so that the next set
// can define them anew.
#define SHOREHOLD_UI_SET SocketO_LPopupEnergy
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupEnergyRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY
#define SHOREHOLD_UI_SET SocketI_LPopupEnergy
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupEnergyRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using namespace services_detail;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
using Video = AdmobManager::RewardedVideoType;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

using Popup = C_LPopupEnergy;

// Groups thousands with commas whatever the device's language, without decimals: 12500 becomes
// "12,500".
std::string Number(int64_t value) { return NumberFormat::Format(value, "N0", CultureInfo::Invariant()); }

// The ad log is only a record, so a failed send must neither reach the player nor disturb the
// claim that runs beside it.
void IgnoreFailure(std::exception_ptr) {}

// Holds the arguments of one log call, because Bind takes an object and a method rather than loose
// values. LogAd shares ownership of it, so it does not depend on LogAd's own stack frame.
struct LogAdCall {
  int32_t type;
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(type, isClick); }
};

// The ad log of the popup's video: type 8 in a battle, 7 in the menus.
void LogAd(bool inBattle, bool isClick) {
  auto call = std::make_shared<LogAdCall>(LogAdCall{inBattle ? 8 : 7, isClick});
  Workers::Run(Delegate<bool()>(Bind<&LogAdCall::Run>(call))).OnError(&IgnoreFailure);
}

// Keeps its own reference to the request socket, so the call does not have to go through the popup
// to find it.
struct BuyCall {
  Ref<SocketI_LPopupEnergy> in;
  Popup::BuyAnswer Run() { return in->BuyEnergy->Call(New<RQ::BuyEnergyRequestData>()); }
};

// The claim's counterpart of BuyCall. The ad unit is read on the main loop when the claim starts
// and stored here, so the worker does not look it up itself.
struct FreeEnergyCall {
  Ref<SocketI_LPopupEnergy> in;
  Str unit;
  Popup::FreeAnswer Run() { return in->AdRewardFreeEnergy->Call(unit); }
};

// An energy notice, carried to the main loop with its record (it may come from a worker).
struct EnergyNotice {
  // Weak, so a queued notice does not keep a closed popup alive. If the popup is gone by the time
  // Run is called, the notice is dropped.
  std::weak_ptr<Popup> popup;
  Popup::EnergyRecord record;
  bool battle;
  void Run() {
    std::shared_ptr<Popup> p = popup.lock();
    if (p) p->TakeEnergy(record, battle);
  }
};

// The answer of a claim, handed back on the main loop while the popup exists.
struct ClaimPending {
  // Weak for the same reason as in EnergyNotice: a slow server answer must not prolong the popup's
  // life. One instance serves both the success and the failure path of a claim.
  std::weak_ptr<Popup> popup;
  void Answered(const Popup::FreeAnswer& answer);
  void Failed(std::exception_ptr error);
};

Ref<Button> AddButton(const Ref<GameObject>& parent, const char* name, const char* caption, Vector2 at, Vector2 size) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, size);
  return b;
}

Ref<Text> AddLabel(const Ref<GameObject>& parent, const char* name, Vector2 at, int font) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, {360, 50});
  LayerTemplates::Style(t, font, Color::White());
  return t;
}

// One layout for the menus' layer and the battle's.
Ref<Popup> BuildPopup(const Ref<GameObject>& root) {
  using T = LayerTemplates;
  // The dark layer is stretched over the whole root, while the box keeps its fixed size of 900 by
  // 560.
  RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
  Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
  T::Place(box, {0, 0}, {900, 560});
  Ref<Popup> p = root->AddComponent<Popup>();
  // Each figure beside the icon of what it counts: the energy held, the time to the next point,
  // the energy a video or the gold buys, the gold it costs.
  p->energyHave = T::AddFigure(box, "energyHave", "EnergyIcon", {0, 210}, {300, 56}, 40);
  p->countDownTxt = T::AddFigure(box, "countDownTxt", "ClockIcon", {0, 150}, {200, 36}, 28);
  p->watchAdButton = AddButton(box, "watchAdButton", "", {-200, -40}, {300, 110});
  p->actionTxt = AddLabel(p->watchAdButton->GetGameObject(), "actionTxt", {0, -20}, 24);
  // AddLabel makes labels 360 wide, which is more than this 300-wide button, so the caption is
  // narrowed to 280.
  RectTransform::Of(p->actionTxt->GetTransform().Get())->SetSizeDelta({280, 40});
  // Until the ads say where a video stands, the button says what it does.
  p->actionTxt->SetText(ButtonContent::WatchAds());
  p->energyAdTxt = T::AddFigure(p->watchAdButton->GetGameObject(), "energyAdTxt", "EnergyIcon", {0, 25}, {140, 40}, 28);
  p->loadingObj = RectTransform::Create("loadingObj", p->watchAdButton->GetGameObject()->GetTransform());
  // Hidden until the ads report that a video is being requested; VideoRequestOnMain shows it, and
  // the loaded and failed handlers hide it again.
  p->loadingObj->SetActive(false);
  p->buyEnergyButton = AddButton(box, "buyEnergyButton", "", {200, -40}, {300, 110});
  p->energyGoldTxt =
      T::AddFigure(p->buyEnergyButton->GetGameObject(), "energyGoldTxt", "EnergyIcon", {0, 25}, {140, 40}, 28);
  p->goldPriceTxt =
      T::AddFigure(p->buyEnergyButton->GetGameObject(), "goldPriceTxt", "GoldIcon", {0, -25}, {140, 36}, 24);
  p->obj_GoVip = AddButton(box, "btn_GoVip", "VIP", {0, -200}, {260, 80})->GetGameObject();
  p->closeButton = AddButton(box, "closeButton", "X", {410, 240}, {70, 70});
  // Sits on the root, not in the box. Taking positions as centres, the box ends at y = -280 and
  // this strip spans -340 to -460, so a press below the box also closes the popup.
  p->hideButton = AddButton(root, "hideButton", "", {0, -400}, {900, 120});
  return p;
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------

bool C_LPopupEnergy::InBattle() {
  // A substring test, so a scene whose name merely contains this text, for instance with a suffix
  // after it, counts as a battle too. The match is case-sensitive.
  return SceneManager::GetActiveScene().Name().find("scene_ShoreHold") != std::string::npos;
}

void C_LPopupEnergy::SocketLink() {
  SocketO->DisableGoVip->Register(Bind<&Popup::DisableGoVip>(this));
  SocketO->OnEnergyChanged->Register(Bind<&Popup::OnEnergyChanged>(this));
  // Player data may not exist yet when the popup links. The flag records that the listener was
  // really added, so linking again does not add it twice and unlinking removes it only if it is
  // there.
  if (Config::PlayerData && !energyListened_) {
    Config::PlayerData->OnEnergyChanged.AddListener(Bind<&Popup::OnBattleEnergyChanged>(SelfRef(this)));
    energyListened_ = true;
  }
}

void C_LPopupEnergy::SocketUnlink() {
  SocketO->DisableGoVip->UnRegister();
  SocketO->OnEnergyChanged->UnRegister();
  if (Config::PlayerData && energyListened_) {
    Config::PlayerData->OnEnergyChanged.RemoveListener(Bind<&Popup::OnBattleEnergyChanged>(SelfRef(this)));
  }
  // Cleared even when the player data is gone, so that a later SocketLink can subscribe again.
  energyListened_ = false;
}

void C_LPopupEnergy::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  for (const Ref<Button>& b : {closeButton, hideButton})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&Popup::CloseClicked>(self));
  if (watchAdButton) watchAdButton->onClick.AddListener(UiCall<>::Bind<&Popup::WatchAdClicked>(self));
  if (buyEnergyButton) buyEnergyButton->onClick.AddListener(UiCall<>::Bind<&Popup::BuyEnergyClicked>(self));
  // Subscribes before anything can be pressed, so the popup hears of a video from the first click
  // on.
  AdsAddListener();
  // Prices and amounts are fixed for the popup's life and are written once. Without a config the
  // three figures keep the text the layout gave them.
  if (Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig()) {
    if (goldPriceTxt) goldPriceTxt->SetText(Str(Number(config->Gold)));
    if (energyGoldTxt) energyGoldTxt->SetText(Str(Number(config->Energy)));
    if (energyAdTxt) energyAdTxt->SetText(Str("+" + Number(config->AdEnergy)));
  }
  RequestEnergy();
  // Asks the shop for its Sub tab. The message gets to the shop through the link made in
  // E_LPopupEnergy::SocketLink; the in-battle layer makes no such link.
  SocketO->EnableTab->Publish(ShopTab::Tabs::Sub, 0);
  ConfigDataHelper::OnCountDownChange.AddListener(Bind<&Popup::OnCountDownChange>(self));
}

void C_LPopupEnergy::OnComponentDestroy() {
  for (const Ref<Button>& b : {closeButton, hideButton, watchAdButton, buyEnergyButton})
    if (b) b->onClick.RemoveAllListeners();
  // The subscriptions to the ads and to the countdown event are held by objects outside the popup,
  // so they are withdrawn here; otherwise later events would still be delivered to a destroyed
  // popup.
  AdsRemoveListener();
  ConfigDataHelper::OnCountDownChange.RemoveListener(Bind<&Popup::OnCountDownChange>(SelfRef(this)));
  // Ends a running energy countdown, which would otherwise go on writing to countDownTxt and ask
  // for a refresh at its end.
  StopAllCoroutines();
  SocketO->Dispose();
  SocketI->Dispose();
}

void C_LPopupEnergy::RequestEnergy() {
  // The answer is not used: the display follows the energy notices. Asked on the main loop as the
  // top bar asks, so the notice is taken in the data layer's lock order.
  try {
    // The argument tells the server call whether the popup is open in a battle. A failure is
    // logged and the last known figure stays on display.
    SocketI->GetEnergy->Call(InBattle());
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The energy popup's energy query failed: ") + e.what());
  }
}

// Run when the battle countdown ends, to fetch the point that has just fallen due. It goes through
// energyRefresh_ instead of calling RequestEnergy directly.
void C_LPopupEnergy::RefreshEnergy() { energyRefresh_.Ask(*this, Bind<&Popup::RequestEnergy>(this)); }

void C_LPopupEnergy::CloseClicked() { SocketO->HideThis->Publish(); }

void C_LPopupEnergy::DisableGoVip() {
  if (obj_GoVip) obj_GoVip->SetActive(false);
}

// ---- energy ------------------------------------------------------------------------------

int32_t C_LPopupEnergy::EnergyCap() {
  // The leading :: is needed because this method hides the free function of the same name. Without
  // player data the cap is worked out with no extra energy.
  return static_cast<int32_t>(
      ::EnergyCap(ConfigDataHelper::GetEnergyConfig(), Config::PlayerData ? Config::PlayerData->MoreEnery : 0));
}

bool C_LPopupEnergy::IsFull() const {
  // Unlimited energy counts as full even before a record has arrived. Otherwise a missing record
  // reads as not full, so callers that need certainty test the record as well.
  if (Config::PlayerData && Config::PlayerData->IsUnlimitEnery) return true;
  return GetEnergyResponseData && GetEnergyResponseData->Amount >= EnergyCap();
}

void C_LPopupEnergy::ShowEnergy() {
  if (!GetEnergyResponseData || !energyHave) return;
  const int32_t cap = EnergyCap();
  if (Config::PlayerData && Config::PlayerData->IsUnlimitEnery) {
    // With unlimited energy the amount held is ignored and the cap is shown on both sides, such as
    // "60/60" for a cap of 60.
    energyHave->SetText(Str(Number(cap) + "/" + Number(cap)));
    return;
  }
  // This lowers the amount in the stored record, not just in the text. With a cap of 60, a record
  // of 75 shows "60/60" and holds 60 from then on, which is also what IsFull then reads.
  if (GetEnergyResponseData->Amount > cap) GetEnergyResponseData->Amount = cap;
  energyHave->SetText(Str(Number(GetEnergyResponseData->Amount) + "/" + Number(cap)));
}

void C_LPopupEnergy::UpdateVideoButton() {
  // Hides the whole button, with its caption and figure, once no videos remain: 1 left shows it, 0
  // hides it. Without a record it stays as it is.
  if (watchAdButton && GetEnergyResponseData)
    watchAdButton->GetGameObject()->SetActive(GetEnergyResponseData->AdRemain > 0);
}

void C_LPopupEnergy::OnEnergyChanged(EnergyRecord record) {
  // The record travels with the job because the notice may be raised off the main loop;
  // GetEnergyResponseData is then written in TakeEnergy alone. The last value, false, marks a
  // notice that starts no countdown.
  auto job = std::make_shared<EnergyNotice>(EnergyNotice{SelfRef(this).Shared(), std::move(record), false});
  TimeManager::ExecuteOnMainThread(Bind<&EnergyNotice::Run>(job));
}

void C_LPopupEnergy::OnBattleEnergyChanged(EnergyRecord record) {
  auto job = std::make_shared<EnergyNotice>(EnergyNotice{SelfRef(this).Shared(), std::move(record), true});
  TimeManager::ExecuteOnMainThread(Bind<&EnergyNotice::Run>(job));
}

void C_LPopupEnergy::TakeEnergy(EnergyRecord record, bool battle) {
  if (IsDestroyed()) return;
  // An empty notice keeps the previous record, so the display is redrawn from the last known
  // amount instead of losing it.
  if (record) GetEnergyResponseData = std::move(record);
  // The battle path refreshes the figure and the video button itself, so the two calls below are
  // left to the other notices.
  if (battle) return BattleEnergyOnMain();
  ShowEnergy();
  UpdateVideoButton();
}

void C_LPopupEnergy::BattleEnergyOnMain() {
  ShowEnergy();
  // A battle has no top bar: the popup counts down itself.
  Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
  // The old countdown is stopped before a new one starts. Two at once would both write to
  // countDownTxt, and each would ask for a refresh at its end.
  if (!countDownEnergy_.IsNull()) StopCoroutine(countDownEnergy_);
  // Reset even if no new countdown follows, for example when the energy is full, so the next
  // notice does not try to stop a coroutine that has already ended.
  countDownEnergy_ = Coroutine();
  if (config && GetEnergyResponseData && !IsFull() && countDownTxt && GetGameObject()->ActiveInHierarchy()) {
    // The next point is due config->Time seconds after the last one was gained. With a Time of 300
    // and a last gain at 10:00:00, the countdown runs to 10:05:00, however late the notice
    // arrives.
    DateTime next = GetEnergyResponseData->LastTimeGetEnergy.AddSeconds(config->Time);
    countDownEnergy_ = StartCoroutine(ConfigDataHelper::CountDown(next, New<UiTextCountdown>(countDownTxt),
                                                                  Bind<&Popup::RefreshEnergy>(SelfRef(this)), Str("")));
  }
  UpdateVideoButton();
}

void C_LPopupEnergy::OnCountDownChange(Str text) {
  // Takes the text of the shared countdown as it is. The destroyed test covers a change that is
  // delivered while the popup is being torn down.
  if (countDownTxt && !IsDestroyed()) countDownTxt->SetText(std::move(text));
}

// ---- buttons -----------------------------------------------------------------------------

void C_LPopupEnergy::ShowOk(Str text, bool videoButton) {
  // In a battle, messages of the video button go to the battle client's own OK popup. If there is
  // no client, control falls through to the normal socket; the text is still intact there, because
  // it is moved only on the branch that returns.
  if (videoButton && InBattle()) {
    if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) {
      battle->ShowPopupOk.Publish(std::move(text));
      return;
    }
  }
  SocketO->ShowPopupOk->Publish(std::move(text));
}

void C_LPopupEnergy::WatchAdClicked() {
  if (ConfigDataHelper::NoInternet()) return ShowOk(PopupContent::code_PopupContent_NetworkError_new(), true);
  // Both tests need the config and a record. If either is missing the press goes ahead, and the
  // server's answer to the claim decides, including its own FullEnergy code.
  if (ConfigDataHelper::GetEnergyConfig() && GetEnergyResponseData) {
    if (IsFull()) return ShowOk(PopupContent::FullEnergy(), true);
    if (GetEnergyResponseData->AdRemain <= 0) return ShowOk(PopupContent::OutOfReroll(), true);
  }
  // The click is logged before it is known whether a video is ready, so presses that end in the
  // "no ads" message are counted too.
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  LogAd(InBattle(), true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Set before the video is shown, so a reward reported at any moment of the show finds the flag
    // up. Without it VideoRewardedOnMain ignores the reward.
    videoAsked_ = true;
    ads->ShowRewardVideo(Video::MoreEnegry);
    return;
  }
  ShowOk(PopupContent::NoAds(), true);
  // Nothing is loaded, so one is requested now for a later press. The ads' events then change the
  // caption to loading, and after that to ready or try again.
  if (ads) ads->RequestRewardedVideo(Video::MoreEnegry);
}

// The key must stay the same as the one passed to ServerCall::Start below, or this would report on
// a different call.
bool C_LPopupEnergy::BuyInFlight() const { return ServerCall::InFlight(this, "BuyEnergy"); }

void C_LPopupEnergy::BuyEnergyClicked() {
  if (ConfigDataHelper::GetEnergyConfig()) {
    // The full test comes before the record test, so a player with unlimited energy is told at
    // once, even if no record has arrived.
    if (IsFull()) return SocketO->ShowPopupOk->Publish(PopupContent::FullEnergy());
    // Without a record the full test cannot be made yet.
    if (!GetEnergyResponseData) return;
  }
  auto call = std::make_shared<BuyCall>(BuyCall{SocketI});
  // The in-flight guard holds from the press to the answer: a second press sends nothing.
  ServerCall::Start<SocketO_LPopupEnergy, BuyAnswer>(SelfRef(this), "BuyEnergy", SocketO,
                                                     Delegate<BuyAnswer()>(Bind<&BuyCall::Run>(call)),
                                                     Bind<&Popup::OnBuyAnswer>(this));
}

void C_LPopupEnergy::OnBuyAnswer(BuyAnswer) {
  // The data layer has charged the gold, set the new amount and raised the energy notice.
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
}

// ---- videos ------------------------------------------------------------------------------

void C_LPopupEnergy::AdsAddListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag stops a second subscription, which would run each handler twice for one event. If the
  // ads manager does not exist yet, the popup gets no video events and the flag stays down.
  if (!ads || adsSubscribed_) return;
  Ref<Popup> self = SelfRef(this);
  ads->OnVideoRequest.AddListener(Bind<&Popup::OnVideoRequest>(self));
  ads->OnVideoLoaded.AddListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.AddListener(Bind<&Popup::OnVideoRewarded>(self));
  adsSubscribed_ = true;
}

void C_LPopupEnergy::AdsRemoveListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsSubscribed_) return;
  // Removal builds the delegates anew, so it relies on them comparing equal to the added ones: the
  // method and the SelfRef have to match those in AdsAddListener.
  Ref<Popup> self = SelfRef(this);
  ads->OnVideoRequest.RemoveListener(Bind<&Popup::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.RemoveListener(Bind<&Popup::OnVideoRewarded>(self));
  adsSubscribed_ = false;
}

// This and the three handlers after it do nothing but pass the ad event on to the main loop, since
// the real work touches UI objects. The popup may be destroyed between the event and the queued
// call, so each OnMain method tests for that first.
void C_LPopupEnergy::OnVideoRequest() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRequestOnMain>(SelfRef(this)));
}
void C_LPopupEnergy::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoLoadedOnMain>(SelfRef(this)));
}
void C_LPopupEnergy::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoFailedOnMain>(SelfRef(this)));
}
void C_LPopupEnergy::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRewardedOnMain>(SelfRef(this)));
}

void C_LPopupEnergy::VideoRequestOnMain() {
  if (IsDestroyed()) return;
  if (actionTxt) actionTxt->SetText(ButtonContent::Loading());
  if (loadingObj) loadingObj->SetActive(true);
}

void C_LPopupEnergy::VideoLoadedOnMain() {
  if (IsDestroyed()) return;
  if (actionTxt) actionTxt->SetText(ButtonContent::WatchAds());
  if (loadingObj) loadingObj->SetActive(false);
}

void C_LPopupEnergy::VideoFailedOnMain() {
  if (IsDestroyed()) return;
  // The caption is an invitation that works: the next press finds no loaded video and
  // WatchAdClicked requests another.
  if (actionTxt) actionTxt->SetText(ButtonContent::PleaseTryAgain());
  if (loadingObj) loadingObj->SetActive(false);
}

void C_LPopupEnergy::VideoRewardedOnMain() {
  // Only the video this popup showed pays out the free energy, and only once.
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The ads' events are shared, so a reward may belong to a video shown elsewhere; both the flag
  // and the video type have to match.
  if (IsDestroyed() || !videoAsked_ || !ads || ads->rewardedVideoType != Video::MoreEnegry) return;
  // Lowered before the claim starts, so a repeated reward event for the same video stops at the
  // test above.
  videoAsked_ = false;
  claimRetries_ = 1;
  ClaimFreeEnergy();
  // The same log as at the press, with isClick false, so a press and a completed video are told
  // apart.
  LogAd(InBattle(), false);
}

void C_LPopupEnergy::ClaimFreeEnergy() {
  // Stops a second claim while one is under way. The flag is lowered in OnClaimAnswer and in
  // OnClaimFailed, so either outcome allows a retry.
  if (claimInFlight_ || IsDestroyed()) return;
  claimInFlight_ = true;
  auto call = std::make_shared<FreeEnergyCall>(FreeEnergyCall{SocketI, ConfigDataHelper::GetAdUnitFreeCrate()});
  auto pending = std::make_shared<ClaimPending>(ClaimPending{SelfRef(this).Shared()});
  // Sent from a worker so that the menu or the battle keeps running while the server answers.
  Workers::Run(Delegate<FreeAnswer()>(Bind<&FreeEnergyCall::Run>(call)))
      .Then(Delegate<void(const FreeAnswer&)>(Bind<&ClaimPending::Answered>(pending)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ClaimPending::Failed>(pending)));
}

void ClaimPending::Answered(const Popup::FreeAnswer& answer) {
  std::shared_ptr<Popup> p = popup.lock();
  // A successful lock only means that the object still exists in memory. It may already have been
  // destroyed as a component, hence the second test.
  if (p && !p->IsDestroyed()) p->OnClaimAnswer(answer);
}

void ClaimPending::Failed(std::exception_ptr error) {
  std::shared_ptr<Popup> p = popup.lock();
  if (p && !p->IsDestroyed()) p->OnClaimFailed(error);
}

void C_LPopupEnergy::OnClaimAnswer(const FreeAnswer& answer) {
  // Lowered before any outcome is handled; otherwise the retry offered by ClaimFailed would be
  // turned away by ClaimFreeEnergy.
  claimInFlight_ = false;
  if (answer && answer->ReturnCode == ReturnCode::OK) return;  // the data layer adds the energy
  // Full energy is a final answer, so it uses up no retry. A missing answer or any other code
  // falls through to ClaimFailed.
  if (answer && answer->ReturnCode == ReturnCode::FullEnergy) {
    SocketO->ShowPopupOk->Publish(PopupContent::FullEnergy());
    return;
  }
  ClaimFailed();
}

void C_LPopupEnergy::OnClaimFailed(std::exception_ptr) {
  claimInFlight_ = false;
  ClaimFailed();
}

void C_LPopupEnergy::ClaimFailed() {
  // The player watched the video: the failure is told, with one retry of the same grant.
  if (claimRetries_ > 0) {
    // Counted down when the retry is offered, not when it is accepted. VideoRewardedOnMain sets 1:
    // the first failure makes it 0 and asks, and a second failure finds 0 and gives the plain
    // notice below. RetryClaim does not raise the count again.
    --claimRetries_;
    Ref<Popup> self = SelfRef(this);
    SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::code_PopupContent_NetworkError_new(),
                                                        Action(Bind<&Popup::RetryClaim>(self)), Action());
    return;
  }
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
}

void C_LPopupEnergy::RetryClaim() { ClaimFreeEnergy(); }

// ---- layers ------------------------------------------------------------------------------

void E_LPopupEnergy::SocketLink() {
  // The :: names the component class, which the member of the same name hides here.
  C_LPopupEnergy = GetComponent<::C_LPopupEnergy>();
  std::shared_ptr<EnergyPopupShop> shops = EnergyPopupShop::Current();
  // Without a shop provider there is no shop component, so no link is made and the popup's tab
  // request goes unanswered while the rest works.
  C_CashShop = shops ? shops->Find(GetGameObject()) : nullptr;
  // The popup asks for the shop's tab as it is created, after every component has linked.
  if (C_LPopupEnergy && C_CashShop) {
    enableTab_ = LinkMessages(LinkMode::Reach, SetOf(C_LPopupEnergy->SocketO).Find("EnableTab"),
                              shops->Outgoing(C_CashShop).Find("EnableTab"));
  }
}

void E_LPopupEnergy::SocketUnlink() { enableTab_.Undo(); }

void E_LPopupEnergy::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupEnergy");
  // Makes registration repeatable: a second call leaves the first template in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupEnergy");
    Ref<Popup> popup = BuildPopup(root);
    // The provider is looked up when a layer is built, not when the template is registered, so it
    // may be installed in between.
    std::shared_ptr<EnergyPopupShop> shops = EnergyPopupShop::Current();
    Ref<VMF_UIComponent> shop = shops ? shops->Build(root) : nullptr;
    Ref<E_LPopupEnergy> entity = root->AddComponent<E_LPopupEnergy>();
    if (shop)
      LayerTemplates::Finish(entity, {popup, shop}, false, 0, false);
    else
      LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}

// No shop and no message link here, so this layer needs no SocketUnlink counterpart for them.
void E_LPopupEnergyInBattle::SocketLink() { C_LPopupEnergy = GetComponent<::C_LPopupEnergy>(); }

void E_LPopupEnergyInBattle::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupEnergyInBattle");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupEnergyInBattle");
    // The same layout and component as in the menus; the component tells the two apart at run time
    // through InBattle and the kind of notice it receives.
    Ref<Popup> popup = BuildPopup(root);
    Ref<E_LPopupEnergyInBattle> entity = root->AddComponent<E_LPopupEnergyInBattle>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}

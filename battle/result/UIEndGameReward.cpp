// The end screen's double reward and level-up reward, and the dialogs it hosts.
#include <algorithm>
#include <cmath>

#include "base/Random.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/result/LayerHost.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/UIEndGame.h"
#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using Video = AdmobManager::RewardedVideoType;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
namespace RQ = services_detail::RQ;

namespace {
// Presses of the double-reward button closer than this are one press.
constexpr float kAdClickGap = 0.5f;
// A video asked for and never loaded gives the button its caption back after this long.
constexpr float kRequestTimeout = 3;
// The ad log's placement of the end-of-battle video.
constexpr int32_t kAdPlacementEndGame = 13;

// These helpers pass over a null reference, so callers can name optional parts of the screen
// without testing each one first.
void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
void SetShown(const Ref<Button>& b, bool shown) {
  if (b) b->GetGameObject()->SetActive(shown);
}
void SetText(const Ref<Text>& t, Str text) {
  if (t) t->SetText(std::move(text));
}
// Rounds up, so a fraction of a coin counts as a whole one: 151.5 gives 152, and 152.0 stays 152.
int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
Str ScaleCaption() {
  return CompositeFormat::Format(ButtonContent::ScaleReward(), {ConfigDataHelper::GetPVEAdScaleReward()});
}
// Adding and removing both build a new delegate from the same method and screen, so the removal
// depends on the two comparing equal. Keep Op and self the same on both sides.
template <auto Op>
void Link(AdmobManager::VideoAction& event, const Ref<UIEndGame>& self, bool link) {
  if (link)
    event.AddListener(Bind<Op>(self));
  else
    event.RemoveListener(Bind<Op>(self));
}
}  // namespace

// ---- the ad service's notices: they may come from its own threads, so they only queue work

void UIEndGame::LinkAds(bool link) {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag keeps adds and removes in pairs: linking twice would run each handler twice per
  // notice. Without an ad service it stays unchanged, so a later call can still link.
  if (!ads || link == adsLinked_) return;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  Link<&UIEndGame::OnVideoRequest>(ads->OnVideoRequest, self, link);
  Link<&UIEndGame::OnVideoLoaded>(ads->OnVideoLoaded, self, link);
  Link<&UIEndGame::OnVideoFailedToLoad>(ads->OnVideoFailedToLoad, self, link);
  Link<&UIEndGame::OnVideoRewarded>(ads->OnVideoRewarded, self, link);
  Link<&UIEndGame::OnRewardedAdOpening>(ads->OnRewardedAdOpening, self, link);
  adsLinked_ = link;
}

// Queued ad notices take effect here, on the main thread. Without this drain, captions would not
// change and a watched video would not be claimed.
void UIEndGame::Update() { ExecuteOnMainThread.Drain(); }

void UIEndGame::OnVideoRequest() {
  if (!IsActiveAndEnabled()) return;
  ExecuteOnMainThread.Post(Bind<&UIEndGame::StartRequestTimeout>(GetComponent<UIEndGame>()));
}

// Runs from the queue rather than from the notice itself, since it touches the interface and
// starts a coroutine.
void UIEndGame::StartRequestTimeout() {
  SetText(textAdmobDoubleReward, ButtonContent::Loading());
  SetShown(loadingObj2, true);
  StartCoroutine(RequestTimeout());
}

Routine UIEndGame::RequestTimeout() {
  // Whatever the ad service does meanwhile, the button is offered again.
  co_await WaitForSeconds(kRequestTimeout);
  // Nothing cancels this wait, so it also replaces a Reload caption that a failure put up in the
  // meantime.
  ShowVideoLoaded();
}

void UIEndGame::OnVideoLoaded() {
  if (!IsActiveAndEnabled()) return;
  ExecuteOnMainThread.Post(Bind<&UIEndGame::ShowVideoLoaded>(GetComponent<UIEndGame>()));
}

// Shared by the loaded notice and the request timeout, so the reward caption alone does not prove
// that a video is ready. AdsButtonClicked asks the ad service again for that reason.
void UIEndGame::ShowVideoLoaded() {
  SetText(textAdmobDoubleReward, ScaleCaption());
  SetShown(loadingObj2, false);
}

void UIEndGame::OnVideoFailedToLoad() {
  if (!IsActiveAndEnabled()) return;
  ExecuteOnMainThread.Post(Bind<&UIEndGame::ShowVideoFailed>(GetComponent<UIEndGame>()));
}

// The button stays usable: pressing it under this caption goes through AdsButtonClicked, which
// requests another video if none is loaded.
void UIEndGame::ShowVideoFailed() {
  SetText(textAdmobDoubleReward, ButtonContent::Reload());
  SetShown(loadingObj2, false);
}

void UIEndGame::OnRewardedAdOpening() {
  if (!IsActiveAndEnabled()) return;
  ExecuteOnMainThread.Post(Bind<&UIEndGame::ShowAdOpening>(GetComponent<UIEndGame>()));
}

// Once the video opens the button is hidden, not just disabled, and the spinner goes with it.
void UIEndGame::ShowAdOpening() {
  SetShown(loadingObj2, false);
  SetShown(admobButton, false);
}

void UIEndGame::AdsButtonClicked() {
  // An offline press ends before the time is recorded, so it does not count towards the gap
  // between presses.
  if (ConfigDataHelper::NoInternet()) {
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
      client->ShowPopupOk.Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  const float now = Time::TimeSinceStart();
  // The adClicked_ test lets the first press through, as there is no earlier time to compare with.
  // Dropped presses also move the time: with presses at 10.0, 10.3 and 10.6 seconds both later
  // ones are dropped, while a third at 10.9 would pass.
  const bool tooSoon = adClicked_ && now - HandleAdBtnTimeClick < kAdClickGap;
  adClicked_ = true;
  HandleAdBtnTimeClick = now;
  // A doubling already asked for (or done) is never asked for again: the reward is credited once.
  if (tooSoon || doublingInFlight_ || doubled_) return;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  // Logged with true at the press, and with false in Claim once the request for the reward has
  // been sent.
  leaving_battle::LogAd(kAdPlacementEndGame, true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Pressed until the server answers: the button takes no second press meanwhile.
    if (admobButton) admobButton->interactable = false;
    ads->ShowRewardVideo(Video::EndGame);
    return;
  }
  ShowPopupOk(PopupContent::NoAds());
  if (ads) ads->RequestRewardedVideo(Video::EndGame);
}

// Offline, the confirm dialog gets this same method as its OK action, so the player can retry the
// claim without watching the video again. The claim itself is queued, because it reads and changes
// screen state.
void UIEndGame::OnVideoRewarded() {
  if (!IsActiveAndEnabled() || !UIBattleMedalManager::Instance()) return;
  if (ConfigDataHelper::NoInternet()) {
    ShowPopupConfirm(PopupContent::NetworkError(), Bind<&UIEndGame::OnVideoRewarded>(GetComponent<UIEndGame>()),
                     Action());
    return;
  }
  ExecuteOnMainThread.Post(Bind<&UIEndGame::Claim>(GetComponent<UIEndGame>()));
}

void UIEndGame::Claim() {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Everything is checked again because time passes between queueing and running. The video type
  // matters too: the ad service's reward notice is not tied to this button, and only an
  // end-of-battle video may double the battle's cash.
  if (!IsActiveAndEnabled() || !medals || !ads || ads->rewardedVideoType != Video::EndGame) return;
  // One reward event per video, and one doubling per battle: later events find it taken.
  if (doublingInFlight_ || doubled_) return;
  // Set before the request starts, so a second claim already in the queue stops at the test above.
  // EndDoubling clears it.
  doublingInFlight_ = true;
  isVideoRewarded = true;
  if (admobButton) admobButton->interactable = false;
  SetShown(loadingObj2, true);
  const float scale = medals->GetScale();
  const float x2 = ConfigDataHelper::GetPVEAdScaleReward();
  // Only the extra part is requested, since the battle's own cash is counted separately. With
  // scale 1.5, farm cash 101 and factor 2.5, the inner product 151.5 rounds up to 152, and 1.5
  // times 152 gives 228.
  const int32_t newCashDrop = CeilToInt((x2 - 1) * static_cast<float>(CeilToInt(scale * medals->GetFarmCash())));
  int32_t cash = CeilToInt(scale * static_cast<float>(medals->GetCash()));
  // Integer division drops the odd coin: 153 becomes 76.
  if (ConfigDataHelper::NoInternet()) cash /= 2;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  auto request = New<RQ::AdRewardEndGameRequestData>(
      ConfigDataHelper::GetAdUnitRewardEndGame(), CeilToInt(scale * static_cast<float>(medals->GetTotalExp())), cash,
      newCashDrop, true, Str(C_ApiManager::ProductName()), C_DataManager::HavePlatitumChest(),
      player ? player->ModeType : Korvane::ConfigData::Enums::ModeType{}, Array<int32_t>());
  // The request may outlast the screen. A weak pointer lets the screen be destroyed meanwhile, and
  // the callbacks then skip the part that touches it.
  std::weak_ptr<UIEndGame> weak = GetComponent<UIEndGame>().Shared();
  Workers::Run([request] { return C_ApiManager::AdsDoubleReward(request); })
      .Then([weak, newCashDrop](const DoubleAnswer& answer) {
        std::shared_ptr<UIEndGame> self = weak.lock();
        if (answer && answer->Data) {
          // The credit does not depend on the screen: the server has paid it.
          Ref<ExtendedPlayerData> p = Config::PlayerData;
          // The drop credited here is the newCashDrop computed before the request and captured by
          // value, while the cash and gold passed on below are the server's figures.
          C_DataManager::UpdateBattleResult(0, newCashDrop, 0, 0, p ? p->HealthKitCount : 0, p ? p->FinderCount : 0,
                                            p ? p->BandageKitCount : 0, 0, 0);
          C_DataManager::UpdatCashAndGold(answer->Data->Cash, answer->Data->Gold);
        }
        // Runs after the credit, so the screen's handler only has to deal with display and button
        // state.
        if (self) self->OnAdsDoubleResultSuccess(answer);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UIEndGame> self = weak.lock()) self->OnAdsDoubleResultError();
      });
  leaving_battle::LogAd(kAdPlacementEndGame, false);
}

// Common end of each answer, good or bad. It reads doubled_, so a successful answer must set that
// flag first; otherwise the button would become pressable again after the reward was paid.
void UIEndGame::EndDoubling() {
  doublingInFlight_ = false;
  if (admobButton) admobButton->interactable = !doubled_;
}

void UIEndGame::OnAdsDoubleResultSuccess(DoubleAnswer answer) {
  if (!answer || !answer->Data) {
    // Nothing was credited: the button may be pressed again.
    EndDoubling();
    return;
  }
  SetShown(loadingObj2, false);
  try {
    if (answer->ReturnCode == Code::OfflineMode) {
      ShowPopupOk(PopupContent::code_PopupContent_NetworkError_new());
    } else if (answer->ReturnCode == Code::OK) {
      // Set before ShowX2, so that an exception while showing the result still leaves the doubling
      // marked as done.
      doubled_ = true;
      Ref<ExtendedPlayerData> player = Config::PlayerData;
      // Outside PVE the factor is 1, so the label ends on the battle's own sum instead of a
      // multiplied one.
      ShowX2(player && player->IsPVEMode() ? ConfigDataHelper::GetPVEAdScaleReward() : 1.0f);
    }
  } catch (const std::exception&) {
    // An exception here concerns the display only, as the credit was made before this method ran.
    // The button is hidden so that it offers nothing more.
    ShowPopupOk(InGameContent::ErrorWarning());
    SetShown(admobButton, false);
  }
  EndDoubling();
}

// The request failed, so doubled_ is still false and EndDoubling makes the button pressable again.
void UIEndGame::OnAdsDoubleResultError() {
  SetShown(loadingObj2, false);
  EndDoubling();
}

void UIEndGame::ShowX2(float factor) {
  SetShown(admobButton, false);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) return;
  // The first reward row is the cash row. With no rows the count is skipped, but the rating prompt
  // below is still considered.
  Ref<Text> label = rewards.empty() ? Ref<Text>() : rewards[0];
  if (label) {
    const float s = medals->GetScale();
    const bool offline = ConfigDataHelper::NoInternet();
    const float d = offline ? 2.0f : 1.0f;
    int32_t from = 0;
    int32_t to = 0;
    for (int32_t k : {medals->GetCashKill(), medals->GetFarmCash(), medals->GetCashLevel(), medals->GetSubCash(),
                      medals->GetWinCash()}) {
      // Each source is rounded by itself before adding, so the sum can exceed a single rounding of
      // the total. For scale 1.5, a source of 101 and factor 2, from gains 152, while to gains 151
      // times 2, or 302.
      from += CeilToInt(s * static_cast<float>(k));
      to += CeilToInt(std::trunc(s * static_cast<float>(k) / d) * factor);
    }
    // Halves the starting sum to match the divisor already applied to each part of the target.
    if (offline) from /= 2;
    StartCoroutine(CountUp(from, to, label, Action(), 0));
  }
  if (!CheckRatedApp()) ShowRatingApp();
}

// Parameters are taken by value because the coroutine suspends, and references to the caller's
// variables would not outlive the first wait.
Routine UIEndGame::CountUp(int32_t from, int32_t to, Ref<Text> label, Action finish, size_t row) {
  if (!label) co_return;
  // The row's effect shows from here on, its sound only while the count runs.
  Ref<AudioSource> sound;
  if (row < Efx_x2.size() && Efx_x2[row]) {
    Efx_x2[row]->SetActive(true);
    sound = Efx_x2[row]->GetComponent<AudioSource>();
  }
  // The gap is spread over the number of ticks and cut to a whole number. With 20 ticks and a gap
  // of 150 the step is 7. The minimum of 1 keeps a small gap moving.
  const int32_t step =
      std::max(static_cast<int32_t>(std::trunc(static_cast<float>(to - from) / (TimeShow / TimeStep))), 1);
  if (sound) sound->Play();
  int32_t value = from;
  float elapsed = 0;
  // Stops at the time limit or on reaching the target, whichever comes first. If to is not above
  // from, the loop is skipped.
  while (elapsed < TimeShow && value < to && label) {
    value += step;
    label->SetText(Str(std::to_string(value)));
    co_await WaitForSeconds(TimeStep);
    elapsed += TimeStep;
  }
  if (sound) sound->Stop();
  // The last step may overshoot the target or fall short of it, so the exact value is written at
  // the end, now through PointFormat.
  if (label) label->SetText(Str(PointFormat(to)));
  if (finish) finish();
}

// ---- the level-up reward

void UIEndGame::LevelUpReward() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The tutorial battle sends no request, so neither of the handlers below runs for it.
  if (player && player->IsTutorialMode()) return;
  std::weak_ptr<UIEndGame> weak = GetComponent<UIEndGame>().Shared();
  Workers::Run([] { return C_ApiManager::StaticLevelUpReward(); })
      .Then([weak](const LevelUpAnswer& answer) {
        if (std::shared_ptr<UIEndGame> self = weak.lock()) self->OnLevelUpRewardSuccess(answer);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UIEndGame> self = weak.lock()) self->OnLevelUpRewardError();
      });
}

void UIEndGame::OnLevelUpRewardSuccess(LevelUpAnswer answer) {
  HideLoading();
  // An answer without data means there is no level-up to show. HidePopupReward then carries out
  // the rematch or next match the player may be waiting for.
  if (!answer || !answer->Data) {
    HidePopupReward();
    return;
  }
  if (LvupContent) StartCoroutine(MusicDip());
  ShowPopupLevelUp(answer->Data->QuantityReward, answer->Data->NewLevel);
  C_DataManager::StaticUpdateExpAndLevel(answer->Data->NewExp, answer->Data->NewLevel);
}

void UIEndGame::OnLevelUpRewardError() {
  ShowLoading();
  // Takes the same exit as a closed reward dialog, so a failed request does not hold up a waiting
  // rematch or next match.
  HidePopupReward();
}

// More than a hide: this is the way out of the level-up flow, and it works even when no reward
// dialog is open. It resets the click state and the content's alpha, then performs the stored
// action, 2 for next match and 1 for rematch; other values stay on the screen.
void UIEndGame::HidePopupReward() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->LevelNtf = false;
  // The waiting click is accepted again at once.
  hasClicked = false;
  timeClick = 0;
  if (LvupContent) LvupContent->SetAlpha(1);
  if (levelUpActionType == 2) NextMatchClick();
  if (levelUpActionType == 1) RematchClick();
  HideLayer(E_LPopupReward);
}

// ---- hosted dialogs

Ref<Transform> UIEndGame::LayerParent() {
  // Dialogs become siblings of the end screen when it has a parent, and its children when it is a
  // root.
  Ref<Transform> parent = GetTransform()->Parent();
  return parent ? parent : GetTransform();
}

Ref<GameObject> UIEndGame::GetLayer(const std::string& layer) {
  return layer_host::Create(layer, LayerParent(), GetComponent<::Canvas>().Get());
}

// Takes the field by reference and clears it before destroying the object, so code that runs
// during the destruction already sees the dialog as closed. A second call does nothing.
void UIEndGame::HideLayer(Ref<GameObject>& layer) {
  if (!layer) return;
  Ref<GameObject> gone = layer;
  layer = nullptr;
  Destroy(gone);
}

using layer_host::OnHide;

void UIEndGame::ShowPopupOk(Str content) {
  // Closing the old dialog first means at most one is open, and its object is not lost when the
  // field is overwritten.
  HidePopupOk();
  Ref<GameObject> layer = GetLayer("E_LPopupOk");
  Ref<::C_LPopupOk> popup = layer ? layer->GetComponent<::C_LPopupOk>() : nullptr;
  if (!popup) {
    // A layer without the expected component is of no use. It is destroyed before the field is
    // set, so the field refers only to complete dialogs.
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupOk = layer;
  popup->SocketO->Content->Set(std::move(content));
  OnHide<&UIEndGame::HidePopupOk>(layer, popup, GetComponent<UIEndGame>());
}

void UIEndGame::HidePopupOk() { HideLayer(E_LPopupOk); }

void UIEndGame::ShowPopupConfirm(Str content, Action okAction, Action cancelAction) {
  HidePopupConfirm();
  Ref<GameObject> layer = GetLayer("E_LPopupConfirm");
  Ref<::C_LPopupConfirm> popup = layer ? layer->GetComponent<::C_LPopupConfirm>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupConfirm = layer;
  OnHide<&UIEndGame::HidePopupConfirm>(layer, popup, GetComponent<UIEndGame>());
  if (content.IsNullOrEmpty()) return;
  // One action is enough, and the other may be empty, as in OnVideoRewarded. With neither, or with
  // empty text, the dialog opens without this update.
  if (okAction || cancelAction) popup->SocketO->UpdateContentAction->Call(content, okAction, cancelAction);
}

void UIEndGame::HidePopupConfirm() { HideLayer(E_LPopupConfirm); }

// This and the three forms below have different parameter lists so that each can be bound directly
// to a dialog event. All end in ShowPopupRewardWithContent.
void UIEndGame::ShowPopupReward(RewardList rewards, bool isLocal) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, false, Str(""));
}

void UIEndGame::ShowPopupRewardWithNote(RewardList rewards, bool isLocal, Str note) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, false, std::move(note));
}

void UIEndGame::ShowPopupRewardX2(RewardList rewards, bool isLocal, bool isX2) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, isX2, Str(""));
}

void UIEndGame::ShowPopupRewardX2WithNote(RewardList rewards, bool isLocal, bool isX2, Str note) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, isX2, std::move(note));
}

void UIEndGame::ShowPopupRewardWithContent(RewardList rewards, Str content, bool isLocal, bool x2Reward, Str note) {
  // Quantities are rolled once, here: the dialog shows and grants what was rolled.
  if (rewards) {
    for (const Ref<services_detail::CM::RewardItem>& item : *rewards) {
      if (!item) continue;
      // A maximum of 0 marks a fixed amount: minimum 50 and maximum 0 gives 50. The result is
      // written into the caller's items, so passing the same list again rolls it again.
      item->Quantity = item->QuantityMax != 0 ? BattleRandom::Source().Range(item->QuantityMin, item->QuantityMax)
                                              : item->QuantityMin;
    }
  }
  Ref<::C_LPopupReward> popup;
  // An open reward dialog is reused and only gets new values. Its listeners are attached once, at
  // creation, so they do not pile up when it shows several rewards in a row.
  if (E_LPopupReward) {
    popup = E_LPopupReward->GetComponent<::C_LPopupReward>();
  } else {
    Ref<GameObject> layer = GetLayer("E_LPopupReward");
    popup = layer ? layer->GetComponent<::C_LPopupReward>() : nullptr;
    if (!popup) {
      if (layer) Destroy(layer);
      return;
    }
    E_LPopupReward = layer;
    Ref<UIEndGame> self = GetComponent<UIEndGame>();
    OnHide<&UIEndGame::HidePopupReward>(layer, popup, self);
    popup->SocketO->AddItemProcess->AddListener(Bind<&C_DataManager::StaticAddItemProcess>());
    // Its doubling by video asks the server, and what it has to say opens over the screen.
    popup->SocketI->AdXReward->Register(Bind<&C_ApiManager::StaticAdXReward>());
    popup->SocketO->ShowPopupOk->AddListener(Bind<&UIEndGame::ShowPopupOk>(self));
    popup->SocketO->ShowPopupReward->AddListener(Bind<&UIEndGame::ShowPopupReward>(self));
  }
  popup->SocketO->SetIsLocal->Set(isLocal);
  popup->SocketO->SetReward->Set(rewards);
  popup->SocketO->SetContent->Set(std::move(content));
  popup->SocketO->SetX2Reward->Set(x2Reward);
  popup->SocketO->SetNote->Set(std::move(note));
}

void UIEndGame::ShowPopupLevelUp(RewardList rewards, int32_t level) {
  // Unlike the reward dialog, this one is rebuilt on each call, so its listeners start fresh.
  HidePopupLevelUp();
  // The layer is named E_LPopupLevel, which differs from the field that holds it; the two names
  // are not interchangeable.
  Ref<GameObject> layer = GetLayer("E_LPopupLevel");
  Ref<::C_LPopupLevelUp> popup = layer ? layer->GetComponent<::C_LPopupLevelUp>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupLevelUp = layer;
  popup->SocketO->SetLevel->Set(level);
  popup->SocketO->SetReward->Set(rewards);
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  OnHide<&UIEndGame::HidePopupLevelUp>(layer, popup, self);
  popup->SocketO->AddItemProcess->AddListener(Bind<&C_DataManager::StaticAddItemProcess>());
  // The level-up dialog hands its rewards on to the reward dialog in whichever of its forms.
  popup->SocketO->ShowPopupReward->AddListener(Bind<&UIEndGame::ShowPopupReward>(self));
  popup->SocketO->ShowPopupRewardX2->AddListener(Bind<&UIEndGame::ShowPopupRewardX2>(self));
  popup->SocketO->ShowPopupRewardWithNote->AddListener(Bind<&UIEndGame::ShowPopupRewardWithNote>(self));
  popup->SocketO->ShowPopupRewardX2WithNote->AddListener(Bind<&UIEndGame::ShowPopupRewardX2WithNote>(self));
  // Cleared only once the dialog exists. If it could not be created, the early return above leaves
  // the flag as it was.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->LevelNtf = false;
}

// Closing this dialog does not start the waiting rematch or next match; that happens in
// HidePopupReward.
void UIEndGame::HidePopupLevelUp() { HideLayer(E_LPopupLevelUp); }

/*
 * Gathers reward lists into batches, shows them as cells and hands them on when the popup closes,
 * optionally doubled after a rewarded video. Messages on SocketO reach the setters; SetReward
 * cleans a list, stores it as a batch and starts its sound and cells. A finished video leads
 * through the main loop to a server request, and a good answer doubles the stored items in place,
 * so closing publishes the new amounts. The level and the local flag must be set before the list
 * that uses them. The level-up variant shows a ladder instead of cells and passes its rewards to a
 * following reward popup.
 */
#include "ui/screens/popups/PopupReward.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// Outgoing and incoming messages of SocketO. The macros are undefined after use because the
// SocketI set below defines them again with other values.
#define SHOREHOLD_UI_SET SocketO_LPopupReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

// SocketI carries the question this popup asks and waits on, AdXReward, which AdXRewardCall calls
// from a worker.
#define SHOREHOLD_UI_SET SocketI_LPopupReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

void SetActive(const Ref<Button>& b, bool on) {
  if (b) b->GetGameObject()->SetActive(on);
}

// The item must not be null. The result is a separate object, so writing its quantities leaves the
// source item alone.
Ref<CM::RewardItem> Copy(const Ref<CM::RewardItem>& item) {
  Ref<CM::RewardItem> c = New<CM::RewardItem>();
  *c = *item;
  return c;
}

// The doubling request, run on a worker: the popup's question with the lists to double.
struct AdXRewardCall {
  // The call holds its own Refs to the socket and the request, so Run never reaches back into the
  // popup from the worker.
  Ref<SocketI_LPopupReward> in;
  Ref<services_detail::RQ::AdXRewardRequestData> request;
  C_LPopupReward::AdXAnswer Run() { return in->AdXReward->Call(request); }
};

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void C_LPopupReward::SocketLink() {
  auto& o = *SocketO;
  // Each registration in this method needs its UnRegister in SocketUnlink; a new message has to be
  // added to both.
  o.SetLevel->Register(nullptr, Bind<&C_LPopupReward::SetLevel>(this));
  o.SetContent->Register(nullptr, Bind<&C_LPopupReward::SetContent>(this));
  o.SetNote->Register(nullptr, Bind<&C_LPopupReward::SetNote>(this));
  o.SetReward->Register(nullptr, Bind<&C_LPopupReward::SetReward>(this));
  o.SetIsLocal->Register(nullptr, Bind<&C_LPopupReward::SetIsLocal>(this));
  o.SetX2Reward->Register(nullptr, Bind<&C_LPopupReward::SetX2Reward>(this));
  o.SetOKAction->Register(Bind<&C_LPopupReward::SetOKAction>(this));
}

void C_LPopupReward::OnComponentCreate() {
  Ref<C_LPopupReward> self = SelfRef(this);
  // Close and both OK buttons share one handler, so closing with X hands over the rewards just as
  // OK does.
  for (const Ref<Button>& b : {btn_Close, btn_Ok, btn_Ok2})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupReward::CancelButtonClicked>(self));
  if (adBtn) adBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupReward::HandleAdBtnClicked>(self));
}

void C_LPopupReward::SocketUnlink() {
  auto& o = *SocketO;
  o.SetLevel->UnRegister();
  o.SetContent->UnRegister();
  o.SetNote->UnRegister();
  o.SetReward->UnRegister();
  o.SetIsLocal->UnRegister();
  o.SetX2Reward->UnRegister();
  o.SetOKAction->UnRegister();
  // The ad manager is shared and not tied to this popup's life, so its listeners have to be taken
  // off along with the messages.
  AdsRemoveListener();
}

void C_LPopupReward::OnComponentDestroy() {
  for (const Ref<Button>& b : {btn_Close, btn_Ok, btn_Ok2, adBtn})
    if (b) b->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- the values ----------------------------------------------------------------------------

void C_LPopupReward::SetLevel(int32_t level) {
  accountLevel = level;
  // The first label shows the new level, the others the level the top bar held until now.
  for (size_t i = 0; i < levelTxt->size(); ++i)
    if ((*levelTxt)[i]) (*levelTxt)[i]->SetText(Str(std::to_string(i == 0 ? level : C_Topbar::OldLevel)));
  // InitRewardAsync waits this long before its first cell or the ladder, so the level has to be
  // set before the reward list arrives.
  timeStart = 1;
  // Written last because the loop above still shows the old value. With OldLevel 8 and level 9 the
  // labels read 9 and 8; sending 9 a second time would make both read 9.
  C_Topbar::OldLevel = level;
}

// A null or empty text leaves the label as it stands. SetNote follows the same rule.
void C_LPopupReward::SetContent(Str content) {
  if (!content.IsNullOrEmpty() && contentText) contentText->SetText(content);
}

void C_LPopupReward::SetNote(Str note) {
  if (!note.IsNullOrEmpty() && noteText) noteText->SetText(note);
}

// May be called more than once: each list becomes its own batch, while Reward refers to the newest
// one only.
void C_LPopupReward::SetReward(RewardList list) {
  Reward = ValidateReward(list);
  // The batch shares its list with Reward, so doubling shows in both. IsLocal is taken as it is
  // now; a later SetIsLocal does not change this batch.
  batches.push_back({Reward, IsLocal, false});
  PlaySound(Reward);
  InitReward(Reward);
}

// ---- sounds --------------------------------------------------------------------------------

void C_LPopupReward::PlaySound(const RewardList& list) {
  // The routines started below need an active object, so a hidden popup stays silent.
  // ValidateReward has already dropped null items, which lets the first be read unchecked.
  if (!list || list->empty() || !GetGameObject()->ActiveInHierarchy()) return;
  if (list->size() >= 2) {
    StartCoroutine(PlaySoundAsync(list));
    return;
  }
  const Ref<CM::RewardItem>& item = (*list)[0];
  if (item->RewardType == RewardType::Currency) {
    // Both sources are required even though one is played, because PlayAfter uses the other to
    // stop it.
    if (!CashSound || !GoldSound) return;
    // ItemId 1 ends with the gold sound alone and ItemId 2 with the cash sound alone; other
    // currencies play nothing.
    if (item->ItemId == 1) StartCoroutine(PlayAfter(GoldSound, CashSound, 0.2f));
    if (item->ItemId == 2) StartCoroutine(PlayAfter(CashSound, GoldSound, 0.25f));
  } else if (item->RewardType == RewardType::Level || item->RewardType == RewardType::Ticket) {
    if (ItemSound) ItemSound->Play();
  }
}

// The Refs are taken by value because the routine goes on after its caller has returned;
// references could dangle by then.
Routine C_LPopupReward::PlayAfter(Ref<AudioSource> play, Ref<AudioSource> stop, float delay) {
  co_await WaitForSeconds(delay);
  play->Play();
  stop->Stop();
}

// One sound per item, half a second apart: three items sound at 0, 0.5 and 1 second. The source is
// checked again on every round.
Routine C_LPopupReward::PlaySoundAsync(RewardList list) {
  for (size_t i = 0; i < list->size() && ItemSound; ++i) {
    ItemSound->Play();
    co_await WaitForSeconds(0.5f);
  }
}

// Returns a new list of copied items, never null, so doubling them later cannot change the
// sender's list.
RewardList C_LPopupReward::ValidateReward(const RewardList& list) {
  RewardList out = NewList<Ref<CM::RewardItem>>();
  if (!list) return out;
  for (const Ref<CM::RewardItem>& item : *list) {
    if (!item) continue;
    // A level reward is kept whatever its quantity; other items need at least 1.
    if (item->Quantity >= 1 || item->RewardType == RewardType::Level) {
      out->push_back(Copy(item));
      continue;
    }
    // Only weapons get past this point with a quantity below 1; they are turned into the cash item
    // ConfigDataHelper gives for them.
    if (item->RewardType != RewardType::Weapon) continue;
    Ref<CM::RewardItem> cash = ConfigDataHelper::ConvertRewardItem(ConfigDataHelper::GetWeaponById(item->ItemId));
    if (!cash) continue;
    // Copied before the quantity is written, so the object the helper returned stays as it was.
    cash = Copy(cash);
    // The sign is dropped: a weapon with quantity -3 and a QuantityMin of 50 becomes 150. A
    // quantity of 0 yields 0 and is left out by the next check.
    cash->Quantity = cash->QuantityMin * std::abs(item->Quantity);
    if (cash->Quantity >= 1) out->push_back(cash);
  }
  return out;
}

void C_LPopupReward::InitReward(const RewardList& list) {
  if (!list || list->empty()) return;
  size_t first = e_ItemRewards.size();
  // A visible popup brings the cells in one by one. On an inactive one no routine can run, so the
  // cells are made at once.
  if (GetGameObject()->ActiveInHierarchy()) {
    StartCoroutine(InitRewardAsync(list, first));
  } else {
    for (const Ref<CM::RewardItem>& item : *list) CreateCell(item);
  }
}

Routine C_LPopupReward::InitRewardAsync(RewardList list, size_t) {
  // With timeStart at 1, three items appear at 1, 1.5 and 2 seconds. The list is held by value so
  // it lasts through the waits.
  co_await WaitForSeconds(timeStart);
  for (const Ref<CM::RewardItem>& item : *list) {
    CreateCell(item);
    co_await WaitForSeconds(0.5f);
  }
}

// Cells are appended, so a cell's position in e_ItemRewards is its number; X2Reward finds cells by
// that position.
void C_LPopupReward::CreateCell(const Ref<CM::RewardItem>& item) {
  if (!ItemRewardParent) return;
  Ref<C_ItemReward> cell = E_ItemReward::Create(ItemRewardParent, "Cell" + std::to_string(e_ItemRewards.size()), 0);
  cell->SetItem(item, Str(""), 0);
  e_ItemRewards.push_back(cell);
}

// Doubles every batch not doubled yet. The flag on each batch keeps a second call from doubling it
// again, while a batch added since then is still picked up. Quantity 50 becomes 100, and the
// minimum and maximum grow with it.
void C_LPopupReward::X2Reward() {
  size_t cell = 0;
  for (Batch& b : batches) {
    for (const Ref<CM::RewardItem>& item : *b.rewards) {
      if (!b.doubled) {
        item->Quantity *= 2;
        item->QuantityMin *= 2;
        item->QuantityMax *= 2;
        // The cell may not exist yet while InitRewardAsync is still running. It shares the item,
        // so when it is made it starts with the doubled amount.
        if (cell < e_ItemRewards.size() && e_ItemRewards[cell]) e_ItemRewards[cell]->SocketO->X2Reward->Set(item);
      }
      // Counts items of already doubled batches too, since they also have cells: after a doubled
      // batch of two, the next batch starts at cell 2. This relies on cells being appended in
      // batch order.
      ++cell;
    }
    b.doubled = true;
  }
  x2Reward = true;
}

// Switches between the plain OK and the pair of OK and video button. Listening starts with the
// offer and lasts until SocketUnlink, even when the offer is withdrawn.
void C_LPopupReward::SetX2Reward(bool show) {
  SetActive(btn_Ok2, show);
  SetActive(adBtn, show);
  SetActive(btn_Ok, !show);
  if (show) AdsAddListener();
}

// ---- closing -------------------------------------------------------------------------------

void C_LPopupReward::CancelButtonClicked() {
  // The caller's action runs first, while the rewards have not been published and the popup is
  // still open.
  if (OkAction) OkAction();
  SocketO->GetProfileAndEvent->Publish();
  // Batches go out one by one because each has its own local flag.
  for (const Batch& b : batches) SocketO->AddItemProcess->Publish(b.rewards, b.isLocal);
  // Reached when SetReward was never called; one AddItemProcess still goes out. A list that was
  // cleaned down to nothing does leave a batch, so it takes the line above.
  if (batches.empty()) SocketO->AddItemProcess->Publish(Reward, IsLocal);
  SocketO->HideThis->Publish();
}

// ---- doubling by rewarded video ------------------------------------------------------------

void C_LPopupReward::AdsAddListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag keeps repeated SetX2Reward(true) calls from adding the listeners twice, which would
  // send the doubling request twice for one video.
  if (!ads || adsListening_) return;
  Ref<C_LPopupReward> self = SelfRef(this);
  ads->OnVideoRequest.AddListener(Bind<&C_LPopupReward::OnVideoRequest>(self));
  ads->OnVideoLoaded.AddListener(Bind<&C_LPopupReward::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&C_LPopupReward::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.AddListener(Bind<&C_LPopupReward::OnVideoRewarded>(self));
  adsListening_ = true;
}

void C_LPopupReward::AdsRemoveListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsListening_) return;
  // The bindings are built again from the same methods and target as in AdsAddListener, so the two
  // lists have to stay in step.
  Ref<C_LPopupReward> self = SelfRef(this);
  ads->OnVideoRequest.RemoveListener(Bind<&C_LPopupReward::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&C_LPopupReward::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&C_LPopupReward::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.RemoveListener(Bind<&C_LPopupReward::OnVideoRewarded>(self));
  adsListening_ = false;
}

void C_LPopupReward::HandleAdBtnClicked() {
  if (Time::TimeSinceLevelLoad() <= 1) return;
  // The time is stored even for a click that is then ignored, so fast tapping keeps being ignored:
  // of clicks at 10.0, 10.3 and 10.6 seconds only the first counts. A stored time of 0 means there
  // was no earlier click.
  float previous = HandleAdBtnTimeClick;
  HandleAdBtnTimeClick = Time::TimeSinceStart();
  if (previous > 0 && HandleAdBtnTimeClick - previous < 0.5f) return;
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    // The layer can be looked up only after the message has opened it; its canvas order is then
    // set to 80. Without a layer this step is skipped.
    if (Ref<E_VMF_UI_Layer> ok = AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LPopupOk>()))
      ok->SetCanvasSortingOder(80);
    return;
  }
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::AdClick);
  // Comes after the checks above, so ignored and offline clicks are not logged.
  LogAsyncCall(Config::LogAdType, true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  // A video that is ready plays at once. Otherwise the player gets a notice and a load is
  // requested, whose progress the listeners show on the button.
  if (ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideo(AdmobManager::RewardedVideoType::Other);
  } else {
    SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
    ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
  }
}

// Ad notices may come from any thread: each one's work runs on the main loop.
void C_LPopupReward::OnVideoRequest() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupReward::OnVideoRequestMain>(SelfRef(this)));
}

void C_LPopupReward::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupReward::OnVideoLoadedMain>(SelfRef(this)));
}

void C_LPopupReward::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupReward::OnVideoFailedToLoadMain>(SelfRef(this)));
}

void C_LPopupReward::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupReward::OnVideoRewardedMain>(SelfRef(this)));
}

namespace {

void ShowAdState(const Ref<Text>& label, const Ref<GameObject>& spinner, Str caption, bool spinning) {
  if (label) label->SetText(caption);
  if (spinner) spinner->SetActive(spinning);
}

// The ad log's request, run on a worker (its answer is not needed).
struct LogAdCall {
  int32_t type;
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(type, isClick); }
};

}  // namespace

void C_LPopupReward::OnVideoRequestMain() {
  // The work was queued from another place and may run after the popup is destroyed, so each of
  // these main-loop handlers checks first.
  if (IsDestroyed()) return;
  ShowAdState(textAdmobDoubleReward, adSpinner, ButtonContent::Loading(), true);
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(LoadedAfterRequest());
}

Routine C_LPopupReward::LoadedAfterRequest() {
  // If no loaded notice comes, the button still returns to its doubling caption after three
  // seconds. OnVideoLoadedMain repeats the destroyed check, needed after such a wait.
  co_await WaitForSeconds(3);
  OnVideoLoadedMain();
}

void C_LPopupReward::OnVideoLoadedMain() {
  if (IsDestroyed()) return;
  ShowAdState(textAdmobDoubleReward, adSpinner, ButtonContent::DoubleReward(), false);
}

void C_LPopupReward::OnVideoFailedToLoadMain() {
  if (IsDestroyed()) return;
  ShowAdState(textAdmobDoubleReward, adSpinner, ButtonContent::Reload(), true);
}

void C_LPopupReward::OnVideoRewardedMain() {
  if (IsDestroyed()) return;
  if (adSpinner) adSpinner->SetActive(false);
  // Nothing is doubled here yet: the amounts change only once the server has answered.
  FreeGoldBackgroundProcessReward();
  // A false isClick tells the finished video from the click logged in HandleAdBtnClicked under the
  // same type.
  LogAsyncCall(Config::LogAdType, false);
}

void C_LPopupReward::LogAsyncCall(int32_t type, bool isClick) {
  // Shared ownership keeps the call alive for the worker, since this function returns without
  // waiting.
  auto call = std::make_shared<LogAdCall>(LogAdCall{type, isClick});
  Workers::Run(Delegate<bool()>(Bind<&LogAdCall::Run>(call)));
}

// Flattens the items of all batches into one request: batches of two and one items send three.
// They are copied because the main loop can change the originals while the worker reads the
// request.
void C_LPopupReward::FreeGoldBackgroundProcessReward() {
  auto call = std::make_shared<AdXRewardCall>();
  call->in = SocketI;
  call->request = New<services_detail::RQ::AdXRewardRequestData>();
  call->request->AdUnitID = ConfigDataHelper::GetAdUnitRewardEndGame();
  call->request->Rewards = NewList<Ref<CM::RewardItem>>();
  for (const Batch& b : batches)
    for (const Ref<CM::RewardItem>& item : *b.rewards) call->request->Rewards->push_back(Copy(item));
  ServerCall::Start<SocketO_LPopupReward, AdXAnswer>(SelfRef(this), "AdXReward", SocketO,
                                                     Delegate<AdXAnswer()>(Bind<&AdXRewardCall::Run>(call)),
                                                     Bind<&C_LPopupReward::OnGetAdRewardFreeGoldSuccess>(this),
                                                     Bind<&C_LPopupReward::OnGetAdRewardFreeGoldError>(this));
}

void C_LPopupReward::OnGetAdRewardFreeGoldSuccess(AdXAnswer answer) {
  // An incomplete answer changes nothing, and the offer stays on screen.
  if (!answer || !answer->Data || !answer->Data->Rewards) return;
  // The answer serves as a go-ahead; the amounts come from doubling the popup's own items, not
  // from the list it returns.
  X2Reward();
  // Every batch takes over the answer's flag, which CancelButtonClicked then publishes with it.
  for (Batch& b : batches) b.isLocal = answer->IsLocal;
  SetX2Reward(false);
}

// A failed request withdraws the offer and leaves the plain OK, so the rewards can still be taken
// undoubled.
void C_LPopupReward::OnGetAdRewardFreeGoldError() { SetX2Reward(false); }

// ---- level up ------------------------------------------------------------------------------

void C_LPopupLevelUp::OnComponentAwake() { SetActive(btn_Ok, true); }

// Makes no cells: the items stay in Reward for the popup opened on closing, and the ladder is
// filled instead. InitReward starts this only for a list that is not empty, on an active popup.
Routine C_LPopupLevelUp::InitRewardAsync(RewardList, size_t) {
  co_await WaitForSeconds(timeStart);
  ShowLevelReward();
  SetActive(btn_Ok, true);
}

void C_LPopupLevelUp::ShowLevelReward() {
  auto table = ConfigDataHelper::GetLevelUpRewards();
  if (!table || table->empty()) return;
  // Built from accountLevel, so SetLevel must have run before the wait in InitRewardAsync ends.
  levelRewardCellData = LevelRewardScrollView::Ladder(table->size(), accountLevel);
  if (!levelRewardScrollView) return;
  // The data goes in before the selection, which is an index into it. Levels count from 1 and
  // records from 0, so level 9 is record 8.
  levelRewardScrollView->UpdateData(levelRewardCellData, levelRewardontext);
  // The new level comes into focus.
  levelRewardScrollView->UpdateSelection(accountLevel - 1);
}

// Publishes no AddItemProcess itself: the rewards travel with the next popup's request, and that
// popup hands them over when it closes.
void C_LPopupLevelUp::CancelButtonClicked() {
  SocketO->GetProfileAndEvent->Publish();
  // Stays true only while every item is currency with ItemId 2, a ticket or a material. Such
  // currency plus a ticket can be doubled; one weapon among them rules it out. An empty list
  // counts as doublable.
  bool doublable = true;
  for (const Ref<CM::RewardItem>& item : *Reward) {
    bool cash = item->RewardType == RewardType::Currency && item->ItemId == 2;
    doublable =
        doublable && (cash || item->RewardType == RewardType::Ticket || item->RewardType == RewardType::Material);
  }
  bool tutorialOpen = static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named("E_LTutorial")));
  Str note = VelmorExtensions::ToUpperFirst(PopupContent::reward_level_up());
  if (ConfigDataHelper::IsMaxTutorialStep() && doublable && !tutorialOpen) {
    // Set before the reward popup opens, because its ad button logs both the click and the
    // finished video under this shared value.
    Config::LogAdType = 25;
    SocketO->ShowPopupRewardX2WithNote->Publish(Reward, IsLocal, true, note);
  } else {
    SocketO->ShowPopupRewardWithNote->Publish(Reward, IsLocal, note);
  }
  SocketO->HideThis->Publish();
}

// ---- entities and templates ----------------------------------------------------------------

void E_LPopupReward::SocketLink() { C_LPopupReward = GetComponent<::C_LPopupReward>(); }
// The leading :: is needed because the member has the same name as the class and hides it inside
// the entity.
void E_LPopupLevel::SocketLink() { C_LPopupLevelUp = GetComponent<::C_LPopupLevelUp>(); }

namespace {

// Builds the widgets both reward popups share. C needs the fields of C_LPopupReward; the caller
// adds the entity and calls Finish.
template <class C>
Ref<C> BuildReward(const Ref<GameObject>& root) {
  using T = LayerTemplates;
  Ref<C> c = root->AddComponent<C>();
  // A box over a shaded screen: the heading, the rewards in rows of cells, the note, and the
  // buttons along the bottom (the plain OK alone, or OK beside the doubling video).
  RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
  T::Place(T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(), {0, 0}, {1200, 720});
  c->contentText = T::AddText(root, "Content", Str(""));
  T::Place(c->contentText->GetGameObject(), {0, 270}, {1000, 70});
  T::Style(c->contentText, 36, Color::White());
  Ref<GameObject> rewards = RectTransform::Create("Rewards", root->GetTransform());
  T::Place(rewards, {0, 50}, {1100, 340});
  Ref<GridLayoutGroup> grid = rewards->AddComponent<GridLayoutGroup>();
  // Six cells fit a row: 6 x 160 plus 5 gaps of 20 is 1060 of the 1100 width. Two rows and their
  // gap take exactly the 340 height.
  grid->cellSize = {160, 160};
  grid->spacing = {20, 20};
  grid->childAlignment = TextAnchor::MiddleCenter;
  c->ItemRewardParent = rewards->GetTransform();
  c->noteText = T::AddText(root, "Note", Str(""));
  T::Place(c->noteText->GetGameObject(), {0, -165}, {1000, 50});
  T::Style(c->noteText, 24, Color::White());
  c->btn_Close = T::AddButton(root, "btn_Close", Str("X"));
  T::Place(c->btn_Close->GetGameObject(), {560, 320}, {70, 70});
  c->btn_Ok = T::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
  T::Place(c->btn_Ok->GetGameObject(), {0, -275}, {300, 90});
  c->btn_Ok2 = T::AddButton(root, "btn_Ok2", UITextContent::GetI2(Str("ui_ok")));
  // Stands 200 left of the middle and the video button 200 right, which leaves 100 between them.
  // The plain OK is in the middle and would overlap both, so SetX2Reward never shows it with them.
  T::Place(c->btn_Ok2->GetGameObject(), {-200, -275}, {300, 90});
  c->adBtn = T::AddButton(root, "adBtn", Str(""));
  T::Place(c->adBtn->GetGameObject(), {200, -275}, {300, 90});
  for (const Ref<Button>& b : {c->btn_Close, c->btn_Ok, c->btn_Ok2})
    T::Style(b->GetGameObject()->GetComponentInChildren<Text>(true), 30, Color::White());
  // ShowAdState rewrites this label as the video's state changes; the button's own caption stays
  // empty.
  c->textAdmobDoubleReward = T::AddText(c->adBtn->GetGameObject(), "Label", Str(""));
  RectTransform::Of(c->textAdmobDoubleReward->GetTransform().Get())->Stretch();
  T::Style(c->textAdmobDoubleReward, 26, Color::White());
  Ref<GameObject> spinner = RectTransform::Create("E_LLoading", c->adBtn->GetTransform());
  spinner->AddComponent<Image>();
  spinner->SetActive(false);
  c->adSpinner = spinner;
  // The coin and item sounds, played when a list arrives (never on their own).
  auto sound = [&](const char* name) {
    Ref<AudioSource> source = RectTransform::Create(name, root->GetTransform())->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::make_shared<AudioClip>(name, 0.3f));
    return source;
  };
  c->CashSound = sound("CashSound");
  c->GoldSound = sound("GoldSound");
  c->ItemSound = sound("ItemSound");
  // The template starts in the plain OK layout; SetX2Reward(true) brings in the pair.
  c->btn_Ok2->GetGameObject()->SetActive(false);
  c->adBtn->GetGameObject()->SetActive(false);
  return c;
}

}  // namespace

void E_LPopupReward::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupReward");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupReward");
    Ref<::C_LPopupReward> c = BuildReward<::C_LPopupReward>(root);
    Ref<E_LPopupReward> entity = root->AddComponent<E_LPopupReward>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

void E_LPopupLevel::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupLevel");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupLevel");
    Ref<::C_LPopupLevelUp> c = BuildReward<::C_LPopupLevelUp>(root);
    // This popup writes no content or note line: its title stands at the top of the box, the
    // level it left beside the new one under it, and the level ladder in the middle.
    c->contentText->GetGameObject()->SetActive(false);
    c->noteText->GetGameObject()->SetActive(false);
    Ref<Text> title = LayerTemplates::AddText(root, "Title", UITextContent::GetI2(Str("ui_level_up")));
    LayerTemplates::Place(title->GetGameObject(), {0, 300}, {900, 60});
    LayerTemplates::Style(title, 40, Color(0.95f, 0.75f, 0.2f, 1));
    // "Level 8 -> Level 9": each level after its caption.
    const std::pair<const char*, float> kLevels[] = {{"Level", 200}, {"PreviousLevel", -90}};
    for (const auto& [name, x] : kLevels) {
      Ref<Text> caption =
          LayerTemplates::AddText(root, std::string(name) + "Caption", UITextContent::GetI2(Str("Level")));
      LayerTemplates::Place(caption->GetGameObject(), {x - 115, 225}, {150, 60});
      LayerTemplates::Style(caption, 30, Color::White(), TextAnchor::MiddleRight);
      Ref<Text> level = LayerTemplates::AddText(root, name, Str(""));
      LayerTemplates::Place(level->GetGameObject(), {x, 225}, {70, 60});
      LayerTemplates::Style(level, 36, Color::White());
      // The order matters: SetLevel writes the new level into the first label and the old one into
      // the rest, so "Level" has to come first in kLevels although it stands on the right.
      c->levelTxt->push_back(level);
    }
    Ref<Text> arrow = LayerTemplates::AddText(root, "Arrow", Str("\xE2\x86\x92"));
    LayerTemplates::Place(arrow->GetGameObject(), {0, 225}, {60, 60});
    LayerTemplates::Style(arrow, 36, Color::White());
    // The ladder stands where the reward popup has its cells: this popup makes none. It shows
    // two levels at a time and cuts the cells scrolled past its edges.
    Ref<GameObject> cells = RectTransform::Create("LevelRewardCells", root->GetTransform());
    // The parent is inactive so that the template cell under it is not shown itself; the scroll
    // view receives it as cellTemplate.
    cells->SetActive(false);
    Ref<GameObject> cell = LevelRewardScrollViewCell::CreateTemplate(cells, "LevelRewardCell", 1000)->GetGameObject();
    Ref<GameObject> list = RectTransform::Create("levelRewardScrollView", root->GetTransform());
    LayerTemplates::Place(list, {0, -30}, {1000, 300});
    list->AddComponent<RectMask2D>();
    c->levelRewardScrollView = list->AddComponent<LevelRewardScrollView>();
    c->levelRewardScrollView->cellTemplate = cell;
    // Two cells of 150 to the list's height; drags move it a record a cell.
    c->levelRewardScrollView->cellInterval = 0.5f;
    c->levelRewardScrollView->scrollPositionController = list->AddComponent<ScrollPositionController>();
    // Has to match the cell height, 0.5 of the list's 300. A change to the list height or
    // cellInterval needs a new value here.
    c->levelRewardScrollView->scrollPositionController->pixelsPerItem = 150;
    Ref<E_LPopupLevel> entity = root->AddComponent<E_LPopupLevel>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

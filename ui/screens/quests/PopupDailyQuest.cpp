/*
 * Shows the day's quests in up to four cells beside a big chest that opens once three of them are
 * done, and sends the player's claims and video unlocks. Two worker calls fetch the account (Data)
 * and the quests (DailyQuest) independently. Since the chest and the notice mark need both, their
 * drawing methods return early while either is absent. Fetched and announced quests alike pass
 * through OnDailyQuestChange, which queues ApplyDailyQuest on the main thread to store the list
 * and redraw everything. Claims take their answers in OnBigClaimed and OnDailyClaimed, the first
 * updating the local account record, the second fetching the quests again. The chest view itself
 * knows only the record it is handed and one callback.
 */
#include "ui/screens/quests/PopupDailyQuest.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/quests/QuestCells.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// These names parameterise the registry body included below. They are undefined again after it,
// because the next set defines the same names with other values.
#define SHOREHOLD_UI_SET SocketO_LPopupDailyQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupDailyQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

// The same registry body again, now for the set through which this popup asks for data and sends
// claims.
#define SHOREHOLD_UI_SET SocketI_LPopupDailyQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupDailyQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

using Popup = C_LPopupDailyQuest;
using QuestRef = Ref<CM::QuestPlayer>;

// Holds the incoming set itself rather than the popup, so the worker can make the call without
// touching the popup, even when that is closed meanwhile.
struct QuestsCall {
  Ref<SocketI_LPopupDailyQuest> in;
  Popup::QuestsAnswer Run() { return in->GetDailyQuest->Call(); }
};

// The popup is held weakly: a request still under way does not keep a closed popup alive, and its
// answer is dropped if the popup is gone or destroyed.
struct QuestsBack {
  std::weak_ptr<Popup> popup;
  void Answered(const Popup::QuestsAnswer& answer) {
    std::shared_ptr<Popup> p = popup.lock();
    if (!p || p->IsDestroyed()) return;
    p->SocketO->HideLoading->Publish();
    // Goes through the notice handler instead of drawing directly, so a fetched list and an
    // announced one are applied by the same queued job.
    p->OnDailyQuestChange(answer);
  }
  // A call that threw only takes the loading sign away. The network message and the closing belong
  // to ApplyDailyQuest, for an answer that did arrive but without data.
  void Failed(std::exception_ptr) {
    std::shared_ptr<Popup> p = popup.lock();
    if (p && !p->IsDestroyed()) p->SocketO->HideLoading->Publish();
  }
};

// Carries the answer over to the main thread. The popup is looked up again when the job runs,
// since it can be destroyed between queueing and running.
struct QuestsNotice {
  std::weak_ptr<Popup> popup;
  Popup::QuestsAnswer answer;
  void Run() {
    std::shared_ptr<Popup> p = popup.lock();
    if (p && !p->IsDestroyed()) p->ApplyDailyQuest(answer);
  }
};

struct AccountCall {
  Ref<SocketI_LPopupDailyQuest> in;
  Popup::AccountAnswer Run() { return in->GetAccount->Call(); }
};

// Applies the account straight from the continuation, unlike the quests, which are queued once
// more.
struct AccountBack {
  std::weak_ptr<Popup> popup;
  void Answered(const Popup::AccountAnswer& answer) {
    std::shared_ptr<Popup> p = popup.lock();
    if (p && !p->IsDestroyed()) p->ApplyAccount(answer);
  }
  // A failed account call leaves Data as it was. While that is null, the chest and the notice mark
  // are not drawn, but the quest cells are, as they need only DailyQuest.
  void Failed(std::exception_ptr) {}
};

// One job serves both claims. With big set, the request is ignored and null is sent; otherwise the
// request names the quest being claimed.
struct ClaimCall {
  Ref<SocketI_LPopupDailyQuest> in;
  Ref<RQ::ClaimQuestRequestData> request;
  bool big;
  Popup::ClaimAnswer Run() { return big ? in->ClaimBigQuest->Call(nullptr) : in->ClaimDailyQuest->Call(request); }
};

// The request is filled completely before the job starts, so the worker reads nothing from the
// popup's quest list.
struct UnlockCall {
  Ref<SocketI_LPopupDailyQuest> in;
  Ref<RQ::UnlockDailyQuestRequestData> request;
  CodeAnswer Run() { return in->UnlockDailyQuest->Call(request); }
};

struct AdLog {
  bool Run() { return C_ApiManager::LogAd(6, false); }
};

// Accepts null, so a layout without one of the optional objects needs no check at each call.
void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// ---- the big chest -----------------------------------------------------------------------

DailyQuestRewardScrollView::DailyQuestRewardScrollView()
    : lockHash(Animator::StringToHash("lock")), unlockHash(Animator::StringToHash("unlock")) {}

// Claimable and AlreadyClaim are left by the last SetDataBigQuest, so a chest that is shown again
// can return to its unlocked look without new data.
void DailyQuestRewardScrollView::OnEnable() {
  if (Claimable && !AlreadyClaim) SetChestTrigger(unlockHash);
}

// Expects one of the two stored hashes: any value other than lockHash is taken as an unlock and
// clears the lock trigger.
void DailyQuestRewardScrollView::SetChestTrigger(int hash) {
  if (!chestAnimator) return;
  // One of the two stands at a time: a lock asked after an unlock of the same frame wins.
  chestAnimator->ResetTrigger(hash == lockHash ? unlockHash : lockHash);
  chestAnimator->SetTrigger(hash);
}

void DailyQuestRewardScrollView::Start() {
  if (ClaimBtnTxt) ClaimBtnTxt->SetText(ButtonContent::Claim());
  // Keeps the button's own image before the done image takes its place on the same Image. The
  // check for an earlier value stops a second run from storing the done image instead.
  if (ClaimBtnIMG && !claimSprite_) claimSprite_ = ClaimBtnIMG->sprite;
  Ref<DailyQuestRewardScrollView> self = SelfRef(this);
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&DailyQuestRewardScrollView::HandleClaimBtnClicked>(self));
  if (InfoBtn) InfoBtn->onClick.AddListener(UiCall<>::Bind<&DailyQuestRewardScrollView::HandleInfoBtnClicked>(self));
  if (xbutton) xbutton->onClick.AddListener(UiCall<>::Bind<&DailyQuestRewardScrollView::HandleXbuttonClicked>(self));
}

// Clears each button's whole listener list, including listeners added by others, not just the ones
// from Start.
void DailyQuestRewardScrollView::OnDestroy() {
  for (const Ref<Button>& b : {ClaimBtn, InfoBtn, xbutton})
    if (b) b->onClick.RemoveAllListeners();
}

// Draws the chest from a record that ShowBigQuest composes. A null record, or a cycle and level
// with no configured rewards, ends the call before anything is touched, so slots, status and
// button keep their previous look.
void DailyQuestRewardScrollView::SetDataBigQuest(QuestRef record) {
  if (!record) return;
  // Without loaded player data the rewards are looked up for level 0.
  const int32_t level = Config::PlayerData ? Config::PlayerData->AccountLevel : 0;
  Ref<CM::QuestReward> reward = ConfigDataHelper::GetBigQuestRewardByIndex(record->ID, level);
  if (!reward || !reward->Rewards) return;
  // Walks the slots, not the rewards: slots without a reward are hidden, and rewards beyond the
  // last slot are not shown.
  for (size_t i = 0; i < ItemRewards.size(); ++i) {
    if (!ItemRewards[i]) continue;
    if (i < reward->Rewards->size() && (*reward->Rewards)[i]) {
      // GetItemReward receives a copy as both of its arguments, so nothing it assigns to them can
      // alter the item in the configured table.
      Ref<CM::RewardItem> item = New<CM::RewardItem>(*(*reward->Rewards)[i]);
      Ref<CM::RewardItem> shown;
      try {
        shown = C_DataManager::GetItemReward(item, item);
      } catch (const std::exception&) {
        // If the lookup throws, the slot falls back to the plain configured item instead of
        // stopping the drawing of the rest.
        shown = item;
      }
      ItemRewards[i]->GetGameObject()->SetActive(static_cast<bool>(shown));
      if (shown) ItemRewards[i]->SetItemValue(shown);
    } else {
      ItemRewards[i]->GetGameObject()->SetActive(false);
    }
  }
  if (StatusTxt) StatusTxt->SetText(Str(std::to_string(record->Progress) + "/3"));
  Claimable = record->Done;
  // A done record fills the bar outright; below that, each quest adds a third. Progress 2 gives 2
  // / 3, about 0.67. The division is in float, as integers would give 0.
  if (ProgressBarImg) ProgressBarImg->SetFillAmount(record->Done ? 1.0f : static_cast<float>(record->Progress) / 3.0f);
  // Claiming needs both conditions: done, and not yet claimed. The button image chosen at the end
  // follows this same flag.
  if (ClaimBtn) ClaimBtn->interactable = record->Done && !record->AlreadyClaimRewards;
  if (record->AlreadyClaimRewards) {
    AlreadyClaim = true;
    if (DescriptionTxt)
      DescriptionTxt->SetText(VelmorExtensions::ToTitle(UITextContent::GetI2(Str("dailyquest_desc_opened"))));
    if (ClaimBtnTxt) ClaimBtnTxt->SetText(ButtonContent::Claimed());
  }
  // A claimed chest gets the lock trigger as well, so only a chest that can be opened right now
  // stands unlocked.
  SetChestTrigger(record->Done && !record->AlreadyClaimRewards ? unlockHash : lockHash);
  // A chest that becomes claimable while shown takes its claim image back.
  if (ClaimBtn && ClaimBtnIMG) ClaimBtnIMG->sprite = ClaimBtn->interactable ? claimSprite_ : ClaimBtnIMGDone;
}

// Locks the chest at the click, whatever becomes of the claim; the next SetDataBigQuest sets the
// trigger from the record again. Without a callback, as after the popup's OnComponentDestroy, the
// click does nothing.
void DailyQuestRewardScrollView::HandleClaimBtnClicked() {
  if (!OnClaimBtnClicked) return;
  OnClaimBtnClicked();
  SetChestTrigger(lockHash);
}

// Swaps the chest picture and description for the reward list. InfoBtn itself stays active,
// because the template places xbutton at the same spot. HandleXbuttonClicked must reverse exactly
// these changes, so an object added to one belongs in the other.
void DailyQuestRewardScrollView::HandleInfoBtnClicked() {
  Show(OtherInfoObj, false);
  Show(RawImage, false);
  Show(ScrollViewObj, true);
  if (youwillrecevied) youwillrecevied->GetGameObject()->SetActive(true);
  if (xbutton) xbutton->GetGameObject()->SetActive(true);
  if (DescriptionTxt) DescriptionTxt->GetGameObject()->SetActive(false);
}

void DailyQuestRewardScrollView::HandleXbuttonClicked() {
  Show(OtherInfoObj, true);
  Show(RawImage, true);
  Show(ScrollViewObj, false);
  if (youwillrecevied) youwillrecevied->GetGameObject()->SetActive(false);
  if (xbutton) xbutton->GetGameObject()->SetActive(false);
  if (DescriptionTxt) DescriptionTxt->GetGameObject()->SetActive(true);
}

// ---- life cycle --------------------------------------------------------------------------

void C_LPopupDailyQuest::OnComponentAwake() {
  // Keeps the content invisible until ShowDailyQuest has filled the cells, so the empty template
  // texts are not seen.
  if (canvasGroupObj) canvasGroupObj->SetAlpha(0);
  Ref<Popup> self = SelfRef(this);
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRewarded.AddListener(Bind<&Popup::OnRewardedVideo>(self));
    // Remembered because the ads manager may be absent here and present later: OnComponentDestroy
    // removes the listener only if it was really added.
    adsSubscribed_ = true;
  }
  if (DailyQuestRewardScrollView)
    DailyQuestRewardScrollView->OnClaimBtnClicked = Bind<&Popup::HandleClaimBtnClicked>(self);
  // Each cell gets a context of its own, through which it calls back into this popup for claims,
  // changes and messages.
  for (const Ref<DailyQuestScrollViewCell>& cell : DailyQuestScrollViewCells) {
    auto context = std::make_shared<MainQuestScrollViewContext>();
    context->OnClaim = Bind<&Popup::HandleClaimDailyQuest>(self);
    context->OnChange = Bind<&Popup::HandleChangeDailyQuest>(self);
    context->OnShowPopupConfirm = Bind<&Popup::HandleShowPopupConfirm>(self);
    context->OnShowPopupOk = Bind<&Popup::HandleShowPopupOk>(self);
    // The cell receives a bare pointer, and contexts_ holds the owner. The contexts must therefore
    // stay in that list as long as the cells may use them; the list growing does not move them.
    if (cell) cell->SetContext(context.get());
    contexts_.push_back(std::move(context));
  }
}

// The handler registered here is also the one QuestsBack calls with a fetched list. SocketUnlink
// takes it back.
void C_LPopupDailyQuest::SocketLink() { SocketO->OnDailyQuestChange->Register(Bind<&Popup::OnDailyQuestChange>(this)); }

void C_LPopupDailyQuest::SocketUnlink() { SocketO->OnDailyQuestChange->UnRegister(); }

void C_LPopupDailyQuest::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  for (const Ref<Button>& b : {hideBtn, hideBtn2})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&Popup::HideThis>(self));
  if (hideBtn3) hideBtn3->onClick.AddListener(UiCall<>::Bind<&Popup::HideOpenChest>(self));
  if (myToggle) myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&Popup::HandleMyToggleChanged>(self));
  // The account and quest calls run side by side and may be answered in either order. Both paths
  // end in ShowBigQuest, which draws once the second one is in.
  GetAccountInfo();
  GetDailyQuestData();
  // The countdown is a coroutine, so it is started only on an object active in the hierarchy, and
  // only if there is a text to write to.
  if (dailyQuestCountDownText && GetGameObject()->ActiveInHierarchy()) {
    // The last millisecond of the current UTC day: midnight plus one day minus 1 ms, thus
    // 23:59:59.999 whatever the hour now. The device's time zone plays no part.
    const DateTime end = RequestResponeHandler::UtcNow().Date().AddDays(1).AddMilliseconds(-1);
    StartCoroutine(
        ConfigDataHelper::CountDown(end, New<UiTextCountdown>(dailyQuestCountDownText),
                                    Str(UITextContent::GetI2(Str("ui_daily_quest_reset")).ValueOr("") + " ")));
  }
}

void C_LPopupDailyQuest::OnComponentDestroy() {
  for (const Ref<Button>& b : {hideBtn, hideBtn2, hideBtn3})
    if (b) b->onClick.RemoveAllListeners();
  if (myToggle) myToggle->onValueChanged.RemoveAllListeners();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The delegate is built anew for the removal, so it must name the same method and object as the
  // one added in OnComponentAwake.
  if (ads && adsSubscribed_) ads->OnVideoRewarded.RemoveListener(Bind<&Popup::OnRewardedVideo>(SelfRef(this)));
  adsSubscribed_ = false;
  // The chest view checks this callback before using it, so a late click finds nothing to call.
  if (DailyQuestRewardScrollView) DailyQuestRewardScrollView->OnClaimBtnClicked = nullptr;
  // The cells' contexts call back into this popup: emptied, so neither keeps the other.
  for (const std::shared_ptr<MainQuestScrollViewContext>& c : contexts_)
    if (c) *c = MainQuestScrollViewContext{};
  // Ends the reset countdown started in OnComponentCreate, which writes to a text of this layer.
  StopAllCoroutines();
}

void C_LPopupDailyQuest::HideThis() { SocketO->HideThis->Publish(); }

// Leaves the opened chest: the panel hidden for it comes back, and the chest object and the
// dimming go.
void C_LPopupDailyQuest::HideOpenChest() {
  Show(BackgroundPanel, true);
  Show(OpenChestObj, false);
  Show(Dim, false);
}

// Handed to the chest reward popup as its OK action; it brings back the panel that OnBigClaimed
// hid.
void C_LPopupDailyQuest::ActiveModelChest() { Show(BackgroundPanel, true); }

// The connection is checked only when the tab is switched on; switching off just hides the page.
// When offline, the page is not shown and a message appears instead.
void C_LPopupDailyQuest::HandleMyToggleChanged(bool on) {
  if (!on || !ConfigDataHelper::NoInternet()) {
    Show(ThisObj, on);
    return;
  }
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  // Chooses the other tab in place of this one. Both share a toggle group in the template, so this
  // tab is switched off with it.
  if (otherToggle) otherToggle->SetIsOn(true);
}

// Cells have no access to the message set, so their confirm requests come here through the context
// and are passed on with the action to run.
void C_LPopupDailyQuest::HandleShowPopupConfirm(PopupConfirmEnum kind, Action action) {
  SocketO->ShowPopupConfirmWithAction->Publish(kind, std::move(action));
}

void C_LPopupDailyQuest::HandleShowPopupOk(Str text) { SocketO->ShowPopupOk->Publish(std::move(text)); }

// ---- data --------------------------------------------------------------------------------

void C_LPopupDailyQuest::GetAccountInfo() {
  auto call = std::make_shared<AccountCall>(AccountCall{SocketI});
  auto back = std::make_shared<AccountBack>(AccountBack{SelfRef(this).Shared()});
  Workers::Run(Delegate<AccountAnswer()>(Bind<&AccountCall::Run>(call)))
      .Then(Delegate<void(const AccountAnswer&)>(Bind<&AccountBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&AccountBack::Failed>(back)));
}

// An answer without data is ignored and keeps the account already held. Otherwise only the chest
// is redrawn, as the cells do not depend on the account.
void C_LPopupDailyQuest::ApplyAccount(const AccountAnswer& answer) {
  if (!answer || !answer->Data) return;
  Data = answer->Data;
  ShowBigQuest();
}

void C_LPopupDailyQuest::GetDailyQuestData() {
  auto call = std::make_shared<QuestsCall>(QuestsCall{SocketI});
  auto back = std::make_shared<QuestsBack>(QuestsBack{SelfRef(this).Shared()});
  Workers::Run(Delegate<QuestsAnswer()>(Bind<&QuestsCall::Run>(call)))
      .Then(Delegate<void(const QuestsAnswer&)>(Bind<&QuestsBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&QuestsBack::Failed>(back)));
}

// Changes nothing by itself: it wraps the answer in a job and queues it, so it can be called off
// the main thread.
void C_LPopupDailyQuest::OnDailyQuestChange(QuestsAnswer answer) {
  auto job = std::make_shared<QuestsNotice>(QuestsNotice{SelfRef(this).Shared(), std::move(answer)});
  TimeManager::ExecuteOnMainThread(Bind<&QuestsNotice::Run>(job));
}

// An answer without data shows the network message and closes the popup, keeping any earlier list
// in DailyQuest untouched.
void C_LPopupDailyQuest::ApplyDailyQuest(const QuestsAnswer& answer) {
  if (!answer || !answer->Data) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    SocketO->HideThis->Publish();
    return;
  }
  // Stored first, since each method called below reads DailyQuest rather than the answer.
  DailyQuest = answer->Data;
  // This order matters. ShowQuestNtf switches the mark on or off, while the next two only switch
  // it on. Run later, it could put out a mark lit for the chest or for the day's first visit.
  ShowQuestNtf();
  ShowBigQuestNtf();
  ShowFirstOpenQuestNtf();
  ShowDailyQuest();
  ShowBigQuest();
}

void C_LPopupDailyQuest::ShowDailyQuest() {
  if (!DailyQuest || !DailyQuest->Quests) return;
  const auto& quests = *DailyQuest->Quests;
  // Bounded by four and by the cells the layout really has; further quests are not drawn.
  for (size_t i = 0; i < 4 && i < DailyQuestScrollViewCells.size(); ++i) {
    const Ref<DailyQuestScrollViewCell>& cell = DailyQuestScrollViewCells[i];
    if (!cell) continue;
    // Fewer than four quests leave the other cells hidden.
    cell->GetGameObject()->SetActive(i < quests.size());
    if (i < quests.size()) cell->UpdateContent(MainQuestCellDto(quests[i]));
  }
  // The first list drawn makes the content visible, even if it is empty and all cells are hidden.
  if (canvasGroupObj) canvasGroupObj->SetAlpha(1);
}

// Counts a claimed quest even if its Done flag is not set, so claiming never lowers the chest's
// progress. Null entries are skipped, and without a list the count is 0.
int32_t C_LPopupDailyQuest::CountDone() const {
  if (!DailyQuest || !DailyQuest->Quests) return 0;
  return static_cast<int32_t>(
      std::count_if(DailyQuest->Quests->begin(), DailyQuest->Quests->end(),
                    [](const QuestRef& q) { return q && (q->AlreadyClaimRewards || q->Done); }));
}

void C_LPopupDailyQuest::ShowQuestNtf() {
  if (!Data || !DailyQuest || !DailyQuest->Quests || !DailyQuestNtfImg) return;
  const auto& quests = *DailyQuest->Quests;
  // Lit only by a quest whose reward is waiting: one done and unclaimed quest is enough, while
  // three done and claimed ones leave it dark.
  const bool lit = std::any_of(quests.begin(), quests.end(),
                               [](const QuestRef& q) { return q && q->Done && !q->AlreadyClaimRewards; });
  Show(DailyQuestNtfImg, lit);
  // The stored flag follows the quests alone, going back to false when nothing waits. The chest
  // and first-visit marks do not change it.
  if (Config::PlayerData) Config::PlayerData->QuestDone = lit;
}

void C_LPopupDailyQuest::ShowBigQuestNtf() {
  if (!Data || !Data->AccountInfo || !DailyQuest || !DailyQuest->Quests || !DailyQuestNtfImg) return;
  const auto& quests = *DailyQuest->Quests;
  const auto done = std::count_if(quests.begin(), quests.end(), [](const QuestRef& q) { return q && q->Done; });
  // Adds the mark for a chest not yet taken with at least three quests done. It never removes one,
  // leaving that to ShowQuestNtf.
  if (!Data->AccountInfo->GetBigQuest && done >= 3) Show(DailyQuestNtfImg, true);
}

void C_LPopupDailyQuest::ShowFirstOpenQuestNtf() {
  if (!Data || !DailyQuest || !DailyQuestNtfImg) return;
  // Asking has a side effect: the first question of a day stores the date and answers true, later
  // ones answer false. The checks above come first so that the day's single yes is not used up
  // before the mark can be shown.
  if (OnShowDailyQuest()) Show(DailyQuestNtfImg, true);
}

// The stored date is an ISO date compared whole (not by its day of the month), as the main menu
// writes it.
bool C_LPopupDailyQuest::OnShowDailyQuest() {
  const Str stored = PlayerPrefs::GetString(kLoginDateKey);
  if (C_LMainMenu::IsToday(stored)) return false;
  // Written before the answer is returned, so a second call on the same day finds today's date and
  // answers false.
  PlayerPrefs::SetString(kLoginDateKey, C_LMainMenu::Today());
  return true;
}

void C_LPopupDailyQuest::ShowBigQuest() {
  // Both answers are needed: the account for the cycle and the claimed flag, the quests for the
  // count. Until the second has come, the chest stays as the template made it.
  if (!Data || !Data->AccountInfo || !DailyQuest || !DailyQuestRewardScrollView) return;
  const int32_t count = CountDone();
  // The chest has no quest record of its own, so one is composed here with the cycle index as its
  // ID. A count of 2 shows "2/3" and a closed button; a count of 3 with the chest not yet taken
  // makes it claimable.
  DailyQuestRewardScrollView->SetDataBigQuest(New<CM::QuestPlayer>(Data->AccountInfo->BigQuestCycleIndex, 1, 1, count,
                                                                   count >= 3, Data->AccountInfo->GetBigQuest, false));
}

// ---- claims ------------------------------------------------------------------------------

void C_LPopupDailyQuest::HandleClaimBtnClicked() {
  // The same threshold as in ShowBigQuest, checked on the current list at the moment of the click;
  // below it only a warning appears and no claim is sent.
  if (CountDone() < 3) {
    SocketO->ShowPopupOk->Publish(PopupContent::ui_big_quest_warning());
    return;
  }
  // The chest is claimed without naming a quest, hence the null request.
  auto call = std::make_shared<ClaimCall>(ClaimCall{SocketI, nullptr, true});
  ServerCall::Start<SocketO_LPopupDailyQuest, ClaimAnswer>(SelfRef(this), "ClaimBigQuest", SocketO,
                                                           Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                           Bind<&Popup::OnBigClaimed>(this));
}

// A null answer changes nothing, so the chest stays claimable in Data.
void C_LPopupDailyQuest::OnBigClaimed(ClaimAnswer answer) {
  if (!answer) return;
  // The panel makes room for the chest reward popup and returns with ActiveModelChest, which is
  // set below as that popup's OK action.
  Show(BackgroundPanel, false);
  auto chest = New<ChestReward>();
  chest->rewards = ValidateReward(answer->Data ? answer->Data->Rewards : nullptr);
  chest->content = VelmorExtensions::ToUpperFirst(UITextContent::GetI2(Str("reward_daily_mission")));
  chest->isLocal = answer->IsLocal;
  chest->OnClickOkBtn = Bind<&Popup::ActiveModelChest>(this);
  chest->chestModel = Str("QuestChest");
  SocketO->ShowPopupChestReward->Publish(chest);
  // Marks the chest as taken in the local account record, so no new account call is needed. It has
  // to precede the redraws: ShowBigQuestNtf and ShowBigQuest read this flag and would otherwise
  // offer the chest again.
  if (Data && Data->AccountInfo) Data->AccountInfo->GetBigQuest = true;
  ShowQuestNtf();
  ShowBigQuestNtf();
  ShowFirstOpenQuestNtf();
  ShowBigQuest();
}

// Builds the list to show from copies, leaving the answer's items unchanged. Items with a quantity
// of at least 1 and level rewards pass as they are, weapons below 1 are converted, and anything
// else below 1 is dropped. A null list gives null, not an empty list.
List<Ref<CM::RewardItem>> C_LPopupDailyQuest::ValidateReward(const List<Ref<CM::RewardItem>>& list) {
  if (!list) return nullptr;
  List<Ref<CM::RewardItem>> out = NewList<Ref<CM::RewardItem>>();
  for (const Ref<CM::RewardItem>& item : *list) {
    if (!item) continue;
    // Level rewards are exempt from the quantity check, so one with quantity 0 is still shown.
    if (item->Quantity >= 1 || item->RewardType == CE::RewardType::Level) {
      out->push_back(New<CM::RewardItem>(*item));
    } else if (item->RewardType == CE::RewardType::Weapon) {
      Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(item->ItemId);
      if (!weapon) continue;
      Ref<CM::RewardItem> cash = ConfigDataHelper::ConvertRewardItem(weapon);
      if (!cash) continue;
      // Copied before the quantity is set, so the item ConvertRewardItem returned keeps its own.
      cash = New<CM::RewardItem>(*cash);
      // The size of the weapon's quantity, without its sign, multiplies the converted item's
      // minimum. With QuantityMin 50, a weapon quantity of -2 becomes 100, and 0 becomes 0.
      cash->Quantity = cash->QuantityMin * std::abs(item->Quantity);
      out->push_back(cash);
    }
  }
  return out;
}

// A quest is identified by three values together, which the cell passes on through its context.
void C_LPopupDailyQuest::HandleClaimDailyQuest(int32_t id, int32_t infoId, int32_t attributeId) {
  auto request = New<RQ::ClaimQuestRequestData>();
  request->ID = id;
  request->InfoID = infoId;
  request->AttributeID = attributeId;
  auto call = std::make_shared<ClaimCall>(ClaimCall{SocketI, request, false});
  // The request is remembered only if the call was started. A click that starts nothing must not
  // replace the request of a claim under way, because OnDailyClaimed takes the attribute from it.
  if (ServerCall::Start<SocketO_LPopupDailyQuest, ClaimAnswer>(SelfRef(this), "ClaimDailyQuest", SocketO,
                                                               Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                               Bind<&Popup::OnDailyClaimed>(this)))
    ClaimDailyQuestRQ = request;
}

// The answer brings quantities only; which items they belong to comes from the configured
// attribute of the remembered request. If any part is absent, no reward is shown and the quests
// are not fetched again.
void C_LPopupDailyQuest::OnDailyClaimed(ClaimAnswer answer) {
  if (!answer || !answer->Data || !answer->Data->QuantityReward || !ClaimDailyQuestRQ) return;
  Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetDailyQuestAttributeById(ClaimDailyQuestRQ->AttributeID);
  if (!attribute || !attribute->Rewards) return;
  // Copies with the server's quantities: the configured rewards stay as they are.
  List<Ref<CM::RewardItem>> rewards = NewList<Ref<CM::RewardItem>>();
  // Null entries are copied as null instead of being skipped, so positions still match those of
  // the server's quantities.
  for (const Ref<CM::RewardItem>& r : *attribute->Rewards) rewards->push_back(r ? New<CM::RewardItem>(*r) : r);
  const auto& rolled = *answer->Data->QuantityReward;
  // Pairs quantities with rewards by position. With quantities 5 and 10 for three rewards, the
  // third keeps its configured quantity; surplus quantities are ignored.
  for (size_t i = 0; i < rolled.size() && i < rewards->size(); ++i)
    if ((*rewards)[i]) (*rewards)[i]->Quantity = rolled[i];
  SocketO->ShowPopupRewardWithContentAndNote->Publish(rewards, Str(""), answer->IsLocal,
                                                      PopupContent::reward_daily_mission());
  // The new list brings the claimed state, from which cells, mark and chest are redrawn.
  GetDailyQuestData();
}

// ---- unlock by video ---------------------------------------------------------------------

void C_LPopupDailyQuest::OnRewardedVideo() {
  // Only queues: the ads callback need not arrive on the main thread, and the quest list is read
  // there.
  TimeManager::ExecuteOnMainThread(Bind<&Popup::RewardedOnMain>(SelfRef(this)));
}

void C_LPopupDailyQuest::RewardedOnMain() {
  // The popup can be destroyed between the video's end and this job.
  if (IsDestroyed()) return;
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The event is raised for rewarded videos of other kinds too, so the type set on the manager
  // decides whether this one was watched for a quest unlock.
  if (!ads || ads->rewardedVideoType != AdmobManager::RewardedVideoType::UnlockDailyQuest) return;
  if (!DailyQuest || !DailyQuest->Quests) return;
  // One video unlocks one quest: the first locked one in list order. The loop returns after
  // sending it, so further locked quests need videos of their own.
  for (const QuestRef& q : *DailyQuest->Quests) {
    if (!q || !q->Locked) continue;
    auto request = New<RQ::UnlockDailyQuestRequestData>();
    request->ID = q->ID;
    request->InfoID = q->QuestInfoID;
    request->AttributeID = q->QuestAttributeID;
    auto call = std::make_shared<UnlockCall>(UnlockCall{SocketI, request});
    // No continuation is attached, so the result is not read here. The cells change when
    // OnDailyQuestChange next delivers a list.
    Workers::Run(Delegate<CodeAnswer()>(Bind<&UnlockCall::Run>(call)));
    auto log = std::make_shared<AdLog>();
    // Logged only when a locked quest was found and its unlock sent.
    Workers::Run(Delegate<bool()>(Bind<&AdLog::Run>(log)));
    return;
  }
}

// ---- the layer ---------------------------------------------------------------------------

void E_LPopupDailyQuest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupDailyQuest");
  // A repeated registration keeps the template already there.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupDailyQuest");
    RectTransform::Of(T::AddPanel(root, "Dimmer", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<Popup> c = root->AddComponent<Popup>();
    Ref<GameObject> content = RectTransform::Create("Content", root->GetTransform());
    T::Place(content, {0, 0}, {1500, 900});
    c->canvasGroupObj = content->AddComponent<CanvasGroup>();
    c->hideBtn = T::AddButton(content, "hideBtn", Str("X"));
    T::Place(c->hideBtn->GetGameObject(), {700, 420}, {80, 80});
    c->hideBtn2 = T::AddButton(root, "hideBtn2", Str(""));
    T::Place(c->hideBtn2->GetGameObject(), {0, -500}, {1920, 60});
    Ref<GameObject> tabs = RectTransform::Create("Tabs", content->GetTransform());
    T::Place(tabs, {0, 400}, {800, 80});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    // Both tabs are built alike and join one group, so choosing one releases the other.
    auto tab = [&](const char* name, float x) {
      Ref<GameObject> g = RectTransform::Create(name, tabs->GetTransform());
      T::Place(g, {x, 0}, {360, 80});
      g->AddComponent<Image>();
      Ref<Toggle> toggle = g->AddComponent<Toggle>();
      toggle->SetGroup(group.Get());
      T::Style(T::AddText(g, "Text", Str(name)), 26, Color::White());
      T::MarkChosen(toggle);
      return toggle;
    };
    c->myToggle = tab("myToggle", -200);
    c->otherToggle = tab("otherToggle", 200);
    // Sets the starting tab without raising onValueChanged, as there is nothing to switch: ThisObj
    // is created below and starts visible.
    c->myToggle->SetIsOnWithoutNotify(true);
    c->ThisObj = RectTransform::Create("ThisObj", content->GetTransform());
    T::Place(c->ThisObj, {0, -40}, {1500, 800});
    // Four cells, matching the limit in ShowDailyQuest; more here would stay unused unless that
    // limit grows too.
    for (int i = 0; i < 4; ++i) {
      Ref<GameObject> g = RectTransform::Create("DailyQuestCell" + std::to_string(i), c->ThisObj->GetTransform());
      // Rows are 150 apart and 140 high, leaving gaps of 10: the centres lie at 240, 90, -60 and
      // -210.
      T::Place(g, {-300, 240.0f - 150.0f * static_cast<float>(i)}, {900, 140});
      Ref<DailyQuestScrollViewCell> cell = g->AddComponent<DailyQuestScrollViewCell>();
      auto text = [&](const char* n, Vector2 at) {
        Ref<Text> t = T::AddText(g, n, Str(""));
        T::Place(t->GetGameObject(), at, {300, 40});
        T::Style(t, 24, Color::White());
        return t;
      };
      cell->NameTxt = text("NameTxt", {-250, 30});
      cell->ContenTxt = text("ContenTxt", {-250, -20});
      cell->StatusTxt = text("StatusTxt", {30, 0});
      // The helper makes each text 300 wide; the status and reward texts are placed again,
      // narrower, to fit their columns.
      T::Place(cell->StatusTxt->GetGameObject(), {30, 0}, {200, 40});
      cell->RewardIconImg = T::AddPanel(g, "RewardIconImg", Color::White());
      T::Place(cell->RewardIconImg->GetGameObject(), {170, 0}, {40, 40});
      cell->RewardTxt = text("RewardTxt", {245, 0});
      T::Place(cell->RewardTxt->GetGameObject(), {245, 0}, {100, 40});
      cell->ProgressBarImg = T::AddPanel(g, "ProgressBarImg", Color(0.3f, 0.8f, 0.3f, 1));
      // The fill amount shows only on an image of the filled type.
      cell->ProgressBarImg->type = ImageType::Filled;
      cell->ProgressBarImg->fillMethod = FillMethod::Horizontal;
      cell->ClaimBtn = T::AddButton(g, "ClaimBtn", Str(""));
      T::Place(cell->ClaimBtn->GetGameObject(), {380, 0}, {160, 70});
      cell->ClaimTxt = T::AddText(cell->ClaimBtn->GetGameObject(), "ClaimTxt", Str(""));
      QuestButtonLook(cell);
      cell->AdBtn = T::AddButton(g, "AdBtn", UITextContent::GetI2(Str("ui_ad")));
      T::Place(cell->AdBtn->GetGameObject(), {380, -50}, {120, 40});
      cell->AdBtn->GetGameObject()->SetActive(false);
      c->DailyQuestScrollViewCells.push_back(cell);
    }
    // Being a child of ThisObj, the chest panel disappears with the quest cells when the other tab
    // is chosen.
    c->BackgroundPanel = RectTransform::Create("BackgroundPanel", c->ThisObj->GetTransform());
    T::Place(c->BackgroundPanel, {450, 0}, {500, 700});
    Ref<GameObject> chestObj = RectTransform::Create("DailyQuestRewardScrollView", c->BackgroundPanel->GetTransform());
    T::Place(chestObj, {0, 0}, {500, 700});
    Ref<DailyQuestRewardScrollView> chest = chestObj->AddComponent<DailyQuestRewardScrollView>();
    chest->ClaimBtn = T::AddButton(chestObj, "ClaimBtn", Str(""));
    T::Place(chest->ClaimBtn->GetGameObject(), {0, -280}, {220, 80});
    chest->ClaimBtnTxt = T::AddText(chest->ClaimBtn->GetGameObject(), "ClaimBtnTxt", Str(""));
    chest->ClaimBtnIMG = chest->ClaimBtn->GetComponent<Image>();
    // Set while the template is built, so it is in place when Start stores the button's sprite as
    // the claim image.
    chest->ClaimBtnIMG->sprite = New<UiSprite>(UiSprite{"Sprite/Button/ButtonClaim", {220, 80}});
    chest->ClaimBtnIMGDone = New<UiSprite>(UiSprite{"Sprite/Button/ButtonClaimDone", {220, 80}});
    chest->InfoBtn = T::AddButton(chestObj, "InfoBtn", Str("i"));
    T::Place(chest->InfoBtn->GetGameObject(), {200, 300}, {60, 60});
    chest->xbutton = T::AddButton(chestObj, "xbutton", Str("X"));
    T::Place(chest->xbutton->GetGameObject(), {200, 300}, {60, 60});
    // Covers InfoBtn exactly, so it must start hidden or the info button could not be reached.
    chest->xbutton->GetGameObject()->SetActive(false);
    chest->StatusTxt = T::AddText(chestObj, "StatusTxt", Str(""));
    T::Place(chest->StatusTxt->GetGameObject(), {0, -200}, {200, 40});
    chest->DescriptionTxt = T::AddText(chestObj, "DescriptionTxt", Str(""));
    T::Place(chest->DescriptionTxt->GetGameObject(), {0, 200}, {400, 60});
    chest->youwillrecevied = T::AddText(chestObj, "youwillrecevied", Str(""));
    chest->youwillrecevied->GetGameObject()->SetActive(false);
    chest->ProgressBarImg = T::AddPanel(chestObj, "ProgressBarImg", Color(0.9f, 0.7f, 0.2f, 1));
    T::Place(chest->ProgressBarImg->GetGameObject(), {0, -240}, {400, 16});
    chest->ProgressBarImg->type = ImageType::Filled;
    chest->ProgressBarImg->fillMethod = FillMethod::Horizontal;
    chest->OtherInfoObj = RectTransform::Create("OtherInfoObj", chestObj->GetTransform());
    chest->RawImage = RectTransform::Create("RawImage", chestObj->GetTransform());
    {
      // The chest stands locked until it may be opened, and locks again once it is.
      auto controller = std::make_shared<AnimatorController>("DailyQuestChest");
      // The trigger names must equal the strings hashed in the view's constructor, or
      // SetChestTrigger would reach no transition.
      controller->AddTrigger("lock");
      controller->AddTrigger("unlock");
      AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
      base.AddState("Locked", std::make_shared<AnimationClip>("Locked", 1.0f, WrapMode::Once));
      base.AddState("Unlocked", std::make_shared<AnimationClip>("Unlocked", 1.0f, WrapMode::Loop));
      base.AddAnyStateTransition("Unlocked").If("unlock");
      base.AddAnyStateTransition("Locked").If("lock");
      chest->chestAnimator = chestObj->AddComponent<Animator>(controller);
    }
    chest->ScrollViewObj = RectTransform::Create("ScrollViewObj", chestObj->GetTransform());
    T::Place(chest->ScrollViewObj, {0, 0}, {460, 400});
    chest->ScrollViewObj->SetActive(false);
    for (int i = 0; i < 20; ++i) {
      Ref<C_ItemReward> slot =
          E_ItemReward::Create(chest->ScrollViewObj->GetTransform(), "ItemReward" + std::to_string(i), 0);
      // Four columns of 100 and rows of 80, filled left to right; i / 4 is an integer division and
      // gives the row. Slot 5 is in column 1, row 1, at (-50, 70), and the last, 19, at (150,
      // -170).
      T::Place(slot->GetGameObject(),
               {-150.0f + 100.0f * static_cast<float>(i % 4), 150.0f - 80.0f * static_cast<float>(i / 4)}, {90, 70});
      slot->GetGameObject()->SetActive(false);
      chest->ItemRewards.push_back(slot);
    }
    c->DailyQuestRewardScrollView = chest;
    c->OpenChestObj = RectTransform::Create("OpenChestObj", content->GetTransform());
    c->OpenChestObj->SetActive(false);
    c->Dim = RectTransform::Create("Dim", content->GetTransform());
    c->Dim->SetActive(false);
    // A child of OpenChestObj, so it can be clicked only while the opened chest is shown.
    c->hideBtn3 = T::AddButton(c->OpenChestObj, "hideBtn3", Str(""));
    c->dailyQuestCountDownText = T::AddText(content, "dailyQuestCountDownText", Str(""));
    T::Place(c->dailyQuestCountDownText->GetGameObject(), {-450, 400}, {400, 40});
    // Attached to the tab and not to the page, so the mark stays visible while the other tab is
    // chosen.
    c->DailyQuestNtfImg = RectTransform::Create("DailyQuestNtfImg", c->myToggle->GetTransform());
    c->DailyQuestNtfImg->SetActive(false);
    Ref<E_LPopupDailyQuest> entity = root->AddComponent<E_LPopupDailyQuest>();
    entity->C_LPopupDailyQuest = c;
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

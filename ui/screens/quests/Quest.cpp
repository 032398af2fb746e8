/*
 * Loads the player's quests and the daily quests, shows them on four tabs, claims their rewards
 * and swaps a daily quest after a rewarded video. A list load runs through Workers; its answer,
 * like a change notice from the socket set, is posted to the main loop, where ApplyPlayerQuest or
 * ApplyDailyQuest stores it, sets the dots and refills lists. PlayerQuest, DailyQuest and Data are
 * the screen's cache, and a tab asks for them while they are null. A claim or change keeps its
 * request in a member, from which the answer's handler reads the ids back, so that member must be
 * set before the answer is handled. The last part builds the layer's template.
 */
#include "ui/screens/quests/Quest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/RequestResponeHandler.h"
#include "services/app/AdmobManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/quests/BigQuestCell.h"
#include "ui/screens/quests/QuestCells.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The included registry body reads these four names as its parameters. They are undefined after it
// so that the next set can define them again with its own rows and base.
#define SHOREHOLD_UI_SET SocketO_LQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LQuestRows.inl"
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

using QuestScreen = C_LQuest;
using QuestRef = Ref<CM::QuestPlayer>;

// The call half of a list load. It holds the socket set itself rather than the screen, so the call
// can run without touching the screen's members.
struct QuestsCall {
  Ref<SocketI_LQuest> in;
  bool daily;
  QuestScreen::QuestsAnswer Run() { return daily ? in->GetDailyQuest->Call() : in->GetPlayerQuest->Call(); }
};

// The lists' answers come back on the main loop while the screen exists.
struct QuestsBack {
  // Weak, so a load still under way does not keep a closed screen alive.
  std::weak_ptr<QuestScreen> screen;
  bool daily;
  void Answered(const QuestScreen::QuestsAnswer& answer) {
    std::shared_ptr<QuestScreen> s = screen.lock();
    // A screen can be destroyed as a component while a reference still holds the object, so a
    // successful lock alone is not enough.
    if (!s || s->IsDestroyed()) return;
    // Published before the answer is looked at, so an empty answer also takes the loading sign
    // down.
    s->SocketO->HideLoading->Publish();
    if (!answer) return;
    if (daily)
      s->OnDailyQuestChange(answer);
    else
      s->OnPlayerQuestChange(answer);
  }
  // The error itself is dropped: the lists stay as they were, and a tab whose list is still null
  // asks again when it is next opened.
  void Failed(std::exception_ptr) {
    std::shared_ptr<QuestScreen> s = screen.lock();
    if (s && !s->IsDestroyed()) s->SocketO->HideLoading->Publish();
  }
};

// A list notice carried to the main loop with its answer.
struct QuestsNotice {
  // The screen may close between posting the notice and its turn on the main loop, so Run checks
  // it afresh.
  std::weak_ptr<QuestScreen> screen;
  QuestScreen::QuestsAnswer answer;
  bool daily;
  void Run() {
    std::shared_ptr<QuestScreen> s = screen.lock();
    if (!s || s->IsDestroyed()) return;
    if (daily)
      s->ApplyDailyQuest(answer);
    else
      s->ApplyPlayerQuest(answer);
  }
};

// One claim with its request, bound as the call that ServerCall::Start is given. A kind other than
// 1 or 2 goes out as a main claim.
struct ClaimCall {
  Ref<SocketI_LQuest> in;
  Ref<RQ::ClaimQuestRequestData> request;
  int kind;  // 0 main, 1 daily, 2 big
  QuestScreen::ClaimAnswer Run() {
    if (kind == 1) return in->ClaimDailyQuest->Call(request);
    if (kind == 2) return in->ClaimBigQuest->Call(request);
    return in->ClaimMainQuest->Call(request);
  }
};

struct ChangeCall {
  Ref<SocketI_LQuest> in;
  Ref<RQ::ChangeDailyQuestRequestData> request;
  QuestScreen::ChangeAnswer Run() { return in->ChangeDailyQuest->Call(request); }
};

// True when at least one quest is done and its reward not yet taken. This is the test for a tab's
// dot; a missing list or a null entry lights nothing.
bool Claimable(const QuestScreen::Quests& quests) {
  if (!quests || !quests->Quests) return false;
  return std::any_of(quests->Quests->begin(), quests->Quests->end(),
                     [](const QuestRef& q) { return q && q->Done && !q->AlreadyClaimRewards; });
}

// Gate for the big quest. A missing list or a null entry gives false, while a list that is present
// but empty gives true, because all_of holds over nothing.
bool AllClaimed(const QuestScreen::Quests& quests) {
  if (!quests || !quests->Quests) return false;
  return std::all_of(quests->Quests->begin(), quests->Quests->end(),
                     [](const QuestRef& q) { return q && q->AlreadyClaimRewards; });
}

// Copies of an attribute's rewards with the server's quantities; none when the server names more
// quantities than there are rewards.
List<Ref<CM::RewardItem>> Granted(const List<Ref<CM::RewardItem>>& configured, const List<int32_t>& quantities) {
  // Fewer quantities than rewards is accepted: rewards of 10, 5 and 1 with server quantities 20
  // and 8 come out as 20, 8 and 1. Missing quantities give null, which the callers take as nothing
  // to show.
  if (!configured || !quantities || quantities->size() > configured->size()) return nullptr;
  List<Ref<CM::RewardItem>> out = NewList<Ref<CM::RewardItem>>();
  // Each item is copied because the quantities are written below; writing to the configured items
  // would change the configuration for later claims. Null entries keep their place so that the
  // indexes still match the server's.
  for (const Ref<CM::RewardItem>& r : *configured) out->push_back(r ? New<CM::RewardItem>(*r) : r);
  for (size_t i = 0; i < quantities->size(); ++i)
    if ((*out)[i]) (*out)[i]->Quantity = (*quantities)[i];
  return out;
}

void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------

C_LQuest::C_LQuest()
    : MainQuest(New<RS::GetQuestsResponseData>(NewList<QuestRef>())),
      SubQuest(New<RS::GetQuestsResponseData>(NewList<QuestRef>())),
      mainQuestContext(std::make_shared<MainQuestScrollViewContext>()),
      subQuestContext(std::make_shared<MainQuestScrollViewContext>()),
      dailyQuestContext(std::make_shared<MainQuestScrollViewContext>()),
      levelRewardontext(std::make_shared<LevelRewardScrollViewContext>()) {}

// The change notices use the same two handlers that QuestsBack calls for the screen's own loads,
// so both sources take one path to the main loop. SocketUnlink takes these registrations off
// again.
void C_LQuest::SocketLink() {
  SocketO->OnMainQuestChange->Register(Bind<&QuestScreen::OnPlayerQuestChange>(this));
  SocketO->OnDailyQuestChange->Register(Bind<&QuestScreen::OnDailyQuestChange>(this));
}

void C_LQuest::SocketUnlink() {
  SocketO->OnMainQuestChange->UnRegister();
  SocketO->OnDailyQuestChange->UnRegister();
}

// The main tab is opened by hand, since the template sets its toggle on without notifying and no
// listener is attached yet. The daily list is loaded at once as well, so its dot can show before
// that tab is opened.
void C_LQuest::OnComponentCreate() {
  ShowMainQuest(true);
  GetDailyQuestData();
  Ref<QuestScreen> self = SelfRef(this);
  if (mainQuestToggle)
    mainQuestToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&QuestScreen::ShowMainQuest>(self));
  if (subQuestToggle) subQuestToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&QuestScreen::ShowSubQuest>(self));
  if (dailyQuestToggle)
    dailyQuestToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&QuestScreen::ShowDailyQuest>(self));
  if (levelRewardToggle)
    levelRewardToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&QuestScreen::ShowLevelReward>(self));
  if (levelButton) levelButton->onClick.AddListener(UiCall<>::Bind<&QuestScreen::ScrollToLevel>(self));
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRewarded.AddListener(Bind<&QuestScreen::OnVideoRewarded>(self));
    // Remembered so that OnComponentDestroy removes the listener just when it was added here.
    adsSubscribed_ = true;
  }
  if (dailyQuestCountDownText) {
    const DateTime now = RequestResponeHandler::UtcNow();
    // The last millisecond of the current UTC day: at 15:30 the date is cut to 00:00, a day is
    // added and a millisecond taken off, giving 23:59:59.999 of the same day.
    const DateTime end = now.Date().AddDays(1).AddMilliseconds(-1);
    countDown_ =
        StartCoroutine(ConfigDataHelper::CountDown(end, New<UiTextCountdown>(dailyQuestCountDownText), Str("")));
  }
}

// Undoes OnComponentCreate: toggles, button, video listener and countdown are let go before the
// cached data and the socket sets.
void C_LQuest::OnComponentDestroy() {
  for (const Ref<Toggle>& t : {mainQuestToggle, subQuestToggle, dailyQuestToggle, levelRewardToggle})
    if (t) t->onValueChanged.RemoveAllListeners();
  if (levelButton) levelButton->onClick.RemoveAllListeners();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The listener is found by binding the same method to the same screen again, so this bind and
  // the one in OnComponentCreate must stay alike.
  if (ads && adsSubscribed_) ads->OnVideoRewarded.RemoveListener(Bind<&QuestScreen::OnVideoRewarded>(SelfRef(this)));
  adsSubscribed_ = false;
  StopAllCoroutines();
  // The lists' contexts call back into this screen: emptied, so neither keeps the other.
  for (const std::shared_ptr<MainQuestScrollViewContext>& c : {mainQuestContext, subQuestContext, dailyQuestContext})
    if (c) *c = MainQuestScrollViewContext{};
  PlayerQuest = DailyQuest = nullptr;
  // The claim handlers return when their request is null, so an answer that arrives after this
  // point shows no reward popup.
  ClaimMainQuestRQ = ClaimDailyQuestRQ = ClaimBigQuestRQ = nullptr;
  ChangeDailyQuestRQ = nullptr;
  Data = nullptr;
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- tabs --------------------------------------------------------------------------------

void C_LQuest::ShowTab(const Ref<GameObject>& panel) {
  // Panels are compared by reference, so the one passed in is shown and the other three are hidden
  // in a single pass.
  for (const Ref<GameObject>& p : {mainQuestPnl, subQuestPnl, dailyQuestPnl, levelRewardPnl}) Show(p, p == panel);
  InitAccountInfo();
}

void C_LQuest::ShowMainQuest(bool on) {
  // A toggle also reports being switched off; the tab being left has nothing to do, as the tab
  // being opened hides its panel.
  if (!on) return;
  ShowTab(mainQuestPnl);
  // The main and side tabs share PlayerQuest, so one load serves both. When it is not there yet,
  // ApplyPlayerQuest fills whichever of the two is switched on once the answer arrives.
  if (PlayerQuest)
    FillMain();
  else
    GetPlayerQuestData();
}

void C_LQuest::ShowSubQuest(bool on) {
  if (!on) return;
  ShowTab(subQuestPnl);
  if (PlayerQuest)
    FillSub();
  else
    GetPlayerQuestData();
}

void C_LQuest::ShowDailyQuest(bool on) {
  if (!on) return;
  ShowTab(dailyQuestPnl);
  // Usually already loaded by OnComponentCreate. If that load failed, opening the tab tries again,
  // and ApplyDailyQuest does the filling.
  if (DailyQuest)
    FillDaily();
  else
    GetDailyQuestData();
}

void C_LQuest::ShowLevelReward(bool on) {
  if (!on) return;
  ShowTab(levelRewardPnl);
  List<Ref<CM::LevelUpReward>> levels = ConfigDataHelper::GetLevelUpRewards();
  if (!levels || levels->empty() || !levelRewardScrollView) return;
  // Without an account the ladder is drawn for level 1, so the subtraction below still gives a
  // valid first index.
  const int32_t level = Data && Data->AccountInfo ? Data->AccountInfo->Level : 1;
  levelRewardScrollView->UpdateData(LevelRewardScrollView::Ladder(levels->size(), level), levelRewardontext);
  // Levels count from 1 and list entries from 0: level 5 selects entry 4.
  levelRewardScrollView->UpdateSelection(level - 1);
  if (levelSlider) levelSlider->SetValue(static_cast<float>(level));
  if (levelText)
    levelText->SetText(UITextContent::StringFormat(UITextContent::LevelReawrd(),
                                                   {std::to_string(level) + "/" + std::to_string(levels->size())}));
}

void C_LQuest::ScrollToLevel() {
  if (!levelRewardScrollView) return;
  levelRewardScrollView->UpdateSelection(Data && Data->AccountInfo ? Data->AccountInfo->Level - 1 : 0);
}

void C_LQuest::InitAccountInfo() {
  // The account is fetched once and then kept for the life of the screen. While it is null,
  // because the call threw or brought no data, each tab opened tries again.
  if (Data) return;
  try {
    AccountAnswer answer = SocketI->GetAccount->Call();
    if (answer) Data = answer->Data;
  } catch (const std::exception&) {
    // Without the account the tabs show what they can.
  }
}

// ---- lists -------------------------------------------------------------------------------

void C_LQuest::GetPlayerQuestData() {
  // Taken down by QuestsBack on both of its ways out, answered and failed, provided the screen
  // still exists.
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<QuestsCall>(QuestsCall{SocketI, false});
  auto back = std::make_shared<QuestsBack>(QuestsBack{SelfRef(this).Shared(), false});
  Workers::Run(Delegate<QuestsAnswer()>(Bind<&QuestsCall::Run>(call)))
      .Then(Delegate<void(const QuestsAnswer&)>(Bind<&QuestsBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&QuestsBack::Failed>(back)));
}

void C_LQuest::GetDailyQuestData() {
  auto call = std::make_shared<QuestsCall>(QuestsCall{SocketI, true});
  auto back = std::make_shared<QuestsBack>(QuestsBack{SelfRef(this).Shared(), true});
  Workers::Run(Delegate<QuestsAnswer()>(Bind<&QuestsCall::Run>(call)))
      .Then(Delegate<void(const QuestsAnswer&)>(Bind<&QuestsBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&QuestsBack::Failed>(back)));
}

// Touches no list itself: the answer is moved into a notice and applied in the main loop's turn,
// so the caller's thread does not matter here.
void C_LQuest::OnPlayerQuestChange(QuestsAnswer answer) {
  auto job = std::make_shared<QuestsNotice>(QuestsNotice{SelfRef(this).Shared(), std::move(answer), false});
  TimeManager::ExecuteOnMainThread(Bind<&QuestsNotice::Run>(job));
}

void C_LQuest::OnDailyQuestChange(QuestsAnswer answer) {
  auto job = std::make_shared<QuestsNotice>(QuestsNotice{SelfRef(this).Shared(), std::move(answer), true});
  TimeManager::ExecuteOnMainThread(Bind<&QuestsNotice::Run>(job));
}

// Done quests come first, newest attribute id first; the rest follow by progress, highest first,
// then by lowest id. With 3 and 7 done, 2 at progress 4 and 5 at progress 9, the order is 7, 3, 5,
// 2. The entries must not be null; ApplyPlayerQuest drops nulls before it sorts.
void C_LQuest::SortMain(std::vector<QuestRef>& quests) {
  std::stable_sort(quests.begin(), quests.end(), [](const QuestRef& a, const QuestRef& b) {
    if (a->Done != b->Done) return a->Done;
    if (a->Done) return a->QuestAttributeID > b->QuestAttributeID;
    if (a->Progress != b->Progress) return a->Progress > b->Progress;
    return a->QuestAttributeID < b->QuestAttributeID;
  });
}

// Done quests are ordered as in SortMain. The others go by their attribute's ViewId, highest
// first, and by progress within the same ViewId. ApplyPlayerQuest has already left out quests
// without an attribute, so both lookups find one there.
void C_LQuest::SortSub(std::vector<QuestRef>& quests) {
  std::stable_sort(quests.begin(), quests.end(), [](const QuestRef& a, const QuestRef& b) {
    if (a->Done != b->Done) return a->Done;
    if (a->Done) return a->QuestAttributeID > b->QuestAttributeID;
    Ref<CM::QuestAttribute> x = ConfigDataHelper::GetMainQuestAttributeById(a->QuestAttributeID);
    Ref<CM::QuestAttribute> y = ConfigDataHelper::GetMainQuestAttributeById(b->QuestAttributeID);
    if (x && y && x->ViewId != y->ViewId) return x->ViewId > y->ViewId;
    return a->Progress > b->Progress;
  });
}

void C_LQuest::ApplyPlayerQuest(const QuestsAnswer& answer) {
  // An empty answer is ignored rather than applied, so the quests already shown stay in place.
  if (!answer || !answer->Data || !answer->Data->Quests || answer->Data->Quests->empty()) return;
  PlayerQuest = answer->Data;
  std::vector<QuestRef> main, sub;
  for (const QuestRef& q : *PlayerQuest->Quests) {
    if (!q) continue;
    // The configured difficulty decides the tab: above 0 goes to the main list, 0 or less to the
    // side list. A quest whose attribute is not in the configuration appears in neither.
    Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
    if (!attribute) continue;
    (attribute->Difficulty > 0 ? main : sub).push_back(q);
  }
  SortMain(main);
  SortSub(sub);
  // The lists are built anew, so the sorted order lives here and PlayerQuest keeps the order in
  // which the server sent it.
  MainQuest->Quests = NewList<QuestRef>();
  for (const QuestRef& q : main) MainQuest->Quests->push_back(q);
  SubQuest->Quests = NewList<QuestRef>();
  for (const QuestRef& q : sub) SubQuest->Quests->push_back(q);
  // Must follow the two lists above, since the dots are worked out from MainQuest and SubQuest and
  // not from PlayerQuest.
  ShowQuestNtf();
  // Just the tab that is switched on is refilled; the other one fills itself from the stored lists
  // when it is opened.
  if (mainQuestToggle && mainQuestToggle->IsOn()) FillMain();
  if (subQuestToggle && subQuestToggle->IsOn()) FillSub();
}

void C_LQuest::ApplyDailyQuest(const QuestsAnswer& answer) {
  if (!answer || !answer->Data) return;
  DailyQuest = answer->Data;
  ShowQuestNtf();
  // Filled whether or not the daily tab is open, which also brings the big quest row up to date.
  FillDaily();
}

void C_LQuest::Fill(const Ref<MainQuestScrollView>& list, const Quests& quests,
                    const std::shared_ptr<MainQuestScrollViewContext>& context, bool& firstLoad) {
  if (!list || !quests || !quests->Quests) return;
  std::vector<MainQuestCellDto> records;
  records.reserve(quests->Quests->size());
  for (const QuestRef& q : *quests->Quests) records.emplace_back(q);
  list->UpdateData(std::move(records), context);
  // Each list passes its own flag by reference, so it jumps to its first record on its first fill
  // and a later refill, such as the one after a claim, does not select the top again.
  if (firstLoad) {
    list->UpdateSelection(0);
    firstLoad = false;
  }
}

void C_LQuest::FillMain() {
  // The context is blank until a fill, so the callbacks are set before the cells are handed it.
  // They hold a reference to the screen, which OnComponentDestroy has to clear.
  mainQuestContext->OnClaim = Bind<&QuestScreen::HandleClaimMainQuest>(SelfRef(this));
  mainQuestContext->OnShowPopupConfirm = Bind<&QuestScreen::HandleShowPopupConfirm>(SelfRef(this));
  Fill(mainQuestScrollView, MainQuest, mainQuestContext, firstLoad_MainQuest);
}

void C_LQuest::FillSub() {
  // With no side quests the fill is skipped altogether: the list view is left as it stands and its
  // first-load flag stays set for a later fill.
  if (!SubQuest->Quests || SubQuest->Quests->empty()) return;
  subQuestContext->OnClaim = Bind<&QuestScreen::HandleClaimMainQuest>(SelfRef(this));
  subQuestContext->OnShowPopupConfirm = Bind<&QuestScreen::HandleShowPopupConfirm>(SelfRef(this));
  Fill(subQuestScrollView, SubQuest, subQuestContext, firstLoad_SubQuest);
}

void C_LQuest::FillDaily() {
  dailyQuestContext->OnClaim = Bind<&QuestScreen::HandleClaimDailyQuest>(SelfRef(this));
  // Only the daily context gets a change callback; main and side quests cannot be swapped.
  dailyQuestContext->OnChange = Bind<&QuestScreen::HandlChangeDailyQuest>(SelfRef(this));
  dailyQuestContext->OnShowPopupConfirm = Bind<&QuestScreen::HandleShowPopupConfirm>(SelfRef(this));
  Fill(dailyQuestScrollView, DailyQuest, dailyQuestContext, firstLoad_DailyQuest);
  // The big quest depends on the daily quests all being claimed, so its row is redrawn with every
  // daily fill.
  ShowBigQuest();
}

// ---- dots and the big quest --------------------------------------------------------------

void C_LQuest::ShowQuestNtf() {
  // Each dot is set on or off from its list first. ShowBigQuestNtf must come after these, because
  // it can switch the daily dot on but never off.
  Show(MainQuestNtfImg, Claimable(MainQuest));
  Show(SubQuestNtfImg, Claimable(SubQuest));
  Show(DailyQuestNtfImg, Claimable(DailyQuest));
  ShowBigQuestNtf();
  const auto lit = [](const Ref<GameObject>& g) { return g && g->ActiveSelf(); };
  // The summary flag is read back from the dots, so the big quest counts too. ActiveSelf is a
  // dot's own switch, so the result does not depend on whether the objects above it are shown.
  if (Config::PlayerData)
    Config::PlayerData->QuestDone = lit(MainQuestNtfImg) || lit(SubQuestNtfImg) || lit(DailyQuestNtfImg);
}

void C_LQuest::ShowBigQuestNtf() {
  if (!DailyQuest || !DailyQuest->Quests || !Data || !Data->AccountInfo) return;
  const auto& a = *Data->AccountInfo;
  // The index must name one of the seven days, 0 to 6, with that day's big quest not yet taken and
  // all daily quests claimed.
  if (!a.GetBigQuest && a.BigQuestCycleIndex >= 0 && a.BigQuestCycleIndex <= 6 && AllClaimed(DailyQuest))
    Show(DailyQuestNtfImg, true);
}

void C_LQuest::ShowBigQuest() {
  if (!Data || !Data->AccountInfo) return;
  const auto& a = *Data->AccountInfo;
  const bool allClaimed = AllClaimed(DailyQuest);
  for (int32_t i = 0; i < 7 && i < static_cast<int32_t>(bigQuestScrollViews.size()); ++i) {
    // A stand-alone record made up for the cell, with the day's index as its id; the real state
    // comes from the account and the daily list.
    auto record = New<CM::QuestPlayer>(i, 1, 1, 0, false, false, false);
    // With a cycle index of 2, the big quest not taken and all daily quests claimed, days 0 and 1
    // show as claimed, day 2 as ready and days 3 to 6 as neither. Once GetBigQuest is true, day 2
    // is no longer ready.
    record->AlreadyClaimRewards = i < a.BigQuestCycleIndex;
    record->Done = i == a.BigQuestCycleIndex && !a.GetBigQuest && allClaimed;
    if (bigQuestScrollViews[i]) bigQuestScrollViews[i]->SetDataBigQuest(record);
  }
}

// ---- claims ------------------------------------------------------------------------------

void C_LQuest::HandleClaimMainQuest(int32_t id, int32_t infoId, int32_t attributeId) {
  // The request is stored in ClaimMainQuestRQ just when the call has started, so a refused tap
  // cannot replace the ids that the pending answer will need.
  auto request = New<RQ::ClaimQuestRequestData>();
  request->ID = id;
  request->InfoID = infoId;
  request->AttributeID = attributeId;
  auto call = std::make_shared<ClaimCall>(ClaimCall{SocketI, request, 0});
  // One main claim at a time: a second tap before the answer sends nothing.
  if (ServerCall::Start<SocketO_LQuest, ClaimAnswer>(SelfRef(this), "ClaimMainQuest", SocketO,
                                                     Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                     Bind<&QuestScreen::OnMainClaimed>(this)))
    ClaimMainQuestRQ = request;
}

void C_LQuest::OnMainClaimed(ClaimAnswer answer) {
  if (!answer || !answer->Data || !ClaimMainQuestRQ) return;
  // The answer brings quantities but not which rewards they belong to, so the rewards are looked
  // up by the attribute id kept from the request.
  Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(ClaimMainQuestRQ->AttributeID);
  if (!attribute) return;
  if (List<Ref<CM::RewardItem>> rewards = Granted(attribute->Rewards, answer->Data->QuantityReward))
    SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
}

void C_LQuest::HandleClaimDailyQuest(int32_t id, int32_t infoId, int32_t attributeId) {
  // Daily and big quest claims stop here with a message when there is no connection; a main claim
  // is sent without this check.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  auto request = New<RQ::ClaimQuestRequestData>();
  request->ID = id;
  request->InfoID = infoId;
  request->AttributeID = attributeId;
  auto call = std::make_shared<ClaimCall>(ClaimCall{SocketI, request, 1});
  // Each kind of claim has its own call name and its own request member, so a daily claim's answer
  // is matched with a daily request even while a main claim is under way.
  if (ServerCall::Start<SocketO_LQuest, ClaimAnswer>(SelfRef(this), "ClaimDailyQuest", SocketO,
                                                     Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                     Bind<&QuestScreen::OnDailyClaimed>(this)))
    ClaimDailyQuestRQ = request;
}

void C_LQuest::OnDailyClaimed(ClaimAnswer answer) {
  if (!answer || !answer->Data || !ClaimDailyQuestRQ) return;
  Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetDailyQuestAttributeById(ClaimDailyQuestRQ->AttributeID);
  if (!attribute) return;
  if (List<Ref<CM::RewardItem>> rewards = Granted(attribute->Rewards, answer->Data->QuantityReward))
    SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
  // Reloads even when the quantities did not fit the rewards and no popup was shown. The answer
  // comes back through ApplyDailyQuest, which renews the dots, the list and the big quest row.
  GetDailyQuestData();
}

void C_LQuest::HandleClaimBigQuest(int32_t day) {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  auto request = New<RQ::ClaimQuestRequestData>();
  // The day's index travels as the id, and OnBigClaimed uses it again to look up the reward; the
  // other two ids are left unset.
  request->ID = day;
  auto call = std::make_shared<ClaimCall>(ClaimCall{SocketI, request, 2});
  if (ServerCall::Start<SocketO_LQuest, ClaimAnswer>(SelfRef(this), "ClaimBigQuest", SocketO,
                                                     Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                     Bind<&QuestScreen::OnBigClaimed>(this)))
    ClaimBigQuestRQ = request;
}

void C_LQuest::OnBigClaimed(ClaimAnswer answer) {
  if (!answer || !ClaimBigQuestRQ) return;
  Ref<CM::QuestReward> reward = ConfigDataHelper::GetBigQuestRewardByIndex(ClaimBigQuestRQ->ID, 0);
  if (!reward) return;
  // An answer without data passes null quantities, for which Granted returns null, so the method
  // ends below without marking the big quest as taken.
  List<Ref<CM::RewardItem>> rewards = Granted(reward->Rewards, answer->Data ? answer->Data->QuantityReward : nullptr);
  if (!rewards) return;
  SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
  // The cached account is not fetched again, so it is marked by hand. This has to come before the
  // two calls below, which read it; otherwise the dot and the day's cell would go on offering the
  // reward.
  if (Data && Data->AccountInfo) Data->AccountInfo->GetBigQuest = true;
  ShowQuestNtf();
  ShowBigQuest();
}

void C_LQuest::HandleShowPopupConfirm(PopupConfirmEnum kind, Action action) {
  SocketO->ShowPopupConfirmWithAction->Publish(kind, std::move(action));
}

// ---- changing a daily quest --------------------------------------------------------------

void C_LQuest::HandlChangeDailyQuest(int32_t id, int32_t infoId, int32_t attributeId) {
  // Nothing is sent yet. The request waits here while the popup is open, and VideoRewardedOnMain
  // sends it when a video is rewarded. Choosing another quest first replaces it.
  ChangeDailyQuestRQ = New<RQ::ChangeDailyQuestRequestData>();
  ChangeDailyQuestRQ->ID = id;
  ChangeDailyQuestRQ->InfoID = infoId;
  ChangeDailyQuestRQ->AttributeID = attributeId;
  ChangeDailyQuestRQ->AdUnitID = ConfigDataHelper::GetAdUnitChangeQuest();
  SocketO->ShowPopupChangeQuest->Publish();
}

void C_LQuest::OnVideoRewarded() {
  // The reward callback does no work itself, so the waiting request and the layer stack are read
  // on the main loop.
  TimeManager::ExecuteOnMainThread(Bind<&QuestScreen::VideoRewardedOnMain>(SelfRef(this)));
}

void C_LQuest::VideoRewardedOnMain() {
  // With no request waiting, the video was not watched for a quest change.
  if (IsDestroyed() || !ChangeDailyQuestRQ) return;
  // A video finished while one of these screens is open, wherever it stands in the stack, was
  // watched for that screen, not for the change.
  static const char* const kOthers[] = {"E_LArsenal",       "E_LArsenalAccessory", "E_LArsenalShield",
                                        "E_LArsenalTurret", "E_LArsenalSupporter", "E_LShopCash",
                                        "E_LShopCash_New",  "E_LSlotMachine",      "E_LPopupEnergy"};
  try {
    // Returning here leaves the request in place, so a video rewarded later, with none of these
    // screens open, can still carry out the change.
    for (const char* name : kOthers)
      if (AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named(name))) return;
  } catch (const std::exception&) {
    // Not linked: no such screen is known to be open.
  }
  auto call = std::make_shared<ChangeCall>(ChangeCall{SocketI, ChangeDailyQuestRQ});
  ServerCall::Start<SocketO_LQuest, ChangeAnswer>(SelfRef(this), "ChangeDailyQuest", SocketO,
                                                  Delegate<ChangeAnswer()>(Bind<&ChangeCall::Run>(call)),
                                                  Bind<&QuestScreen::OnChanged>(this));
}

void C_LQuest::OnChanged(ChangeAnswer answer) {
  // A local reference keeps the old quest's ids for the search below after the member has been
  // cleared.
  const Ref<RQ::ChangeDailyQuestRequestData> request = ChangeDailyQuestRQ;
  // One change per prepared request: a later video does not change the new quest again.
  ChangeDailyQuestRQ = nullptr;
  if (!answer || !answer->Data || !request || !DailyQuest || !DailyQuest->Quests) return;
  // A reference into the stored list, not a copy, so the changes below are what FillDaily shows
  // next.
  auto& quests = *DailyQuest->Quests;
  quests.erase(std::remove_if(quests.begin(), quests.end(),
                              [&](const QuestRef& q) {
                                // All three ids have to match for the old quest to be removed. If
                                // nothing matches, as when the list already holds its replacement,
                                // the erase removes nothing.
                                return q && q->ID == request->ID && q->QuestInfoID == request->InfoID &&
                                       q->QuestAttributeID == request->AttributeID;
                              }),
               quests.end());
  // The list is the data manager's cached one, which has already put the new quest in the old
  // one's place: appending it again would list it twice.
  const bool listed = std::any_of(quests.begin(), quests.end(), [&](const QuestRef& q) {
    return q && q->ID == answer->Data->ID && q->QuestInfoID == answer->Data->InfoID &&
           q->QuestAttributeID == answer->Data->AttributeID;
  });
  // When the new quest is not listed yet, it goes to the end with no progress, neither done nor
  // claimed.
  if (!listed)
    quests.push_back(New<CM::QuestPlayer>(answer->Data->ID, answer->Data->InfoID, answer->Data->AttributeID, 0, false,
                                          false, false));
  FillDaily();
  SocketO->HidePopupChangeQuest->Publish();
}

// ---- the layer ---------------------------------------------------------------------------

void E_LQuest::SocketLink() { C_LQuest = GetComponent<::C_LQuest>(); }

namespace {

// A quest cell template: name, description, status, reward icon and amount, bar and the action
// button.
template <class Cell>
Ref<Cell> QuestCellTemplate(const Ref<GameObject>& holder, const char* name) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create(name, holder->GetTransform());
  T::Place(g, {0, 0}, {1400, 150});
  Ref<Cell> cell = g->AddComponent<Cell>();
  // The scroll state the cell is held at along the list, and the group it fades and scales in by.
  auto controller = std::make_shared<AnimatorController>("QuestCell");
  controller->AddLayer("Base Layer")
      .AddState("scroll", std::make_shared<AnimationClip>("scroll", 1.0f, WrapMode::Once));
  // The animator gets a controller with a single state, so the list has a pose along that clip to
  // hold the cell at.
  cell->animator = g->AddComponent<Animator>(controller);
  cell->CanvasGroup = g->AddComponent<CanvasGroup>();
  // Shared maker for the cell's plain texts, so they have one size and colour. They start empty,
  // since a template has no quest.
  auto text = [&](const char* n, Vector2 at, Vector2 size) {
    Ref<Text> t = T::AddText(g, n, Str(""));
    T::Place(t->GetGameObject(), at, size);
    T::Style(t, 26, Color::White());
    return t;
  };
  cell->NameTxt = text("NameTxt", {-400, 40}, {500, 40});
  cell->ContenTxt = text("ContenTxt", {-400, -10}, {500, 40});
  cell->StatusTxt = text("StatusTxt", {100, 0}, {200, 40});
  cell->RewardIconImg = T::AddPanel(g, "RewardIconImg", Color::White());
  T::Place(cell->RewardIconImg->GetGameObject(), {262, 0}, {40, 40});
  cell->RewardTxt = text("RewardTxt", {345, 0}, {110, 40});
  cell->ProgressBarImg = T::AddPanel(g, "ProgressBarImg", Color(0.3f, 0.8f, 0.3f, 1));
  T::Place(cell->ProgressBarImg->GetGameObject(), {100, -40}, {200, 12});
  // A horizontally filled image shows progress by its fill amount, so the bar's rectangle stays
  // 200 wide whatever the progress.
  cell->ProgressBarImg->type = ImageType::Filled;
  cell->ProgressBarImg->fillMethod = FillMethod::Horizontal;
  cell->ClaimBtn = T::AddButton(g, "ClaimBtn", Str(""));
  T::Place(cell->ClaimBtn->GetGameObject(), {560, 0}, {200, 80});
  cell->ClaimTxt = T::AddText(cell->ClaimBtn->GetGameObject(), "ClaimTxt", Str(""));
  // Stretched over the button, so the label follows if the button is given another size.
  RectTransform::Of(cell->ClaimTxt->GetTransform().Get())->Stretch();
  T::Style(cell->ClaimTxt, 26, Color::White());
  cell->ClaimTxt->alignment = TextAnchor::MiddleCenter;
  QuestButtonLook(cell);
  return cell;
}

// Builds a list view 750 high with its cell template and position controller. The list type must
// offer the three members set here, as both list views in this screen do.
template <class List>
Ref<List> QuestList(const Ref<GameObject>& panel, const char* name, const Ref<GameObject>& cellTemplate) {
  Ref<GameObject> g = RectTransform::Create(name, panel->GetTransform());
  LayerTemplates::Place(g, {0, -40}, {1400, 750});
  Ref<List> list = g->AddComponent<List>();
  list->cellTemplate = cellTemplate;
  list->cellInterval = 0.2f;
  // Drags and selections move the list through its position controller, a record a cell height.
  list->scrollPositionController = g->AddComponent<ScrollPositionController>();
  // 750 high times an interval of 0.2 gives 150 pixels a record, the height QuestCellTemplate
  // gives a cell. The height, the interval and the cell size have to be changed together.
  list->scrollPositionController->pixelsPerItem = 750 * list->cellInterval;
  return list;
}

}  // namespace

void E_LQuest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LQuest");
  // Registering twice is harmless: a path already known is left alone. The builder below is
  // stored, and the objects are made when it is run.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LQuest");
    RectTransform::Of(T::AddPanel(root, "Backdrop", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<QuestScreen> c = root->AddComponent<QuestScreen>();
    Ref<GameObject> holder = RectTransform::Create("Templates", root->GetTransform());
    // Switched off so the cell templates under it are not drawn on the screen themselves.
    holder->SetActive(false);
    Ref<GameObject> mainCell = QuestCellTemplate<MainQuestScrollViewCell>(holder, "MainQuestCell")->GetGameObject();
    // The typed cell is kept, not just its object, because the daily cell gets a change button on
    // top of the common parts.
    Ref<DailyQuestScrollViewCell> daily = QuestCellTemplate<DailyQuestScrollViewCell>(holder, "DailyQuestCell");
    daily->ChangeBtn = T::AddButton(daily->GetGameObject(), "ChangeBtn", UITextContent::GetI2(Str("ui_change")));
    T::Place(daily->ChangeBtn->GetGameObject(), {360, -50}, {160, 50});
    Ref<GameObject> levelCell =
        LevelRewardScrollViewCell::CreateTemplate(holder, "LevelRewardCell", 1400)->GetGameObject();
    // Tabs in one group, and a panel per tab.
    Ref<GameObject> tabs = RectTransform::Create("Tabs", root->GetTransform());
    // Under the top bar, which holds the screen's first hundred pixels.
    T::Place(tabs, {0, 385}, {1600, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    auto tab = [&](const char* name, const char* key, float x, Ref<GameObject>& dot) {
      return T::AddTab(tabs, group, name, UITextContent::GetI2(Str(key)), x, 360, "Dot", dot);
    };
    // AddTab hands back a dot for each tab, but the level reward tab has none to light, so its dot
    // goes into this local and the screen keeps no reference.
    Ref<GameObject> noDot;
    c->mainQuestToggle = tab("mainQuestToggle", "ui_quest_tab_main", -600, c->MainQuestNtfImg);
    c->subQuestToggle = tab("subQuestToggle", "ui_quest_tab_side", -200, c->SubQuestNtfImg);
    c->dailyQuestToggle = tab("dailyQuestToggle", "ui_quest_tab_daily", 200, c->DailyQuestNtfImg);
    c->levelRewardToggle = tab("levelRewardToggle", "ui_quest_tab_level_rewards", 600, noDot);
    // Set without notifying, so building the template does not open a tab; OnComponentCreate opens
    // the main one itself.
    c->mainQuestToggle->SetIsOnWithoutNotify(true);
    // The four panels share one place and size and lie on top of each other; ShowTab leaves one of
    // them showing.
    auto panel = [&](const char* name) {
      Ref<GameObject> p = RectTransform::Create(name, root->GetTransform());
      T::Place(p, {0, -60}, {1600, 860});
      return p;
    };
    c->mainQuestPnl = panel("mainQuestPnl");
    c->subQuestPnl = panel("subQuestPnl");
    c->dailyQuestPnl = panel("dailyQuestPnl");
    c->levelRewardPnl = panel("levelRewardPnl");
    // The main and side lists share one cell template, as their quests are shown and claimed in
    // the same way.
    c->mainQuestScrollView = QuestList<MainQuestScrollView>(c->mainQuestPnl, "mainQuestScrollView", mainCell);
    c->subQuestScrollView = QuestList<MainQuestScrollView>(c->subQuestPnl, "subQuestScrollView", mainCell);
    c->dailyQuestScrollView =
        QuestList<MainQuestScrollView>(c->dailyQuestPnl, "dailyQuestScrollView", daily->GetGameObject());
    c->levelRewardScrollView = QuestList<LevelRewardScrollView>(c->levelRewardPnl, "levelRewardScrollView", levelCell);
    // The daily tab, from the tabs down: the day's countdown under the daily tab, told by its
    // caption, the week's big quests at their cells' own height (their day, reward and claim
    // stack inside it), then the day's quests. The panel's top 30 px lie under the tabs.
    Ref<Text> resetCaption =
        T::AddText(c->dailyQuestPnl, "dailyQuestCountDownCaption", UITextContent::GetI2(Str("ui_daily_quest_reset")));
    T::Place(resetCaption->GetGameObject(), {60, 375}, {340, 40});
    T::Style(resetCaption, 26, Color::White(), TextAnchor::MiddleRight);
    c->dailyQuestCountDownText = T::AddText(c->dailyQuestPnl, "dailyQuestCountDownText", Str(""));
    T::Place(c->dailyQuestCountDownText->GetGameObject(), {320, 375}, {150, 40});
    T::Style(c->dailyQuestCountDownText, 26, Color(0.95f, 0.75f, 0.2f, 1), TextAnchor::MiddleLeft);
    Ref<GameObject> row = RectTransform::Create("BigQuestRow", c->dailyQuestPnl->GetTransform());
    T::Place(row, {0, 215}, {1400, 260});
    // Seven cells 200 apart: day 0 stands at -600, day 3 at 0 and day 6 at 600. At 190 wide they
    // leave a gap of 10.
    for (int i = 0; i < 7; ++i) {
      Ref<BigQuestScrollViewCell> day = BigQuestScrollViewCell::Create(row, "BigQuest" + std::to_string(i), true);
      T::Place(day->GetGameObject(), {-600.0f + 200.0f * static_cast<float>(i), 0}, {190, 260});
      // The label counts from 1 while the index counts from 0, so the first cell reads as day 1.
      day->dayText.front()->SetText(UITextContent::GetDay(i + 1));
      // Added in day order, because ShowBigQuest takes the position in this vector as the day's
      // index.
      c->bigQuestScrollViews.push_back(day);
    }
    // Replaces the place and size QuestList gave. Centred at -175 and 500 high, the list reaches
    // up to 75, which is 10 below the big quest row's lower edge at 85.
    T::Place(c->dailyQuestScrollView->GetGameObject(), {0, -175}, {1400, 500});
    c->levelText = T::AddText(c->levelRewardPnl, "levelText", Str(""));
    T::Place(c->levelText->GetGameObject(), {-500, 380}, {400, 40});
    c->levelButton = T::AddButton(c->levelRewardPnl, "levelButton", UITextContent::GetI2(Str("Level")));
    T::Place(c->levelButton->GetGameObject(), {500, 380}, {200, 60});
    Ref<GameObject> slider = RectTransform::Create("levelSlider", c->levelRewardPnl->GetTransform());
    T::Place(slider, {0, 380}, {400, 30});
    c->levelSlider = slider->AddComponent<Slider>();
    // ShowLevelReward sets the slider to the plain level number, so this maximum is on the scale
    // of levels and not a fraction.
    c->levelSlider->SetMaxValue(1000);
    Ref<E_LQuest> entity = root->AddComponent<E_LQuest>();
    T::Finish(entity, {c}, true, 0, false);
    return root;
  });
}

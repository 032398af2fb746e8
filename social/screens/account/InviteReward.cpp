/*
 * Runs the invite reward screen: claims for invite cycles and free gold earned by watching a
 * video. A claim goes from a row's button through HandleClaimInvite to a worker, and its answer
 * comes back to OnClaimAnswer, which shows the rewards. The video path starts in CrateClicked,
 * returns through the ad manager's events, and ends on the main thread in ClaimFreeGold, which
 * collects the gold and decides through ShowAdmob whether the crate stays. Listeners added on
 * creation are removed on destruction.
 */
#include "social/screens/account/InviteReward.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

namespace account_screens {

// The same rows file has to serve the class this registry describes, and the base registry has to
// be that of its base class.
#define SHOREHOLD_UI_SET SocketI_LInviteReward
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_LInviteRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LInviteReward
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_LInviteRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using ClaimAnswer = SocketI_UIManager::RecordAnswer<RS::ClaimInviteCycleResponseData>;

// The rewards with the answer's quantities, position by position. The configuration's own
// records are left alone: they are shared, and later displays would show a past answer's amounts.
List<Ref<CM::RewardItem>> WithQuantities(const List<Ref<CM::RewardItem>>& rewards, const List<int32_t>& quantities) {
  List<Ref<CM::RewardItem>> out = NewList<Ref<CM::RewardItem>>();
  if (!rewards) return out;
  // The index counts positions in the configured list, skipped nulls included, so amounts stay
  // with their rewards: with a null at position 1, the reward at position 2 still takes
  // quantities[2]. Rewards beyond the end of the quantities keep their configured amount, as do
  // all when the list is null.
  for (size_t i = 0; i < rewards->size(); ++i) {
    const Ref<CM::RewardItem>& r = (*rewards)[i];
    if (!r) continue;
    Ref<CM::RewardItem> copy = New<CM::RewardItem>(*r);
    if (quantities && i < quantities->size()) copy->Quantity = (*quantities)[i];
    out->push_back(copy);
  }
  return out;
}

// The screen's claim call; the screen is held weakly, so a closed screen is not called back.
struct ClaimCall {
  Ref<SocketI_LInviteReward> in;
  int32_t cycleId = 0;
  std::weak_ptr<VMF_UIComponent> screen;
  // Both tests are needed: the lock fails once the object is gone, while IsDestroyed catches a
  // screen that was closed but is still held by some other reference.
  std::shared_ptr<C_LInviteReward> Alive() const {
    auto s = std::static_pointer_cast<C_LInviteReward>(screen.lock());
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  // Uses just the socket and the id, not the screen, since it is the part handed to the worker. A
  // missing command gives a null answer, which OnClaimAnswer treats as a refusal.
  ClaimAnswer Run() {
    return in && in->ClaimInviteCycle ? in->ClaimInviteCycle->Call(New<RQ::ClaimInviteCycleRequestData>(cycleId))
                                      : nullptr;
  }
  void Answered(const ClaimAnswer& answer) {
    if (auto s = Alive()) s->OnClaimAnswer(cycleId, answer);
  }
  // The exception itself is dropped; the screen learns no more than that the claim failed.
  void Failed(std::exception_ptr) {
    if (auto s = Alive()) s->OnClaimFailed();
  }
};

Str WithValue(const Str& format, const std::string& value) {
  std::string out = format.ValueOr("");
  const size_t at = out.find("{0}");
  // A format without the placeholder is replaced by the bare value. "Friends {0}" with "2/5" gives
  // "Friends 2/5", while "Friends" gives "2/5".
  if (at == std::string::npos) return Str(value);
  out.replace(at, 3, value);
  return Str(out);
}

}  // namespace

// ---- one row ----

int32_t InviteScrollViewCell::ShownProgress(const CM::InviteCycle& cycle, bool done, int32_t progress) {
  // Turns the overall invite count into progress within this cycle, which starts at TotalInvites -
  // Amount. With Amount 5 and TotalInvites 15, a progress of 12 shows 12 + 5 - 15 = 2, a progress
  // of 8 shows 0, and 20 is capped at 5. A finished cycle shows the full amount whatever the
  // count.
  int32_t p = std::max(0, progress + cycle.Amount - cycle.TotalInvites);
  if (p > cycle.Amount || done) p = cycle.Amount;
  return p;
}

void InviteScrollViewCell::Start() {
  // The label's own text is the format, so it is saved before a value overwrites it. SetData does
  // the same, because it may run before Start; whichever comes first saves it.
  if (ProgressTxt && format_.IsNull()) format_ = ProgressTxt->GetText();
  // Climbs to the nearest parent that carries the screen, and not at all if the field is already
  // set. The type is written with its namespace because the member of the same name hides it
  // inside this class.
  for (Ref<Transform> t = GetTransform()->Parent(); t && !C_LInviteReward; t = t->Parent())
    C_LInviteReward = t->GetGameObject()->GetComponent<account_screens::C_LInviteReward>();
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&InviteScrollViewCell::ClaimClicked>(SelfRef(this)));
}

void InviteScrollViewCell::OnDestroy() {
  if (ClaimBtn) ClaimBtn->onClick.RemoveListener(UiCall<>::Bind<&InviteScrollViewCell::ClaimClicked>(SelfRef(this)));
}

// The press does nothing until SetData has given the row a cycle, and nothing once the screen is
// destroyed.
void InviteScrollViewCell::ClaimClicked() {
  if (C_LInviteReward && !C_LInviteReward->IsDestroyed() && inviteCycle)
    C_LInviteReward->HandleClaimInvite(inviteCycle->Id);
}

void InviteScrollViewCell::Enable(bool enable) { GetGameObject()->SetActive(enable); }

void InviteScrollViewCell::SetData(const Ref<CM::InviteCycle>& cycle, bool claim, bool done, int32_t progress) {
  Enable(true);
  inviteCycle = cycle;
  if (ClaimBtn) ClaimBtn->GetGameObject()->SetActive(claim);
  if (DoneObj) DoneObj->SetActive(done);
  // Without a cycle the row is still switched on and its claim and done marks set, but icon,
  // reward and progress keep their earlier content.
  if (!cycle) return;
  // A row shows the first reward alone, even if the cycle gives several.
  Ref<CM::RewardItem> first = cycle->Rewards && !cycle->Rewards->empty() ? cycle->Rewards->front() : nullptr;
  if (first && RewardIconImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    RewardIconImg->sprite = assets ? PictureOf(assets->GetSpriteItemByRewardItem(first, 0)) : Ref<UiSprite>();
    // Comes after the sprite is assigned, because the native size is taken from it. Other rewards
    // keep the size set in the layout.
    if (first->RewardType == CE::RewardType::Weapon) RewardIconImg->SetNativeSize();
  }
  if (first && RewardTxt) RewardTxt->SetText(Str(std::to_string(first->QuantityMin)));
  if (ProgressTxt) {
    // Without the saved format a second SetData would look for the placeholder in text such as
    // "2/5" and lose the words around the value.
    if (format_.IsNull()) format_ = ProgressTxt->GetText();
    const int32_t p = ShownProgress(*cycle, done, progress);
    ProgressTxt->SetText(WithValue(format_, std::to_string(p) + "/" + std::to_string(cycle->Amount)));
  }
}

// ---- the screen ----

const List<Ref<CM::InviteCycle>>& C_LInviteReward::InviteCycleList() {
  // Worked out on the first call and kept for the life of the screen, even when it comes out
  // empty. With a limit of 3 and five configured cycles, the first three are kept in configuration
  // order.
  if (cycles_) return cycles_;
  cycles_ = NewList<Ref<CM::InviteCycle>>();
  List<Ref<CM::InviteCycle>> all = ConfigDataHelper::GetAllInviteCycle();
  const int32_t perRow = ConfigDataHelper::QuestInviteShowPerRow();
  for (int32_t i = 0; all && i < perRow && i < static_cast<int32_t>(all->size()); ++i)
    cycles_->push_back((*all)[static_cast<size_t>(i)]);
  return cycles_;
}

void C_LInviteReward::OnComponentCreate() {
  // Listening starts before the buttons are wired, so ad events are already received when the
  // crate can first be pressed.
  Listen(true);
  Ref<C_LInviteReward> self = SelfRef(this);
  if (InviteButton) InviteButton->onClick.AddListener(UiCall<>::Bind<&C_LInviteReward::Invite>(self));
  if (CloseButton) CloseButton->onClick.AddListener(UiCall<>::Bind<&C_LInviteReward::Close>(self));
  if (CrateBtn) CrateBtn->onClick.AddListener(UiCall<>::Bind<&C_LInviteReward::CrateClicked>(self));
  ShowQuestInvite();
}

void C_LInviteReward::OnComponentDestroy() {
  Listen(false);
  Ref<C_LInviteReward> self = SelfRef(this);
  if (InviteButton) InviteButton->onClick.RemoveListener(UiCall<>::Bind<&C_LInviteReward::Invite>(self));
  if (CloseButton) CloseButton->onClick.RemoveListener(UiCall<>::Bind<&C_LInviteReward::Close>(self));
  if (CrateBtn) CrateBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LInviteReward::CrateClicked>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LInviteReward::Listen(bool on) {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag keeps a repeated call from adding the handlers twice or removing ones that were not
  // added. Without an ad manager the flag stays as it was, so a later call can still subscribe.
  if (!ads || listening_ == on) return;
  Ref<C_LInviteReward> self = SelfRef(this);
  if (on) {
    // Removal below builds the same bindings afresh, so a handler added here needs its counterpart
    // there, with the same method and the same object.
    ads->OnVideoRequest.AddListener(Bind<&C_LInviteReward::OnVideoRequest>(self));
    ads->OnVideoLoaded.AddListener(Bind<&C_LInviteReward::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&C_LInviteReward::OnVideoFailedToLoad>(self));
    ads->OnTicketRewarded.AddListener(Bind<&C_LInviteReward::OnTicketRewarded>(self));
  } else {
    ads->OnVideoRequest.RemoveListener(Bind<&C_LInviteReward::OnVideoRequest>(self));
    ads->OnVideoLoaded.RemoveListener(Bind<&C_LInviteReward::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.RemoveListener(Bind<&C_LInviteReward::OnVideoFailedToLoad>(self));
    ads->OnTicketRewarded.RemoveListener(Bind<&C_LInviteReward::OnTicketRewarded>(self));
  }
  listening_ = on;
}

void C_LInviteReward::Close() { SocketO->HideThis->Publish(); }

// The account holds no record of invited friends or claimed cycles, so no row has a cycle to
// show: the list stays empty rather than offering claims it cannot back.
void C_LInviteReward::ShowQuestInvite() {
  // The account is read directly, not through a worker, and a thrown error is treated like a
  // refused answer: Data becomes null.
  try {
    auto answer = SocketI->GetAccount->Call();
    Data = answer && answer->ReturnCode == Code::OK ? answer->Data : nullptr;
  } catch (const std::exception&) {
    Data = nullptr;
  }
  // Without an account the method stops before touching the rows, so they stay as they were.
  if (!Data || !Data->AccountInfo) return;
  for (const Ref<InviteScrollViewCell>& row : InviteScrollViewCells)
    if (row) row->Enable(false);
}

void C_LInviteReward::OnAccountDataChange() { ShowQuestInvite(); }

void C_LInviteReward::HandleClaimInvite(int32_t inviteCycleId) {
  // One shared object carries the call through its three steps; the bindings below hold it, so it
  // outlives this method. It refers to the screen weakly, so a pending claim does not keep a
  // closed screen alive.
  auto call = std::make_shared<ClaimCall>();
  call->in = SocketI;
  call->cycleId = inviteCycleId;
  call->screen = SelfRef(this).Shared();
  Workers::Run(Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)))
      .Then(Delegate<void(const ClaimAnswer&)>(Bind<&ClaimCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ClaimCall::Failed>(call)));
}

void C_LInviteReward::OnClaimFailed() { SocketO->HideLoading->Publish(); }

void C_LInviteReward::OnClaimAnswer(int32_t cycleId, const ClaimAnswer& answer) {
  // Lifted before the answer is examined, so a refused or empty answer does not leave the loading
  // mark up.
  SocketO->HideLoading->Publish();
  if (!answer || answer->ReturnCode != Code::OK) return;
  // The answer brings quantities, not rewards, so the rewards come from the configured cycle,
  // found by the id the call carried.
  Ref<CM::InviteCycle> cycle = ConfigDataHelper::GetInviteCycleById(cycleId);
  if (!cycle) return;
  // An answer without data passes an empty list, and the configured amounts are then shown
  // unchanged.
  List<Ref<CM::RewardItem>> rewards =
      WithQuantities(cycle->Rewards, answer->Data ? answer->Data->QuantityReward : List<int32_t>());
  SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
  ShowQuestInvite();
}

void C_LInviteReward::CrateClicked() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Passing this screen marks the video as its own; OnTicketRewarded later asks the ticket
    // whether it belongs here.
    ads->ShowRewardVideoFor(AdmobManager::RewardedVideoType::Other, this);
    if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
      analytics->LogEvent(KorvaneAnalytics::EventName::MainFreeGold);
    return;
  }
  SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
  // Requested after telling the player there is no ad, so that a later press may find one loaded.
  if (ads) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
}

void C_LInviteReward::ShowAdmob(int32_t adCount) {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  // A count below 1 hides the crate and requests nothing. With a count of 2 the crate stays, and a
  // video is requested if none is loaded yet.
  if (adCount < 1) {
    if (CrateBtn) CrateBtn->GetGameObject()->SetActive(false);
    return;
  }
  if (!ads->RewardVideoIsLoaded()) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
}

void C_LInviteReward::OnVideoRequest() {
  // The ad events may arrive off the main thread, so this handler and the ones below queue the
  // work that touches the interface.
  TimeManager::ExecuteOnMainThread(Bind<&C_LInviteReward::ShowLoadingMark>(SelfRef(this)));
}
void C_LInviteReward::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LInviteReward::HideLoadingMark>(SelfRef(this)));
}
void C_LInviteReward::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LInviteReward::HideLoadingMark>(SelfRef(this)));
}
void C_LInviteReward::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  // The ad manager is shared, so tickets for videos started elsewhere arrive here too and are
  // passed over.
  if (ticket.IsFor(this)) TimeManager::ExecuteOnMainThread(Bind<&C_LInviteReward::ClaimFreeGold>(SelfRef(this)));
}

void C_LInviteReward::ShowLoadingMark() {
  // Shown just while the crate button is active, so a request made after ShowAdmob hid the crate
  // leaves no mark behind. Hiding has no such condition, so a mark already up can be cleared after
  // the button has gone.
  if (CrateLoading && CrateBtn && CrateBtn->GetGameObject()->ActiveSelf()) CrateLoading->SetActive(true);
}

void C_LInviteReward::HideLoadingMark() {
  if (CrateLoading) CrateLoading->SetActive(false);
}

void C_LInviteReward::ClaimFreeGold() {
  // This ran through the main thread's queue, and the screen may have been closed between the
  // ticket and now.
  if (IsDestroyed() || !SocketI || !SocketO) return;
  auto answer = SocketI->AdRewardFreeGold->Call(ConfigDataHelper::GetAdUnitFreeCrate());
  if (!answer) return;
  FreeGoldReward = answer->Data;
  List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetListRewardFreeGold();
  // Without the answer's quantities there is nothing to show, so the method ends before the popup
  // and the account read.
  if (!FreeGoldReward || !FreeGoldReward->QuantityReward || !configured) return;
  SocketO->ShowPopupReward->Publish(WithQuantities(configured, FreeGoldReward->QuantityReward), answer->IsLocal);
  // Read again after the reward, because the number of free videos left comes from the account.
  auto account = SocketI->GetAccount->Call();
  Data = account ? account->Data : nullptr;
  // A missing account counts as 0 videos left, which hides the crate.
  ShowAdmob(Data && Data->AccountInfo ? Data->AccountInfo->FreeAdGoldRemain : 0);
}

}  // namespace account_screens

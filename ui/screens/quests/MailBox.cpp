/*
 * Shows three mail lists (news, rewards, purchases), each loaded by a worker call and kept as the
 * mail box's own copy. Answers return to the main loop, where rows are built once per list, when
 * its tab is on and its data is there. A row shares its mail object with that copy, so a flag the
 * row sets is what the tab badges count. Claims go out through SocketI and their results are
 * published on SocketO. Later notices bring flags only, merged in by ApplyFlags. Rows hold the box
 * weakly and ask Box() before each use.
 */
#include "ui/screens/quests/MailBox.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "base/LocalTimeZone.h"
#include "config/gen/Records.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VMF_HelperRecords.h"
#include "engine/io/Workers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/SocialSignIn.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

#define SHOREHOLD_UI_SET SocketO_LMailBox
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LMailBoxRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

// A second message set passes through the same include, which the undefs above make possible.
// SocketI holds the requests the workers call; SocketO holds the messages published and listened
// to.
#define SHOREHOLD_UI_SET SocketI_MailBox
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_MailBoxRows.inl"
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

using Box = C_LMailBox;
// A reward cell of a row: its icon, name and amount, several side by side under the mail's text.
constexpr Vector2 kItemCell{140, 150};
// The lists' view, from just under the tabs (whose strip ends 195 below the screen's top) to
// near the bottom.
constexpr Vector2 kListAt{0, -70}, kListSize{1400, 800};
template <class R>
using MailAnswer = shell_detail::RowNames::RecordAnswer<R>;

// A copy of the answer's list, taken while the data manager cannot change it.
template <class Data>
Ref<Data> Snapshot(const MailAnswer<Data>& answer) {
  // A missing answer or missing data gives null, which the success handlers take as "keep the list
  // you have".
  if (!answer) return nullptr;
  // The lock spans the test and the clone, so Data cannot be swapped between the two.
  std::lock_guard lock(C_DataManager::StoreLock());
  if (!answer->Data) return nullptr;
  return VMF_Helper::Clone(answer->Data);
}

// Reduces an answer to plain values while the lock is held. The main loop can apply them later
// without the lock and without touching the data manager's objects.
template <class Data>
std::vector<Box::Flags> FlagsOf(const MailAnswer<Data>& answer) {
  std::vector<Box::Flags> out;
  if (!answer) return out;
  std::lock_guard lock(C_DataManager::StoreLock());
  if (!answer->Data || !answer->Data->Mails) return out;
  for (const auto& m : *answer->Data->Mails) {
    if (!m) continue;
    Box::Flags f{m->MailObjectID, m->WasOpened, false};
    // A mail type without a WasRead field compiles too; its read flag then stays false.
    if constexpr (requires { m->WasRead; }) f.read = m->WasRead;
    out.push_back(std::move(f));
  }
  return out;
}

// A list query on a worker; its copy reaches the mail box on the main loop while it exists.
template <class Data>
struct ListCall {
  // The worker holds the request set itself and not the mail box, so a query in progress does not
  // keep a closed box alive.
  Ref<SocketI_MailBox> in;
  int tab;
  Ref<Data> Run() {
    // The data type picks the request at compile time; ListBack makes the matching choice for the
    // handler.
    if constexpr (std::is_same_v<Data, RS::GetMailNewsResponseData>)
      return Snapshot(in->GetMailNews->Call());
    else if constexpr (std::is_same_v<Data, RS::GetMailRewardResponseData>)
      return Snapshot(in->GetMailRewards->Call());
    else
      return Snapshot(in->GetMailPurchases->Call());
  }
};

template <class Data>
struct ListBack {
  // Held weakly: an answer that comes after the box has gone is dropped.
  std::weak_ptr<Box> box;
  void Answered(const Ref<Data>& data) {
    std::shared_ptr<Box> b = box.lock();
    // The object can still be in memory after the engine has destroyed it, so both conditions are
    // tested.
    if (!b || b->IsDestroyed()) return;
    if constexpr (std::is_same_v<Data, RS::GetMailNewsResponseData>)
      b->OnGetMailNewSuccess(data);
    else if constexpr (std::is_same_v<Data, RS::GetMailRewardResponseData>)
      b->OnGetMailRewardSuccess(data);
    else
      b->OnGetMailPurchaseSuccess(data);
  }
  // A failed list leaves its tab empty.
  void Failed(std::exception_ptr) {}
};

template <class Data>
void StartList(const Ref<Box>& box, int tab) {
  // Both halves are shared objects because they are used after this function has returned.
  auto call = std::make_shared<ListCall<Data>>(ListCall<Data>{box->SocketI, tab});
  auto back = std::make_shared<ListBack<Data>>(ListBack<Data>{box.Shared()});
  Workers::Run(Delegate<Ref<Data>()>(Bind<&ListCall<Data>::Run>(call)))
      .Then(Delegate<void(const Ref<Data>&)>(Bind<&ListBack<Data>::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ListBack<Data>::Failed>(back)));
}

// A list notice's flags, applied on the main loop.
struct FlagsNotice {
  // The notice may wait in the main loop's queue while the box closes, hence the weak pointer and
  // the test in Run.
  std::weak_ptr<Box> box;
  int tab;
  std::vector<Box::Flags> flags;
  void Run() {
    std::shared_ptr<Box> b = box.lock();
    if (b && !b->IsDestroyed()) b->ApplyFlags(tab, flags);
  }
};

// Tells whether a tab has unopened mail. With 3 mails of which 2 are opened, 2 differs from 3 and
// the badge lights. No data or an empty list gives no badge, and a null entry counts as unopened.
template <class Data>
bool Badge(const Ref<Data>& data) {
  if (!data || !data->Mails || data->Mails->empty()) return false;
  const auto opened =
      std::count_if(data->Mails->begin(), data->Mails->end(), [](const auto& m) { return m && m->WasOpened; });
  return static_cast<size_t>(opened) != data->Mails->size();
}

void ShowBadge(const Ref<GameObject>& badge, bool on) {
  if (badge) badge->SetActive(on);
}

// A read on a worker; the reward and purchase rows mark the mail read when it is answered.
struct ReadCall {
  Ref<SocketI_MailBox> in;
  Str id;
  int tab;
  CodeAnswer Run() {
    // Tab 1 is news and 2 is rewards; any other number is sent as a purchase read.
    if (tab == 1) return in->ReadMailNews->Call(id);
    if (tab == 2) return in->ReadMailRewards->Call(id);
    return in->ReadMailPurchases->Call(id);
  }
};

struct ReadBack {
  std::weak_ptr<MailClaimRow> row;
  void Answered(const CodeAnswer&) {
    std::shared_ptr<MailClaimRow> r = row.lock();
    // The answer's code is not examined: having been answered is enough to mark the mail read.
    if (r && !r->IsDestroyed() && r->MailReward) r->MailReward->WasRead = true;
  }
  // A failed read leaves WasRead unset, so the next opening of the row asks again.
  void Failed(std::exception_ptr) {}
};

struct ClaimCall {
  Ref<SocketI_MailBox> in;
  Str id;
  bool purchase;
  MailAnswer<RS::ClaimRewardsResponseData> Run() {
    // Both requests give the same answer type, so one call object serves both kinds of row.
    return purchase ? in->ClaimMailPurchases->Call(id) : in->ClaimMailRewards->Call(id);
  }
};

// Turns a backslash followed by the letter n, as written in the mail texts, into a real line
// break. A text of the four characters a, backslash, n, b comes out as three. The search resumes
// just after the break it inserted, and a null text becomes an empty one.
Str LineBreaks(const Str& text) {
  std::string s = text.ValueOr("");
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
  return Str(s);
}

void SetText(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// Copies of the mail's items with the claim's quantities, in the mail's order.
List<Ref<CM::RewardItem>> Granted(const List<Ref<CM::RewardItem>>& items,
                                  const MailAnswer<RS::ClaimRewardsResponseData>& a) {
  // The result is never null: missing items give an empty list.
  List<Ref<CM::RewardItem>> out = NewList<Ref<CM::RewardItem>>();
  if (!items) return out;
  // Null entries keep their place, because the quantities below are matched by position.
  for (const Ref<CM::RewardItem>& r : *items) out->push_back(r ? New<CM::RewardItem>(*r) : r);
  const List<int32_t> rolled = a && a->Data ? a->Data->QuantityReward : nullptr;
  // The shorter list sets the limit. With three items and quantities 5 and 7, the first two get 5
  // and 7 and the third keeps its own. A null answer skips this step, which makes the function a
  // plain item-by-item copy; the purchase claim uses it that way.
  if (rolled)
    for (size_t i = 0; i < rolled->size() && i < out->size(); ++i)
      if ((*out)[i]) (*out)[i]->Quantity = (*rolled)[i];
  return out;
}

// Weapons and turrets are the rewards that get a popup of their own after a purchase claim.
bool Showcased(const Ref<CM::RewardItem>& r) {
  return r && (r->RewardType == CE::RewardType::Weapon || r->RewardType == CE::RewardType::Turret);
}

}  // namespace

// An instant already marked local is used as it is; any other kind is shifted by the device's
// offset at that instant. At two hours ahead, 23:30 UTC therefore reads 01:30 on the next day.
std::string MailTimeText(const DateTime& utc) {
  // The server's instants are shown on the device's clock.
  const DateTime local = utc.Kind() == DateTimeKind::Local ? utc : utc.Add(LocalTimeZone::UtcOffset(utc));
  char buffer[32];
  // Month comes before day, on a 24-hour clock: 5 March 2024 at 14:07:09 gives "03/05/2024
  // 14:07:09", 19 characters, well within the buffer.
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", local.Month(), local.Day(), local.Year(),
                local.Hour(), local.Minute(), local.Second());
  return buffer;
}

// ---- the rows ----------------------------------------------------------------------------

Ref<C_LMailBox> MailScrollViewRow::Box() const {
  // Gives an empty reference once the box is gone, destroyed, or has cut its rows loose in
  // OnComponentDestroy. Callers must test the result before they use it.
  std::shared_ptr<C_LMailBox> b = box.lock();
  return b && !b->IsDestroyed() ? Ref<C_LMailBox>(b) : Ref<C_LMailBox>();
}

void MailScrollViewRow::OnComponentCreate() {
  if (ToggleBtn) ToggleBtn->onClick.AddListener(UiCall<>::Bind<&MailScrollViewRow::ToggleClicked>(SelfRef(this)));
}

void MailScrollViewRow::OnComponentDestroy() {
  if (ToggleBtn) ToggleBtn->onClick.RemoveAllListeners();
}

void MailScrollViewRow::ToggleClicked() {
  // The list stops scrolling while its rows change size and it is placed on the opened one, so no
  // pull or fling from before carries it off that row when it scrolls again.
  Ref<Transform> parent = GetTransform()->Parent();
  // The row's parent is the content object, and the scroll view sits one level above that.
  Ref<Transform> list = parent ? parent->Parent() : Ref<Transform>();
  Ref<ScrollRect> scroll = list ? list->GetGameObject()->GetComponent<ScrollRect>() : Ref<ScrollRect>();
  if (scroll) scroll->SetEnabled(false);
  if (parent) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      Ref<MailScrollViewRow> other = parent->GetChild(i)->GetGameObject()->GetComponent<MailScrollViewRow>();
      // The exact type is compared, so just rows of the same kind are closed. The argument true
      // closes a row whatever its state.
      if (other && other.Get() != this && typeid(*other.Get()) == typeid(*this)) other->ViewContent(true);
    }
  }
  // This row is switched last on purpose: each ViewContent call moves the whole list, so the final
  // position is the pressed row's and not that of a row closed in the loop.
  ViewContent(false);
  if (scroll) scroll->SetEnabled(true);
}

void MailScrollViewRow::ViewContent(bool forceActive) {
  // Despite its name, forceActive closes the row. With false the state flips, closed to open or
  // open to closed; with true the result is always closed.
  isActive = !forceActive && !isActive;
  if (ContentSizeFitter)
    ContentSizeFitter->verticalFit =
        isActive ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained;
  // The subclass hook runs before the colour is chosen, because for news it changes the opened
  // flag that SetActiveColor reads.
  if (isActive) OnExpanded();
  SetActiveColor(isActive, false);
  RectTransform* own = RectTransform::Of(GetTransform().Get());
  own->SetSizeDelta({kWidth, isActive ? ExpandedHeight() : kCollapsed});
  Ref<Transform> parent = GetTransform()->Parent();
  if (!parent) return;
  const int index = GetTransform()->GetSiblingIndex();
  // Scrolls the list so that this row stands at the top of the view. Rows are 150 apart while
  // closed, so index 2 starts 300 down; moving the list up by 290 leaves it 10 below the view's
  // edge. The first row gives 0 or -10, as FirstRowAtZero says.
  const float y = index == 0 && FirstRowAtZero() ? 0.0f : 150.0f * static_cast<float>(index) - 10.0f;
  RectTransform::Of(parent.Get())->SetAnchoredPosition({0, y});
}

// Chooses between the lit and the dim title. A row with a mail is lit while it is open or its mail
// is unopened, so an unclaimed reward stays lit after it is closed again. A row without a mail
// keeps its colours, except a purchase row, which follows the argument alone. The dot is touched
// only when ntf is true.
void MailScrollViewRow::SetActiveColor(bool active, bool ntf) {
  bool lit = active;
  if (HasMail())
    lit = active || !Opened();
  else if (dynamic_cast<C_MailPurchaseScrollViewRow*>(this) == nullptr)
    return;
  // The first colour is the lit one and the second the dim one; with fewer than two configured,
  // the title keeps its colour.
  if (TitleTxt && htmlColor.size() >= 2) TitleTxt->color = lit ? htmlColor[0] : htmlColor[1];
  if (ntf && ntfImg) ntfImg->GetGameObject()->SetActive(lit);
}

// -- news

bool C_MailNewScrollViewRow::Opened() const { return MailNews && MailNews->WasOpened; }
bool C_MailNewScrollViewRow::HasMail() const { return static_cast<bool>(MailNews); }
bool MailClaimRow::Opened() const { return MailReward && MailReward->WasOpened; }
bool MailClaimRow::HasMail() const { return static_cast<bool>(MailReward); }

void C_MailNewScrollViewRow::OnComponentCreate() {
  // The base call registers the toggle's listener; without it the row could not be opened.
  MailScrollViewRow::OnComponentCreate();
  if (updateBtn)
    updateBtn->onClick.AddListener(UiCall<>::Bind<&C_MailNewScrollViewRow::HandleUpdateBtnClicked>(SelfRef(this)));
}

void C_MailNewScrollViewRow::OnComponentDestroy() {
  MailScrollViewRow::OnComponentDestroy();
  if (updateBtn) updateBtn->onClick.RemoveAllListeners();
  MailNews = nullptr;
}

void C_MailNewScrollViewRow::SetMailNew(Ref<CM::MailNews> mail) {
  MailNews = std::move(mail);
  if (MailNews) ShowMailNewsHUD();
}

void C_MailNewScrollViewRow::ShowMailNewsHUD() {
  try {
    // This one title key marks the new-version mail. It alone shows the update button and has the
    // next version's number formatted into its texts.
    const bool notice = MailNews->Title == Str("mail_notifi_new_version");
    if (updateBtn) updateBtn->GetGameObject()->SetActive(notice);
    Str title = UITextContent::GetI2Sent(MailNews->Title);
    Str content = LineBreaks(UITextContent::GetI2Sent(MailNews->Message));
    if (notice) {
      title = UITextContent::StringFormat(title, {Config::NextVersion});
      content = UITextContent::StringFormat(content, {Config::NextVersion});
    }
    // Title and content are composed in full before either is written, so an exception while
    // translating or formatting leaves both old texts in place rather than a mixture.
    SetText(TitleTxt, title);
    SetText(ContentTxt, content);
    SetText(TimeTxt, Str(MailTimeText(MailNews->TimeReceiveUTC)));
  } catch (const std::exception&) {
    // A mail that cannot be written keeps the row's texts.
  }
  // Stands outside the try block, so the colour and the dot are right even when the texts could
  // not be written.
  SetActiveColor(!MailNews->WasOpened, true);
}

void C_MailNewScrollViewRow::HandleUpdateBtnClicked() {
  // On a platform without a browser service the press does nothing.
  if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser())
    browser->OpenURL(Config::AndroidUrl.ValueOr(""));
}

// The first opening counts as reading the news. The mark is set at once, without waiting for the
// request, and a mail already opened sends nothing.
void C_MailNewScrollViewRow::OnExpanded() {
  if (!MailNews || MailNews->WasOpened) return;
  // Set before the badge is refreshed below: the box counts this same mail object, so the badge
  // would otherwise still include it.
  MailNews->WasOpened = true;
  if (ntfImg) ntfImg->GetGameObject()->SetActive(false);
  Ref<C_LMailBox> b = Box();
  if (!b) return;
  // The data manager marks its record on the answer; the row has nothing to do with it.
  auto call = std::make_shared<ReadCall>(ReadCall{b->SocketI, MailNews->MailObjectID, 1});
  Workers::Run(Delegate<CodeAnswer()>(Bind<&ReadCall::Run>(call)));
  b->ShowMailNewsNtf();
}

float C_MailNewScrollViewRow::ExpandedHeight() const {
  // The open row grows with its text: a preferred height of 80 gives a row 200 high.
  return (ContentTxt ? ContentTxt->PreferredHeight() : 0.0f) + 120.0f;
}

// -- reward and purchase

void MailClaimRow::OnComponentCreate() {
  MailScrollViewRow::OnComponentCreate();
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&MailClaimRow::ClaimClicked>(SelfRef(this)));
}

void MailClaimRow::OnComponentDestroy() {
  MailScrollViewRow::OnComponentDestroy();
  if (ClaimBtn) ClaimBtn->onClick.RemoveAllListeners();
  // The handlers and ReadBack test this field, so a late answer finds no mail to change.
  MailReward = nullptr;
}

// Adds one cell per item to the row. With skipEmpty, an item is left out when both of its
// quantities are below 1: a Quantity of 0 with a QuantityMin of 5 stays, 0 and 0 goes. Reward
// mails pass false and show all their non-null items.
void MailClaimRow::InitReward(const List<Ref<CM::RewardItem>>& items, bool skipEmpty) {
  if (!items || !ItemRewardParent) return;
  int n = 0;
  for (const Ref<CM::RewardItem>& item : *items) {
    if (!item || (skipEmpty && item->Quantity < 1 && item->QuantityMin < 1)) continue;
    // The number in the name counts the cells asked for, not the items, so a skipped item leaves
    // no gap.
    Ref<C_ItemReward> cell =
        E_ItemReward::Create(ItemRewardParent->GetTransform(), "ItemReward" + std::to_string(n++), 0);
    if (!cell) continue;
    RectTransform::Of(cell->GetTransform().Get())->SetSizeDelta(kItemCell);
    // The cell gets a copy, so the mail's own item stays out of its reach.
    cell->SetItemValue(New<CM::RewardItem>(*item));
  }
}

// A right-to-left caption needs no fix here: the rows are copies of the layer's own row
// templates, which the layer's right-to-left fix has shaped with the rest of the layer.
void MailClaimRow::SetActiveButton(bool claimed) {
  if (ClaimBtn) ClaimBtn->GetGameObject()->SetActive(!claimed);
  if (ObjDone) ObjDone->SetActive(claimed);
}

void MailClaimRow::OnExpanded() {
  // WasRead is set when the read is answered, not when it is sent, so opening the row again before
  // that sends another read. A claimed mail sends none.
  if (MailReward && !MailReward->WasRead && !MailReward->WasOpened) ReadMail();
}

void C_MailRewardScrollViewRow::SetMailReward(Ref<CM::MailReward> mail) {
  MailReward = std::move(mail);
  if (!MailReward) return;
  // The texts and button are set first, then one cell is added for each item; false keeps the
  // items without a quantity.
  ShowMailRewardHUD();
  InitReward(MailReward->Reward, false);
}

void C_MailRewardScrollViewRow::ShowMailRewardHUD() {
  if (!MailReward) return;
  SetText(TitleTxt, UITextContent::GetI2Sent(MailReward->Title));
  Str content = LineBreaks(UITextContent::GetI2Sent(MailReward->Message));
  // Exactly two infos mean a ranking mail: a score, then a place counted from zero. Infos of 1850
  // and 4 put the place 5 and the name of the rank for 1850 into the text. Any other count leaves
  // the text unformatted.
  if (MailReward->Infos && MailReward->Infos->size() == 2)
    content = UITextContent::StringFormat(
        content, {(*MailReward->Infos)[1] + 1, ConfigDataHelper::GetShoreHoldRankNameByScore((*MailReward->Infos)[0])});
  SetText(ContentTxt, content);
  SetText(TimeTxt, Str(MailTimeText(MailReward->TimeReceiveUTC)));
  // For reward and purchase mails WasOpened means claimed, not merely looked at; reading is
  // tracked apart, in WasRead.
  SetActiveButton(MailReward->WasOpened);
  SetActiveColor(!MailReward->WasOpened, true);
}

void C_MailRewardScrollViewRow::ReadMail() {
  Ref<C_LMailBox> b = Box();
  if (!b) return;
  auto call = std::make_shared<ReadCall>(ReadCall{b->SocketI, MailReward->MailObjectID, 2});
  // ReadBack stores the row weakly, so a read still on its way does not hold on to a row that has
  // been closed.
  auto back = std::make_shared<ReadBack>(ReadBack{std::static_pointer_cast<MailClaimRow>(SelfRef(this).Shared())});
  Workers::Run(Delegate<CodeAnswer()>(Bind<&ReadCall::Run>(call)))
      .Then(Delegate<void(const CodeAnswer&)>(Bind<&ReadBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ReadBack::Failed>(back)));
}

void C_MailRewardScrollViewRow::ClaimClicked() {
  Ref<C_LMailBox> b = Box();
  // ClaimAllowed stands last because it puts up a message when there is no connection; a mail
  // already claimed must not trigger that.
  if (!b || !MailReward || MailReward->WasOpened || !b->ClaimAllowed()) return;
  auto call = std::make_shared<ClaimCall>(ClaimCall{b->SocketI, MailReward->MailObjectID, false});
  // The claim's work is ClaimCall::Run and its result comes to OnClaimed, which is where the mail
  // changes.
  ServerCall::Start<SocketO_LMailBox, ClaimAnswer>(SelfRef(this), "ClaimMailRewards", b->SocketO,
                                                   Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                   Bind<&C_MailRewardScrollViewRow::OnClaimed>(this));
}

void C_MailRewardScrollViewRow::OnClaimed(ClaimAnswer answer) {
  Ref<C_LMailBox> b = Box();
  // Without an answer nothing is marked, so the mail can be claimed again.
  if (!MailReward || !answer || !b) return;
  SetActiveButton(true);
  SetActiveColor(isActive, false);
  List<Ref<CM::RewardItem>> rewards = Granted(MailReward->Reward, answer);
  // The mail shows what was granted from now on; the dialog has a copy of its own.
  MailReward->Reward = Granted(MailReward->Reward, answer);
  // A season's rank mail names the board it ranked on: the world's or the player's country's.
  // Each title takes its own note rather than the world note for both: one note would name the
  // same board on either mail, and a country mail is not of the world's board.
  Str note("");
  if (MailReward->Title == Str("mail_reward_season_tittle")) note = PopupContent::reward_world_rank();
  if (MailReward->Title == Str("mail_reward_season_country_title")) note = PopupContent::reward_country_rank();
  b->SocketO->ShowPopupRewardWithContentAndNote->Publish(rewards, Str(""), answer->IsLocal, note);
  // Both flags are set before the badge is refreshed, since it counts the mails not yet marked
  // opened.
  MailReward->WasRead = true;
  MailReward->WasOpened = true;
  b->ShowMailRewardNtf();
}

void C_MailPurchaseScrollViewRow::SetMailRewardIAP(Ref<CM::MailRewardIAP> mail) {
  // The purchase mail is kept in the base class's field, which lets the shared read, colour and
  // claim code work on it; ShowMailRewardHUD casts it back.
  MailReward = std::move(mail);
  if (!MailReward) return;
  ShowMailRewardHUD();
  InitReward(MailReward->Reward, true);
}

void C_MailPurchaseScrollViewRow::ShowMailRewardHUD() {
  auto mail = MailReward.As<CM::MailRewardIAP>();
  if (!mail) return;
  Str pack;
  try {
    // The pack's name is a refinement. If the look-up throws, the name is empty and the title
    // falls back to the general purchase wording.
    pack = UITextContent::GetI2Empty(ConfigDataHelper::GetIndipendentIDById(mail->ProductID));
  } catch (const std::exception&) {
    pack = Str("");
  }
  Str title;
  try {
    // A mail whose title equals this constant carries no wording of its own, so a title is built,
    // with the pack's name when it is known. Any other title is shown as sent. The message below
    // follows the same rule.
    if (mail->Title == UITextContent::Title)
      title = pack.IsNullOrEmpty() ? UITextContent::PurchaseSSTitle()
                                   : UITextContent::StringFormat(UITextContent::PurchaseSSTitle2(), {pack});
    else
      title = mail->Title;
  } catch (const std::exception&) {
    title = UITextContent::PurchaseSSTitle();
  }
  SetText(TitleTxt, title);
  SetText(ContentTxt,
          mail->Message == UITextContent::Message ? LineBreaks(UITextContent::PurchaseSSContent()) : mail->Message);
  SetText(TimeTxt, Str(MailTimeText(mail->TimeReceiveUTC)));
  // The button is disabled as well as hidden once the mail is claimed; OnClaimed does the same.
  if (ClaimBtn) ClaimBtn->interactable = !mail->WasOpened;
  SetActiveButton(mail->WasOpened);
  SetActiveColor(!mail->WasOpened, true);
}

void C_MailPurchaseScrollViewRow::ReadMail() {
  Ref<C_LMailBox> b = Box();
  if (!b) return;
  // The number 3 sends ReadCall to the purchase request.
  auto call = std::make_shared<ReadCall>(ReadCall{b->SocketI, MailReward->MailObjectID, 3});
  auto back = std::make_shared<ReadBack>(ReadBack{std::static_pointer_cast<MailClaimRow>(SelfRef(this).Shared())});
  Workers::Run(Delegate<CodeAnswer()>(Bind<&ReadCall::Run>(call)))
      .Then(Delegate<void(const CodeAnswer&)>(Bind<&ReadBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ReadBack::Failed>(back)));
}

float C_MailPurchaseScrollViewRow::ExpandedHeight() const {
  // In the template the item strip is 150 high, so an open purchase row is 400 high, whatever the
  // length of its text.
  return (ItemRewardParent ? ItemRewardParent->SizeDelta().y : 0.0f) + 250.0f;
}

void C_MailPurchaseScrollViewRow::ClaimClicked() {
  Ref<C_LMailBox> b = Box();
  if (!b || !MailReward || MailReward->WasOpened || !b->ClaimAllowed()) return;
  auto call = std::make_shared<ClaimCall>(ClaimCall{b->SocketI, MailReward->MailObjectID, true});
  ServerCall::Start<SocketO_LMailBox, ClaimAnswer>(SelfRef(this), "ClaimMailPurchases", b->SocketO,
                                                   Delegate<ClaimAnswer()>(Bind<&ClaimCall::Run>(call)),
                                                   Bind<&C_MailPurchaseScrollViewRow::OnClaimed>(this));
}

// Only an answered claim marks the mail claimed: a refused one stays claimable (its code shown).
void C_MailPurchaseScrollViewRow::OnClaimed(ClaimAnswer answer) {
  Ref<C_LMailBox> b = Box();
  if (!MailReward || !answer || !b) return;
  // The index of the next reward to look at; a new claim starts again from the first.
  countRewward = 0;
  MailReward->Reward = Granted(MailReward->Reward, answer);
  // The merge works on copies, so the items the mail itself keeps are not altered by it.
  Rewards = VMF_Helper::MergeRewardItems(Granted(MailReward->Reward, nullptr));
  auto& o = *b->SocketO;
  // A single reward after merging needs no chain: a weapon or turret goes straight to its own
  // popup and anything else to the plain reward popup. The remaining case, an empty or missing
  // list included, opens one popup for the lot, whose button starts the chain in OnClickOkBtn.
  if (Rewards && Rewards->size() == 1) {
    const Ref<CM::RewardItem>& only = Rewards->front();
    const List<Ref<CM::RewardItem>> copy = Granted(Rewards, nullptr);
    if (only && only->RewardType == CE::RewardType::Weapon) {
      // The weapon popup is given the weapon's record and not the granted items, so the items are
      // sent separately through this message.
      o.AddItemProcess->Publish(copy, answer->IsLocal);
      o.ShowPopupBuyWeapon->Publish(ConfigDataHelper::GetWeaponById(only->ItemId), Str("ui_close"),
                                    Bind<&C_MailPurchaseScrollViewRow::OnClickOkBtn>(this));
    } else if (only && only->RewardType == CE::RewardType::Turret) {
      o.AddItemProcess->Publish(copy, answer->IsLocal);
      o.ShowPopBuyTurret->Publish(ConfigDataHelper::GetTurretById(only->ItemId), Str("ui_close"),
                                  Bind<&C_MailPurchaseScrollViewRow::OnClickOkBtn>(this));
    } else {
      o.ShowPopupReward->Publish(copy, answer->IsLocal);
    }
    // Steps past the only reward, so the popup's button finds index 1 of 1 and the chain ends at
    // once.
    countRewward += 1;
  } else {
    // The index stays at 0 here, so the chain goes through the whole list for weapons and turrets.
    o.ShowPopupRewardWithAction->Publish(Granted(Rewards, nullptr), answer->IsLocal, Str(""),
                                         Bind<&C_MailPurchaseScrollViewRow::OnClickOkBtn>(this));
  }
  // The flags come before the colour and the badge, which both read them: with the mail opened and
  // the argument false, the title goes dim and the dot goes out.
  MailReward->WasOpened = true;
  MailReward->WasRead = true;
  if (ClaimBtn) ClaimBtn->interactable = false;
  SetActiveButton(true);
  SetActiveColor(false, true);
  b->ShowMailPurchaseNtf();
}

void C_MailPurchaseScrollViewRow::OnClickOkBtn() {
  // Can be called by a popup that outlived this row, or before a claim has filled the list.
  if (IsDestroyed() || !Rewards) return;
  while (countRewward < static_cast<int32_t>(Rewards->size()) && !Showcased((*Rewards)[countRewward])) ++countRewward;
  // Takes the chain one step on with each press. For gold, weapon, gold, turret: the first press
  // skips index 0 and shows the weapon, the second skips index 2 and shows the turret, and the
  // third finds index 4 of 4 and stops here.
  if (countRewward >= static_cast<int32_t>(Rewards->size())) return;
  std::weak_ptr<C_MailPurchaseScrollViewRow> weak =
      std::static_pointer_cast<C_MailPurchaseScrollViewRow>(SelfRef(this).Shared());
  // The next popup waits 0.3 seconds. The row may be destroyed meanwhile, so the closure holds it
  // weakly and tests it again.
  Tween::DelayedCall(GetGameObject(), 0.3f, [weak] {
    std::shared_ptr<C_MailPurchaseScrollViewRow> row = weak.lock();
    if (row && !row->IsDestroyed()) row->ShowNextShowcase();
  });
}

void C_MailPurchaseScrollViewRow::ShowNextShowcase() {
  Ref<C_LMailBox> b = Box();
  // Checked once more, as the box may have closed during the delay.
  if (!b || !Rewards || countRewward >= static_cast<int32_t>(Rewards->size())) return;
  const Ref<CM::RewardItem> item = (*Rewards)[countRewward];
  // Advanced before the popup is published, so its button goes on from the next reward instead of
  // showing this one again.
  countRewward += 1;
  if (!Showcased(item)) return;
  if (item->RewardType == CE::RewardType::Weapon)
    b->SocketO->ShowPopupBuyWeapon->Publish(ConfigDataHelper::GetWeaponById(item->ItemId), Str("ui_close"),
                                            Bind<&C_MailPurchaseScrollViewRow::OnClickOkBtn>(this));
  else
    b->SocketO->ShowPopBuyTurret->Publish(ConfigDataHelper::GetTurretById(item->ItemId), Str("ui_close"),
                                          Bind<&C_MailPurchaseScrollViewRow::OnClickOkBtn>(this));
}

// ---- the mail box ------------------------------------------------------------------------

template <class Mail>
void C_LMailBox::SortDescending(std::vector<Ref<Mail>>& mails) {
  // Unopened mails come first, then the newer ones, with nulls at the end. An opened mail from
  // 10:00 and unopened ones from 09:00 and 08:00 end up as 09:00, 08:00, 10:00. Mails with equal
  // flags and times keep their order.
  std::stable_sort(mails.begin(), mails.end(), [](const Ref<Mail>& a, const Ref<Mail>& b) {
    // Two nulls must compare as not less than each other, or the ordering the sort relies on would
    // be broken.
    if (!a || !b) return static_cast<bool>(a) && !b;
    if (a->WasOpened != b->WasOpened) return !a->WasOpened;
    return a->TimeReceiveUTC.Ticks() > b->TimeReceiveUTC.Ticks();
  });
}
// The template's body is in this source, so the three types are instantiated here for use from
// elsewhere.
template void C_LMailBox::SortDescending(std::vector<Ref<CM::MailNews>>&);
template void C_LMailBox::SortDescending(std::vector<Ref<CM::MailReward>>&);
template void C_LMailBox::SortDescending(std::vector<Ref<CM::MailRewardIAP>>&);

void C_LMailBox::SocketLink() {
  // The first three messages carry changed mail data and may bring no new rows, only flags;
  // ShowTab picks the starting tab.
  SocketO->OnMailNewsResponseDataChange->Register(Bind<&Box::OnMailNewsResponseDataChange>(this));
  SocketO->OnMailRewardsResponseDataChange->Register(Bind<&Box::OnMailRewardsResponseDataChange>(this));
  SocketO->OnMailPurchasesResponseDataChange->Register(Bind<&Box::OnMailPurchaseResponseDataChange>(this));
  SocketO->ShowTab->Register(Bind<&Box::OnShowTab>(this));
}

void C_LMailBox::SocketUnlink() {
  SocketO->OnMailNewsResponseDataChange->UnRegister();
  SocketO->OnMailRewardsResponseDataChange->UnRegister();
  SocketO->OnMailPurchasesResponseDataChange->UnRegister();
  SocketO->ShowTab->UnRegister();
}

void C_LMailBox::OnComponentCreate() {
  Ref<Box> self = SelfRef(this);
  if (NewsToggle) NewsToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&Box::ShowMailNews>(self));
  if (RewardsToggle) RewardsToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&Box::ShowMailRewards>(self));
  if (PurchaseToggle) PurchaseToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&Box::ShowMailPurchase>(self));
  // The listeners are in place by now, so switching this toggle on also brings up its list. It has
  // no rows yet; they come with the answer requested below. For any other tabType the template's
  // choice, news, stands.
  if (PurchaseToggle) PurchaseToggle->SetIsOn(tabType == 3);
  // The three queries are independent and may be answered in any order, as each fills its own list
  // and badge.
  GetMailNews();
  GetMailRewards();
  GetMailPurchases();
  InitScaleMask();
}

void C_LMailBox::OnComponentDestroy() {
  for (const Ref<Toggle>& t : {NewsToggle, RewardsToggle, PurchaseToggle})
    if (t) t->onValueChanged.RemoveAllListeners();
  // The rows are cut loose before the lists are cleared: a row that some callback still holds then
  // gets an empty Box() and does nothing.
  for (auto& r : ListMailNews)
    if (r) r->box.reset();
  for (auto& r : ListMailRewards)
    if (r) r->box.reset();
  for (auto& r : ListMailPurchases)
    if (r) r->box.reset();
  ListMailNews.clear();
  ListMailRewards.clear();
  ListMailPurchases.clear();
  MailNews = nullptr;
  MailRewards = nullptr;
  MailPurchases = nullptr;
  SocketI->Dispose();
  SocketO->Dispose();
}

// Only stores the number. OnComponentCreate reads it, so it takes effect when it arrives before
// the component is created.
void C_LMailBox::OnShowTab(int32_t tab) { tabType = tab; }

void C_LMailBox::InitScaleMask() {
  if (!maskObj || !maskParent) return;
  const Vector2 size = maskParent->SizeDelta();
  // The scale is proportional to the parent's size. With the template's 1400 by 800 this gives
  // about 330 by 199.2.
  maskObj->SetLocalScale({size.x * 0.23571429f, size.y * 0.24899599f, 1});
}

void C_LMailBox::ShowList(int32_t tab) {
  const Ref<GameObject> lists[] = {ScrollView_MailNew, ScrollView_MailReward, ScrollView_MailPurchase};
  // Tabs count from 1 and the array from 0: tab 2 turns on index 1 and turns the other two off.
  for (int i = 0; i < 3; ++i)
    if (lists[i]) lists[i]->SetActive(i + 1 == tab);
}

void C_LMailBox::ShowMailNews(bool isActive) {
  // Rows are built the first time this runs with data present, whether the tab is being switched
  // on or off. The flag keeps a later switch from adding the same rows again; while the data is
  // still missing it stays false, so the build is merely postponed.
  if (!IsInitMailNew && MailNews) {
    IsInitMailNew = true;
    InitMailNew(MailNews);
  }
  // Switching on hides the other lists, while switching off hides just this one. The outcome is
  // therefore the same whichever of the two toggles reports first.
  if (isActive)
    ShowList(1);
  else if (ScrollView_MailNew)
    ScrollView_MailNew->SetActive(false);
}

void C_LMailBox::ShowMailRewards(bool isActive) {
  // Follows the same build-once rule as the news tab, with a flag and data of its own.
  if (!IsInitMailReward && MailRewards) {
    IsInitMailReward = true;
    InitMailReward(MailRewards);
  }
  if (isActive)
    ShowList(2);
  else if (ScrollView_MailReward)
    ScrollView_MailReward->SetActive(false);
}

void C_LMailBox::ShowMailPurchase(bool isActive) {
  if (!IsInitMailPurchase && MailPurchases) {
    IsInitMailPurchase = true;
    InitMailPurchase(MailPurchases);
  }
  if (isActive)
    ShowList(3);
  else if (ScrollView_MailPurchase)
    ScrollView_MailPurchase->SetActive(false);
}

// Copies a row template into a list and ties the copy to this box. The result is null when the
// template, the list or the row component is missing, and callers skip that mail.
template <class Row>
Ref<Row> C_LMailBox::MakeRow(const Ref<GameObject>& source, const Ref<RectTransform>& parent) {
  if (!source || !parent) return nullptr;
  // Named by its place in the list, as a player counts the rows.
  const int index = parent->GetTransform()->ChildCount();
  Ref<GameObject> made = EngineObject::Instantiate(source, parent->GetTransform(), false);
  made->SetName(source->Name() + std::to_string(index));
  made->SetActive(true);
  Ref<Transform> t = made->GetTransform();
  t->SetLocalPosition(Vector3::Zero());
  t->SetLocalRotation(Quaternion::Identity());
  t->SetLocalScale(Vector3::One());
  Ref<Row> row = made->GetComponent<Row>();
  // Must be set before the row is used: without it Box() is empty, and the row can neither report
  // a read nor claim.
  if (row) row->box = std::static_pointer_cast<Box>(SelfRef(this).Shared());
  return row;
}

void C_LMailBox::InitMailNew(const NewsData& data) {
  if (!data || !data->Mails || data->Mails->empty()) return;
  std::vector<Ref<CM::MailNews>> mails(data->Mails->begin(), data->Mails->end());
  SortDescending(mails);
  // The sorted order is written back to the box's own copy of the data. The new list holds the
  // same mail objects that the rows get below, so a flag set by a row is visible to Badge and one
  // set by ApplyFlags is visible to the row.
  data->Mails = NewList<Ref<CM::MailNews>>();
  for (const Ref<CM::MailNews>& m : mails) data->Mails->push_back(m);
  for (const Ref<CM::MailNews>& m : mails) {
    Ref<C_MailNewScrollViewRow> row = MakeRow<C_MailNewScrollViewRow>(MailNewScrollViewRow, MailNewScrollViewRowParent);
    // A mail whose row cannot be made stays in the data and still counts for the badge.
    if (!row) continue;
    row->SetMailNew(m);
    ListMailNews.push_back(row);
  }
}

void C_LMailBox::InitMailReward(const RewardsData& data) {
  if (!data || !data->Mails || data->Mails->empty()) return;
  std::vector<Ref<CM::MailReward>> mails(data->Mails->begin(), data->Mails->end());
  SortDescending(mails);
  data->Mails = NewList<Ref<CM::MailReward>>();
  for (const Ref<CM::MailReward>& m : mails) data->Mails->push_back(m);
  for (const Ref<CM::MailReward>& m : mails) {
    Ref<C_MailRewardScrollViewRow> row =
        MakeRow<C_MailRewardScrollViewRow>(MailRewardScrollViewRow, MailRewardScrollViewRowParent);
    if (!row) continue;
    row->SetMailReward(m);
    ListMailRewards.push_back(row);
  }
}

void C_LMailBox::InitMailPurchase(const PurchasesData& data) {
  if (!data || !data->Mails || data->Mails->empty()) return;
  std::vector<Ref<CM::MailRewardIAP>> mails(data->Mails->begin(), data->Mails->end());
  SortDescending(mails);
  data->Mails = NewList<Ref<CM::MailRewardIAP>>();
  for (const Ref<CM::MailRewardIAP>& m : mails) data->Mails->push_back(m);
  // The mails are already in order, so each row is simply added at the end.
  for (const Ref<CM::MailRewardIAP>& m : mails) InitMailPurchase(m, false);
}

void C_LMailBox::InitMailPurchase(const Ref<CM::MailRewardIAP>& mail, bool setAsFirstSibling) {
  Ref<C_MailPurchaseScrollViewRow> row =
      MakeRow<C_MailPurchaseScrollViewRow>(MailPurchaseScrollViewRow, MailPurchaseScrollViewRowParent);
  if (!row) return;
  // Puts the row at the top of the screen's list. ListMailPurchases still gets it at the end, so
  // its order need not match what is shown.
  if (setAsFirstSibling) row->GetTransform()->SetAsFirstSibling();
  row->SetMailRewardIAP(mail);
  ListMailPurchases.push_back(row);
}

// ---- lists and notices -------------------------------------------------------------------

void C_LMailBox::GetMailNews() { StartList<RS::GetMailNewsResponseData>(SelfRef(this), 1); }
void C_LMailBox::GetMailRewards() { StartList<RS::GetMailRewardResponseData>(SelfRef(this), 2); }
void C_LMailBox::GetMailPurchases() { StartList<RS::GetMailPurchaseResponseData>(SelfRef(this), 3); }

void C_LMailBox::OnGetMailNewSuccess(NewsData data) {
  // A null answer keeps whatever list was there before.
  if (data) MailNews = std::move(data);
  // With the tab already on, no toggle event will follow, so the rows are built now. Otherwise
  // they wait for the tab, while the badge is refreshed either way.
  if (NewsToggle && NewsToggle->IsOn()) ShowMailNews(true);
  ShowMailNewsNtf();
}

void C_LMailBox::OnGetMailRewardSuccess(RewardsData data) {
  if (data) MailRewards = std::move(data);
  if (RewardsToggle && RewardsToggle->IsOn()) ShowMailRewards(true);
  ShowMailRewardNtf();
}

void C_LMailBox::OnGetMailPurchaseSuccess(PurchasesData data) {
  if (data) MailPurchases = std::move(data);
  if (PurchaseToggle && PurchaseToggle->IsOn()) ShowMailPurchase(true);
  ShowMailPurchaseNtf();
}

void C_LMailBox::OnMailNewsResponseDataChange(MailAnswer<RS::GetMailNewsResponseData> answer) {
  // The flags are read here, in the caller's thread and under the store's lock; what goes to the
  // main loop is a list of plain values and a weak pointer to the box.
  auto job = std::make_shared<FlagsNotice>(
      FlagsNotice{std::static_pointer_cast<Box>(SelfRef(this).Shared()), 1, FlagsOf(answer)});
  TimeManager::ExecuteOnMainThread(Bind<&FlagsNotice::Run>(job));
}

void C_LMailBox::OnMailRewardsResponseDataChange(MailAnswer<RS::GetMailRewardResponseData> answer) {
  auto job = std::make_shared<FlagsNotice>(
      FlagsNotice{std::static_pointer_cast<Box>(SelfRef(this).Shared()), 2, FlagsOf(answer)});
  TimeManager::ExecuteOnMainThread(Bind<&FlagsNotice::Run>(job));
}

void C_LMailBox::OnMailPurchaseResponseDataChange(MailAnswer<RS::GetMailPurchaseResponseData> answer) {
  auto job = std::make_shared<FlagsNotice>(
      FlagsNotice{std::static_pointer_cast<Box>(SelfRef(this).Shared()), 3, FlagsOf(answer)});
  TimeManager::ExecuteOnMainThread(Bind<&FlagsNotice::Run>(job));
}

// The notice's flags join the mail box's copies (a flag set here is never cleared by an older
// notice); rows are not rebuilt.
void C_LMailBox::ApplyFlags(int32_t tab, const std::vector<Flags>& flags) {
  // Mails are matched by id. An id the box does not know is ignored, so a notice adds no mail, and
  // a list not loaded yet is passed over.
  auto apply = [&](const auto& data) {
    if (!data || !data->Mails) return;
    for (const auto& m : *data->Mails)
      for (const Flags& f : flags)
        if (m && m->MailObjectID == f.id) {
          // Flags are joined with "or": opened here and unopened in the notice stays opened.
          m->WasOpened = m->WasOpened || f.opened;
          if constexpr (requires { m->WasRead; }) m->WasRead = m->WasRead || f.read;
        }
  };
  if (tab == 1) {
    apply(MailNews);
    ShowMailNewsNtf();
  } else if (tab == 2) {
    apply(MailRewards);
    ShowMailRewardNtf();
  } else {
    apply(MailPurchases);
    ShowMailPurchaseNtf();
  }
}

void C_LMailBox::ShowMailNewsNtf() {
  ShowBadge(MailNewNtfImg, false);
  ShowBadge(MailNewNtfImg, Badge(MailNews));
}

void C_LMailBox::ShowMailRewardNtf() {
  ShowBadge(MailRewardNtfImg, false);
  ShowBadge(MailRewardNtfImg, Badge(MailRewards));
}

void C_LMailBox::ShowMailPurchaseNtf() {
  ShowBadge(MailPurchaseNtfImg, false);
  ShowBadge(MailPurchaseNtfImg, Badge(MailPurchases));
}

// Has a side effect: when there is no connection it shows the network message, so callers ask it
// after their own silent checks.
bool C_LMailBox::ClaimAllowed() {
  if (!ConfigDataHelper::NoInternet()) return true;
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return false;
}

// ---- the layer ---------------------------------------------------------------------------

void E_LMailBox::SocketLink() { C_LMailBox = GetComponent<::C_LMailBox>(); }

namespace {

// Places `g` from the top of its row: `fromTop` is its centre's distance below the row's top
// edge, so a part keeps its place whatever height the row takes when it opens or closes.
void FromTop(const Ref<GameObject>& g, float x, float fromTop, Vector2 size) {
  RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
  // Both anchors sit at the middle of the top edge, so y is counted from there and a growing row
  // leaves its parts where they are.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  LayerTemplates::Place(g, {x, -fromTop}, size);
}

// The parts every row has: its head (the toggle, title, time and unread dot), and under it the
// body, which the row's mask shows only while the row is open. Outside texts are shown literally.
template <class Row>
Ref<Row> RowTemplate(const Ref<GameObject>& holder, const char* name) {
  using T = LayerTemplates;
  using R = MailScrollViewRow;
  // The vertical centre of a closed row, on which the button, title, time and dot are lined up.
  constexpr float head = R::kCollapsed / 2;
  Ref<GameObject> g = RectTransform::Create(name, holder->GetTransform());
  T::Place(g, {0, 0}, {R::kWidth, R::kCollapsed});
  // Clips whatever lies below the closed height, so opening a row needs nothing more than a larger
  // size.
  g->AddComponent<RectMask2D>();
  Ref<Row> row = g->AddComponent<Row>();
  row->ToggleBtn = T::AddButton(g, "ToggleBtn", Str(""));
  // The button covers the whole closed row but not the body, so a press on the open text does not
  // close the row.
  FromTop(row->ToggleBtn->GetGameObject(), 0, head, {R::kWidth, R::kCollapsed});
  auto text = [&](const char* n, float x, float fromTop, Vector2 size) {
    Ref<Text> t = T::AddText(g, n, Str(""));
    FromTop(t->GetGameObject(), x, fromTop, size);
    T::Style(t, 26, Color::White());
    // With rich text off, markup in a mail shows as characters and cannot change the text's look.
    t->supportRichText = false;
    // The row's head takes the press wherever its texts stand.
    t->raycastTarget = false;
    return t;
  };
  // The title spans -650 to 150 and the time 270 to 630 around the row's centre, so a long title
  // has 120 to spare before the time.
  row->TitleTxt = text("TitleTxt", -250, head, {800, 40});
  row->TimeTxt = text("TimeTxt", 450, head, {360, 40});
  row->ContentTxt = text("ContentTxt", -140, R::kCollapsed + 60, {1060, 120});
  row->ContentSizeFitter = g->AddComponent<ContentSizeFitter>();
  Ref<Image> dot = T::AddPanel(g, "ntfImg", Color(1, 0.2f, 0.2f, 1));
  FromTop(dot->GetGameObject(), -660, head, {24, 24});
  row->ntfImg = dot;
  // The members used here belong to the claim rows alone; deciding at compile time lets the news
  // row share this function.
  if constexpr (std::is_base_of_v<MailClaimRow, Row>) {
    // The items in a row beside the claim button, under the body.
    constexpr float items = R::kCollapsed + 190;
    row->ClaimBtn = T::AddButton(g, "ClaimBtn", UITextContent::GetI2(Str("CLAIM")));
    FromTop(row->ClaimBtn->GetGameObject(), 560, items, {200, 70});
    Ref<GameObject> cells = RectTransform::Create("ItemRewardParent", g->GetTransform());
    FromTop(cells, -200, items, {880, kItemCell.y});
    Ref<HorizontalLayoutGroup> line = cells->AddComponent<HorizontalLayoutGroup>();
    line->spacing = 12;
    line->childAlignment = TextAnchor::MiddleLeft;
    row->ItemRewardParent = cells->GetTransform().As<RectTransform>();
    // Where the claim button stood, the word that says the items were taken.
    row->ObjDone = RectTransform::Create("ObjDone", g->GetTransform());
    // Same place and size as the claim button. SetActiveButton shows one or the other, so they do
    // not overlap on screen.
    FromTop(row->ObjDone, 560, items, {200, 70});
    Ref<Text> done = T::AddText(row->ObjDone, "Text", UITextContent::GetI2(Str("CLAIMED")));
    RectTransform::Of(done->GetTransform().Get())->Stretch();
    T::Style(done, 26, Color(0.45f, 0.85f, 0.45f, 1));
    done->raycastTarget = false;
    row->ObjDone->SetActive(false);
  }
  return row;
}

}  // namespace

void E_LMailBox::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LMailBox");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LMailBox");
    RectTransform::Of(T::AddPanel(root, "Backdrop", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<Box> c = root->AddComponent<Box>();
    Ref<GameObject> holder = RectTransform::Create("Templates", root->GetTransform());
    // The row templates stay under an inactive holder: they are never drawn, and MakeRow activates
    // the copies it takes from them.
    holder->SetActive(false);
    Ref<C_MailNewScrollViewRow> news = RowTemplate<C_MailNewScrollViewRow>(holder, "MailNewScrollViewRow");
    news->updateBtn = T::AddButton(news->GetGameObject(), "updateBtn", UITextContent::GetI2(Str("ui_update")));
    FromTop(news->updateBtn->GetGameObject(), 560, MailScrollViewRow::kCollapsed + 60, {200, 70});
    c->MailNewScrollViewRow = news->GetGameObject();
    c->MailRewardScrollViewRow =
        RowTemplate<C_MailRewardScrollViewRow>(holder, "MailRewardScrollViewRow")->GetGameObject();
    c->MailPurchaseScrollViewRow =
        RowTemplate<C_MailPurchaseScrollViewRow>(holder, "MailPurchaseScrollViewRow")->GetGameObject();
    Ref<GameObject> tabs = RectTransform::Create("Tabs", root->GetTransform());
    // Under the top bar, which holds the screen's first hundred pixels; the lists start under it.
    T::Place(tabs, {0, 385}, {1600, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    auto tab = [&](const char* name, const char* label, float x, Ref<GameObject>& badge) {
      return T::AddTab(tabs, group, name, Str(label), x, 400, "NtfImg", badge);
    };
    c->NewsToggle = tab("NewsToggle", "News", -450, c->MailNewNtfImg);
    c->RewardsToggle = tab("RewardsToggle", "Rewards", 0, c->MailRewardNtfImg);
    c->PurchaseToggle = tab("PurchaseToggle", "Purchases", 450, c->MailPurchaseNtfImg);
    // Turns the news tab on without raising an event. Its list needs no event to appear, because
    // the other two are switched off below.
    c->NewsToggle->SetIsOnWithoutNotify(true);
    // Each list shows its rows from the top down, 150 apart (a closed row and its gap), inside its
    // view: a row that opens pushes the ones below it down, and the rows past the view's bottom
    // are hidden until the list is dragged or a row scrolls it.
    auto list = [&](const char* name, Ref<RectTransform>& content) {
      Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
      T::Place(g, kListAt, kListSize);
      g->AddComponent<RectMask2D>();
      Ref<GameObject> rows = RectTransform::Create("Content", g->GetTransform());
      RectTransform* rt = RectTransform::Of(rows->GetTransform().Get());
      rt->SetAnchors({0.5f, 1}, {0.5f, 1});
      // Anchored and pivoted at the top, the content grows downwards as rows are added or opened,
      // and a positive y moves it up. ViewContent's positions rely on this.
      rt->SetPivot({0.5f, 1});
      T::Place(rows, {0, 0}, {1400, 0});
      Ref<VerticalLayoutGroup> stack = rows->AddComponent<VerticalLayoutGroup>();
      // Closed height plus spacing makes 150, the step ViewContent multiplies by a row's index.
      // The two numbers must change together, or an opened row would stop at the wrong height.
      stack->spacing = 150 - MailScrollViewRow::kCollapsed;
      stack->childAlignment = TextAnchor::UpperCenter;
      // The content takes its height from its rows; it starts at 0, so without this the scroll
      // view would have nothing to scroll.
      rows->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
      Ref<ScrollRect> scroll = g->AddComponent<ScrollRect>();
      scroll->content = rows;
      scroll->horizontal = false;
      content = rows->GetTransform().As<RectTransform>();
      return g;
    };
    c->ScrollView_MailNew = list("ScrollView_MailNew", c->MailNewScrollViewRowParent);
    c->ScrollView_MailReward = list("ScrollView_MailReward", c->MailRewardScrollViewRowParent);
    c->ScrollView_MailPurchase = list("ScrollView_MailPurchase", c->MailPurchaseScrollViewRowParent);
    c->ScrollView_MailReward->SetActive(false);
    c->ScrollView_MailPurchase->SetActive(false);
    Ref<GameObject> mask = RectTransform::Create("maskParent", root->GetTransform());
    // Takes the same place and size as the lists, and InitScaleMask derives the scale of maskObj
    // from it.
    T::Place(mask, kListAt, kListSize);
    c->maskParent = mask->GetTransform().As<RectTransform>();
    Ref<GameObject> maskObj = RectTransform::Create("maskObj", mask->GetTransform());
    c->maskObj = maskObj->GetTransform().As<RectTransform>();
    Ref<E_LMailBox> entity = root->AddComponent<E_LMailBox>();
    T::Finish(entity, {c}, true, 0, false);
    return root;
  });
}

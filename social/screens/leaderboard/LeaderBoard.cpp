/*
 * Runs a ranking screen fed by board answers from workers, by messages carrying friend ids, and by
 * a clock routine. A board or tab toggle leads to Load, which stamps a request into expected_ and
 * hands it to a worker; the answer returns through OnBoardAnswer, and ShowLeaderBoard fills the
 * list and the player's own row. The friend tab goes through ShowFriendLeaderBoard, which may stop
 * to ask for ids and is entered again from GoOnWithFriends. Both paths share expected_, score and
 * AccountInfo. RegisterTemplate builds the control tree and fills the fields that the handlers
 * test for null before use.
 */
#include "social/screens/leaderboard/LeaderBoard.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/economy/CronExpression.h"
#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/CountdownViews.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

// The macros are the parameters of the include below them. They are defined again for the second
// set without an #undef here, so MessageSetRegistry.inl has to undefine them itself. The rows file
// is the one the class body in the header uses, so a message is added in that one place.
#define SHOREHOLD_UI_SET SocketI_LeaderBoard
#define SHOREHOLD_UI_ROWS "social/screens/leaderboard/SocketI_LeaderBoardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LeaderBoard
#define SHOREHOLD_UI_ROWS "social/screens/leaderboard/SocketO_LeaderBoardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using BoardAnswer = Answer<RS::GetLeaderboardResponseData>;

// One board request on a worker, and its way back to the screen while the screen exists.
struct BoardCall {
  // The call holds its own reference to the input socket, so the worker never reaches through the
  // screen to find it.
  Ref<SocketI_LeaderBoard> in;
  C_LLeaderBoard::Request request;
  // Copied from the screen when the call is built; the country request uses it and the world
  // request ignores it.
  Str region;
  std::weak_ptr<VMF_UIComponent> screen;
  // A missing socket or message gives a null answer rather than an exception. It still travels
  // through Answered to OnBoardAnswer, which counts the request as finished before it looks at the
  // data.
  BoardAnswer Run() {
    if (!in) return nullptr;
    if (request.world) return in->GetLeaderboardWorld ? in->GetLeaderboardWorld->Call(request.board) : nullptr;
    return in->GetLeaderboardCountry ? in->GetLeaderboardCountry->Call(request.board, region) : nullptr;
  }
  // Both tests are needed: the weak pointer fails once the object is gone, while IsDestroyed
  // catches a screen that was destroyed but is still referenced somewhere. The static cast relies
  // on Load, which stores a C_LLeaderBoard here.
  std::shared_ptr<C_LLeaderBoard> Alive() const {
    auto s = std::static_pointer_cast<C_LLeaderBoard>(screen.lock());
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  void Answered(const BoardAnswer& answer) {
    if (auto s = Alive()) s->OnBoardAnswer(request, answer);
  }
  // The exception itself is dropped; the screen just has to count the request as finished, or the
  // loading sign would stay up.
  void Failed(std::exception_ptr) {
    if (auto s = Alive()) s->OnBoardFailed(request);
  }
};

// The friend request carries no serial, because its answer is stored and not drawn.
struct FriendBoardCall {
  Ref<SocketI_LeaderBoard> in;
  List<Str> ids;
  std::weak_ptr<VMF_UIComponent> screen;
  BoardAnswer Run() { return in && in->GetLeaderboardFriend ? in->GetLeaderboardFriend->Call(ids) : nullptr; }
  void Answered(const BoardAnswer& answer) {
    auto s = std::static_pointer_cast<C_LLeaderBoard>(screen.lock());
    if (s && !s->IsDestroyed()) s->OnFriendBoard(answer);
  }
  // A failure is handed on as a null answer, so OnFriendBoard hides the loading sign in both cases
  // and leaves LeaderboardFriend as it was.
  void Failed(std::exception_ptr) { Answered(nullptr); }
};

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetShown(const Ref<LeaderBoardScrollView>& list, bool on) {
  if (list) list->GetGameObject()->SetActive(on);
}

// Pads to two digits for clock and date parts: 7 gives "07" and 12 stays "12".
std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string Date(DateTime d) { return Two(d.Month()) + "/" + Two(d.Day()) + "/" + std::to_string(d.Year()); }

// Opens a rich-text colour; whoever uses it must append the closing tag, as ResetDescription and
// ClockLine do.
constexpr const char* kRed = "<color=#C30000>";

}  // namespace

void C_LLeaderBoard::SocketLink() {
  SocketO->FacebookID->Register(Bind<&C_LLeaderBoard::OnFacebookID>(this));
  SocketO->FriendID->Register(Bind<&C_LLeaderBoard::OnFriendID>(this));
}

void C_LLeaderBoard::SocketUnlink() {
  if (!SocketO->FacebookID) return;
  SocketO->FacebookID->UnRegister();
  SocketO->FriendID->UnRegister();
}

void C_LLeaderBoard::OnComponentCreate() { StartReset(); }

// ---- the weekly reset ----

std::optional<DateTime> C_LLeaderBoard::CronNextSchedule(const Str& expression, DateTime currentDateTime) {
  return CronExpression::TryGetNextOccurrence(expression, currentDateTime);
}

// The day is added after the change to UTC, so month and year roll over with it: a reset on 31
// December UTC is written as 01/01 of the next year. Just the first {0} is replaced, and a text
// without it is returned unchanged.
Str C_LLeaderBoard::ResetDescription(DateTime nextTime) {
  const std::string day = kRed + Date(nextTime.ToUniversalTime().AddDays(1)) + "</color>";
  std::string text = UITextContent::ResetRankDes().ValueOr("");
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, day);
  return Str(text);
}

Str C_LLeaderBoard::ClockLine(DateTime utcNow) {
  // Midnight and noon both leave remainder 0 and must read 12. So 00:05 becomes 12:05 AM, 12:05
  // becomes 12:05 PM and 13:05 becomes 01:05 PM.
  const int hour = utcNow.Hour() % 12 == 0 ? 12 : utcNow.Hour() % 12;
  return Str(kRed + Two(hour) + ":" + Two(utcNow.Minute()) + (utcNow.Hour() < 12 ? " AM " : " PM ") + Date(utcNow) +
             "</color>");
}

void C_LLeaderBoard::StartReset() {
  Ref<CM::TopRewardConfig> config = ConfigDataHelper::GetTopRewardConfig();
  // Without a configuration neither routine starts, so the clock line stays empty as well as the
  // countdown.
  if (!config) return;
  // The schedule is read up to three times: a failure empties the countdown and tries again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      std::optional<DateTime> next = CronNextSchedule(config->CronTrigger, DateTime::UtcNow());
      // Started even when there is no next time, because this routine also runs the clock line,
      // which does not depend on the schedule.
      StartCoroutine(CountDown(next));
      // An invalid schedule has no reset time: the countdown has nothing to count to.
      if (next) {
        Ref<CountdownText> day = dayText ? Ref<CountdownText>(New<UiTextCountdown>(dayText)) : nullptr;
        Ref<CountdownText> left =
            resetRankCountDownText ? Ref<CountdownText>(New<UiTextCountdown>(resetRankCountDownText)) : nullptr;
        // Runs beside the routine above: that one writes the description and the clock, this one
        // the remaining time. A missing text control is passed as a null view.
        StartCoroutine(ConfigDataHelper::CountDown(next, day, left, nullptr, Str("")));
      }
      // Leaves the retry loop after the first attempt that did not throw; without it the routines
      // would be started three times over.
      return;
    } catch (const std::exception&) {
      if (resetRankCountDownText) resetRankCountDownText->SetText(Str(""));
    }
  }
}

// The time is taken by value because the routine suspends: a reference to the caller's variable
// would dangle after StartReset returns. The loop has no exit of its own and lasts as long as the
// component keeps the routine running.
Routine C_LLeaderBoard::CountDown(std::optional<DateTime> nextTime) {
  if (nextTime && desText) desText->SetText(ResetDescription(*nextTime));
  co_await WaitForNextFrame();
  if (des2Text && desText) des2Text->fontSize = desText->fontSize;
  for (;;) {
    if (des2Text) des2Text->SetText(ClockLine(DateTime::UtcNow()));
    co_await ConfigDataHelper::WaitForOneSeConds;
  }
}

// A toggle's listener receives just the on/off value, so the board index has to be part of the
// function itself. The fold makes one Board_<I> per index and skips empty slots; the void() arm
// gives both sides of the conditional the same type.
template <size_t... I>
void C_LLeaderBoard::WireBoards(const Ref<C_LLeaderBoard>& self, std::index_sequence<I...>) {
  ((mapBtns[I] ? mapBtns[I]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LLeaderBoard::Board_<I>>(self)) : void()),
   ...);
}

void C_LLeaderBoard::OnComponentUpdate() {
  // Wiring happens on the first update alone. A second pass would add the listeners again, and one
  // tap would then load a board twice.
  if (started_) return;
  started_ = true;
  Ref<C_LLeaderBoard> self = SelfRef(this);
  if (FacebookBtn) FacebookBtn->onClick.AddListener(UiCall<>::Bind<&C_LLeaderBoard::ConnectFacebok>(self));
  WireBoards(self, std::make_index_sequence<kBoards>());
  if (WorldBtn) WorldBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LLeaderBoard::ShowWorldLeaderBoard>(self));
  if (ContryBtn)
    ContryBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LLeaderBoard::ShowContryLeaderBoard>(self));
  if (FriendBtn)
    FriendBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LLeaderBoard::ShowFriendLeaderBoard>(self));
  // The template switches its first toggles on without notifying, so no listener fires for them
  // and the first board has to be requested here.
  ShowWorldLeaderBoard(true);
}

// Listeners go first, so that no toggle can start a request while the sockets are being disposed.
// The context is emptied in place instead of replaced, because the list was given the same shared
// object and would otherwise keep the old callbacks.
void C_LLeaderBoard::OnComponentDestroy() {
  if (FacebookBtn) FacebookBtn->onClick.RemoveAllListeners();
  for (const Ref<Toggle>& t : mapBtns)
    if (t) t->onValueChanged.RemoveAllListeners();
  for (const Ref<Toggle>& t : {WorldBtn, ContryBtn, FriendBtn})
    if (t) t->onValueChanged.RemoveAllListeners();
  // The list's callbacks hold the screen.
  *context = LeaderBoardScrollViewContext{};
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LLeaderBoard::OnBoard(int32_t index, bool on) {
  // Moving from one toggle to another can report the old one as off; ignoring that keeps a switch
  // to a single request.
  if (!on) return;
  // Stored before the tabs are checked, because Load reads it. With the friend tab open nothing is
  // requested now, and the new index is used by the next world or country load.
  score = index;
  if (WorldBtn && WorldBtn->IsOn()) ShowWorldLeaderBoard(true);
  if (ContryBtn && ContryBtn->IsOn()) ShowContryLeaderBoard(true);
}

// Returns true when the caller must stop. It also keeps the offline notice in step, so the notice
// disappears on the first attempt made with a connection.
bool C_LLeaderBoard::Offline() {
  if (!ConfigDataHelper::NoInternet()) {
    SetShown(E_OfflineMode, false);
    return false;
  }
  SetShown(E_OfflineMode, true);
  SocketO->ShowPopupOK->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return true;
}

void C_LLeaderBoard::InitAccountInfo() {
  // The account is fetched once and then reused. A failed or empty answer leaves AccountInfo null,
  // so the next load tries again; until it succeeds, myRegion keeps its initial value.
  if (AccountInfo || !SocketI->GetAccount) return;
  try {
    auto answer = SocketI->GetAccount->Call();
    if (!answer || !answer->Data) return;
    AccountInfo = answer->Data;
    if (AccountInfo->AccountInfo) myRegion = AccountInfo->AccountInfo->Region;
  } catch (const std::exception&) {
  }
}

void C_LLeaderBoard::ShowWorldLeaderBoard(bool isActive) {
  if (isActive) Load(true);
}

void C_LLeaderBoard::ShowContryLeaderBoard(bool isActive) {
  if (isActive) Load(false);
}

// InitAccountInfo has to run before the call is built, since it may set the region that is copied
// into the call. The request is stamped before the worker starts, so a quick answer already finds
// its serial in expected_.
void C_LLeaderBoard::Load(bool world) {
  if (Offline()) return;
  InitAccountInfo();
  // The board chosen last is the one to draw; an answer still on its way for another is dropped.
  expected_ = Request{score, world, ++serial_};
  SocketO->ShowLoadingBackBtn->Publish();
  // Balanced by the decrement in OnBoardFailed, which runs for answers as well as failures.
  ++pending_;
  auto call = std::make_shared<BoardCall>();
  call->in = SocketI;
  call->request = expected_;
  call->region = myRegion;
  call->screen = SelfRef(this).Shared();
  Workers::Run(Delegate<BoardAnswer()>(Bind<&BoardCall::Run>(call)))
      .Then(Delegate<void(const BoardAnswer&)>(Bind<&BoardCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&BoardCall::Failed>(call)));
}

// The loading sign goes away with the last outstanding request. Two quick taps make pending_ 2:
// the first result leaves 1 and the sign stays, the second reaches 0 and hides it. The test for
// zero keeps the unsigned counter from wrapping.
void C_LLeaderBoard::OnBoardFailed(Request) {
  if (pending_ > 0 && --pending_ == 0) SocketO->HideLoading->Publish();
}

void C_LLeaderBoard::OnBoardAnswer(Request request, BoardAnswer answer) {
  OnBoardFailed(request);
  if (!answer || !answer->Data) return;
  // A board is kept whatever its age, but only the one last asked for is drawn.
  (request.world ? LeaderboardWorld : LeaderboardCountry) = answer->Data;
  // If world was asked with serial 4 and country with serial 5, answer 4 is stored above but stops
  // here, whichever of the two arrives first.
  if (request.serial != expected_.serial) return;
  ShowLeaderBoard(answer->Data, request.world);
}

void C_LLeaderBoard::ShowFriendLeaderBoard(bool isActive) {
  if (!isActive) return;
  if (Offline()) return;
  InitAccountInfo();
  // The friend tab draws nothing of its own: an answer to a world or country board still on its
  // way is no longer the one shown.
  expected_ = Request{score, false, ++serial_};
  // The id is looked for in a fixed order: the one already held, then the account's, then the
  // configuration's. The first that is not empty is kept in FacebookID.
  if (FacebookID.IsNullOrEmpty() && AccountInfo && AccountInfo->AccountInfo)
    FacebookID = AccountInfo->AccountInfo->FacebookID;
  if (FacebookID.IsNullOrEmpty()) FacebookID = Config::GetFacebookID();
  if (FacebookID.IsNullOrEmpty()) {
    SetShown(FacebookPnl, true);
    SetShown(scrollView, false);
    SetShown(MyPlayer, false);
    return;
  }
  // Asking for the ids ends this pass. They arrive in OnFriendID, and GoOnWithFriends then calls
  // this method again.
  if (!FriendIDs || FriendIDs->empty()) {
    SocketO->GetFriendID->Publish();
    return;
  }
  // One successful answer serves for the rest of the screen's life. A failed one leaves the field
  // null, so opening the tab again sends a new request.
  if (LeaderboardFriend) return;
  SocketO->ShowLoadingBackBtn->Publish();
  auto call = std::make_shared<FriendBoardCall>(FriendBoardCall{SocketI, FriendIDs, SelfRef(this).Shared()});
  Workers::Run(Delegate<BoardAnswer()>(Bind<&FriendBoardCall::Run>(call)))
      .Then(Delegate<void(const BoardAnswer&)>(Bind<&FriendBoardCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&FriendBoardCall::Failed>(call)));
}

void C_LLeaderBoard::OnFriendBoard(BoardAnswer answer) {
  SocketO->HideLoading->Publish();
  if (answer && answer->Data) LeaderboardFriend = answer->Data;
}

void C_LLeaderBoard::ConnectFacebok() { SocketO->GetFriendID->Publish(); }

void C_LLeaderBoard::OnFacebookID(Str facebookID, Str email) {
  // The first id wins: later ones are ignored, so the device link is not started again from here
  // once an id is held.
  if (!FacebookID.IsNullOrEmpty()) return;
  FacebookID = facebookID;
  if (deviceLink_.Start(this, facebookID, email)) SocketO->ShowLoadingBackBtn->Publish();
}

void C_LLeaderBoard::OnDeviceLinked(DeviceLink::LinkAnswer answer) {
  SocketO->HideLoading->Publish();
  // Stored before deviceLink_ is told, because GoOnWithFriends reads it to judge whether the link
  // was accepted.
  LinkDeviceToFacebook = std::move(answer);
  if (deviceLink_.Answered()) GoOnWithFriends();
}

// The link answer and the friend ids may come in either order. Each arrival reports to deviceLink_
// and goes on just when that returns true.
void C_LLeaderBoard::OnFriendID(List<Str> friendID) {
  FriendIDs = friendID ? friendID : NewList<Str>();
  // The player's own id joins the list, so with an id held the list cannot be empty and
  // ShowFriendLeaderBoard gets past its request for ids.
  if (!FacebookID.IsNullOrEmpty()) FriendIDs->push_back(FacebookID);
  if (deviceLink_.FriendsArrived()) GoOnWithFriends();
}

void C_LLeaderBoard::GoOnWithFriends() {
  if (!SocialLinkAccepted(LinkDeviceToFacebook, *SocketO->ShowPopupConfirm)) return;
  ShowFriendLeaderBoard(true);
}

void C_LLeaderBoard::HandleViewProfile(Player player, Vector3 position) {
  SocketO->ShowPopupListButton->Publish(player, position);
}

// The index is a position counted from 0, and score selects the board. A lookup that throws counts
// as 0, which the player's own row shows as no gold at all.
int32_t C_LLeaderBoard::GoldOf(int32_t index, int32_t rankPoint, bool isWorld) const {
  try {
    return isWorld ? ConfigDataHelper::GetGoldWorldRewardByIndex(score, index, rankPoint)
                   : ConfigDataHelper::GetGoldCountryRewardByIndex(score, index, rankPoint);
  } catch (const std::exception&) {
    return 0;
  }
}

void C_LLeaderBoard::ShowLeaderBoard(const Board& board, bool isWorld) {
  if (IsDestroyed() || !scrollView || scrollView->IsDestroyed()) return;
  SetShown(FacebookPnl, false);
  SetShown(scrollView, true);
  SetShown(MyPlayer, true);
  std::vector<LeaderBoardCellDto> rows;
  if (board && board->Leaderboards) {
    // Rows beyond kMaxRows are not drawn, though the search for the player's own position below
    // still runs through the whole answer.
    const size_t n = std::min(board->Leaderboards->size(), LeaderBoardScrollView::kMaxRows);
    for (size_t i = 0; i < n; ++i) {
      const Player& p = (*board->Leaderboards)[i];
      LeaderBoardCellDto r = RowOf(p, static_cast<int32_t>(i));
      r.State = CE::FriendType::None;
      // A null entry still takes up its row, so later rows keep their positions; it earns 0
      // because it has no rank points to look up.
      r.Gold = p ? GoldOf(static_cast<int32_t>(i), p->RankPoint, isWorld) : 0;
      // Indexes 0 to 2 get a medal; later rows keep the sprite field's default.
      if (i < indexSpriteSource.size()) r.indexSprite = indexSpriteSource[i];
      rows.push_back(std::move(r));
    }
  }
  context->OnViewProfile = Bind<&C_LLeaderBoard::HandleViewProfile>(this);
  scrollView->UpdateData(std::move(rows), context);
  scrollView->UpdateSelection(0);
  Player me;
  if (board && board->PlayerInfo) {
    me = board->PlayerInfo;
    if (board->Leaderboards)
      for (size_t i = 0; i < board->Leaderboards->size(); ++i) {
        const Player& p = (*board->Leaderboards)[i];
        // The player is found by display name, compared after Plain, and the first match ends the
        // search. Without a match, the rank that came with the answer stays.
        if (p && Plain(p->DisplayName) == Plain(me->DisplayName)) {
          // Ranks count from 0 here: a match at index 11 stores 11, and ShowMyPlayer prints 12.
          me->Rank = static_cast<int32_t>(i);
          break;
        }
      }
  } else if (AccountInfo && AccountInfo->AccountInfo) {
    const auto& a = AccountInfo->AccountInfo;
    me = New<CM::PlayerInfoLeaderboard>();
    me->DisplayName = a->NickName;
    me->AvatarURL = a->AvatarUrl;
    me->CountryName = a->Region;
    me->RankPoint = 0;
    // Marks a player without a position; ShowMyPlayer prints "..." for it instead of a number.
    me->Rank = -1;
    me->Level = a->Level;
    me->AccountId = a->AccountID;
    me->State = CE::FriendType::None;
    me->Online = false;
    me->AvatarId = a->AvatartId;
    me->BorderId = a->BorderId;
  }
  if (me) ShowMyPlayer(me, isWorld);
}

// The player must not be null; ShowLeaderBoard checks before calling. Name and flag come from
// Config::PlayerData and myRegion, not from the given player.
void C_LLeaderBoard::ShowMyPlayer(const Player& player, bool isWorld) {
  if (IndexTxt) IndexTxt->SetText(player->Rank == -1 ? Str("...") : Str(std::to_string(player->Rank + 1)));
  if (NameTxt) NameTxt->SetText(Config::PlayerData ? Config::PlayerData->AccountName : Str(""));
  if (LevelTxt) LevelTxt->SetText(Str(std::to_string(player->Level)));
  if (RankPoint) RankPoint->SetText(Str(std::to_string(player->RankPoint)));
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
    if (RegionImg) RegionImg->sprite = PictureOf(assets->GetSpriteFlagByName(myRegion.ValueOr("")));
    if (AvatarImg) AvatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(player->AvatarId, true));
    if (BorderImg && player->BorderId != 0)
      BorderImg->sprite = PictureOf(assets->GetSpriteAvatarById(player->BorderId, true));
  }
  // Kept outside the asset block, so a border with id 0 is hidden even when there is no assets
  // manager.
  if (BorderImg) BorderImg->SetEnabled(player->BorderId != 0);
  const int32_t gold = GoldOf(player->Rank, player->RankPoint, isWorld);
  if (GoldTxt) GoldTxt->SetText(gold != 0 ? Str(std::to_string(gold)) : Str(""));
  SetShown(GoldTImg, gold != 0);
}

Str C_LLeaderBoard::ToKMB(int64_t num) {
  // The short forms round as number patterns do, to the nearest with halves away from zero, on
  // the exact count: 1250 reads 1.3K and 2555000 reads 2.56M.
  const uint64_t a = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  auto shorten = [num, a](uint64_t scale, int decimals, const char* unit) {
    uint64_t step = scale;
    for (int i = 0; i < decimals; ++i) step /= 10;
    // Counts in units of the last digit shown, with half a unit added to round. For 2555000 in
    // millions with 2 decimals, step is 10000 and (2555000 + 5000) / 10000 gives 256, which splits
    // into 2 and 56.
    const uint64_t rounded = (a + step / 2) / step;
    uint64_t ten = 1;
    for (int i = 0; i < decimals; ++i) ten *= 10;
    std::string fraction = std::to_string(rounded % ten);
    // Restores the leading zeros lost in the conversion: 1005000000 has fraction 5, padded to 005,
    // and reads 1.005B, not 1.5B. Trailing zeros are then cut, so 2000000 reads 2M.
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string s = (num < 0 ? "-" : "") + std::to_string(rounded / ten);
    if (!fraction.empty()) s += "." + fraction;
    return Str(s + unit);
  };
  // Tested from the largest unit down, since a billion would also pass the tests for M and K.
  if (a >= 1'000'000'000) return shorten(1'000'000'000, 3, "B");
  if (a >= 1'000'000) return shorten(1'000'000, 2, "M");
  if (a >= 1'000) return shorten(1'000, 1, "K");
  return Str(std::to_string(num));
}

// ---- the layer ----

void E_LLeaderBoard::SocketLink() {
  // The members share their types' names, so the leading :: is needed to reach the class instead
  // of the member.
  C_LLeaderBoard = GetComponent<::C_LLeaderBoard>();
  C_FacebookManager = GetComponent<::C_FacebookManager>();
  LinkFacebook(C_LLeaderBoard, C_FacebookManager);
}

void E_LLeaderBoard::SocketUnlink() { UnlinkFacebook(C_LLeaderBoard, C_FacebookManager); }

namespace {
constexpr Color kPanel{0.18f, 0.16f, 0.22f, 1};
constexpr Color kTab{0.24f, 0.22f, 0.3f, 1};
}  // namespace

void E_LLeaderBoard::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LLeaderBoard");
  // Makes repeated calls harmless: a path that is already registered is left alone.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LLeaderBoard");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", kPanel)->GetTransform().Get())->Stretch();
    Ref<::C_LLeaderBoard> screen = root->AddComponent<::C_LLeaderBoard>();
    Ref<::C_FacebookManager> fb = root->AddComponent<::C_FacebookManager>();
    using T = LayerTemplates;
    // The boards down the left edge, the scope tabs under the top bar, the board's rows in the
    // middle, the player's own row under them and the reset countdown along the bottom.
    Ref<GameObject> boards = AddGroup(root, "Boards");
    T::Place(boards, {-860, -80}, {160, 860});
    Ref<ToggleGroup> boardGroup = boards->AddComponent<ToggleGroup>();
    // Directly before :: the lookup skips data members, so this names the class although a member
    // has the same name.
    for (int32_t i = 0; i < C_LLeaderBoard::kBoards; ++i) {
      // Each board by its number, under the word for a board.
      Ref<Toggle> board =
          AddToggle(boards, "Board" + std::to_string(i),
                    UITextContent::StringFormat(UITextContent::GetI2(Str("ui_board_number")), {i + 1}), boardGroup);
      // Toggles are 52 high and 60 apart, which leaves a gap of 8. The first sits at 400 and the
      // last, with i = 13, at 400 - 780 = -380.
      T::Place(board->GetGameObject(), {0, 400.0f - 60.0f * static_cast<float>(i)}, {140, 52});
      board->GetGameObject()->GetComponent<Image>()->color = kTab;
      screen->mapBtns[static_cast<size_t>(i)] = board;
    }
    // Matches the initial score of 0. No notification is sent, so building the template requests
    // nothing.
    screen->mapBtns[0]->SetIsOnWithoutNotify(true);
    Ref<GameObject> tabs = AddGroup(root, "Tabs");
    T::Place(tabs, {50, 385}, {900, 80});
    Ref<ToggleGroup> tabGroup = tabs->AddComponent<ToggleGroup>();
    screen->WorldBtn = AddToggle(tabs, "World", UITextContent::GetI2(Str("ui_world")), tabGroup);
    screen->ContryBtn = AddToggle(tabs, "Country", UITextContent::GetI2(Str("ui_country")), tabGroup);
    screen->FriendBtn = AddToggle(tabs, "Friend", UITextContent::GetI2(Str("ui_friend")), tabGroup);
    // The three tabs land at -300, 0 and 300; with a width of 280 they stand 20 apart.
    float x = -300;
    for (const Ref<Toggle>& tab : {screen->WorldBtn, screen->ContryBtn, screen->FriendBtn}) {
      T::Place(tab->GetGameObject(), {x, 0}, {280, 70});
      tab->GetGameObject()->GetComponent<Image>()->color = kTab;
      x += 300;
    }
    screen->WorldBtn->SetIsOnWithoutNotify(true);
    Ref<GameObject> board = AddGroup(root, "Board");
    T::Place(board, {50, -25}, {1600, 620});
    board->AddComponent<RectMask2D>();
    screen->scrollView = MakeLeaderBoardList(board);
    // Files are numbered from 1 and slots from 0, so slot 0 takes Medal1.
    for (size_t i = 0; i < screen->indexSpriteSource.size(); ++i)
      screen->indexSpriteSource[i] = New<UiSprite>(UiSprite{"Leaderboard/Medal" + std::to_string(i + 1), {80, 80}});
    screen->MyPlayer = AddGroup(root, "MyPlayer");
    T::Place(screen->MyPlayer, {50, -400}, {1600, 110});
    screen->MyPlayer->AddComponent<Image>()->color = kTab;
    screen->MyPlayer->GetComponent<Image>()->raycastTarget = false;
    auto own = [&screen](const char* name, bool playerText, float at, float width) {
      Ref<::Text> t = AddLabel(screen->MyPlayer, name, Str(""), playerText);
      T::Place(t->GetGameObject(), {at, 0}, {width, 50});
      T::Style(t, 26, Color::White());
      return t;
    };
    screen->IndexTxt = own("Index", false, -720, 100);
    screen->NameTxt = own("Name", true, -330, 300);
    screen->LevelTxt = own("Level", false, -60, 160);
    screen->RankPoint = own("RankPoint", false, 160, 220);
    // The player's level and rank points under the captions the board's rows carry.
    auto caption = [&screen](const Ref<::Text>& figure, const char* name, const char* key, float at, float width) {
      T::Place(figure->GetGameObject(), {at, -12}, {width, 50});
      Ref<::Text> t = AddLabel(screen->MyPlayer, name, UITextContent::GetI2(Str(key)), false);
      T::Place(t->GetGameObject(), {at, 30}, {width, 26});
      T::Style(t, 18, Color::White());
    };
    caption(screen->LevelTxt, "LevelCaption", "Level", -60, 160);
    caption(screen->RankPoint, "RankPointCaption", "ui_endgame_rank_points", 160, 220);
    screen->GoldTxt = own("Gold", false, 480, 180);
    screen->GoldTImg = AddGroup(screen->MyPlayer, "GoldIcon");
    T::Place(screen->GoldTImg, {360, 0}, {40, 40});
    Ref<GameObject> avatar = AddGroup(screen->MyPlayer, "Avatar");
    T::Place(avatar, {-600, 0}, {90, 90});
    screen->AvatarImg = avatar->AddComponent<Image>();
    Ref<GameObject> border = AddGroup(avatar, "Border");
    RectTransform::Of(border->GetTransform().Get())->Stretch();
    screen->BorderImg = border->AddComponent<Image>();
    Ref<GameObject> region = AddGroup(screen->MyPlayer, "Region");
    T::Place(region, {-515, 0}, {45, 30});
    screen->RegionImg = region->AddComponent<Image>();
    Ref<GameObject> reset = AddGroup(root, "Reset");
    T::Place(reset, {50, -495}, {1600, 50});
    auto countdown = [&reset](const char* name, const Str& text, float at, float width) {
      Ref<::Text> t = AddLabel(reset, name, text, false);
      T::Place(t->GetGameObject(), {at, 0}, {width, 44});
      T::Style(t, 20, Color::White());
      return t;
    };
    screen->desText = countdown("Description", UITextContent::ResetRankDes(), -380, 900);
    screen->dayText = countdown("Days", Str(""), 160, 120);
    screen->des2Text = countdown("Clock", Str(""), 380, 280);
    screen->resetRankCountDownText = countdown("CountDown", Str(""), 660, 240);
    screen->FacebookPnl = AddGroup(root, "FacebookPnl");
    // Takes the same place as the board list, since the two replace each other:
    // ShowFriendLeaderBoard shows this panel when no id is known, and ShowLeaderBoard hides it
    // again.
    T::Place(screen->FacebookPnl, {50, -25}, {1600, 620});
    screen->FacebookBtn =
        LayerTemplates::AddButton(screen->FacebookPnl, "Connect", UITextContent::GetI2(Str("ui_connect")));
    T::Place(screen->FacebookBtn->GetGameObject(), {0, 0}, {300, 90});
    screen->FacebookPnl->SetActive(false);
    Ref<::Text> offline = AddLabel(root, "Offline", PopupContent::code_PopupContent_NetworkError_new(), false);
    T::Place(offline->GetGameObject(), {50, -25}, {1400, 160});
    T::Style(offline, 28, Color::White());
    screen->E_OfflineMode = offline->GetGameObject();
    // Starts hidden; Offline switches it with each load that checks the connection.
    screen->E_OfflineMode->SetActive(false);
    Ref<::E_LLeaderBoard> entity = root->AddComponent<::E_LLeaderBoard>();
    LayerTemplates::Finish(entity, {screen, fb}, true, 0, false);
    return root;
  });
}

/*
 * Drives the friends screen: it wires the controls, fetches friends, requests, search results and
 * social-network rows, and fills one scroll view with whichever list the open tab needs. A server
 * call travels through StartCall to a worker, and its answer comes back to an On... handler that
 * stores it in a field. The tab methods draw from those stored answers, so a tab opened before its
 * data arrived asks for it and is redrawn by the handler. RebuildAllFriend merges accepted friends
 * with social rows, and almost every path ends in ShowFriend, which sorts, numbers and counts the
 * rows. The layer class at the end links the sockets and registers the template that builds the
 * controls.
 */
#include "social/screens/friends/Friend.h"

#include <cstdlib>

#include "config/gen/api.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "social/hub/SignalRManager.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

// The registry include below reads these four macros, so they have to be set before it, once for
// the incoming set and once for the outgoing one.
#define SHOREHOLD_UI_SET SocketI_LFriend
#define SHOREHOLD_UI_ROWS "social/screens/friends/SocketI_LFriendRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LFriend
#define SHOREHOLD_UI_ROWS "social/screens/friends/SocketO_LFriendRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using FT = CE::FriendType;

// The screen's server calls, each run on a worker with the screen's incoming set.
struct AddCall {
  // Each call struct carries its own references to the set and the request, so Run reads no field
  // of the screen while it is on the worker.
  Ref<SocketI_LFriend> in;
  Ref<RQ::AddFriendRequestData> request;
  // A missing set or endpoint gives a null answer rather than an exception, and OnAddFriend
  // returns early on null.
  Answer<RS::AddFriendResponseData> Run() { return in && in->AddFriend ? in->AddFriend->Call(request) : nullptr; }
};
struct UnCall {
  Ref<SocketI_LFriend> in;
  Ref<RQ::UnFriendRequestData> request;
  Answer<RS::UnFriendResponseData> Run() { return in && in->UnFriend ? in->UnFriend->Call(request) : nullptr; }
};
struct GetCall {
  Ref<SocketI_LFriend> in;
  Answer<RS::GetFriendResponseData> Run() { return in && in->GetFriend ? in->GetFriend->Call(nullptr) : nullptr; }
};
struct SearchCall {
  Ref<SocketI_LFriend> in;
  Ref<RQ::SearchFriendRequestData> request;
  // Carries the GetActiveTab number (1 all friends, 2 requests, 0 any other tab), which is not the
  // tabType that ShowFriend takes.
  int32_t tab = 0;
  Answer<RS::SearchFriendResponseData> Run() {
    return in && in->SearchFriend ? in->SearchFriend->Call(request, tab) : nullptr;
  }
};
struct SocialCall {
  Ref<SocketI_LFriend> in;
  // The list is shared with the screen's FriendIDs. OnFriendID assigns a list to that field
  // instead of editing the held one, so ids arriving later do not alter a call already running.
  List<Str> ids;
  Answer<RS::GetLeaderboardResponseData> Run() {
    return in && in->GetLeaderboardFriend ? in->GetLeaderboardFriend->Call(ids) : nullptr;
  }
};

// Runs Call::Run on a worker and hands its result to onAnswer. A is deduced from the delegate's
// type, which is why callers spell out Delegate<void(Answer<...>)>. The result tells whether the
// call was started; AddFriend and UnFriend record their request on that alone.
template <class Call, class A>
bool StartCall(C_LFriend* screen, const char* operation, std::shared_ptr<Call> call, Delegate<void(A)> onAnswer) {
  return ServerCall::Start<SocketO_LFriend, A>(SelfRef(screen), operation, screen->SocketO,
                                               Delegate<A()>(Bind<&Call::Run>(call)), std::move(onAnswer),
                                               Bind<&C_LFriend::OnCallFailed>(screen));
}

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetShown(const Ref<FriendScrollView>& list, bool on) {
  if (list) list->GetGameObject()->SetActive(on);
}

}  // namespace

void C_LFriend::SocketLink() {
  auto& o = *SocketO;
  o.FacebookID->Register(Bind<&C_LFriend::OnFacebookID>(this));
  o.FriendID->Register(Bind<&C_LFriend::OnFriendID>(this));
  o.OnFriendChange->Register(Bind<&C_LFriend::OnFriendChange>(this));
  o.OnSearchFriendChange->Register(Bind<&C_LFriend::OnSearchFriendChange>(this));
  if (std::shared_ptr<IBattleClient> game = IBattleClient::Current()) {
    // The client is remembered in battle_ so that SocketUnlink removes the listener from this same
    // client, even if Current() returns another one by then.
    game->OnJoinedBattle.AddListener(Bind<&C_LFriend::OnJoinedBattle>(this));
    battle_ = game;
  }
}

void C_LFriend::SocketUnlink() {
  auto& o = *SocketO;
  if (!o.FacebookID) return;
  o.FacebookID->UnRegister();
  o.FriendID->UnRegister();
  o.OnFriendChange->UnRegister();
  o.OnSearchFriendChange->UnRegister();
  // The pointer is weak, so a client that is already gone has nothing to unregister from. The
  // listener is matched by binding the same method to the same screen as in SocketLink.
  if (std::shared_ptr<IBattleClient> game = battle_.lock())
    game->OnJoinedBattle.RemoveListener(Bind<&C_LFriend::OnJoinedBattle>(this));
  battle_.reset();
}

void C_LFriend::OnJoinedBattle(bool) { SocketO->HideThis->Publish(); }

// Uses the request just for its FriendID: no server call is made, the invitation is a hub message
// carrying this player's nickname. The friend must be in the merged AllFriend list, otherwise
// nothing happens.
void C_LFriend::AddFriendDuo(Ref<RQ::AddFriendRequestData> requestData) {
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  if (!duo || !duo->Enable || !requestData) return;
  Player mate = Find(AllFriend, requestData->FriendID);
  if (!mate) return;
  // The own account may be missing when InitAccountInfo failed. DuoRefusal gets the null as it is,
  // so its reason can still be shown; the null check for the nickname comes after it.
  const CM::AccountInfo* me = MyPlayerData && MyPlayerData->AccountInfo ? MyPlayerData->AccountInfo.Get() : nullptr;
  if (Str refusal = DuoRefusal(*duo, *mate, me, true); !refusal.IsNullOrEmpty()) {
    SocketO->ShowPopupOK->Publish(refusal);
    return;
  }
  if (!me) return;
  if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance())
    hub->SendPrivateMessage(mate->AccountId, static_cast<int32_t>(SignalRManager::MessageType::InviteLobby),
                            me->NickName);
}

// Does its setup once, on the first update. The template fills the control fields after adding
// this component, so the listeners cannot be attached while it is being added.
void C_LFriend::OnComponentUpdate() {
  if (started_) return;
  started_ = true;
  // The listeners are bound through this reference to the screen; OnComponentDestroy removes them
  // all, which lets the controls and the screen release each other.
  Ref<C_LFriend> self = SelfRef(this);
  if (ConnectFacebookBtn) ConnectFacebookBtn->onClick.AddListener(UiCall<>::Bind<&C_LFriend::ConnectFacebook>(self));
  if (SearchBtn) SearchBtn->onClick.AddListener(UiCall<>::Bind<&C_LFriend::SearchFriend>(self));
  if (InviteBtn) InviteBtn->onClick.AddListener(UiCall<>::Bind<&C_LFriend::ShowInvite>(self));
  if (acceptAllBtn) acceptAllBtn->onClick.AddListener(UiCall<>::Bind<&C_LFriend::AcceptAll>(self));
  if (declineAllBtn) declineAllBtn->onClick.AddListener(UiCall<>::Bind<&C_LFriend::DeclineAll>(self));
  if (AllBtn) AllBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LFriend::ShowAllFriend>(self));
  if (InGameBtn) InGameBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LFriend::ShowInGameFriend>(self));
  if (FacebookBtn) FacebookBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LFriend::ShowFacebookFriend>(self));
  if (FriendRequestBtn)
    FriendRequestBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LFriend::ShowFriendRequest>(self));
  if (AddFriendBtn) AddFriendBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LFriend::ShowSearchFriend>(self));
  // Offline there is no hub: the lists may still show what the device holds, but nobody hears of
  // a change, and the screen says so.
  if (offlineTxt) offlineTxt->GetGameObject()->SetActive(!SignalRManager::Instance());
  // The toggle is switched on silently and the tab opened by hand on the next line. Notifying
  // would run ShowAllFriend through the listener as well, so it would run twice.
  if (AllBtn) AllBtn->SetIsOnWithoutNotify(true);
  ShowAllFriend(true);
}

void C_LFriend::OnComponentDestroy() {
  for (const Ref<Button>& b : {ConnectFacebookBtn, SearchBtn, InviteBtn, acceptAllBtn, declineAllBtn})
    if (b) b->onClick.RemoveAllListeners();
  for (const Ref<Toggle>& t : {AllBtn, InGameBtn, FacebookBtn, FriendRequestBtn, AddFriendBtn})
    if (t) t->onValueChanged.RemoveAllListeners();
  // The list's callbacks hold the screen.
  *context = LeaderBoardScrollViewContext{};
  // The sets go last, once the controls and the list can no longer call handlers that publish
  // through them.
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- tabs ----

void C_LFriend::Title(const Str& text) {
  if (titleTxt) titleTxt->SetText(text);
}

void C_LFriend::SetTitleTextPos(Vector3 pos) {
  // The transform is looked up on the first move and kept. The position is local, so it counts
  // from the title's anchor and not from the screen.
  if (!titleTextTrans && titleTxt) titleTextTrans = titleTxt->GetTransform();
  if (titleTextTrans) titleTextTrans->SetLocalPosition(pos);
}

// Loads the own account once. The call is made directly, not through StartCall, so the data is in
// hand when this returns. On failure MyPlayerData stays null, the tab still opens, and the next
// tab that needs the account tries again.
void C_LFriend::InitAccountInfo() {
  if (MyPlayerData || !SocketI->GetAccount) return;
  try {
    auto answer = SocketI->GetAccount->Call();
    if (answer && answer->Data) MyPlayerData = answer->Data;
  } catch (const std::exception&) {
  }
}

// The numbering differs from ShowFriend's tabType: all friends is 1 here and 0 there, requests is
// 2 here and 1 there. The value goes into each row's Tab and into the search call, so the two must
// not be swapped.
int32_t C_LFriend::GetActiveTab() const {
  if (AllBtn && AllBtn->IsOn()) return 1;
  if (FriendRequestBtn && FriendRequestBtn->IsOn()) return 2;
  return 0;
}

void C_LFriend::ShowAllFriend(bool isActive) {
  // The toggle reports being switched off too; the tab being left must not draw over the one being
  // opened.
  if (!isActive) return;
  ShowFriendAllNtf(false);
  Title(UITextContent::All());
  SetTitleTextPos({-670, 0, 0});
  InitAccountInfo();
  // A held list is shown without asking the server again. It is kept current by RebuildAllFriend,
  // which runs after each friend answer, social answer and change notice.
  if (AllFriend) {
    ShowFriend(AllFriend, 0, true);
    return;
  }
  // The empty list marks the first load as begun: reopening the tab before the answer arrives
  // takes the branch above and does not start a second request.
  AllFriend = NewList<Player>();
  GetFriend();
  // With false this looks for social rows to merge in, while the friend list stays visible and the
  // connect panel is not opened.
  IsConnectFacebook(false);
}

// Merges the two sources into a new list. With friends A (accepted) and B (request) and social
// rows A and C, the result is A and C in rank order: B merely lights the request mark, and the
// social A is not added twice but has its State set to Facebook.
void C_LFriend::RebuildAllFriend() {
  // This is also queued on the main thread, so the screen may have been destroyed between the
  // queueing and the run.
  if (IsDestroyed()) return;
  Players all = NewList<Player>();
  if (GetFriendResponseData && GetFriendResponseData->Friends) {
    bool requests = false;
    for (const Player& f : *GetFriendResponseData->Friends) {
      if (!f) continue;
      if (f->State == FT::Acept && !Contains(all, f->AccountId)) all->push_back(f);
      requests = requests || f->State == FT::Request;
    }
    SetShown(FriendRequestNtfImg, requests);
  }
  if (LeaderboardFriend && LeaderboardFriend->Leaderboards)
    for (const Player& row : *LeaderboardFriend->Leaderboards) {
      if (!row) continue;
      if (Contains(all, row->AccountId))
        row->State = FT::Facebook;
      else
        all->push_back(row);
    }
  ByRankPoints(all);
  AllFriend = all;
  // On another tab the new list is just stored; drawing it would replace the rows of the tab that
  // is open.
  if (AllBtn && AllBtn->IsOn()) ShowFriend(AllFriend, 0, true);
}

// Returns a new list, empty when no friends are held. ShowFriend sorts its argument in place, so
// the copy keeps the server's answer in its own order.
Players C_LFriend::WithState(FT state) const {
  Players out = NewList<Player>();
  if (GetFriendResponseData && GetFriendResponseData->Friends)
    for (const Player& f : *GetFriendResponseData->Friends)
      if (f && f->State == state) out->push_back(f);
  return out;
}

void C_LFriend::ShowInGameFriend(bool isActive) {
  if (isActive) ShowInGame();
}

void C_LFriend::ShowInGame() {
  InitAccountInfo();
  // With no list yet the tab asks for one and stops. OnGetFriend calls this method again if the
  // tab is still on.
  if (!GetFriendResponseData || !GetFriendResponseData->Friends) {
    GetFriend();
    return;
  }
  // These are the accepted friends without the social rows, and no presence filter is applied. The
  // -1 leaves both counters as they are.
  ShowFriend(WithState(FT::Acept), -1, true);
}

void C_LFriend::ShowFacebookFriend(bool isActive) {
  if (isActive) ShowFacebookTab();
}

void C_LFriend::ShowFacebookTab() {
  InitAccountInfo();
  IsConnectFacebook(true);
}

// The title is set here and the rows in ShowRequests, so that a later refresh can redraw the rows
// alone.
void C_LFriend::ShowFriendRequest(bool isActive) {
  if (!isActive) return;
  Title(UITextContent::FriendRequest());
  SetTitleTextPos({-670, 0, 0});
  ShowRequests();
}

void C_LFriend::ShowRequests() {
  InitAccountInfo();
  if (!GetFriendResponseData || !GetFriendResponseData->Friends) {
    GetFriend();
    return;
  }
  ShowFriend(WithState(FT::Request), 1, true);
}

void C_LFriend::ShowSearchFriend(bool isActive) {
  if (!isActive) return;
  Title(UITextContent::AddFriends());
  SetTitleTextPos({-670, -20, 0});
  // The null list empties the scroll view until a search is made, and tab type 0 also resets the
  // online count to 0/0.
  ShowFriend(nullptr, 0, true);
}

// Turns a list of players into numbered rows and updates the counter chosen by tabType. Three rows
// with two online give "2/3" and a green mark for type 0. For type 1, one request shows "1" and
// hides the two bulk buttons, which need at least two rows.
void C_LFriend::ShowFriend(Players friends, int32_t tabType, bool updatePosition) {
  if (IsDestroyed() || !scrollView || scrollView->IsDestroyed()) return;
  // Undoes what IsConnectFacebook leaves behind when there is no social account: the connect panel
  // showing and the list hidden.
  SetShown(FacebookPnl, false);
  SetShown(scrollView, true);
  if (!friends) {
    scrollView->AllFriend = nullptr;
    scrollView->UpdateData({}, context);
    if (updatePosition) scrollView->UpdateSelection(0);
    if (tabType == 0 && friendOnlineTxt) friendOnlineTxt->SetText(Str("0/0"));
    if (tabType == 1) {
      if (totalRequestTxt) totalRequestTxt->SetText(Str("0"));
      if (acceptAllBtn) acceptAllBtn->GetGameObject()->SetActive(false);
      if (declineAllBtn) declineAllBtn->GetGameObject()->SetActive(false);
    }
    return;
  }
  scrollView->AllFriend = friends;
  // Sorts the caller's own list, not a copy: AllFriend and the held search and social lists are
  // reordered by being shown.
  SortPlayers(friends);
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  std::vector<LeaderBoardCellDto> rows;
  const int32_t tab = GetActiveTab();
  for (size_t i = 0; i < friends->size(); ++i) {
    LeaderBoardCellDto r = RowOf((*friends)[i], static_cast<int32_t>(i));
    // Without a hub every row counts as offline. Presence has to be filled in before SortRows,
    // which orders by it.
    r.IsOnline = hub && hub->IsOnline(Plain(r.AccountId));
    r.Tab = tab;
    rows.push_back(std::move(r));
  }
  SortRows(rows);
  // The rows are numbered as they stand after the hub's presence reordered them.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].Index = static_cast<int32_t>(i) + 1;
  // The callbacks are set before UpdateData hands the context to the list. They bind the bare
  // screen pointer, and OnComponentDestroy clears them by resetting the context.
  context->OnAddFriend = Bind<&C_LFriend::HandleAddFriend>(this);
  context->OnUnFriend = Bind<&C_LFriend::HandleUnFriend>(this);
  context->OnChatWithFriend = Bind<&C_LFriend::HandleChatWithFriend>(this);
  context->OnViewProfile = Bind<&C_LFriend::HandleViewProfile>(this);
  context->OnInviteFriend = Bind<&C_LFriend::AddFriendDuo>(this);
  scrollView->UpdateData(rows, context);
  if (updatePosition) scrollView->UpdateSelection(0);
  if (tabType == 0) {
    size_t online = 0;
    // IsOnline adds 1 or 0, so the sum is the number of rows online.
    for (const LeaderBoardCellDto& r : rows) online += r.IsOnline;
    if (friendOnlineTxt) friendOnlineTxt->SetText(Str(std::to_string(online) + "/" + std::to_string(rows.size())));
    if (onlineStatusImg) onlineStatusImg->color = online >= 1 ? Color{0, 1, 0, 1} : Color{0.5f, 0.5f, 0.5f, 1};
  } else if (tabType == 1) {
    if (totalRequestTxt) totalRequestTxt->SetText(Str(std::to_string(rows.size())));
    if (acceptAllBtn) acceptAllBtn->GetGameObject()->SetActive(rows.size() >= 2);
    if (declineAllBtn) declineAllBtn->GetGameObject()->SetActive(rows.size() >= 2);
  }
}

void C_LFriend::ShowFriendAllNtf(bool active) { SetShown(FriendAllNtfImg, active); }

// ---- row actions ----

void C_LFriend::HandleAddFriend(Ref<RQ::AddFriendRequestData> request) { AddFriend(std::move(request)); }
void C_LFriend::HandleUnFriend(Ref<RQ::UnFriendRequestData> request) { UnFriend(std::move(request)); }
void C_LFriend::HandleChatWithFriend(Str accountId) { SocketO->ShowChat->Publish(accountId, 3); }
void C_LFriend::HandleViewProfile(Player player, Vector3 position) {
  SocketO->ShowPopupListButton->Publish(player, position);
}

// Sends the word "AcceptAll" in place of an account id and otherwise takes the path of a single
// acceptance. The answer's list of friends then tells OnAddFriend whom to notify.
void C_LFriend::AcceptAll() {
  auto req = New<RQ::AddFriendRequestData>();
  req->FriendID = Str("AcceptAll");
  req->State = FT::Acept;
  AddFriend(req);
}

// Declining goes through the same call as removing a friend, again with a marker word where an
// account id would stand.
void C_LFriend::DeclineAll() {
  auto req = New<RQ::UnFriendRequestData>();
  req->FriendID = Str("DeclineAll");
  UnFriend(req);
}

void C_LFriend::ConnectFacebook() { SocketO->GetFriendID->Publish(); }
void C_LFriend::ShowInvite() { SocketO->ShowInviteReward->Publish(); }

// ---- server calls ----

void C_LFriend::OnCallFailed() {}

void C_LFriend::AddFriend(Ref<RQ::AddFriendRequestData> request) {
  if (!request) return;
  auto call = std::make_shared<AddCall>(AddCall{SocketI, request});
  // The request is remembered when the call really started, since OnAddFriend gets just the answer
  // and may need the id that was asked for. There is one slot, holding the latest started request.
  if (StartCall(this, "AddFriend", call,
                Delegate<void(Answer<RS::AddFriendResponseData>)>(Bind<&C_LFriend::OnAddFriend>(this))))
    pendingAdd_ = request;
}

// Tells the other players about a change the server has already made. The slot is emptied before
// any early return, so a null answer does not leave its request behind for the next one.
void C_LFriend::OnAddFriend(Answer<RS::AddFriendResponseData> answer) {
  Ref<RQ::AddFriendRequestData> request = pendingAdd_;
  pendingAdd_ = nullptr;
  if (!answer || !answer->Data) return;
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  // Offline, the change stands on the server and just the announcement is skipped.
  if (!hub) return;
  const auto& friends = answer->Data->Friends;
  if (friends && !friends->empty()) {
    for (const Player& f : *friends)
      if (f) hub->SendPrivateMessage(f->AccountId, SignalRManager::AddFriend, Str(""));
  } else if (request) {
    // An answer that lists no friends names no receiver, so the id is taken from the request that
    // was sent.
    hub->SendPrivateMessage(request->FriendID, SignalRManager::AddFriend, Str(""));
  }
}

void C_LFriend::UnFriend(Ref<RQ::UnFriendRequestData> request) {
  if (!request) return;
  auto call = std::make_shared<UnCall>(UnCall{SocketI, request});
  if (StartCall(this, "UnFriend", call,
                Delegate<void(Answer<RS::UnFriendResponseData>)>(Bind<&C_LFriend::OnUnFriend>(this))))
    pendingUn_ = request;
}

// Mirrors OnAddFriend, with plain ids in place of players. An answer to DeclineAll listing three
// ids sends three messages, one per player.
void C_LFriend::OnUnFriend(Answer<RS::UnFriendResponseData> answer) {
  Ref<RQ::UnFriendRequestData> request = pendingUn_;
  pendingUn_ = nullptr;
  if (!answer || !answer->Data) return;
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  if (!hub) return;
  const auto& ids = answer->Data->friendIds;
  if (ids && !ids->empty()) {
    for (const Str& id : *ids) hub->SendPrivateMessage(id, SignalRManager::UnFriend, Str(""));
  } else if (request) {
    hub->SendPrivateMessage(request->FriendID, SignalRManager::UnFriend, Str(""));
  }
}

void C_LFriend::GetFriend() {
  auto call = std::make_shared<GetCall>(GetCall{SocketI});
  StartCall(this, "GetFriend", call,
            Delegate<void(Answer<RS::GetFriendResponseData>)>(Bind<&C_LFriend::OnGetFriend>(this)));
}

// Stores the list, asks the hub who is online, then redraws. A null answer keeps whatever list was
// held before.
void C_LFriend::OnGetFriend(Answer<RS::GetFriendResponseData> answer) {
  if (!answer || !answer->Data) return;
  GetFriendResponseData = answer->Data;
  if (GetFriendResponseData->Friends) {
    if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) {
      // Presence is an extra: if asking for it throws, the friends are still rebuilt and shown
      // below.
      try {
        List<Str> ids = NewList<Str>();
        // The ids cover every entry whatever its state, so pending requests get their presence
        // too.
        for (const Player& f : *GetFriendResponseData->Friends)
          if (f) ids->push_back(f->AccountId);
        hub->GetUserOnline(ids);
      } catch (const std::exception&) {
      }
    }
  }
  RebuildAllFriend();
  // A tab opened before the list was there shows it now.
  if (InGameBtn && InGameBtn->IsOn()) ShowInGame();
  if (FriendRequestBtn && FriendRequestBtn->IsOn()) ShowRequests();
}

void C_LFriend::SearchFriend() {
  auto call = std::make_shared<SearchCall>();
  call->in = SocketI;
  call->request = New<RQ::SearchFriendRequestData>();
  call->request->FriendName = SearchInput ? SearchInput->GetText() : Str("");
  // Read now, on the main loop, because the worker must not touch the toggles.
  call->tab = GetActiveTab();
  StartCall(this, "SearchFriend", call,
            Delegate<void(Answer<RS::SearchFriendResponseData>)>(Bind<&C_LFriend::OnSearch>(this)));
}

void C_LFriend::OnSearch(Answer<RS::SearchFriendResponseData> answer) {
  if (!answer || !answer->Data) return;
  SearchFriendResponseData = answer->Data;
  // An empty result raises the popup and is still drawn, so the rows of the previous search do not
  // stay on screen.
  if (!SearchFriendResponseData->Friends || SearchFriendResponseData->Friends->empty())
    SocketO->ShowPopupOK->Publish(UITextContent::StringFormat(UITextContent::DontFindUser(), {}));
  ShowSearchResult();
}

void C_LFriend::ShowSearchResult() {
  if (!SearchFriendResponseData) return;
  // A search result updates no counter: which one it belongs to is not the tab's.
  ShowFriend(SearchFriendResponseData->Friends ? SearchFriendResponseData->Friends : NewList<Player>(), -1, true);
}

// ---- change notices ----

void C_LFriend::OnFriendChange(Players friends, Player, bool friendAllNtf) {
  if (IsDestroyed()) return;
  // A notice can come before the first answer; the holder is created so that its list is kept and
  // the tabs find it.
  if (!GetFriendResponseData) GetFriendResponseData = New<RS::GetFriendResponseData>();
  GetFriendResponseData->Friends = friends;
  // The queued calls bind a reference to the screen instead of the bare pointer, and the methods
  // they reach check IsDestroyed before drawing. The all-friends tab needs no line of its own
  // below, as RebuildAllFriend redraws it.
  TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::RebuildAllFriend>(SelfRef(this)));
  // The mark points to a tab the player is not looking at, so it stays off while that tab is open;
  // opening the tab clears it.
  if (!(AllBtn && AllBtn->IsOn()) && friendAllNtf) ShowFriendAllNtf(true);
  if (InGameBtn && InGameBtn->IsOn()) TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::ShowInGame>(SelfRef(this)));
  if (FacebookBtn && FacebookBtn->IsOn())
    TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::ShowFacebookTab>(SelfRef(this)));
  if (FriendRequestBtn && FriendRequestBtn->IsOn())
    TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::ShowRequests>(SelfRef(this)));
}

void C_LFriend::OnSearchFriendChange(Players friends, Player) {
  // Before any search has been answered there is no result to update, and the notice is dropped.
  if (IsDestroyed() || !SearchFriendResponseData) return;
  SearchFriendResponseData->Friends = friends;
  if (AddFriendBtn && AddFriendBtn->IsOn())
    TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::ShowSearchResult>(SelfRef(this)));
}

// ---- social network ----

bool C_LFriend::IsConnectFacebook(bool isShow) {
  // Resolves the social id in order: the one already held, the account's, then the configured one.
  // The method returns false when none is found; true means an id is known, not that the social
  // rows have arrived.
  if (FacebookID.IsNullOrEmpty() && MyPlayerData && MyPlayerData->AccountInfo)
    FacebookID = MyPlayerData->AccountInfo->FacebookID;
  if (FacebookID.IsNullOrEmpty()) FacebookID = Config::GetFacebookID();
  if (FacebookID.IsNullOrEmpty()) {
    if (isShow) SetShown(FacebookPnl, true);
    // Without an id, isShow true swaps the list for the connect panel, while false makes sure the
    // list is visible and leaves the panel alone.
    SetShown(scrollView, !isShow);
    return false;
  }
  // With ids held, the rows are fetched once and drawn from LeaderboardFriend afterwards. Without
  // them they are asked for, and OnFriendID receives the reply.
  if (FriendIDs && !FriendIDs->empty()) {
    if (!LeaderboardFriend)
      GetLeaderboarFriend(false);
    else if (isShow)
      ShowFriend(LeaderboardFriend->Leaderboards, -1, true);
  } else {
    SocketO->GetFriendID->Publish();
  }
  return true;
}

void C_LFriend::GetLeaderboarFriend(bool showAllFriend) {
  // The answer's handler gets no flag of its own, so the choice waits in this field until
  // OnLeaderboardFriend reads it.
  showAllAfterSocial_ = showAllFriend;
  auto call = std::make_shared<SocialCall>(SocialCall{SocketI, FriendIDs});
  StartCall(this, "GetLeaderboardFriend", call,
            Delegate<void(Answer<RS::GetLeaderboardResponseData>)>(Bind<&C_LFriend::OnLeaderboardFriend>(this)));
}

void C_LFriend::OnLeaderboardFriend(Answer<RS::GetLeaderboardResponseData> answer) {
  if (!answer || !answer->Data) return;
  LeaderboardFriend = answer->Data;
  // The social rows are drawn first. The rebuild queued below then merges them, and puts the
  // merged list back on screen if the all-friends tab is open.
  if (!showAllAfterSocial_) ShowFriend(LeaderboardFriend->Leaderboards, -1, true);
  TimeManager::ExecuteOnMainThread(Bind<&C_LFriend::RebuildAllFriend>(SelfRef(this)));
}

void C_LFriend::OnFacebookID(Str facebookID, Str email) {
  // The first id is kept: once one is held, whether from here, the account or the configuration,
  // later ones start no device link.
  if (!FacebookID.IsNullOrEmpty()) return;
  FacebookID = facebookID;
  if (deviceLink_.Start(this, facebookID, email)) SocketO->ShowLoading->Publish();
}

void C_LFriend::OnDeviceLinked(DeviceLink::LinkAnswer answer) {
  // Runs for a failed link too, so the loading sign shown by OnFacebookID does not stay up.
  SocketO->HideLoading->Publish();
  // Stored before deviceLink_ is asked, because GoOnWithFriends reads this answer straight away.
  LinkDeviceToFacebook = std::move(answer);
  if (deviceLink_.Answered()) GoOnWithFriends();
}

// The ids and the link answer may arrive in either order. Each handler stores its part and asks
// deviceLink_ whether to go on, so the later one continues.
void C_LFriend::OnFriendID(List<Str> friendID) {
  FriendIDs = friendID ? friendID : NewList<Str>();
  if (deviceLink_.FriendsArrived()) GoOnWithFriends();
}

void C_LFriend::GoOnWithFriends() {
  // A link that was not accepted ends here, before any social rows are requested.
  if (!SocialLinkAccepted(LinkDeviceToFacebook, *SocketO->ShowPopupConfirm)) return;
  InitAccountInfo();
  IsConnectFacebook(true);
}

// ---- the layer ----

void E_LFriend::SocketLink() {
  // The type needs the leading :: because the member of the same name hides it inside this class.
  C_LFriend = GetComponent<::C_LFriend>();
  C_FacebookManager = GetComponent<::C_FacebookManager>();
  LinkFacebook(C_LFriend, C_FacebookManager);
}

void E_LFriend::SocketUnlink() { UnlinkFacebook(C_LFriend, C_FacebookManager); }

namespace {
constexpr Color kPanel{0.15f, 0.2f, 0.22f, 1};
constexpr Color kTab{0.2f, 0.24f, 0.32f, 1};
constexpr Color kField{0.1f, 0.12f, 0.16f, 1};

// Gives a text its place and its size, centred, in white.
void Placed(const Ref<::Text>& text, Vector2 at, Vector2 size, int fontSize) {
  LayerTemplates::Place(text->GetGameObject(), at, size);
  LayerTemplates::Style(text, fontSize, Color::White());
}
}  // namespace

void E_LFriend::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LFriend");
  // The template is registered once per path; a repeated call leaves the first builder in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LFriend");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", kPanel)->GetTransform().Get())->Stretch();
    // Both components sit on the root beside the entity, since E_LFriend::SocketLink finds them
    // with GetComponent on its own object.
    Ref<::C_LFriend> screen = root->AddComponent<::C_LFriend>();
    Ref<::C_FacebookManager> fb = root->AddComponent<::C_FacebookManager>();
    using T = LayerTemplates;
    // Under the top bar: the open tab's name with the online count beside it, the tabs, then
    // the search row over the list.
    // The title stands in an anchor whose origin the tabs move it from.
    Ref<GameObject> titleAnchor = AddGroup(root, "TitleAnchor");
    T::Place(titleAnchor, {110, 385}, {1840, 100});
    screen->titleTxt = AddLabel(titleAnchor, "Title", UITextContent::All(), false);
    // The same offset that the all-friends and requests tabs set, so the title does not jump when
    // the screen first opens.
    Placed(screen->titleTxt, {-670, 0}, {480, 60}, 34);
    Ref<GameObject> tabs = AddGroup(root, "Tabs");
    T::Place(tabs, {0, 300}, {1600, 80});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    screen->AllBtn = AddToggle(tabs, "All", UITextContent::All(), group);
    screen->InGameBtn = AddToggle(tabs, "InGame", UITextContent::GetI2(Str("ui_in_game")), group);
    screen->FacebookBtn = AddToggle(tabs, "Facebook", UITextContent::GetI2(Str("ui_social")), group);
    screen->FriendRequestBtn = AddToggle(tabs, "Requests", UITextContent::FriendRequest(), group);
    screen->AddFriendBtn = AddToggle(tabs, "AddFriend", UITextContent::AddFriends(), group);
    // Five tabs, 320 apart, stand at -640, -320, 0, 320 and 640; at 300 wide they leave a gap of
    // 20.
    float x = -640;
    for (const Ref<Toggle>& tab :
         {screen->AllBtn, screen->InGameBtn, screen->FacebookBtn, screen->FriendRequestBtn, screen->AddFriendBtn}) {
      T::Place(tab->GetGameObject(), {x, 0}, {300, 70});
      tab->GetGameObject()->GetComponent<Image>()->color = kTab;
      x += 320;
    }
    screen->FriendAllNtfImg = AddGroup(screen->AllBtn->GetGameObject(), "Ntf");
    screen->FriendRequestNtfImg = AddGroup(screen->FriendRequestBtn->GetGameObject(), "Ntf");
    // Both marks start hidden: ShowFriendAllNtf lights the first, and RebuildAllFriend the second
    // when a request is waiting.
    screen->FriendAllNtfImg->SetActive(false);
    screen->FriendRequestNtfImg->SetActive(false);
    screen->SearchInput = AddInput(root, "Search");
    T::Place(screen->SearchInput->GetGameObject(), {-300, 200}, {700, 70});
    screen->SearchInput->GetGameObject()->GetComponent<Image>()->color = kField;
    // The text is 676 wide in a field of 700, which leaves 12 on either side; the placeholder
    // matches it so the two line up.
    Placed(screen->SearchInput->textComponent, {0, 0}, {676, 70}, 26);
    Placed(screen->SearchInput->placeholder, {0, 0}, {676, 70}, 26);
    screen->SearchBtn = LayerTemplates::AddButton(root, "SearchBtn", UITextContent::GetI2(Str("ui_search")));
    screen->InviteBtn = LayerTemplates::AddButton(root, "InviteBtn", UITextContent::GetI2(Str("ui_invite")));
    T::Place(screen->SearchBtn->GetGameObject(), {180, 200}, {220, 70});
    T::Place(screen->InviteBtn->GetGameObject(), {450, 200}, {220, 70});
    screen->FacebookPnl = AddGroup(root, "FacebookPnl");
    T::Place(screen->FacebookPnl, {0, -40}, {1600, 600});
    screen->ConnectFacebookBtn =
        LayerTemplates::AddButton(screen->FacebookPnl, "Connect", UITextContent::GetI2(Str("ui_connect")));
    T::Place(screen->ConnectFacebookBtn->GetGameObject(), {0, 0}, {300, 90});
    // Stays hidden until the social tab is opened with no social id known.
    screen->FacebookPnl->SetActive(false);
    // The count centres itself across its bar, beside the tab's name.
    Ref<GameObject> bar = AddGroup(root, "OnlineBar");
    T::Place(bar, {400, 385}, {600, 60});
    Ref<GameObject> online = AddGroup(bar, "OnlineCount");
    T::Place(online, {0, 0}, {360, 50});
    Ref<GameObject> mark = AddGroup(online, "Mark");
    // Mark, label and count stand side by side within the 360 width: the mark ends at -138, the
    // label runs from -125 to 25, and the count from 30 to 170.
    T::Place(mark, {-150, 0}, {24, 24});
    screen->onlineStatusImg = mark->AddComponent<Image>();
    Ref<::Text> label = AddLabel(online, "Label", UITextContent::Online(), false);
    Placed(label, {-50, 0}, {150, 50}, 26);
    screen->friendOnlineTxt = AddLabel(online, "Text", Str("0/0"), false);
    Placed(screen->friendOnlineTxt, {100, 0}, {140, 50}, 26);
    Ref<SetOnlineFriendToCenter> centre = online->AddComponent<SetOnlineFriendToCenter>();
    centre->friendOninleText = screen->friendOnlineTxt;
    centre->onlineLable = label;
    centre->onlineStatusImg = screen->onlineStatusImg;
    centre->rectTrans = online->GetComponent<RectTransform>();
    // The count of requests at the end of the requests tab's line, after its name.
    screen->totalRequestTxt = AddLabel(screen->FriendRequestBtn->GetGameObject(), "TotalRequest", Str("0"), false);
    Placed(screen->totalRequestTxt, {125, 0}, {40, 30}, 20);
    screen->acceptAllBtn = LayerTemplates::AddButton(root, "AcceptAll", UITextContent::GetI2(Str("ui_accept_all")));
    screen->declineAllBtn = LayerTemplates::AddButton(root, "DeclineAll", UITextContent::GetI2(Str("ui_decline_all")));
    T::Place(screen->acceptAllBtn->GetGameObject(), {-200, -480}, {300, 80});
    T::Place(screen->declineAllBtn->GetGameObject(), {200, -480}, {300, 80});
    // The bulk buttons appear when ShowFriend draws two or more requests.
    screen->acceptAllBtn->GetGameObject()->SetActive(false);
    screen->declineAllBtn->GetGameObject()->SetActive(false);
    screen->offlineTxt = AddLabel(root, "Offline", PopupContent::code_PopupContent_NetworkError_new(), false);
    Placed(screen->offlineTxt, {0, -40}, {1500, 160}, 28);
    // Hidden for now; the first update shows it if there is no hub.
    screen->offlineTxt->GetGameObject()->SetActive(false);
    Ref<GameObject> friends = AddGroup(root, "Friends");
    // The area reaches from 160 down to -460, just below the search row, whose lower edge is at
    // 165.
    T::Place(friends, {0, -150}, {1600, 620});
    // Clips the rows to this area, so scrolled ones do not draw over the search row.
    friends->AddComponent<RectMask2D>();
    screen->scrollView = MakeFriendList(friends);
    Ref<::E_LFriend> entity = root->AddComponent<::E_LFriend>();
    LayerTemplates::Finish(entity, {screen, fb}, true, 0, false);
    return root;
  });
}

/*
 * Runs the chat screen and builds its objects, both as a screen and as a drawer in the main menu.
 * Conversations are numbered 1 global, 2 region, 3 friends and 4 private, and that number ties
 * together toggles, line lists and messages. Lines from the hub pass through AddNewMessage into
 * the list of their type; ReSetTemp copies what the open tab should show, and SetItems hands that
 * copy to the looping list. Partners arrive from server calls on workers and become rows in
 * ShowFriend. The ids with unread lines are taken from the hub in FirstFrame and handed back in
 * OnComponentDestroy.
 */
#include "social/screens/chat/Chat.h"

#include <algorithm>
#include <regex>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Controls.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "social/hub/SignalRManager.h"
#include "social/screens/chat/ChatPanel.h"
#include "social/screens/chat/SocialScreens.h"
#include "social/screens/friends/Friend.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

#define SHOREHOLD_UI_SET SocketI_LUIChat
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LUIChatRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LUIChat
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LUIChatRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The screen's three server reads, each run on a worker with the screen's incoming set.
struct FriendCall {
  // The reference keeps the set itself alive while the call waits on a worker. Run still tests the
  // query, since a disposed set may hold none.
  Ref<SocketI_LUIChat> in;
  Answer<RS::GetFriendResponseData> Run() { return in && in->GetFriend ? in->GetFriend->Call(nullptr) : nullptr; }
};
struct LeaderboardFriendCall {
  Ref<SocketI_LUIChat> in;
  List<Str> ids;
  Answer<RS::GetLeaderboardResponseData> Run() {
    return in && in->GetLeaderboardFriend ? in->GetLeaderboardFriend->Call(ids) : nullptr;
  }
};
struct AnonymousCall {
  Ref<SocketI_LUIChat> in;
  Ref<RQ::FindAnonymousRequestData> request;
  Players Run() { return in && in->FindAnonymous ? in->FindAnonymous->Call(request) : nullptr; }
};
// Hands an answer back to the screen when it still exists.
struct AnonymousArrival {
  // Weak, so a request under way does not keep a closed screen alive.
  std::weak_ptr<VMF_UIComponent> screen;
  void Arrived(const Players& found) {
    auto s = std::static_pointer_cast<C_LUIChat>(screen.lock());
    // A screen can still be referenced after it was destroyed, so both conditions are tested.
    if (s && !s->IsDestroyed()) s->OnFindAnonymous(found);
  }
};

// An empty string counts as blank too, because the search finds nothing in it. Only spaces are
// skipped; a tab counts as text.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// Null while there is no hub, so callers test the result each time and do not keep it.
std::shared_ptr<SignalRManager> C_LUIChat::Hub() const { return SignalRManager::Instance(); }

void C_LUIChat::SocketLink() {
  // Embedded in the main menu, the menu's own messages set the chat up and bring back its global
  // tab (the menu sits below this layer and cannot see the chat).
  if (Ref<::C_LMainMenu> menu = GetGameObject()->GetComponentInParent<::C_LMainMenu>(true)) {
    menu->InitValueRequire.AddListener(Bind<&C_LUIChat::InitValueRequire>(this));
    menu->ShowAllChat.AddListener(Bind<&C_LUIChat::ShowAllChat>(this));
    // Remembered so that SocketUnlink removes the listeners from this very menu, without keeping
    // the menu alive.
    menu_ = menu.Shared();
  }
  auto& o = *SocketO;
  o.OnFriendChange->Register(Bind<&C_LUIChat::OnFriendChange>(this));
  o.ChatAccountId->Register(Bind<&C_LUIChat::SetChatAccountId>(this));
  o.ChatType->Register(Bind<&C_LUIChat::SetChatType>(this));
  o.InitValueRequire->Register(Bind<&C_LUIChat::InitValueRequire>(this));
  o.FacebookID->Register(Bind<&C_LUIChat::OnFacebookID>(this));
  o.FriendID->Register(Bind<&C_LUIChat::OnFriendID>(this));
  o.ShowAllChat->Register(Bind<&C_LUIChat::ShowAllChat>(this));
}

void C_LUIChat::SocketUnlink() {
  // A menu that is already gone took its listeners along, so there is nothing to remove.
  if (std::shared_ptr<::C_LMainMenu> menu = menu_.lock()) {
    menu->InitValueRequire.RemoveListener(Bind<&C_LUIChat::InitValueRequire>(this));
    menu->ShowAllChat.RemoveListener(Bind<&C_LUIChat::ShowAllChat>(this));
  }
  menu_.reset();
  auto& o = *SocketO;
  // OnFriendChange stands for the whole set: empty means disposed, and the messages below are not
  // tested singly.
  if (!o.OnFriendChange) return;
  o.OnFriendChange->UnRegister();
  o.ChatAccountId->UnRegister();
  o.ChatType->UnRegister();
  o.InitValueRequire->UnRegister();
  o.FacebookID->UnRegister();
  o.FriendID->UnRegister();
  o.ShowAllChat->UnRegister();
}

void C_LUIChat::OnComponentCreate() {
  Ref<C_LUIChat> self = SelfRef(this);
  if (sendButton) sendButton->onClick.AddListener(UiCall<>::Bind<&C_LUIChat::SendButtonClicked>(self));
  m_scrollRect = GetGameObject()->GetComponentInChildren<LoopingList<PlayerChatElementInfo>>(true);
  if (m_scrollRect) {
    m_scrollbar = m_scrollRect->verticalScrollbar;
    // The rows are made from this template, so it has to be registered under the same name;
    // BalloonTemplate does that.
    m_scrollRect->rowTemplateName = chatElementName;
  }
  if (configFile) {
    m_width = configFile->width;
    m_photoSize = configFile->photoSize;
  }
  // Arabic and Persian read from the right: the input is aligned so and what the player types is
  // shaped once the edit ends (the layer's own pass shaped only the texts it was built with).
  if (chatInput && UITextContent::IsAracbic()) {
    for (const Ref<Text>& t : {chatInput->textComponent, chatInput->placeholder})
      if (t) t->alignment = TextAnchor::MiddleRight;
    chatInput->onEndEdit.AddListener(UiCall<const Str&>::Bind<&C_LUIChat::ShapeInput>(self));
  }
  UpdateBadWord();
}

void C_LUIChat::ShapeInput(const Str& text) {
  // Shaping text that is already shaped would garble it, and an edit can end more than once on the
  // same text.
  if (!chatInput || text.IsNullOrEmpty() || RtlShaper::IsFixed(text.Value())) return;
  // Written without notification, so the correction does not count as a new change by the player.
  chatInput->SetTextWithoutNotify(RtlShaper::Fix(text));
}

void C_LUIChat::UpdateLayout() {
  if (!m_scrollRect) return;
  // Visits just the rows on view. A negative first index, meaning nothing is shown, ends the loop
  // at once.
  for (int i = m_scrollRect->FirstShown(); i >= 0 && i <= m_scrollRect->LastShown(); ++i)
    if (Ref<GameObject> row = m_scrollRect->RowOf(i))
      if (Ref<ChatElement> e = row->GetComponent<ChatElement>()) e->UpdateSize(m_width, m_photoSize);
}

void C_LUIChat::UpdateBadWord() {
  badWords.clear();
  // A "\r\n" pair is split twice, at "\r" and at "\n", and leaves an empty piece between; the
  // blank test below drops it.
  static const std::regex kLines("\n|\r|\r\n");
  const std::string text = Plain(badWordsFile);
  // Submatch -1 asks for the text between the separators instead of the separators.
  for (std::sregex_token_iterator it(text.begin(), text.end(), kLines, -1), end; it != end; ++it) {
    std::string word = it->str();
    size_t from = word.find_first_not_of(" \t");
    if (from == std::string::npos) continue;
    // Trims both ends: for " foo " the first kept index is 1 and the last 3, giving length 3 - 1 +
    // 1 = 3.
    word = word.substr(from, word.find_last_not_of(" \t") - from + 1);
    badWords.push_back(Str(word));
  }
  // Rebuilt with the finished list, so a second call replaces the filter and does not add to it.
  censor = std::make_unique<Censor>(badWords);
}

void C_LUIChat::OnComponentUpdate() {
  // Rebuild raises this flag. The movement is stopped one frame after the refill, and a rebuild
  // made during FirstFrame is handled on the following update.
  if (stopNextFrame_) {
    stopNextFrame_ = false;
    if (m_scrollRect) m_scrollRect->StopMovement();
  }
  if (started_) return;
  // Set before the call, so FirstFrame is not repeated even if it throws. OnComponentDestroy also
  // uses it to tell whether the first frame was reached.
  started_ = true;
  FirstFrame();
}

void C_LUIChat::FirstFrame() {
  // Comes first because IsConnectFacebook looks for the id in the account record loaded here.
  InitAccountInfo();
  IsConnectFacebook();
  RequestFriends();
  if (std::shared_ptr<SignalRManager> hub = Hub()) {
    hub->ChatReceiveInfo.AddListener(Bind<&C_LUIChat::ChatReceiveInfo>(this));
    listening_ = true;
    // The unread marks outlive the screen in the hub; this takes them over, and RefreshBadges then
    // lights the matching badges.
    friendIds = hub->GetFriendIdList();
    anonymousIds = hub->GetAnonymousIdList();
    RegionNtf(hub->GetRegionNtf());
    RefreshBadges();
  }
  // Without the hub (offline, or no network) the screen says the chat needs the connection.
  if (networkErrorTxt) networkErrorTxt->GetGameObject()->SetActive(ConfigDataHelper::NoInternet() || !Hub());
  if (AskStack<StackQuery::GetLayer>(*this)) {
    Ref<E_VMF_UI_Layer> friends = AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LFriend>());
    // Remembered for ShowFriend, which uses it up the first time it finds the chosen friend.
    isFromFriendLayer = static_cast<bool>(friends);
  }
  Ref<C_LUIChat> self = SelfRef(this);
  // The toggles get their handlers last, so nothing above can switch tabs through them.
  if (AllBtn) AllBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LUIChat::ShowAllChat>(self));
  if (RegionBtn) RegionBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LUIChat::ShowRegionChat>(self));
  if (FriendBtn) FriendBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LUIChat::ShowFriendChat>(self));
  if (AnonymousBtn) AnonymousBtn->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LUIChat::ShowAnonymousChat>(self));
}

void C_LUIChat::OnComponentDestroy() {
  for (const Ref<Toggle>& t : {AllBtn, RegionBtn, FriendBtn, AnonymousBtn})
    if (t) t->onValueChanged.RemoveAllListeners();
  if (sendButton) sendButton->onClick.RemoveAllListeners();
  if (chatInput) chatInput->onEndEdit.RemoveListener(UiCall<const Str&>::Bind<&C_LUIChat::ShapeInput>(SelfRef(this)));
  if (std::shared_ptr<SignalRManager> hub = Hub()) {
    // The listener exists only if the hub was there in the first frame.
    if (listening_) hub->ChatReceiveInfo.RemoveListener(Bind<&C_LUIChat::ChatReceiveInfo>(this));
    // Before the first frame the id lists have not been taken from the hub, and writing them back
    // would wipe its marks.
    if (started_) {
      hub->SetFriendIdList(friendIds);
      hub->SetAnonymousIdList(anonymousIds);
      if (RegionNtfImg) hub->SetRegionNtf(RegionNtfImg->ActiveSelf());
      bool any = false;
      for (const Ref<GameObject>& g : {AllNtfImg, RegionNtfImg, FriendNtfImg, AnonymousNtfImg})
        any = any || (g && g->ActiveSelf());
      // Tells the rest of the game whether at least one of the four badges is still lit.
      hub->ChatNtf.Publish(any);
    }
  }
  listening_ = false;
  // The list's callbacks hold the screen, and so do the balloons' press events.
  *context = LeaderBoardScrollViewContext{};
  for (Lines* l : {&m_chatAllElementInfoList, &m_chatRegionElementInfoList, &m_chatFriendElementInfoList,
                   &m_chatAnonymousElementInfoList, &m_chatTempElementInfoList})
    l->clear();
  // The looping list keeps its own copy of the lines, with the same callbacks in them, so it is
  // emptied as well.
  if (m_scrollRect) m_scrollRect->items.clear();
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- opening and tabs ----

void C_LUIChat::Init() {
  chatList.clear();
  if (std::shared_ptr<SignalRManager> hub = Hub()) chatList = hub->GetChatList();
  // Emptied before the replay below, which would otherwise add the hub's lines a second time.
  m_chatAllElementInfoList.clear();
  m_chatRegionElementInfoList.clear();
  m_chatFriendElementInfoList.clear();
  m_chatAnonymousElementInfoList.clear();
  // Passing false only files the lines. The tab opened afterwards draws them in one go, not once
  // per line.
  for (const ::ChatReceiveInfo& line : chatList) AddNewMessage(line, false);
}

void C_LUIChat::InitValueRequire(Str accountId, int32_t chatType) {
  Init();
  // The toggle is set silently and the tab method called directly, so the tab opens exactly once,
  // even if its toggle was already on.
  auto turnOn = [](const Ref<Toggle>& t) {
    if (t) t->SetIsOnWithoutNotify(true);
  };
  // No tab has this number, so Rebuild cannot take the request for a repeat of the public tab
  // already on view and return early.
  toggleActive = -1;
  switch (chatType) {
    case 1:
      turnOn(AllBtn);
      ShowAllChat(true);
      break;
    case 2:
      turnOn(RegionBtn);
      ShowRegionChat(true);
      break;
    case 3:
      // A null id becomes an empty one. ReSetTemp then picks the first of the sorted partners, if
      // there are some.
      friendId = accountId.IsNullOrEmpty() ? Str("") : accountId;
      turnOn(FriendBtn);
      ShowFriendChat(true);
      break;
    case 4:
      anonymousId = accountId.IsNullOrEmpty() ? Str("") : accountId;
      turnOn(AnonymousBtn);
      ShowAnonymousChat(true);
      break;
    default:
      break;
  }
}

void C_LUIChat::SetChatType(int32_t chatType) {
  const Ref<Toggle> tabs[] = {AllBtn, RegionBtn, FriendBtn, AnonymousBtn};
  // Types 1 to 4 map to indices 0 to 3, so type 3 is tabs[2], the friends toggle. Other numbers
  // and missing toggles are ignored.
  if (chatType < 1 || chatType > 4 || !tabs[chatType - 1]) return;
  // Unlike the silent setter used in InitValueRequire, this raises the toggle's event, and the
  // event's handler opens the tab.
  tabs[chatType - 1]->SetIsOn(true);
}

void C_LUIChat::SetChatAccountId(Str accountId) {
  // Only the private tabs have a partner; on tabs 1 and 2 the id is dropped.
  const int32_t t = GetToggleActive();
  if (t == 4) anonymousId = accountId;
  if (t == 3) friendId = accountId;
}

// The first toggle found on decides. With none on, or none built, the answer is 1, so the result
// lies between 1 and 4 and ListOf has a list for it.
int32_t C_LUIChat::GetToggleActive() const {
  if (AllBtn && AllBtn->IsOn()) return 1;
  if (RegionBtn && RegionBtn->IsOn()) return 2;
  if (FriendBtn && FriendBtn->IsOn()) return 3;
  if (AnonymousBtn && AnonymousBtn->IsOn()) return 4;
  return 1;
}

void C_LUIChat::Tab(int32_t tab) {
  const bool privateTab = tab == 3 || tab == 4;
  // The partner list and its title share the scroll view's parent object, so switching that object
  // shows or hides both.
  if (scrollView)
    if (Transform* parent = scrollView->GetTransform()->ParentPtr()) SetShown(parent->GetGameObject(), privateTab);
  // Moves only the left and bottom edges: on a private tab the lines make room for the partner
  // list.
  if (ScrollViewRectTransform)
    ScrollViewRectTransform->SetOffsetMin({privateTab ? kLinesLeftPrivate : kLinesLeftPublic, kLinesBottom});
  // The lines hold this same configuration object, so the new width also reaches lines stored
  // earlier.
  if (configFile) configFile->width = privateTab ? configFile->widthMin : configFile->widthDefault;
  // Public lines are addressed to the player's region. On a private tab the address is left empty
  // and SendButtonClicked fills in the partner.
  sendWho = privateTab ? Str("") : myRegion;
  if (tab == 1) {
    if (rightTitleText) rightTitleText->SetText(UITextContent::TitleGlobalChat());
    // Skipped while the screen is inactive, because a coroutine needs an active object to run on.
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartCoroutine(ResetContentLater());
    AllNtf(false);
  } else if (tab == 2) {
    if (rightTitleText) rightTitleText->SetText(UITextContent::TitleRegionChat());
    RegionNtf(false);
  } else {
    if (leftTitleText)
      leftTitleText->SetText(tab == 3 ? UITextContent::TitleFriendList() : UITextContent::TitlePrivateChat());
    // The title is taken from the first stored line of the chosen partner and stays empty when
    // there is none; ShowFriend can then set it from the partner's record.
    const Lines& lines = tab == 3 ? m_chatFriendElementInfoList : m_chatAnonymousElementInfoList;
    const std::string who = Plain(tab == 3 ? friendId : anonymousId);
    Str title("");
    for (const PlayerChatElementInfo& l : lines)
      if (l.playerInfo && Plain(l.playerInfo->AccountId) == who) {
        title = l.playerInfo->DisplayName;
        break;
      }
    if (rightTitleText) rightTitleText->SetText(title);
  }
  // Has to precede Rebuild, which shows whatever the temporary list holds at that moment.
  ReSetTemp();
  Rebuild();
}

// The global tab's content goes back to its resting place once the tab has been laid out.
Routine C_LUIChat::ResetContentLater() {
  co_await WaitForSeconds(0.05f);
  ResetContent();
}

Routine C_LUIChat::DelayUpdate() {
  co_await WaitForNextFrame();
  // Tested after the wait, since the screen may have been destroyed during that frame.
  if (IsDestroyed() || !m_scrollRect) co_return;
  m_scrollRect->RefillFromEnd();
}

void C_LUIChat::ResetContent() {
  if (!m_scrollRect || !m_scrollRect->content) return;
  RectTransform* content = RectTransform::Of(m_scrollRect->content->GetTransform().Get());
  if (!content) return;
  // Keeps the horizontal position and sets the vertical one to the content's own height: a content
  // 1400 high goes to y = 1400.
  content->SetAnchoredPosition({content->AnchoredPosition().x, content->Height()});
}

void C_LUIChat::ShowAllChat(bool on) {
  if (!on) return;
  // Asked by a message rather than the toggle (the menu showing again), the global toggle follows:
  // otherwise lines of the tab left on would join the global conversation.
  if (AllBtn) AllBtn->SetIsOnWithoutNotify(true);
  Tab(1);
}

void C_LUIChat::ShowRegionChat(bool on) {
  if (on) Tab(2);
}

void C_LUIChat::ShowFriendChat(bool on) {
  if (!on) return;
  // Tab runs before the partner rows are drawn, because ReSetTemp inside it may pick the partner
  // that the rows then highlight.
  Tab(3);
  ShowFriend(AllFriend, true, true);
}

void C_LUIChat::ShowAnonymousChat(bool on) {
  if (!on) return;
  Tab(4);
  // The request only refreshes the list later; the call after it draws the partners known so far.
  RequestAnonymous();
  ShowFriend(AllAnonymous, false, true);
}

// ---- the visible conversation ----

C_LUIChat::Lines* C_LUIChat::ListOf(int32_t chatType) {
  switch (chatType) {
    case 1:
      return &m_chatAllElementInfoList;
    case 2:
      return &m_chatRegionElementInfoList;
    case 3:
      return &m_chatFriendElementInfoList;
    case 4:
      return &m_chatAnonymousElementInfoList;
    default:
      // A type outside 1 to 4 has no conversation, and AddNewMessage drops such a line.
      return nullptr;
  }
}

void C_LUIChat::ReSetTemp() {
  const int32_t t = GetToggleActive();
  if (t == 1 || t == 2) {
    // A public tab shows its whole list, so a plain copy is enough.
    m_chatTempElementInfoList = *ListOf(t);
    return;
  }
  // References on purpose: the sorting and the choice of a first partner below change the screen's
  // own fields.
  Players& partners = t == 3 ? AllFriend : AllAnonymous;
  Str& who = t == 3 ? friendId : anonymousId;
  if (t == 3 && !partners) {
    // The friends have not been loaded yet. The flag makes ShowAllFriend repeat this step when
    // they arrive; until then the previous lines stay.
    resetTemp = true;
    RequestFriends();
    return;
  }
  if (partners) {
    SortPlayers(partners);
    // Nobody chosen yet: the first partner after sorting becomes the choice.
    if (who.IsNullOrEmpty() && !partners->empty() && partners->front()) who = partners->front()->AccountId;
  }
  m_chatTempElementInfoList.clear();
  if (who.IsNullOrEmpty()) return;
  // A private list mixes the lines of all partners, so only those filed under the chosen id are
  // copied.
  for (const PlayerChatElementInfo& l : *ListOf(t))
    if (l.playerInfo && Plain(l.playerInfo->AccountId) == Plain(who)) m_chatTempElementInfoList.push_back(l);
}

void C_LUIChat::Rebuild() {
  const int32_t t = GetToggleActive();
  // Opening the same public tab again keeps the reader's place. Private tabs pass, since the
  // partner may have changed under the same number.
  if ((t == 1 || t == 2) && t == toggleActive) return;
  toggleActive = t;
  if (!m_scrollRect) return;
  SetItems();
  // Starts at the newest lines; the flag set next stops any movement on the following frame.
  m_scrollRect->RefillFromEnd();
  stopNextFrame_ = true;
}

void C_LUIChat::SetItems() {
  if (!m_scrollRect) return;
  // Items and count are set together, so the list cannot ask for a row beyond its data.
  m_scrollRect->items = m_chatTempElementInfoList;
  m_scrollRect->totalCount = static_cast<int>(m_chatTempElementInfoList.size());
}

void C_LUIChat::Refresh() {
  if (!m_scrollRect) return;
  SetItems();
  m_scrollRect->RefreshInPlace();
}

void C_LUIChat::RefillCells() {
  if (!m_scrollRect) return;
  SetItems();
  m_scrollRect->RefillFromStart();
}

void C_LUIChat::NewItemAtStart() {
  if (!m_scrollRect) return;
  SetItems();
  m_scrollRect->RefreshInPlace();
  // Runs to the newest line: with 12 lines that is index 11.
  m_scrollRect->ScrollToIndex(m_scrollRect->totalCount - 1, kNewLineSpeed);
}

void C_LUIChat::ShowPopupListButton(Player player, Vector3 position) {
  if (SocketO->ShowPopupListButton) SocketO->ShowPopupListButton->Publish(player, position);
}

void C_LUIChat::AddNewMessage(const ::ChatReceiveInfo& chat, bool forceUpdate) {
  Player sender = New<CM::PlayerInfoLeaderboard>();
  sender->AccountId = Str(chat.accountId);
  // A left line comes from somebody else and carries the sender's details; for the player's own
  // line they are taken from the player data below.
  if (chat.isLeft) {
    sender->DisplayName = Str(chat.displayName);
    sender->AvatarId = chat.AvatarId;
    sender->BorderId = chat.BorderId;
    sender->CountryName = Str(chat.Region);
    // A known partner's record is used instead of the one just filled, so the line shares the
    // object that the partner list shows.
    if (Player known = chat.chatType == 3 ? Find(AllFriend, sender->AccountId) : nullptr) {
      sender = known;
    } else if (Player other = chat.chatType == 4 ? Find(AllAnonymous, sender->AccountId) : nullptr) {
      sender = other;
    }
  } else {
    const auto& me = Config::PlayerData;
    sender->DisplayName = me ? me->AccountName : Str("");
    sender->CountryName = me ? me->Region : Str("");
    sender->AvatarId = me ? me->AvatarId : 0;
    sender->BorderId = me ? me->BorderId : 0;
  }
  Lines* list = ListOf(chat.chatType);
  bool showAvatar = true;
  // Decides whether the line repeats the sender's picture. The first line of a conversation does.
  if (list && !list->empty()) {
    const PlayerChatElementInfo& last = list->back();
    const std::string id = Plain(sender->AccountId);
    auto same = [&](const PlayerChatElementInfo& l) { return l.playerInfo && Plain(l.playerInfo->AccountId) == id; };
    if (chat.chatType == 1) {
      // In the global tab a second line in a row from the same other player hides the picture, and
      // so does an own line after an own line. After A, a line from B shows it.
      if (last.left && same(last))
        showAvatar = false;
      else
        showAvatar = last.left || chat.isLeft;
    } else if (chat.chatType == 2) {
      // The region tab compares display names and sides, not ids.
      if (last.playerInfo && Plain(last.playerInfo->DisplayName) == Plain(sender->DisplayName) &&
          last.left == chat.isLeft)
        showAvatar = false;
    } else {
      // Lines of other partners may lie in between, so the previous line of this conversation is
      // searched from the back. The picture shows when there is none or when it came from the
      // other side.
      auto it = std::find_if(list->rbegin(), list->rend(), same);
      showAvatar = it == list->rend() || it->left != chat.isLeft;
    }
    // A sender's new name, flag and pictures reach the sender's earlier public lines too.
    if (chat.chatType == 1 || chat.chatType == 2) {
      for (PlayerChatElementInfo& l : *list)
        if (same(l) && l.playerInfo != sender) {
          l.playerInfo->DisplayName = sender->DisplayName;
          l.playerInfo->CountryName = sender->CountryName;
          l.playerInfo->AvatarId = sender->AvatarId;
          l.playerInfo->BorderId = sender->BorderId;
        }
    }
    // Earlier lines of the region tab are brought to the player's own region when their record
    // names none or another one.
    if (chat.chatType == 2)
      for (PlayerChatElementInfo& l : *list)
        if (l.playerInfo && (l.playerInfo->CountryName.IsNullOrEmpty() || l.playerInfo->CountryName != myRegion))
          l.playerInfo->CountryName = myRegion;
  }
  if (!list) return;
  PlayerChatElementInfo element;
  element.showAvatar = showAvatar;
  element.left = chat.isLeft;
  element.unsent = chat.unsent;
  element.text = Str(chat.message);
  element.bornTime = Time::TimeSinceStart();
  element.getTime = chat.getTime;
  element.playerInfo = sender;
  element.configFile = configFile;
  // Each line carries a callback into this screen, which is why OnComponentDestroy empties the
  // lists.
  element.ShowPopupListButton = Bind<&C_LUIChat::ShowPopupListButton>(this);
  list->push_back(std::move(element));
  // The line is added first and the oldest dropped after, so a list holds at most kMaxLines
  // between calls.
  if (list->size() > kMaxLines) list->erase(list->begin());
  if (forceUpdate && chat.chatType == GetToggleActive()) {
    // Filters again, so on a private tab a line from another partner does not join the one being
    // read.
    ReSetTemp();
    const size_t n = m_chatTempElementInfoList.size();
    // A negative setting is raised to 0 first; cast directly it would become a huge unsigned
    // number.
    const size_t refresh = static_cast<size_t>(std::max(RefreshAmount, 0));
    // The reader has scrolled away when the lines are longer than the view, the list has come to
    // rest and the newest line shown before this one has left the view. (A list that sits at its
    // first lines because it was filled from the start, or is still running on to a line that came
    // a moment ago, follows.)
    const bool longer = m_scrollbar && m_scrollbar->Size() < 1;
    // totalCount still counts the lines from before this one. With 20 of them the newest is index
    // 19, so a last shown row of 17 means the reader has scrolled away, and 19 means the list
    // should follow.
    const bool awayFromNewest =
        longer && m_scrollRect && !m_scrollRect->Moving() && m_scrollRect->LastShown() < m_scrollRect->totalCount - 1;
    // With a RefreshAmount of 8, five lines refill from the start, while twelve either keep the
    // reader's place or run on to the new line.
    if (n >= refresh && awayFromNewest) {
      Refresh();  // the reader scrolled away from the newest line and keeps the place
    } else if (n < refresh) {
      RefillCells();
    } else {
      NewItemAtStart();
    }
  }
}

void C_LUIChat::ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew) {
  if (IsDestroyed()) return;
  // Badges are touched for new lines only; other lines are just filed and drawn.
  if (isNew) {
    const int32_t t = GetToggleActive();
    if (chat.chatType != t) {
      if (chat.chatType == 2) RegionNtf(true);
      if (chat.chatType == 1) AllNtf(true);
    }
    // A private line is marked unread unless exactly that partner's conversation is open: with A
    // on view, a line from B is marked although tab 4 is active.
    if (chat.chatType == 4 && !(Plain(anonymousId) == chat.accountId && t == 4)) AnonymousNtf(true, chat.accountId);
    if (chat.chatType == 3 && !(Plain(friendId) == chat.accountId && t == 3)) FriendNtf(true, chat.accountId);
  }
  AddNewMessage(chat, true);
}

// ---- badges ----

void C_LUIChat::AllNtf(bool on) {
  SetShown(AllNtfImg, on);
  // Runs when the badge is switched off as well. ShowFriend hides the conversation when there are
  // no partners, and opening a public tab brings it back through this call.
  SetShown(ChatContent, true);
}

void C_LUIChat::RegionNtf(bool on) {
  SetShown(RegionNtfImg, on);
  SetShown(ChatContent, true);
}

void C_LUIChat::RefreshBadges() {
  // The badge stays lit until the last unread id has been removed.
  SetShown(FriendNtfImg, !friendIds.empty());
  SetShown(AnonymousNtfImg, !anonymousIds.empty());
}

void C_LUIChat::FriendNtf(bool add, const std::string& id) {
  auto it = std::find(friendIds.begin(), friendIds.end(), id);
  // An id is kept once, and a full list takes no more; in both cases the line itself is still
  // shown.
  if (add && it == friendIds.end() && friendIds.size() < SignalRManager::kMaxIds) friendIds.push_back(id);
  if (!add && it != friendIds.end()) friendIds.erase(it);
  RefreshBadges();
  // The sender is not among the loaded friends, so the list is fetched again. ShowAllFriend
  // redraws when the answer comes, hence the early return.
  if (add && AllFriend && !Contains(AllFriend, Str(id))) {
    RequestFriends();
    return;
  }
  // Passing false redraws the marks without moving the selection back to the first row.
  if (GetToggleActive() == 3) ShowFriend(AllFriend, true, false);
}

void C_LUIChat::AnonymousNtf(bool add, const std::string& id) {
  // Same steps as FriendNtf for the private partners; for an unknown id the redraw is left to
  // OnFindAnonymous.
  auto it = std::find(anonymousIds.begin(), anonymousIds.end(), id);
  if (add && it == anonymousIds.end() && anonymousIds.size() < SignalRManager::kMaxIds) anonymousIds.push_back(id);
  if (!add && it != anonymousIds.end()) anonymousIds.erase(it);
  RefreshBadges();
  if (add && AllAnonymous && !Contains(AllAnonymous, Str(id))) {
    RequestAnonymous();
    return;
  }
  if (GetToggleActive() == 4) ShowFriend(AllAnonymous, false, false);
}

// ---- partners ----

void C_LUIChat::InitAccountInfo() {
  // Fetched once. When the call fails the account stays empty and so does the region, and a public
  // line is then refused with a notice.
  if (AccountInfo || !SocketI->GetAccount) return;
  try {
    auto answer = SocketI->GetAccount->Call();
    if (!answer || !answer->Data) return;
    AccountInfo = answer->Data;
    if (AccountInfo->AccountInfo) sendWho = myRegion = AccountInfo->AccountInfo->Region;
  } catch (const std::exception&) {
  }
}

void C_LUIChat::RequestFriends() {
  // Shared, so that the binding can keep the call object until the worker has run it.
  auto call = std::make_shared<FriendCall>(FriendCall{SocketI});
  ServerCall::Start<SocketO_LUIChat, Answer<RS::GetFriendResponseData>>(
      SelfRef(this), "GetFriend", SocketO, Delegate<Answer<RS::GetFriendResponseData>()>(Bind<&FriendCall::Run>(call)),
      Bind<&C_LUIChat::OnGetFriend>(this));
}

void C_LUIChat::OnGetFriend(Answer<RS::GetFriendResponseData> answer) {
  // A failed answer leaves the friends loaded earlier in place.
  if (!answer || !answer->Data) return;
  GetFriendResponseData = answer->Data;
  ShowAllFriend();
}

void C_LUIChat::OnFriendChange(Players friends, Player, bool) {
  // The change can come before the first answer from the server, so the holder is made here if
  // needed.
  if (!GetFriendResponseData) GetFriendResponseData = New<RS::GetFriendResponseData>();
  GetFriendResponseData->Friends = friends;
  // The rebuild is queued for the main thread. The screen may be destroyed by the time it runs,
  // which ShowAllFriend tests first.
  TimeManager::ExecuteOnMainThread(Bind<&C_LUIChat::ShowAllFriend>(SelfRef(this)));
}

void C_LUIChat::ShowAllFriend() {
  if (IsDestroyed()) return;
  // Merges accepted friends with the social network's players into a new list. An account id
  // already present is not added again.
  Players all = NewList<Player>();
  if (GetFriendResponseData && GetFriendResponseData->Friends)
    for (const Player& f : *GetFriendResponseData->Friends)
      if (f && f->State == CE::FriendType::Acept && !Contains(all, f->AccountId)) all->push_back(f);
  if (LeaderboardFriend && LeaderboardFriend->Leaderboards)
    for (const Player& row : *LeaderboardFriend->Leaderboards) {
      if (!row) continue;
      if (Contains(all, row->AccountId))
        row->State = CE::FriendType::Facebook;
      else
        all->push_back(row);
    }
  ByRankPoints(all);
  // From here on the list is not null, even if empty, so the ReSetTemp below does not ask the
  // server again.
  AllFriend = all;
  if (GetToggleActive() != 3) return;
  // Read before ShowFriend, which fills in a missing partner and would hide that none had been
  // chosen.
  const bool noneChosen = friendId.IsNullOrEmpty();
  ShowFriend(AllFriend, true, false);
  // The conversation is built anew only if its partner was just chosen or ReSetTemp had to wait
  // for this list. Otherwise the reader's place is kept.
  if (noneChosen || resetTemp) {
    ReSetTemp();
    toggleActive = -1;
    Rebuild();
    resetTemp = false;
  }
}

void C_LUIChat::ShowFriend(const Players& friends, bool isFriend, bool updateFirst) {
  if (IsDestroyed() || !scrollView || scrollView->IsDestroyed()) return;
  // Nobody to show: the old rows are cleared and the conversation is hidden until there is a
  // partner or a public tab opens.
  if (!friends || friends->empty()) {
    scrollView->AllFriend->clear();
    if (updateFirst) scrollView->UpdateSelection(0);
    cellData.clear();
    scrollView->UpdateData({}, context);
    SetShown(ChatContent, false);
    return;
  }
  SetShown(ChatContent, true);
  *scrollView->AllFriend = *friends;
  // Sorting works on a copy, so the caller's list keeps its order.
  Players sorted = NewList<Player>();
  *sorted = *friends;
  SortPlayers(sorted);
  std::shared_ptr<SignalRManager> hub = Hub();
  const std::vector<std::string>& marks = isFriend ? friendIds : anonymousIds;
  cellData.clear();
  // Rows are made in sorted order, and the index given to each is the one SelectedIndex refers to.
  for (size_t i = 0; i < sorted->size(); ++i) {
    LeaderBoardCellDto r = RowOf((*sorted)[i], static_cast<int32_t>(i));
    r.Ntf = std::find(marks.begin(), marks.end(), Plain(r.AccountId)) != marks.end();
    // Without a hub everybody shows as offline.
    r.IsOnline = hub && hub->IsOnline(Plain(r.AccountId));
    cellData.push_back(std::move(r));
  }
  // Both tabs use the same partner list, so the press handler is exchanged for the one that
  // changes the right partner id.
  context->OnViewProfile = isFriend ? Delegate<void(Player, Vector3)>(Bind<&C_LUIChat::HandleFriendChat>(this))
                                    : Delegate<void(Player, Vector3)>(Bind<&C_LUIChat::HandleAnonymousChat>(this));
  Str& who = isFriend ? friendId : anonymousId;
  const Player first = sorted->front();
  if (updateFirst && isFriend && first) who = first->AccountId;
  // With no partner chosen the first one is taken, and the title follows at once.
  if (who.IsNullOrEmpty() && first) {
    who = first->AccountId;
    if (rightTitleText) rightTitleText->SetText(first->DisplayName);
  } else {
    for (size_t i = 0; i < sorted->size(); ++i)
      if ((*sorted)[i] && Plain((*sorted)[i]->AccountId) == Plain(who)) {
        context->SelectedIndex = static_cast<int32_t>(i);
        if (rightTitleText) rightTitleText->SetText((*sorted)[i]->DisplayName);
        // Opened from the friends screen: the partner list starts at its first row.
        if (isFriend && isFromFriendLayer) {
          isFromFriendLayer = false;
          scrollView->ScrollTo(0);
        }
        break;
      }
  }
  if (updateFirst) {
    context->SelectedIndex = 0;
    scrollView->UpdateSelection(0);
    scrollView->SetScrollRectSetting();
  }
  // Comes last, after the handler and the selected index have been put into the context that goes
  // with the rows.
  scrollView->UpdateData(cellData, context);
}

void C_LUIChat::HandleFriendChat(Player player, Vector3) {
  if (!player) return;
  // Set before everything else: FriendNtf redraws the rows around this id and ReSetTemp filters
  // the lines by it.
  friendId = player->AccountId;
  if (rightTitleText) rightTitleText->SetText(player->DisplayName);
  FriendNtf(false, Plain(friendId));
  ReSetTemp();
  toggleActive = -1;
  Rebuild();
}

void C_LUIChat::HandleAnonymousChat(Player player, Vector3) {
  if (!player) return;
  // As in HandleFriendChat, the id leads, because the badge update, the rows and the lines below
  // all read it.
  anonymousId = player->AccountId;
  if (rightTitleText) rightTitleText->SetText(player->DisplayName);
  AnonymousNtf(false, Plain(anonymousId));
  ReSetTemp();
  toggleActive = -1;
  Rebuild();
}

void C_LUIChat::RequestAnonymous() {
  std::shared_ptr<SignalRManager> hub = Hub();
  // The ids to look up come from the hub, so without one there is nothing to ask for.
  if (!hub) return;
  auto call = std::make_shared<AnonymousCall>();
  call->in = SocketI;
  call->request = New<RQ::FindAnonymousRequestData>();
  call->request->AnonymousIds = NewList<Str>();
  for (const std::string& id : hub->GetAnonymousList()) call->request->AnonymousIds->push_back(Str(id));
  // The answer goes through a holder with a weak reference, so it is dropped quietly when the
  // screen has closed meanwhile.
  auto arrival = std::make_shared<AnonymousArrival>(AnonymousArrival{SelfRef(this).Shared()});
  Workers::Run(Delegate<Players()>(Bind<&AnonymousCall::Run>(call)))
      .Then(Delegate<void(const Players&)>(Bind<&AnonymousArrival::Arrived>(arrival)));
}

void C_LUIChat::OnFindAnonymous(Players found) {
  if (SocketO->HideLoading) SocketO->HideLoading->Publish();
  if (!found) return;
  Players kept = NewList<Player>();
  // Somebody who is also a friend is left out here and appears on the friends tab alone.
  for (const Player& p : *found)
    if (p && !(AllFriend && Contains(AllFriend, p->AccountId))) kept->push_back(p);
  AllAnonymous = kept;
  if (GetToggleActive() != 4) return;
  // Read before ShowFriend fills in a partner, for the same reason as in ShowAllFriend.
  const bool noneChosen = anonymousId.IsNullOrEmpty();
  ShowFriend(AllAnonymous, false, true);
  if (noneChosen) {
    ReSetTemp();
    toggleActive = -1;
    Rebuild();
  }
}

// ---- social network ----

void C_LUIChat::IsConnectFacebook() {
  // The id already held comes first, then the account's, then the configured one. With none of
  // them the social part is skipped.
  if (FacebookID.IsNullOrEmpty() && AccountInfo && AccountInfo->AccountInfo)
    FacebookID = AccountInfo->AccountInfo->FacebookID;
  if (FacebookID.IsNullOrEmpty()) FacebookID = Config::GetFacebookID();
  if (FacebookID.IsNullOrEmpty()) return;
  // The friends' ids are needed for the leaderboard request, so they are asked for first. Once the
  // leaderboard has been loaded nothing is requested.
  if (!FriendIDs || FriendIDs->empty()) {
    SocketO->GetFriendID->Publish();
  } else if (!LeaderboardFriend) {
    RequestLeaderboardFriend();
  }
}

void C_LUIChat::OnFacebookID(Str facebookID, Str email) {
  // An id that is already known is not replaced, and the device is not linked a second time.
  if (!FacebookID.IsNullOrEmpty()) return;
  FacebookID = facebookID;
  if (deviceLink_.Start(this, facebookID, email)) SocketO->ShowLoading->Publish();
}

void C_LUIChat::OnDeviceLinked(DeviceLink::LinkAnswer answer) {
  SocketO->HideLoading->Publish();
  // Stored before Answered is asked, since GoOnWithFriends reads it right away. The link's answer
  // and the friends' ids arrive separately; whichever handler gets true from deviceLink_ goes on.
  LinkDeviceToFacebook = std::move(answer);
  if (deviceLink_.Answered()) GoOnWithFriends();
}

void C_LUIChat::OnFriendID(List<Str> ids) {
  // A null list becomes an empty one, so the request is made with a list in either case.
  FriendIDs = ids ? ids : NewList<Str>();
  if (deviceLink_.FriendsArrived()) GoOnWithFriends();
}

void C_LUIChat::GoOnWithFriends() {
  // A link that was not accepted ends here, and no leaderboard is requested.
  if (!SocialLinkAccepted(LinkDeviceToFacebook, *SocketO->ShowPopupConfirm)) return;
  RequestLeaderboardFriend();
}

void C_LUIChat::RequestLeaderboardFriend() {
  auto call = std::make_shared<LeaderboardFriendCall>(LeaderboardFriendCall{SocketI, FriendIDs});
  ServerCall::Start<SocketO_LUIChat, Answer<RS::GetLeaderboardResponseData>>(
      SelfRef(this), "GetLeaderboardFriend", SocketO,
      Delegate<Answer<RS::GetLeaderboardResponseData>()>(Bind<&LeaderboardFriendCall::Run>(call)),
      Bind<&C_LUIChat::OnLeaderboardFriend>(this));
}

void C_LUIChat::OnLeaderboardFriend(Answer<RS::GetLeaderboardResponseData> answer) {
  if (!answer || !answer->Data) return;
  // Kept apart from the friends list, so a later change of friends can be merged with it again.
  LeaderboardFriend = answer->Data;
  ShowAllFriend();
}

// ---- sending ----

void C_LUIChat::SendButtonClicked() {
  std::shared_ptr<SignalRManager> hub = Hub();
  // Without network, or offline where there is no hub, nothing is sent and the line is kept.
  if (ConfigDataHelper::NoInternet() || !hub) {
    SocketO->ShowPopupOK->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // Only a closed (or never made) connection is opened again: one that is connecting or
  // reconnecting is left to finish.
  if (!hub->SignalRConnected()) hub->ConnectIfClosed();
  const std::string typed = chatInput ? Plain(chatInput->GetText()) : std::string();
  // Empty input is ignored without a notice.
  if (Blank(typed)) return;
  const int32_t t = GetToggleActive();
  // On the private tabs the address is read at the moment of sending, so it follows the partner
  // chosen last. On tabs 1 and 2 it is the region that Tab has set.
  if (t == 3) sendWho = friendId;
  if (t == 4) sendWho = anonymousId;
  if (sendWho.IsNullOrEmpty()) {
    // Nobody would hear the line: the public tabs go to the player's region, the private ones to
    // the partner chosen. The line stays in the input for when the player has fixed that, and the
    // notice says what is missing: a line dropped without a word would look sent and lost.
    SocketO->ShowPopupOK->Publish(t == 3 || t == 4 ? UITextContent::ChatNoPartner() : UITextContent::ChatNoRegion());
    return;
  }
  const auto& me = Config::PlayerData;
  // Filtered before it is handed to the hub, so others receive the masked text.
  const Str clean = censor ? censor->CensorText(Str(typed)) : Str(typed);
  const bool accepted =
      hub->SendChatMessage(Plain(sendWho), t, me ? Plain(me->AccountName) : std::string(), me ? me->AvatarId : 0,
                           me ? me->BorderId : 0, Plain(clean), Plain(myRegion), firstChat);
  if (accepted) {
    // Passed as false until the hub has accepted a first line, and as true from then on.
    firstChat = true;
  } else {
    SocketO->ShowPopupOK->Publish(
        UITextContent::StringFormat(UITextContent::WarningChat(), {ConfigDataHelper::GetMessageLimit()}));
  }
  // Reached after a refusal as well, so the input is emptied in both cases; only the early returns
  // above keep the text.
  if (chatInput) chatInput->SetText(Str(""));
}

// ---- the layer ----

void E_LUIChat::SocketLink() {
  // The members are named like their types, so inside this class the types have to be written with
  // a leading "::".
  C_LUIChat = GetComponent<::C_LUIChat>();
  C_FacebookManager = GetComponent<::C_FacebookManager>();
  LinkFacebook(C_LUIChat, C_FacebookManager);
}

void E_LUIChat::SocketUnlink() { UnlinkFacebook(C_LUIChat, C_FacebookManager); }

namespace {
constexpr Color kPanel{0.15f, 0.18f, 0.24f, 1};
// The filter's words: whole words in any letter case; a trailing "*" masks every word they begin.
constexpr const char* kBadWords = "fuck*\nshit*\nbitch*\nasshole\ncunt\nbastard\n";
constexpr Color kOwnBalloon{0.25f, 0.45f, 0.75f, 1};
constexpr Color kOtherBalloon{0.9f, 0.9f, 0.9f, 1};
constexpr float kTopRoom = 120;  // the tabs, and under them the titles, above the lists
constexpr float kTabsHeight = 60;
constexpr float kMargin = 20;  // around the input and Send in the room under the lists
constexpr float kSendWidth = 180;
constexpr float kTopBarRoom = 100;                // the top bar's strip over the chat screen's top edge
constexpr Color kControl{0.16f, 0.2f, 0.28f, 1};  // the tabs', input's and Send's backgrounds
constexpr const char* kBalloonTemplate = "Chat/ChatElement";

Ref<GameObject> Sized(const Ref<GameObject>& parent, const std::string& name, Vector2 size) {
  Ref<GameObject> g = AddGroup(parent, name);
  RectTransform::Of(g->GetTransform().Get())->SetSizeDelta(size);
  return g;
}

// Anchors `g` to its parent's rectangle between `min` and `max` with the corners' offsets.
void Span(const Ref<GameObject>& g, Vector2 min, Vector2 max, Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
  // The anchors come first, because the offsets are measured from them.
  rt->SetAnchors(min, max);
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
}

// A title or note in a band: its text centred in it, taking no presses from the lists under it.
void Band(const Ref<Text>& t, Vector2 min, Vector2 max, Vector2 offsetMin, Vector2 offsetMax) {
  Span(t->GetGameObject(), min, max, offsetMin, offsetMax);
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
}

// One balloon row: the avatar panel with the sender's pictures beside the message panel with the
// balloon, the name, the message, its age and the mark of a line the hub did not take.
Ref<GameObject> MakeBalloon() {
  Ref<GameObject> row = RectTransform::Create("ChatElement");
  RectTransform::Of(row->GetTransform().Get())->SetSizeDelta({1000, 100});
  auto layout = row->AddComponent<LayoutElement>();
  auto group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  Ref<GameObject> avatar = Sized(row, "Avatar", {80, 80});
  auto avatarImg = avatar->AddComponent<Image>();
  auto avatarButton = avatar->AddComponent<Button>();
  auto region = Sized(avatar, "Region", {30, 20})->AddComponent<Image>();
  auto border = Sized(avatar, "Border", {80, 80})->AddComponent<Image>();
  Ref<GameObject> panel = Sized(row, "Message", {400, 80});
  auto balloon = panel->AddComponent<Image>();
  auto myButton = panel->AddComponent<Button>();
  // Added after the panels, so the objects it refers to exist when they are assigned below.
  auto e = row->AddComponent<ChatElement>();
  e->nameText = AddLabel(panel, "Name", Str(""), true);
  e->messageText = AddLabel(panel, "Text", Str(""), true);
  e->dateText = AddLabel(panel, "Date", Str(""), false);
  e->unsentMark = AddGroup(panel, "Unsent");
  e->SetSizeText();
  e->avatarPanel = avatar;
  e->avatarImg = avatarImg;
  e->regionImg = region;
  e->borderImg = border;
  e->MessagePanel = panel;
  e->backGround = balloon;
  e->myButton = myButton;
  e->avatarButton = avatarButton;
  e->m_layoutElement = layout;
  e->m_horizontalLayoutGroup = group;
  return row;
}

// One partner row: name, level, presence and pictures, the unread mark and the highlight.
Ref<GameObject> MakePartnerRow(const Ref<GameObject>& parent) {
  Ref<GameObject> row = Sized(parent, "Row", {::C_LUIChat::kLinesLeftPrivate, 100});
  row->AddComponent<Image>();
  auto cell = row->AddComponent<FriendChatScrollViewCell>();
  cell->myButton = row->AddComponent<Button>();
  row->AddComponent<LayoutElement>()->preferredHeight = 100;
  cell->SelectImg = Sized(row, "Select", {::C_LUIChat::kLinesLeftPrivate, 100})->AddComponent<Image>();
  cell->SelectImg->raycastTarget = false;
  cell->playerIcon = Sized(row, "Icon", {80, 80})->AddComponent<Image>();
  cell->AvatarImg = Sized(row, "Avatar", {80, 80})->AddComponent<Image>();
  cell->BorderImg = Sized(row, "Border", {80, 80})->AddComponent<Image>();
  cell->RegionImg = Sized(row, "Region", {30, 20})->AddComponent<Image>();
  cell->NameTxt = AddLabel(row, "Name", Str(""), true);
  cell->LevelTxt = AddLabel(row, "Level", Str(""), false);
  cell->StatusText = AddLabel(row, "Online", Str(""), false);
  cell->NtfImg = AddGroup(row, "Ntf");
  // The pictures let presses through, so touching one still reaches the row's own button.
  for (const Ref<Image>& i : {cell->playerIcon, cell->AvatarImg, cell->BorderImg, cell->RegionImg})
    i->raycastTarget = false;
  return row;
}
}  // namespace

const char* E_LUIChat::BalloonTemplate() {
  // Both registration methods below come through here; the test keeps the template from being
  // registered twice.
  if (!Templates::Contains(kBalloonTemplate)) Templates::Register(kBalloonTemplate, &MakeBalloon);
  return kBalloonTemplate;
}

namespace {
// The chat's objects under `root`: tabs with their marks, titles, the offline note, the partner
// list, the conversation, the input and Send; `topInset` is left free along the top edge.
Ref<::C_LUIChat> BuildChat(const Ref<GameObject>& root, float topInset) {
  // The height kept free above the lists: 120 + 100 = 220 under the menu's top bar, 120 in the
  // drawer, where topInset is 0.
  const float top = kTopRoom + topInset;
  RectTransform::Of(LayerTemplates::AddPanel(root, "Background", kPanel)->GetTransform().Get())->Stretch();
  Ref<::C_LUIChat> chat = root->AddComponent<::C_LUIChat>();
  // The four tabs share the top edge's band evenly; each unread mark sits on its tab's corner.
  Ref<GameObject> tabs = AddGroup(root, "Tabs");
  // Hangs from the top edge: with an inset of 100 the band runs from 160 to 100 below it, which
  // makes it 60 high.
  Span(tabs, {0, 1}, {1, 1}, {0, -kTabsHeight - topInset}, {0, -topInset});
  Ref<HorizontalLayoutGroup> tabRow = tabs->AddComponent<HorizontalLayoutGroup>();
  tabRow->spacing = 10;
  // The layout sets width and height and spreads the spare room, so the tabs need no sizes of
  // their own.
  tabRow->childControlWidth = tabRow->childControlHeight = true;
  tabRow->childForceExpandWidth = tabRow->childForceExpandHeight = true;
  Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
  chat->AllBtn = AddToggle(tabs, "All", UITextContent::TitleGlobalChat(), group);
  chat->RegionBtn = AddToggle(tabs, "Region", UITextContent::TitleRegionChat(), group);
  chat->FriendBtn = AddToggle(tabs, "Friend", UITextContent::TitleFriendList(), group);
  chat->AnonymousBtn = AddToggle(tabs, "Anonymous", UITextContent::TitlePrivateChat(), group);
  for (const Ref<Toggle>& tab : {chat->AllBtn, chat->RegionBtn, chat->FriendBtn, chat->AnonymousBtn}) {
    tab->GetGameObject()->GetComponent<Image>()->color = kControl;
    // The caption fills the tab but takes no presses, so they reach the toggle behind it.
    if (Ref<Transform> caption = tab->GetTransform()->Find("Text"))
      Band(caption->GetGameObject()->GetComponent<Text>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  }
  chat->AllNtfImg = AddGroup(chat->AllBtn->GetGameObject(), "Ntf");
  chat->RegionNtfImg = AddGroup(chat->RegionBtn->GetGameObject(), "Ntf");
  chat->FriendNtfImg = AddGroup(chat->FriendBtn->GetGameObject(), "Ntf");
  chat->AnonymousNtfImg = AddGroup(chat->AnonymousBtn->GetGameObject(), "Ntf");
  for (const Ref<GameObject>& g : {chat->AllNtfImg, chat->RegionNtfImg, chat->FriendNtfImg, chat->AnonymousNtfImg}) {
    // Both anchors sit in the tab's top right corner, giving a mark of 24 by 24 inside it.
    Span(g, {1, 1}, {1, 1}, {-24, -24}, {0, 0});
    g->SetActive(false);
  }
  // The offline note over the conversation's area.
  chat->networkErrorTxt = AddLabel(root, "NetworkError", PopupContent::code_PopupContent_NetworkError_new(), false);
  Band(chat->networkErrorTxt, {0, 0}, {1, 1}, {0, ::C_LUIChat::kLinesBottom}, {0, -top});
  chat->networkErrorTxt->GetGameObject()->SetActive(false);
  // The partner list on the left of the private tabs, its row template beside the list.
  Ref<GameObject> partners = AddGroup(root, "Partners");
  RectTransform* partnersRect = RectTransform::Of(partners->GetTransform().Get());
  // Anchored along the left edge: the height follows the screen, while the width stays at
  // kLinesLeftPrivate.
  partnersRect->SetAnchors({0, 0}, {0, 1});
  partnersRect->SetOffsetMin({0, ::C_LUIChat::kLinesBottom});
  partnersRect->SetOffsetMax({::C_LUIChat::kLinesLeftPrivate, -top});
  // The left title over the partner list, shown and hidden with it.
  chat->leftTitleText = AddLabel(partners, "LeftTitle", Str(""), false);
  // Stands on the panel's top edge and reaches 120 - 60 = 60 upwards, into the room left under the
  // tabs.
  Band(chat->leftTitleText, {0, 1}, {1, 1}, {0, 0}, {0, kTopRoom - kTabsHeight});
  Ref<GameObject> partnerRow = MakePartnerRow(partners);
  // The row is only a pattern to copy from, so it stays hidden.
  partnerRow->SetActive(false);
  // Has to remain a direct child of this group, because Tab shows and hides the scroll view's
  // parent.
  Ref<GameObject> partnerList = AddGroup(partners, "List");
  RectTransform* listRect = RectTransform::Of(partnerList->GetTransform().Get());
  listRect->SetAnchors({0, 1}, {0, 1});
  listRect->SetPivot({0.5f, 0});
  Ref<VerticalLayoutGroup> rowsLayout = partnerList->AddComponent<VerticalLayoutGroup>();
  rowsLayout->spacing = 10;
  rowsLayout->padding.top = 5;
  chat->scrollView = partnerList->AddComponent<FriendChatScrollView>();
  chat->scrollView->cellTemplate = partnerRow;
  chat->scrollView->scrollParent = partnersRect;
  chat->scrollView->contentWidth = ::C_LUIChat::kLinesLeftPrivate;
  chat->scrollView->contentX = ::C_LUIChat::kLinesLeftPrivate / 2;
  partners->SetActive(false);
  // The conversation: the balloons on a looping list.
  chat->ChatContent = AddGroup(root, "ChatContent");
  RectTransform::Of(chat->ChatContent->GetTransform().Get())->Stretch();
  Ref<GameObject> lines = AddGroup(chat->ChatContent, "Lines");
  // Fully transparent, yet still a surface that can catch drags between the balloons.
  lines->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  chat->ScrollViewRectTransform = RectTransform::Of(lines->GetTransform().Get());
  chat->ScrollViewRectTransform->Stretch();
  // The layout of a public tab. Tab later changes this corner alone, so the top edge set next
  // stays valid.
  chat->ScrollViewRectTransform->SetOffsetMin({::C_LUIChat::kLinesLeftPublic, ::C_LUIChat::kLinesBottom});
  chat->ScrollViewRectTransform->SetOffsetMax({0, -top});
  // The right title over the conversation, beside the partner list while that shows.
  chat->rightTitleText = AddLabel(lines, "RightTitle", Str(""), true);
  Band(chat->rightTitleText, {0, 1}, {1, 1}, {0, 0}, {0, kTopRoom - kTabsHeight});
  auto list = lines->AddComponent<LoopingList<PlayerChatElementInfo>>();
  list->content = AddGroup(lines, "Content");
  list->spacing = 10;
  // The scroll bar runs down the conversation's right edge.
  list->verticalScrollbar = AddEdgeScrollbar(lines);
  chat->loopVerticalScrollRect = list;
  chat->configFile = std::make_shared<ChatPanelConfigFile>();
  chat->configFile->iBallonColor = kOwnBalloon;
  chat->configFile->youBallonColor = kOtherBalloon;
  // OnComponentCreate passes this name to the looping list, so it has to be set before then.
  chat->chatElementName = kBalloonTemplate;
  // The input and Send in the room under the lists.
  chat->chatInput = AddInput(root, "Input");
  chat->chatInput->GetGameObject()->GetComponent<Image>()->color = kControl;
  // Its right edge stops 2 * 20 + 180 = 220 before the screen's edge, leaving a gap of 20 before
  // Send.
  Span(chat->chatInput->GetGameObject(), {0, 0}, {1, 0}, {kMargin, kMargin},
       {-(2 * kMargin + kSendWidth), ::C_LUIChat::kLinesBottom - kMargin});
  for (const Ref<Text>& typed : {chat->chatInput->textComponent, chat->chatInput->placeholder}) {
    Span(typed->GetGameObject(), {0, 0}, {1, 1}, {kMargin, 0}, {-kMargin, 0});
    typed->alignment = TextAnchor::MiddleLeft;
  }
  chat->sendButton = LayerTemplates::AddButton(root, "Send", UITextContent::GetI2(Str("ui_send")));
  chat->sendButton->GetGameObject()->GetComponent<Image>()->color = kControl;
  if (Ref<Transform> caption = chat->sendButton->GetTransform()->Find("Text"))
    Band(caption->GetGameObject()->GetComponent<Text>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Spans from 200 to 20 before the right edge, which is the button's width of 180.
  Span(chat->sendButton->GetGameObject(), {1, 0}, {1, 0}, {-(kMargin + kSendWidth), kMargin},
       {-kMargin, ::C_LUIChat::kLinesBottom - kMargin});
  // Has to be in place before OnComponentCreate, which builds the filter from it.
  chat->badWordsFile = Str(kBadWords);
  return chat;
}

// The main menu's chat is a side panel over the menu's left side, folded away until its handle
// unfolds it: folded it covers none of the menu's controls, and it keeps its channels read.
class MenuChatDrawer : public Component {
 public:
  Ref<CanvasGroup> panel;
  Ref<Button> handle;
  MenuChatDrawer() = default;
  MenuChatDrawer(const MenuChatDrawer& other) : Component(other), panel(other.panel), handle(other.handle) {}
  // The panel's alpha is the only record of the state: above 0 it is unfolded, so pressing the
  // handle folds it.
  void Flip() { Fold(panel && panel->Alpha() > 0); }
  void Fold(bool folded) {
    if (!panel) return;
    // Made invisible but not deactivated, so the chat inside goes on receiving lines and updating.
    panel->SetAlpha(folded ? 0.0f : 1.0f);
    // Without this the invisible panel would still take presses meant for the menu under it.
    panel->interactable = panel->blocksRaycasts = !folded;
  }

 protected:
  void Start() override {
    if (handle) handle->onClick.AddListener(UiCall<>::Bind<&MenuChatDrawer::Flip>(SelfRef(this)));
  }
  void OnDestroy() override {
    if (handle) handle->onClick.RemoveAllListeners();
  }
};

Ref<VMF_UIComponent> BuildMenuChat(const Ref<GameObject>& content) {
  Ref<GameObject> area = AddGroup(content, "Chat");
  LayerTemplates::Place(area, {-540, 0}, {800, 700});
  Ref<::C_LUIChat> chat = BuildChat(area, 0);
  // The handle under the left buttons, above the panel it unfolds.
  Ref<Button> handle = LayerTemplates::AddButton(content, "ChatDrawer", UITextContent::GetI2(Str("ui_chat")));
  LayerTemplates::Place(handle->GetGameObject(), {-800, -410}, {280, 60});
  handle->GetGameObject()->GetComponent<Image>()->color = Color(0.16f, 0.2f, 0.28f, 1);
  Ref<MenuChatDrawer> drawer = handle->GetGameObject()->AddComponent<MenuChatDrawer>();
  // Assigned before Fold below, which does nothing without a panel.
  drawer->panel = area->AddComponent<CanvasGroup>();
  drawer->handle = handle;
  drawer->Fold(true);
  return chat;
}

RouteHost MenuChatHost() {
  RouteHost h;
  h.component = "C_LUIChat";
  h.sets = [](const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
    // Both handles are emptied first, so a layer without a chat gives empty sets and not
    // leftovers.
    out = {};
    in = {};
    Ref<::C_LUIChat> chat = layer ? layer->GetComponentInChildren<::C_LUIChat>(true) : nullptr;
    if (!chat) return;
    out = SetOf(chat->SocketO);
    in = SetOf(chat->SocketI);
  };
  h.stackQueries = StackAsksOf<::C_LUIChat>();
  return h;
}

// The embedded chat asks and forwards what the chat screen does.
RoutePart MenuChatPart() {
  // Stays null when no route is named "Chat"; the part then goes out with its host and unowned
  // query alone.
  const RouteSpec* screen = nullptr;
  for (const RouteSpec* r : SocialScreens::Routes())
    if (std::string(r->name) == "Chat") screen = r;
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = MenuChatHost();
  // As the chat screen's: the friends' ids are asked by the outgoing event, never by the query.
  p.unowned = {"GetFriendID"};
  if (!screen) return p;
  // The menu's chat loads its friends in the background: the loading overlay would cover the
  // menu at every entry, so only the chat screen takes it.
  for (const RouteLink& f : screen->forwards) {
    const std::string name = f.layer;
    if (name != "ShowLoading" && name != "HideLoading") p.forwards.push_back(f);
  }
  // Taken from the screen's own route, so a query added there also reaches the menu's chat.
  p.queries = screen->queries;
  p.relays = screen->relays;
  return p;
}
}  // namespace

void E_LUIChat::RegisterTemplate() {
  // Registered first, so the balloons are available whenever the screen is made from its template.
  BalloonTemplate();
  const std::string path = LayerTemplates::PathOf("E_LUIChat");
  // Makes a repeated call harmless: the screen's template is registered once.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LUIChat");
    Ref<::C_LUIChat> chat = BuildChat(root, kTopBarRoom);
    // Sits on the same object as the chat, because E_LUIChat::SocketLink looks for both with
    // GetComponent.
    Ref<::C_FacebookManager> fb = root->AddComponent<::C_FacebookManager>();
    Ref<::E_LUIChat> entity = root->AddComponent<::E_LUIChat>();
    LayerTemplates::Finish(entity, {chat, fb}, true, 0, false);
    return root;
  });
}

void E_LUIChat::RegisterOnMainMenu() {
  BalloonTemplate();
  // Handed on by address below, so it has to be static and outlive this call.
  static const RoutePart part = MenuChatPart();
  E_LMainMenu::AddPart(&BuildMenuChat);
  MenuRoutes::AddPart(&part);
}

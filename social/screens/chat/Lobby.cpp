/*
 * Runs the lobby where a group of two picks match settings, chats, invites friends and starts a
 * match. Hub events redraw the slots and the ready mark, and chat lines go into a list that is
 * shown again from its end. Friends, the friends' leaderboard and unknown players are read on
 * workers; their answers come back through a weak link to the screen and are merged into AllFriend
 * or put in a slot. The buttons publish on the outgoing set or call the hub. Linking on create and
 * unlinking on destroy must mirror each other. The last part builds the screen's template.
 */
#include "social/screens/chat/Lobby.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <string>

#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoopingList.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "social/hub/SignalRManager.h"
#include "social/screens/chat/ChatPanel.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

// The registry file included below reads these four names, and it has to undefine them because the
// next blocks define them again. The base registry makes the layer's own messages part of this set
// as well.
#define SHOREHOLD_UI_SET SocketI_LLobby
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LLobbyRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LLobby
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LLobbyRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_Matchmaking
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using FT = CE::FriendType;
using ModeType = CE::ModeType;

// The lobby's three reads, each run on a worker with the lobby's incoming set.
struct FriendRead {
  // The read holds the set by reference, so the set outlives the screen if the worker is still
  // running. A message nobody registered gives a null answer, which the screen's handlers ignore.
  Ref<SocketI_LLobby> in;
  Answer<RS::GetFriendResponseData> Run() { return in && in->GetFriend ? in->GetFriend->Call(nullptr) : nullptr; }
};
struct LeaderboardRead {
  Ref<SocketI_LLobby> in;
  Answer<RS::GetLeaderboardResponseData> Run() {
    return in && in->GetLeaderboardFriend ? in->GetLeaderboardFriend->Call(nullptr) : nullptr;
  }
};
struct AnonymousRead {
  Ref<SocketI_LLobby> in;
  // The request is filled in by GetAnonymous before the worker starts and is not changed after
  // that.
  Ref<RQ::FindAnonymousRequestData> request;
  Players Run() { return in && in->FindAnonymous ? in->FindAnonymous->Call(request) : nullptr; }
};

// Hands an answer back to the lobby while it still exists; a failed read is ignored.
struct Arrival {
  // Weak on purpose: a slow read must not keep a closed lobby in memory.
  std::weak_ptr<VMF_UIComponent> screen;
  Str userId;
  int32_t index = 0;
  // Two tests are needed, because a destroyed screen can still be referenced from elsewhere and
  // then locks successfully. The static cast relies on the screen being a C_LLobby, which holds
  // for the arrivals made in this file.
  std::shared_ptr<C_LLobby> Alive() const {
    auto s = std::static_pointer_cast<C_LLobby>(screen.lock());
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  void Friends(const Answer<RS::GetFriendResponseData>& a) {
    if (auto s = Alive()) s->OnGetFriendSuccess(a);
  }
  void Board(const Answer<RS::GetLeaderboardResponseData>& a) {
    if (auto s = Alive()) s->OnGetLeaderboardFriendSuccess(a);
  }
  void Found(const Players& found) {
    if (auto s = Alive()) s->OnGetAnonymousSuccess(found, userId, index);
  }
};

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetText(const Ref<Text>& t, const Str& text) {
  if (t) t->SetText(text);
}

// Without player data this is an empty string, so callers that compare ids or ask the hub with it
// must expect no real account behind it.
std::string OwnId() { return Config::PlayerData ? Plain(Config::PlayerData->AccountID) : std::string(); }

// An integer as the bet options write it: digits with an optional sign, blanks around allowed.
bool ParseInt(const std::string& text, int64_t& out) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars does not accept a leading plus, so it is stepped over here. For " +250 " the blanks
  // are trimmed first, then the plus is skipped and 250 is read.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // The whole trimmed text must be used up: "12a" stops at the a and fails. A number too large for
  // 64 bits fails through ec and leaves out unchanged.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// ---- the player slot ----

void PlayerInLobby::Start() {
  // The listeners are bound to a counted reference to the slot. OnDestroy removes them with the
  // same kind of binding, so the two methods have to be changed together.
  Ref<PlayerInLobby> self = SelfRef(this);
  if (profileBtn) profileBtn->onClick.AddListener(UiCall<>::Bind<&PlayerInLobby::profileBtn_Click>(self));
  if (friendListBtn) friendListBtn->onClick.AddListener(UiCall<>::Bind<&PlayerInLobby::friendListBtn_Click>(self));
}

void PlayerInLobby::OnDestroy() {
  Ref<PlayerInLobby> self = SelfRef(this);
  if (profileBtn) profileBtn->onClick.RemoveListener(UiCall<>::Bind<&PlayerInLobby::profileBtn_Click>(self));
  if (friendListBtn) friendListBtn->onClick.RemoveListener(UiCall<>::Bind<&PlayerInLobby::friendListBtn_Click>(self));
  ShowPopupListButton.RemoveAllListener();
  ShowFriendList.RemoveAllListener();
}

// Shows a player in the slot, or the invite side when player is null. For null the picture and
// texts are not cleared, since the object that holds them is hidden.
void PlayerInLobby::SetInfo(Player player) {
  playerInfo = player;
  SetShown(noPlayerObj, !player);
  SetShown(havePlayerObj, static_cast<bool>(player));
  // Stays false for an empty slot, which keeps the invite button pressable there. It turns true
  // just for the user's own slot, where both buttons are switched off.
  bool own = false;
  if (player) {
    own = Plain(player->AccountId) == OwnId();
    // Without the assets manager the picture and flag stay as they are, but name, level and rank
    // are still written below.
    if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
      // The slot's picture is the player's social-network picture, named by the player's
      // picture address (the social id): the own one as the player's own, kept for the session.
      if (avatarImg && own) {
        assets->GetSpriteAvatarByFacebookId(avatarImg, player->AvatarURL, false);
      } else if (avatarImg) {
        assets->GetSpriteOtherAvatarByFacebookId(avatarImg, player->AvatarURL);
      }
      if (regionImg) regionImg->sprite = PictureOf(assets->GetSpriteFlagByName(Plain(player->CountryName)));
    }
    // Another player's name is drawn as typed, never as markup.
    if (nameTxt) nameTxt->supportRichText = false;
    SetText(nameTxt, player->DisplayName);
    SetText(levelTxt, Str(std::to_string(player->Level)));
    SetText(rankTxt, Str(std::to_string(player->RankPoint)));
  }
  if (profileBtn) profileBtn->interactable = !own;
  if (friendListBtn) friendListBtn->interactable = !own;
}

// Sends the player with the pointer's place at the moment of the press, so that the popup can open
// there. The lobby passes it on through ForwardPopupListButton.
void PlayerInLobby::profileBtn_Click() { ShowPopupListButton.Publish(playerInfo, ViewportOf(Input::MousePosition())); }

void PlayerInLobby::friendListBtn_Click() { ShowFriendList.Publish(); }

// ---- life cycle ----

std::shared_ptr<SignalRManager> C_LLobby::Hub() const { return SignalRManager::Instance(); }

// The account record may be missing entirely or arrive without its inner part. Code that reads
// level, cash or nickname asks this first.
bool C_LLobby::MyPlayerNotNull() const { return MyPlayerData && MyPlayerData->AccountInfo; }

// Gives 0 when there is no hub, so callers can switch on the result without a null test.
int32_t C_LLobby::HubMode() const {
  std::shared_ptr<SignalRManager> hub = Hub();
  return hub ? hub->GetModeType() : 0;
}

// A member is the one who does not choose: the drop-downs are locked for members, and their start
// button reads Ready or Cancel.
bool C_LLobby::IsMember() const {
  std::shared_ptr<SignalRManager> hub = Hub();
  return hub && hub->IsMember(OwnId());
}

bool C_LLobby::OthersPresent() const {
  std::shared_ptr<SignalRManager> hub = Hub();
  return hub && !hub->GetExpectedUsers().empty();
}

void C_LLobby::OnComponentAwake() {
  if (Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig()) {
    // Adds the configured texts in their order without dropping any. BetDropdownChanged depends on
    // this, as it uses the drop-down's index directly as an index into BetRange.
    auto options = [](const Ref<Dropdown>& dropdown, const Array<Str>& texts) {
      if (!dropdown || !texts) return;
      std::vector<std::string> all;
      for (const Str& t : *texts) all.push_back(Plain(t));
      dropdown->AddOptions(all);
    };
    options(BetDropdown, solo->BetRange);
    options(WeaponDropdown, solo->WeaponRange);
  }
  Init();
}

// Replays the chat lines the hub buffered while no lobby was open, and clears the buffer only
// after the last one was added.
void C_LLobby::Init() {
  std::shared_ptr<SignalRManager> hub = Hub();
  if (!hub) return;
  try {
    for (const ::ChatReceiveInfo& line : hub->GetLobbyChatList()) AddNewMessage(line);
  } catch (const std::exception&) {
    // The lines not replayed stay buffered for the next lobby.
    return;
  }
  hub->ClearLobbyChatList();
}

void C_LLobby::SocketLink() { SocketO->OnFriendChange->Register(Bind<&C_LLobby::OnFriendChange>(this)); }

void C_LLobby::SocketUnlink() {
  if (SocketO->OnFriendChange) SocketO->OnFriendChange->UnRegister();
}

void C_LLobby::OnComponentCreate() {
  Ref<C_LLobby> self = SelfRef(this);
  if (arsenalButton) arsenalButton->onClick.AddListener(UiCall<>::Bind<&C_LLobby::ArsenalButtonClicked>(self));
  if (startButton) startButton->onClick.AddListener(UiCall<>::Bind<&C_LLobby::StartButtonClicked>(self));
  // SendButtonClicked has two overloads, one for the button and one for the input's text, so the
  // cast has to say which one is bound.
  if (sendButton)
    sendButton->onClick.AddListener(
        UiCall<>::Bind<static_cast<void (C_LLobby::*)()>(&C_LLobby::SendButtonClicked)>(self));
  if (closeButton) closeButton->onClick.AddListener(UiCall<>::Bind<&C_LLobby::CloseButtonClicked>(self));
  if (openButton) openButton->onClick.AddListener(UiCall<>::Bind<&C_LLobby::ShowFriendList>(self));
  if (questButton) questButton->onClick.AddListener(UiCall<>::Bind<&C_LLobby::QuestButtonClicked>(self));
  if (chatInput)
    chatInput->onEndEdit.AddListener(
        UiCall<const Str&>::Bind<static_cast<void (C_LLobby::*)(Str)>(&C_LLobby::SendButtonClicked)>(self));
  if (ModeDropdown) ModeDropdown->onValueChanged.AddListener(UiCall<int>::Bind<&C_LLobby::ModeDropdownChanged>(self));
  if (BetDropdown) BetDropdown->onValueChanged.AddListener(UiCall<int>::Bind<&C_LLobby::BetDropdownChanged>(self));
  if (WeaponDropdown)
    WeaponDropdown->onValueChanged.AddListener(UiCall<int>::Bind<&C_LLobby::WeaponDropdownChanged>(self));
  // Just the first two slots are wired, matching the two places InitPlayerInLobby fills.
  // OnComponentDestroy uses the same bounds.
  for (size_t i = 0; i < 2 && i < PlayerInLobbys.size(); ++i) {
    const Ref<PlayerInLobby>& slot = PlayerInLobbys[i];
    if (!slot) continue;
    slot->ShowFriendList.AddListener(Bind<&C_LLobby::ShowFriendList>(this));
    slot->ShowPopupListButton.AddListener(Bind<&C_LLobby::ForwardPopupListButton>(this));
  }
  // The order from here matters: the hub is linked before the first draw, so a later change is not
  // missed, and the account is fetched before OnLobbyInfoChange, because the own slot is drawn
  // from it.
  LinkHub();
  SocketO->ShowLoading->Publish();
  InitAccountInfo();
  GetFriend();
  GetLeaderboarFriend();
  OnLobbyInfoChange();
}

void C_LLobby::LinkHub() {
  std::shared_ptr<SignalRManager> hub = Hub();
  if (!hub) return;
  hub->ChatLobbyReceiveInfo.AddListener(Bind<&C_LLobby::OnChatLobbyReceiveInfo>(this));
  hub->LobbyInfoChange.AddListener(Bind<&C_LLobby::OnLobbyInfoChange>(this));
  // Tells the hub that a lobby screen is there to take chat lines; UnlinkHub sets it back.
  hub->lobbyScreenListening = true;
  hub_ = hub;
}

void C_LLobby::UnlinkHub() {
  // Uses the remembered hub and not the current instance, so the listeners come off the one they
  // were added to even if the instance has changed since.
  std::shared_ptr<SignalRManager> hub = hub_.lock();
  hub_.reset();
  if (!hub) return;
  hub->ChatLobbyReceiveInfo.RemoveListener(Bind<&C_LLobby::OnChatLobbyReceiveInfo>(this));
  hub->LobbyInfoChange.RemoveListener(Bind<&C_LLobby::OnLobbyInfoChange>(this));
  hub->lobbyScreenListening = false;
}

// Undoes what OnComponentCreate and LinkHub set up, then lets go of the stored callbacks and lines
// before the two sets are disposed of.
void C_LLobby::OnComponentDestroy() {
  for (const Ref<Button>& b : {arsenalButton, startButton, sendButton, closeButton, openButton, questButton})
    if (b) b->onClick.RemoveAllListeners();
  if (chatInput) chatInput->onEndEdit.RemoveAllListeners();
  for (const Ref<Dropdown>& d : {ModeDropdown, BetDropdown, WeaponDropdown})
    if (d) d->onValueChanged.RemoveAllListeners();
  for (size_t i = 0; i < 2 && i < PlayerInLobbys.size(); ++i) {
    if (!PlayerInLobbys[i]) continue;
    PlayerInLobbys[i]->ShowFriendList.RemoveListener(Bind<&C_LLobby::ShowFriendList>(this));
    PlayerInLobbys[i]->ShowPopupListButton.RemoveListener(Bind<&C_LLobby::ForwardPopupListButton>(this));
  }
  UnlinkHub();
  // The chat lines and the list's callbacks hold the screen.
  m_chatTempElementInfoList.clear();
  if (m_scrollRect) {
    // The list view has its own copy of the lines, so clearing the screen's list above is not
    // enough to release their callbacks.
    m_scrollRect->items.clear();
    m_scrollRect->totalCount = 0;
  }
  *context = LeaderBoardScrollViewContext{};
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- the group ----

void C_LLobby::InitAccountInfo() {
  if (MyPlayerData || !SocketI->GetAccount) return;
  try {
    auto answer = SocketI->GetAccount->Call();
    if (answer) MyPlayerData = answer->Data;
  } catch (const std::exception&) {
    MyPlayerData = nullptr;
  }
}

void C_LLobby::OnLobbyInfoChange() {
  std::shared_ptr<SignalRManager> hub = Hub();
  // The hub can report changes to a group this user is not in, for instance after leaving; those
  // must not redraw the slots.
  if (IsDestroyed() || !hub || !hub->IsInLobby(OwnId())) return;
  InitPlayerInLobby();
  RoomReady();
}

// An index past the list, or a slot that is not set, is ignored. That includes a negative index
// turned into a very large size_t.
void C_LLobby::SetSlot(size_t index, Player player) {
  if (index < PlayerInLobbys.size() && PlayerInLobbys[index]) PlayerInLobbys[index]->SetInfo(std::move(player));
}

// Fills both slots from the hub's group. Each id is looked for in three steps: the own account,
// then AllFriend, then a read on a worker that fills the slot later. With one user in the group,
// slot 0 shows that user and slot 1 is emptied so it offers the invite button.
void C_LLobby::InitPlayerInLobby() {
  std::shared_ptr<SignalRManager> hub = Hub();
  const std::vector<std::string> group = hub ? hub->GetUserInLobby() : std::vector<std::string>();
  // An empty group, which is also the result when there is no hub, closes the screen. Past this
  // point hub is known to be set.
  if (group.empty()) {
    SocketO->HideLoading->Publish();
    SocketO->HideThis->Publish();
    return;
  }
  const std::string own = OwnId();
  for (size_t i = 0; i < 2; ++i) {
    if (i >= group.size()) {
      SetSlot(i, nullptr);
    } else if (group[i] == own) {
      // Without the account record the own slot keeps what it shows.
      if (!MyPlayerNotNull()) continue;
      const Ref<CM::AccountInfo>& me = MyPlayerData->AccountInfo;
      // The slot draws leaderboard records, so the own account is copied into one. The account's
      // FacebookID goes into AvatarURL because that is the field SetInfo asks the picture by.
      auto p = New<CM::PlayerInfoLeaderboard>();
      p->DisplayName = me->NickName;
      p->AvatarURL = me->FacebookID;
      p->CountryName = me->Region;
      p->RankPoint = me->Rank ? me->Rank->RankPoint : 0;
      p->Rank = -1;
      p->Level = me->Level;
      p->AccountId = me->AccountID;
      p->State = FT::None;
      SetSlot(i, p);
    } else if (Player f = Find(AllFriend, Str(group[i]))) {
      SetSlot(i, f);
    } else {
      GetAnonymous(Str(group[i]), static_cast<int32_t>(i));
    }
  }
  // IsMember is true only with a hub, so the hub is not tested again in the line below. For a
  // member the button toggles between Ready and Cancel; the host sees Start.
  const bool member = IsMember();
  SetText(startText,
          member ? (hub->GetRoomReady() ? ButtonContent::Cancel() : ButtonContent::Ready()) : ButtonContent::Start());
  for (const Ref<Dropdown>& d : {ModeDropdown, BetDropdown, WeaponDropdown})
    if (d) d->interactable = !member;
}

void C_LLobby::RoomReady() {
  std::shared_ptr<SignalRManager> hub = Hub();
  if (friendReadyObj) friendReadyObj->SetActive(hub && hub->GetRoomReady());
}

// ---- start ----

void C_LLobby::StartButtonClicked() {
  if (OthersPresent()) {
    if (IsMember()) {
      StartHandle();
    } else if (!Hub()->GetRoomReady()) {
      SocketO->ShowPopupOk->Publish(PopupContent::NotReady());
    } else {
      StartHandle();
    }
    return;
  }
  switch (HubMode()) {
    case kTeamDeathMatchPVP:
      // The action holds a reference to the screen while the popup is open, which is why
      // StartAction tests IsDestroyed when it runs. The empty second action means that declining
      // does nothing here.
      SocketO->ShowPopupConfirmWithContentAction->Publish(
          PopupContent::ConfirmDuo(), Action(Bind<&C_LLobby::StartAction>(SelfRef(this))), Action());
      break;
    case kSoloWithFriend:
      SocketO->ShowPopupOk->Publish(PopupContent::SoloWarning());
      break;
    default:
      break;
  }
}

// Sends the match request when the own level is high enough, or else names the mode and the level
// it needs. For example, level 4 in a mode that requires 5 gives the popup and no request.
void C_LLobby::StartHandle() {
  int32_t levelRequire = 0;
  if (ValidateStart(levelRequire)) {
    if (std::shared_ptr<SignalRManager> hub = Hub()) hub->SendFindMatchRequest();
    return;
  }
  SocketO->ShowPopupOk->Publish(
      UITextContent::StringFormat(UITextContent::RequiresLevel(), {GetModeName(), levelRequire}));
}

bool C_LLobby::ValidateStart(int32_t& levelRequire) const {
  // Set before the test, so the caller has the number for its message when the answer is false. A
  // missing account record also counts as failing.
  levelRequire = ModeLevelRequire(HubMode());
  return MyPlayerNotNull() && MyPlayerData->AccountInfo->Level >= levelRequire;
}

Str C_LLobby::GetModeName() const { return ModeName(HubMode()); }

// Starts matchmaking for a player without a group. The mode is stored and the account converted
// before the matchmaking screen is asked to show; the lobby hides itself last.
void C_LLobby::StartAction() {
  if (IsDestroyed()) return;
  if (Config::PlayerData) {
    Config::PlayerData->ChooseMode(ModeType::TeamDeathMatchPVP, 0);
    Config::PlayerData->Convert(MyPlayerData);
  }
  SocketO->HideMainMenu->Publish();
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideThis->Publish();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::LobbyToPlay);
}

void C_LLobby::ArsenalButtonClicked() {
  // Without the account record the equipped weapon is unknown: the arsenal opens on the first.
  SocketO->ShowArsenal->Publish(Config::PlayerData ? Config::PlayerData->GetEquippedSniperWeapon(MyPlayerData) : 1);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::LobbyToArsenal);
}

void C_LLobby::QuestButtonClicked() { SocketO->ShowSoloReward->Publish(); }

// ---- the host's choices ----

void C_LLobby::ModeDropdownChanged(int modeIndex) {
  if (!MyPlayerNotNull() || IsMember()) return;
  if (std::shared_ptr<SignalRManager> hub = Hub()) hub->SetMode(modeIndex == 0 ? kSoloWithFriend : kTeamDeathMatchPVP);
  RoomReady();
}

// The hub gets the index, not the amount; the amount is parsed here just to compare it with the
// player's cash. An index out of range or a text that is no number sends nothing.
void C_LLobby::BetDropdownChanged(int betIndex) {
  if (!MyPlayerNotNull() || IsMember()) return;
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  int64_t bet = 0;
  if (solo && solo->BetRange && betIndex >= 0 && static_cast<size_t>(betIndex) < solo->BetRange->size() &&
      ParseInt(Plain((*solo->BetRange)[static_cast<size_t>(betIndex)]), bet)) {
    // With 300 cash, a bet of 500 shows the offer for more cash and puts the drop-down back on its
    // first entry, while a bet of exactly 300 goes through.
    if (MyPlayerData->AccountInfo->Cash < bet) {
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
      if (BetDropdown) BetDropdown->SetValue(0);
    } else if (std::shared_ptr<SignalRManager> hub = Hub()) {
      hub->SetBet(betIndex);
    }
  }
  RoomReady();
}

void C_LLobby::WeaponDropdownChanged(int weaponIndex) {
  if (!MyPlayerNotNull() || IsMember()) return;
  if (std::shared_ptr<SignalRManager> hub = Hub()) hub->SetWeapon(weaponIndex);
  RoomReady();
}

// ---- chat ----

void C_LLobby::SendButtonClicked() {
  std::shared_ptr<SignalRManager> hub = Hub();
  if (!hub) return;
  if (!CheckSend()) {
    Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
    SocketO->ShowPopupOk->Publish(
        UITextContent::StringFormat(UITextContent::WarningChat(), {feature ? feature->MessageLimit : 0}));
    return;
  }
  const Str text = chatInput ? chatInput->GetText() : Str("");
  hub->SendChatLobby(Config::PlayerData ? Plain(Config::PlayerData->AccountName) : std::string(), Plain(text));
  if (chatInput) chatInput->SetText(Str(""));
}

void C_LLobby::SendButtonClicked(Str) { SendButtonClicked(); }

// Limits how fast lines can be sent. With a limit of 5, attempts 1 to 5 pass without a look at the
// clock. The sixth passes only if kChatWindowSeconds have gone by since ChatTime; it then sets the
// count to 0 and ChatTime to now.
bool C_LLobby::CheckSend() {
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const float limit = static_cast<float>(feature ? feature->MessageLimit : 0);
  // Counted before the test, so refused attempts count too. The count goes back to 0 only when a
  // send over the limit is let through.
  ChatCount += 1;
  if (ChatCount <= limit) return true;
  const float now = Time::TimeSinceStart();
  if (now - ChatTime < kChatWindowSeconds) return false;
  ChatCount = 0;
  ChatTime = now;
  return true;
}

void C_LLobby::OnChatLobbyReceiveInfo(::ChatReceiveInfo chat) { AddNewMessage(chat); }

void C_LLobby::AddNewMessage(const ::ChatReceiveInfo& chat) {
  Player player = New<CM::PlayerInfoLeaderboard>();
  player->AccountId = Str(chat.accountId);
  // Lines on the left are from others, the rest are the user's own. For a known friend the whole
  // record replaces the one built here, so the balloon also has the picture, level and country. An
  // unknown sender has just an id and a name.
  if (chat.isLeft) {
    player->DisplayName = Str(chat.displayName);
    if (Player f = Find(AllFriend, Str(chat.accountId))) player = f;
  } else if (Config::PlayerData) {
    player->DisplayName = Config::PlayerData->AccountName;
    player->CountryName = Config::PlayerData->Region;
  }
  PlayerChatElementInfo line;
  line.left = chat.isLeft;
  line.text = Str(chat.message);
  line.bornTime = Time::TimeSinceStart();
  line.getTime = chat.getTime;
  line.playerInfo = player;
  line.configFile = configFile;
  // Bound to the bare screen and stored in each line, which is why OnComponentDestroy clears the
  // lines.
  line.ShowPopupListButton = Bind<&C_LLobby::ForwardPopupListButton>(this);
  m_chatTempElementInfoList.push_back(std::move(line));
  ShowChatLines();
}

void C_LLobby::ShowChatLines() {
  if (!m_scrollRect) return;
  // The view works on a copy, so the list and its count are both handed over again after each new
  // line. Refilling from the end brings the newest line into view.
  m_scrollRect->items = m_chatTempElementInfoList;
  m_scrollRect->totalCount = static_cast<int>(m_chatTempElementInfoList.size());
  m_scrollRect->RefillFromEnd();
}

void C_LLobby::ForwardPopupListButton(Player player, Vector3 position) {
  if (SocketO->ShowPopupListButton) SocketO->ShowPopupListButton->Publish(player, position);
}

// ---- friends and the invite list ----

void C_LLobby::GetFriend() {
  auto read = std::make_shared<FriendRead>(FriendRead{SocketI});
  auto arrival = std::make_shared<Arrival>(Arrival{SelfRef(this).Shared(), Str(), 0});
  Workers::Run(Delegate<Answer<RS::GetFriendResponseData>()>(Bind<&FriendRead::Run>(read)))
      .Then(Delegate<void(const Answer<RS::GetFriendResponseData>&)>(Bind<&Arrival::Friends>(arrival)));
}

void C_LLobby::OnGetFriendSuccess(Answer<RS::GetFriendResponseData> answer) {
  // A null answer is what a failed or unregistered read looks like. The friends already held are
  // kept in that case.
  if (!answer || !answer->Data) return;
  GetFriendResponseData = answer->Data;
  // Whether each friend is online, for the invite list; the hub answers in its own time.
  if (std::shared_ptr<SignalRManager> hub = Hub(); hub && GetFriendResponseData->Friends) {
    List<Str> ids = NewList<Str>();
    for (const Player& f : *GetFriendResponseData->Friends)
      if (f) ids->push_back(f->AccountId);
    hub->GetUserOnline(ids);
  }
  // The merged list is rebuilt on the main loop, where the code that reads AllFriend for the
  // screen runs. The leaderboard's answer does the same, so the two reads can finish in either
  // order.
  TimeManager::ExecuteOnMainThread(Bind<&C_LLobby::ShowAllFriend>(SelfRef(this)));
}

void C_LLobby::GetLeaderboarFriend() {
  auto read = std::make_shared<LeaderboardRead>(LeaderboardRead{SocketI});
  auto arrival = std::make_shared<Arrival>(Arrival{SelfRef(this).Shared(), Str(), 0});
  Workers::Run(Delegate<Answer<RS::GetLeaderboardResponseData>()>(Bind<&LeaderboardRead::Run>(read)))
      .Then(Delegate<void(const Answer<RS::GetLeaderboardResponseData>&)>(Bind<&Arrival::Board>(arrival)));
}

void C_LLobby::OnGetLeaderboardFriendSuccess(Answer<RS::GetLeaderboardResponseData> answer) {
  if (!answer || !answer->Data) return;
  LeaderboardFriend = answer->Data;
  TimeManager::ExecuteOnMainThread(Bind<&C_LLobby::ShowAllFriend>(SelfRef(this)));
}

void C_LLobby::OnFriendChange(Players friends, Player, bool) {
  if (IsDestroyed()) return;
  // A change can come before the first read has answered, or after it failed, so the holder is
  // made here when needed. The new list then replaces the old one completely.
  if (!GetFriendResponseData) GetFriendResponseData = New<RS::GetFriendResponseData>();
  GetFriendResponseData->Friends = friends;
  TimeManager::ExecuteOnMainThread(Bind<&C_LLobby::ShowAllFriend>(SelfRef(this)));
}

// Merges accepted friends and the friends' leaderboard into one list without repeated accounts.
// With A accepted and B still pending, and A and C on the leaderboard, the result is A, C. The
// list is built fresh and swapped in at the end, so it can be run again after either source
// changes.
void C_LLobby::ShowAllFriend() {
  if (IsDestroyed()) return;
  Players all = NewList<Player>();
  if (GetFriendResponseData && GetFriendResponseData->Friends)
    for (const Player& f : *GetFriendResponseData->Friends)
      if (f && f->State == FT::Acept && !Contains(all, f->AccountId)) all->push_back(f);
  if (LeaderboardFriend && LeaderboardFriend->Leaderboards)
    for (const Player& row : *LeaderboardFriend->Leaderboards) {
      if (!row) continue;
      if (Contains(all, row->AccountId))
        row->State = FT::Facebook;
      else
        all->push_back(row);
    }
  AllFriend = all;
}

// Swaps the open button for the panel and fills it anew, so the online states are those the hub
// knows at this moment. CloseButtonClicked swaps them back.
void C_LLobby::ShowFriendList() {
  if (openButton) openButton->GetGameObject()->SetActive(false);
  SetShown(listFriendObj, true);
  ShowFriend();
}

void C_LLobby::CloseButtonClicked() {
  if (openButton) openButton->GetGameObject()->SetActive(true);
  SetShown(listFriendObj, false);
  StopAllCoroutines();
}

// Compares the names byte by byte, so capitals come before small letters: "Zed" is placed before
// "amy". A null player or an empty name sorts first.
int C_LLobby::CompareTo(const Player& a, const Player& b) {
  const std::string x = a ? Plain(a->DisplayName) : std::string(), y = b ? Plain(b->DisplayName) : std::string();
  return x.compare(y);
}

bool C_LLobby::IsOnline(const Str& accountId) const {
  std::shared_ptr<SignalRManager> hub = Hub();
  return hub && hub->IsOnline(Plain(accountId));
}

// Shows the friends who are online, sorted by name. It is a snapshot: an online answer that
// reaches the hub afterwards shows up the next time the list is opened.
void C_LLobby::ShowFriend() {
  if (IsDestroyed() || !scrollView || scrollView->IsDestroyed()) return;
  std::vector<Player> shown;
  for (const Player& p : *AllFriend)
    if (p && IsOnline(p->AccountId)) shown.push_back(p);
  // Sorting comes before the rows are made, because each row is given its place in the sorted
  // list. The stable sort keeps friends with equal names in AllFriend's order, so they do not
  // trade places between openings.
  std::stable_sort(shown.begin(), shown.end(), [](const Player& a, const Player& b) { return CompareTo(a, b) < 0; });
  std::vector<LeaderBoardCellDto> cells;
  for (size_t i = 0; i < shown.size(); ++i) {
    LeaderBoardCellDto c = RowOf(shown[i], static_cast<int32_t>(i));
    c.IsOnline = true;
    cells.push_back(std::move(c));
  }
  // Set again on each fill, since OnComponentDestroy resets the shared context to drop these
  // bindings to the screen.
  context->OnViewProfile = Bind<&C_LLobby::HandleViewProfile>(this);
  context->OnAddFriend = Bind<&C_LLobby::HandleAddFriend>(this);
  scrollView->UpdateData(std::move(cells), context);
}

void C_LLobby::HandleViewProfile(Player player, Vector3 position) {
  SocketO->ShowPopupListButton->Publish(player, position);
}

// ---- invitations ----

void C_LLobby::HandleAddFriend(Ref<RQ::AddFriendRequestData> request) {
  switch (HubMode()) {
    case kTeamDeathMatchPVP:
      AddFriendDuo(std::move(request));
      break;
    case kSoloWithFriend:
      AddFriendSolo(std::move(request));
      break;
    default:
      break;
  }
}

void C_LLobby::AddFriendDuo(Ref<RQ::AddFriendRequestData> request) {
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  if (!duo || !duo->Enable || !request) return;
  // Just entries of AllFriend can be invited to a duo; the solo variant below also accepts players
  // found by an anonymous lookup.
  Player mate = Find(AllFriend, request->FriendID);
  if (!mate) return;
  const CM::AccountInfo* me = MyPlayerNotNull() ? MyPlayerData->AccountInfo.Get() : nullptr;
  // The refusal is worked out and shown even without an account record. The record is required
  // only afterwards, because the invitation carries the nickname.
  if (Str refusal = DuoRefusal(*duo, *mate, me, false); !refusal.IsNullOrEmpty()) {
    SocketO->ShowPopupOk->Publish(refusal);
    return;
  }
  if (!me) return;
  if (std::shared_ptr<SignalRManager> hub = Hub())
    hub->SendPrivateMessage(mate->AccountId, SignalRManager::InviteLobby, me->NickName);
}

void C_LLobby::AddFriendSolo(Ref<RQ::AddFriendRequestData> request) {
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  if (!solo || !solo->ModeConfig || !solo->ModeConfig->Enable || !request) return;
  Player player = Find(AllFriend, request->FriendID);
  if (!player) player = Find(Anonymous, request->FriendID);
  if (!player) return;
  // It is the invited player's level that is tested here, not the user's own. With a requirement
  // of 5, a friend on level 3 gives a popup with the friend's name and the 5, and no request is
  // sent.
  if (player->Level < solo->ModeConfig->LevelRequire) {
    SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(UITextContent::RequiresLevel(),
                                                              {player->DisplayName, solo->ModeConfig->LevelRequire}));
    return;
  }
  if (!MyPlayerNotNull()) return;
  if (std::shared_ptr<SignalRManager> hub = Hub())
    hub->SendPrivateMessage(player->AccountId, SignalRManager::RequestSolo, MyPlayerData->AccountInfo->NickName);
}

// ---- unknown players ----

void C_LLobby::GetAnonymous(Str userId, int32_t index) {
  auto read = std::make_shared<AnonymousRead>();
  read->in = SocketI;
  read->request = New<RQ::FindAnonymousRequestData>();
  read->request->AnonymousIds = NewList<Str>({userId});
  auto arrival = std::make_shared<Arrival>(Arrival{SelfRef(this).Shared(), userId, index});
  Workers::Run(Delegate<Players()>(Bind<&AnonymousRead::Run>(read)))
      .Then(Delegate<void(const Players&)>(Bind<&Arrival::Found>(arrival)));
}

void C_LLobby::OnGetAnonymousSuccess(Players found, Str userId, int32_t index) {
  SocketO->HideLoading->Publish();
  if (!found || found->empty()) return;
  Anonymous = found;
  // Only the record with the wanted id is shown; if the answer lacks it, Find's result decides
  // what the slot gets.
  SetSlot(static_cast<size_t>(index), Find(found, userId));
}

// ---- the layer ----

void E_LLobby::SocketLink() { C_LLobby = GetComponent<::C_LLobby>(); }

namespace {

constexpr Color kPanel{0.14f, 0.18f, 0.22f, 1};

// Gives a text its place and its size, centred, in white.
void Placed(const Ref<::Text>& text, Vector2 at, Vector2 size, int fontSize) {
  LayerTemplates::Place(text->GetGameObject(), at, size);
  LayerTemplates::Style(text, fontSize, Color::White());
}

// A member's place: an invite button while empty, else the member's picture (pressed for the
// profile), flag, name, level and rank.
Ref<PlayerInLobby> AddSlot(const Ref<GameObject>& parent, const std::string& name, float x) {
  using T = LayerTemplates;
  Ref<GameObject> g = AddGroup(parent, name);
  T::Place(g, {x, 0}, {360, 340});
  g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.28f, 1);
  Ref<PlayerInLobby> slot = g->AddComponent<PlayerInLobby>();
  slot->noPlayerObj = AddGroup(g, "NoPlayer");
  // The empty side and the filled side are stretched over the same area, and SetInfo shows one of
  // them at a time.
  RectTransform::Of(slot->noPlayerObj->GetTransform().Get())->Stretch();
  slot->friendListBtn = T::AddButton(slot->noPlayerObj, "Invite", Str("+"));
  T::Place(slot->friendListBtn->GetGameObject(), {0, 0}, {160, 160});
  T::Style(slot->friendListBtn->GetComponentInChildren<Text>(true), 60, Color::White());
  slot->havePlayerObj = AddGroup(g, "HavePlayer");
  RectTransform::Of(slot->havePlayerObj->GetTransform().Get())->Stretch();
  Ref<GameObject> avatar = AddGroup(slot->havePlayerObj, "Avatar");
  T::Place(avatar, {0, 60}, {160, 160});
  slot->avatarImg = avatar->AddComponent<Image>();
  Ref<GameObject> flag = AddGroup(slot->havePlayerObj, "Flag");
  T::Place(flag, {120, 125}, {45, 30});
  slot->regionImg = flag->AddComponent<Image>();
  // The flag takes no presses, so it cannot block a button that lies beneath it.
  slot->regionImg->raycastTarget = false;
  slot->nameTxt = AddLabel(slot->havePlayerObj, "Name", Str(""), true);
  Placed(slot->nameTxt, {0, -60}, {340, 40}, 26);
  slot->levelTxt = AddLabel(slot->havePlayerObj, "Level", Str(""), false);
  Placed(slot->levelTxt, {-85, -115}, {160, 36}, 22);
  slot->rankTxt = AddLabel(slot->havePlayerObj, "Rank", Str(""), false);
  Placed(slot->rankTxt, {85, -115}, {160, 36}, 22);
  slot->profileBtn = T::AddButton(slot->havePlayerObj, "Profile", Str(""));
  T::Place(slot->profileBtn->GetGameObject(), {0, 60}, {160, 160});
  // Fully transparent, and of the same place and size as the avatar, so the picture shows through
  // while the button receives the press.
  slot->profileBtn->GetComponent<Image>()->color = Color(0, 0, 0, 0);
  // A new slot starts on its empty side until SetInfo is first called.
  slot->havePlayerObj->SetActive(false);
  return slot;
}

Ref<Dropdown> AddDropdown(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> g = AddGroup(parent, name);
  g->AddComponent<Image>();
  Ref<Dropdown> d = g->AddComponent<Dropdown>();
  d->captionText = LayerTemplates::AddText(g, "Label", Str(""));
  RectTransform* caption = RectTransform::Of(d->captionText->GetTransform().Get());
  caption->Stretch();
  // Leaves 12 units free at both sides of the text. CurrencyBefore later replaces the left one to
  // make room for an icon.
  caption->SetOffsetMin({12, 0});
  caption->SetOffsetMax({-12, 0});
  LayerTemplates::Style(d->captionText, 24, Color::White(), TextAnchor::MiddleLeft);
  return d;
}

// A word over a drop-down, at its left, that says what its choice is.
void CaptionOver(const Ref<Dropdown>& d, const Str& caption) {
  // The size is read from the drop-down, so it must have been placed before this is called. At a
  // height of 70 the caption's centre is 35 + 18 = 53 above the middle, which leaves 3 units
  // between its lower edge and the box.
  const Vector2 size = RectTransform::Of(d->GetTransform().Get())->SizeDelta();
  Ref<Text> t = LayerTemplates::AddText(d->GetGameObject(), "Caption", caption);
  LayerTemplates::Place(t->GetGameObject(), {0, size.y / 2 + 18}, {size.x, 30});
  LayerTemplates::Style(t, 20, Color::White(), TextAnchor::MiddleLeft);
  t->raycastTarget = false;
}

// The icon of the currency a drop-down's amounts are in, at its left, the chosen amount after it.
void CurrencyBefore(const Ref<Dropdown>& d, const std::string& icon) {
  // Like CaptionOver, this needs a placed drop-down, and its caption text must exist too. At a
  // width of 280 the icon's centre is at -140 + 32 = -108, so its right edge is 52 from the left
  // side and the text starts at 60.
  const Vector2 size = RectTransform::Of(d->GetTransform().Get())->SizeDelta();
  Ref<Image> image = LayerTemplates::AddPanel(d->GetGameObject(), icon, Color::White());
  image->raycastTarget = false;
  LayerTemplates::Place(image->GetGameObject(), {-size.x / 2 + 32, 0}, {40, 40});
  RectTransform::Of(d->captionText->GetTransform().Get())->SetOffsetMin({60, 0});
}

}  // namespace

void E_LLobby::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LLobby");
  // Makes a second call do nothing. The function below is handed over and builds the tree when the
  // template is asked for, so the texts it looks up are read at that time.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LLobby");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", kPanel)->GetTransform().Get())->Stretch();
    Ref<::C_LLobby> screen = root->AddComponent<::C_LLobby>();
    screen->configFile = std::make_shared<ChatPanelConfigFile>();
    using T = LayerTemplates;
    // The left half: the two members over the match settings and the buttons; the right half
    // the team's chat.
    Ref<GameObject> slots = AddGroup(root, "Slots");
    T::Place(slots, {-500, 190}, {800, 360});
    // The order is the slot index that InitPlayerInLobby uses. Each slot is 360 wide and the
    // centres are 400 apart, which leaves a gap of 40.
    screen->PlayerInLobbys = {AddSlot(slots, "Slot0", -200), AddSlot(slots, "Slot1", 200)};
    screen->friendReadyObj = AddGroup(slots, "Ready");
    T::Place(screen->friendReadyObj, {200, -190}, {200, 30});
    // Hidden until RoomReady finds that the hub reports the room as ready.
    screen->friendReadyObj->SetActive(false);
    screen->ModeDropdown = AddDropdown(root, "Mode");
    // The order of these two is fixed by ModeDropdownChanged, which takes index 0 as solo with a
    // friend.
    screen->ModeDropdown->AddOptions({"Solo with a friend", "Team deathmatch"});
    screen->BetDropdown = AddDropdown(root, "Bet");
    screen->WeaponDropdown = AddDropdown(root, "Weapon");
    T::Place(screen->ModeDropdown->GetGameObject(), {-740, -100}, {320, 70});
    T::Place(screen->BetDropdown->GetGameObject(), {-410, -100}, {280, 70});
    T::Place(screen->WeaponDropdown->GetGameObject(), {-120, -100}, {260, 70});
    // The bet is an amount of cash, the weapon choice a bare number of the list's: each says what
    // it is.
    CurrencyBefore(screen->BetDropdown, "CashIcon");
    CaptionOver(screen->WeaponDropdown, UITextContent::GetI2(Str("ui_weapon")));
    screen->startButton = T::AddButton(root, "Start", ButtonContent::Start());
    // Kept on its own because InitPlayerInLobby changes the label between Start, Ready and Cancel.
    screen->startText = screen->startButton->GetComponentInChildren<Text>(true);
    T::Place(screen->startButton->GetGameObject(), {-440, -420}, {400, 100});
    T::Style(screen->startText, 34, Color::White());
    screen->arsenalButton = T::AddButton(root, "Arsenal", UITextContent::GetI2(Str("Arsenal")));
    T::Place(screen->arsenalButton->GetGameObject(), {-720, -260}, {260, 80});
    screen->questButton = T::AddButton(root, "Quest", UITextContent::GetI2(Str("Quest")));
    T::Place(screen->questButton->GetGameObject(), {-440, -260}, {260, 80});
    Ref<GameObject> chat = AddGroup(root, "Chat");
    T::Place(chat, {480, -40}, {860, 900});
    chat->AddComponent<Image>()->color = Color(0.12f, 0.15f, 0.17f, 1);
    chat->GetComponent<Image>()->raycastTarget = false;
    screen->chatInput = AddInput(chat, "Input");
    T::Place(screen->chatInput->GetGameObject(), {-90, -400}, {640, 70});
    screen->chatInput->GetGameObject()->GetComponent<Image>()->color = Color(0.1f, 0.12f, 0.16f, 1);
    for (const Ref<Text>& typed : {screen->chatInput->textComponent, screen->chatInput->placeholder})
      T::Style(typed, 24, Color::White(), TextAnchor::MiddleLeft);
    screen->sendButton = T::AddButton(chat, "Send", UITextContent::GetI2(Str("ui_send")));
    T::Place(screen->sendButton->GetGameObject(), {330, -400}, {160, 70});
    Ref<GameObject> lines = AddGroup(chat, "Lines");
    T::Place(lines, {0, 60}, {820, 720});
    lines->AddComponent<RectMask2D>();
    auto list = lines->AddComponent<LoopingList<PlayerChatElementInfo>>();
    list->content = AddGroup(lines, "Content");
    list->spacing = 10;
    // The scroll bar runs down the conversation's right edge.
    list->verticalScrollbar = AddEdgeScrollbar(lines);
    // The rows are made from the chat screen's balloon template by its name, so that template must
    // be registered before lines are drawn.
    list->rowTemplateName = ::E_LUIChat::BalloonTemplate();
    screen->m_scrollRect = list;
    screen->m_scrollbar = list->verticalScrollbar;
    screen->openButton = T::AddButton(root, "OpenFriends", UITextContent::GetI2(Str("ui_friend")));
    T::Place(screen->openButton->GetGameObject(), {-160, -260}, {260, 80});
    // The friends to invite, in a panel over the whole lobby.
    screen->listFriendObj = AddGroup(root, "Friends");
    T::Place(screen->listFriendObj, {0, -40}, {1700, 860});
    screen->listFriendObj->AddComponent<Image>()->color = kPanel;
    screen->closeButton = T::AddButton(screen->listFriendObj, "Close", Str("X"));
    T::Place(screen->closeButton->GetGameObject(), {800, 380}, {70, 70});
    Ref<GameObject> invites = AddGroup(screen->listFriendObj, "Invites");
    T::Place(invites, {0, -40}, {1600, 740});
    invites->AddComponent<RectMask2D>();
    screen->scrollView = MakeLeaderBoardList(invites, MakeFriendRow(invites));
    // Closed at first; ShowFriendList opens it and fills its rows.
    screen->listFriendObj->SetActive(false);
    Ref<::E_LLobby> entity = root->AddComponent<::E_LLobby>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}

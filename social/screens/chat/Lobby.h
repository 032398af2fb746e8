#pragma once
// The team lobby "E_LLobby": the player's group on the realtime hub (the host and one member),
// the host's mode, bet and weapon choices, the member's ready mark, the start of the match
// search, the lobby chat and the invite list.
//
// The lobby keeps no group state: the roster, the ready flag and the mode are the hub client's,
// read again on each of its lobby notices. Main loop only; the friend, leaderboard and player
// look-up reads run on workers and come back on the main loop while the screen exists. Without
// a hub client (offline) the lobby shows what it has and sends nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "social/ChatRecords.h"
#include "social/screens/PlayerListViews.h"
#include "social/screens/SocialLists.h"
#include "social/screens/chat/Chat.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class Dropdown;
class SignalRManager;
struct ChatPanelConfigFile;

class SocketI_LLobby : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LLobby
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LLobbyRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LLobby : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LLobby
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LLobbyRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The match-making screen's incoming set: the layer's queries and nothing of its own.
class SocketI_Matchmaking : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_Matchmaking
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// One player slot of the lobby. Every view is optional.
class PlayerInLobby : public UiBehaviour {
 public:
  Ref<Image> avatarImg, regionImg;
  Ref<Text> nameTxt, levelTxt, rankTxt;
  Ref<Button> profileBtn, friendListBtn;
  Ref<GameObject> noPlayerObj, havePlayerObj;
  // The profile button: the slot's player and the touch point in viewport coordinates.
  VelmorFW::EventDriven::TED_VoidMessage<social_screens::Player, Vector3> ShowPopupListButton;
  VelmorFW::EventDriven::TED_VoidMessage<> ShowFriendList;
  social_screens::Player playerInfo;

  // The slot's player, or none for an empty slot.
  void SetInfo(social_screens::Player player);
  void profileBtn_Click();
  void friendListBtn_Click();

 protected:
  void Start() override;
  void OnDestroy() override;
};

class C_LLobby : public VMF_UIComponent {
 public:
  using Player = social_screens::Player;
  using Players = social_screens::Players;
  using ModeType = ::Korvane::ConfigData::Enums::ModeType;
  // The mode values the lobby plays.
  static constexpr int32_t kSoloWithFriend = 3;
  static constexpr int32_t kTeamDeathMatchPVP = 4;
  // The chat rate window, in seconds of game time.
  static constexpr float kChatWindowSeconds = 60;

  Ref<SocketI_LLobby> SocketI = New<SocketI_LLobby>();
  Ref<SocketO_LLobby> SocketO = New<SocketO_LLobby>();
  // The look handed to each chat line.
  std::shared_ptr<ChatPanelConfigFile> configFile;
  // The chat area: the lines as balloons, the newest at the bottom.
  Ref<LoopingList<PlayerChatElementInfo>> m_scrollRect;
  Ref<Scrollbar> m_scrollbar;
  // The invite list.
  Ref<LeaderBoardScrollView> scrollView;
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  Ref<Text> startText;
  Ref<Button> arsenalButton, startButton, sendButton, closeButton, openButton, questButton;
  Ref<InputField> chatInput;
  std::vector<Ref<PlayerInLobby>> PlayerInLobbys;
  Ref<GameObject> listFriendObj, friendReadyObj;
  // Mode options are the template's: option 0 is solo with a friend, any other team deathmatch.
  Ref<Dropdown> ModeDropdown, BetDropdown, WeaponDropdown;
  Players AllFriend = NewList<Player>();
  Players Anonymous = NewList<Player>();
  std::vector<PlayerChatElementInfo> m_chatTempElementInfoList;
  Ref<social_screens::RS::GetAccountResponseData> MyPlayerData;
  Ref<social_screens::RS::GetFriendResponseData> GetFriendResponseData;
  Ref<social_screens::RS::GetLeaderboardResponseData> LeaderboardFriend;
  float ChatCount = 0;
  float ChatTime = 0;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The lobby lines the hub client kept while no lobby listened.
  void Init();
  void InitAccountInfo();
  void OnLobbyInfoChange();
  void InitPlayerInLobby();
  void RoomReady();
  void InitConfigInLobby() { RoomReady(); }

  void StartButtonClicked();
  void StartHandle();
  bool ValidateStart(int32_t& levelRequire) const;
  Str GetModeName() const;
  // A team battle without a partner, once the player confirmed it.
  void StartAction();
  void ArsenalButtonClicked();
  void QuestButtonClicked();
  void ShowFriendList();
  void CloseButtonClicked();
  void ShowFriend();
  void ShowAllFriend();

  void SendButtonClicked();
  void SendButtonClicked(Str message);
  bool CheckSend();

  void ModeDropdownChanged(int modeIndex);
  void BetDropdownChanged(int betIndex);
  void WeaponDropdownChanged(int weaponIndex);

  void OnChatLobbyReceiveInfo(::ChatReceiveInfo chat);
  void AddNewMessage(const ::ChatReceiveInfo& chatReceiveInfo);
  // Shows the kept chat lines in the chat area, scrolled to the newest.
  void ShowChatLines();

  void HandleAddFriend(Ref<social_screens::RQ::AddFriendRequestData> request);
  void AddFriendDuo(Ref<social_screens::RQ::AddFriendRequestData> request);
  void AddFriendSolo(Ref<social_screens::RQ::AddFriendRequestData> request);
  void HandleViewProfile(Player player, Vector3 position);
  void OnFriendChange(Players friends, Player player, bool friendAllNtf);

  void GetFriend();
  void GetLeaderboarFriend();
  void GetAnonymous(Str userId, int32_t index);
  void OnGetFriendSuccess(social_screens::Answer<social_screens::RS::GetFriendResponseData> answer);
  void OnGetLeaderboardFriendSuccess(social_screens::Answer<social_screens::RS::GetLeaderboardResponseData> answer);
  void OnGetAnonymousSuccess(Players found, Str userId, int32_t index);

  // Display names in the culture's order.
  static int CompareTo(const Player& a, const Player& b);
  // Whether the hub client knows the account as online (the invite list shows only those).
  bool IsOnline(const Str& accountId) const;
  // The account record and its account info are known.
  bool MyPlayerNotNull() const;
  // A slot's player is forwarded as the player action popup.
  void ForwardPopupListButton(Player player, Vector3 position);

 private:
  std::shared_ptr<SignalRManager> Hub() const;
  int32_t HubMode() const;
  bool IsMember() const;
  bool OthersPresent() const;
  void SetSlot(size_t index, Player player);
  void LinkHub();
  void UnlinkHub();

  // The hub client whose lobby notices the screen hears while it exists.
  std::weak_ptr<SignalRManager> hub_;
};

class E_LLobby : public E_VMF_UI_Layer {
 public:
  Ref<::C_LLobby> C_LLobby;
  void SocketLink() override;
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

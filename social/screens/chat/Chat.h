#pragma once
// The chat screen "E_LUIChat": four conversations, one per tab (1 global, 2 region, 3 a friend,
// 4 a player who is not a friend), fed by the hub client's cached and arriving lines; a side list
// of partners on the private tabs; and the send line, which goes through the word filter and the
// hub client's spam rule and echo.
//
// Main loop only. Without a hub client (offline) the screen says that the chat needs the
// connection and sends nothing; the input is kept. The main menu carries the same chat in its
// content (E_LUIChat::RegisterOnMainMenu).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/Censor.h"
#include "framework/VMF_Component.h"
#include "social/ChatRecords.h"
#include "social/screens/FacebookManager.h"
#include "social/screens/SocialLists.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class C_LMainMenu;
class SignalRManager;
class FriendChatScrollView;
class RectTransform;
class Scrollbar;
struct ChatPanelConfigFile;
template <class Record>
class LoopingList;

class SocketI_LUIChat : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LUIChat
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LUIChatRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LUIChat : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LUIChat
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LUIChatRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// One balloon of a conversation.
struct PlayerChatElementInfo {
  bool showAvatar = true;  // the sender's avatar, name and flag are drawn
  bool left = false;       // someone else's line
  bool unsent = false;     // an own line the hub did not take
  Str text;
  float bornTime = 0;
  DateTime getTime;
  social_screens::Player playerInfo;
  std::shared_ptr<ChatPanelConfigFile> configFile;  // the balloon's look; none: not drawn
  // A press on another player's balloon: the player and the touch point.
  VelmorFW::EventDriven::Delegate<void(social_screens::Player, Vector3)> ShowPopupListButton;
};

class C_LUIChat : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LUIChat, StackQuery::GetLayer>;
  using Lines = std::vector<PlayerChatElementInfo>;
  // A conversation keeps at most this many balloons while the screen is open.
  static constexpr size_t kMaxLines = 500;

  Ref<SocketI_LUIChat> SocketI = New<SocketI_LUIChat>();
  Ref<SocketO_LUIChat> SocketO = New<SocketO_LUIChat>();
  // The balloons' look; the screen writes its width by tab.
  std::shared_ptr<ChatPanelConfigFile> configFile;
  std::string chatElementName;           // the balloon row's template
  Ref<FriendChatScrollView> scrollView;  // the partner list of tabs 3 and 4
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  Ref<Button> sendButton;
  Ref<Text> leftTitleText, rightTitleText, networkErrorTxt;
  Ref<InputField> chatInput;
  Ref<Toggle> AllBtn, RegionBtn, FriendBtn, AnonymousBtn;
  Ref<GameObject> AllNtfImg, RegionNtfImg, FriendNtfImg, AnonymousNtfImg;
  // The line list's rectangle; its lower-left offset makes room for the partner list.
  RectTransform* ScrollViewRectTransform = nullptr;
  // The word list of the filter, one word a line.
  Str badWordsFile;
  Str FacebookID = "";
  int32_t RefreshAmount = 8;
  Ref<LoopingList<PlayerChatElementInfo>> loopVerticalScrollRect;
  Ref<GameObject> ChatContent;
  bool isFromFriendLayer = false;
  int32_t m_photoSize = 0, m_width = 0;
  Ref<Scrollbar> m_scrollbar;
  Ref<LoopingList<PlayerChatElementInfo>> m_scrollRect;

  Lines m_chatAllElementInfoList, m_chatRegionElementInfoList, m_chatFriendElementInfoList,
      m_chatAnonymousElementInfoList, m_chatTempElementInfoList;
  List<Str> FriendIDs = NewList<Str>();
  Ref<social_screens::RS::GetFriendResponseData> GetFriendResponseData;
  Ref<social_screens::RS::GetLeaderboardResponseData> LeaderboardFriend;
  Ref<social_screens::RS::GetAccountResponseData> AccountInfo;
  // The answer of the last social-network link.
  social_screens::Answer<social_screens::RS::LinkDeviceToSocialResponseData> LinkDeviceToFacebook;
  social_screens::Players AllFriend;     // null until the friend list is known
  social_screens::Players AllAnonymous;  // null until the partners' profiles are known
  std::vector<::ChatReceiveInfo> chatList;
  Str sendWho = "None";
  Str myRegion = "None";
  Str friendId = "", anonymousId = "";
  std::vector<std::string> friendIds, anonymousIds;
  std::vector<Str> badWords;
  std::unique_ptr<Censor> censor;
  int32_t toggleActive = -1;
  bool firstChat = false;
  bool resetTemp = false;
  std::vector<LeaderBoardCellDto> cellData;

  // Where the line list sits on the public tabs and, beside the partner list, on the private ones.
  static constexpr float kLinesLeftPublic = 0, kLinesLeftPrivate = 461, kLinesBottom = 135;
  // Scrolling to a new line, in pixels a second.
  static constexpr float kNewLineSpeed = 500;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void InitValueRequire(Str accountId, int32_t chatType);
  void SetChatType(int32_t chatType);
  void SetChatAccountId(Str accountId);
  void ShowAllChat(bool on);
  void ShowRegionChat(bool on);
  void ShowFriendChat(bool on);
  void ShowAnonymousChat(bool on);
  void SendButtonClicked();
  // In a right-to-left language the typed line is shaped for display once its edit ends.
  void ShapeInput(const Str& text);
  void ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew);
  void OnFriendChange(social_screens::Players friends, social_screens::Player player, bool flag);
  void OnFacebookID(Str facebookID, Str email);
  void OnFriendID(List<Str> ids);
  // The device link's answer (none when it failed), on the main loop.
  void OnDeviceLinked(DeviceLink::LinkAnswer answer);
  int32_t GetToggleActive() const;
  // The word list from badWordsFile, and the filter over it.
  void UpdateBadWord();
  // Every shown balloon takes the current width again.
  void UpdateLayout();
  // The line list's content back at its resting place: its anchored height equal to its own
  // height, its horizontal place kept.
  void ResetContent();
  // One frame later the line list is filled again from its newest line (for the layout's bindings).
  Routine DelayUpdate();

  // What the screen shows, for its readers: the visible balloons and the partner rows.
  const Lines& VisibleLines() const { return m_chatTempElementInfoList; }

  void HandleFriendChat(social_screens::Player player, Vector3 position);
  void HandleAnonymousChat(social_screens::Player player, Vector3 position);
  void OnGetFriend(social_screens::Answer<social_screens::RS::GetFriendResponseData> answer);
  void OnFindAnonymous(social_screens::Players found);
  void OnLeaderboardFriend(social_screens::Answer<social_screens::RS::GetLeaderboardResponseData> answer);
  // A press on another player's balloon: that player's action popup at the touch point.
  void ShowPopupListButton(social_screens::Player player, Vector3 position);

 private:
  // After the friends' ids and the device link's answer: the social rows, when the link was taken.
  void GoOnWithFriends();
  DeviceLink deviceLink_;
  void Init();
  void FirstFrame();
  void InitAccountInfo();
  void IsConnectFacebook();
  void RequestFriends();
  void RequestAnonymous();
  void RequestLeaderboardFriend();
  void ShowAllFriend();
  void ShowFriend(const social_screens::Players& friends, bool isFriend, bool updateFirst);
  void ReSetTemp();
  void Rebuild();
  // The line list's fills: in place, from the first line, and in place then on to the newest.
  void SetItems();
  void Refresh();
  void RefillCells();
  void NewItemAtStart();
  void AddNewMessage(const ::ChatReceiveInfo& chat, bool forceUpdate);
  void AllNtf(bool on);
  void RegionNtf(bool on);
  void FriendNtf(bool add, const std::string& id);
  void AnonymousNtf(bool add, const std::string& id);
  void RefreshBadges();
  void Tab(int32_t tab);
  Routine ResetContentLater();
  Lines* ListOf(int32_t chatType);
  std::shared_ptr<SignalRManager> Hub() const;

  bool started_ = false;
  bool stopNextFrame_ = false;
  bool listening_ = false;
  // The main menu this chat is embedded in, if any.
  std::weak_ptr<::C_LMainMenu> menu_;
};

class E_LUIChat : public E_VMF_UI_Layer {
 public:
  Ref<::C_LUIChat> C_LUIChat;
  Ref<::C_FacebookManager> C_FacebookManager;
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();
  // The balloon row of a chat line (registered on first use), shared with the lobby's chat.
  static const char* BalloonTemplate();
  // The same chat embedded in the main menu's content, set up and brought back to the global
  // conversation by the menu's own messages; main loop only, before the menu scene loads.
  static void RegisterOnMainMenu();
};

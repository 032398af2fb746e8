#pragma once
// The friends screen "E_LFriend": five tabs (all friends, in-game friends, social-network friends,
// requests, add friends), the search, friend requests and their answers (one or all), removing a
// friend and opening a friend chat. Every change is made on the game server first (through the
// data manager) and then announced to the other player as a hub private message, on which that
// player's client reloads its friend list.
//
// Main loop only; the server calls run on workers and come back on the main loop while the screen
// exists. Without a hub client (offline) the screen says that friends need the connection.
#include <cstdint>
#include <memory>

#include "framework/VMF_Component.h"
#include "social/screens/FacebookManager.h"
#include "social/screens/PlayerListViews.h"
#include "social/screens/SocialLists.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class IBattleClient;

class SocketI_LFriend : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LFriend
#define SHOREHOLD_UI_ROWS "social/screens/friends/SocketI_LFriendRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LFriend : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LFriend
#define SHOREHOLD_UI_ROWS "social/screens/friends/SocketO_LFriendRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LFriend : public VMF_UIComponent {
 public:
  Ref<SocketI_LFriend> SocketI = New<SocketI_LFriend>();
  Ref<SocketO_LFriend> SocketO = New<SocketO_LFriend>();
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  Ref<FriendScrollView> scrollView;
  Ref<InputField> SearchInput;
  Ref<Button> ConnectFacebookBtn, SearchBtn, InviteBtn;
  Ref<Toggle> AllBtn, InGameBtn, FacebookBtn, FriendRequestBtn, AddFriendBtn;
  Ref<GameObject> FacebookPnl, FriendRequestNtfImg, FriendAllNtfImg;
  Ref<Text> titleTxt, friendOnlineTxt, totalRequestTxt, offlineTxt;
  Ref<Image> onlineStatusImg;
  Ref<Button> acceptAllBtn, declineAllBtn;
  Str FacebookID = "";
  List<Str> FriendIDs = NewList<Str>();
  Ref<social_screens::RS::GetFriendResponseData> GetFriendResponseData;
  Ref<social_screens::RS::SearchFriendResponseData> SearchFriendResponseData;
  Ref<social_screens::RS::GetLeaderboardResponseData> LeaderboardFriend;
  Ref<social_screens::RS::GetAccountResponseData> MyPlayerData;
  // The answer of the last social-network link.
  social_screens::Answer<social_screens::RS::LinkDeviceToSocialResponseData> LinkDeviceToFacebook;
  social_screens::Players AllFriend;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ShowAllFriend(bool isActive);
  // Rebuilds the merged all-friends list from the held answers, and shows it on the all-friends tab.
  void RebuildAllFriend();
  void ShowInGameFriend(bool isActive);
  void ShowFacebookFriend(bool isActive);
  void ShowFriendRequest(bool isActive);
  void ShowSearchFriend(bool isActive);
  // `tabType`: 0 all friends (the online counter), 1 requests (the request counter), other: none.
  void ShowFriend(social_screens::Players friends, int32_t tabType, bool updatePosition);
  int32_t GetActiveTab() const;
  social_screens::Players GetAllFriend() const { return AllFriend; }

  void HandleAddFriend(Ref<social_screens::RQ::AddFriendRequestData> request);
  void HandleUnFriend(Ref<social_screens::RQ::UnFriendRequestData> request);
  void HandleChatWithFriend(Str accountId);
  void HandleViewProfile(social_screens::Player player, Vector3 position);
  // Invites a friend to a duo over the hub, when both meet the duo rules.
  void AddFriendDuo(Ref<social_screens::RQ::AddFriendRequestData> requestData);
  // A battle being joined closes the screen.
  void OnJoinedBattle(bool newRoom);
  void AddFriend(Ref<social_screens::RQ::AddFriendRequestData> request);
  void UnFriend(Ref<social_screens::RQ::UnFriendRequestData> request);
  void SearchFriend();
  void GetFriend();
  void AcceptAll();
  void DeclineAll();
  void ConnectFacebook();
  void ShowInvite();
  bool IsConnectFacebook(bool isShow);
  void OnFacebookID(Str facebookID, Str email);
  void OnFriendID(List<Str> friendID);
  // The device link's answer (none when it failed), on the main loop.
  void OnDeviceLinked(DeviceLink::LinkAnswer answer);
  void OnFriendChange(social_screens::Players friends, social_screens::Player player, bool friendAllNtf);
  void OnSearchFriendChange(social_screens::Players friends, social_screens::Player player);
  void ShowFriendAllNtf(bool active);

  // The answers, on the main loop.
  void OnAddFriend(social_screens::Answer<social_screens::RS::AddFriendResponseData> answer);
  void OnUnFriend(social_screens::Answer<social_screens::RS::UnFriendResponseData> answer);
  void OnGetFriend(social_screens::Answer<social_screens::RS::GetFriendResponseData> answer);
  void OnSearch(social_screens::Answer<social_screens::RS::SearchFriendResponseData> answer);
  void OnLeaderboardFriend(social_screens::Answer<social_screens::RS::GetLeaderboardResponseData> answer);
  void OnCallFailed();

 private:
  // After the friends' ids and the device link's answer: the social rows, when the link was taken.
  void GoOnWithFriends();
  DeviceLink deviceLink_;
  void InitAccountInfo();
  void Title(const Str& text);
  // Moves the tab's title to `pos` in its anchor (the add tab's stands lower than the lists').
  void SetTitleTextPos(Vector3 pos);
  Ref<Transform> titleTextTrans;
  void ShowRequests();
  void ShowInGame();
  void ShowFacebookTab();
  void ShowSearchResult();
  social_screens::Players WithState(::Korvane::ConfigData::Enums::FriendType state) const;
  void GetLeaderboarFriend(bool showAllFriend);

  // The game client whose joined-battle notice the screen hears while linked.
  std::weak_ptr<IBattleClient> battle_;
  bool started_ = false;
  bool showAllAfterSocial_ = true;
  // The requests whose answers are awaited, by what they asked (the answer names no receiver).
  Ref<social_screens::RQ::AddFriendRequestData> pendingAdd_;
  Ref<social_screens::RQ::UnFriendRequestData> pendingUn_;
};

class E_LFriend : public E_VMF_UI_Layer {
 public:
  Ref<::C_LFriend> C_LFriend;
  Ref<::C_FacebookManager> C_FacebookManager;
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();
};

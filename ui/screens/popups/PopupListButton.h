#pragma once
// The list-button popup: the actions on one player, opened next to the spot that was touched (a
// lobby slot, a chat line, a friend or leaderboard row). It shows the buttons that fit the local
// player's relation to the target: profile, friend request, accept or refuse, chat, unfriend.
// Friend requests and removals go to the server through the router and are then announced to the
// other player over the realtime hub. While it exists, a room is not rejoined.
#include <memory>

#include "engine/math/Math.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class Button;
class Camera;
class GameObject;
class Text;

class SocketO_LPopupListButton : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupListButton
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupListButtonRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupListButton : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupListButton
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupListButtonRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupListButton : public VMF_UIComponent {
 public:
  using Player = Ref<services_detail::CM::PlayerInfoLeaderboard>;
  using Players = List<Player>;
  using Account = Ref<services_detail::RS::GetAccountResponseData>;

  Ref<SocketI_LPopupListButton> SocketI = New<SocketI_LPopupListButton>();
  Ref<SocketO_LPopupListButton> SocketO = New<SocketO_LPopupListButton>();
  Ref<Button> CloseButton;
  Ref<Button> CloseButton2;
  Ref<Button> AddFriendButton;
  Ref<Button> ProfileButton;
  Ref<Button> PlayWithFriendButton;
  Ref<Button> SoloWithFriendButton;
  Ref<Button> InviteToLobbyButton;
  Ref<Button> ChatButton;
  Ref<Button> UnFriendButton;
  Ref<Button> AceptButton;
  Ref<Button> CancelButton;
  Ref<Button> KickButton;
  Ref<Button> WaitingFriendConfirm;
  // The panel of the buttons, moved next to the touch.
  Ref<GameObject> ContentHolder;
  // The size of the area the touch's viewport position maps into.
  Vector2 v2Size{};
  // The target's name, shown as it is (never read as markup).
  Ref<Text> playerName;
  Account myPlayerInfo;
  Player playerInfo;
  Ref<Camera> CurentCam;

  void OnComponentAwake() override {}
  void SocketLink() override;
  // The first frame: the rejoin condition, the name, the buttons' handlers.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The target (the data layer's record of it when it has one) at a viewport position.
  void Init(Player player, Vector3 position);
  void ShowListButton();

  void MyPlayerView();
  void NoFriendView();
  void PendingFriendView();
  void RequestFriendView();
  void FriendView();
  void FriendView_Online(bool unfriend);
  void FriendView_Offline(bool unfriend);
  void FriendView_Playing(bool unfriend);
  void FacebookView();

  void HandleCloseButtonClick();
  void HandleAddFriendButtonClick();
  void HandleOtherProfileButtonClick();
  void HandleChatButtonClick();
  void HandleUnFriendButtonClick();
  void HandleAceptButtonClick();
  void HandleCancelButtonClick();
  void HandleWaitingFriendConfirm();
  void HandleWaitingFriendConfirmClose();
  void UnfriendAction();
  // The lobby actions (no view shows their buttons; their handlers are wired all the same).
  void HandleKickButtonClick();
  void KickAction();
  void HandleInviteToLobbyButtonClick();
  void HandleSoloWithFriendButtonClick();
  void HandlePlayWithFriendButtonClick();
  // Whether the solo map's package is here and current; when not, its download is asked with the
  // solo request to follow.
  bool CheckAssetBundle();
  void OnSoloWithFriend();

  // Friend changes only make the player they carry the target; the view is not redrawn.
  void OnFriendChange(Players list, Player player, bool friendAllNtf);
  void OnSearchFriendChange(Players list, Player player);

  // Always false: no room is rejoined while the popup exists.
  bool ConditionRejoinRoom() { return false; }
  bool FeatureActive() const;
  bool PlayerNotNull() const { return static_cast<bool>(playerInfo); }
  bool MyPlayerNotNull() const;
  // The target in the hub's lobby group, the local player its host, the target a member after
  // the host.
  bool IsInLobby() const;
  bool IsHost() const;
  bool IsMember() const;

 private:
  using AddAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::AddFriendResponseData>;
  using UnAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::UnFriendResponseData>;
  void SetActive(const Ref<Button>& button, bool on);
  void View(bool add, bool profile, bool chat, bool unfriend, bool waiting);
  void ComingSoon(const Ref<Button>& button);
  void AddFriend(Ref<services_detail::RQ::AddFriendRequestData> request);
  void OnAddFriendSuccess(AddAnswer answer);
  void UnFriend(Ref<services_detail::RQ::UnFriendRequestData> request);
  void OnUnFriendSuccess(UnAnswer answer);
  void OnCallError();
  void MoveCamOnPrefileClick(bool moveOut, float delayTime);
  bool IsMe(const Player& player) const;
  // Fits the panel to the shown buttons and places it beside the last touch, inside the layer.
  void PlacePanel();

  Vector3 position_{};
  Str pendingFriend_;
  bool rejoinGuarded_ = false;
};

class E_LPopupListButton : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupListButton> C_LPopupListButton;
  void SocketLink() override { C_LPopupListButton = GetComponent<::C_LPopupListButton>(); }
  // The popup's layer template, "Layers/E_LPopupListButton" (once per engine).
  static void RegisterTemplate();
};

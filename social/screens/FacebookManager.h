#pragma once
// The social-network link component that the chat, friends and leaderboard layers carry beside
// their own screen: the screen asks it for the player's social-network identity and friends.
// There is no social-network sign-in in this system, so it accepts the request and answers
// nothing; the screens stay without social-network data.
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class SocketO_FacebookManager : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/SocketO_FacebookManagerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FacebookManager : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class C_FacebookManager : public VMF_UIComponent {
 public:
  Ref<SocketI_FacebookManager> SocketI = New<SocketI_FacebookManager>();
  Ref<SocketO_FacebookManager> SocketO = New<SocketO_FacebookManager>();

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The request for the identity and the friends' ids: no sign-in here, so no answer.
  void GetFriendList() {}
};

// Links a screen's request and handlers to the link component of its layer, and undoes it.
template <class Screen>
void LinkFacebook(const Ref<Screen>& screen, const Ref<C_FacebookManager>& fb) {
  using VelmorFW::EventDriven::Bind;
  if (!screen || !fb) return;
  screen->SocketO->GetFriendID->AddListener(Bind<&C_FacebookManager::GetFriendList>(fb.Get()));
  fb->SocketO->FacebookID->AddListener(Bind<&Screen::OnFacebookID>(screen.Get()));
  fb->SocketO->FriendID->AddListener(Bind<&Screen::OnFriendID>(screen.Get()));
}
template <class Screen>
void UnlinkFacebook(const Ref<Screen>& screen, const Ref<C_FacebookManager>& fb) {
  using VelmorFW::EventDriven::Bind;
  if (!screen || !fb) return;
  if (screen->SocketO->GetFriendID)
    screen->SocketO->GetFriendID->RemoveListener(Bind<&C_FacebookManager::GetFriendList>(fb.Get()));
  if (fb->SocketO->FacebookID) fb->SocketO->FacebookID->RemoveListener(Bind<&Screen::OnFacebookID>(screen.Get()));
  if (fb->SocketO->FriendID) fb->SocketO->FriendID->RemoveListener(Bind<&Screen::OnFriendID>(screen.Get()));
}

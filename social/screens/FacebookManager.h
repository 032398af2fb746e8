#pragma once
// The social-network link component that the chat, friends and leaderboard layers carry beside
// their own screen: the screen asks it for the player's social-network identity and friends, and
// it asks the platform's social-network sign-in (`PlatformServices::GetSocialNetwork`). The answer
// comes back on the main loop while the component exists: the identity first, then the friends'
// ids. Without a sign-in installed, or when the player refuses, nothing is answered and the
// screens stay without social-network data.
#include <optional>

#include "framework/VMF_Component.h"
#include "services/ApiEnvelopes.h"
#include "services/SocialSignIn.h"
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

  // The request for the identity and the friends' ids. A request while one is under way waits
  // for the same answer.
  void GetFriendList();
  // The sign-in's answer, on the main loop.
  void OnSignedIn(std::optional<SocialNetwork::Identity> identity);

 private:
  bool asking_ = false;
};

// After the friends' ids arrived: whether a screen goes on to the social-network rows, by the
// answer of its device link (none: not linked from this screen, go on). A refused link stops; one
// refused because the social identity already belongs to another account offers to load that
// account instead.
template <class ConfirmMessage, class LinkAnswer>
bool SocialLinkAccepted(const LinkAnswer& link, ConfirmMessage& showPopupConfirm) {
  using ::Korvane::API::SharedData::Enums::ReturnCode;
  if (!link || link->ReturnCode == ReturnCode::OK) return true;
  if (link->ReturnCode == ReturnCode::AlreadyLinked) showPopupConfirm.Publish(PopupConfirmEnum::LoadOldAccount);
  return false;
}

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

#pragma once
// The social-network link component that the chat, friends and leaderboard layers carry beside
// their own screen: the screen asks it for the player's social-network identity and friends, and
// it asks the platform's social-network sign-in (`PlatformServices::GetSocialNetwork`). The answer
// comes back on the main loop while the component exists: the identity first, then the friends'
// ids. Without a sign-in installed, or when the player refuses, nothing is answered and the
// screens stay without social-network data.
#include <exception>
#include <memory>
#include <optional>

#include "config/gen/Forward.h"
#include "engine/io/Workers.h"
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

// A screen's link of this device to the signed-in social identity. The link is asked on a worker
// (never on the frame loop) while the screen keeps its loading overlay up, and its answer, or none
// when the call failed, reaches the screen's `OnDeviceLinked` on the main loop while the screen
// exists. The friends' ids the sign-in sends meanwhile wait for that answer, since whether the
// screen goes on with them depends on it.
class DeviceLink {
 public:
  using LinkAnswer = Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<
      Ref<::Korvane::API::SharedData::Models::ResponseData::LinkDeviceToSocialResponseData>>>;

  // Starts the link for the screen; false (and nothing asked) when one is already under way.
  template <class Screen>
  bool Start(Screen* screen, Str id, Str email) {
    using VelmorFW::EventDriven::Bind;
    using VelmorFW::EventDriven::Delegate;
    if (linking_ || !screen->SocketI || !screen->SocketI->LinkDeviceToSocial) return false;
    linking_ = true;
    auto call = std::make_shared<Call<Screen>>();
    call->screen = SelfRef(screen).Shared();
    call->in = screen->SocketI;
    call->id = std::move(id);
    call->email = std::move(email);
    Workers::Run(Delegate<LinkAnswer()>(Bind<&Call<Screen>::Run>(call)))
        .Then(Delegate<void(const LinkAnswer&)>(Bind<&Call<Screen>::Answered>(call)))
        .OnError(Delegate<void(std::exception_ptr)>(Bind<&Call<Screen>::Failed>(call)));
    return true;
  }
  // The friends' ids arrived: true when the screen goes on with them now, false when they wait
  // for the link's answer.
  bool FriendsArrived() {
    friendsWaiting_ = linking_;
    return !linking_;
  }
  // The link answered: true when friends' ids waited for it, which the screen now goes on with.
  bool Answered() {
    linking_ = false;
    const bool waited = friendsWaiting_;
    friendsWaiting_ = false;
    return waited;
  }

 private:
  template <class Screen>
  struct Call {
    std::weak_ptr<Screen> screen;
    decltype(Screen::SocketI) in;
    Str id, email;
    LinkAnswer Run() {
      return in->LinkDeviceToSocial->Call(id, email, ::Korvane::ConfigData::Enums::ConnectSocialType::Facebook);
    }
    void Answered(const LinkAnswer& answer) {
      if (std::shared_ptr<Screen> s = screen.lock(); s && !s->IsDestroyed()) s->OnDeviceLinked(answer);
    }
    void Failed(std::exception_ptr) { Answered(nullptr); }
  };
  bool linking_ = false, friendsWaiting_ = false;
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

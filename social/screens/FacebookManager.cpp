#include "social/screens/FacebookManager.h"

#include <memory>
#include <mutex>

#include "framework/TimeManager.h"

using VelmorFW::EventDriven::Bind;

namespace {

// One sign-in on its way (the service's answer holds it): the answer may come on any thread and
// is handed to the main loop, where it reaches the component only while that still exists.
struct SignInCall : std::enable_shared_from_this<SignInCall> {
  std::weak_ptr<VMF_UIComponent> owner;
  std::mutex m;
  bool answered = false;
  std::optional<SocialNetwork::Identity> identity;

  void Answered(std::optional<SocialNetwork::Identity> answer) {
    {
      std::lock_guard lock(m);
      if (answered) return;  // a service answering twice is heard once
      answered = true;
      identity = std::move(answer);
    }
    TimeManager::ExecuteOnMainThread(Bind<&SignInCall::Deliver>(shared_from_this()));
  }
  void Deliver() {
    std::optional<SocialNetwork::Identity> answer;
    {
      std::lock_guard lock(m);
      answer = std::move(identity);
    }
    auto fb = std::static_pointer_cast<C_FacebookManager>(owner.lock());
    if (fb && !fb->IsDestroyed()) fb->OnSignedIn(std::move(answer));
  }
};

}  // namespace

#define SHOREHOLD_UI_SET SocketO_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/SocketO_FacebookManagerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

void C_FacebookManager::SocketLink() { SocketO->GetFriendID->Register(Bind<&C_FacebookManager::GetFriendList>(this)); }

void C_FacebookManager::SocketUnlink() {
  if (SocketO->GetFriendID) SocketO->GetFriendID->UnRegister();
}

void C_FacebookManager::GetFriendList() {
  std::shared_ptr<SocialNetwork> network = PlatformServices::GetSocialNetwork();
  if (!network || asking_) return;
  asking_ = true;
  auto call = std::make_shared<SignInCall>();
  call->owner = SelfRef(this).Shared();
  network->SignIn(Bind<&SignInCall::Answered>(call));
}

void C_FacebookManager::OnSignedIn(std::optional<SocialNetwork::Identity> identity) {
  asking_ = false;
  if (!identity || identity->id.IsNullOrEmpty()) return;
  SocketO->FacebookID->Publish(identity->id, identity->email);
  // The screen may have closed on the identity.
  if (IsDestroyed() || !SocketO->FriendID) return;
  SocketO->FriendID->Publish(identity->friendIds ? identity->friendIds : NewList<Str>());
}

void C_FacebookManager::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

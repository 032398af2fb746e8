#include "app/OnlineHub.h"

#include <chrono>

#include "social/hub/SignalRManager.h"

namespace {

// Drives the hub client's timers once a frame.
class HubTicker : public Component {
 public:
  std::weak_ptr<SignalRManager> hub;

 protected:
  void Update() override {
    if (auto h = hub.lock()) h->Tick();
  }
};

}  // namespace

OnlineHub::OnlineHub(const std::string& server) {
  if (server.empty()) return;
  SignalRManager::Setup setup = SignalRManager::Setup::Defaults();
  // The headless frames run far ahead of the wall clock, and the hub's silences and waits (its
  // keep-alive, the reconnect's pacing) are the network's: on the frame clock a battle would take
  // a live connection for a dead one within seconds.
  setup.now = [start = std::chrono::steady_clock::now()] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  hub_ = std::make_shared<SignalRManager>(std::move(setup));
  SignalRHub::Install(hub_);
  SignInNotices::Install(hub_);
}

OnlineHub::~OnlineHub() {
  if (!hub_) return;
  SignInNotices::Install(nullptr);
  SignalRHub::Install(nullptr);
}

Ref<GameObject> OnlineHub::MakeTicker() const {
  if (!hub_) return nullptr;
  Ref<GameObject> ticker = GameObject::Create("HubTicker");
  GameObject::DontDestroyOnLoad(ticker);
  ticker->AddComponent<HubTicker>()->hub = hub_;
  return ticker;
}

#include "app/OnlineHub.h"

#include "social/hub/SignalRManager.h"

namespace {

// Drives the hub client's timers once a frame, for runs whose frames the menu driver steps.
class HubTicker : public Component {
 public:
  std::weak_ptr<SignalRManager> hub;

 protected:
  void Update() override {
    if (auto h = hub.lock()) h->Tick();
  }
};

}  // namespace

OnlineHub::OnlineHub(const std::string& server, bool ticked) {
  if (server.empty()) return;
  hub_ = std::make_shared<SignalRManager>(SignalRManager::Setup::Defaults());
  SignalRHub::Install(hub_);
  if (ticked) {
    ticker_ = GameObject::Create("HubTicker");
    GameObject::DontDestroyOnLoad(ticker_);
    ticker_->AddComponent<HubTicker>()->hub = hub_;
  }
}

OnlineHub::~OnlineHub() {
  if (ticker_) GameObject::Destroy(ticker_);
  if (hub_) SignalRHub::Install(nullptr);
}

void OnlineHub::Tick() {
  if (hub_) hub_->Tick();
}

/*
 * Builds the ads manager on a persistent object, gives it its service and lobby check, and
 * destroys that object unless it is already gone.
 */
#include "app/HeadlessAds.h"

#include "services/app/AdmobManager.h"
#include "social/hub/HubLobbyReadiness.h"

HeadlessAds::HeadlessAds() : service_(std::make_shared<ScriptedAdService>()) {
  holder_ = GameObject::Create("AdmobManager");
  GameObject::DontDestroyOnLoad(holder_);
  Ref<AdmobManager> ads = holder_->AddComponent<AdmobManager>();
  ads->service = service_;
  ads->lobby = std::make_shared<HubLobbyReadiness>();
}

HeadlessAds::~HeadlessAds() {
  if (holder_ && !holder_->IsDestroyed()) GameObject::Destroy(holder_);
}

#include "app/HeadlessAds.h"

#include "services/app/AdmobManager.h"

HeadlessAds::HeadlessAds() : service_(std::make_shared<ScriptedAdService>()) {
  holder_ = GameObject::Create("AdmobManager");
  GameObject::DontDestroyOnLoad(holder_);
  holder_->AddComponent<AdmobManager>()->service = service_;
}

HeadlessAds::~HeadlessAds() {
  if (holder_ && !holder_->IsDestroyed()) GameObject::Destroy(holder_);
}

#pragma once
// The headless device's advertising for as long as a HeadlessAds lives: the ads manager over the
// scripted ad service, on an object that survives scene loads, so the menus and the battles find
// it as they find it on a phone. No rewarded video is available until a script makes one so, and
// the screens answer as for a device without ads. Make it once the run's engine is up and before
// the menus boot, whose router links the manager's dialogs when it starts.
#include <memory>

#include "engine/core/Object.h"

class AdmobManager;
class ScriptedAdService;

class HeadlessAds {
 public:
  HeadlessAds();
  ~HeadlessAds();
  HeadlessAds(const HeadlessAds&) = delete;
  HeadlessAds& operator=(const HeadlessAds&) = delete;

 private:
  std::shared_ptr<ScriptedAdService> service_;
  Ref<GameObject> holder_;
};

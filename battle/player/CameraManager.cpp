#include "battle/player/CameraManager.h"

#include <memory>

#include "battle/flow/BulletCamera.h"
#include "framework/SoundManager.h"

namespace {
// The bullet camera as the battle's banners ask for it: whichever camera manager the scene has.
class CameraView : public BulletCameraView {
 public:
  bool Following() override {
    Ref<CameraManager> camera = CameraManager::Instance();
    return camera && camera->Enabled() && !camera->HitTarget;
  }
};
// Served from the program's start: a program that has camera managers links this file.
[[maybe_unused]] const bool g_served = (BulletCameraView::Install(std::make_shared<CameraView>()), true);
}  // namespace

Ref<CameraManager> CameraManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<CameraManager>(true);
  return _instance;
}

void CameraManager::Awake() {
  SetEnabled(false);
  // The only hub that exists is what a search of the scene would find: it is kept now, so the
  // first use does not search the whole scene for it.
  if (!_instance && Count::live == 1) _instance = GetComponent<CameraManager>();
}

void CameraManager::OnDestroy() {
  SocketO_EnableBothCam.RemoveAllListener();
  SocketO_EnableWeaponCam.RemoveAllListener();
  SocketO_HideUI.RemoveAllListener();
  SocketO_MuteBotSound.RemoveAllListener();
  if (_instance.Get() == this) _instance = nullptr;
}

void CameraManager::Enable(bool isEnable) {
  SetEnabled(isEnable);
  SocketO_EnableBothCam.Publish(isEnable);
  Time::SetTimeScale(isEnable ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isEnable);
  if (isEnable) HitTarget = false;
}

void CameraManager::HideUI(bool isHide) {
  SetEnabled(isHide);
  SocketO_HideUI.Publish(isHide);
  SoundManager::SetMuteSound(isHide);
}

void CameraManager::MuteBotSound(bool isMute) {
  SetEnabled(isMute);
  IsMuteBotSound = isMute;
  SocketO_MuteBotSound.Publish(isMute);
}

#include "battle/player/CameraManager.h"

#include "framework/SoundManager.h"

Ref<CameraManager> CameraManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<CameraManager>(true);
  return _instance;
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

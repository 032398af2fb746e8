#pragma once
// Whether the bullet camera is following a shot: banners over the battle wait until it is off.
#include "battle/player/CameraManager.h"

inline bool BulletCameraOn() {
  Ref<CameraManager> camera = CameraManager::Instance();
  return camera && camera->Enabled() && !camera->HitTarget;
}

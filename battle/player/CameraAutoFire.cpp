/*
 * The per-frame ray and the disable handler both go through SetIsAutoFire, whose stored value
 * filters out repeats, so the values SocketO_AutoFire carries alternate, starting with true.
 */
#include "battle/player/CameraAutoFire.h"

using VelmorFW::EventDriven::Bind;

void CameraAutoFire::Start() {
  myTransform_ = GetTransform();
  SocketO_DisableRaycast.Register(Bind<&CameraAutoFire::OnDisableRaycast>(this));
}

void CameraAutoFire::Update() {
  if (isDisableRaycast || !myTransform_) return;
  const Ray ray(myTransform_->Position(), myTransform_->Forward());
  SetIsAutoFire(Physics::RaycastNonAlloc(ray, m_Results, kRayLength, layerMask) > 0);
}

void CameraAutoFire::SetIsAutoFire(bool value) {
  if (value == isAutoFire_) return;
  isAutoFire_ = value;
  SocketO_AutoFire.Publish(value);
}

void CameraAutoFire::OnDisableRaycast(bool isDisable) {
  isDisableRaycast = isDisable;
  // Update does not refresh the answer while the ray is off, so a standing true is withdrawn here.
  SetIsAutoFire(false);
}

void CameraAutoFire::OnDestroy() {
  SocketO_DisableRaycast.UnRegister();
  SocketO_AutoFire.RemoveAllListener();
}

/*
 * Answers the hub's hide message with a delayed zoom of the field of view. Hiding puts the gun
 * away at once, before the zoom; showing brings it out only after the zoom back has ended.
 */
#include "battle/player/CameraTutorial.h"

#include "battle/player/CameraManager.h"

using VelmorFW::EventDriven::Bind;

void CameraTutorial::Start() {
  if (Ref<CameraManager> hub = CameraManager::Instance()) {
    hub->SocketO_HideUI.AddListener(Bind<&CameraTutorial::HideUI>(this));
    listening_ = true;
  }
}

void CameraTutorial::OnDestroy() {
  if (!listening_) return;
  if (Ref<CameraManager> hub = CameraManager::Instance())
    hub->SocketO_HideUI.RemoveListener(Bind<&CameraTutorial::HideUI>(this));
  listening_ = false;
}

void CameraTutorial::HideUI(bool isHide) {
  if (!myCamera) return;
  // One view: a new zoom takes over from one still running.
  StopCoroutine(zoom_);
  if (isHide) {
    // Read before the zoom starts changing it: this is the angle the later zoom back ends on.
    currentHelicopterFOV = myCamera->FieldOfView();
    if (gunSpringObj) gunSpringObj->SetActive(false);
    zoom_ = StartCoroutine(Zoom(myCamera->FieldOfView(), static_cast<float>(viewHelicopterFOV), 1, false));
  } else {
    zoom_ = StartCoroutine(Zoom(myCamera->FieldOfView(), currentHelicopterFOV, 0.25f, true));
  }
}

Routine CameraTutorial::Zoom(float start, float end, float duration, bool showGun) {
  co_await WaitForSeconds(2);
  float t = 0;
  for (;;) {
    // t is the share of the duration passed: at 0.25 s and frames of 0.1 s it goes 0.4, 0.8, 1.2,
    // and the loop ends after the third step.
    t += Time::DeltaTime() / duration;
    if (myCamera) myCamera->SetFieldOfView(Mathf::SmoothStep(start, end, t));
    co_await WaitForNextFrame();
    if (t >= 1) break;
  }
  if (showGun && gunSpringObj) gunSpringObj->SetActive(true);
}

#pragma once
// The tutorial's camera: when the battle screen is hidden (a boss arrives) it puts the gun away
// and widens the view, and when the screen comes back it narrows the view again and shows the gun.
// Each zoom waits 2 s, then eases over its time on the frame clock. Main loop only.
#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

class CameraTutorial : public Component {
 public:
  int viewHelicopterFOV = 10;
  Ref<Camera> myCamera;
  Ref<GameObject> gunSpringObj;
  float currentHelicopterFOV = 20;

  void HideUI(bool isHide);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Zoom(float start, float end, float duration, bool showGun);
  bool listening_ = false;
  Coroutine zoom_;
};

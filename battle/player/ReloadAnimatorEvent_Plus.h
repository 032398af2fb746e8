#pragma once
// The magazine props of a reload animation: the magazine on the gun, in the hand and in the
// standing and crouching reload poses. The reload clips move it from one to the next through
// their events (1 shows, anything else hides); ResetValue puts it back on the gun. Main loop only.
#include "engine/loop/Engine.h"

class ReloadAnimatorEvent_Plus : public Component {
 public:
  Ref<GameObject> bulletCbnOnGun;
  Ref<GameObject> bulletCbnOnHand;
  Ref<GameObject> bulletCbnOnStandAnim;
  Ref<GameObject> bulletCbnOnSitAnim;

  void SetCabinOnGun(int isOn) { Show(bulletCbnOnGun, isOn == 1); }
  void SetCabinOnHand(int isOn) { Show(bulletCbnOnHand, isOn == 1); }
  void SetCabinOnStandAnim(int isOn) { Show(bulletCbnOnStandAnim, isOn == 1); }
  void SetCabinOnSitAnim(int isOn) { Show(bulletCbnOnSitAnim, isOn == 1); }
  void ResetValue();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override { ResetValue(); }

 private:
  static void Show(const Ref<GameObject>& prop, bool on) {
    if (prop) prop->SetActive(on);
  }
};

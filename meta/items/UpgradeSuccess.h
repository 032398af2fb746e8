#pragma once
// The banner effect of a successful upgrade, run each time its object is shown: the rays light up
// and change colour, the banner appears and settles to its height, and the rays fade and go out.
// Which layouts carry it is their own choice; it has no message sets.
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UpgradeSuccess : public Component {
 public:
  static constexpr float kSlowDown = 0.5f, kBannerAt = 0.7f, kColourTime = 0.65f, kFadeTime = 0.7f, kSettleTime = 0.1f,
                         kRaysOffAfter = 0.4f;

  Ref<RectTransform> upgradeSuccessfullyRect;
  Ref<Animator> upgradeAnimator;
  Ref<GameObject> rayBoder;
  // At least two colours: the first while the rays light up, the second at the end.
  std::vector<Color> colorChange;
  std::vector<Ref<Image>> rayColors;

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sciling();
  void ChangeColor();
  void JustTurnOff();
};

#pragma once
// A star picture that flies from where a star was won (a killed enemy's mark, a supporter button)
// to its line on the star panel, then flashes there: its flare grows from 0 to 1.3 and fades out,
// and the star hides. The battle screen keeps the flying stars in the object pool. Main loop only.
#include "base/Base.h"
#include "battle/pool/ObjectPool.h"
#include "engine/loop/Engine.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class C_UIFlareImg : public PooledComponent {
 public:
  static constexpr float kFlySeconds = 0.8f, kFlareSeconds = 0.3f, kFlareScale = 1.3f;

  Ref<GameObject> flareObject;
  Ref<RectTransform> flareRect;
  Ref<Image> flareImg;

  // The code-built flying star, inactive: a pooled template whose copies go back to the pool
  // after their flash.
  static Ref<GameObject> CreateTemplate();

  // Shows the star at `starPosition` in `instanteParrent`, moves it under `targetParrent` where it
  // stands on screen and flies it to `endPosition` there; then the flash.
  void MovingStar(const Ref<RectTransform>& instanteParrent, Vector2 starPosition,
                  const Ref<RectTransform>& targetParrent, Vector2 endPosition);
  void SetEndStar();

 protected:
  void OnEnable() override;

 private:
  Routine Fly(Vector2 from, Vector2 to);
  Routine Flash();
  void StepFlight(float t);
  void SetFlareScale(float s);
  void SetFlareAlpha(float a);
  Vector2 from_, to_;
  Coroutine flight_;
};

#pragma once
// The battle screen's icon of a running bullet effect: shown with a one-second flash of its border
// and glow, its fill emptying over the effect's time, then hidden again and the caller told.
// Main loop only.
#include <string>

#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

class CanvasGroup;
class Image;

class IconBulletEffect : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  static constexpr float kFlashSeconds = 1;
  static constexpr float kBorderGrowth = 0.5f;

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> Boder, Grow, Fill, Icon;

  // An icon `name` under `parent`, with its group and its four images.
  static Ref<IconBulletEffect> Create(const std::string& name, const Ref<Transform>& parent);

  // Shows the icon for `timeEffect` seconds; `OnEndEffect`, when set, is called at the end.
  void OnGetEffectBullet(float timeEffect, Action OnEndEffect);
  // Hidden, with nothing running.
  void BaseState();

 protected:
  void OnEnable() override { BaseState(); }

 private:
  void Flash(float v);
  void EndFlash();
  void SetFill(float v);
  void EndEffect();
  void KillTweens();
  TweenHandle flash_, flashEnd_, fill_;
  Action onEnd_;
};

/*
 * Runs one bullet effect icon on three timers: a flash tween, a delayed call that hides the flash,
 * and a fill tween that lasts as long as the effect. OnGetEffectBullet starts them together, and
 * the end of the fill alone finishes the effect and tells the caller. BaseState stops all three
 * and hides the icon, which also happens on every enable.
 */
#include "battle/hud/IconBulletEffect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Show(const Ref<Image>& image, bool on) {
  if (image) image->GetGameObject()->SetActive(on);
}
void SetAlpha(const Ref<Image>& image, float a) {
  if (image) image->color.a = a;
}
}  // namespace

Ref<IconBulletEffect> IconBulletEffect::Create(const std::string& name, const Ref<Transform>& parent) {
  Ref<GameObject> root = RectTransform::Create(name, parent);
  // Its parts are in place before it first shows its base state.
  root->SetActive(false);
  Ref<IconBulletEffect> icon = root->AddComponent<IconBulletEffect>();
  icon->canvasGroup = root->AddComponent<CanvasGroup>();
  auto image = [&](const char* part) {
    return RectTransform::Create(part, root->GetTransform())->AddComponent<Image>();
  };
  icon->Boder = image("Boder");
  icon->Grow = image("Grow");
  icon->Fill = image("Fill");
  icon->Icon = image("Icon");
  root->SetActive(true);
  return icon;
}

void IconBulletEffect::KillTweens() {
  for (TweenHandle* t : {&flash_, &flashEnd_, &fill_}) {
    if (*t) t->Kill();
    *t = TweenHandle();
  }
}

void IconBulletEffect::BaseState() {
  KillTweens();
  Show(Boder, false);
  Show(Grow, false);
  Show(Fill, false);
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void IconBulletEffect::OnGetEffectBullet(float timeEffect, Action OnEndEffect) {
  // A second effect replaces the first: its timers stop, and its callback is overwritten without
  // being called.
  KillTweens();
  onEnd_ = OnEndEffect;
  if (canvasGroup) canvasGroup->SetAlpha(1);
  SetAlpha(Grow, 0);
  SetAlpha(Boder, 0);
  if (Fill) Fill->SetFillAmount(1);
  Show(Fill, true);
  Show(Boder, true);
  Show(Grow, true);
  flash_ =
      Tween::Value(GetGameObject(), 0, 1, kFlashSeconds, Delegate<void(float)>(Bind<&IconBulletEffect::Flash>(this)))
          .SetEase(Ease::Linear);
  flashEnd_ =
      Tween::DelayedCall(GetGameObject(), kFlashSeconds, Delegate<void()>(Bind<&IconBulletEffect::EndFlash>(this)));
  fill_ = Tween::Value(GetGameObject(), 1, 0, timeEffect, Delegate<void(float)>(Bind<&IconBulletEffect::SetFill>(this)))
              .SetEase(Ease::Linear)
              .OnComplete(Delegate<void()>(Bind<&IconBulletEffect::EndEffect>(this)));
}

// Up to full opacity in the first half-second, back down in the second, the border growing by half.
void IconBulletEffect::Flash(float v) {
  // v = 0.25 gives 0.5, v = 0.5 gives 1 and v = 0.75 gives 0.5 again; the border's scale ends at
  // 1.5.
  float a = 2 * v <= 1 ? 2 * v : 2 - 2 * v;
  SetAlpha(Grow, a);
  SetAlpha(Boder, a);
  if (Boder) Boder->GetTransform()->SetLocalScale(Vector3::One() * (1 + kBorderGrowth * v));
}

void IconBulletEffect::EndFlash() {
  Show(Boder, false);
  Show(Grow, false);
}

void IconBulletEffect::SetFill(float v) {
  if (Fill) Fill->SetFillAmount(v);
}

void IconBulletEffect::EndEffect() {
  // This tween is just completing, so its handle is dropped first and KillTweens does not kill it
  // from within its own callback.
  fill_ = TweenHandle();
  // Taken out before the reset and called last, so a callback that starts the icon again is
  // neither hidden by BaseState nor stripped of its new callback.
  Action end = onEnd_;
  onEnd_ = Action();
  BaseState();
  if (end) end();
}

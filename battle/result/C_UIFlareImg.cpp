/*
 * Flies a star between two rectangles and then plays its flare, as two coroutines that share the
 * handle flight_: MovingStar starts Fly, Fly goes on to SetEndStar, and that starts Flash, which
 * puts the star away. The tweens only move, scale and fade through small callbacks; the
 * coroutines' own waits decide when the next stage begins. OnEnable has to run before the flash,
 * as it looks up the flare's rectangle and image from flareObject.
 */
#include "battle/result/C_UIFlareImg.h"

#include "battle/CodeBuiltRects.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

Ref<GameObject> C_UIFlareImg::CreateTemplate() {
  Ref<GameObject> star = RectTransform::Create("FlyingStar");
  star->SetActive(false);
  star->GetTransform().As<RectTransform>()->SetSizeDelta({48, 48});
  star->AddComponent<Image>()->raycastTarget = false;
  Ref<C_UIFlareImg> flare = star->AddComponent<C_UIFlareImg>();
  flare->flareObject = code_built::MakeRect("Flare", star, {0, 0}, {96, 96});
  flare->flareObject->AddComponent<Image>()->raycastTarget = false;
  flare->flareObject->SetActive(false);
  return star;
}

void C_UIFlareImg::OnEnable() {
  if (!flareObject) return;
  flareObject->SetActive(false);
  flareRect = flareObject->GetTransform().As<RectTransform>();
  flareImg = flareObject->GetComponent<Image>();
}

void C_UIFlareImg::MovingStar(const Ref<RectTransform>& instanteParrent, Vector2 starPosition,
                              const Ref<RectTransform>& targetParrent, Vector2 endPosition) {
  GetGameObject()->SetActive(true);
  Ref<RectTransform> rect = GetTransform().As<RectTransform>();
  if (!rect) return;
  rect->SetParent(instanteParrent, false);
  rect->SetAnchoredPosition(starPosition);
  // Keeping the place on screen restates the start point in targetParrent's space, so the position
  // read back for Fly and endPosition are in the same space.
  rect->SetParent(targetParrent, true);
  // The tween and the coroutine run separately, so a star sent off again in mid-flight needs both
  // stopped, else the earlier flight would still move it or start its flash.
  Tween::Kill(GetGameObject());
  if (flight_) StopCoroutine(flight_);
  flight_ = StartCoroutine(Fly(rect->AnchoredPosition(), endPosition));
}

Routine C_UIFlareImg::Fly(Vector2 from, Vector2 to) {
  from_ = from;
  to_ = to;
  Tween::Value(GetGameObject(), 0, 1, kFlySeconds, Delegate<void(float)>(Bind<&C_UIFlareImg::StepFlight>(this)))
      .SetEase(Ease::Linear);
  co_await WaitForSeconds(kFlySeconds);
  StepFlight(1);
  // Cleared before SetEndStar, which stops whatever flight_ holds and would otherwise stop this
  // very coroutine.
  flight_ = Coroutine();
  SetEndStar();
}

void C_UIFlareImg::StepFlight(float t) {
  const Vector2 at = Vector2::Lerp(from_, to_, t);
  if (Ref<RectTransform> rect = GetTransform().As<RectTransform>()) rect->SetAnchoredPosition3D({at.x, at.y, 0});
}

void C_UIFlareImg::SetEndStar() {
  if (flareObject) flareObject->SetActive(true);
  if (flight_) StopCoroutine(flight_);
  flight_ = StartCoroutine(Flash());
}

Routine C_UIFlareImg::Flash() {
  SetFlareScale(0);
  SetFlareAlpha(1);
  // Both tweens run side by side: halfway through the 0.3 s the flare stands at scale 0.65 and
  // alpha 0.5.
  if (flareObject) {
    Tween::Value(flareObject, 0, kFlareScale, kFlareSeconds,
                 Delegate<void(float)>(Bind<&C_UIFlareImg::SetFlareScale>(this)))
        .SetEase(Ease::Linear);
    Tween::Value(flareObject, 1, 0, kFlareSeconds, Delegate<void(float)>(Bind<&C_UIFlareImg::SetFlareAlpha>(this)))
        .SetEase(Ease::Linear);
  }
  co_await WaitForSeconds(kFlareSeconds);
  flight_ = Coroutine();
  if (flareObject) flareObject->SetActive(false);
  // Back to the pool when the star came from one; hidden either way.
  PushSelfBack();
  if (GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(false);
}

void C_UIFlareImg::SetFlareScale(float s) {
  if (flareRect) flareRect->SetLocalScale({s, s, s});
}

void C_UIFlareImg::SetFlareAlpha(float a) {
  if (flareImg) flareImg->color = Color(1, 1, 1, a);
}

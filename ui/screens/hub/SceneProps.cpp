/*
 * Drives small visual effects, each independent of the others: scrolling water, a swinging crane,
 * a blinking picture, a beam and a label that holds its place. The first four advance themselves
 * every frame, while the label moves only when its scroll view reports a change. The limits and
 * starting values set in Start or OnEnable must be in place before those updates run.
 */
#include "ui/screens/hub/SceneProps.h"

#include "base/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/RandomStream.h"

// ---- water ----

void MoveWave::OnEnable() {
  if (!wave) return;
  const MaterialRef& water = wave->GetMaterial();
  // Nothing would move on the water, so the flat surface is better not shown at all.
  if (!water->HasProperty("_MainTex") || !water->MainTexture()) {
    GetGameObject()->SetActive(false);
    return;
  }
  water->SetMainTextureScale(tiling);
}

void MoveWave::Update() {
  if (wave) wave->GetMaterial()->SetMainTextureOffset({0, Time::TimeSinceStart() * waveSpeed});
}

// ---- crane ----

void CraneRota::Start() {
  maxRotaValue = Mathf::Max(MimMaxRotaValue.x, MimMaxRotaValue.y);
  minRotaValue = Mathf::Min(MimMaxRotaValue.x, MimMaxRotaValue.y);
  currentSpeed = RandomStream::Shared().Range(MimMaxRotaSpeed.x, MimMaxRotaSpeed.y);
  // Counted as already rested, so the first swing starts without the pause.
  countWaitTime = waitTime;
}

void CraneRota::Update() {
  ++countFrame;
  countWaitTime += Time::DeltaTime();
  // Frames keep counting during a rest, so the swing resumes as soon as the wait has passed.
  if (countFrame < updateRate || countWaitTime <= waitTime) return;
  const Ref<Transform>& t = GetTransform();
  t->Rotate(Vector3::Up(), currentSpeed * static_cast<float>(currentDir) * Time::DeltaTime());
  float yaw = t->LocalEulerAngles().y;
  // Folds 0..360 into signed degrees, so 350 becomes -10 and can be compared with a negative
  // limit.
  if (yaw > 180) yaw -= 360;
  if (yaw >= maxRotaValue || yaw <= minRotaValue) {
    // The direction comes from the limit reached, not from a flip, so a crane still past it after
    // one step keeps turning back.
    currentDir = yaw >= maxRotaValue ? -1 : 1;
    currentSpeed = RandomStream::Shared().Range(MimMaxRotaSpeed.x, MimMaxRotaSpeed.y);
    countWaitTime = 0;
  }
  countFrame = 0;
}

// ---- blinking picture ----

void FlickScript::OnEnable() { myImg = GetComponent<Image>(); }

void FlickScript::Update() {
  // Timed in frames: after the first 16 steps the sign turns on every 17th update.
  if (++count > 16) {
    speedValue = -speedValue;
    count = 0;
  }
  alphaValue += speedValue;
  if (myImg) myImg->color = Color(rValue, gValue, bValue, alphaValue);
}

// ---- lightning beam ----

void LightningBeamEffect::Update() {
  xOffset += 9 * Time::DeltaTime();
  // Restarts at 0, dropping the overshoot: steps of 0.18 give 0.18, 0.36, 0.54, 0.
  if (xOffset >= 0.6f) xOffset = 0;
  if (line) line->GetMaterial()->SetMainTextureOffset({xOffset, 0});
}

// ---- map-name label ----

void HoldMapNameInScene::Start() {
  if (mapNameParent) {
    clampMin = mapNameParent->Width() / 2 - campOffer;
    SceneRaito = -(static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()));
  }
  if (myScrollRect)
    myScrollRect->onValueChanged.AddListener(
        UiCall<Vector2>::Bind<&HoldMapNameInScene::OnScrollChanged>(SelfRef(this)));
}

void HoldMapNameInScene::OnDestroy() {
  if (myScrollRect)
    myScrollRect->onValueChanged.RemoveListener(
        UiCall<Vector2>::Bind<&HoldMapNameInScene::OnScrollChanged>(SelfRef(this)));
}

void HoldMapNameInScene::OnScrollChanged(Vector2 /*value*/) {
  if (!mapNameRectTran || !mapNameParent) return;
  clampMax = mapNameParent->Width() / 2 - mapNameRectTran->Width() - campOffer - 40;
  Vector3 at = mapNameRectTran->Position();
  // Pinning the world x cancels the scroll; the anchored x read afterwards is then clamped inside
  // the parent. With widths 1000 and 200 and campOffer 20, it stays within -480..240.
  at.x = SceneRaito;
  mapNameRectTran->SetPosition(at);
  Vector2 anchored = mapNameRectTran->AnchoredPosition();
  anchored.x = Mathf::Clamp(anchored.x, -clampMin, clampMax);
  mapNameRectTran->SetAnchoredPosition(anchored);
}

/*
 * Runs rides down a rope on reusable slider nodes. Slide takes a node from SliderAtTop, hangs the
 * soldier under it, starts the linear tween and leaves two coroutines running: one for the turn,
 * one for the callback and the release. A node's active flag is the pool's bookkeeping, so
 * deactivating a slider early hands it to the next ride while its coroutines still run.
 */
#include "enemies/rotor/RopeFastSlide.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kTurnDelay = 0.5f;
constexpr float kTurnTime = 1;
}  // namespace

// ---- RopeSlideBase

Ref<Transform> RopeSlideBase::SliderAtTop(const char* name) {
  if (!myTrans) myTrans = GetTransform();
  Ref<Transform> slider;
  // With 2.2 s slides and a 1 s hide delay a slider is busy for 3.2 s. Rides begun at 0, 1, 2 and
  // 3 s therefore need four sliders, and one begun at 4 s reuses the first.
  for (const Ref<Transform>& free : listRopePos) {
    if (free && !free->IsDestroyed() && !free->GetGameObject()->ActiveSelf()) {
      free->GetGameObject()->SetActive(true);
      slider = free;
      break;
    }
  }
  if (!slider) {
    slider = GameObject::Create(name)->GetTransform();
    listRopePos.push_back(slider);
  }
  slider->SetParent(myTrans, false);
  if (startPos) slider->SetLocalPositionAndRotation(startPos->LocalPosition(), startPos->LocalRotation());
  return slider;
}

void RopeSlideBase::Slide(SlideDone done, const Ref<Transform>& bot, float timeSlideDown, float hideDelay,
                          const char* name) {
  Ref<Transform> slider = SliderAtTop(name);
  if (bot) bot->SetParent(slider, true);
  StartCoroutine(TurnToPlayer(slider));
  // Without a bottom the tween's goal is the slider's own place: the soldier hangs still, yet the
  // callback comes on time.
  const Vector3 bottom = endPos ? endPos->LocalPosition() : slider->LocalPosition();
  Tween::MoveLocal(slider->GetGameObject(), bottom, timeSlideDown).SetEase(Ease::Linear);
  StartCoroutine(FinishSlide(slider, std::move(done), timeSlideDown, hideDelay));
}

Routine RopeSlideBase::TurnToPlayer(Ref<Transform> slider) {
  co_await WaitForSeconds(kTurnDelay);
  if (!target || !slider || slider->IsDestroyed()) co_return;
  Tween::Rotate(slider->GetGameObject(),
                Vector3(0, TUtilities::GetAngleOfTwoPoinY(slider->Position(), target->Position()), 0), kTurnTime);
}

Routine RopeSlideBase::FinishSlide(Ref<Transform> slider, SlideDone done, float timeSlideDown, float hideDelay) {
  // The wait counts the slide's seconds itself and does not ask the tween, so both must get the
  // same time.
  co_await WaitForSeconds(timeSlideDown);
  // The callback runs before the slider is hidden, because a soldier still parented to it would
  // vanish with it.
  if (done) done();
  co_await WaitForSeconds(hideDelay);
  if (slider && !slider->IsDestroyed()) slider->GetGameObject()->SetActive(false);
}

// ---- RopeFastSlide

void RopeFastSlide::OnEnable() {
  target = PlayerManager::myPlayer;
  myTrans = GetTransform();
}

Vector3 RopeFastSlide::GetStartRopePos() const {
  if (!endPos || !startPos) return Vector3::Zero();
  return startPos->Position();
}

void RopeFastSlide::SetMovePosStart(SlideDone SlideDoneCallBack, const Ref<Transform>& BotTrans, float timeSlideDown) {
  Slide(std::move(SlideDoneCallBack), BotTrans, timeSlideDown, 1, "RopeSlider");
}

// ---- RopeSideControllder

void RopeSideControllder::OnEnable() {
  myTrans = GetTransform();
  StartCoroutine(SpawnAA());
}

Routine RopeSideControllder::SpawnAA() {
  for (int i = 0; i < 10; ++i) {
    MoveBotPosToEndRope();
    co_await WaitForSeconds(StartDelay);
  }
}

void RopeSideControllder::MoveBotPosToEndRope() {
  Ref<Transform> slider = SliderAtTop("RopeMove");
  const Vector3 bottom = endPos ? endPos->LocalPosition() : slider->LocalPosition();
  Tween::MoveLocal(slider->GetGameObject(), bottom, slideTime).SetEase(Ease::InOutSine);
}

void RopeSideControllder::SetMovePosStart(SlideDone SlideDoneCallBack, const Ref<Transform>& BotTrans,
                                          float timeSlideDown) {
  Slide(std::move(SlideDoneCallBack), BotTrans, timeSlideDown, 0.5f, "RopeMove");
}

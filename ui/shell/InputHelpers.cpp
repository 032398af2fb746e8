/*
 * Passes pointer events on as messages and reads swipes from raw touches. The two scroll views
 * check the touch count before handing an event to ScrollRect, so two fingers do not begin a
 * scroll. SwipeManager polls the touches every frame, keeps a stroke's ends in its fields and
 * judges the stroke in CheckSwipe once the finger lifts. TouchSystem's messages exist until
 * OnDestroy drops them, which is why its handlers test them first.
 */
#include "ui/shell/InputHelpers.h"

#include <cmath>

namespace Framework {

void MyScrollRect::OnPointerDown(PointerEventData&) { BeginDrag.Publish(); }

void MyScrollRect::OnBeginDrag(PointerEventData& e) {
  if (Input::TouchCount() >= 2) return;
  BeginDrag.Publish();
  ScrollRect::OnBeginDrag(e);
}

void MyScrollRect::OnDrag(PointerEventData& e) {
  const int touches = Input::TouchCount();
  if (touches >= 2) {
    // Keeps the finger count for the next event: 2 stored here and 1 touch then means the scroll
    // has to begin again instead of continuing.
    touchNum = touches;
    return;
  }
  if (touches == 1 && touchNum >= 2) {
    // The second finger has just been lifted: the drag starts afresh from the remaining one.
    touchNum = 1;
    ScrollRect::OnBeginDrag(e);
    return;
  }
  ScrollRect::OnDrag(e);
}

void MyScrollRect::OnEndDrag(PointerEventData& e) {
  EnDrag.Publish();
  ScrollRect::OnEndDrag(e);
}

}  // namespace Framework

void ScrollRectEvent::OnBeginDrag(PointerEventData& e) {
  if (Input::TouchCount() >= 2) return;
  BeginDrag.Publish();
  ScrollRect::OnBeginDrag(e);
}

void DragDropItem::OnBeginDrag(PointerEventData&) { Debug::Log("Begin drag pointer"); }

void DragDropItem::OnDrag(PointerEventData& e) {
  if (itemRect) itemRect->SetAnchoredPosition(itemRect->AnchoredPosition() + e.delta);
}

void DragDropItem::OnEndDrag(PointerEventData&) { Debug::Log("end drag pointer"); }

void SwipeManager::Update() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == TouchPhase::Began) {
      fingerDown = fingerUp = touch.position;
      fingerDownTime = DateTime::UtcNow();
    } else if (touch.phase == TouchPhase::Ended) {
      fingerDown = touch.position;
      fingerUpTime = DateTime::UtcNow();
      CheckSwipe();
    }
  }
}

void SwipeManager::CheckSwipe() {
  const double seconds = (fingerUpTime - fingerDownTime).TotalSeconds();
  if (seconds > timeThreshold) return;
  const float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
  const float k = W / 1920;
  const float a = (H - 670 * k) / 2;
  // On a 1920 x 1080 screen k is 1 and a is 205, so strokes starting right of x = 1440 with y
  // between 205 and 875 are ignored.
  if (fingerUp.x > W - 480 * k && fingerUp.y > a && fingerUp.y < H - a) return;
  // End minus start, so a positive dx points right. The axes are tested separately: with a
  // threshold of 50, a stroke of (80, 60) invokes both OnSwipeRight and OnSwipeUp.
  const float dx = fingerDown.x - fingerUp.x, dy = fingerDown.y - fingerUp.y;
  if (std::fabs(dx) > swipeThreshold) {
    if (dx > 0)
      OnSwipeRight.Invoke();
    else
      OnSwipeLeft.Invoke();
  }
  if (std::fabs(dy) > swipeThreshold) {
    if (dy > 0)
      OnSwipeUp.Invoke();
    else
      OnSwipeDown.Invoke();
  }
  fingerUp = fingerDown;
}

void TouchSystem::OnDrag(PointerEventData& e) {
  if (SocketO_Drag) SocketO_Drag->Publish(&e);
}

void TouchSystem::OnPointerDown(PointerEventData& e) {
  if (SocketO_PointerDown) SocketO_PointerDown->Publish(&e);
}

void TouchSystem::OnPointerUp(PointerEventData& e) {
  if (SocketO_PointerUp) SocketO_PointerUp->Publish(&e);
}

void TouchSystem::OnDestroy() {
  SocketO_Drag.reset();
  SocketO_PointerDown.reset();
  SocketO_PointerUp.reset();
}

void MouseSystem::OnPointerClick(PointerEventData&) { PointerClick.Publish(); }

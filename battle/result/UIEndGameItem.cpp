/*
 * Scrolls an item's name inside its box. Start finds the two rectangles and pins the name to the
 * box's left edge, then ShowName calls ScrollStep once a frame, which keeps its state in
 * forwarding and timeStanding between calls.
 */
#include "battle/result/UIEndGameItem.h"

// The rectangles and the scroll state stay at their defaults; Start finds the copy's own
// rectangles.
UIEndGameItem::UIEndGameItem(const UIEndGameItem& other)
    : Component(other),
      ItemName(other.ItemName),
      ItemCount(other.ItemCount),
      ItemIcon(other.ItemIcon),
      timeStand(other.timeStand),
      forwardSpeed(other.forwardSpeed),
      backwardSpeed(other.backwardSpeed) {}

void UIEndGameItem::Start() {
  if (ItemName) {
    NameRect = ItemName->GetTransform().As<RectTransform>();
    Ref<Transform> box = NameRect ? NameRect->Parent() : nullptr;
    NameMaskRect = box ? box.As<RectTransform>() : nullptr;
  }
  if (NameRect) {
    NameRect->SetAnchorMin({0, 0});
    NameRect->SetAnchorMax({0, 1});
    NameRect->SetPivot({0, 0.5f});
  }
  StartCoroutine(ShowName());
}

Routine UIEndGameItem::ShowName() {
  while (IsActiveAndEnabled()) {
    ScrollStep(Time::DeltaTime());
    co_await WaitForNextFrame();
  }
}

void UIEndGameItem::ScrollStep(float dt) {
  if (timeStanding > 0) {
    timeStanding -= dt;
    return;
  }
  if (!NameRect || !NameMaskRect) return;
  const float name = NameRect->Width(), box = NameMaskRect->Width();
  if (name <= box) {
    NameRect->SetAnchoredPosition({(box - name) * 0.5f, 0});
    return;
  }
  if (forwarding) {
    // With a box of 164 and a name of 300 the end is -156, which leaves the name's right edge 20
    // inside the box's.
    endPoint = {box - name - 20, 0};
    speed = forwardSpeed;
  } else {
    endPoint = {0, 0};
    speed = backwardSpeed;
  }
  Vector2 at = NameRect->AnchoredPosition();
  at.x += forwarding ? -dt * speed : dt * speed;
  NameRect->SetAnchoredPosition(at);
  if (forwarding && at.x < endPoint.x) {
    forwarding = false;
  } else if (!forwarding && at.x > endPoint.x) {
    forwarding = true;
    timeStanding = timeStand;
  }
}

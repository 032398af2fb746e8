#pragma once
// Small components that turn the toolkit's pointer events into the framework's messages or into
// simple gestures: scroll views that announce a drag and ignore two-finger gestures, a dragged
// item, a swipe detector and two forwarders of pointer events. Main loop only.
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "framework/TED_VoidMessage.h"

namespace Framework {

// A scroll view that announces the start and end of a drag; a second finger on the screen stops
// the scroll, and lifting it goes on from the remaining finger without a jump.
class MyScrollRect : public ScrollRect, public IPointerDownHandler {
 public:
  int touchNum = 0;
  VelmorFW::EventDriven::TED_VoidMessage<> BeginDrag;
  VelmorFW::EventDriven::TED_VoidMessage<> EnDrag;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
};

}  // namespace Framework

// A scroll view that announces a one-finger drag's start; two fingers do not scroll it.
class ScrollRectEvent : public ScrollRect {
 public:
  VelmorFW::EventDriven::TED_VoidMessage<> BeginDrag;
  void OnBeginDrag(PointerEventData& e) override;
};

// Moves a rectangle with the finger that drags it.
class DragDropItem : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerDownHandler {
 public:
  Ref<RectTransform> itemRect;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerDown(PointerEventData&) override {}
};

// Turns a quick finger stroke into left, right, up and down swipes. A stroke is a swipe when it
// is longer than swipeThreshold pixels on an axis and takes no longer than timeThreshold seconds;
// strokes that start in the band at the right edge of the screen (the battle's fire controls)
// are ignored.
class SwipeManager : public Component {
 public:
  float swipeThreshold = 50;
  float timeThreshold = 0.3f;
  UiEvent<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
  // The stroke's start (fingerUp) and end (fingerDown) points and times.
  Vector2 fingerDown, fingerUp;
  DateTime fingerDownTime, fingerUpTime;

  void CheckSwipe();

 protected:
  void Update() override;
};

// Forwards the pointer events of its object as messages; after destruction nothing is sent.
class TouchSystem : public Component, public IDragHandler, public IPointerDownHandler, public IPointerUpHandler {
 public:
  using PointerMessage = VelmorFW::EventDriven::TED_VoidMessage<PointerEventData*>;
  std::shared_ptr<PointerMessage> SocketO_Drag = std::make_shared<PointerMessage>();
  std::shared_ptr<PointerMessage> SocketO_PointerDown = std::make_shared<PointerMessage>();
  std::shared_ptr<PointerMessage> SocketO_PointerUp = std::make_shared<PointerMessage>();
  void OnDrag(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnDestroy() override;
};

// Forwards a click of its object. Every pointer here is a finger, which counts as the primary
// button.
class MouseSystem : public Component, public IPointerClickHandler {
 public:
  VelmorFW::EventDriven::TED_VoidMessage<> PointerClick;
  void OnPointerClick(PointerEventData& e) override;
};

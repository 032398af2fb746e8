#pragma once
// Scrolling: a scroll rect that drags its content inside a viewport, and the position controller
// of the recycling lists. Both move on unscaled time, so a paused game still scrolls.
#include <cstdint>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

// Drag handlers are virtual so derived scroll views can filter gestures (multi-touch, swipes).
class ScrollRect : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;  // null: this object's rect
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the velocity left after one second.
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  UiEvent<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::Zero(); }
  bool Dragging() const { return dragging_; }

  // 0 at the left/bottom, 1 at the right/top; 0 when the content fits the view.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override { BindScrollbars(); }
  // A scroll view switched off lets go of its drag and stops moving: switched on again, it starts
  // from where its content stands.
  void OnDisable() override;
  // Moves the content by its velocity and elastic pull, from the bounds the content has after the
  // layout owed to it: a list whose rows changed size this frame is pulled by their new size.
  void LateUpdate() override;

 private:
  RectTransform* Content() const;
  RectTransform* View() const;
  // Content and view bounds in the view's space; the content grows to the view's size around its pivot.
  void Bounds(::Rect& view, ::Rect& contentBounds) const;
  Vector2 OffsetFor(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SyncScrollbars();
  // Moving a scroll bar moves the content: listens to the bars currently set.
  void BindScrollbars();
  Ref<Scrollbar> boundH_, boundV_;
  Vector2 pointerStart_, contentStart_, velocity_, prevPosition_;
  bool dragging_ = false;
  bool hasPrev_ = false;
};

// The position of a recycling list in items (item i at position i), driven by drags, ScrollTo
// and JumpTo. Every change of position is reported; a scroll that comes to rest on an item
// reports that item once.
class ScrollPositionController : public UiBehaviour,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler {
 public:
  RectAxis direction = RectAxis::Vertical;
  float pixelsPerItem = 100;
  bool loop = false;
  bool inertia = true;
  // Share of the velocity left after one second.
  float decelerationRate = 0.03f;
  bool snap = true;
  float snapVelocityThreshold = 0.5f;  // items per second
  float snapDuration = 0.3f;
  Ref<Scrollbar> scrollbar;
  UiEvent<float> OnValueChanged;
  UiEvent<int> OnSelectionChanged;

  void SetTotalCount(int count);
  int TotalCount() const { return count_; }
  float Position() const { return position_; }
  // Moves to `index` over `duration` seconds; an index outside the items is clamped (wrapped
  // with loop). False, and nothing moves, when there are no items.
  bool ScrollTo(int index, float duration, Ease ease = Ease::OutCubic);
  // Puts the list at `index` at once, with the scroll bar when asked.
  bool JumpTo(int index, bool moveScrollbar = true);
  void StopMovement();
  void ShowScrollbar(bool shown);
  bool Moving() const { return autoScrolling_ || velocity_ != 0 || dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  void SetPosition(float p, bool moveScrollbar = true);
  int ClampIndex(int index) const;
  float Wrap(float p) const;
  float position_ = 0, velocity_ = 0;
  int count_ = 0;
  bool dragging_ = false;
  bool autoScrolling_ = false;
  float autoFrom_ = 0, autoTo_ = 0, autoElapsed_ = 0, autoDuration_ = 0;
  int autoIndex_ = 0;
  Ease autoEase_ = Ease::OutCubic;
  float dragPrev_ = 0;
};

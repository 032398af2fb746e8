#pragma once
// The draggable controls of the battle-control layout editor. A control follows the finger while
// dragged and tells the editor when a drag starts; it knows its left-handed and right-handed
// default places and can be put back to either. The two kinds differ only in small ways: the
// first keeps itself inside the canvas and compares its left place by x and y, the second
// compares both places in 3D and puts itself back to its right place whenever it has a rect.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class Canvas;

class DraggableControl : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The rect that moves (the control's own when not set).
  Ref<RectTransform> m_transform;
  bool _isDragging = false;
  // The anchored places of the left-handed and right-handed default layouts.
  Vector3 m_leftOriginalCoods, m_rightOriginalCoods;
  // Raised when a drag of this control starts.
  UiEvent<> BeginDrag;

  // Whether the control sits at its default place (an inactive or disabled control always does).
  virtual bool IsDefaultLeft() const;
  bool IsDefaultRight() const;
  // Back to the default place: scale one, the place, and an alpha of 1 when it fades as a group.
  void ResetLeftCoordinatePosition();
  virtual void ResetRightCoordinatePosition();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  RectTransform* Moved() const;
  bool UnitScale() const;
  bool AtPlace(Vector3 place) const;
  void PutAt(Vector3 place);
  // After a drag step, before anything else sees the new place.
  virtual void AfterMove() {}
  // The canvas the control is dragged on (found when a drag starts).
  Canvas* canvas_ = nullptr;
};

class UIWindowBase : public DraggableControl {
 public:
  // Keeps the whole control inside its canvas while dragged.
  bool KeepWindowInCanvas = true;
  bool IsDefaultLeft() const override;
  // Moves the control back inside the canvas where it sticks out.
  void CampPos();

 protected:
  void AfterMove() override;
};

class UIWindowBaseV2 : public DraggableControl {
 public:
  void ResetRightCoordinatePosition() override;
};

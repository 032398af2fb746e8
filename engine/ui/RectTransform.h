#pragma once
// RectTransform: a transform with a rectangle laid out against its parent's rectangle.
//
// Anchor model: the anchors (0..1 of the parent rect) span the reference area; the pivot (0..1 of
// this rect) is the point placed at anchoredPosition from the anchors' reference point, and
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta.
// Changing anchors, pivot or size keeps anchoredPosition and sizeDelta; children keep theirs when
// this rect changes size, whether by an edit, a resize of a rect above or a new parent (a rect
// hung under another keeps its own local position and takes the size its anchors give it there).
// The size is laid out at each of those and kept; a copy keeps the original's until then. The
// local position is the pivot's place in the parent (what Transform reports), so tweens and
// SetLocalPosition move the rect as usual. A parent that is not a rect counts as a zero rect. New
// rects have sizeDelta zero, anchors and pivot at the centre.
#include <array>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

class Graphic;
class RectTransform;

// Base of the toolkit's components: reaches the object's rect transform and hears its size changes.
class UiBehaviour : public Component {
 public:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour& other) : Component(other) {}

  // The object's rect transform (null on an object with a plain transform).
  RectTransform* Rect() const;

 protected:
  friend class RectTransform;
  friend struct UiSystem;
  virtual void OnRectTransformDimensionsChange() {}
  // Tells the toolkit that this component's part in layout or hit tests changed: its canvas is
  // laid out again in the next layout step.
  void MarkLayoutDirty() const;
  // The settings held in public fields that layout or hit tests read, folded into one value; the
  // next layout step compares it with the value from the last layout. 0: nothing to compare.
  virtual uint64_t LayoutSignature() const { return 0; }

 private:
  uint32_t watchEpoch_ = 0;
};

enum class RectAxis : uint8_t { Horizontal, Vertical };
enum class RectEdge : uint8_t { Left, Right, Top, Bottom };

class RectTransform final : public Transform {
 public:
  RectTransform() { ReportChanges(); }

  // `t` as a rect transform, or null (a cheap exact type test).
  static RectTransform* Of(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
  }

  // A new object with a rect transform, under `parent` (keeping local values) when given.
  static Ref<GameObject> Create(std::string name, const Ref<Transform>& parent = {});
  static Ref<GameObject> Create(std::string name, Transform* parent);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // This rect in its own local space (x, y = the lower-left corner relative to the pivot).
  ::Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }

  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one parent edge with an inset from it and a size along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  // Fills the parent: anchors (0,0)-(1,1), offsets zero.
  void Stretch();

  // Lower-left, upper-left, upper-right, lower-right, in world space.
  std::array<Vector3, 4> WorldCorners() const;
  std::array<Vector3, 4> LocalCorners() const;

  // Raised after this rect's size changed.
  UiEvent<> onDimensionsChanged;

 protected:
  void CopyLocalState(const Transform& source) override;
  // Pose, parent, sibling order and activation are layout inputs of the canvas above.
  void OnTransformChanged() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ::Rect ParentRect() const;
  Vector2 ReferencePoint(const ::Rect& parentRect) const;
  Vector2 SizeIn(const ::Rect& parentRect) const;
  // This rect under a parent of that rect (GetRect is it under the actual parent's).
  ::Rect RectIn(const ::Rect& parentRect) const;
  // This rect's local rectangle at `size`, around its pivot.
  ::Rect RectOfSize(Vector2 size) const;
  // Runs an edit of anchors, pivot or size delta, keeping the anchored position and the children.
  template <class F>
  void Edit(F&& edit);
  void ParentResized(const ::Rect& oldParent, const ::Rect& newParent);
  void MoveLocal(Vector2 xy, float z);
  void ChildrenFollow(const ::Rect& oldRect, const ::Rect& newRect);
  // Takes the size the anchors give under the current parent.
  void FollowParent();
  // Takes `newSize`, the children following.
  void Resize(Vector2 newSize);
  void NotifyDimensions();

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_;
  // The laid-out size, the one the children are placed against.
  Vector2 size_;

  friend class Graphic;
  friend struct UiSystem;
  // What the last report saw. A write that leaves pose, rect and parent as they were changes
  // nothing; a write to the pose or rect under the same parent moves things without touching draw
  // order; anything else (a new parent, a move among siblings, a child leaving, activation) may
  // reorder what the canvas draws.
  static constexpr size_t kSeenValues = 18;  // local pose, anchors, pivot and size
  struct Seen {
    std::array<float, kSeenValues> values{};
    const Transform* parent = nullptr;
    uint64_t version = 0;
    bool known = false;
  };
  enum class Change : uint8_t { None, Moved, Reordered };
  Change Remember();
  Seen seen_;
  // The enabled graphics on this object, in the order they were attached, so the draw-order walk
  // finds them without looking each component up.
  std::vector<Graphic*> graphics_;
};

// Screen and rect conversions (`cam` null: screen-space overlay).
class UiCamera;
struct RectTransformUtility {
  // The point where the screen ray meets the rect's plane, in the rect's local space; false when
  // the ray runs parallel to the plane or meets it behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const UiCamera* cam,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const UiCamera* cam);
  // The bounds of `child` in the local space of `root`.
  static ::Rect CalculateRelativeRectTransformBounds(const Transform& root, const RectTransform& child);
  static Vector2 WorldToScreenPoint(const UiCamera* cam, Vector3 world);
};

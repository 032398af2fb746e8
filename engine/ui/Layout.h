#pragma once
// Layout: horizontal, vertical and grid groups place their children; a content size fitter sizes
// its rect to what its layout or text prefers; masks refuse hits outside their rect. Layouts are
// rebuilt in the frame's layout step (after LateUpdate), before pointer dispatch and driver
// calls, for the canvases whose layout inputs changed (rects, activation, components, and the
// settings below, which may be written at any time), and for all by ForceRebuildLayoutImmediate.
// Groups place children by their own rect sizes unless told to control them; a disabled group or
// an ignored element is left out.
#include <cstdint>

#include "engine/ui/Graphic.h"

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes a child reports to layouts (-1: not set).
class LayoutElement : public UiBehaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

 protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
  void OnDestroy() override { MarkLayoutDirty(); }
  uint64_t LayoutSignature() const override;
};

class LayoutGroup : public UiBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // The size the group needs for its children (after its last layout).
  Vector2 PreferredSize() const { return preferred_; }
  // Places the children now (and computes the preferred size).
  virtual void CalculateLayout() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { MarkLayoutDirty(); }
  uint64_t LayoutSignature() const override;
  Vector2 preferred_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Size children on that axis: to their preferred size, or filling the group with force-expand.
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool reverseArrangement = false;

 protected:
  void Arrange(bool vertical);
  uint64_t LayoutSignature() const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayout() override { Arrange(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayout() override { Arrange(true); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis : uint8_t { Horizontal, Vertical };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void CalculateLayout() override;

 protected:
  uint64_t LayoutSignature() const override;
};

class ContentSizeFitter : public UiBehaviour {
 public:
  enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { MarkLayoutDirty(); }
  uint64_t LayoutSignature() const override;
};

struct LayoutUtility {
  // A layout element's preferred size, else a layout group's, else a text's, else an image's
  // sprite, else the rect's own size.
  static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
  static float GetMinSize(const RectTransform& rect, RectAxis axis);
  static bool Ignored(const RectTransform& rect);
};

struct LayoutRebuilder {
  // Lays out every group and fitter now, then rebuilds the canvases, changed or not.
  static void ForceRebuildLayoutImmediate();
};

// Refuses hits outside its rect (the children stay clipped to it).
class RectMask2D : public RaycastFilterBehaviour {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const UiCamera* cam) const override;
};

// Clips its children to the graphic on its object; hits outside that rect are refused.
class Mask : public RaycastFilterBehaviour {
 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(Vector2 screenPoint, const UiCamera* cam) const override;
};

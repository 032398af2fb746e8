#pragma once
// Canvases, their scaler and canvas groups.
//
// A root canvas in screen-space overlay mode covers the display: its rect is the display size
// divided by the scale factor and it sits at the display centre scaled by that factor, so world
// units of an overlay canvas are display pixels. In camera mode it stands `planeDistance` in front
// of its camera, filling the view. Canvas layout, graphic depths and hit caches are rebuilt in the
// frame's layout step (after LateUpdate) and before pointer dispatch, for the root canvases whose
// layout inputs changed since, and for all of them by ForceUpdateCanvases.
// A graphic's depth is its place in draw order: tree order under the canvas (-1 when not drawn).
#include <cstdint>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"

class Graphic;
struct UiWatch;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The display the UI is laid out for (headless: a settable size, 1920 x 1080 by default).
struct UiDisplay {
  static Vector2 Size();
  static void SetSize(Vector2 pixels);
};

class Canvas : public UiBehaviour {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<UiCamera> worldCamera;
  float planeDistance = 100.0f;
  int sortingLayerID = 0;
  int targetDisplay = 0;
  // A nested canvas keeps its own order only with overrideSorting.
  bool overrideSorting = false;
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The order this canvas sorts by (a nested canvas without override takes its parent's).
  int EffectiveSortingOrder() const;
  int EffectiveSortingLayer() const;

  bool IsRootCanvas() const;
  // The outermost canvas above (this one when it is a root).
  Canvas* RootCanvas() const;
  float ScaleFactor() const;
  // The render mode and camera of the root canvas (nested canvases share them).
  RenderMode EffectiveRenderMode() const;
  // The camera that events on this canvas are seen through: none for overlay.
  const UiCamera* EventCamera() const;

  // The graphics registered with this canvas, in registration order.
  const std::vector<Graphic*>& Graphics() const {
    if (holes_) Compact();
    return graphics_;
  }
  // Graphics in pick order: greatest depth first, registration order among equal depths;
  // graphics that are not drawn are left out.
  const std::vector<Graphic*>& GraphicsByDepth() const {
    if (depthHoles_) Compact();
    return byDepth_;
  }

  // Rebuilds layout, depths and hit caches of every canvas now, changed or not.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  uint64_t LayoutSignature() const override;

 private:
  friend class Graphic;
  friend struct UiSystem;
  // The nearest canvas above this one's object, or null.
  Canvas* ParentCanvas() const;
  struct ParentFound {
    Canvas* canvas = nullptr;
    uint64_t tree = 0, epoch = 0;
    bool known = false;
  };
  mutable ParentFound parentFound_;
  void Register(Graphic* g);
  void Unregister(Graphic* g);
  void DriveRootRect();
  void MarkSwitched() const;
  // Closes the gaps graphics that left the lists behind, keeping the order of the rest.
  void Compact() const;
  int sortingOrder_ = 0;
  // A graphic leaving a list leaves a gap at its place (it knows its place), so that taking a
  // graphic off a canvas of thousands costs no search; the gaps close when a list is read next.
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<Graphic*> byDepth_;
  mutable size_t holes_ = 0, depthHoles_ = 0;
  float scaleFactor_ = 1.0f;
  // As a root: whether its layout inputs changed since its last rebuild, and what that rebuild
  // read (run-time state, not copied).
  bool layoutDirty_ = true;
  bool orderDirty_ = true;  // and whether any of them can change the order of every pass
  std::vector<UiWatch> watched_;
  // Whether a change since the last rebuild can change the order of the pass that draws this
  // canvas's graphics; `walk_` marks the heads of such passes while a rebuild runs.
  bool passDirty_ = true;
  bool walk_ = false;
  // The sorting on its own that the last look saw (-1: not looked at yet).
  int8_t seenOverride_ = -1;
};

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

// Scales its root canvas: with ScaleWithScreenSize the factor is
// 2^lerp(log2(W / refW), log2(H / refH), match), so the canvas keeps the reference resolution.
class CanvasScaler : public UiBehaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  float FactorFor(Vector2 display) const;

 protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
  void OnDestroy() override;
  uint64_t LayoutSignature() const override;
};

// Fades and gates a subtree. Groups multiply up the tree until one that ignores its parents.
class CanvasGroup : public UiBehaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the enabled groups on `obj` and its ancestors.
  static Effect Of(const GameObject& obj);

 protected:
  void Awake() override;
  void OnEnable() override { MarkBelow(); }
  void OnDisable() override { MarkBelow(); }
  void OnDestroy() override;
  // What hit tests keep: blocking and where the parents stop counting.
  uint64_t LayoutSignature() const override;

 private:
  // What it decides reaches every graphic below it.
  void MarkBelow() const;
  float alpha_ = 1.0f;
};

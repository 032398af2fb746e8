#pragma once
// Small scene components that screens attach to their objects to fit the screen: placing
// rectangles by the screen's aspect ratio and around a display cut-out, sizing backgrounds to
// their texts, spacing grids, colouring text with a vertical gradient, lifting texts out of their
// hierarchy and back, and scaling or pulsing objects. Each reads the fields its screen sets and
// works on its own object at the engine's life-cycle moments. Main loop only.
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/VMF_Component.h"

struct AspectRatio {
  // The reduced ratio of x to y: (16, 9) for 1920 x 1080, (13, 6) for 2340 x 1080. The search
  // multiplies x / y by 1, 2, 3 … until the product is whole to two decimals, and stops at y.
  static Vector2 GetAspectRatio(int x, int y);
  // The whole-number parts of the screen's ratio.
  static std::pair<int, int> OfScreen();
};

// Shrinks its object on screens of 18:9 and wider.
class ScaleWithResolution : public Component {
 public:
  Vector3 scale{0.9f, 0.9f, 0.9f};

 protected:
  void Awake() override;
};

// Places a rectangle by the screen's aspect ratio (18:9, 16:9 or 4:3; any other leaves it).
class ImageAspectRatio : public Component {
 public:
  Ref<RectTransform> myRectTransform;
  Vector2 Position43, WidthHeight43, Position169, WidthHeight169, Position189, WidthHeight189;

 protected:
  void Awake() override;
};

// Moves rectangles clear of the display's cut-out in the orientation it serves, and back to their
// anchors when the device turns or has no cut-out.
class C_NotchHelper : public VMF_UIComponent {
 public:
  std::vector<Ref<RectTransform>> myRectTransforms;
  // Lower and upper bound of the cut-out's vertical extent, as fractions of the screen height.
  std::vector<Vector2> detectSize;
  // Which edge of the cut-out is tested: 0 both, 1 its top, 2 its bottom.
  std::vector<int> conditionTypes;
  std::vector<Vector2> defaultAnchorMins;
  ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
  ScreenOrientation currentScreenOrientation = ScreenOrientation::LandscapeLeft;

  // Reads the orientation again and lays the rectangles out for it.
  void ChangeCutouts();

  void OnComponentAwake() override { ChangeCutouts(); }
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}

 protected:
  void Update() override;

 private:
  void Layout();
};

// Sizes a background to its text: (620, 102.5) for a short text, else the text's width + 200.
class ChangeSize : public Component {
 public:
  Ref<RectTransform> inforSizeDelta;
  Ref<Text> nameTxt;

 protected:
  void Update() override;
};

struct SizeFitAllValue {
  Ref<RectTransform> BgrectTranform;
  Ref<RectTransform> Text;
  float spacing = 0;
};

// Widens backgrounds to their texts' widths plus a spacing, never below NormalSize.
class SizeFitAlltext : public Component {
 public:
  std::vector<SizeFitAllValue> SizeFitValues;
  int NormalSize = 0;
  bool SetOnStart = false, SetOnUpdate = false;
  float UpdateRate = 5;

  // Screens call it after changing the texts: the sizes follow at the end of the frame.
  void OnTextChange();
  void CaculatorSize();

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine SizeAtEndOfFrame();
};

// Sizes its parents to this object's height while it is open (the mail rows' expanding texts).
class ContentSizeFitterHelper : public Component {
 public:
  bool maintainParentSize = true;
  float moreHeight = 0;
  Vector2 parentSizeOffset;
  Ref<RectTransform> targetParent, targetParentParent;
  Ref<RectTransform> rectT;
  float height = 0;

  void OnRectTransformDimensionsChangeEvent(bool isActive);

 protected:
  void Awake() override;
};

// Spaces a grid wider apart when it holds exactly four active children.
class GridSpacingCount : public Component {
 public:
  Ref<GridLayoutGroup> gridLayoutGroup;
  int j = 0;

 protected:
  void Awake() override;
};

// Colours a text's vertices from bottomColor at its lowest vertex to topColor at its highest.
class GradientText : public BaseMeshEffect {
 public:
  Color topColor = Color::White();
  Color bottomColor = Color::Black();
  void ModifyMesh(std::vector<UiVertex>& vertices) override;
};

// Lifts texts under another parent (above masks and animations) and puts them back.
class TextFlatten : public Component {
 public:
  Ref<Transform> targetTransform;
  std::vector<Ref<Text>> texts;
  std::vector<Ref<Animator>> stopAnimators;
  std::vector<Ref<Canvas>> disableCanvases;
  std::vector<Ref<Transform>> parents;
  std::vector<int> siblingIndexes;
  bool IsFlattened() const { return flattened_; }

  void Flatten();
  void Restore();
  void Remember();
  void ClearArrays();

 protected:
  void Awake() override { ClearArrays(); }

 private:
  bool flattened_ = false;
};

// Lifts a toggle's notice badge while the toggle is on.
class NotiSCale : public Component {
 public:
  Ref<RectTransform> NotiImg;
  Ref<::Toggle> Toggle;
  void ScaleNoti();
};

// Shows the running battle's reward scale.
class UIScaleReward : public Component {
 public:
  Ref<Text> myText;

 protected:
  void Start() override;
};

// Gives a transform its scale when disabled.
class UIScaleTransform : public Component {
 public:
  Ref<Transform> myTransform;
  Vector3 myScale;

 protected:
  void OnDisable() override;
};

// Pulses its object's scale between minScale and maxScale.
class ScaleObj : public Component {
 public:
  float minScale = 0.7f, maxScale = 1, scaleSpeed = 1, mulValue = 1;
  float scaleValue = 1;
  Ref<Transform> myTrans;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Turns its object about the vertical axis towards the camera, every third frame.
class BillboardHelper : public Component {
 public:
  Ref<Camera> CurrentCamera;

 protected:
  void Update() override;
};

// Keeps a marker over a world object and inside the root canvas's reference area: the marker's
// right edge stops at the right border, its left at the left, its top at the top, its bottom at
// the bottom (in that order, so a marker wider than the area ends at the left border).
class UIFixedObj : public Component {
 public:
  Ref<Transform> obj;
  Ref<RectTransform> rect;
  float scalerX = 0, scalerY = 0;

 protected:
  void Awake() override;
  void Update() override;
};

// Moves an image to where a world object shows inside a canvas, seen through the canvas's camera
// (null for an overlay canvas); a point the canvas's plane does not take leaves it where it was.
class UI_FollowObj : public Component {
 public:
  Ref<UiCamera> UI_Camera;
  Ref<RectTransform> image;
  Ref<Transform> obj;
  Ref<RectTransform> ui_Canvas;

 protected:
  void Update() override;
};

// Keeps a rectangle on the screen point of a world object, offset by some pixels.
class FollowWorldObj : public Component {
 public:
  Ref<Transform> worldPos;
  Ref<RectTransform> rectTrans;
  Vector2 offset;

 protected:
  void Update() override;
};

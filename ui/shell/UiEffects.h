#pragma once
// Small components that animate or guard elements of the menu screens: a marker running round a
// frame, rows popping in one after another, a star flying to its slot, circling objects, an image
// shown a second late, a flare following a progress bar, a looping count-down fill, a lock of all
// touch input during an effect, a highlight while a button is held, and the star display's switch.
// Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/VMF_Component.h"

// Runs its object round the inside of a rectangle, one edge at a time, for as long as it is
// enabled. The horizontal edges take width / height times as long as the vertical ones, so the
// marker keeps nearly one speed.
class TrailBorder : public Component {
 public:
  enum class MoveState : int { Top = 0, Left = 1, Bottom = 2, Right = 3 };
  Ref<RectTransform> imageBorderRectTrans;
  Ref<TrailRenderer> trail;
  Ref<GameObject> effectObj;
  float timeToEndEged = 2;
  float reducePix = 2;
  Ref<RectTransform> myRectTrans;
  MoveState moveState = MoveState::Top;

  // Places the marker at the start corner of that edge and runs it along the edge.
  void SetMove(MoveState state);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine DelayedStart();
};

// A row that fades in and grows from half size, 0.05 s after the row before it.
class C_RowEffectStart : public VMF_UIComponent {
 public:
  Ref<::CanvasGroup> CanvasGroup;
  float timeScale = 0.15f;
  float timeWait = 0.05f;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};

// The same pop-in as a plain behaviour; rows from indexDontRun on (fewer on a 16:9 or 4:3 screen
// as set) appear at once.
class RowEffectStart : public Component {
 public:
  Ref<::CanvasGroup> CanvasGroup;
  float timeScale = 0.15f;
  float timeWait = 0.05f;
  int indexDontRun = 4, indexDontRun169 = 4, indexDontRun43 = 6;

 protected:
  void Awake() override;
  void Start() override;
};

// A star that flies in a straight line to a target in one second, then returns under its parent
// and hides.
class StarMoveOnStarInfo : public Component {
 public:
  Ref<RectTransform> myTrans, targetTrans, lastParent;
  Vector2 startPos;
  float movetime = 0;

  void SetupStartStart(float StartPos_x, float StartPos_y, Ref<RectTransform> target, Ref<RectTransform> parent);

 protected:
  void OnEnable() override { movetime = 0; }
  void Update() override;
};

// Circles its object round a target by an angle per frame.
class StarRotate : public Component {
 public:
  Ref<GameObject> Target;
  Vector3 axis{0, 0, 1};
  float angle = 0;

 protected:
  void Update() override;
};

class Rotate : public Component {
 public:
  Ref<GameObject> Turret;
  Vector3 axis{0, 0, 1};
  float angle = 0;

 protected:
  void Update() override;
};

// Shows an image one second after its object is enabled.
class AnimatorHelpper : public Component {
 public:
  Ref<Image> ator;

 protected:
  void OnEnable() override;

 private:
  Routine ShowLate();
};

// Keeps a flare at the end of an upgrade bar's fill (0 to 252 units).
class UpgradeFlare : public Component {
 public:
  Ref<Image> upgradeFill;
  Ref<RectTransform> flareImage;
  void Follow();

 protected:
  void OnEnable() override;
  bool CallOperation(std::string_view name, const OperationArg& arg) override;
};

// Drains an image's fill from full to empty every FillSpeed seconds.
class LoopFillAmout : public Component {
 public:
  Ref<Image> SetImage;
  float FillSpeed = 5;
  float countTime = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Switches all touch input of the screens off during an effect and on again after it.
class LockDuringEffect : public Component {
 public:
  Ref<EventSystem> eventSystem;
  void StartLocking();
  void StopLocking();

 protected:
  void Awake() override;
};

// Shows a highlight while the element is pressed.
class GraphicAntiAliasing : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<Image> imageFlash;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

// Shows or hides the star display once, as the configuration uses stars or not.
class C_StarHelper : public VMF_UIComponent {
 public:
  std::vector<Ref<CanvasGroup>> canvasGroups;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};

#pragma once
// The item screens' preview camera: a rig that follows a node of the model (the whole gun, a part,
// the turret's or armour's own node) with a field of view per node, turns by the touch pad's drags
// (the pending turn dies away frame by frame, never while two fingers touch), and, in view mode,
// lets two fingers scale the model; out of view mode the weapon is tweened back to its own size. A
// node may carry a WeaponAccessoryViewer whose position and field of view replace the defaults.
//
// The weapon screens let go of the node while a drag runs and come back to it when the drag ends;
// the turret and armour screens keep following and only nudge the rig (`Nudge`, `Turn` each frame,
// `Follow` after it).
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "meta/preview/PreviewNodes.h"

class PartsCamera {
 public:
  Ref<Transform> weaponRoot;      // the model's parent
  Ref<Transform> cameraRotation;  // the rig that turns and moves
  Ref<Camera> cameraRender;
  Ref<C_TPSAccessoryPath> currentAPath;

  float _lerpRate = 0.15f;
  float ZoomSpeed = 0.5f;
  float transitionSpeed = 0.5f;
  float perspectiveZoomSpeed = 0.5f;
  float _xRotation = 0, _yYRotation = 0;
  bool isLookAt = true, isTapToGun = true;
  Ref<Transform> temp;
  float weaponNextField = 60;
  Vector3 cameraPosition{1.3f, 0.0f, 0.02f};
  bool isView = false;
  float weaponScale = 1;

  // The field of view a node's name asks for; 0 for an unknown name.
  static float FieldOfViewOf(const std::string& name);
  // Aims the camera at a node by name (nothing without a model path).
  void PathMove(const std::string& name);
  // A drag step of the touch pad that lets go of the node, and its end.
  void Drag(Vector2 input);
  void DragEnd() { isLookAt = true; }
  // A drag step that only adds to the pending turn (vertical drags locked on some models).
  void Nudge(Vector2 input);

  // The frame's pinch and the tween back to size (before the screen's queued actions run).
  void UpdateScale(const std::vector<Touch>& touches);
  // The pinch alone, on `root`: within 0.8 and the node's own x scale (1.2 without node).
  void Pinch(const std::vector<Touch>& touches, const Ref<Transform>& root);
  // The frame's field of view and drag turn, then the flight towards the target.
  void UpdateView(float deltaTime, int touchCount);
  // One share of the pending turn goes into the rig, unless two fingers touch.
  void Turn(int touchCount);
  // The rig's flight towards the node while it follows it.
  void Follow(float deltaTime);

 private:
  Ref<Transform> NodeNamed(const std::string& name) const;
};

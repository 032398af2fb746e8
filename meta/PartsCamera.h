#pragma once
// The weapon parts screen's preview camera: a rig that flies between the whole gun and a part's
// node with a field of view per node, turns freely while the touch pad is dragged (the turn
// decays frame by frame), and, in view mode, lets two fingers scale the weapon; out of view mode
// the weapon is tweened back to its own size. A node may carry a WeaponAccessoryViewer whose
// position and field of view replace the defaults.
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "meta/PreviewNodes.h"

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
  // A drag step of the touch pad, and its end.
  void Drag(Vector2 input);
  void DragEnd() { isLookAt = true; }

  // The frame's pinch and the tween back to size (before the screen's queued actions run).
  void UpdateScale(const std::vector<Touch>& touches);
  // The frame's field of view and drag turn, then the flight towards the target.
  void UpdateView(float deltaTime, int touchCount);

 private:
  Ref<Transform> NodeNamed(const std::string& name) const;
};

#pragma once
// The model preview the item detail screens share: the camera pivot, turned by drags on the touch
// area, draws into a texture of half the configured size that the screen shows; the pending turn
// goes into the pivot and dies away each frame, except while two fingers pinch.
#include <memory>

#include "base/Base.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "meta/Render3D.h"

class Camera;

namespace item_screen {

class ModelPreview {
 public:
  Ref<Transform> itemRoot, cameraRotation;
  Ref<Camera> cameraRender;
  Ref<RawImage> iconRender;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<UISimpleTouchPad> rotatePad;
  // The share of the pending turn let go each frame, and the pending turn.
  float _lerpRate = 0.15f, _xRotation = 0, _yYRotation = 0;

  void TpdRotateCharacterListener(Vector2 input);
  // The camera's target and the picture are cleared and the texture released.
  void ReleaseRenderTexture();

 protected:
  void InitRenderTexture(const char* name);
  void TurnPreview();
};

}  // namespace item_screen

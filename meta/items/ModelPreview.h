#pragma once
// The model preview the turret, armour and supporter screens share: the preview camera's rig,
// turned by drags on the touch area while it keeps following the model's node, draws into a
// texture of half the configured size that the screen shows; the pending turn goes into the rig
// and dies away each frame, except while two fingers pinch.
#include <memory>

#include "base/Base.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "meta/preview/PartsCamera.h"
#include "meta/preview/Render3D.h"

class Camera;

namespace item_screen {

class ModelPreview : public PartsCamera {
 public:
  Ref<Transform> itemRoot;
  Ref<RawImage> iconRender;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<UISimpleTouchPad> rotatePad;

  void TpdRotateCharacterListener(Vector2 input) { Nudge(input); }
  // The camera's target and the picture are cleared and the texture released.
  void ReleaseRenderTexture();

 protected:
  void InitRenderTexture(const char* name);
  // The frame's turn (the screen's update), and the rig's follow of the node (after the frame's
  // updates).
  void TurnPreview();
  void FollowPreview();
};

}  // namespace item_screen

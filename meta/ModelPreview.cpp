/*
 * Adds touch drags to a pending turn and spends it on the camera pivot, leaving the texture work
 * to the shared preview helpers.
 */
#include "meta/ModelPreview.h"

#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "meta/ItemScreenParts.h"

namespace item_screen {

void ModelPreview::TpdRotateCharacterListener(Vector2 input) {
  _xRotation += input.x;
  _yYRotation += input.y;
}

void ModelPreview::ReleaseRenderTexture() { ReleasePreview(cameraRender, iconRender, renderTexture); }

void ModelPreview::InitRenderTexture(const char* name) {
  MakeHalfPreview(cameraRender, iconRender, renderTexture, name);
}

void ModelPreview::TurnPreview() {
  if (Input::TouchCount() == 2) return;
  // At the default rate a pending turn of 100 shrinks to 85 before it is applied, then to 72.25.
  _xRotation += (0.0f - _xRotation) * _lerpRate;
  _yYRotation += (0.0f - _yYRotation) * _lerpRate;
  if (!cameraRotation) return;
  const Vector3 e = cameraRotation->EulerAngles();
  cameraRotation->SetEulerAngles({e.x, e.y + _xRotation, e.z - _yYRotation});
}

}  // namespace item_screen

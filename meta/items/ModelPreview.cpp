/*
 * Feeds the preview rig the frame's touch count and elapsed time, and leaves making and releasing
 * the texture to the shared helpers, which receive renderTexture by reference.
 */
#include "meta/items/ModelPreview.h"

#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "meta/items/ItemScreenParts.h"

namespace item_screen {

void ModelPreview::ReleaseRenderTexture() { ReleasePreview(cameraRender, iconRender, renderTexture); }

void ModelPreview::InitRenderTexture(const char* name) {
  MakeHalfPreview(cameraRender, iconRender, renderTexture, name);
}

void ModelPreview::TurnPreview() { Turn(Input::TouchCount()); }

void ModelPreview::FollowPreview() { Follow(Time::DeltaTime()); }

}  // namespace item_screen

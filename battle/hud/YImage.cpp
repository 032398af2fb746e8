/*
 * Runs the base class's enable step from Awake, since its own OnEnable is empty.
 */
#include "battle/hud/YImage.h"

void YImage::Awake() {
  Image::Awake();
  Image::OnEnable();
}

void YImage::SetActive(bool active) {
  GetGameObject()->SetActive(active);
  MarkLayoutDirty();
}

void YImage::SetImage(Ref<UiSprite> picture) {
  sprite = std::move(picture);
  MarkLayoutDirty();
}

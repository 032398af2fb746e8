#pragma once
// A packaged sprite as the toolkit's picture: its name and size (none for no sprite).
#include <memory>

#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"

inline Ref<UiSprite> PictureOf(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return {};
  const Rect r = sprite->GetRect();
  return New<UiSprite>(UiSprite{sprite->Name(), {r.width, r.height}});
}

#pragma once
// Small builders for battle panels made in code: a named rectangle placed in its parent, a caption
// that takes no touches, and a cooldown overlay. Main loop only.
#include <string>

// The scene header first: the UI umbrella's looping list instantiates templates by name.
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

namespace code_built {

inline Ref<GameObject> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  auto rect = g->GetTransform().As<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return g;
}

inline Ref<Text> Caption(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size, Str text) {
  auto label = MakeRect(name, parent, at, size)->AddComponent<Text>();
  label->raycastTarget = false;
  label->SetText(std::move(text));
  return label;
}

// A radial fill over a button's place, hidden and empty until a cooldown shows it. Made as a
// sibling drawn after the button, so that a touch on it never reaches the button.
inline Ref<Image> CooldownOverlay(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  auto image = MakeRect(name, parent, at, size)->AddComponent<Image>();
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->color = Color(0, 0, 0, 0.6f);
  image->SetFillAmount(0);
  image->raycastTarget = false;
  image->GetGameObject()->SetActive(false);
  return image;
}

}  // namespace code_built

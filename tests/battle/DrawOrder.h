#pragma once
// Where a picture draws one layer against another, read from the picture's own drawing.
#include <string>

#include "engine/ui/Graphic.h"
#include "ui/headless/UiSnapshot.h"

namespace battle_test {

inline bool Under(const Graphic& graphic, const GameObject& root) {
  for (Ref<Transform> t = graphic.GetTransform(); t; t = t->Parent())
    if (t->GetGameObject().Get() == &root) return true;
  return false;
}

// Where the drawing puts `layer` against `screen`: every item of the layer after every item of the
// screen, and whether a glyph run of the layer draws `text`.
struct DrawnOver {
  bool after = false;
  bool textDrawn = false;
};
inline DrawnOver Drawing(const GameObject& screen, const GameObject& layer, const std::string& text) {
  const UiSnapshot::DrawList drawing = UiSnapshot::Collect();
  int lastOfScreen = -1, firstOfLayer = -1;
  DrawnOver out;
  for (size_t i = 0; i < drawing.items.size(); ++i) {
    const UiSnapshot::Item& item = drawing.items[i];
    if (!item.source) continue;
    if (Under(*item.source, screen)) lastOfScreen = static_cast<int>(i);
    if (!Under(*item.source, layer)) continue;
    if (firstOfLayer < 0) firstOfLayer = static_cast<int>(i);
    const auto* label = dynamic_cast<const Text*>(item.source);
    if (item.kind == UiSnapshot::Item::Kind::Glyphs && label && label->GetText().ValueOr("") == text)
      out.textDrawn = true;
  }
  out.after = lastOfScreen >= 0 && firstOfLayer > lastOfScreen;
  return out;
}

}  // namespace battle_test

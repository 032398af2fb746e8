#pragma once
// The click handlers of a screen's buttons, added when the screen is enabled and removed when it
// is disabled, from one table so that the two always match. A button the layout lacks is skipped.
#include <initializer_list>
#include <utility>

#include "engine/ui/Controls.h"

using ButtonClick = std::pair<Ref<Button>, UiCall<>>;

inline void BindButtonClicks(std::initializer_list<ButtonClick> rows, bool add) {
  for (const auto& [button, click] : rows) {
    if (!button) continue;
    if (add)
      button->onClick.AddListener(click);
    else
      button->onClick.RemoveListener(click);
  }
}

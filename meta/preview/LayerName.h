#pragma once
// Whether a layer is the screen `name`: layers are named after their screens, and a copy may carry
// the engine's copy mark.
#include <string_view>

#include "base/Base.h"
#include "ui/shell/Layer.h"

inline bool IsLayerNamed(const Ref<E_VMF_UI_Layer>& layer, std::string_view name) {
  if (!layer || !layer->GetGameObject()) return false;
  std::string_view own = layer->GetGameObject()->Name();
  constexpr std::string_view kCopy = "(Clone)";
  if (own.size() > kCopy.size() && own.substr(own.size() - kCopy.size()) == kCopy)
    own = own.substr(0, own.size() - kCopy.size());
  return own == name;
}

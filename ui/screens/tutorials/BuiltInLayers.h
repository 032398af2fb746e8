#pragma once
// Screen layers for scenes without a layer stack (the battle): each comes from the asset manager's
// packaged layers, else from the menus' own code-built layer of that name.
#include <string>

#include "base/Base.h"
#include "engine/core/Object.h"

namespace BuiltInLayers {
// The layer's template, or none.
Ref<GameObject> Template(const std::string& name);
// A copy of the layer at the origin (with the template's rotation) under `parent`, stretched over
// it, shown, and with its texts shaped for a right-to-left language; none without a template.
Ref<GameObject> Make(const std::string& name, const Ref<Transform>& parent);
}  // namespace BuiltInLayers

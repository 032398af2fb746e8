/*
 * Keeps one table of 32 layer names, shared by the whole process, and converts between names,
 * numbers and bit masks. An empty string marks an unnamed layer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "base/Errors.h"

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[9] = "RemotePlayer";
    n[10] = "MapBorder";
    n[12] = "LocalPlayer";
    n[14] = "Armor";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed slot, 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // "Water" and "UI" give bits 4 and 5, so 48. The unsigned shift also covers layer 31.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer", "Layers are numbered 0 to 31.");
  // An empty name finds -1, so several layers can be unnamed.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer)
    throw ArgumentError("Layer " + std::to_string(existing) + " is already named " + name + ".");
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

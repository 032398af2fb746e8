#pragma once
// Named layers 0..31. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5, and the game's "RemotePlayer" 9, "MapBorder" 10, "LocalPlayer" 12, "Armor" 14.
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
  // The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed one or a number outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of every named layer; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names (or, with an empty name, unnames) a layer; ArgumentOutOfRangeError outside 0..31,
  // ArgumentError for a name another layer already has.
  static void SetLayerName(int layer, std::string name);
};

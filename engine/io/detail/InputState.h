#pragma once
// Scripted input state (engine internals).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/Input.h"

struct InputState {
  struct Button {
    bool held = false, was = false, down = false, up = false;
  };
  // Hashed by name and looked up by a view of it without a copy: the game reads its axes and
  // buttons by name many times a frame, and nothing depends on the order they are kept in.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
  };
  template <class V>
  using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
  ByName<float> axes;
  ByName<Button> buttons;
  std::map<int, Button> keys;
  std::vector<Touch> touches;
  bool gyro = false;
  Vector3 gyroRate, mouse;

  void BeginFrame() {
    auto edge = [](Button& b) {
      b.down = b.held && !b.was;
      b.up = !b.held && b.was;
      b.was = b.held;
    };
    for (auto& [n, b] : buttons) edge(b);
    for (auto& [k, b] : keys) edge(b);
  }
};

struct EngineState;

namespace engine_detail {
InputState& Inputs(EngineState& s);
}  // namespace engine_detail

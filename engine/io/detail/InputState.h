#pragma once
// Scripted input state (engine internals).
#include <map>
#include <string>
#include <vector>

#include "engine/io/Input.h"

struct InputState {
  struct Button {
    bool held = false, was = false, down = false, up = false;
  };
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;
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

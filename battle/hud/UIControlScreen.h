#pragma once
// The battle screen's controls panel as the battle scene builds it: an overlay canvas and the panel with its buttons,
// sticks, texts, overlays, bars and badges at their template places (the right-handed layout's places, which the saved
// layout moves).
#include "base/Base.h"
#include "engine/loop/Engine.h"

class UIControl;

struct UIControlScreen {
  // The panel under `parent` (whose scene has the event system that takes the presses); it wakes with the scene (at
  // once when `parent` is awake already).
  static Ref<UIControl> Build(const Ref<Transform>& parent);
};

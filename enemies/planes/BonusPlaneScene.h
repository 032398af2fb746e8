#pragma once
// The bonus planes in a main-mode battle scene: the scene hook that places the bonus-plane
// manager with its effect HUD (one icon per bullet effect, the large announcement icons and the
// scene tints) beside the battle screen, and the bonus plane's template. The manager in the scene
// then has the bot manager keep one plane built and hidden from the battle's start.
#include <string>

struct MapScene;

struct BonusPlaneScene {
  // The bonus plane's template name.
  static constexpr const char* kModel = "enemy_skyrook";
  // Registers the template and the scene hook (after the battle's own); safe to call again.
  static void Register();
  // Places the manager in `scene` when the scene runs the main mode.
  static void AddTo(MapScene& scene);
};

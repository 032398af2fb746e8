#pragma once
// Everything a battle keeps in static state, returned to its initial values when a battle scene
// starts: the local player's battle state, the scene singletons' caches, the battle statistics,
// the player references, the turret position and the shared AI assets. So two battles in one
// process never see each other's state.
struct BattleContext {
  static void Begin();
  // Serves the flow's seams that the battle's wiring serves (the reset at a new battle scene, the
  // player manager's links); safe to call again.
  static void Serve();
};

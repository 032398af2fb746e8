#pragma once
#include <cstdint>
#include <memory>

class TraceSink;
struct MapScene;

// Everything a battle keeps in static state, returned to its initial values when a battle scene
// starts: the local player's battle state, the scene singletons' caches, the battle statistics,
// the player references, the turret position and the shared AI assets. So two battles in one
// process never see each other's state.
struct BattleContext {
  static void Begin();
  // Serves the flow's seams that the battle's wiring serves (the reset at a new battle scene, the
  // player manager's links); safe to call again.
  static void Serve();

  // The seed and the trace (none: untraced) of the battle whose map scene is built next, its
  // times counting from the scene's building. They take effect as that scene is built, once the
  // scene before it is gone and before any object of the new one wakes: the scene before runs its
  // last frame (its updates, tasks and timers) while the load waits, and whatever it draws or
  // reports then belongs to it, not to the battle. So whoever loads the scene (the battle itself,
  // the menus' map loading), the battle is the same. Given again, the last one holds.
  static void BeginAtNextScene(uint64_t seed, std::shared_ptr<TraceSink> trace);
  // The game time the battle last built so counts from.
  static double Origin();
  // Whether a battle given so is still waiting for its scene; Drop forgets it (its scene was not
  // built).
  static bool Waiting();
  static void Drop();
  // The map scenes' hook that applies it.
  static void OnMapSceneBuilt(MapScene& scene);
};

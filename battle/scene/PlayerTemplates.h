#pragma once
// The code-built templates of the local player: the rig under "Player/LocalPlayer", the packaged
// first-person machine gun every main-mode primary weapon uses without a downloaded model
// ("Weapons/FP/Weapon26"), and the machine gun's tracer.
struct PlayerTemplates {
  // Registers the templates in the running engine (once per engine).
  static void RegisterAll();
};

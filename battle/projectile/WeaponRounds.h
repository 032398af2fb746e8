#pragma once
// The launch of a bullet-drop weapon's round, served to the player's weapons: the round's
// projectile is set up for the shot and thrown along the main camera's aim with the weapon's
// spread, on the arc its ammunition's flight gives. Main loop only.
struct WeaponRounds {
  // Serves the weapons' round launch (once per process is enough; again is harmless).
  static void Serve();
};

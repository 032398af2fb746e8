#pragma once
// The level designers' set-up of a loaded battle map: it fills the managers' scene references
// (turret positions, napalm strike, tutorial, audio sources, house lightning) and prints the kill
// table. Each step logs what it did or an error naming what it could not find. Run on a loaded
// map scene, never during play. Main loop only.
namespace MapSetup {

// The main mode's manager, its napalm strike, the tutorial and the scene's audio sources.
void SetupMapShorehold();
// The house lightning and the tutorial manager.
void SetupMapTrevasko();
// The main mode's kill table, as JSON.
void SerializeBotKilled();

}  // namespace MapSetup

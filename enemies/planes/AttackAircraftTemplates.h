#pragma once
// The templates of the ground-attack plane and the siren dive bomber on the shared aircraft frame:
// the rolling body inside the banked one, the launch points and the bomb under it (the attack
// plane), the siren, the smoke trails, the bomb bay and the ends of the crash test (the bomber).
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct AttackAircraftTemplates {
  static Ref<GameObject> BuildA10Warthog(const AircraftModel& m);
  static Ref<GameObject> BuildStuka(const AircraftModel& m);
  // The shared circuit plus the attack plane's two run points (rocket, bomb and rocket) 300 to 350
  // out ahead of the player.
  static std::vector<AirPlaneMapMove> A10Tables();
  // The shared circuit plus the bomber's drop point at the player's side and the point it turns
  // back from for its next dive.
  static std::vector<AirPlaneMapMove> StukaTables();
};

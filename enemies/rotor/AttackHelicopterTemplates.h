#pragma once
// The code-built templates of the attack helicopters on the aircraft frame: the gun-and-bazooka
// helicopter and its second model, the direction-change strafer, the looping helicopter and the
// assault helicopter with its parachute drop. Each is checked when it is registered, with an error
// naming the model: a helicopter needs a crash curve or fall curves, a waypoint table with the
// points its circuit reads and, when it fires rockets, its rocket.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct AttackHelicopterModel {
  enum class Kind { GunBazooka, GunBazookaKa29, DirectionChange, Looping, Assault };
  AircraftModel frame;  // the model name, speeds, body, damage steps, blast, rocket and waypoint tables
  Kind kind = Kind::GunBazooka;
};

struct AttackHelicopterTemplates {
  static const std::vector<AttackHelicopterModel>& Models();
  static void Register(const AttackHelicopterModel& model);
};

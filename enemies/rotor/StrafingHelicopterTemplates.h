#pragma once
// The code-built templates of the two older attack helicopters: the circling strafer with its two
// door guns ("enemy_heli_sh", on the aircraft frame) and the standalone diving helicopter with its
// nose gun ("enemy_heli_dive"). Each is checked when it is registered, with an error naming the
// model: both need the explosion of their wreck, the strafer a fall curve for its dive.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct StrafingHelicopterModel {
  enum class Kind { Circling, Diving };
  AircraftModel frame;  // the model name, speed, body size, damage steps and blast
  Kind kind = Kind::Circling;
  bool onSuicide = false;  // the diving helicopter's kamikaze option
};

struct StrafingHelicopterTemplates {
  static const std::vector<StrafingHelicopterModel>& Models();
  static void Register(const StrafingHelicopterModel& model);
};

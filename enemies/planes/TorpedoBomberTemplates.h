#pragma once
// The code-built templates of the torpedo bombers and the jet, their scripted formation and the older
// standalone fighter with its hitscan gun, registered by the names the bot manager loads them
// under ("Bot/" + the statistics' Model). Each is checked when it is registered, with an error
// naming the model.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct TorpedoBomberModel {
  enum class Kind { Swordfish, TBF, Me262 };
  AircraftModel frame;  // the shared aircraft frame: body, speeds, damage steps, tables, explosion
  Kind kind = Kind::Swordfish;
  std::string torpedo;  // the homing round of a torpedo run
  bool bombDoors = true;
};

// The invisible formation: its bot carries the planes it spawns (at most six).
struct TorpedoFormationModel {
  std::string model;
  float speedFly = 30;
};

struct StandalonePlaneModel {
  std::string model;
  Vector3 bodySize{10, 2, 12};
  std::string fire;       // the fire of the dying plane
  std::string explosion;  // the blast of a suicide ram
};

struct TorpedoBomberTemplates {
  static const std::vector<TorpedoBomberModel>& Bombers();
  static const std::vector<TorpedoFormationModel>& Formations();
  static const std::vector<StandalonePlaneModel>& Planes();
  static void RegisterBomber(const TorpedoBomberModel& model);
  static void RegisterFormation(const TorpedoFormationModel& model);
  static void RegisterPlane(const StandalonePlaneModel& model);
};

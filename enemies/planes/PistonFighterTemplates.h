#pragma once
// The code-built templates of the piston fighters on the aircraft frame: the biplane strafer, its
// raid placeholder, the straight-in fighter (gun runs, or bomb passes from two wing nodes) and the
// circling fighter. Each is checked when it is registered, with an error naming the model: a
// straight-in fighter needs a suicide entry, a damaged step and, for bomb passes, both wing nodes.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct PistonFighterModel {
  enum class Kind { Biplane, StraightIn, Circling };
  AircraftModel frame;  // the model name, speeds, body, damage steps, blast and waypoint tables
  Kind kind = Kind::Biplane;
  bool dropBomb = false;  // a straight-in fighter making bomb passes
  int bombNodes = 2;      // its wing nodes
  int suicideEntries = 1;
};

struct PistonFighterTemplates {
  // The biplane's circuit: begin beside the player, the start of the first dive, out behind, and
  // the waiting point the next dive turns in from.
  static std::vector<AirPlaneMapMove> BiplaneTables();
  static const std::vector<PistonFighterModel>& Models();
  static void Register(const PistonFighterModel& model);
  // The raid's placeholder ("enemy_fokker_raid"): a hub with the raid spawner and nothing to shoot.
  static void RegisterRaid(const std::string& model);
};

#pragma once
// The code-built templates of the boats and ships, registered by the names the bot manager loads
// them under ("Bot/" + the statistics' Model): the landing boat with its seats, the ramp landing
// craft with its carrier and ramp, the skiff whose crew figures are its weak points, and the two
// patrol ships whose agents sail the water mesh (agent type 1). Every model is checked when it is
// registered, with an error naming the model.
#include <string>
#include <vector>

#include "battle/map/MapLayout.h"
#include "engine/math/Math.h"

struct BoatModel {
  enum class Kind { LandingBoat, RampCraft, Skiff, GunShip, RocketShip };
  std::string model;  // the statistics' Model
  Kind kind = Kind::LandingBoat;
  Vector3 hull{2.4f, 1.2f, 6};  // the body's hit box
  // Seats of a landing boat, crew figures of a skiff, launchers of a rocket ship.
  int places = 6;
  float agentRadius = 3;   // a ship's agent on the water mesh
  float turretSpeed = 60;  // a ship's turret, degrees a second
};

struct BoatTemplates {
  // The water mesh's agent type.
  static constexpr int kWaterAgent = MapLayout::kWaterAgent;
  static const std::vector<BoatModel>& Boats();
  // ArgumentError naming the model when its data is not sound.
  static void CheckBoat(const BoatModel& model);
  // Registers one boat under "Bot/" + its Model; ArgumentError naming the model when its data or
  // its built template is not sound.
  static void RegisterBoat(const BoatModel& model);
};

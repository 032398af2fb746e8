#pragma once
// The code-built templates of the troop carriers and the soldiers that belong to them, registered
// by the names the bot manager loads them under ("Bot/" + the statistics' Model): the armoured ATV
// carrier "enemy_atv_carrier" (a car frame with a turret, two side doors with a gunner seat
// behind each, four ATV seats on its back and one weak point) and its door gunner
// "enemy_atv_door_gunner". Checked when registered, with an error naming the model.
#include <vector>

#include "enemies/models/VehicleTemplates.h"

struct AtvCarrierModel {
  CarModel car;
  Vector3 turretMount{0, 2.3f, -0.3f};
  std::vector<Vector3> gunnerSeats;  // 0 behind the right door, 1 behind the left
  std::vector<Vector3> riderSeats;   // the ATVs on the back
  Vector3 obstacleSize{2.6f, 2, 6};
  float minDistanceToFireBazooka = 10;
};

struct CarrierTemplates {
  static const std::vector<AtvCarrierModel>& AtvCarriers();
  // Registers every carrier template and what it needs (vehicles, soldiers, projectiles).
  static void RegisterAll();
  static void RegisterAtvCarrier(const AtvCarrierModel& model);
  static void RegisterDoorGunner(const std::string& model);
};

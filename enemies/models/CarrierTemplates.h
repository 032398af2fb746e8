#pragma once
// The code-built templates of the troop carriers and the soldiers that belong to them, registered
// by the names the bot manager loads them under ("Bot/" + the statistics' Model): the armoured ATV
// carrier "enemy_atv_carrier" (a car frame with a turret, two side doors with a gunner seat
// behind each, four ATV seats on its back and one weak point) and its door gunner
// "enemy_atv_door_gunner", and the configurable cars "enemy_gun_car", "enemy_troop_gun_car",
// "enemy_pickup_gun_car" and "enemy_troop_truck", and the rider van "enemy_rider_van". Checked when registered, with an
// error naming the model.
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

// The configurable cars on the speed-state mover: a gun car, a gun car that first unloads troops,
// or an unarmed troop carrier; the troop cars unload at a rear door.
struct ConfigurableCarModel {
  enum class Kind { Attacking, AttackingNSpawning, Spawning };
  CarModel car;
  Kind kind = Kind::Attacking;
  Vector3 rearDoor{0, 0.2f, -2.6f};
  // The troop gun car's riders sit in the open on these seats instead of leaving by the door.
  std::vector<Vector3> pickupSeats;
};

// The rider van: two places inside each sliding side door, a rear door point.
struct RiderVanModel {
  CarModel car;
  std::vector<Vector3> leftPlaces, rightPlaces;
  Vector3 rearPlace{0, 0.3f, -2.8f};
};

struct CarrierTemplates {
  static const std::vector<RiderVanModel>& RiderVans();
  static void RegisterRiderVan(const RiderVanModel& model);
  static const std::vector<AtvCarrierModel>& AtvCarriers();
  static const std::vector<ConfigurableCarModel>& ConfigurableCars();
  static void RegisterConfigurableCar(const ConfigurableCarModel& model);
  static void RegisterAtvCarrier(const AtvCarrierModel& model);
  static void RegisterDoorGunner(const std::string& model);
};

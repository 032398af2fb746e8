#pragma once
// The code-built templates of the wheeled fighting vehicles, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the patrol car "enemy_patrol_car"
// that never stops, the troop car with a rocket turret "enemy_rocket_troop_car" and the armoured
// troop carrier "enemy_armoured_troop_carrier", the monster truck "enemy_monster_truck" and the
// remote-weapon car "enemy_rws_car" (whose partner its group links). Each is a car row of data
// plus its own parts, checked when registered, with an error naming the model.
#include <vector>

#include "enemies/models/VehicleTemplates.h"

// The rocket troop car: its turret, the launch points on it, its two side doors and the door
// point its troops leave by.
struct RocketTroopCarModel {
  CarModel car;
  std::vector<Vector3> launchPoints;  // on the turret's launcher, at least three
  Vector3 troopDoor{1.2f, 0.2f, 0};
};

// The armoured troop carrier: the turret with its launcher, the machine gun beside it, the rear door
// its troops leave by and the launch points of its guard against the player's rockets.
struct ArmouredCarrierModel {
  CarModel car;
  Vector3 gunMount{0.6f, 2.4f, 0.6f};
  Vector3 rearDoor{0, 0.3f, -3.4f};
  std::vector<Vector3> interceptorPoints{{-0.8f, 2.4f, 0}, {0.8f, 2.4f, 0}};
};

// The remote-weapon car: its turret and launcher, the launch points of its volley.
struct RwsCarModel {
  CarModel car;
  std::vector<Vector3> launchPoints{{-0.3f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.6f}};
};

struct WheeledTemplates {
  static const std::vector<CarModel>& PatrolCars();
  static const std::vector<RocketTroopCarModel>& RocketTroopCars();
  static void RegisterPatrolCar(const CarModel& model);
  static void RegisterRocketTroopCar(const RocketTroopCarModel& model);
  static const std::vector<ArmouredCarrierModel>& ArmouredCarriers();
  static void RegisterArmouredCarrier(const ArmouredCarrierModel& model);
  // The monster truck's cannon sits at its gunMount.
  static const std::vector<CarModel>& MonsterTrucks();
  static void RegisterMonsterTruck(const CarModel& model);
  static const std::vector<RwsCarModel>& RwsCars();
  static void RegisterRwsCar(const RwsCarModel& model);
};

#pragma once
// The wheeled room: the cars, trucks and armoured cars of the battle with their movers and effects,
// the groups and pairs that field them, the junkyard boss car's family, the all-in-one cars and the
// train with its wagons. This header is the family's one templates file: every wheeled model's data
// and the registration of its template, by the names the bot manager loads them under ("Bot/" + the
// statistics' Model).
#include <memory>
#include <string>
#include <vector>

#include "battle/projectile/RocketEffect.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/wheeled/UniversalMissileGroup.h"

// The code-built templates of the wheeled fighting vehicles, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the patrol car "enemy_patrol_car"
// that never stops, the troop car with a rocket turret "enemy_rocket_troop_car" and the armoured
// troop carrier "enemy_armoured_troop_carrier", the monster truck "enemy_monster_truck" and the
// remote-weapon car "enemy_rws_car" (whose partner its group links). Each is a car row of data
// plus its own parts, checked when registered, with an error naming the model.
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

// The code-built templates of the armed wheeled models (the missile carrier, the rocket carrier
// with its interceptors, ...), registered as the other vehicles are ("Bot/" + the statistics'
// Model). A model is the vehicle's hull data plus which model it is and its rounds; the builder
// gives each model its turret, launch points, wheels and effect. Every model is checked when it is
// registered, with an error naming the model.
struct ModelVehicle {
  enum class Kind {
    MissileSystem,
    Stryker1128,
    TruckUniversalMissile,
    HammerHead,
    CyberpunkTechnical,
    SDHFZ222,
    DoubleClecker
  };
  CarModel hull;
  Kind kind = Kind::MissileSystem;
  std::string rocket;      // the attack rocket (a pooled rocket mover), when the model fires one
  std::string miniRocket;  // the interceptor rocket
  int launchPoints = 0;    // launch tubes, rocket or interceptor points
  bool laser = false;      // the pickup's laser version
};

struct ModelTemplates {
  static const std::vector<ModelVehicle>& Models();
  static void RegisterModel(const ModelVehicle& model);
};

// The code-built template of the missile group "enemy_universal_missile_group": the placeholder
// bot that spawns its missile truck and two armoured cars at the fixed points of its position
// table, registered under "Bot/" + the statistics' Model. Registration checks the table: at least
// one entry, each holding a point of every role, with an error naming the model and the missing
// role.
struct MissileGroupModel {
  std::string model;
  std::vector<UniversalMapMove> tables;
};

struct MissileGroupTemplates {
  static const std::vector<MissileGroupModel>& Groups();
  static void RegisterGroup(const MissileGroupModel& model);
};

// The code-built templates of two special enemies, registered by the names the bot manager loads
// them under: the armour-fragment shield an armoured car stands in front of itself, and the
// carrier that brings a mech boss in.
struct SpecialEnemyTemplates {
  static constexpr const char* kFragmentShield = "Bot/enemy_fragment_shield";
  static constexpr const char* kBossCarrier = "Bot/enemy_boss_carrier";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the junkyard boss car and its family: the car, its two riders (the
// gunner and the clown), the clown's curving rocket, the scum car and the transport mech, each
// checked when it is registered, with an error naming the model.
struct BossCarTemplates {
  static constexpr const char* kJunkyardCar = "enemy_junkyard_car";
  static constexpr const char* kJunkyardGunner = "enemy_junkyard_gunner";
  static constexpr const char* kJunkyardClown = "enemy_junkyard_clown";
  static constexpr const char* kClownRocket = "enemy_clown_rocket";
  static constexpr const char* kScumCar = "enemy_junkyard_scum";
  static constexpr const char* kTransportMech = "enemy_transport_mech";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the troop carriers and the soldiers that belong to them, registered
// by the names the bot manager loads them under ("Bot/" + the statistics' Model): the armoured ATV
// carrier "enemy_atv_carrier" (a car frame with a turret, two side doors with a gunner seat
// behind each, four ATV seats on its back and one weak point) and its door gunner
// "enemy_atv_door_gunner", and the configurable cars "enemy_gun_car", "enemy_troop_gun_car",
// "enemy_pickup_gun_car" and "enemy_troop_truck", and the rider van "enemy_rider_van". Checked when registered, with an
// error naming the model.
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

// The code-built templates of the armoured rocket car "enemy_panhard_rocket_car" and of its group
// "enemy_panhard_group" (the bot that spawns the cars its carry list names and carries their
// health, with its own floating bar), registered under "Bot/" + the statistics' Model and checked
// when registered, with an error naming the model.
// The rocket car: its turret and launcher, the one launch point on the launcher.
struct PanhardCarModel {
  CarModel car;
  Vector3 launchPoint{0, 0.2f, 1.2f};
};

struct PanhardTemplates {
  static const std::vector<PanhardCarModel>& Cars();
  static void RegisterCar(const PanhardCarModel& model);
  // The group bot of the model name `model`.
  static void RegisterGroup(const std::string& model);
};

// The code-built templates of the Sherpa variants: the camouflaged car "enemy_rws_camo_car", its
// pair "enemy_rws_camo_duo" (the bot that spawns the cars its carry list names and carries their
// health) and the gun car "enemy_m2h2_car", registered under "Bot/" + the statistics' Model and
// checked when registered, with an error naming the model.
// The camouflaged car: its launch points, side-door points and interceptor points.
struct SherpaCamoCarModel {
  CarModel car;
  std::vector<Vector3> launchPoints{{-0.3f, 0.3f, 0.6f}, {-0.1f, 0.3f, 0.6f}, {0.1f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.6f}};
  std::vector<Vector3> doorPoints{{-1.4f, 0.2f, 0.3f}, {1.4f, 0.2f, 0.3f}};
  std::vector<Vector3> interceptorPoints{{-0.6f, 2.2f, -0.8f}, {0.6f, 2.2f, -0.8f}};
};

struct SherpaTemplates {
  static const std::vector<SherpaCamoCarModel>& CamoCars();
  static const std::vector<CarModel>& GunCars();
  static void RegisterCamoCar(const SherpaCamoCarModel& model);
  static void RegisterGunCar(const CarModel& model);
  // The pair bot of the model name `model`.
  static void RegisterCamoPair(const std::string& model);
};

// The code-built templates of the all-in-one vehicles, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): "enemy_allinone_car", one frame for every
// kind of the all-in-one car (its statistics' kind chooses its life), with a two-pivot turret and
// its aim markers, steering markers ahead on either side, a door and seats for riders, an
// obstacle that stands for it while it stops, and the looks of the effects a player's rocket can carry.
// And "enemy_boss_car", the boss of the family, with its bazooka, its line gun, its mini rocket
// and its circling markers. Checked when registered, with an error naming the model.
struct AllInOneCarModel {
  CarModel car;
  Vector3 turretMount{0, 2, 0};
  // Where the car steers while it turns: ahead on either side.
  Vector3 sideMarker{4, 0, 5};
  Vector3 door{0, 0.2f, -2.8f};
  std::vector<Vector3> seats;
  Vector3 obstacleSize{2.4f, 2, 5};
  float timeOutJump = 1;
  std::vector<RocketEffectData> rocketEffects;
};

struct AllInOneTemplates {
  static const std::vector<AllInOneCarModel>& Cars();
  static void RegisterCar(const AllInOneCarModel& model);
};

// The code-built templates of the train and its wagons, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): "enemy_train" (ten cars on the rail clip,
// the locomotive last, a wagon mount on each of the nine others, obstacles along the train),
// "enemy_train_mg_wagon", "enemy_train_rocket_wagon", "enemy_train_troop_wagon" (with its
// spawner, two exits and four roof places) and the roof soldiers "enemy_train_rifleman",
// "enemy_train_old_rifleman" and "enemy_train_rocketeer". The rail is a straight run across the field in front of the
// player's position: the clip carries each car from one side to the other along x.
class AnimatorController;

struct TrainTemplates {
  // Clip seconds of the rail run at playback speed 1.
  static constexpr float kRailSeconds = 20;
  static constexpr float kRailFrom = -150, kRailTo = 150;
  // The cars' controller: the run in either direction along the rail.
  static std::shared_ptr<AnimatorController> RailController();
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

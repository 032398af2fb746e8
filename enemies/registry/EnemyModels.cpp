/*
 * Maps each enemy model name to the function that registers its template, and fills an engine with
 * all of them. The constants give every family's builder one signature, taking just the name, so
 * that the rows of Models.def can sit in a single constant table. RegisterEnemyModels walks such
 * rows and adds the model and family to any ArgumentError. RegisterEnemyTemplates runs that walk
 * in full for a new set of existing template names, records which factories appeared, and replays
 * them when an engine starts from the same set. The record is shared by the whole process and
 * guarded by a mutex.
 */
#include "enemies/registry/EnemyModels.h"

#include <map>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/boats/BoatTemplates.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/infantry/InfantryTemplates.h"
#include "enemies/mechs/MechTemplates.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/planes/BomberTemplates.h"
#include "enemies/planes/PistonFighterTemplates.h"
#include "enemies/planes/TorpedoBomberTemplates.h"
#include "enemies/rotor/RotorTemplates.h"
#include "enemies/tracked/TankTemplates.h"
#include "enemies/wheeled/WheeledTemplates.h"
#include "engine/core/TemplateFactories.h"

namespace {
// The statistics' Model of a row of a family's data list, wherever the family's record keeps it.
template <class M>
const std::string& NameOf(const M& m) {
  // The inner requires tests that the type really is a string; without it, any member called model
  // would match, whatever its type. The branches are tried in order, and a row type that fits none
  // of them must have hull.model or it will not compile.
  if constexpr (requires { requires std::is_same_v<std::remove_cvref_t<decltype(m.model)>, std::string>; })
    return m.model;
  else if constexpr (requires { m.car.model; })
    return m.car.model;
  else if constexpr (requires { m.frame.model; })
    return m.frame.model;
  else if constexpr (requires { m.body.model; })
    return m.body.model;
  else
    return m.hull.model;
}

// The builder of a family whose models are rows of a data list: registers the row named `name`.
template <class M, const std::vector<M>& (*List)(), void (*Register)(const M&)>
void FromList(const std::string& name) {
  // For "enemy_bf109z" with the piston fighter list, the first three names differ and the fourth
  // row is passed to Register. The search stops at the first match, so a second row with the same
  // name would never be used.
  for (const M& m : List())
    if (NameOf(m) == name) return Register(m);
  // Reached when Models.def names a model its family's list lacks. The text leaves the name out
  // because RegisterEnemyModels puts it in front.
  throw ArgumentError("not in its family's list of models");
}

// The builders the rows of Models.def name.
constexpr auto Soldier = &FromList<InfantryModel, &InfantryTemplates::Soldiers, &InfantryTemplates::RegisterSoldier>;
constexpr auto Shield = &FromList<ShieldModel, &InfantryTemplates::Shields, &InfantryTemplates::RegisterShield>;
// Builders without a data list point straight at a function taking the name; those with one go
// through FromList. Both end up as the plain function pointer that EnemyModel::build stores.
constexpr auto Container = &ContainerTemplates::RegisterModel;
constexpr auto RocketBot =
    &FromList<RocketBotModel, &VehicleTemplates::RocketBots, &VehicleTemplates::RegisterRocketBot>;

constexpr auto Car = &FromList<CarModel, &VehicleTemplates::Cars, &VehicleTemplates::RegisterCar>;
// The leading :: is needed: inside its own initializer the constant's name already hides the type
// of the same name.
constexpr auto ModelVehicle = &FromList<::ModelVehicle, &ModelTemplates::Models, &ModelTemplates::RegisterModel>;
constexpr auto MissileGroup =
    &FromList<MissileGroupModel, &MissileGroupTemplates::Groups, &MissileGroupTemplates::RegisterGroup>;
constexpr auto SpecialEnemy = &SpecialEnemyTemplates::RegisterModel;
constexpr auto JunkyardCar = &BossCarTemplates::RegisterModel;
constexpr auto DoorGunner = &CarrierTemplates::RegisterDoorGunner;
constexpr auto AtvCarrier =
    &FromList<AtvCarrierModel, &CarrierTemplates::AtvCarriers, &CarrierTemplates::RegisterAtvCarrier>;
constexpr auto ConfigurableCar =
    &FromList<ConfigurableCarModel, &CarrierTemplates::ConfigurableCars, &CarrierTemplates::RegisterConfigurableCar>;
constexpr auto RiderVan = &FromList<RiderVanModel, &CarrierTemplates::RiderVans, &CarrierTemplates::RegisterRiderVan>;
// Shares its row type with Car but brings its own list and register function, so a patrol car's
// name is not found through Car. MonsterTruck and SherpaGunCar do the same.
constexpr auto PatrolCar = &FromList<CarModel, &WheeledTemplates::PatrolCars, &WheeledTemplates::RegisterPatrolCar>;
constexpr auto RocketTroopCar =
    &FromList<RocketTroopCarModel, &WheeledTemplates::RocketTroopCars, &WheeledTemplates::RegisterRocketTroopCar>;
constexpr auto ArmouredCarrier =
    &FromList<ArmouredCarrierModel, &WheeledTemplates::ArmouredCarriers, &WheeledTemplates::RegisterArmouredCarrier>;
constexpr auto MonsterTruck =
    &FromList<CarModel, &WheeledTemplates::MonsterTrucks, &WheeledTemplates::RegisterMonsterTruck>;
constexpr auto RwsCar = &FromList<RwsCarModel, &WheeledTemplates::RwsCars, &WheeledTemplates::RegisterRwsCar>;
constexpr auto PanhardCar = &FromList<PanhardCarModel, &PanhardTemplates::Cars, &PanhardTemplates::RegisterCar>;
constexpr auto PanhardGroup = &PanhardTemplates::RegisterGroup;
constexpr auto SherpaCamoCar =
    &FromList<SherpaCamoCarModel, &SherpaTemplates::CamoCars, &SherpaTemplates::RegisterCamoCar>;
constexpr auto SherpaGunCar = &FromList<CarModel, &SherpaTemplates::GunCars, &SherpaTemplates::RegisterGunCar>;
constexpr auto SherpaPair = &SherpaTemplates::RegisterCamoPair;
constexpr auto AllInOneCar = &FromList<AllInOneCarModel, &AllInOneTemplates::Cars, &AllInOneTemplates::RegisterCar>;
constexpr auto Train = &TrainTemplates::RegisterModel;

// Reuses the register function of RocketBot; only the list that is searched differs.
constexpr auto TankRocket = &FromList<RocketBotModel, &TankTemplates::Rockets, &VehicleTemplates::RegisterRocketBot>;
constexpr auto Tank = &FromList<TankModel, &TankTemplates::Tanks, &TankTemplates::RegisterTank>;
constexpr auto LauncherTank = &LauncherTankTemplates::RegisterModel;
constexpr auto OldTank = &SpecialTankTemplates::RegisterModel;

constexpr auto RiotMech = &RiotMechTemplates::RegisterModel;
constexpr auto PitbullMech = &PitbullMechTemplates::RegisterModel;
constexpr auto BoxingMech = &BoxingMechTemplates::RegisterModel;
constexpr auto Spider = &BossTemplates::RegisterModel;

constexpr auto AttackHelicopter =
    &FromList<AttackHelicopterModel, &AttackHelicopterTemplates::Models, &AttackHelicopterTemplates::Register>;
constexpr auto StrafingHelicopter =
    &FromList<StrafingHelicopterModel, &StrafingHelicopterTemplates::Models, &StrafingHelicopterTemplates::Register>;
constexpr auto SkidHelicopter =
    &FromList<SkidHelicopterModel, &SkidHelicopterTemplates::Models, &SkidHelicopterTemplates::Register>;
constexpr auto SkidRider = &SkidHelicopterTemplates::RegisterSkidRider;
constexpr auto RopeHelicopter = &HelicopterTemplates::RegisterModel;
constexpr auto CurveCarry = &CurveCarrierTemplates::RegisterCarry;
constexpr auto CurveSling = &CurveCarrierTemplates::RegisterSling;
constexpr auto CurveTiltRotor = &CurveCarrierTemplates::RegisterTiltRotor;
constexpr auto Gunship = &GunshipTemplates::RegisterModel;
constexpr auto SupportHelicopter = &SupportHelicopterTemplate::RegisterModel;
constexpr auto Drone = &FromList<DroneModel, &DroneTemplates::Models, &DroneTemplates::Register>;
constexpr auto DroneGroup = &DroneTemplates::RegisterGroupLeader;

constexpr auto Aircraft = &FromList<AircraftModel, &AirTemplates::Aircraft, &AirTemplates::RegisterAircraft>;
constexpr auto Transport = &FromList<TransportModel, &AirTemplates::Transports, &AirTemplates::RegisterTransport>;
constexpr auto Canopy = &FromList<CanopyModel, &AirTemplates::Canopies, &AirTemplates::RegisterCanopy>;
constexpr auto FormationLeader = &AirTemplates::RegisterFormationLeader;
constexpr auto PistonFighter =
    &FromList<PistonFighterModel, &PistonFighterTemplates::Models, &PistonFighterTemplates::Register>;
// The raid has no data row, so its name goes directly to RegisterRaid.
constexpr auto PistonRaid = &PistonFighterTemplates::RegisterRaid;
constexpr auto SupplyGroup = &AirTemplates::RegisterSupplyGroup;
constexpr auto TorpedoBomber =
    &FromList<TorpedoBomberModel, &TorpedoBomberTemplates::Bombers, &TorpedoBomberTemplates::RegisterBomber>;
constexpr auto TorpedoFormation =
    &FromList<TorpedoFormationModel, &TorpedoBomberTemplates::Formations, &TorpedoBomberTemplates::RegisterFormation>;
constexpr auto StandalonePlane =
    &FromList<StandalonePlaneModel, &TorpedoBomberTemplates::Planes, &TorpedoBomberTemplates::RegisterPlane>;
constexpr auto Bomber = &BomberTemplates::RegisterModel;
constexpr auto BonusPlane = &AirTemplates::RegisterBonusPlane;
constexpr auto Hangglider = &AirTemplates::RegisterHangglider;

constexpr auto Boat = &FromList<BoatModel, &BoatTemplates::Boats, &BoatTemplates::RegisterBoat>;

// Each row of the included file expands to one initializer, so ENEMY_MODEL("enemy_tbf", Planes,
// TorpedoBomber) would become {"enemy_tbf", EnemyFamily::Planes, TorpedoBomber}. The third word
// has to be one of the constants above, which must therefore come first; an unknown builder or
// family is a compile error.
constexpr EnemyModel kModels[] = {
#define ENEMY_MODEL(name, family, builder) {name, EnemyFamily::family, builder},
#include "enemies/Models.def"
#undef ENEMY_MODEL
};
}  // namespace

std::string_view FamilyName(EnemyFamily family) {
  // Without a default case, compilers can warn when a new family is left out. The return after the
  // switch covers values outside the enumeration.
  switch (family) {
    case EnemyFamily::Infantry:
      return "infantry";
    case EnemyFamily::Wheeled:
      return "wheeled";
    case EnemyFamily::Tracked:
      return "tracked";
    case EnemyFamily::Mechs:
      return "mechs";
    case EnemyFamily::Rotor:
      return "rotor";
    case EnemyFamily::Planes:
      return "planes";
    case EnemyFamily::Boats:
      return "boats";
  }
  return "unknown";
}

std::span<const EnemyModel> EnemyModels() { return kModels; }

// Stops at the first row that fails. Only ArgumentError gets the prefix; other exceptions pass
// through unchanged.
void RegisterEnemyModels(std::span<const EnemyModel> rows) {
  for (const EnemyModel& row : rows) {
    try {
      row.build(row.name);
    } catch (const ArgumentError& e) {
      const std::string what = e.what();
      const std::string name = row.name;
      // The family checks name the model already; the prefix says which row and family it was.
      throw ArgumentError("enemy model '" + name + "' (" + std::string(FamilyName(row.family)) + "): " + what);
    }
  }
}

namespace {
// What a full registration of every model added to an engine, by the templates the engine held
// before it: each template it added with its factory. The rows and the families' lists are fixed
// data and the factories hold copies of them, so from the same templates a later engine gets the
// same templates by registering those factories again. That skips the families' checks, each of
// which builds its template's prototype (most of a stage's registration time): the prototypes of
// the models a battle fields are built when first used, the others never.
using Added = std::vector<std::pair<std::string, Templates::Factory>>;
// Guards the map below, which engines on different threads may reach at once.
std::mutex recordedLock;
// The key is the complete list of names held beforehand, so one extra template makes a different
// key and leads to a full registration. Only names are compared, not the factories behind them.
std::map<std::vector<std::string>, Added>& Recorded() {
  static std::map<std::vector<std::string>, Added> recorded;
  return recorded;
}
}  // namespace

void RegisterEnemyTemplates() {
  // Must be taken before anything is registered: it serves both as the lookup key and as the
  // baseline for finding what was added.
  std::vector<std::string> before = TemplateFactories::Names();
  {
    // The lock covers the lookup and the replay and is released before the slow path. Two threads
    // starting from the same names may thus both register in full, each for itself.
    std::lock_guard lock(recordedLock);
    auto it = Recorded().find(before);
    if (it != Recorded().end()) {
      for (const auto& [name, factory] : it->second) Templates::Register(name, factory);
      return;
    }
  }
  // Projectiles go first because the families' checks look up rounds and explosions by name and
  // would fail on missing ones.
  ProjectileTemplates::RegisterAll();
  RegisterEnemyModels(EnemyModels());
  Added added;
  // Walks both name lists side by side, which needs them in ascending order. With A, C before and
  // A, B, C, D now, A is skipped, B is added while the iterator waits at C, C is skipped, and D is
  // added once the iterator reaches the end.
  auto was = before.begin();
  for (std::string& name : TemplateFactories::Names()) {
    while (was != before.end() && *was < name) ++was;
    if (was != before.end() && *was == name) continue;
    // The factory is fetched before the next line moves the name away.
    Templates::Factory factory = TemplateFactories::Of(name);
    added.emplace_back(std::move(name), std::move(factory));
  }
  std::lock_guard lock(recordedLock);
  // emplace keeps an existing entry, so when two threads recorded the same key the first one
  // stands. Had a row thrown, this line would not be reached and nothing would be recorded,
  // leaving the next engine to run the checks again.
  Recorded().emplace(std::move(before), std::move(added));
}

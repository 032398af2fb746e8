#pragma once
// The ground room: what every ground vehicle's template is built on (the car frame, its hit zones,
// ground tilt, wheels, tracks and rocket guard) and the plain models built on it alone, the car, the
// car bomb, the humvee, the plain tank and the rocket bots, with the movers and effects they use.
// The wheeled, tracked and mech families build their templates on it.
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "enemies/vehicles/VehicleMovementBase.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"

class AirPlaneEffectBase;
class PathVehicleBase;
class PreventPlayerRocket;
class Renderer;
class RotaBodyOnMap;

// The code-built templates of the ground vehicles, registered by the names the bot manager loads
// them under ("Bot/" + the statistics' Model). A model is a row of data for the car builder: its
// colliders on the bot layer tagged by zone, its weak points named as in the statistics'
// Weaknesses, its body pivot, muzzle and damage steps. Every model is checked when it is
// registered, with an error naming the model.
struct CarModel {
  struct Zone {
    std::string name;  // the collider's object name
    std::string tag;   // the hit zone: "Body", "Head", ...; weak points use "WeakPoint"
    Vector3 center;
    Vector3 size;
  };
  // The mover: the path-following car, the car bomb that drives at the player, the car on the
  // speed-state mover that drives on without stopping and fires its machine gun at path ends, or
  // the tank on the same mover whose driving and cannon its statistics choose.
  enum class Mover { Car, Suicide, Humvee, Tank };
  std::string model;  // the statistics' Model
  Mover mover = Mover::Car;
  float agentRadius = 1.2f;
  float moveSpeed = 10;
  // Whether the mover replans its path as it drives; unset keeps the mover's own default (the
  // path-following car does not, the speed-state mover does).
  std::optional<bool> reCalcuratorPath;
  Vector3 bodyPivot{0, 0.8f, 0};
  float wheelBase = 3;  // front to rear wheels; the tilt samples the ground at both ends
  float track = 1.8f;   // left to right wheels
  Vector3 muzzle{0, 1.8f, 1.5f};
  // The machine-gun mount (yaw pivot; the barrel pitches under it) of a mover with a gun, and
  // the tank's turret ring.
  Vector3 gunMount{0, 2.2f, 0};
  // The shell template of a tank's cannon.
  std::string shell;
  // Wheels (local positions), steered when in front of the centre; only the speed-state mover
  // drives them.
  std::vector<Vector3> wheels;
  float legalHeight = 1.2f;
  // The damage steps 0 (smoke) to 5 (burning) and a tank's heavy damage 6: at least 3, so that
  // the intact step exists.
  int deadSteps = 6;
  std::string explosion;  // template of the wreck's explosion
  std::vector<Zone> zones;
  std::vector<Zone> weakPoints;
};

// A rocket that is an enemy of its own (shootable on its way).
struct RocketBotModel {
  std::string model;  // the statistics' Model
  float radius = 0.3f;
  std::string explosion;  // template of its blast
  bool spin = false;      // its body spins about its axis in flight
};

struct VehicleTemplates {
  static constexpr int kBotLayer = 9;
  // What every car template is built on: the hub, the agent, the tilt that follows the ground and
  // the body under it, with the model's hit zones and weak points.
  struct CarFrame {
    Ref<BotNetwork> hub;
    Ref<NavMeshAgent> agent;
    Ref<Transform> tilt;
    Ref<Transform> body;
  };
  // The frame of a model; a model's builder adds its mover and effect, then FinishCar.
  static CarFrame BuildFrame(const CarModel& model);
  // Links the mover and the effect to the frame: the ground tilt, the muzzle, the explosion and
  // the damage steps; gives the ground tilt.
  static Ref<RotaBodyOnMap> FinishCar(const CarModel& model, const CarFrame& frame, const Ref<PathVehicleBase>& mover,
                                      const Ref<AirPlaneEffectBase>& effect);
  // The body's tilt on the ground under the frame, sampled at the model's wheels.
  static Ref<RotaBodyOnMap> AddGroundTilt(const CarModel& model, const CarFrame& frame);
  // A track renderer with its own material under the frame's root.
  static Ref<Renderer> BuildTracks(const CarFrame& frame);
  // The model's wheels under the frame's root: those ahead of the centre steer, the others spin.
  static WheelControll BuildWheels(const CarModel& model, const CarFrame& frame);
  // A carving box under the frame's root, switched off: it cuts into the mesh only while the
  // vehicle stands to unload.
  static Ref<GameObject> BuildStandingObstacle(const CarFrame& frame, Vector3 size);
  // The rocket guard on the frame's root: it answers the player's rockets with interceptors fired
  // from `points` on the body (given from the root, the body standing at `bodyPivot`).
  static Ref<PreventPlayerRocket> BuildInterceptorGuard(const CarFrame& frame, const std::vector<Vector3>& points,
                                                        Vector3 bodyPivot);
  // ArgumentError naming the model when its data is not sound.
  static void CheckCar(const CarModel& model);
  // The vehicle models of the battle.
  static const std::vector<CarModel>& Cars();
  // Registers one car model under "Bot/" + its Model; ArgumentError naming the model when its data
  // or its built template is not sound.
  static void RegisterCar(const CarModel& model);
  static const std::vector<RocketBotModel>& RocketBots();
  static void RegisterRocketBot(const RocketBotModel& model);
};

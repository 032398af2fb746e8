#pragma once
// The code-built templates of the fixed-wing aircraft, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model). A model is a row of data for the aircraft
// frame (the root carrying position and heading, the tilted body with its hit box, the gun and
// rocket points, the damage steps) plus which aircraft it is and its waypoint tables. Every model
// is checked when it is registered, with an error naming the model: an aircraft needs at least
// one waypoint table.
#include <string>
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "engine/math/Math.h"

class AirPlaneEffectBase;
class AirPlaneMoveBase;

struct AircraftModel {
  enum class Kind { Fighter, Yak28, A10Warthog, Stuka, Su30 };
  std::string model;  // the statistics' Model
  Kind kind = Kind::Fighter;
  float moveSpeed = 30;
  float rotaSpeed = 30;
  Vector3 bodySize{10, 2, 12};
  float wingSpan = 10;  // the rocket points sit at its ends
  int deadSteps = 3;    // smoke, wreck, intact at least
  int numberRocketFire = 1;
  bool fighterF15 = false;
  std::string explosion;  // the blast of the wreck
  std::string rocket;     // the rocket of a rocket pass
  std::vector<AirPlaneMapMove> tables;
};

// The transport plane and the canopy its paratroopers come down under.
struct TransportModel {
  std::string model;  // the statistics' Model
  Vector3 bodySize{20, 4, 28};
  Vector3 door{0, -1.5f, -10};
  std::string explosion;
};
struct CanopyModel {
  std::string model;    // the statistics' Model the transport's load names as its carrier
  float radius = 3;     // of the canopy's hit sphere
  float hangDepth = 6;  // the canopy opens this far above its rider
};

struct AirTemplates {
  // The circuit every fixed-wing aircraft flies unless its model says otherwise: sides 150 to 200
  // out, the front and back points 200 to 260 out, runs started 300 to 350 out, 35 to 50 up.
  static std::vector<AirPlaneMapMove> DefaultTables();
  static const std::vector<AircraftModel>& Aircraft();
  // The aircraft frame every fixed-wing model shares: the hub at the root, the body, the muzzle
  // and the damage steps; the mover and effect get their common references.
  struct Frame {
    Ref<BotNetwork> hub;
    Ref<Transform> body;
    Ref<GameObject> muzzle;
  };
  static Frame BuildFrame(const AircraftModel& m);
  static void FinishFrame(const AircraftModel& m, const Frame& frame, const Ref<AirPlaneMoveBase>& mover,
                          const Ref<AirPlaneEffectBase>& effect);
  static void RegisterAircraft(const AircraftModel& model);
  static const std::vector<TransportModel>& Transports();
  static const std::vector<CanopyModel>& Canopies();
  static void RegisterTransport(const TransportModel& model);
  static void RegisterCanopy(const CanopyModel& model);
  // The invisible leader of a formation ("enemy_formation_leader"): a hub, a body node for the
  // mirrored tilt and no collider, so only its members can be shot.
  static void RegisterFormationLeader(const std::string& model);
  // One model of the tank-and-plane group: its placeholder ("enemy_bf109z_tiger133_group", a hub without a
  // collider), the supply plane ("enemy_bf109z_supply") and the repair-kit crate ("enemy_repair_kit",
  // shootable at its canopy "ParachuteColli" and its body "TP_ReapirKit"). The group's tank is a
  // tank model.
  static void RegisterSupplyGroup(const std::string& model);
  // The bonus plane ("enemy_skyrook"): a body to shoot, its intact look with two smoke trails, a
  // wreck shown when it is shot down and a harmless explosion.
  static void RegisterBonusPlane(const std::string& model);
  // The hang glider a transport's rider comes down on ("Hangglider"): the banking frame, the wing to
  // shoot with its hit area, the wreck, the harness the rider hangs from, and the glider's blast
  // and rocket.
  static void RegisterHangglider(const std::string& model);
};

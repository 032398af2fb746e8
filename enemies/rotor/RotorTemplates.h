#pragma once
// The rotor room: the helicopters (the rope droppers, the skid and strafing helicopters, the attack
// helicopters, the curve carriers, the player's support helicopter and the gunship with its barrels)
// and the hovering drones, with their movers and effects. This header is the family's one
// templates file: the registration of every rotor model's template.
#include <string>
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "enemies/planes/AirTemplates.h"

// The code-built templates of the rope-dropping helicopters, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the troop helicopter and the
// tilt-rotor rope transport. Both stand on the shared aircraft frame with a bobbing body, a rope
// with its animation, a fast rope reaching from the cabin door to just above the ground of the
// drop hover, and the slow rope's end beside it. Which soldiers they drop is their kind's carry
// list. Every template is checked when it is registered, with an error naming the model. The
// rope a soldier slides down on his own ("Bot/SlideRope") is registered with them.
class BellUHFloatBody;

struct HelicopterTemplates {
  static constexpr const char* kBellUH = "enemy_bell_uh";
  static constexpr const char* kV22Rope = "enemy_v22_rope";
  // The rope-dropping attack helicopter with rocket pods, and the gunner seated in its left door.
  static constexpr const char* kSeahawk = "enemy_sh60_seahawk";
  static constexpr const char* kSeahawkDoorGunner = "enemy_seahawk_door_gunner";

  // The circuit of the troop helicopters: sides 100 to 130 out, behind and in front 120 to 160
  // out, the attack runs 150 to 180 out, 30 to 40 up, and the way out 400 out behind the player.
  static std::vector<AirPlaneMapMove> Tables();
  // The bobbing of a hovering helicopter's body, rocking `rock`; switched off until its hover.
  static Ref<BellUHFloatBody> AddBobbing(const Ref<Transform>& body, const Ref<Transform>& rock);
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the helicopters that carry soldiers on their landing skids: the
// light transport whose soldiers jump off near the player before it circles and attacks, the light
// attack helicopter whose seated soldiers fire from the skids, and the skid rider those soldiers
// may be ("enemy_skid_rider": a soldier who aims and fires from his seat and falls when killed).
// Each helicopter is checked when it is registered, with an error naming the model: it needs at
// least one skid seat, and the attack helicopter an animation set for every seat and two rocket
// points.
struct SkidHelicopterModel {
  enum class Kind { Transport, Attack };
  AircraftModel frame;  // the model name, speeds, body, damage steps, blast, rocket and tables
  Kind kind = Kind::Transport;
  std::vector<Vector3> seats;  // the skid seats, local to the body
};

struct SkidHelicopterTemplates {
  static constexpr const char* kMH6 = "enemy_mh6";
  static constexpr const char* kAh6 = "enemy_ah6";
  static constexpr const char* kSkidRider = "enemy_skid_rider";

  static const std::vector<SkidHelicopterModel>& Models();
  static void Register(const SkidHelicopterModel& model);
  // The rider on the skids (kSkidRider).
  static void RegisterSkidRider(const std::string& model);
};

// The code-built templates of the two older attack helicopters: the circling strafer with its two
// door guns ("enemy_heli_sh", on the aircraft frame) and the standalone diving helicopter with its
// nose gun ("enemy_heli_dive"). Each is checked when it is registered, with an error naming the
// model: both need the explosion of their wreck, the strafer a fall curve for its dive.
struct StrafingHelicopterModel {
  enum class Kind { Circling, Diving };
  AircraftModel frame;  // the model name, speed, body size, damage steps and blast
  Kind kind = Kind::Circling;
  bool onSuicide = false;  // the diving helicopter's kamikaze option
};

struct StrafingHelicopterTemplates {
  static const std::vector<StrafingHelicopterModel>& Models();
  static void Register(const StrafingHelicopterModel& model);
};

// The code-built templates of the attack helicopters on the aircraft frame: the gun-and-bazooka
// helicopter and its second model, the direction-change strafer, the looping helicopter and the
// assault helicopter with its parachute drop. Each is checked when it is registered, with an error
// naming the model: a helicopter needs a crash curve or fall curves, a waypoint table with the
// points its circuit reads and, when it fires rockets, its rocket.
struct AttackHelicopterModel {
  enum class Kind { GunBazooka, GunBazookaKa29, DirectionChange, Looping, Assault };
  AircraftModel frame;  // the model name, speeds, body, damage steps, blast, rocket and waypoint tables
  Kind kind = Kind::GunBazooka;
};

struct AttackHelicopterTemplates {
  static const std::vector<AttackHelicopterModel>& Models();
  static void Register(const AttackHelicopterModel& model);
};

// The code-built templates of the transports flown along curves, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the carry helicopter that lands and
// unloads soldiers, the sling helicopter that brings a vehicle on a rope. Each is checked when it is registered, with
// an error naming the model: the curves its mover fits or reads by key index must have those keys.
struct CurveCarrierTemplates {
  static constexpr const char* kCarry = "enemy_boeing_carry";
  static constexpr const char* kSling = "enemy_boeing_rope";
  static constexpr const char* kTiltRotor = "enemy_boeing_v22";

  static void RegisterCarry(const std::string& model);
  static void RegisterSling(const std::string& model);
  static void RegisterTiltRotor(const std::string& model);
};

// The code-built template of the player's support helicopter, registered by the name the bot
// manager loads it under ("Bot/" + the statistics' Model "friend_support_helicopter"): a hub on
// the bot layer, the bobbing float and under it the tilting body with its hit box, the gun turret
// below the body with two rocket launch points, the flight and the death effect, and the gun's
// pooled hit effects. Its statistics make it a friendly helicopter (kind 6).
struct SupportHelicopterTemplate {
  static constexpr const char* kModel = "friend_support_helicopter";
  static constexpr const char* kTemplate = "Bot/friend_support_helicopter";
  static constexpr const char* kGunHit = "Effects/HeliGunHit";
  static constexpr const char* kGunSoldierHit = "Effects/HeliGunSoldierHit";
  // Its rocket: it strikes the ground and the bots, and bursts with the helicopter's own rings.
  static constexpr const char* kRocket = "Effects/HeliSupportRocket";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the sci-fi gunship boss and what it brings: its barrel drones and
// their explosive barrels, registered by the names the bot manager loads them under ("Bot/" + the
// statistics' Model). The gunship's carry list names the barrel (entry 0), the first wave's attack
// drone (entry 1, Amount the wave's size) and the barrel drone (entry 2, Amount the wave's size).
// Every template is checked when it is registered, with an error naming the model.
struct GunshipTemplates {
  static constexpr const char* kGunship = "enemy_scifi_gunship";
  static constexpr const char* kBarrelDrone = "enemy_scifi_barrel_drone";
  static constexpr const char* kBarrel = "enemy_scifi_barrel";
  // The gunship's weak points in the order of its health's list: the laser first.
  static constexpr const char* kWeakPoints[4] = {"lazeBox", "GunCenterBox", "GunLBox", "GunRBox"};
  static constexpr int kBarrelSeats = 4;
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the hovering drones on the aircraft frame: the turret drone, the
// buster drone and the group's laser drone, and the drone group's invisible leader. A hovering
// drone's body is its turret (it turns to the player and bobs while hovering) and carries the gun;
// the buster's gun also carries its laser. The laser drone banks its wings and body and carries a
// turret with its gun and painting laser; the leader carries the formation's follow points and
// the bomber strike it calls. Each is checked when it is registered,
// with an error naming the model: a drone needs positive speeds, its impact effect and, for the
// buster, a vertical-move curve and positive attack times.
struct DroneModel {
  enum class Kind { Turret, Buster, Laser };
  AircraftModel frame;  // the model name, speeds, body, damage steps and blast
  Kind kind = Kind::Turret;
  float attackTime = 1.5f;  // the turret drone's burst; the buster's seconds to its gun hit
  float stopAttackTime = 3;
};

struct DroneTemplates {
  static const std::vector<DroneModel>& Models();
  static void Register(const DroneModel& model);
  // The drone group's leader ("enemy_drone_group"): a hub without a collider, so only its drones
  // can be shot; what it carries comes from its statistics.
  static void RegisterGroupLeader(const std::string& model);
};

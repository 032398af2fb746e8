#pragma once
// The code-built templates of the enemy soldiers and the battle's small templates, registered by
// the names the bot manager loads them under ("Bot/" + the statistics' Model). A soldier model is
// a row of data for one builder; every model is checked when it is registered.
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "engine/math/Math.h"

struct StateGraph;
class EnemyHealth;
class EnemyVoice;
class GameObject;
class StateController;

struct SoldierModel {
  struct WeakPoint {
    std::string name;  // the collider's object name, as in the statistics' Weaknesses
    Vector3 center;
    float radius = 0.2f;
  };
  std::string model;  // the statistics' Model
  float agentRadius = 0.4f;
  float muzzleHeight = 1.5f;
  float muzzleForward = 0.45f;
  float headHeight = 1.65f;
  float headRadius = 0.15f;
  float bodyRadius = 0.3f;
  float bodyHeight = 1.5f;
  float legalHeight = 1.3f;
  bool healthBar = true;
  std::string grenade;    // template of the thrown grenades, if any
  std::string rocket;     // template of the launched rockets, if any
  bool explodes = false;  // its death blows up around it
  // It throws flames: its shooter carries the three flame effects, the kind picks the one it uses.
  bool flame = false;
  // Its animator follows its walk, stance, reactions and death through the bot animator controller.
  bool animated = false;
  // It shouts (move and fire calls, a cry at death) from a sound emitter of its own.
  bool voice = true;
  std::vector<WeakPoint> weakPoints;
};

// A carrier of other enemies: its seats, how the bot manager places what it unloads, and the fixed
// path it drives before unloading while its own mover is not in the battle.
struct CarrierModel {
  std::string model;           // the statistics' Model
  int spawnType = 0;           // BotManager::SpawnType of the units it unloads
  std::vector<Vector3> seats;  // local seat positions; none spreads the units around spawnOffset
  Vector3 spawnOffset;
  int spawnRadius = 0;
  Vector3 bodySize{3, 2, 8};
  std::vector<Vector3> path;  // offsets in its own frame at placement; unloads at the last
  float moveSpeed = 8;
};

struct BotTemplates {
  // The soldier models of the battle: the rifleman, the officer, the grenadier, the bazooka
  // soldier, the suicide bomber, the flamer and the fallback soldier.
  static const std::vector<SoldierModel>& Soldiers();
  // Registers every template in the running engine (once per engine). ArgumentError naming the
  // model when a model's data is not sound, and from the first look-up of a soldier's template
  // when what it built is not.
  static void RegisterAll();
  // Registers one soldier model under "Bot/" + its Model.
  static void RegisterSoldier(const SoldierModel& model);
  // The carriers of the battle: the landing craft and the troop plane.
  static const std::vector<CarrierModel>& Carriers();
  // Registers one carrier model under "Bot/" + its Model; ArgumentError naming the model when its
  // data is not sound.
  static void RegisterCarrier(const CarrierModel& model);
  // The parachute that aircraft units glide down under.
  static void RegisterParachute();
  // The head and body colliders on the bot layer tagged by zone, and the weak points (listed in
  // the health's Weaknesses), of a soldier model under `root`.
  static void AddHitZones(const Ref<GameObject>& root, const SoldierModel& m, const Ref<EnemyHealth>& health);
  // The voice of a soldier that shouts, held by its AI state, with its own sound emitter; a suicide
  // attacker's line is cut off at its death and it gives no cry.
  static Ref<EnemyVoice> AddVoice(const Ref<StateController>& state, bool suicideAttack);
  // The patrol, find and attack graph the soldiers share.
  static std::shared_ptr<StateGraph> SoldierGraph();
  // A new battle builds its shared AI assets afresh.
  static void ResetSharedAssets();
};

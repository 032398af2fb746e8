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
class GameObject;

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
  // Its animator follows its walk, stance, reactions and death through the bot animator controller.
  bool animated = false;
  std::vector<WeakPoint> weakPoints;
};

struct BotTemplates {
  // The soldier models of the battle: the rifleman, the officer, the grenadier, the bazooka
  // soldier, the suicide bomber and the fallback soldier.
  static const std::vector<SoldierModel>& Soldiers();
  // Registers every template in the running engine (once per engine). ArgumentError naming the
  // model when a model's data or its built template is not sound.
  static void RegisterAll();
  // Registers one soldier model under "Bot/" + its Model.
  static void RegisterSoldier(const SoldierModel& model);
  // The head and body colliders on the bot layer tagged by zone, and the weak points (listed in
  // the health's Weaknesses), of a soldier model under `root`.
  static void AddHitZones(const Ref<GameObject>& root, const SoldierModel& m, const Ref<EnemyHealth>& health);
  // The patrol, find and attack graph the soldiers share.
  static std::shared_ptr<StateGraph> SoldierGraph();
  // A new battle builds its shared AI assets afresh.
  static void ResetSharedAssets();
};

#pragma once
// The code-built templates of the foot soldiers on the infantry movers, registered by the names the
// bot manager loads them under ("Bot/" + the statistics' Model). A model is a row of data: its
// body (colliders and weak points as the battle's soldiers have them), its mover and the mover's
// numbers. Every model is checked when it is registered, with an error naming the model.
#include <string>
#include <vector>

#include "battle/scene/BotTemplates.h"

struct InfantryModel {
  // The heavy rocket soldier, the shield maniac (both on the walking base), or the simplest
  // soldier, who walks with the shared navigation component and fires his own rifle, or an animal
  // on the same navigation component, or a rider or the rifleman of the root-motion base, or the
  // rifle-and-bazooka bandit on the walking base, or the half-track's rocketeer who fights from
  // behind its armour fragments, or the gunman aimed by inverse kinematics, or the rocket boss's
  // walker, or the rocketeer an ATV carrier leaves by its wreck.
  enum class Mover {
    Heavy,
    Maniac,
    Simple,
    Animal,
    Rider,
    Rifleman,
    Bandit,
    CoverRocketeer,
    IKGunman,
    RocketBoss,
    WreckRocketeer
  };
  SoldierModel body;  // its model name is the template's
  Mover mover = Mover::Heavy;
  float moveSpeed = 2;
  float rotaSpeed = 150;
  bool reCalcuratorPath = true;
  // The rocket pack's launch points, local to the upper body.
  std::vector<Vector3> rocketPoints;
  float attackDis = 50;
};

// A hand-held shield: a bot of its own that breaks when its hub dies.
struct ShieldModel {
  std::string model;
  Vector3 size{0.9f, 1.5f, 0.1f};
};

struct InfantryTemplates {
  // The impact shown near the player where a soldier's rifle round lands.
  static constexpr const char* kBulletHit = "Effects/EnemyBulletHit";
  static const std::vector<InfantryModel>& Soldiers();
  static void RegisterSoldier(const InfantryModel& model);
  static const std::vector<ShieldModel>& Shields();
  static void RegisterShield(const ShieldModel& model);
};

// The code-built template of the soldiers' container, registered as "Bot/enemy_container": two
// colour variants each with its two door wings, two places inside and two attack places in front
// of the doors, the soldiers' animator controller and the rocket its rocket soldiers fire.
struct ContainerTemplates {
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

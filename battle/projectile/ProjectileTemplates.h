#pragma once
// The code-built templates of launched rounds and blasts: the player's rocket and its explosion,
// the enemies' blast, the enemy rocket, the soldiers' grenade and rocket, and the player's
// packaged rocket launcher
// ("Weapons/FP/Weapon38", every main-mode secondary weapon without a downloaded model).
struct ProjectileTemplates {
  static constexpr const char* kPlayerRocket = "Effects/PlayerRocket";
  static constexpr const char* kRocketExplosion = "Effects/RocketExplosion";
  static constexpr const char* kEnemyExplosion = "Effects/EnemyExplosion";
  static constexpr const char* kEnemyRocket = "Effects/EnemyRocket";
  static constexpr const char* kEnemyGrenade = "Effects/EnemyGrenade";
  static constexpr const char* kEnemyBazookaRocket = "Effects/EnemyBazookaRocket";
  static constexpr const char* kLauncher = "Weapons/FP/Weapon38";
  // Registers the templates in the running engine (once per engine).
  static void RegisterAll();
};

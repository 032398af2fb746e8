#pragma once
// The code-built templates of launched rounds and blasts: the player's rocket and its explosion,
// the enemies' blast, the enemy rocket, the soldiers' grenade and rocket, the shootable artillery
// rocket and bouncing grenade, the player's packaged rocket launcher ("Weapons/FP/Weapon38", every
// main-mode secondary weapon without a downloaded model) and the bow with its arrow.
struct ProjectileTemplates {
  static constexpr const char* kPlayerRocket = "Effects/PlayerRocket";
  static constexpr const char* kRocketExplosion = "Effects/RocketExplosion";
  static constexpr const char* kEnemyExplosion = "Effects/EnemyExplosion";
  static constexpr const char* kEnemyRocket = "Effects/EnemyRocket";
  // The napalm strike's bomb: an enemy rocket that turns fast enough to dive on its point.
  static constexpr const char* kNapalmBomb = "Effects/NapalmBomb";
  static constexpr const char* kEnemyGrenade = "Effects/EnemyGrenade";
  // The mortar accessory's shell (back in the pool well after any flight) and its ground marker.
  static constexpr const char* kMortarShell = "Effects/MortarShell";
  static constexpr const char* kMortarMarker = "Effects/MortarMarker";
  static constexpr const char* kEnemyBazookaRocket = "Effects/EnemyBazookaRocket";
  static constexpr const char* kLauncher = "Weapons/FP/Weapon38";
  // The bow's round, which flies and drops and lands as the player's bullet, and the bow.
  static constexpr const char* kPlayerArrow = "Effects/PlayerArrow";
  static constexpr const char* kBow = "Weapons/FP/Weapon5";
  // Rounds that are enemies themselves, with a hub the player can shoot: the artillery rocket and
  // the boss's bouncing grenade (loaded by the bot manager as "Bot/" + the statistics' Model).
  static constexpr const char* kArtilleryRocket = "Bot/enemy_artillery_rocket";
  static constexpr const char* kLauncherGrenade = "Bot/enemy_launcher_grenade";
  // The mine a tank throws (loaded as the grenade is, by its statistics' Model "enemy_landmine").
  static constexpr const char* kLandmine = "Bot/enemy_landmine";
  // Registers the templates in the running engine (once per engine). ArgumentError naming the
  // template when a built round with a hub lacks a part it needs.
  static void RegisterAll();
};

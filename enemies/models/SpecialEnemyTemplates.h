#pragma once
// The code-built templates of two special enemies, registered by the names the bot manager loads
// them under: the armour-fragment shield an armoured car stands in front of itself, and the
// carrier that brings a mech boss in.
#include <string>

struct SpecialEnemyTemplates {
  static constexpr const char* kFragmentShield = "Bot/enemy_fragment_shield";
  static constexpr const char* kBossCarrier = "Bot/enemy_boss_carrier";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

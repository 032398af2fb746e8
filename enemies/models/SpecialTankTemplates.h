#pragma once
// The code-built templates of the tanks with drivers of their own, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): "enemy_old_tank", the tank of four
// parts (drive, turret, shot, pooled shell "Effects/TankShell").
#include <string>

struct SpecialTankTemplates {
  static constexpr const char* kTankShell = "Effects/TankShell";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

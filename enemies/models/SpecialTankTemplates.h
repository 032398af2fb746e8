#pragma once
// The code-built templates of the tanks with drivers of their own, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): "enemy_old_tank", the tank of four
// parts (drive, turret, shot, pooled shell "Effects/TankShell").
struct SpecialTankTemplates {
  static constexpr const char* kTankShell = "Effects/TankShell";
  static void RegisterAll();
};

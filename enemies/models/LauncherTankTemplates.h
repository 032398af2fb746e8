#pragma once
// The code-built templates of the tracked launchers, registered by the names the bot manager loads
// them under ("Bot/" + the statistics' Model): "enemy_9k35", the tracked missile launcher with
// six launch tubes on its raised launcher and the enemy rocket as its homing missile; and
// "enemy_mark_iv_twin", the heavy tank with a flame turret on each side and a cannon in front.
#include <string>

struct LauncherTankTemplates {
  static constexpr const char* kMissileLauncher = "enemy_9k35";
  static constexpr int kLauncherTubes = 6;
  static constexpr const char* kTwinFlameTank = "enemy_mark_iv_twin";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

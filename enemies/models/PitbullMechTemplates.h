#pragma once
// The code-built template of the pitbull mech, registered by the name the bot manager loads it
// under ("Bot/" + the statistics' Model). Its statistics' Weaknesses name its two weak points,
// the laser first and the rocket launcher second. The template is checked when it is registered,
// with an error naming the model.
#include <string>

struct PitbullMechTemplates {
  static constexpr const char* kPitbullMech = "enemy_pitbull_mech";
  static constexpr const char* kLaserWeakPoint = "LazeColli";
  static constexpr const char* kLauncherWeakPoint = "RocketColli";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

#pragma once
// The code-built template of the riot mech, registered by the name the bot manager loads it under
// ("Bot/" + the statistics' Model). Its clips raise the events that run its cycle: the arrival
// (shots into the sky, phase 1, the first walk) takes 6 s from the spawn, so a mech spawned more
// than 6 s of its drop speed above the ground would start walking in the air. Every template is
// checked when it is registered, with an error naming the model.
#include <string>

struct RiotMechTemplates {
  static constexpr const char* kRiotMech = "enemy_mech_riot";
  // The drop speed and the arrival clip's length: the highest spawn that lands before the walk.
  static constexpr float kDropSpeed = 40, kArrivalLength = 6;
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

#pragma once
// The code-built template of the riot mech, registered by the name the bot manager loads it under
// ("Bot/" + the statistics' Model). Its clips raise the events that run its cycle: the arrival
// (shots into the sky, phase 1, the first walk) takes 6 s from the spawn, so a mech spawned more
// than 6 s of its drop speed above the ground would start walking in the air. Every template is
// checked when it is registered, with an error naming the model.
struct RiotMechTemplates {
  static constexpr const char* kRiotMech = "enemy_mech_riot";
  // The drop speed and the arrival clip's length: the highest spawn that lands before the walk.
  static constexpr float kDropSpeed = 40, kArrivalLength = 6;
  // Registers the template in the running engine (once per engine).
  static void RegisterAll();
};

#pragma once
// The code-built template of the player's support helicopter, registered by the name the bot
// manager loads it under ("Bot/" + the statistics' Model "friend_support_helicopter"): a hub on
// the bot layer, the bobbing float and under it the tilting body with its hit box, the gun turret
// below the body with two rocket launch points, the flight and the death effect, and the gun's
// pooled hit effects. Its statistics make it a friendly helicopter (kind 6).
#include <string>

struct SupportHelicopterTemplate {
  static constexpr const char* kModel = "friend_support_helicopter";
  static constexpr const char* kTemplate = "Bot/friend_support_helicopter";
  static constexpr const char* kGunHit = "Effects/HeliGunHit";
  static constexpr const char* kGunSoldierHit = "Effects/HeliGunSoldierHit";
  // Its rocket: it strikes the ground and the bots, and bursts with the helicopter's own rings.
  static constexpr const char* kRocket = "Effects/HeliSupportRocket";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

#pragma once
// The code-built templates of the boxing mech's arrival, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): the hidden group, the mech and the tracked gun
// that carries it in. The group's carried units name the mech first and the tracked gun second.
// Every template is checked when it is registered, with an error naming the model.
#include <string>

struct BoxingMechTemplates {
  static constexpr const char* kGroup = "enemy_mech_boxing_group";
  static constexpr const char* kMech = "enemy_mech_boxing";
  static constexpr const char* kTrackedGun = "enemy_mech_boxing_60t";
  // The carrier rocket's starting offset behind its end point, along its flight.
  static constexpr float kRocketStart = -150;
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

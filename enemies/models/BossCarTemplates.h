#pragma once
// The code-built templates of the junkyard boss car and its family: the car, its two riders (the
// gunner and the clown), the clown's curving rocket, the scum car and the transport mech, each
// checked when it is registered, with an error naming the model.
#include <string>

struct BossCarTemplates {
  static constexpr const char* kJunkyardCar = "enemy_junkyard_car";
  static constexpr const char* kJunkyardGunner = "enemy_junkyard_gunner";
  static constexpr const char* kJunkyardClown = "enemy_junkyard_clown";
  static constexpr const char* kClownRocket = "enemy_clown_rocket";
  static constexpr const char* kScumCar = "enemy_junkyard_scum";
  static constexpr const char* kTransportMech = "enemy_transport_mech";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

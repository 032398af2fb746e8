#pragma once
// The code-built templates of the bombers that drop parachute bombs and of the parachute bomb
// itself (the carrier and the bomb it carries), registered by the names the bot manager loads them
// under ("Bot/" + the statistics' Model). The bombers stand on the shared aircraft frame; which bots
// they drop is their kind's carry list, so a parachute bomb is whatever carrier that list names.
#include <string>
#include <vector>

#include "battle/enemy/TUtilities.h"

struct BomberTemplates {
  static constexpr const char* kJu87 = "enemy_ju87";
  static constexpr const char* kHe111 = "enemy_he111";
  static constexpr const char* kParachuteCarrier = "enemy_parachute_carrier";
  static constexpr const char* kParachuteBomb = "enemy_parachute_bomb";

  // The dive bomber's loop: a begin point ahead, the loop start high in front of the gun, the
  // climb-out point behind it and the wide turns out to either side.
  static std::vector<AirPlaneMapMove> Ju87Tables();
  // The circling bomber's loop start out to one side, its turn point behind the player and the
  // start of its gun run.
  static std::vector<AirPlaneMapMove> He111Tables();
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

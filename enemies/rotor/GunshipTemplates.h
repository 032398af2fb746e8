#pragma once
// The code-built templates of the sci-fi gunship boss and what it brings: its barrel drones and
// their explosive barrels, registered by the names the bot manager loads them under ("Bot/" + the
// statistics' Model). The gunship's carry list names the barrel (entry 0), the first wave's attack
// drone (entry 1, Amount the wave's size) and the barrel drone (entry 2, Amount the wave's size).
// Every template is checked when it is registered, with an error naming the model.
#include <string>

struct GunshipTemplates {
  static constexpr const char* kGunship = "enemy_scifi_gunship";
  static constexpr const char* kBarrelDrone = "enemy_scifi_barrel_drone";
  static constexpr const char* kBarrel = "enemy_scifi_barrel";
  // The gunship's weak points in the order of its health's list: the laser first.
  static constexpr const char* kWeakPoints[4] = {"lazeBox", "GunCenterBox", "GunLBox", "GunRBox"};
  static constexpr int kBarrelSeats = 4;
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

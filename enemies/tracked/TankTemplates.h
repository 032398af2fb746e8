#pragma once
// The tracked room: the tanks, the tracked guns and launchers with their movers and effects, and the
// tank-and-plane group with the supply plane and the repair kits it drops. This header is the
// family's one templates file: the tracked models' data and the registration of their templates
// (the plain tank is built with the plain cars, in the ground room).
#include <string>
#include <vector>

#include "enemies/ground/VehicleTemplates.h"

// The code-built templates of the tank family, registered as the other vehicles are ("Bot/" + the
// statistics' Model). A model is the vehicle's hull data (zones, the tracks' weak points, speed,
// agent radius, damage steps) plus which tank it is and its rounds; the builder gives each kind
// its turret, guns, tubes and effect. Every model is checked when it is registered, with an error
// naming the model: the tanks that drive corner by corner need an agent radius above 2.5, since
// their corner test takes 2.5 from it.
struct TankModel {
  enum class Kind {
    StugIV,
    Paladin,
    Wanze,
    Panzer38Red,
    PanzerIB,
    PanzerIBV2,
    Panzerwerfer,
    Tiger133,
    TigerI,
    KV2,
    FlareTank,
    M1A2,
    MarkIV,
    Tiger133Group
  };
  CarModel hull;
  Kind kind = Kind::StugIV;
  std::string shell;       // the cannon's shell or the launcher's rocket (a pooled rocket mover)
  std::string heavyShell;  // the howitzer's doubled-damage shell; the group tank's curving rocket
  int tubes = 0;           // launch tubes

  // Whether the kind drives corner by corner.
  bool CornerDriving() const {
    return kind != Kind::PanzerIBV2 && kind != Kind::Panzerwerfer && kind != Kind::Tiger133 &&
           kind != Kind::Tiger133Group;
  }
};

struct TankTemplates {
  static constexpr const char* kFlameBall = "Effects/FlameBall";
  static const std::vector<TankModel>& Tanks();
  // The rocket-bots the tanks carry.
  static const std::vector<RocketBotModel>& Rockets();
  static void RegisterTank(const TankModel& model);
  // The flame ball the flame tanks throw (registered with the first tank).
  static void RegisterFlameBall();
};

// The code-built templates of the tracked launchers, registered by the names the bot manager loads
// them under ("Bot/" + the statistics' Model): "enemy_9k35", the tracked missile launcher with
// six launch tubes on its raised launcher and the enemy rocket as its homing missile; and
// "enemy_mark_iv_twin", the heavy tank with a flame turret on each side and a cannon in front.
struct LauncherTankTemplates {
  static constexpr const char* kMissileLauncher = "enemy_9k35";
  static constexpr int kLauncherTubes = 6;
  static constexpr const char* kTwinFlameTank = "enemy_mark_iv_twin";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the tanks with drivers of their own, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): "enemy_old_tank", the tank of four
// parts (drive, turret, shot, pooled shell "Effects/TankShell").
struct SpecialTankTemplates {
  static constexpr const char* kTankShell = "Effects/TankShell";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

#pragma once
// The code-built templates of the tank family, registered as the other vehicles are ("Bot/" + the
// statistics' Model). A model is the vehicle's hull data (zones, the tracks' weak points, speed,
// agent radius, damage steps) plus which tank it is and its rounds; the builder gives each kind
// its turret, guns, tubes and effect. Every model is checked when it is registered, with an error
// naming the model: the tanks that drive corner by corner need an agent radius above 2.5, since
// their corner test takes 2.5 from it.
#include <string>
#include <vector>

#include "enemies/models/VehicleTemplates.h"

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

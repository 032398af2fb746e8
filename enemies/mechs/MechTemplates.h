#pragma once
// The mechs room: the walking machines (the riot, pitbull, boxing and transport mechs) and the spider
// boss with its legs and crawling bombs, with their movers, animators and effects. This header is the
// family's one templates file: the registration of the mechs' templates (the transport mech comes
// with the junkyard boss car's family, whose templates the wheeled room registers).
#include <string>

// The code-built templates of the boxing mech's arrival, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): the hidden group, the mech and the tracked gun
// that carries it in. The group's carried units name the mech first and the tracked gun second.
// Every template is checked when it is registered, with an error naming the model.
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

// The code-built template of the riot mech, registered by the name the bot manager loads it under
// ("Bot/" + the statistics' Model). Its clips raise the events that run its cycle: the arrival
// (shots into the sky, phase 1, the first walk) takes 6 s from the spawn, so a mech spawned more
// than 6 s of its drop speed above the ground would start walking in the air. Every template is
// checked when it is registered, with an error naming the model.
struct RiotMechTemplates {
  static constexpr const char* kRiotMech = "enemy_mech_riot";
  // The drop speed and the arrival clip's length: the highest spawn that lands before the walk.
  static constexpr float kDropSpeed = 40, kArrivalLength = 6;
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built template of the pitbull mech, registered by the name the bot manager loads it
// under ("Bot/" + the statistics' Model). Its statistics' Weaknesses name its two weak points,
// the laser first and the rocket launcher second. The template is checked when it is registered,
// with an error naming the model.
struct PitbullMechTemplates {
  static constexpr const char* kPitbullMech = "enemy_pitbull_mech";
  static constexpr const char* kLaserWeakPoint = "LazeColli";
  static constexpr const char* kLauncherWeakPoint = "RocketColli";
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

// The code-built templates of the bosses, registered by the names the bot manager loads them under
// ("Bot/" + the statistics' Model): the spider boss with its leg bots and its crawling bombs. The
// spider's carried units (its statistics' carry list) name its left leg, its right leg and its
// bomb, in that order. Every template is checked when it is registered, with an error naming the
// model.
struct BossTemplates {
  static constexpr const char* kSpider = "enemy_boss_spider";
  static constexpr const char* kSpiderLeg = "enemy_spider_leg";
  static constexpr const char* kSpiderBomb = "enemy_spider_bomb";
  // The names of the spider's weak points, as its statistics' Weaknesses name them: the two leg
  // guns, the turret gun (broken on entering phase 2) and the bazooka.
  static constexpr const char* kWeakPoints[4] = {"boxGunLeft", "boxGunRight", "boxTurretGun", "boxBazooka"};
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

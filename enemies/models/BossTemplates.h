#pragma once
// The code-built templates of the bosses, registered by the names the bot manager loads them under
// ("Bot/" + the statistics' Model): the spider boss with its leg bots and its crawling bombs. The
// spider's carried units (its statistics' carry list) name its left leg, its right leg and its
// bomb, in that order. Every template is checked when it is registered, with an error naming the
// model.
#include <string>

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

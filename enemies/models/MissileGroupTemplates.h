#pragma once
// The code-built template of the missile group "enemy_universal_missile_group": the placeholder
// bot that spawns its missile truck and two armoured cars at the fixed points of its position
// table, registered under "Bot/" + the statistics' Model. Registration checks the table: at least
// one entry, each holding a point of every role, with an error naming the model and the missing
// role.
#include <string>
#include <vector>

#include "enemies/models/UniversalMissileGroup.h"

struct MissileGroupModel {
  std::string model;
  std::vector<UniversalMapMove> tables;
};

struct MissileGroupTemplates {
  static const std::vector<MissileGroupModel>& Groups();
  static void RegisterGroup(const MissileGroupModel& model);
};

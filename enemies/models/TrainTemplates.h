#pragma once
// The code-built templates of the train and its wagons, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): "enemy_train" (ten cars on the rail clip,
// the locomotive last, a wagon mount on each of the nine others, obstacles along the train),
// "enemy_train_mg_wagon", "enemy_train_rocket_wagon", "enemy_train_troop_wagon" (with its
// spawner, two exits and four roof places) and the roof soldiers "enemy_train_rifleman",
// "enemy_train_old_rifleman" and "enemy_train_rocketeer". The rail is a straight run across the field in front of the
// player's position: the clip carries each car from one side to the other along x.
#include <memory>
#include <string>

class AnimatorController;

struct TrainTemplates {
  // Clip seconds of the rail run at playback speed 1.
  static constexpr float kRailSeconds = 20;
  static constexpr float kRailFrom = -150, kRailTo = 150;
  // The cars' controller: the run in either direction along the rail.
  static std::shared_ptr<AnimatorController> RailController();
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};

#pragma once
// The battle layer at its seam, for the menus' tests: the random map it would pick, and the stages
// and main-mode scores it was handed.
#include <cstdint>
#include <utility>
#include <vector>

#include "config/gen/Records.h"
#include "ui/BattleHooks.h"

namespace ui_test {

class ScriptedBattle final : public IBattleClient {
 public:
  explicit ScriptedBattle(Str map = Str("scene_Harbor")) : randomMap(std::move(map)) {}
  Str randomMap;
  std::vector<Ref<ModeShoreHoldConfig>> stages;
  std::vector<int32_t> scores;
  bool SetMyStageFightConfig(const Ref<ModeShoreHoldConfig>& stage, int32_t, ModeType) override {
    stages.push_back(stage);
    return true;
  }
  Str GetPVPRandomMap() const override { return randomMap; }
  bool PassMap() const override { return false; }
  void ChooseModeAndMap(int32_t score) override { scores.push_back(score); }
  // The level the battle would play: its replay flag, rewards and star goals.
  bool rePlay = false;
  List<Ref<Korvane::ConfigData::Models::RewardItem>> rewards;
  Map<int32_t, int32_t> starConfig;
  bool RePlay() const override { return rePlay; }
  List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewards() const override { return rewards; }
  Map<int32_t, int32_t> GetStarConfig() const override { return starConfig; }
};

}  // namespace ui_test

#pragma once
// The armed wheeled models' world: the vehicles' world with a statistics record per model (1000
// health, 8 m/s, smoke at 30 %) and the model placed in the vehicle house, and the shootable rocket
// of statistics 23 for the models that launch rocket-bots.
#include "VehiclesFixture.h"
#include "config/gen/battle_maps.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {

class ModelsFixture : public VehiclesFixture {
 protected:
  static constexpr int32_t kRocketBot = 23;

  // The statistics id of a model: 110 + its place in the model list.
  static int32_t ModelId(const std::string& model) {
    const auto& models = ModelTemplates::Models();
    for (size_t i = 0; i < models.size(); ++i)
      if (models[i].hull.model == model) return 110 + static_cast<int32_t>(i);
    return -1;
  }

  void SetUp() override {
    VehiclesFixture::SetUp();
    for (const ModelVehicle& m : ModelTemplates::Models()) {
      auto s = FixtureJeep();
      s->Id = ModelId(m.hull.model);
      s->Model = m.hull.model;
      config->BotStats->push_back(s);
    }
    Stats(kRocketBot).TimeSpawn = 0;  // out as it is launched
    // The player lives through every attack of a run.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<BM::EnemyStats> Kind(const std::string& model) {
    for (const auto& s : *config->BotStats)
      if (s && s->Id == ModelId(model)) return s;
    return nullptr;
  }
  // The model attacks `delayTime` s after its turret is on the player (and `delayAttack` apart).
  void Delays(const std::string& model, float delayTime, float delayAttack = 0) {
    Kind(model)->TurretAttribute = New<BM::TurretAttribute>();
    Kind(model)->TurretAttribute->DelayTime = delayTime;
    Kind(model)->TurretAttribute->DelayAttack = delayAttack;
  }
  // The model carries rocket-bots of statistics `rocket`.
  void CarryRockets(const std::string& model, int32_t rocket = kRocketBot) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(rocket, 1)});
    Kind(model)->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carry});
  }
  // A vehicle of the model standing at `at` in the vehicle house, its drive not started.
  template <class Mover>
  Ref<Mover> SpawnModel(const std::string& model, Vector3 at = kStart) {
    Ref<BotNetwork> bot = SpawnJeep(at, ModelId(model));
    return bot ? bot->GetComponent<Mover>() : Ref<Mover>();
  }
};

}  // namespace enemies_test

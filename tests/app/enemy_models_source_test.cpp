// The program's front door to the enemies: the battle scene's registration holds every row of the
// enemies' registry while the program's source is installed, and only the battle's own templates
// without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EnemyModelsSource.h"
#include "battle/scene/BattleScene.h"
#include "enemies/registry/EnemyModels.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"

namespace {

std::vector<std::string> Missing() {
  std::vector<std::string> missing;
  for (const EnemyModel& row : EnemyModels())
    if (!Templates::Contains(std::string("Bot/") + row.name)) missing.push_back(row.name);
  return missing;
}

TEST(EnemyModelsSource, TheBattleSceneRegistersEveryModelWhileTheProgramsSourceIsInstalled) {
  ASSERT_FALSE(EnemyModels().empty());
  {
    Engine engine;
    EnemyModelsSource::Installed enemies;
    BattleScene::Register();
    EXPECT_EQ(Missing(), std::vector<std::string>{});
  }
  EXPECT_FALSE(EnemyTemplateSource::Current());
  Engine engine;
  BattleScene::Register();
  EXPECT_EQ(Missing().size(), EnemyModels().size());
}

}  // namespace

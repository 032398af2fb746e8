/*
 * Looks a package name up in up to three places and stops at the first rule that applies: the file
 * beside the program, the enemy templates, then the stage scenes. It keeps no state, and a
 * standard exception thrown while the configuration tables are walked counts as a plain no.
 */
#include "services/download/CarriedPackages.h"

#include <cctype>
#include <exception>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "framework/VMF_FileHelper.h"
#include "services/download/AssetsManager.h"

namespace CarriedPackages {

namespace {

bool ConfigurationFile(const Str& name) {
  return name == Config::NameFileMetaData || name == Config::NameFileSharedData || name == Config::NameFileBattleData ||
         name == Config::NameFileI2;
}

// A stage's map named by its scene in lower case.
bool StageMap(const std::string& name) {
  try {
    for (auto stages : {ConfigDataHelper::GetShoreHoldConfig(), ConfigDataHelper::GetShoreHoldRankConfig()}) {
      if (!stages) continue;
      for (const auto& stage : *stages) {
        if (!stage || !stage->FightConfig) continue;
        std::string scene = stage->FightConfig->MapName.ValueOr("");
        std::string lower = scene;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The scene is asked for in its original spelling, since only the package name is lower
        // case: a MapName of "Bay_One" matches the package "bay_one", and Map gets "Bay_One". The
        // first match decides.
        if (lower == name) return Map(Str(scene));
      }
    }
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace

bool Carries(const Str& packageName) {
  const std::string name = packageName.ValueOr("");
  // This comes before the file check, or a configuration file beside the program would count as
  // carried.
  if (name.empty() || ConfigurationFile(packageName)) return false;
  if (VMF_FileHelper::Exists(packageName, false)) return true;
  if (name == AssetBundleName::Bot2) return Bots();
  return StageMap(name);
}

bool Map(const Str& sceneName) {
  return !sceneName.IsNullOrEmpty() && SceneManager::IsRegistered(sceneName.ValueOr(""));
}

bool Bots() {
  try {
    const List<Ref<Korvane::ConfigData::Models::EnemyStats>> bots = ConfigDataHelper::GetBotStats();
    if (!bots) return false;
    // One bot with a template is enough for a yes.
    for (const auto& bot : *bots)
      if (bot && !bot->Model.IsNullOrEmpty() && Templates::Contains("Bot/" + bot->Model.ValueOr(""))) return true;
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace CarriedPackages

// Field constructor of FightLevelConfig.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Primaries, secondaries and tertiaries are three adjacent integer lists, so only their order
// tells them apart. The BackgroundMusic type is written with its full namespace because the member
// of the same name would otherwise be found first in class scope.
FightLevelConfig::FightLevelConfig(Ref<::Korvane::ConfigData::Models::RangeConfig> range, List<int32_t> primaries,
                                   List<int32_t> secondaries, List<int32_t> tertiaries,
                                   Ref<::Korvane::ConfigData::Models::BackgroundMusic> backgroundMusic,
                                   List<Ref<::Korvane::ConfigData::Models::FightRoundConfig>> fightRounds,
                                   int32_t score, Str mapName, int32_t turretIndex) {
  this->Range = std::move(range);
  this->Primaries = std::move(primaries);
  this->Secondaries = std::move(secondaries);
  this->Tertiaries = std::move(tertiaries);
  this->BackgroundMusic = std::move(backgroundMusic);
  this->FightRounds = std::move(fightRounds);
  // Score and TurretIndex are stored without a range check, so negative values pass through.
  this->Score = score;
  this->MapName = std::move(mapName);
  this->TurretIndex = turretIndex;
}

}  // namespace Korvane::ConfigData::Models

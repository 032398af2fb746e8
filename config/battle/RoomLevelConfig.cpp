// Field constructor of RoomLevelConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The type of backgroundMusic is written with its full namespace because the class has a member
// named BackgroundMusic, which the bare name would find inside this parameter list.
RoomLevelConfig::RoomLevelConfig(Ref<::Korvane::ConfigData::Models::RangeConfig> range,
                                 List<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>> botStatConfig,
                                 List<int32_t> primaries, List<int32_t> secondaries, List<int32_t> tertiaries,
                                 List<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>> aIStatConfig,
                                 Map<int32_t, int32_t> boss, int32_t score, Str mapName,
                                 Ref<::Korvane::ConfigData::Models::BackgroundMusic> backgroundMusic, bool noEndGame,
                                 int32_t lifeTime) {
  this->Range = std::move(range);
  // botStatConfig and aIStatConfig have the same list type, so exchanging them compiles; the bot
  // list comes before the three weapon lists and the AI list after them. Primaries, secondaries
  // and tertiaries can be swapped just as silently.
  this->BotStatConfig = std::move(botStatConfig);
  this->Primaries = std::move(primaries);
  this->Secondaries = std::move(secondaries);
  this->Tertiaries = std::move(tertiaries);
  this->AIStatConfig = std::move(aIStatConfig);
  this->Boss = std::move(boss);
  this->Score = score;
  this->MapName = std::move(mapName);
  this->BackgroundMusic = std::move(backgroundMusic);
  this->NoEndGame = noEndGame;
  this->LifeTime = lifeTime;
}

}  // namespace Korvane::ConfigData::Models

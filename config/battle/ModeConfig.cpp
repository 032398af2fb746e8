// Field constructor of ModeConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Many settings are maps keyed by Str rather than single values, so a lookup may find no entry and
// needs a fallback. lifeTime, closeTime, maxPlayer, quitTime and maxLevel share one map type, so
// the first two, which are adjacent, can be swapped unnoticed.
ModeConfig::ModeConfig(bool enable, int32_t levelRequire, Map<Str, int32_t> lifeTime, Map<Str, int32_t> closeTime,
                       int32_t maxJoin, Map<Str, int32_t> maxPlayer,
                       List<Ref<::Korvane::ConfigData::Models::RangeConfig>> roomLevels, Str name,
                       ::Korvane::ConfigData::Enums::ModeType modeType, int32_t maxHealthKit, int32_t maxBandage,
                       int32_t maxFinder,
                       Map<Str, Ref<::Korvane::ConfigData::Models::DeathLightningConfig>> mapDeathLightningConfigs,
                       Map<Str, int32_t> quitTime, int32_t energy,
                       Map<Str, Ref<::Korvane::ConfigData::Models::BackgroundMusic>> backgroundMusics, Str defaultMap,
                       Map<Str, int32_t> maxLevel, List<Str> defaultMaps, Map<Str, bool> trialMap) {
  this->Enable = enable;
  this->LevelRequire = levelRequire;
  this->LifeTime = std::move(lifeTime);
  this->CloseTime = std::move(closeTime);
  this->MaxJoin = maxJoin;
  this->MaxPlayer = std::move(maxPlayer);
  this->RoomLevels = std::move(roomLevels);
  this->Name = std::move(name);
  this->ModeType = modeType;
  // These three limits are adjacent integers, so the order health kit, bandage, finder must match
  // at each call.
  this->MaxHealthKit = maxHealthKit;
  this->MaxBandage = maxBandage;
  this->MaxFinder = maxFinder;
  this->MapDeathLightningConfigs = std::move(mapDeathLightningConfigs);
  this->QuitTime = std::move(quitTime);
  this->Energy = energy;
  this->BackgroundMusics = std::move(backgroundMusics);
  this->DefaultMap = std::move(defaultMap);
  this->MaxLevel = std::move(maxLevel);
  // DefaultMap and DefaultMaps are set independently; nothing here makes the single map a member
  // of the list.
  this->DefaultMaps = std::move(defaultMaps);
  this->TrialMap = std::move(trialMap);
}

}  // namespace Korvane::ConfigData::Models

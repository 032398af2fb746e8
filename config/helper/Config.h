#pragma once
// Local settings of the game. For now: the names of the configuration files and the hunting
// data version that the version check records.
#include <cstdint>

#include "base/Str.h"

class Config {
 public:
  static inline const Str NameFileSharedData = "shared_data.bytes";
  static inline const Str NameFileBattleData = "battle_data.bytes";
  static inline const Str NameFileMetaData = "meta_collection.bytes";
  // Named for completeness; nothing loads it.
  static inline const Str NameFileHuntingData = "huntingData.bytes";

  static inline int32_t HuntingVersion = 0;
};

#pragma once
// The loaded configuration and the loaders of the three configuration files. Every other part
// of the game reads the configuration through the statics held here.
#include "base/Base.h"
#include "config/gen/Records.h"

class ConfigDataHelper {
 public:
  // The loaded configuration; absent until a shared file has been decoded.
  static inline Ref<Korvane::ConfigData::GameConfig> data;
  // The loaded content manifest.
  static inline Ref<Korvane::ConfigData::Models::MetaFileCollection> metaData;
  // Bytes of the packaged copies read in advance by the content downloader, or absent.
  static inline Bytes sharedData;
  static inline Bytes battleData;
  static inline Bytes metaCollectionData;
  static inline Bytes huntingData;

  // Decode "shared_data.bytes" into `data`. dataPath: read the data folder's copy; otherwise the
  // bytes read in advance, or else the packaged copy. Never throws: the outcome is in `data` and in
  // the telemetry entry. A copy that fails to decode is deleted from the data folder.
  static void DeserializeSharedData(bool dataPath);
  // Decode "battle_data.bytes" and take its BattleConfig into `data`.
  static void DeserializeBattleData(bool dataPath);
  // Decode "meta_collection.bytes" into `metaData`.
  static void DeserializeMetaData(bool dataPath);
  static void SetSharedData(Ref<Korvane::ConfigData::GameConfig> _data);

  // The loaded feature switches, or absent without a configuration.
  static Ref<Korvane::ConfigData::Models::FeatureConfig> GetFeatureConfig();
};

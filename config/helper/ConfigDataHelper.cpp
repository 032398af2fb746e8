#include "config/helper/ConfigDataHelper.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"

#include <exception>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "config/helper/RecordsLock.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "framework/VMF_FileHelper.h"
#include "framework/ZTracking.h"

using Korvane::ConfigData::GameConfig;
using Korvane::ConfigData::Models::MetaFileCollection;

namespace {

Ref<ZTracking::Function> NewEntry(const char* name) {
  auto entry = New<ZTracking::Function>();
  entry->functionName = name;
  return entry;
}

// The bytes of one configuration file: the data folder's copy (absent when missing), or the bytes
// read in advance, or else the packaged copy (which must exist: a missing one throws).
Bytes GetBytes(const Str& name, bool dataPath, const Bytes& readInAdvance, bool logFallback) {
  if (dataPath) return VMF_FileHelper::LoadBinaryFromFile(name, true);
  if (readInAdvance) return readInAdvance;
  if (logFallback) Debug::Log("No bytes of " + name.Value() + " were read in advance; reading the packaged copy");
  return NewBytes(PackagedFiles::ReadAllBytes(name.Value()));
}

// Deleting a broken copy must not turn a reported failure into a thrown one.
void DeleteQuietly(const Str& name) {
  try {
    VMF_FileHelper::DeleteFile(name);
  } catch (const std::exception& e) {
    Debug::LogError("Could not delete " + name.Value() + ": " + e.what());
  }
}

}  // namespace

std::mutex& config_records::Lock() {
  static std::mutex lock;
  return lock;
}

void ConfigDataHelper::DeserializeSharedData(bool dataPath) {
  auto entry = NewEntry("ConfigDataHelper_DeserializeSharedData");
  try {
    Bytes bytes = GetBytes(Config::NameFileSharedData, dataPath, sharedData, true);
    if (bytes) {
      auto decoded = ConfigDataProtobufSerializer::Deserialize<Ref<GameConfig>>(bytes);
      // An empty or cut file decodes to a configuration without a single member. Taking it would
      // wipe every setting and report success, so it is treated as a file that does not decode.
      if (ConfigDataProtobufSerializer::EncodesEmpty(decoded))
        throw InvalidDataError("The shared file holds no configuration");
      data = decoded;
      for (const std::string& fault : CheckEnemyStats(decoded->BotStats)) Debug::LogError(fault);
    }
    entry->functionResult = data ? ZTracking::FuncResult::Passed : ZTracking::FuncResult::Failed;
    lastLoadError = data ? "" : Config::NameFileSharedData.Value() + ": no configuration was read";
  } catch (const std::exception& e) {
    Debug::LogError(std::string("ConfigDataHelper_DeserializeSharedData: ") + e.what());
    lastLoadError = Config::NameFileSharedData.Value() + ": " + e.what();
    entry->functionResult = ZTracking::FuncResult::Failed;
    DeleteQuietly(Config::NameFileSharedData);
  }
  ZTracking::Record(entry);
}

void ConfigDataHelper::DeserializeBattleData(bool dataPath) {
  auto entry = NewEntry("ConfigDataHelper_DeserializeBattleData");
  try {
    Bytes bytes = GetBytes(Config::NameFileBattleData, dataPath, battleData, true);
    Ref<GameConfig> decoded;
    if (bytes) decoded = ConfigDataProtobufSerializer::Deserialize<Ref<GameConfig>>(bytes);
    // With a configuration to take them into, a battle file without battle settings (an empty or
    // cut file decodes to an empty record) is treated as broken: keeping the shared file's settings
    // beats wiping them and reporting success. Without one, nothing is stored or deleted.
    if (decoded && data && !decoded->BattleConfig) throw InvalidDataError("The battle file holds no BattleConfig");
    if (decoded && data) {
      data->BattleConfig = decoded->BattleConfig;
      entry->functionResult = ZTracking::FuncResult::Passed;
      lastLoadError.clear();
    } else {
      // Say why, so a failure after the shared file's is not a silent one.
      Debug::LogError(decoded ? "ConfigDataHelper_DeserializeBattleData: no shared configuration to take the battle "
                                "settings into"
                              : "ConfigDataHelper_DeserializeBattleData: no battle file");
      entry->functionResult = ZTracking::FuncResult::Failed;
      lastLoadError = Config::NameFileBattleData.Value() + (decoded ? ": no shared configuration" : ": missing");
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("ConfigDataHelper_DeserializeBattleData: ") + e.what());
    lastLoadError = Config::NameFileBattleData.Value() + ": " + e.what();
    entry->functionResult = ZTracking::FuncResult::Failed;
    DeleteQuietly(Config::NameFileBattleData);
  }
  ZTracking::Record(entry);
}

void ConfigDataHelper::DeserializeMetaData(bool dataPath) {
  auto entry = NewEntry("ConfigDataHelper_DeserializeMetaData");
  try {
    Bytes bytes = GetBytes(Config::NameFileMetaData, dataPath, metaCollectionData, false);
    auto decoded = ConfigDataProtobufSerializer::Deserialize<Ref<MetaFileCollection>>(bytes);
    // An empty or cut file decodes to a manifest without a single member, which would pass for
    // one that lists nothing: it is a file that does not decode, as with the other two, and like
    // them it leaves the manifest an earlier pass loaded in place.
    if (decoded && ConfigDataProtobufSerializer::EncodesEmpty(decoded))
      throw InvalidDataError("The manifest file holds no collection");
    metaData = decoded;
    if (!metaData) {
      Debug::LogError("ConfigDataHelper_DeserializeMetaData: metaData is null!");
      entry->functionResult = ZTracking::FuncResult::Failed;
      lastLoadError = Config::NameFileMetaData.Value() + ": no manifest was read";
    } else {
      entry->functionResult = ZTracking::FuncResult::Passed;
      lastLoadError.clear();
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("ConfigDataHelper_DeserializeMetaData: Exception. ") + e.what());
    lastLoadError = Config::NameFileMetaData.Value() + ": " + e.what();
    entry->functionResult = ZTracking::FuncResult::Failed;
  }
  ZTracking::Record(entry);
}

void ConfigDataHelper::SetSharedData(Ref<GameConfig> _data) { data = std::move(_data); }

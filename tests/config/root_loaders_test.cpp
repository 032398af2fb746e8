// The configuration file loaders: which copy they read, what they keep, what they delete and
// report when a file is missing or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "framework/VMF_FileHelper.h"
#include "framework/ZTracking.h"

namespace fs = std::filesystem;
using Korvane::ConfigData::GameConfig;
using namespace Korvane::ConfigData::Models;

namespace {

// Gives each test its own data and packaged folders, cleared loader state, a tracking service and
// a captured log. Tests write files with Put, run a loader, then look at the loaded configuration,
// the last tracked result, the log and the files left on disk.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate folders.
    root_ = fs::temp_directory_path() / ("shorehold_loaders_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "packaged");
    Application::SetPersistentDataPath((root_ / "data").string());
    Application::SetPackagedDataPath((root_ / "packaged").string());
    // These are static and outlive a test, so a configuration left by an earlier one would hide a
    // failed load.
    ConfigDataHelper::data = nullptr;
    ConfigDataHelper::metaData = nullptr;
    ConfigDataHelper::sharedData = nullptr;
    ConfigDataHelper::battleData = nullptr;
    ConfigDataHelper::metaCollectionData = nullptr;
    tracking_ = New<ZTracking>();
    // Without this flag the loaders add no entries and LastResult would find nothing.
    tracking_->isTrackRealtime = true;
    ZTracking::Instance = tracking_;
    // The handler captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previous_ = Debug::SetHandler([this](LogLevel, const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    Debug::SetHandler(previous_);
    ZTracking::Instance = nullptr;
    ConfigDataHelper::data = nullptr;
    ConfigDataHelper::metaData = nullptr;
    ConfigDataHelper::sharedData = nullptr;
    ConfigDataHelper::battleData = nullptr;
    ConfigDataHelper::metaCollectionData = nullptr;
    // The engine is a member and still exists here; it is destroyed only after TearDown returns.
    Application::SetPersistentDataPath("");
    Application::SetPackagedDataPath("");
    fs::remove_all(root_);
  }

  // Replaces a file of the same name. The stream is a temporary, closed at the end of the
  // statement, so a loader called next sees the complete file.
  void Put(const char* folder, const Str& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root_ / folder / name.Value(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Put(const char* folder, const Str& name, const Bytes& bytes) {
    Put(folder, name, std::vector<uint8_t>(bytes->begin(), bytes->end()));
  }
  bool Has(const char* folder, const Str& name) { return fs::exists(root_ / folder / name.Value()); }

  // A configuration whose battle settings carry a recognisable map name.
  static std::vector<uint8_t> ConfigBytes(const char* mapName, bool withBattle = true) {
    auto config = New<GameConfig>();
    // Always present, so with withBattle false the bytes still come from a configuration with one
    // member set and lack only the battle settings.
    config->FeatureConfig = New<FeatureConfig>();
    if (withBattle) {
      config->BattleConfig = New<BattleConfig>();
      auto map = New<MapConfig>();
      // The name tells which copy was loaded, as each test gives its files different names.
      map->Name = mapName;
      config->BattleConfig->MapConfigs = NewList<Ref<MapConfig>>({map});
    }
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(config);
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
  }
  // Reads straight through to the first map, so call it only when a configuration with battle
  // settings is expected to be loaded.
  static Str MapName() { return ConfigDataHelper::data->BattleConfig->MapConfigs->at(0)->Name; }

  ZTracking::FuncResult LastResult(const char* name) {
    // Searches from the newest entry, because a test may run the same loader several times and
    // wants the latest outcome.
    auto& entries = *tracking_->SessionTrack->functionProcess;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if ((*it)->functionName == name) return (*it)->functionResult;
    // Marks the test as failed but lets it go on, so a value still has to be returned.
    ADD_FAILURE() << "no entry " << name;
    return ZTracking::FuncResult::Unknown;
  }
  bool Logged(const std::string& text) {
    for (const auto& l : log_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  Engine engine_;  // the folders are settings of the running engine
  fs::path root_;
  Ref<ZTracking> tracking_;
  Debug::Handler previous_;
  std::vector<std::string> log_;
};

TEST_F(LoaderTest, DataPathChoosesTheDataFolderOtherwiseAdvanceBytesThenPackagedCopy) {
  Put("data", Config::NameFileSharedData, ConfigBytes("data"));
  Put("packaged", Config::NameFileSharedData, ConfigBytes("packaged"));

  ConfigDataHelper::DeserializeSharedData(true);
  EXPECT_EQ(MapName(), "data");

  // With false the data folder is passed over, although its file still exists; no bytes were read
  // in advance, so the packaged copy is used and logged.
  ConfigDataHelper::DeserializeSharedData(false);
  EXPECT_EQ(MapName(), "packaged");
  EXPECT_TRUE(Logged("packaged copy"));

  // Drops the fallback line of the previous load, which would otherwise fail the check below.
  log_.clear();
  ConfigDataHelper::sharedData = NewBytes(ConfigBytes("advance"));
  // With the packaged file gone, only the bytes read in advance can supply the configuration.
  fs::remove(root_ / "packaged" / Config::NameFileSharedData.Value());
  ConfigDataHelper::DeserializeSharedData(false);
  EXPECT_EQ(MapName(), "advance");
  EXPECT_FALSE(Logged("packaged copy")) << "bytes read in advance need no fallback line";
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Passed);
}

TEST_F(LoaderTest, AnEnemyRecordThatWouldDivideByZeroIsReportedAtLoadAndKept) {
  auto config = New<GameConfig>();
  config->FeatureConfig = New<FeatureConfig>();
  auto tank = New<EnemyStats>();
  tank->Id = 31;
  // Only the duration is set; attackRate keeps its default of 0, which the load reports. The
  // report is a log line only: the record stays in the list and the load counts as passed.
  tank->attackDuration = 5;
  config->BotStats = NewList<Ref<EnemyStats>>({tank});
  Put("data", Config::NameFileSharedData, ConfigDataProtobufSerializer::Serialize(config));
  ConfigDataHelper::DeserializeSharedData(true);
  EXPECT_TRUE(Logged("EnemyStats 31 (): attackRate 0.000000 must be above 0"));
  ASSERT_TRUE(ConfigDataHelper::data);
  EXPECT_EQ(ConfigDataHelper::data->BotStats->size(), 1u);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Passed);
}

TEST_F(LoaderTest, BrokenSharedFileIsDeletedAndReportedAndTheBattleLoaderKeepsNothing) {
  Put("data", Config::NameFileSharedData, {0x0A, 0x05, 0x01});  // length past the end
  Put("data", Config::NameFileBattleData, ConfigBytes("battle"));
  ConfigDataHelper::DeserializeSharedData(true);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Failed);
  EXPECT_FALSE(Has("data", Config::NameFileSharedData));
  EXPECT_FALSE(ConfigDataHelper::data);

  // The battle file itself is good, but its settings are put into an already loaded configuration
  // and there is none, so the load fails.
  ConfigDataHelper::DeserializeBattleData(true);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeBattleData"), ZTracking::FuncResult::Failed);
  EXPECT_FALSE(ConfigDataHelper::data);
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("no shared configuration"), std::string::npos) << log_.back();
  EXPECT_TRUE(Has("data", Config::NameFileBattleData)) << "a sound battle file is not deleted";
}

TEST_F(LoaderTest, MissingDataFolderCopyKeepsTheEarlierConfiguration) {
  Put("data", Config::NameFileSharedData, ConfigBytes("first"));
  ConfigDataHelper::DeserializeSharedData(true);
  fs::remove(root_ / "data" / Config::NameFileSharedData.Value());
  // A file absent from the data folder counts as passed and changes nothing, unlike a broken file,
  // which fails and is deleted.
  ConfigDataHelper::DeserializeSharedData(true);
  EXPECT_EQ(MapName(), "first");
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Passed);
}

// An empty file, or one cut before its first member ends, would wipe every setting: it is a file
// that does not decode (reported, deleted), and the configuration loaded before stays.
TEST_F(LoaderTest, EmptyOrCutSharedFileIsBrokenAndKeepsTheEarlierConfiguration) {
  std::vector<uint8_t> whole = ConfigBytes("first");
  Put("data", Config::NameFileSharedData, whole);
  ConfigDataHelper::DeserializeSharedData(true);
  ASSERT_EQ(MapName(), "first");
  // The second case keeps just the first byte of a valid file. The file is written anew in each
  // round because the failed load before it deleted it.
  for (auto bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(whole.begin(), whole.begin() + 1)}) {
    Put("data", Config::NameFileSharedData, bytes);
    ConfigDataHelper::DeserializeSharedData(true);
    EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Failed);
    EXPECT_FALSE(Has("data", Config::NameFileSharedData));
    EXPECT_EQ(MapName(), "first");
  }
}

TEST_F(LoaderTest, MissingPackagedCopyIsAFailure) {
  // Neither advance bytes nor a packaged file exist. Here absence is a failure, while a missing
  // data folder copy is not.
  ConfigDataHelper::DeserializeSharedData(false);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeSharedData"), ZTracking::FuncResult::Failed);
  EXPECT_FALSE(ConfigDataHelper::data);
}

TEST_F(LoaderTest, BattleFileReplacesOnlyTheBattleSettings) {
  Put("data", Config::NameFileSharedData, ConfigBytes("shared"));
  Put("data", Config::NameFileBattleData, ConfigBytes("battle"));
  ConfigDataHelper::DeserializeSharedData(true);
  // The battle file carries a FeatureConfig of its own, so comparing the very object shows that
  // only BattleConfig was taken from it.
  auto features = ConfigDataHelper::data->FeatureConfig;
  ConfigDataHelper::DeserializeBattleData(true);
  EXPECT_EQ(MapName(), "battle");
  EXPECT_EQ(ConfigDataHelper::data->FeatureConfig, features) << "the shared file's other members stay";
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeBattleData"), ZTracking::FuncResult::Passed);
}

TEST_F(LoaderTest, BattleFileWithoutBattleSettingsKeepsTheSharedOnesAndFails) {
  Put("data", Config::NameFileSharedData, ConfigBytes("shared"));
  ConfigDataHelper::DeserializeSharedData(true);
  // An empty file and one without battle settings end alike when a shared configuration is loaded:
  // failure, deletion, and the shared settings kept.
  for (auto bytes : {std::vector<uint8_t>{}, ConfigBytes("x", false)}) {
    Put("data", Config::NameFileBattleData, bytes);
    ConfigDataHelper::DeserializeBattleData(true);
    EXPECT_EQ(MapName(), "shared");
    EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeBattleData"), ZTracking::FuncResult::Failed);
    EXPECT_FALSE(Has("data", Config::NameFileBattleData));
  }
}

// Without a shared configuration the battle loader keeps nothing and deletes nothing, whatever
// the battle file holds: only a file that fails to decode is removed.
TEST_F(LoaderTest, BattleLoaderWithoutConfigurationDeletesOnlyAnUndecodableFile) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool kept;
  };
  // The first two kinds of file are deleted in the test above, where a configuration is loaded;
  // here they stay. Put overwrites what a kept case leaves behind, so the cases do not affect each
  // other.
  for (const Case& c : {Case{{}, true}, Case{ConfigBytes("x", false), true}, Case{{0x0A, 0x05, 0x01}, false}}) {
    Put("data", Config::NameFileBattleData, c.bytes);
    ConfigDataHelper::DeserializeBattleData(true);
    EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeBattleData"), ZTracking::FuncResult::Failed);
    EXPECT_FALSE(ConfigDataHelper::data);
    EXPECT_EQ(Has("data", Config::NameFileBattleData), c.kept) << c.bytes.size() << " bytes";
  }
}

TEST_F(LoaderTest, ManifestLoader) {
  // No manifest exists yet. Unlike the shared loader, this one treats a file missing from the data
  // folder as a failure.
  ConfigDataHelper::DeserializeMetaData(true);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeMetaData"), ZTracking::FuncResult::Failed);
  EXPECT_TRUE(Logged("ConfigDataHelper_DeserializeMetaData: Exception. "));
  EXPECT_FALSE(ConfigDataHelper::metaData);

  auto manifest = New<MetaFileCollection>(Str("7"), NewList<Ref<MetaFile>>({New<MetaFile>()}));
  manifest->MetaFiles->at(0)->Name = "a";
  // With dataPath false the manifest is decoded from these bytes in memory.
  ConfigDataHelper::metaCollectionData = ConfigDataProtobufSerializer::Serialize(manifest);
  Put("data", Config::NameFileMetaData, {0xFF});  // not read: dataPath is false
  ConfigDataHelper::DeserializeMetaData(false);
  ASSERT_TRUE(ConfigDataHelper::metaData);
  EXPECT_EQ(ConfigDataHelper::metaData->Version, "7");
  EXPECT_EQ(ConfigDataHelper::metaData->MetaFiles->at(0)->Name, "a");
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeMetaData"), ZTracking::FuncResult::Passed);

  // Now the broken file written above is read.
  ConfigDataHelper::DeserializeMetaData(true);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeMetaData"), ZTracking::FuncResult::Failed);
  EXPECT_EQ(ConfigDataHelper::metaData->Version, "7") << "a failed decode keeps the loaded manifest";
  EXPECT_TRUE(Has("data", Config::NameFileMetaData)) << "the manifest loader deletes nothing";

  Put("data", Config::NameFileMetaData, std::vector<uint8_t>{});  // decodes to a manifest without a member
  ConfigDataHelper::DeserializeMetaData(true);
  EXPECT_EQ(LastResult("ConfigDataHelper_DeserializeMetaData"), ZTracking::FuncResult::Failed);
  ASSERT_TRUE(ConfigDataHelper::metaData) << "an empty manifest keeps the loaded one";
  EXPECT_EQ(ConfigDataHelper::metaData->Version, "7");
}

TEST_F(LoaderTest, NoEntriesWithoutRealTimeTracking) {
  // The tracking service stays installed, only its flag is off, so the entry list must remain
  // empty.
  tracking_->isTrackRealtime = false;
  ConfigDataHelper::DeserializeSharedData(true);
  EXPECT_TRUE(tracking_->SessionTrack->functionProcess->empty());
  ZTracking::Instance = nullptr;
  ConfigDataHelper::DeserializeSharedData(true);  // no service: still no failure
  EXPECT_FALSE(ConfigDataHelper::data);
}

// The same name check governs loading and deleting, but they answer differently: a load returns
// nothing, a delete throws.
TEST(FileHelperTest, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* bad : {"", "..", ".", "a/b", "../x", "a\\b", "/etc/passwd"}) {
    EXPECT_FALSE(VMF_FileHelper::IsSafeFileName(Str(bad))) << bad;
    EXPECT_FALSE(VMF_FileHelper::LoadBinaryFromFile(Str(bad), true)) << bad;
    EXPECT_THROW(VMF_FileHelper::DeleteFile(Str(bad)), ArgumentError) << bad;
  }
  // The length 3 is given explicitly, since building the string from the literal alone would stop
  // at the zero byte and leave just "a".
  EXPECT_FALSE(VMF_FileHelper::IsSafeFileName(Str(std::string("a\0b", 3))));
  // A default Str is refused as well, like the empty name in the list above.
  EXPECT_FALSE(VMF_FileHelper::IsSafeFileName(Str()));
  EXPECT_TRUE(VMF_FileHelper::IsSafeFileName(Str("shared_data.bytes")));
}

}  // namespace

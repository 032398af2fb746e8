#pragma once
// The battle tests' world: a real engine at the fixed 1/60 s frame, the device clock at a fixed
// start, workers whose callbacks land in a fixed frame, the battle's random source seeded, a
// temporary data folder (packaged and persistent halves) removed after the test, and the map
// builder (LoadMap; MapFixtures.h has the fixture map).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/map/MapScenes.h"
#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "framework/MainLoopClock.h"

namespace battle_test {

namespace fs = std::filesystem;

// A new folder under the system's temporary folder, removed with its contents.
struct TempFolder {
  fs::path path;
  TempFolder() {
    static std::atomic<int> counter{0};
    path = fs::temp_directory_path() /
           ("shorehold-battle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr uint64_t kSeed = 20260314;

  void SetUp() override {
    fs::create_directories(Packaged());
    fs::create_directories(Persistent());
    Application::SetPackagedDataPath(Packaged().string());
    Application::SetPersistentDataPath(Persistent().string());
    DeviceClock::Set(DateTime(2026, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc));
    // The server clock belongs to the process, not to the engine: each test starts it afresh at
    // its own device and game clocks, as a launch does, so that no earlier test's server time or
    // game seconds shift this one's battle times (a result's start would lie after its end).
    MainLoopClock::CurrentTime = 0.0f;
    MainLoopClock::SetServerTime(DeviceClock::UtcNow());
    Workers::SetDeterministic(true);
    BattleRandom::Seed(kSeed);
  }
  void TearDown() override {
    BattleTrace::Stop();
    ConfigDataHelper::data = nullptr;
    MapSceneParts::ResetForTests();
  }

  fs::path Packaged() const { return folder_.path / "packaged"; }
  fs::path Persistent() const { return folder_.path / "persistent"; }

  // Puts the records in the configuration's map list in place of any of the same map (a new
  // configuration when none is loaded), registers the map scene `name` with the sidecar unless it
  // is registered, and loads it: when this returns the scene has woken and its navigation mesh
  // is built.
  Ref<MapGeometry> LoadMap(const std::string& name,
                           const std::vector<Ref<Korvane::ConfigData::Models::MapConfig>>& records,
                           const MapSidecar& sidecar) {
    namespace M = Korvane::ConfigData::Models;
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
    if (!config) {
      config = New<Korvane::ConfigData::GameConfig>();
      ConfigDataHelper::data = config;
    }
    if (!config->BattleConfig) config->BattleConfig = New<M::BattleConfig>();
    if (!config->BattleConfig->MapConfigs) config->BattleConfig->MapConfigs = NewList<Ref<M::MapConfig>>();
    auto& maps = *config->BattleConfig->MapConfigs;
    std::erase_if(maps, [&name](const Ref<M::MapConfig>& m) { return m && m->Name == std::string_view(name); });
    for (const Ref<M::MapConfig>& r : records) maps.push_back(r);
    if (!SceneManager::IsRegistered(name)) MapScenes::Register(name, sidecar);
    SceneManager::LoadScene(name);
    engine.Step();
    return MapScenes::Loaded();
  }

  // Whole frames covering `seconds` of game time at the fixed frame.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

  // Declared first: the engine saves into the folder while it shuts down.
  TempFolder folder_;
  Engine engine{Engine::Options{kFrame, 0.02f}};
};

}  // namespace battle_test

// The headless battle behind the battle command: what it prints, the result file and the trace
// it writes, and the clear error for a map it cannot play.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/mode/HeadlessBattle.h"

namespace battle_test {
namespace {

class HeadlessBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    BattleScene::Register();
    MapScenes::Register("scene_ShoreHold1", FixtureSidecar());
    config->BattleConfig->MapConfigs = NewList<Ref<BM::MapConfig>>();
    for (const Ref<BM::MapConfig>& r : FixtureMapRecords()) config->BattleConfig->MapConfigs->push_back(r);
  }
  std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST_F(HeadlessBattleTest, ABattleWritesItsResultAndTrace) {
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.seed = 7;
  options.pictureSize = 256;
  options.outDir = (Persistent() / "run").string();
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  ASSERT_TRUE(outcome.error.empty()) << outcome.error;
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 0);
  EXPECT_NE(out.str().find("round 1/3: kills left kind 0: 3"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("round 3/3: kills left kind 0: 4"), std::string::npos);
  EXPECT_NE(out.str().find("result: won, rounds 3/3, stars 3, cash 150, exp 50"), std::string::npos);

  std::ifstream file(fs::path(options.outDir) / "result.json");
  nlohmann::json result = nlohmann::json::parse(file);
  EXPECT_EQ(result["won"], true);
  EXPECT_EQ(result["seed"], 7);
  EXPECT_EQ(result["rounds"].size(), 3u);
  EXPECT_EQ(result["roundsCleared"], 3);
  EXPECT_EQ(result["killsByKind"], nlohmann::json({{"0", 9}, {"2", 1}}));
  EXPECT_EQ(result["stars"], 3);
  EXPECT_EQ(result["request"]["Cash"], 150);
  EXPECT_EQ(result["request"]["Exp"], 50);
  EXPECT_EQ(result["answer"]["NewCash"], 1150);

  int rounds = 0, kills = 0, shots = 0;
  for (const std::string& line : Lines(fs::path(options.outDir) / "trace.jsonl")) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["ev"] == "round" && j["state"] == "start") ++rounds;
    if (j["ev"] == "kill") ++kills;
    if (j["ev"] == "shot" && j["by"] == "player") ++shots;
  }
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(kills, 10);
  EXPECT_EQ(shots, 10);
  // A picture at each round end.
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(fs::exists(fs::path(options.outDir) / ("round-" + std::to_string(k) + ".png"))) << k;
}

TEST_F(HeadlessBattleTest, AMapWithoutItsMapFileIsAClearError) {
  HeadlessBattle::Options options;
  options.map = "scene_Nowhere";
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  EXPECT_EQ(outcome.error, "map scene_Nowhere has no map file (data/maps/scene_Nowhere.json)");
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 1);
}

}  // namespace
}  // namespace battle_test

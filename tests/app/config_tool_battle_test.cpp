// The configuration tool on the battle data: the packaged battle passes the round check and the
// map check; a round whose kill table its spawn list cannot meet is reported by round and kind;
// what check-map refuses before building anything; the level designers' map set-up on a fixture
// sidecar; the packaged maps' baked navigation tiles and the command that bakes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ConfigToolParts.h"
#include "app/ShoreholdConfigTool.h"
#include "base/BuildPaths.h"
#include "battle/map/MapScenes.h"
#include "config/serializer/Json.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavWorld.h"
#include "tests/engine/NavTiles.h"

namespace fs = std::filesystem;

namespace {

// The tests read from this folder and copy out of it; wherever the data has to differ, the change
// is made to a copy under the temporary directory.
const fs::path kPackagedData = SHOREHOLD_PACKAGED_DATA_DIR;

// What one command left behind: its exit code and everything it printed, kept apart by stream so a
// test can say where a message belongs.
struct BattleToolResult {
  int code;
  std::string out, err;
};

// Runs the tool inside the test process with string streams in place of the console. The arguments
// start at the command word; there is no program name in front.
BattleToolResult RunBattleTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = RunConfigTool(args, out, err);
  return {code, out.str(), err.str()};
}

// Gives each test a scratch folder of its own, named by process id and test name, so that tests
// running in parallel processes don't write into each other's files.
class ConfigToolBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("shorehold_tool_battle_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name; fs::copy_file refuses an
    // existing target, so the test has to start from an empty one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A folder with the packaged files, its battle file changed by `change`.
  fs::path FolderWith(const std::string& name, const std::function<void(ser::Json&)>& change) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    // The battle file is left out because the encode step below writes it.
    for (const char* file : {"shared_data.bytes", "meta_collection.bytes"})
      fs::copy_file(kPackagedData / file, folder / file);
    BattleToolResult decoded = RunBattleTool({"decode", (kPackagedData / "battle_data.bytes").string()});
    // A non-fatal check, since the ASSERT macros return without a value and can't be used in a
    // function that returns a path.
    EXPECT_EQ(decoded.code, 0) << decoded.err;
    ser::Json battle = ser::Json::parse(decoded.out);
    change(battle);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the encode command opens it.
    std::ofstream(folder / "battle.json") << battle.dump();
    BattleToolResult encoded = RunBattleTool({"encode", "--type", "GameConfig", (folder / "battle.json").string(), "-o",
                                              (folder / "battle_data.bytes").string()});
    EXPECT_EQ(encoded.code, 0) << encoded.err;
    return folder;
  }

  fs::path dir_;
};

// Returns a reference into the document, so assigning through it edits the battle in place. The
// fixed path is the first config's first level, which the check reports as "ShoreHoldConfigs[0]
// level 0".
ser::Json& MainRound(ser::Json& battle, int round) {
  return battle["BattleConfig"]["PVEConfig"]["ShoreHoldConfigs"][0]["FightConfig"]["FightLevels"][0]["FightRounds"]
               [round];
}

TEST_F(ConfigToolBattle, PackagedBattlePassesTheRoundAndMapChecks) {
  BattleToolResult check = RunBattleTool({"check", kPackagedData.string()});
  EXPECT_EQ(check.code, 0) << check.out << check.err;
  // The comma belongs to the match: without it a count such as "10 can never clear" would pass as
  // well.
  EXPECT_NE(check.out.find(", 0 can never clear\n"), std::string::npos) << check.out;

  // Every packaged map: the harbour, the waterfront, the railyard and the airfield.
  std::vector<std::string> maps;
  // The folder also holds baked .navmesh files, so only the .json sidecars are taken as map names.
  for (const auto& file : fs::directory_iterator(kPackagedData / "maps"))
    if (file.path().extension() == ".json") maps.push_back(file.path().stem().string());
  // A lower bound, so a new map may be added without touching this test; the named ones below must
  // stay.
  EXPECT_GE(maps.size(), 4u);
  for (const char* name : {"scene_ShoreHold1", "scene_ShoreHold2", "scene_ShoreHold3", "scene_ShoreHold4"})
    EXPECT_NE(std::find(maps.begin(), maps.end(), name), maps.end()) << name;
  for (const std::string& name : maps) {
    BattleToolResult map = RunBattleTool({"check-map", name});
    EXPECT_EQ(map.code, 0) << map.out << map.err;
    // The elements of a braced list in a range-for must share one type, so the literals are
    // wrapped to match the concatenated first string.
    for (const std::string& line : {"map " + name + "\n", std::string("turret position 0, eye (0.00, 9.50, 0.00)\n"),
                                    std::string("result: PASS\n")})
      EXPECT_NE(map.out.find(line), std::string::npos) << line << "\n" << map.out;
    // Looks for a failed line anywhere in the output, not just in the final result.
    EXPECT_EQ(map.out.find("FAIL"), std::string::npos) << map.out;
  }
}

TEST_F(ConfigToolBattle, RoundsThatCanNeverClearAreReportedByRoundAndKind) {
  struct Row {
    const char* name;
    std::function<void(ser::Json&)> change;
    const char* report;  // empty: the round can clear
  };
  const Row rows[] = {
      {"short",
       [](ser::Json& b) {
         // Replaces the whole kill table. The spawn list gives 4 of kind 0, so 9 leaves 5 missing,
         // more than the one the clear check forgives.
         MainRound(b, 0)["BotKilled"] = {{"0", 9}};
       },
       "ShoreHoldConfigs[0] level 0 round 0 can never clear: kind 0 needs 9 kills, its spawn list gives 4"},
      // One kill short: the clear check empties the table once the rest are dead.
      {"one short",
       [](ser::Json& b) {
         // 5 needed against 4 given is a shortfall of exactly one, which is the boundary case that
         // still clears.
         MainRound(b, 0)["BotKilled"] = {{"0", 5}};
       },
       ""},
      // Statistics ids 101 to 110 never count.
      {"uncounted ids",
       [](ser::Json& b) {
         // The kill table is untouched and still asks for 3 of kind 0; with each spawn entry moved
         // to an uncounted id the list gives 0.
         for (ser::Json& entry : MainRound(b, 0)["BotStatConfig"]) entry["StatId"] = 105;
       },
       "ShoreHoldConfigs[0] level 0 round 0 can never clear: kind 0 needs 3 kills, its spawn list gives 0"},
      {"keyed by stat id",
       [](ser::Json& b) {
         // The table is keyed by kind, so a statistics id used as a key is read as kind 11, which
         // nothing in the spawn list supplies.
         MainRound(b, 0)["BotKilled"] = {{"11", 4}};
       },
       "ShoreHoldConfigs[0] level 0 round 0 can never clear: kind 11 needs 4 kills, its spawn list gives 0"},
      // The tutorial has no clear check: one short is stuck there.
      {"tutorial",
       [](ser::Json& b) {
         // The same 5 against 4 as in the "one short" row, with the opposite outcome.
         b["BattleConfig"]["TutorialConfig"]["FightLevelConfig"]["FightRounds"][0]["BotKilled"] = {{"0", 5}};
       },
       "TutorialConfig level round 0 can never clear: kind 0 needs 5 kills, its spawn list gives 4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BattleToolResult r = RunBattleTool({"check", FolderWith(row.name, row.change).string()});
    const bool stuck = *row.report != '\0';
    EXPECT_EQ(r.code, stuck ? 1 : 0) << r.out;
    // Expected in both cases: it shows that an exit code of 1 comes from the round check and not
    // from a file that failed to load.
    EXPECT_NE(r.out.find("all files loaded"), std::string::npos) << r.out;
    if (stuck) {
      // The newline pins the end of the report, so "gives 4" can't match "gives 40".
      EXPECT_NE(r.out.find(std::string(row.report) + "\n"), std::string::npos) << r.out;
      // Exactly one stuck round: the change must not make the check complain about rounds it
      // didn't touch.
      EXPECT_NE(r.out.find(", 1 can never clear\n"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("some rounds can never clear"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find(", 0 can never clear\n"), std::string::npos) << r.out;
    }
  }
}

// A house the map gives no spawn point (an empty list, or none) would leave a bot given it nowhere
// to stand: check-map names each such house by its turret, list and place, in any of the map's
// lists, the air and water ones too.
TEST_F(ConfigToolBattle, CheckMapNamesEveryHouseWithoutASpawnPoint) {
  // Only one map is altered, with one house in each of the two forms: an empty list for the second
  // tank place, and no list at all for the first swim place.
  const fs::path folder = FolderWith("no spawn point", [](ser::Json& b) {
    for (ser::Json& map : b["BattleConfig"]["MapConfigs"]) {
      // The default covers a map record without a name, which is skipped like the other maps.
      if (map.value("Name", "") != "scene_ShoreHold3") continue;
      map["TankPositions"][1]["SpawnPoints"] = ser::Json::array();
      map["SwimPositions"][0].erase("SpawnPoints");
    }
  });
  // FolderWith supplies only the configuration files, so the map's sidecar has to be added before
  // check-map can find it in this folder.
  fs::create_directories(folder / "maps");
  fs::copy_file(kPackagedData / "maps" / "scene_ShoreHold3.json", folder / "maps" / "scene_ShoreHold3.json");
  BattleToolResult r = RunBattleTool({"check-map", "scene_ShoreHold3", folder.string()});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  for (const char* line : {"FAIL houses with a spawn point: turret 0 TankPositions[1]: no spawn point",
                           "FAIL houses with a spawn point: turret 0 SwimPositions[0]: no spawn point"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_NE(r.out.find("result: FAIL"), std::string::npos) << r.out;
}

// The packaged configuration with a sidecar of the main map: one turret, and the given napalm
// points.
fs::path FixtureMapFolder(const fs::path& dir, const std::string& napalm) {
  fs::create_directories(dir / "maps");
  // Unlike FolderWith, the battle file is copied unchanged; only the sidecar differs from the
  // packaged data.
  for (const char* file : {"shared_data.bytes", "battle_data.bytes", "meta_collection.bytes"})
    fs::copy_file(kPackagedData / file, dir / file);
  // The napalm text is pasted between the brackets as it is: an empty string gives an empty list,
  // and several points would need their own commas.
  std::ofstream(dir / "maps" / "scene_ShoreHold1.json")
      << R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}, "yawOffset": 0, "towerHeight": 8}],)"
      << R"( "napalm": [)" << napalm << R"(], "buildings": true, "margin": 30})";
  return dir;
}

TEST_F(ConfigToolBattle, MapSetupRunsEachOperationOnTheLoadedMapAndNamesWhatItCannotFind) {
  struct Row {
    const char* operation;
    const char* napalm;
    int code;
    std::vector<std::string> lines;
  };
  // The rows keep bare pointers into this string, so it has to outlive them.
  const std::string point = R"({"index": 0, "position": {"x": 0, "y": 0, "z": 42}})";
  // An operation that misses something exits with 1 and names what was missing; one that finds
  // what it needs exits with 0. The second row differs from the first only in its empty napalm
  // list.
  const Row rows[] = {
      {"shorehold", point.c_str(), 0, {"  GetNapalmStrike done!\n", "map-setup shorehold of scene_ShoreHold1: done\n"}},
      {"shorehold", "", 1, {"  error: Không tìm thấy NapalmStrike để setup!\n", ": some steps found nothing\n"}},
      // The battle scene has no house lightning manager, and no tutorial manager.
      {"trevasko",
       point.c_str(),
       1,
       {"  error: Không tìm thấy MapManager để setup!\n", "  error: Không tìm thấy TutorialManager để setup!\n"}},
      {"bot-killed", point.c_str(), 0, {"  {}\n"}},
  };
  // Numbers the folders, since two rows share an operation and fs::copy_file throws when its
  // target already exists.
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.operation) + (*row.napalm ? " with napalm" : " without napalm"));
    const fs::path folder = FixtureMapFolder(dir_ / std::to_string(n++), row.napalm);
    BattleToolResult r = RunBattleTool({"map-setup", row.operation, "scene_ShoreHold1", folder.string()});
    EXPECT_EQ(r.code, row.code) << r.out << r.err;
    for (const std::string& line : row.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  }
  BattleToolResult unknown = RunBattleTool({"map-setup", "paint", "scene_ShoreHold1"});
  // 2 marks a command that can't be run as written, as opposed to the 1 of a set-up step that
  // found nothing.
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("unknown map-setup operation: paint"), std::string::npos) << unknown.err;
}

// Separates the two refusals: 2 for a missing or malformed name or a folder that doesn't exist, 1
// for a well-formed request whose map has no sidecar.
TEST(ConfigToolMaps, RefusesBadNamesAndMapsWithoutASidecar) {
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string text;  // in the output or the errors
  };
  const std::string packaged = kPackagedData.string();
  const Row rows[] = {
      {{"check-map"}, 2, "check-map needs a map NAME"},
      {{"check-map", "../shared_data"}, 2, "'../shared_data' is not a map name"},
      {{"check-map", "Ridge", packaged + "/nowhere"}, 2, "nowhere: not a folder"},
      {{"check-map", "Ridge", packaged}, 1, "maps/Ridge.json: missing; the map was not checked"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    BattleToolResult r = RunBattleTool(row.args);
    EXPECT_EQ(r.code, row.code) << r.out << r.err;
    // The streams are joined because these rows fix the wording and the exit code, not the stream
    // the text goes to.
    EXPECT_NE((r.out + r.err).find(row.text), std::string::npos) << r.out << r.err;
  }
}

std::vector<std::string> PackagedMaps() {
  std::vector<std::string> maps;
  for (const auto& file : fs::directory_iterator(kPackagedData / "maps"))
    if (file.path().extension() == ".json") maps.push_back(file.path().stem().string());
  // Directory iteration has no specified order; sorting makes each run visit the maps in the same
  // sequence.
  std::sort(maps.begin(), maps.end());
  return maps;
}

// What the meshes of two agent types answer over the ground, bit for bit: the nearest points of
// a grid, the paths and the surface traces between neighbours on it.
void ExpectSameAnswers(const MapBox& ground, int a, int b) {
  std::vector<Vector3> points;
  // 13 by 13 points, 169 in all, edge to edge: index 0 gives -0.5 of the size, 6 the centre and 12
  // +0.5, all at the height of the box's top.
  for (int i = 0; i <= 12; ++i)
    for (int k = 0; k <= 12; ++k)
      points.push_back({ground.center.x + ground.size.x * (i / 12.0f - 0.5f), ground.Top(),
                        ground.center.z + ground.size.z * (k / 12.0f - 0.5f)});
  int found = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    NavMeshHit ha, hb;
    const bool fa = NavMesh::SamplePosition(points[i], ha, 3, NavMesh::AllAreas, a);
    // A fatal failure leaves only this function; the calling test goes on to its next map.
    ASSERT_EQ(fa, NavMesh::SamplePosition(points[i], hb, 3, NavMesh::AllAreas, b)) << i;
    // Compared as bytes, so even the last bit of a float counts. This runs on a miss too, where
    // both meshes must leave the same result.
    EXPECT_EQ(std::memcmp(&ha, &hb, sizeof ha), 0) << i;
    found += fa;
    // Pairs points across the grid: 0 goes to 5, 1 to 12, 30 to 215 mod 169 = 46. As 7 shares no
    // factor with 169, each point is a target once; point 140 is paired with itself, which covers
    // a path of no length.
    const Vector3 to = points[(i * 7 + 5) % points.size()];
    NavMeshPath pa, pb;
    EXPECT_EQ(NavMesh::CalculatePath(points[i], to, NavMesh::AllAreas, pa, a),
              NavMesh::CalculatePath(points[i], to, NavMesh::AllAreas, pb, b));
    EXPECT_EQ(pa.Status(), pb.Status());
    // Fatal, because the loop below indexes both corner lists by the first one's size.
    ASSERT_EQ(pa.Corners().size(), pb.Corners().size()) << i;
    for (size_t c = 0; c < pa.Corners().size(); ++c)
      EXPECT_EQ(std::memcmp(&pa.Corners()[c], &pb.Corners()[c], sizeof(Vector3)), 0) << i << " corner " << c;
    // The trace starts from the sampled position, which means something only when the sample found
    // one.
    if (!fa) continue;
    NavMeshHit ra, rb;
    EXPECT_EQ(NavMesh::Raycast(ha.position, to, ra, NavMesh::AllAreas, a),
              NavMesh::Raycast(ha.position, to, rb, NavMesh::AllAreas, b));
    EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0) << i;
  }
  // At least 85 of the 169 points must land on the mesh; otherwise two empty meshes would agree on
  // everything and pass.
  EXPECT_GT(found, static_cast<int>(points.size()) / 2);
}

TEST(PackagedNavMesh, EveryPackagedMapLoadsItsBakedTilesWhichAreThoseABuildAtLoadMakes) {
  const std::vector<std::string> maps = PackagedMaps();
  ASSERT_GE(maps.size(), 4u);
  for (const std::string& name : maps) {
    SCOPED_TRACE(name);
    // A new engine for each map, declared first so that it is destroyed after the other objects of
    // the iteration.
    Engine engine;
    const config_tool::LoadedFolder loaded = config_tool::LoadFolder(kPackagedData.string());
    Application::SetPackagedDataPath(kPackagedData.string());
    NavMeshBake::ForgetKeptBuilds();
    // Order matters: the scene is registered before it is loaded by name, and the engine is
    // stepped once before the loaded map is asked for.
    MapScenes::Register(name);
    SceneManager::LoadScene(name);
    engine.Step();
    const Ref<MapGeometry> map = MapScenes::Loaded();
    ASSERT_TRUE(map && map->NavReport().ok);
    EXPECT_EQ(map->NavTilesFrom(), NavMeshTilesFrom::Baked);
    const std::vector<std::string> baked = engine_test::TileBytes(0);
    // Keeps the byte comparison below from passing on two empty lists.
    EXPECT_GT(baked.size(), 8u);

    // The same sources built now, on another agent type so that both meshes answer side by side.
    NavMeshBake::ForgetKeptBuilds();
    NavMeshBuildSettings settings = MapLayout::NavSettings();
    settings.agentTypeID = 7;
    const NavMeshBuildReport built = NavMeshBuilder::Build(settings, map->layout->NavSources());
    ASSERT_TRUE(built.ok) << built.error;
    EXPECT_EQ(built.tiles, map->NavReport().tiles);
    EXPECT_EQ(built.polygons, map->NavReport().polygons);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print the tiles' raw bytes.
    EXPECT_TRUE(engine_test::TileBytes(7) == baked);
    // Calling front() on an empty vector is undefined, so this has to stop the test.
    ASSERT_FALSE(map->layout->boxes.empty());
    ExpectSameAnswers(map->layout->boxes.front(), 0, 7);
  }
}

TEST(ConfigToolMaps, BakeNavMeshWritesThePackagedBakeAndSaysWhyItCannot) {
  // This test doesn't use the fixture, so it makes its own folder per process and removes it at
  // both ends.
  const fs::path dir = fs::temp_directory_path() / ("shorehold_tool_bake_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The packaged configuration with a sidecar for a map it has no record of.
  const fs::path folder = dir / "data";
  fs::create_directories(folder / "maps");
  for (const char* file : {"shared_data.bytes", "battle_data.bytes", "meta_collection.bytes"})
    fs::copy_file(kPackagedData / file, folder / file);
  // A real sidecar under another name gets the command past the missing-file refusal, so that the
  // one tested is the configuration's lack of a record.
  fs::copy_file(kPackagedData / "maps" / "scene_ShoreHold1.json", folder / "maps" / "scene_Nowhere.json");
  const std::string packaged = kPackagedData.string(), out = (dir / "out.navmesh").string();
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string text;  // in the output or the errors
  };
  // Only the first row succeeds. The last one aims at a folder that doesn't exist, and its message
  // names a .tmp file because the output is first written under that name.
  const Row rows[] = {
      {{"bake-navmesh", "scene_ShoreHold3", "-o", out}, 0, "baked the navigation mesh of scene_ShoreHold3 into " + out},
      {{"bake-navmesh", "scene_ShoreHold3"}, 2, "bake-navmesh needs a map NAME, at most one DIR and -o OUT"},
      {{"bake-navmesh", "../x", "-o", out}, 2, "'../x' is not a map name"},
      {{"bake-navmesh", "Ridge", packaged, "-o", out}, 1, "maps/Ridge.json: missing; the map was not baked"},
      {{"bake-navmesh", "scene_Nowhere", folder.string(), "-o", out},
       1,
       "the configuration of " + folder.string() + " has no map scene_Nowhere; the map was not baked"},
      {{"bake-navmesh", "scene_ShoreHold3", "-o", (dir / "no folder" / "x.navmesh").string()},
       1,
       "cannot write " + (dir / "no folder" / "x.navmesh.tmp").string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    // Clears the previous row's output, so the existence check below speaks for this row alone.
    fs::remove(out);
    BattleToolResult r = RunBattleTool(row.args);
    EXPECT_EQ(r.code, row.code) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(row.text), std::string::npos) << r.out << r.err;
    // A refused command must not leave a file at the output path.
    EXPECT_EQ(fs::exists(out), row.code == 0);
  }
  // What the command writes is the packaged map's bake, byte for byte.
  ASSERT_EQ(RunBattleTool({"bake-navmesh", "scene_ShoreHold3", "-o", out}).code, 0);
  // The loop deleted its output, hence the fresh bake above. Binary mode keeps the bytes from
  // being translated on platforms that convert line ends.
  std::ifstream a(out, std::ios::binary), b(kPackagedData / "maps" / "scene_ShoreHold3.navmesh", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(a)), {}), shipped((std::istreambuf_iterator<char>(b)), {});
  // Two files that failed to open would both read as empty and compare equal; this rules that out.
  EXPECT_FALSE(written.empty());
  EXPECT_TRUE(written == shipped);
  fs::remove_all(dir);
}

}  // namespace

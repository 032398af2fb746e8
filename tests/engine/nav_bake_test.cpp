// Baked navigation tiles: a mesh takes them only from a file baked from its very settings and
// sources, and otherwise builds the same mesh it would have built without the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "NavFixtures.h"
#include "NavTiles.h"
#include "engine/core/Application.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavWorld.h"

using namespace engine_test;
namespace fs = std::filesystem;

namespace {

// One reference mesh is built without a file and its tile bytes are stored. Each table row then
// puts a different map.navmesh, or none, in a temporary packaged folder, builds again and checks
// the source of the tiles, their bytes and the log. The folder object has to live through all
// these builds, because the application's data path points at it. Kept builds are forgotten before
// each row, so that a row's first build cannot be answered from the one before.
struct PackagedFolder {
  fs::path path = fs::temp_directory_path() / ("shorehold-nav-bake-" + std::to_string(::getpid()));
  PackagedFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
    Application::SetPackagedDataPath(path.string());
  }
  ~PackagedFolder() {
    // The error_code overload reports a failed removal through ec instead of throwing, which in a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void Write(const std::vector<uint8_t>& bytes) const {
    std::ofstream(path / "map.navmesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// EXPECT is used because gtest's ASSERT macros return without a value and so need a void function;
// after a failed bake the caller still gets the empty bytes.
std::vector<uint8_t> Baked(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources) {
  std::string error;
  std::vector<uint8_t> bytes = NavMeshBake::Bake(settings, sources, error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

}  // namespace

TEST(NavMeshBake, OnlyAWholeFileOfTheSameSettingsAndSourcesGivesTheTilesAndTheMeshIsTheSameEitherWay) {
  Engine engine;
  PackagedFolder packaged;
  const NavMeshBuildSettings settings;
  const std::vector<NavMeshBuildSource> sources = WallScene(false);
  NavMeshBake::ForgetKeptBuilds();
  ASSERT_TRUE(NavMeshBuilder::Build(settings, sources).ok);
  const std::vector<std::string> built = TileBytes(0);
  ASSERT_FALSE(built.empty());

  const std::vector<uint8_t> good = Baked(settings, sources);
  NavMeshBuildSettings wider = settings;
  wider.agentRadius = 0.6f;
  using Change = std::function<std::vector<uint8_t>()>;
  struct Row {
    const char* name;
    Change file;  // null: no file
    NavMeshTilesFrom from;
    const char* logged;  // "" when nothing may be logged
  } rows[] = {
      {"no file", nullptr, NavMeshTilesFrom::Rasterised, ""},
      {"baked from these", [&] { return good; }, NavMeshTilesFrom::Baked, ""},
      {"other sources", [&] { return Baked(settings, WallScene(true)); }, NavMeshTilesFrom::Rasterised, ""},
      {"other settings", [&] { return Baked(wider, sources); }, NavMeshTilesFrom::Rasterised, ""},
      {"cut short",
       [&] { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)); },
       NavMeshTilesFrom::Rasterised, "cut short"},
      {"one byte changed",
       [&] {
         std::vector<uint8_t> b = good;
         // Flips one bit three quarters of the way in, at index 750 of 1000 bytes, and leaves the
         // length as it was, so the row reaches the checksum and not the length check.
         b[b.size() * 3 / 4] ^= 0x10;
         return b;
       },
       NavMeshTilesFrom::Rasterised, "its checksum does not match"},
      {"another format version",
       [&] {
         std::vector<uint8_t> b = good;
         b[8] += 1;
         return b;
       },
       NavMeshTilesFrom::Rasterised, "format version 2"},
      {"not a baked file",
       [] {
         return std::vector<uint8_t>{'{', '}', '\n'};
       },
       NavMeshTilesFrom::Rasterised, "not a baked navigation mesh"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removing a file that is not there is no error, so the first row passes here too.
    fs::remove(packaged.path / "map.navmesh");
    if (row.file) packaged.Write(row.file());
    NavMeshBake::ForgetKeptBuilds();
    LogCapture log;
    // No row expects Kept from its first build, so a build that never sets the value fails the
    // check below.
    NavMeshTilesFrom from = NavMeshTilesFrom::Kept;
    const NavMeshBuildReport report = NavMeshBake::Build(settings, sources, "map.navmesh", &from);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(from, row.from);
    EXPECT_TRUE(TileBytes(0) == built);
    if (*row.logged == '\0') {
      // The streamed text is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(log.entries.empty()) << log.entries.front();
    } else {
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_NE(log.entries[0].find("the baked file map.navmesh is not used"), std::string::npos) << log.entries[0];
      EXPECT_NE(log.entries[0].find(row.logged), std::string::npos) << log.entries[0];
    }
    // A second load in the process takes the tiles it kept.
    EXPECT_TRUE(NavMeshBake::Build(settings, sources, "map.navmesh", &from).ok);
    // The variable still held the row's own source before the second build, so that call must have
    // written Kept.
    EXPECT_EQ(from, NavMeshTilesFrom::Kept);
    EXPECT_TRUE(TileBytes(0) == built);
  }
}

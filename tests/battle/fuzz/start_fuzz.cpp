// Fuzz target for a battle started from a data folder: the bytes become the folder's save files
// and call queue, then the offline start-up runs as the program runs it and, where it routes, the
// first seconds of the battle it routes to. Whatever the files hold, nothing throws or crashes, the
// start-up ends (routed or on a dialog), and a file that did not read is set aside, never lost.
//
// Input: a run of chunks, each one byte naming the file (Data1.dat .. Data10.dat by its value
// modulo 10), two bytes of length (little-endian) and that many bytes of content (a cut last
// chunk keeps what is there).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/BuildPaths.h"
#include "battle/scene/HeadlessBattle.h"
#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/HeadlessStartup.h"
#include "tests/battle/fuzz/StartFuzz.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "start fuzz: %s\n", what);
  std::abort();
}

void Quiet(LogLevel, const std::string&) {}

fs::path Folder() {
  static const fs::path root = fs::temp_directory_path() / ("shorehold-start-fuzz-" + std::to_string(::getpid()));
  return root;
}

}  // namespace

namespace start_fuzz {

std::string FileName(uint8_t which) { return "Data" + std::to_string(which % 10 + 1) + ".dat"; }

// Plays the start-up and `battleSeconds` of the battle in the fresh data folder `dir`; the
// start-up's route, or "" when it stopped on a dialog.
std::string PlayFrom(const fs::path& dir, float battleSeconds) {
  Debug::Handler previous = Debug::SetHandler(Quiet);
  Config::AccountID = Str();
  Config::IsPlayed = false;
  C_ApiManager::ResetForTests();
  std::string route;
  {
    Engine engine;
    Workers::SetDeterministic(true);
    auto startup = std::make_unique<HeadlessStartup>(
        HeadlessStartup::Options{dir.string(), SHOREHOLD_PACKAGED_DATA_DIR, std::string(), {}});
    startup->Start();
    // Offline the start-up needs a few game seconds.
    if (!startup->RunToEnd(engine, 60 * 120)) Fail("the start-up neither routed nor stopped within 120 s");
    route = startup->router.route;
    startup->Quit();
    startup.reset();
    if (!route.empty() && battleSeconds > 0) {
      HeadlessBattle::Options battle;
      battle.mode = Config::PlayerData && Config::PlayerData->IsTutorialMode() ? "tutorial" : "main";
      battle.limitSeconds = battleSeconds;
      battle.pausedLimitSeconds = battleSeconds;
      std::ostringstream out;
      HeadlessBattle::Play(battle, out);
    }
    C_LocalDatabaseManager::ResetState();
    Workers::SetDeterministic(false);
  }
  C_ApiManager::ResetForTests();
  Debug::SetHandler(previous);
  return route;
}

}  // namespace start_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = Folder();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::set<std::string> written;
  for (size_t at = 0; at + 3 <= size;) {
    const std::string name = start_fuzz::FileName(data[at]);
    size_t length = data[at + 1] | size_t(data[at + 2]) << 8;
    at += 3;
    length = std::min(length, size - at);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(length));
    written.insert(name);
    at += length;
  }
  try {
    start_fuzz::PlayFrom(dir, 2);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "start fuzz: escaped: %s\n", e.what());
    Fail("an exception left the start");
  }
  // A file the start could not read is kept beside it; one it read may have been rewritten.
  for (const std::string& name : written)
    if (!fs::exists(dir / name) && !fs::exists(dir / (name + ".bad"))) Fail("a save file was lost");
  fs::remove_all(dir, ec);
  return 0;
}

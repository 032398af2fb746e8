// The configuration tool's map commands (the check, the set-up, the navigation bake): they stand
// on the battle layer, which the other commands do not need.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/ConfigToolParts.h"
#include "app/ShoreholdConfigTool.h"
#include "battle/map/MapScenes.h"
#include "battle/map/MapSidecar.h"
#include "battle/map/MapValidator.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MapSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshBuilder.h"

namespace fs = std::filesystem;

namespace config_tool {

namespace {

// The map NAME of DIR's configuration and sidecar, loaded in the tool's own world; the warnings
// and errors of the loading go to `log`. False, with the reason and `notDone` printed, when it
// did not load.
bool LoadMap(const std::string& name, const std::string& dir, const char* notDone, std::vector<std::string>& log,
             std::ostream& out) {
  // Loading a folder needs a running engine, so each command constructs its Engine before it calls
  // this.
  const LoadedFolder loaded = LoadFolder(dir);
  if (!PrintLoaded(loaded, dir, out)) {
    out << "the configuration did not load; the map was not " << notDone << "\n";
    return false;
  }
  // The path is made absolute so that later reads of the packaged data do not depend on the
  // working directory.
  Application::SetPackagedDataPath(fs::absolute(dir).string());
  if (!MapSidecar::Exists(name)) {
    out << "  " << (fs::path(dir) / MapSidecar::FileName(name)).string() << ": missing; the map was not " << notDone
        << "\n";
    return false;
  }
  // Info lines are dropped and every other level is kept. The handler holds `log` by reference and
  // stands only for the registration, the scene load and one frame.
  auto previousHandler = Debug::SetHandler([&log](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) log.push_back(line);
  });
  MapScenes::Register(name);
  SceneManager::LoadScene(name);
  // The step runs before the old handler returns, so what the map's first frame logs is collected
  // too.
  Engine::Current().Step();
  Debug::SetHandler(previousHandler);
  return true;
}

// The index is not checked here: callers test the argument count first, as SetupMap asks for two
// before it reads args[1].
std::string MapArgument(const std::vector<std::string>& args, size_t i) {
  const std::string& name = args[i];
  if (!MapSidecar::IsMapName(name)) throw UsageError("'" + name + "' is not a map name");
  return name;
}

// The map is built in a world of the tool's own.
void RequireNoEngine(const char* command) {
  // Each command calls this before it constructs its own Engine; afterwards the test would find
  // that one.
  if (Engine::Exists())
    throw std::runtime_error(std::string(command) + " builds its own world; no engine may be running");
}

}  // namespace

int CheckMap(const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty() || args.size() > 2) throw UsageError("check-map needs a map NAME and at most one DIR");
  const std::string name = MapArgument(args, 0);
  const std::string dir = FolderArgument(args, 1);
  RequireNoEngine("check-map");
  Engine engine;
  std::vector<std::string> log;
  if (!LoadMap(name, dir, "checked", log, out)) return 1;
  const MapCheckReport report = MapValidator::Check();
  for (const auto& line : log) out << "  log: " << line << "\n";
  report.Print(out);
  // A logged warning counts as a failure: a report that is Ok with one line in the log still
  // returns 1.
  return report.Ok() && log.empty() ? 0 : 1;
}

int SetupMap(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 2 || args.size() > 3)
    throw UsageError("map-setup needs an OPERATION, a map NAME and at most one DIR");
  using Operation = void (*)();
  // An operation takes nothing and returns nothing, so its success is judged only by what it logs
  // while it runs.
  const std::pair<const char*, Operation> operations[] = {{"shorehold", &MapSetup::SetupMapShorehold},
                                                          {"trevasko", &MapSetup::SetupMapTrevasko},
                                                          {"bot-killed", &MapSetup::SerializeBotKilled}};
  Operation operation = nullptr;
  for (const auto& [opName, op] : operations)
    if (args[0] == opName) operation = op;
  // The name is resolved before the engine exists, so a misspelt operation is refused without
  // loading a map.
  if (!operation) throw UsageError("unknown map-setup operation: " + args[0]);
  const std::string name = MapArgument(args, 1);
  const std::string dir = FolderArgument(args, 2);
  RequireNoEngine("map-setup");
  Engine engine;
  // The set-up fills the battle's managers, so the map is loaded with the battle's parts.
  BattleScene::Register();
  // Lines from the loading are printed but do not affect the exit code, unlike in CheckMap.
  std::vector<std::string> loadLog;
  if (!LoadMap(name, dir, "set up", loadLog, out)) return 1;
  for (const auto& line : loadLog) out << "  log: " << line << "\n";
  bool failed = false;
  // This handler prints at once, Info included. An Error or Exception marks the run as failed; a
  // warning is only printed.
  auto previousHandler = Debug::SetHandler([&out, &failed](LogLevel level, const std::string& line) {
    const bool error = level == LogLevel::Error || level == LogLevel::Exception;
    failed = failed || error;
    out << (error ? "  error: " : "  ") << line << "\n";
  });
  operation();
  // The handler refers to the local `failed`, so it must be taken down before this function
  // returns.
  Debug::SetHandler(previousHandler);
  out << "map-setup " << args[0] << " of " << name << (failed ? ": some steps found nothing\n" : ": done\n");
  return failed ? 1 : 0;
}

int BakeNavMesh(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<std::string> positional;
  std::string output;
  // "M data -o out.bin" gives the positionals M and data and the output out.bin. A "-o" in last
  // place has no value and falls through to the usage error. The word after "-o" is taken as it
  // stands, even with a leading dash, and a repeated "-o" overrides the earlier one.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size())
      output = args[++i];
    else if (args[i].rfind('-', 0) != 0)
      positional.push_back(args[i]);
    else
      throw UsageError("unexpected argument: " + args[i]);
  }
  if (positional.empty() || positional.size() > 2 || output.empty())
    throw UsageError("bake-navmesh needs a map NAME, at most one DIR and -o OUT");
  const std::string name = MapArgument(positional, 0);
  const std::string dir = FolderArgument(positional, 1);
  RequireNoEngine("bake-navmesh");
  Engine engine;
  std::vector<std::string> log;
  if (!LoadMap(name, dir, "baked", log, out)) return 1;
  for (const auto& line : log) out << "  log: " << line << "\n";
  const Ref<MapGeometry> map = MapScenes::Loaded();
  // A successful LoadMap proves only that the sidecar exists and the scene was run, so the
  // geometry is tested before it is used.
  if (!map || !map->layout || map->records.empty()) {
    out << "the configuration of " << dir << " has no map " << name << "; the map was not baked\n";
    return 1;
  }
  std::string error;
  const std::vector<uint8_t> bytes = NavMeshBake::Bake(MapLayout::NavSettings(), map->layout->NavSources(), error);
  // An empty result is the sign of failure, with the reason in `error`.
  if (bytes.empty()) {
    out << error << "\n";
    return 1;
  }
  // Reached only with a finished bake, so a failed one leaves an earlier output file as it was.
  WriteFileAtomically(output, bytes);
  out << "baked the navigation mesh of " << name << " into " << output << " (" << bytes.size() << " bytes)\n";
  return 0;
}

}  // namespace config_tool

int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The braces fill MapCommands by position and all three share one type, so a swapped pair would
  // still compile.
  return RunConfigToolCommands(args, out, err,
                               {&config_tool::CheckMap, &config_tool::SetupMap, &config_tool::BakeNavMesh});
}

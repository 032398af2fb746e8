// The configuration tool's map check: it stands on the battle layer, which the other commands do
// not need.
#include <filesystem>
#include <ostream>

#include "app/ConfigToolParts.h"
#include "app/ShoreholdConfigTool.h"
#include "battle/map/MapScenes.h"
#include "battle/map/MapSidecar.h"
#include "battle/map/MapValidator.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"

namespace fs = std::filesystem;

namespace config_tool {

int CheckMap(const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty() || args.size() > 2) throw UsageError("check-map needs a map NAME and at most one DIR");
  const std::string& name = args[0];
  if (!MapSidecar::IsMapName(name)) throw UsageError("'" + name + "' is not a map name");
  const std::string dir = FolderArgument(args, 1);
  // The map is built and walked in a world of the tool's own.
  if (Engine::Exists()) throw std::runtime_error("check-map builds its own world; no engine may be running");
  Engine engine;
  const LoadedFolder loaded = LoadFolder(dir);
  if (!PrintLoaded(loaded, dir, out)) {
    out << "the configuration did not load; the map was not checked\n";
    return 1;
  }
  Application::SetPackagedDataPath(fs::absolute(dir).string());
  if (!MapSidecar::Exists(name)) {
    out << "  " << (fs::path(dir) / MapSidecar::FileName(name)).string() << ": missing; the map was not checked\n";
    return 1;
  }
  std::vector<std::string> log;
  auto previousHandler = Debug::SetHandler([&log](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) log.push_back(line);
  });
  MapScenes::Register(name);
  SceneManager::LoadScene(name);
  engine.Step();
  Debug::SetHandler(previousHandler);
  const MapCheckReport report = MapValidator::Check();
  for (const auto& line : log) out << "  log: " << line << "\n";
  report.Print(out);
  return report.Ok() && log.empty() ? 0 : 1;
}

}  // namespace config_tool

int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunConfigToolCommands(args, out, err, &config_tool::CheckMap);
}

#pragma once
// What the configuration tool's commands share: the usage error, the loading of a folder's three
// configuration files as the game loads them, and the folder argument.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ZTracking.h"

namespace config_tool {

// A command line the tool cannot run: printed with the usage, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One command: its arguments after the command's name, its output; returns the exit code.
using Command = int (*)(const std::vector<std::string>& args, std::ostream& out);

// The three configuration files of a folder, loaded as the game loads them, with what each
// loader reported and the warnings and errors logged on the way. Needs a running engine.
struct LoadedFolder {
  Ref<ZTracking> tracking;
  std::vector<std::string> log;
};
LoadedFolder LoadFolder(const std::string& dir);
// Prints what each file's loader reported; true when all three loaded.
bool PrintLoaded(const LoadedFolder& loaded, const std::string& dir, std::ostream& out);
// Argument i as a folder, the packaged data's folder when there is none.
std::string FolderArgument(const std::vector<std::string>& args, size_t i);
// Writes through a temporary file so that a failed write never leaves the file half written.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// check-map NAME [DIR].
int CheckMap(const std::vector<std::string>& args, std::ostream& out);
// map-setup OPERATION NAME [DIR]: one of the level designers' set-up operations on a loaded map.
int SetupMap(const std::vector<std::string>& args, std::ostream& out);
// bake-navmesh NAME [DIR] -o OUT: the baked navigation tiles of a loaded map.
int BakeNavMesh(const std::vector<std::string>& args, std::ostream& out);

// The commands that build battle maps; null in a build without the battle layer.
struct MapCommands {
  Command checkMap = nullptr;
  Command setupMap = nullptr;
  Command bakeNavMesh = nullptr;
};

}  // namespace config_tool

// Every command but the map commands that `maps` leaves null.
int RunConfigToolCommands(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const config_tool::MapCommands& maps);

#pragma once
// The configuration tool's commands, callable from tests. Each returns the process exit code and
// writes its output and errors to the given streams.
#include <iosfwd>
#include <string>
#include <vector>

int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same without check-map: the build encodes the packaged configuration with it, so that the
// data waits for the configuration layer only, not for the battle layer that the map check needs.
int RunConfigToolWithoutMaps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

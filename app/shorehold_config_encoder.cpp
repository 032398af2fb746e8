// The build's own copy of the configuration tool, without check-map: the packaged configuration is
// encoded with it.
#include <iostream>
#include <string>
#include <vector>

#include "app/ShoreholdConfigTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunConfigToolWithoutMaps(args, std::cout, std::cerr);
}

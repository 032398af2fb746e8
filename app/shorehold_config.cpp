// shorehold-config: read, write and check configuration files without writing code.
#include <iostream>
#include <string>
#include <vector>

#include "app/ShoreholdConfigTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunConfigTool(args, std::cout, std::cerr);
}

// The shorehold program.
#include <cstring>
#include <iostream>

namespace {
void Usage(std::ostream& os) {
  os << "usage: shorehold [--version | --help]\n"
        "  --version  print the version\n"
        "  --help     print this help\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    Usage(std::cout);
    return 0;
  }
  std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
  Usage(argc == 1 ? std::cout : std::cerr);
  return argc == 1 ? 0 : 2;
}

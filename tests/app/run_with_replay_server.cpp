// Runs one command beside a loopback game server of its own: the server starts on DIR/server
// (emptied first) with the device clock at the current time and serves the packaged
// configuration; the command finds its address in SHOREHOLD_TEST_SERVER. The command's exit
// status is this program's; the server ends with it.
// Usage: run_with_replay_server DIR COMMAND [ARG...]
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "tests/services/ServerProcess.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: run_with_replay_server DIR COMMAND [ARG...]\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder = fs::absolute(argv[1]) / "server";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) {
    std::cerr << "run_with_replay_server: " << folder.string() << ": " << ec.message() << "\n";
    return 2;
  }
  services_test::ServerProcess server(folder, services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
  if (!server.Running()) {
    std::cerr << "run_with_replay_server: the game server did not start\n";
    return 2;
  }
  ::setenv("SHOREHOLD_TEST_SERVER", server.Url().c_str(), 1);
  std::vector<char*> command(argv + 2, argv + argc);
  command.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0) {
    std::cerr << "run_with_replay_server: cannot run " << command[0] << "\n";
    return 2;
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

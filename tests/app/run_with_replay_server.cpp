// Runs one command beside a loopback game server of its own: the server starts on DIR/server
// (emptied first) with the device clock at the current time and serves the packaged
// configuration; the command finds its address in SHOREHOLD_TEST_SERVER. The command's exit
// status is this program's; the server ends with it. With --mail FILE, the server's mailbox
// starts with the reward mails of FILE (a JSON list, as the server reads its mailbox.json).
// Usage: run_with_replay_server [--mail FILE] DIR COMMAND [ARG...]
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
  namespace fs = std::filesystem;
  fs::path mail;
  if (argc >= 3 && std::string(argv[1]) == "--mail") {
    mail = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 3) {
    std::cerr << "usage: run_with_replay_server [--mail FILE] DIR COMMAND [ARG...]\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]) / "server";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (!ec && !mail.empty()) fs::copy_file(mail, folder / "mailbox.json", ec);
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

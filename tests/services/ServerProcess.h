#pragma once
// The test game server as a process of its own: started on a data folder and the device clock
// (and, when given, a folder of packaged configuration to serve), ended by its id.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/BuildPaths.h"

extern char** environ;

namespace services_test {

// The device clock now, in the .NET ticks the server takes.
inline int64_t TicksNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return 621355968000000000LL + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
}

class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& folder, int64_t ticks, const std::filesystem::path& packaged = {}) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = SHOREHOLD_REPLAY_SERVER, dir = folder.string(), clock = std::to_string(ticks),
                content = packaged.string();
    std::vector<char*> argv = {program.data(), dir.data(), clock.data()};
    if (!content.empty()) argv.push_back(content.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The first line is the port; wait up to 20 s for it.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
      char c[64];
      ssize_t n = ::read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (line.find('\n') != std::string::npos) port_ = std::stoi(line);
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  bool Running() const { return pid_ > 0 && port_ > 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace services_test

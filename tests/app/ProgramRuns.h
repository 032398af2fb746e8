#pragma once
// The app's tests run the built programs: a run's status and output, and the calls a run left in
// a data folder's call queue.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace app_test {

struct ProgramRun {
  int status;
  std::string out;  // standard output and error together
};

// Each run is a new user's: its per-user data folder (where a run without --data keeps its account)
// is a fresh one under the temporary folder, removed after it, never the real user's.
inline ProgramRun RunProgram(const std::string& program, const std::string& args) {
  std::string home = (std::filesystem::temp_directory_path() / "shorehold-user-XXXXXX").string();
  if (!::mkdtemp(home.data())) return {-1, "mkdtemp failed"};
  std::string command = "XDG_DATA_HOME='" + home + "' " + program + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out = pipe ? "" : "popen failed";
  int raw = -1;
  if (pipe) {
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    raw = ::pclose(pipe);
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return {raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// The paths of the calls the data folder's call queue holds, in queue order.
inline std::vector<std::string> QueuedCalls(const std::filesystem::path& data) {
  std::ifstream file(data / "Data5.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::string> calls;
  const std::regex path(R"(api/[A-Za-z0-9_/]+/)");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), path); it != std::sregex_iterator(); ++it)
    calls.push_back(it->str());
  return calls;
}

}  // namespace app_test

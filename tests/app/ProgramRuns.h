#pragma once
// The app's tests run the built programs: a run's status and output, and the calls a run left in
// a data folder's call queue.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace app_test {

struct ProgramRun {
  int status;
  std::string out;  // standard output and error together
};

inline ProgramRun RunProgram(const std::string& program, const std::string& args) {
  std::string command = program + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int raw = ::pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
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

// The shorehold program itself, run as a built binary: its help, a bad option, and an offline
// start-up in a temporary data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status;
  std::string out;  // standard output and error together
};

ProgramRun Shorehold(const std::string& args) {
  std::string command = std::string(SHOREHOLD_PROGRAM) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int raw = ::pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(ShoreholdProgram, HelpAndBadOptions) {
  ProgramRun help = Shorehold("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--server URL"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--data DIR"), std::string::npos) << help.out;

  struct Case {
    const char* args;
    const char* message;
  } cases[] = {{"--frobnicate", "unknown option '--frobnicate'"},
               {"--data", "--data needs a value"},
               {"--server ftp://x", "--server needs an http:// or https:// address"},
               {"--seconds -3", "--seconds needs a number of seconds above 0"}};
  for (const Case& c : cases) {
    ProgramRun bad = Shorehold(c.args);
    EXPECT_EQ(bad.status, 2) << c.args;
    EXPECT_NE(bad.out.find(c.message), std::string::npos) << bad.out;
  }
}

TEST(ShoreholdProgram, AnOfflineStartUpRoutesANewPlayerAndPrintsTheAccount) {
  fs::path data = fs::temp_directory_path() / ("shorehold-program-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ProgramRun run = Shorehold("--data " + data.string());
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* line :
       {"mode: offline", "Authenticating and connecting", "Initalizing completed!", "route: first battle",
        "routed to: first battle (mode 8, tutorial", "account: ", "level 1, exp 0, tutorial step 0"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // The account was saved in the folder: a second start finds it and routes the same way.
  EXPECT_FALSE(fs::is_empty(data));
  ProgramRun again = Shorehold("--data " + data.string());
  EXPECT_EQ(again.status, 0) << again.out;
  fs::remove_all(data);
}

TEST(ShoreholdProgram, AStartUpThatCannotRouteEndsNonZero) {
  // No server listens on this port: the version check and every call fail, and the limit ends it.
  ProgramRun run = Shorehold("--server http://127.0.0.1:9/ --seconds 0.5");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("did not route within"), std::string::npos) << run.out;
}

}  // namespace

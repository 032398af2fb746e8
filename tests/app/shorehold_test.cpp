// The shorehold program itself, run as a built binary: its help, a bad option, an offline
// start-up in a temporary data folder, and menu scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A menu script in a temporary file, run offline; the file goes with the run.
ProgramRun MenuScript(const std::string& lines) {
  fs::path script = fs::temp_directory_path() / ("shorehold-script-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << lines;
  ProgramRun run = Shorehold("--ui " + script.string());
  fs::remove(script);
  return run;
}

TEST(ShoreholdProgram, MenuScriptsEndByTheirExpectations) {
  ProgramRun held = MenuScript(
      "# after a battle the menus open on the main menu\n"
      "expect-top E_LMainMenu\n"
      "command ShowPopupOk \"TITLE|body\"\n"
      "expect-stack E_LMainMenu E_LPopupOk\n"
      "back\n"
      "settle\n"
      "expect-stack E_LMainMenu\n");
  EXPECT_EQ(held.status, 0) << held.out;
  EXPECT_NE(held.out.find("stack: E_LMainMenu E_LPopupOk"), std::string::npos) << held.out;

  ProgramRun failed = MenuScript("command ShowArsenal 0\nexpect-top E_LMainMenu\nexpect-top E_LArsenal\n");
  EXPECT_EQ(failed.status, 1) << failed.out;
  EXPECT_NE(failed.out.find("line 2: FAILED: the top layer is E_LArsenal, not E_LMainMenu"), std::string::npos)
      << failed.out;

  ProgramRun unknown = MenuScript("command NoSuchCommand\n");
  EXPECT_EQ(unknown.status, 1) << unknown.out;
  EXPECT_NE(unknown.out.find("the router has no message 'NoSuchCommand'"), std::string::npos) << unknown.out;

  ProgramRun bad = MenuScript("expect-top E_LMainMenu\nfly away\n");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_NE(bad.out.find("line 2: not a script line"), std::string::npos) << bad.out;

  ProgramRun missing = Shorehold("--ui /nonexistent/script.txt");
  EXPECT_EQ(missing.status, 2) << missing.out;
}

}  // namespace

// The shorehold program itself, run as a built binary: its help, a bad option, an offline
// start-up in a temporary data folder, and menu scripts.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/BuildPaths.h"
#include "config/gen/server.h"
#include "enemies/planes/BonusPlaneScene.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/app/ProgramRuns.h"
#include "tests/services/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

using app_test::ProgramRun;
using app_test::RunProgram;

ProgramRun Shorehold(const std::string& args) { return RunProgram(SHOREHOLD_PROGRAM, args); }

// An empty folder under the temporary folder for a run against the game server, with the
// server's own folder in it.
fs::path FreshServerRoot(const std::string& prefix) {
  const fs::path root = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "server");
  return root;
}

TEST(ShoreholdProgram, HelpAndBadOptions) {
  ProgramRun help = Shorehold("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--server URL"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--data DIR"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--mirror URL"), std::string::npos) << help.out;
  ProgramRun both = Shorehold("--help --version");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.out, help.out);
  // The run script asked for help prints the program's own help at once. It runs in a copy of the
  // tree that holds nothing else: a set-up, configure or build before the help fails there.
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const fs::path tree = fs::temp_directory_path() / ("shorehold-run-help-" + std::to_string(::getpid()));
  fs::remove_all(tree);
  for (const char* file : {"scripts/run", "app/usage.txt"}) {
    fs::create_directories((tree / file).parent_path());
    fs::copy_file(fs::path(source) / file, tree / file);
  }
  for (const char* args : {"--help", "--data /nonexistent -h"}) {
    ProgramRun script = RunProgram("bash", (tree / "scripts/run").string() + " " + args);
    EXPECT_EQ(script.status, 0) << args << "\n" << script.out;
    EXPECT_EQ(script.out, help.out) << args;
  }
  fs::remove_all(tree);

  struct Case {
    const char* args;
    const char* message;
  } cases[] = {{"--frobnicate", "unknown option '--frobnicate'"},
               {"--data", "--data needs a value"},
               {"--server ftp://x", "--server needs an http:// or https:// address"},
               {"--server http://", "--server needs an http:// or https:// address with a host"},
               {"--server http://:8080/api/", "--server needs an http:// or https:// address with a host"},
               {"--mirror https:///packs/", "--mirror needs an http:// or https:// address with a host"},
               {"--seconds -3", "--seconds needs a number of seconds above 0"},
               {"--mirror cdn.example.org", "--mirror needs an http:// or https:// address"},
               {"--mirror http://a/ --mirror http://b/ --mirror http://c/ --mirror http://d/ --mirror http://e/ "
                "--mirror http://f/ --mirror http://g/ --mirror http://h/ --mirror http://i/",
                "--mirror can be given at most eight times"},
               {"battle --mode sky", "--mode needs main, rank, trial or boss"},
               {"battle --seed -1", "--seed needs a whole number"},
               {"battle --seed 18446744073709551616", "--seed needs a whole number from 0 to 18446744073709551615"},
               {"battle --turret 0", "--turret needs a turret id above 0"},
               {"--map scene_ShoreHold1", "unknown option '--map'"},
               {"--display 1440x1080", "--display goes with --ui"},
               {"--ui - --mirror http://cdn.example.org/", "--mirror with --ui goes with --cold"},
               {"--ui - --display 1440", "--display needs a width and a height from 320 to 8192 pixels"},
               {"--ui - --display 100x1080", "--display needs a width and a height from 320 to 8192 pixels"},
               {"--ui - --display 1440x1080x2", "--display needs a width and a height from 320 to 8192 pixels"}};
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
        "routed to: first battle (mode 8, tutorial", "saved account: none, a new one is made",
        "account: ", "level 1, exp 0, tutorial step 0",
        // The first battle is the tutorial, won by the gunner's rays while a pupil answers
        // its hints; the answer line gives the account once the offline answer is applied: the
        // tutorial's own rewards (500 cash and 50 experience) on the starting 2000 cash.
        "battle: the account's first battle is the tutorial", "mode tutorial", "tutorial: tasks done ", "result: won",
        "answer (offline database): cash 2500, gold 20, energy 30; account level 1, exp 50",
        // Offline the device's database is the account's home: nothing waits for a server.
        "result: recorded by the offline database"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  EXPECT_EQ(run.out.find("kept for replay"), std::string::npos) << run.out;
  // After its battle the run returns to the main menu, which opens under the menu tutorial, tells
  // what it shows and draws it.
  for (const char* line : {"main menu: E_LTutorial", "main menu: account '", "main menu: gold ", "main menu: energy ",
                           "main menu: badges ", "main menu picture: "})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // The account was saved in the folder: a second start finds it and routes the same way.
  EXPECT_FALSE(fs::is_empty(data));
  ProgramRun again = Shorehold("--data " + data.string());
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("saved account: found in the data folder"), std::string::npos) << again.out;
  fs::remove_all(data);
}

// A preferences file that cannot be written is reported once and the start-up goes on; a data
// folder that cannot take a file ends the run at once, naming it.
TEST(ShoreholdProgram, FolderFaultsAreNamedInsteadOfRetried) {
  fs::path data = fs::temp_directory_path() / ("shorehold-program-prefs-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data / "prefs.txt");
  ProgramRun run = Shorehold("--data " + data.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("The preferences were not saved"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("No internet connection"), std::string::npos) << run.out;
  size_t first = run.out.find("The preferences were not saved");
  EXPECT_EQ(run.out.find("The preferences were not saved", first + 1), std::string::npos) << run.out;

  fs::remove_all(data);
  fs::create_directories(data / "write-check" / "in the way");
  ProgramRun stuck = Shorehold("--data " + data.string());
  EXPECT_EQ(stuck.status, 1) << stuck.out;
  EXPECT_NE(stuck.out.find("the data folder " + data.string() + " cannot be written"), std::string::npos) << stuck.out;
  EXPECT_EQ(stuck.out.find("mode:"), std::string::npos) << "stopped before the start-up";
  fs::remove_all(data);
}

// The output without the workers' warning lines. A warning line is written in one piece, but
// writing it first flushes what the main thread has of its own line, so it can land inside one.
std::string WithoutWarnings(std::string out) {
  for (size_t at; (at = out.find("[warning] ")) != std::string::npos;) {
    size_t end = out.find('\n', at);
    out.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
  }
  return out;
}

// A server that drops the version check's connection without a word and takes every other call
// without ever answering it: the start-up cannot route, and the wall clock ends it.
class DroppingServer {
 public:
  DroppingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    thread_ = std::thread(&DroppingServer::Serve, this);
  }
  ~DroppingServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (int c : held_) ::close(c);
  }
  const std::string& Url() const { return url_; }

 private:
  void Serve() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string head;
      char buf[4096];
      ssize_t n;
      while (head.find("\r\n") == std::string::npos && (n = ::recv(c, buf, sizeof buf, 0)) > 0) head.append(buf, n);
      if (head.find("/api/data/GetVersion/") != std::string::npos)
        ::close(c);
      else
        held_.push_back(c);
    }
  }

  int fd_ = -1;
  std::string url_;
  std::thread thread_;
  std::vector<int> held_;
};

TEST(ShoreholdProgram, AStartUpThatCannotRouteEndsNonZeroSayingWhatTheServerDid) {
  DroppingServer server;
  ProgramRun run = Shorehold("--server " + server.Url() + " --seconds 3");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("did not route within"), std::string::npos) << run.out;
  // The closing line names the call that failed and the transfer's reason, not only the dialogs.
  size_t closing = run.out.find("shorehold: the server " + server.Url() + " failed the start-up: " + server.Url() +
                                "api/data/GetVersion/ failed: ");
  ASSERT_NE(closing, std::string::npos) << run.out;
  std::string line = run.out.substr(closing, run.out.find('\n', closing) - closing);
  EXPECT_EQ(line.find('?'), std::string::npos) << "no query in the line: " << line;
}

// No server listens on this port: every call fails at once, so the start-up falls back to the
// device's database and the battle is played there; the summary names the database as the one
// that answered, though a server was asked for.
TEST(ShoreholdProgram, AServerThatCannotBeReachedLeavesTheBattleToTheDevicesDatabase) {
  ProgramRun run = Shorehold("--server http://127.0.0.1:9/ --seconds 60");
  std::string out = WithoutWarnings(run.out);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(out.find("routed to: first battle"), std::string::npos) << run.out;
  EXPECT_NE(out.find("answer (offline database): "), std::string::npos) << run.out;
  EXPECT_EQ(out.find("answer (server)"), std::string::npos) << run.out;
  EXPECT_NE(out.find("result: kept for replay to the server"), std::string::npos) << run.out;
}

// A server that answers each call with what `answer` gives for its request line (status 200), or
// drops the connection when that is empty, so that the call falls back to the device's database.
class ReplyServer {
 public:
  using Answer = std::function<std::string(const std::string& request)>;
  explicit ReplyServer(Answer answer) : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    thread_ = std::thread(&ReplyServer::Serve, this);
  }
  ~ReplyServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  const std::string& Url() const { return url_; }
  int Answered() const { return answered_; }
  // The request ids of the answered calls, each once: a call and the replays of its queued copy
  // carry one id.
  std::set<std::string> Ids() const {
    std::lock_guard lock(m_);
    return ids_;
  }

 private:
  void Serve() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[4096];
      ssize_t n;
      while (request.find("\r\n\r\n") == std::string::npos && (n = ::recv(c, buf, sizeof buf, 0)) > 0)
        request.append(buf, static_cast<size_t>(n));
      const std::string reply = answer_(request.substr(0, request.find("\r\n")));
      if (!reply.empty()) {
        ++answered_;
        std::string lower = request;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (size_t id = lower.find("\r\nx-request-id:"); id != std::string::npos) {
          const size_t from = id + 16, to = request.find("\r\n", from);
          std::string value = request.substr(from, to - from);
          value.erase(0, value.find_first_not_of(' '));
          std::lock_guard lock(m_);
          ids_.insert(value);
        }
        size_t at = lower.find("content-length:");
        size_t body = request.find("\r\n\r\n") + 4;
        size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 15));
        while (request.size() < body + length && (n = ::recv(c, buf, sizeof buf, 0)) > 0)
          request.append(buf, static_cast<size_t>(n));
        std::string response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
        ::send(c, response.data(), response.size(), MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }

  Answer answer_;
  int fd_ = -1;
  std::string url_;
  std::thread thread_;
  std::atomic<int> answered_{0};
  mutable std::mutex m_;
  std::set<std::string> ids_;
};

// A battle result the server answers with a reply that cannot be read is a failed call: the
// device's database takes it once, the reward is applied once, and it stays queued for the server.
TEST(ShoreholdProgram, AnUnreadableBattleResultReplyKeepsTheResultForReplay) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "<html>busy</html>"},
      {"too deep", deep},
      {"null data", R"({"ReturnCode":200,"Message":null,"Data":null})"}};
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    fs::path data = fs::temp_directory_path() / ("shorehold-program-reply-" + std::to_string(::getpid()));
    fs::remove_all(data);
    ReplyServer server([&reply = reply](const std::string& line) {
      return line.find("/api/battle/reward/SendBattleResult/") != std::string::npos ? reply : std::string();
    });
    ProgramRun run = Shorehold("battle --data " + data.string() + " --server " + server.Url() + " --seconds 120");
    std::string out = WithoutWarnings(run.out);
    EXPECT_EQ(run.status, 0) << run.out;
    // The battle sends its result once, with a request id its queued copy keeps; a run slow
    // enough for the connection to count as back may replay the kept result from the queue before
    // it ends, under that one id, which is no second result of its own.
    const int replayed = server.Answered() - 1;
    EXPECT_GE(replayed, 0);
    EXPECT_EQ(server.Ids().size(), 1u) << "one result, sent and replayed under one id";
    EXPECT_NE(out.find("answer (offline database): "), std::string::npos) << run.out;
    EXPECT_NE(out.find("kept for replay"), std::string::npos) << run.out;
    // The reward once: the new account's experience is the main-mode battle's.
    std::ifstream file(data / "battle" / "result.json");
    nlohmann::json result = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(result.is_object() && result["request"].is_object()) << run.out;
    const int gained = result["request"]["Exp"].get<int>();
    EXPECT_GT(gained, 0) << run.out;
    const size_t account = out.find(", exp ", out.find("; account level "));
    ASSERT_NE(account, std::string::npos) << run.out;
    EXPECT_EQ(std::atoi(out.c_str() + account + 6), gained) << run.out;
    // Queued once, in the call queue's file; a replay the server answered took it off the queue.
    std::ifstream queue(data / "Data5.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(queue)), {});
    size_t first = bytes.find("api/battle/reward/SendBattleResult/");
    if (replayed > 0) {
      EXPECT_EQ(first, std::string::npos) << "delivered by the replay, yet still queued";
    } else {
      ASSERT_NE(first, std::string::npos);
      EXPECT_EQ(bytes.find("api/battle/reward/SendBattleResult/", first + 1), std::string::npos);
    }
    fs::remove_all(data);
  }
}

// The number after `key` in the line of `out` that starts with `line`, or -1.
long NumberAfter(const std::string& out, const std::string& line, const std::string& key) {
  const size_t at = out.rfind("\n" + line);
  if (at == std::string::npos) return -1;
  const size_t end = out.find('\n', at + 1);
  const size_t k = out.find(key, at);
  if (k == std::string::npos || k > end) return -1;
  return std::atol(out.c_str() + k + key.size());
}

// Runs of the main job on one data folder against the test game server serving the game's own
// content, as a new player starts it again and again: the tutorial first, then campaign battles
// past it, whose start-up records the account's packages as wanted and runs a download pass.
// Every run ends 0 and its battle result lands in the server's account.
TEST(ShoreholdProgram, MainJobRunsOnOneFolderReachTheServersAccount) {
  const fs::path root = FreshServerRoot("shorehold-program-runs-");
  services_test::ServerProcess server(root / "server", services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
  ASSERT_TRUE(server.Running());
  long level = 0, exp = 0;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    ProgramRun run = Shorehold("--data " + (root / "device").string() + " --server " + server.Url());
    ASSERT_EQ(run.status, 0) << run.out;
    // The server's own answer to the battle's result, with the account it now holds.
    const long gained = NumberAfter(run.out, "result: ", ", exp ");
    const long nowLevel = NumberAfter(run.out, "answer (server): ", "account level ");
    const long nowExp = NumberAfter(run.out, "answer (server): ", ", exp ");
    ASSERT_GE(gained, 0) << run.out;
    ASSERT_GE(nowLevel, 1) << run.out;
    if (nowLevel == level) {
      EXPECT_EQ(nowExp, exp + gained) << run.out;
    }
    EXPECT_GE(nowLevel, level) << run.out;
    if (i > 1) {
      EXPECT_GT(gained, 0) << "a campaign battle past the tutorial pays experience\n" << run.out;
    }
    level = nowLevel;
    exp = nowExp;
  }
  fs::remove_all(root);
}

// A battle result the server refuses, or fails in its own envelope (it is up: the device's
// database does not answer in its place), is offered again twice, and the run that then ends says
// why and that the result was not accepted; nothing of it is queued for a later replay.
TEST(ShoreholdProgram, ARefusedBattleResultEndsTheRunSayingWhy) {
  const struct {
    const char* reply;
    const char* said;
  } cases[] = {
      {R"({"ReturnCode":403,"Message":"Not allowed","Data":null})", "refused the battle's result (403 Not allowed)"},
      {R"({"ReturnCode":500,"Message":"Server busy","Data":null})", "failed the battle's result (500 Server busy)"},
  };
  const fs::path data = fs::temp_directory_path() / ("shorehold-program-refused-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    fs::remove_all(data);
    ReplyServer server([reply = std::string(c.reply)](const std::string& line) -> std::string {
      if (line.find("/api/battle/reward/SendBattleResult/") == std::string::npos) return "";
      return reply;
    });
    ProgramRun run = Shorehold("battle --data " + data.string() + " --server " + server.Url() + " --seconds 120");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(server.Answered(), 3) << run.out;
    EXPECT_NE(run.out.find("shorehold: the server " + server.Url() +
                           " failed the battle's result: C_ApiManager: the server " + c.said),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("answer: none, the result was not accepted"), std::string::npos) << run.out;
    const std::vector<std::string> queued = app_test::QueuedCalls(data);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "api/battle/reward/SendBattleResult/"), 0) << run.out;
  }
  fs::remove_all(data);
}

// A server that answers every call with its own failure (500 in the reply): the run says which
// call the server failed, not only that no account loaded.
TEST(ShoreholdProgram, AServerFailureAtStartUpIsNamed) {
  ReplyServer server([](const std::string& line) -> std::string {
    if (line.find("/api/token/get") != std::string::npos) return "\"tok-1\"";
    return R"({"ReturnCode":500,"Message":"Internal error","Data":null})";
  });
  ProgramRun run = Shorehold("--server " + server.Url() + " --seconds 60");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("shorehold: the server " + server.Url() +
                         " failed the start-up: C_ApiManager: the server failed api/"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("(500 Internal error)"), std::string::npos) << run.out;
}

// A server that answers the start-up with no usable record (a null, an envelope without data)
// ends the run non-zero with a line on why, never on the account summary alone. A reply with the
// envelope's names but not its types (a code that is no number) is not the server's answer, as a
// page is not: that server counts as not reached, and the device's database takes the start-up
// and the battle, keeping the result for replay. (So does a server that answers nothing but its
// token.)
TEST(ShoreholdProgram, AStartUpWithoutAnAccountSaysWhy) {
  const struct {
    const char* what;
    std::string reply;
    bool device;  // the device's database takes the start-up
  } cases[] = {
      {"a null", "null", false},
      {"an OK envelope without data", R"({"ReturnCode":200,"Message":null,"Data":null})", false},
      {"wrong types", R"({"ReturnCode":"OK","Message":7,"Data":[1,2]})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReplyServer server([reply = c.reply](const std::string& line) -> std::string {
      if (line.find("/api/token/get") != std::string::npos) return "\"tok-1\"";
      return reply;
    });
    ProgramRun run = Shorehold("--server " + server.Url() + " --seconds 20");
    if (c.device) {
      EXPECT_EQ(run.status, 0) << run.out;
      EXPECT_NE(run.out.find("answer (offline database): "), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("result: kept for replay to the server"), std::string::npos) << run.out;
      continue;
    }
    EXPECT_NE(run.status, 0) << run.out;
    const bool reason = run.out.rfind("shorehold: ", 0) == 0 || run.out.find("\nshorehold: ") != std::string::npos;
    EXPECT_TRUE(reason) << run.out;
  }
}

// A copy of the program beside a packaged folder of its own, where `broken` holds bytes that do
// not decode. The program finds its packaged folder beside its own folder.
struct BrokenPackage {
  fs::path root = fs::temp_directory_path() / ("shorehold-package-" + std::to_string(::getpid()));
  fs::path program = root / "bin" / "shorehold";

  explicit BrokenPackage(const std::string& broken, const std::string& bytes = "\x0a\xff\xff\xff\xff not protobuf") {
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    std::error_code ec;
    fs::create_hard_link(SHOREHOLD_PROGRAM, program, ec);
    if (ec) fs::copy_file(SHOREHOLD_PROGRAM, program);
    fs::copy(SHOREHOLD_PACKAGED_DATA_DIR, root / "data", fs::copy_options::recursive);
    std::ofstream(root / "data" / broken, std::ios::binary | std::ios::trunc) << bytes;
  }
  ~BrokenPackage() { fs::remove_all(root); }

  ProgramRun Run() const { return RunProgram(program.string(), "--data " + (root / "save").string()); }
};

// Offline, nothing can replace a packaged configuration file: the run ends at once on one dialog
// naming the file and the decoder's reason, instead of retrying on a network message.
TEST(ShoreholdProgram, APackagedConfigurationThatDoesNotDecodeEndsTheRunNamingTheFile) {
  for (const char* file : {"shared_data.bytes", "battle_data.bytes", "meta_collection.bytes"})
    for (const char* bytes : {"\x0a\xff\xff\xff\xff not protobuf", ""}) {
      SCOPED_TRACE(std::string(file) + (*bytes ? " corrupt" : " empty"));
      BrokenPackage package(file, bytes);
      ProgramRun run = package.Run();
      EXPECT_EQ(run.status, 1) << run.out;
      std::string dialog = std::string("dialog: The packaged configuration does not decode (") + file + ": ";
      size_t at = run.out.find(dialog);
      ASSERT_NE(at, std::string::npos) << run.out;
      EXPECT_EQ(run.out.find(dialog, at + 1), std::string::npos) << "shown once: " << run.out;
      EXPECT_NE(run.out.find("shorehold: the start-up stopped: The packaged configuration does not decode"),
                std::string::npos)
          << run.out;
      EXPECT_EQ(run.out.find("No internet connection"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("routed to:"), std::string::npos) << run.out;
    }
}

// A packaged file that is not there ends the run naming it: no copy found elsewhere (the build
// tree's) is taken instead.
TEST(ShoreholdProgram, AMissingPackagedFileEndsTheRunNamingIt) {
  for (const char* file : {"shared_data.bytes", "battle_data.bytes", "meta_collection.bytes", "localization.tsv"}) {
    SCOPED_TRACE(file);
    BrokenPackage package(file);
    fs::remove(package.root / "data" / file);
    ProgramRun run = package.Run();
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("shorehold: the packaged file " + std::string(file) + " is missing (" +
                           (package.root / "data" / file).string() + ")"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("mode:"), std::string::npos) << "stopped before the start-up";
  }
}

// A menu script in a temporary file, run offline; the file goes with the run.
ProgramRun MenuScript(const std::string& lines, const std::string& options = "") {
  fs::path script = fs::temp_directory_path() / ("shorehold-script-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << lines;
  ProgramRun run = Shorehold("--ui " + script.string() + (options.empty() ? "" : " " + options));
  fs::remove(script);
  return run;
}

TEST(ShoreholdProgram, MenuScriptsEndByTheirExpectations) {
  ProgramRun held = MenuScript(
      "# a new account's menus open under the menu tutorial\n"
      "expect-top E_LTutorial\n"
      "command HideTutorial\n"
      "expect-top E_LMainMenu\n"
      "command ShowPopupOk \"TITLE|body\"\n"
      "expect-stack E_LMainMenu E_LPopupOk\n"
      "back\n"
      "settle\n"
      "expect-stack E_LMainMenu\n");
  EXPECT_EQ(held.status, 0) << held.out;
  EXPECT_NE(held.out.find("stack: E_LMainMenu E_LPopupOk"), std::string::npos) << held.out;

  // Offline there is no realtime hub to wait for: the line fails rather than pass.
  ProgramRun noHub = MenuScript("await-hub\n");
  EXPECT_EQ(noHub.status, 1) << noHub.out;
  EXPECT_NE(noHub.out.find("line 1: FAILED: there is no realtime hub"), std::string::npos) << noHub.out;

  ProgramRun failed =
      MenuScript("command HideTutorial\ncommand ShowArsenal 0\nexpect-top E_LMainMenu\nexpect-top E_LArsenal\n");
  EXPECT_EQ(failed.status, 1) << failed.out;
  EXPECT_NE(failed.out.find("line 3: FAILED: the top layer is E_LArsenal, not E_LMainMenu"), std::string::npos)
      << failed.out;

  ProgramRun unknown = MenuScript("command NoSuchCommand\n");
  EXPECT_EQ(unknown.status, 1) << unknown.out;
  EXPECT_NE(unknown.out.find("the router has no message 'NoSuchCommand'"), std::string::npos) << unknown.out;

  ProgramRun bad = MenuScript("expect-top E_LMainMenu\nfly away\n");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_NE(bad.out.find("line 2: not a script line"), std::string::npos) << bad.out;

  // The account the menus hold: a fresh one has 20 gold and 2,000 cash, weapons 1 and 4.
  ProgramRun account = MenuScript(
      "expect-account gold 20\nexpect-account cash 2000\nexpect-account weapon 4\nexpect-account weapon 5\n");
  EXPECT_EQ(account.status, 1) << account.out;
  EXPECT_NE(account.out.find("line 4: FAILED: the account does not own weapon 5"), std::string::npos) << account.out;
  EXPECT_EQ(account.out.find("line 1: FAILED"), std::string::npos) << account.out;
  // What the menus show of the account besides its purse: level, experience, a stage's stars and
  // the energy the top bar counts.
  ProgramRun values =
      MenuScript("expect-account level 1\nexpect-account exp 0\nexpect-account stars 1 0\nexpect-account energy 999\n");
  EXPECT_EQ(values.status, 1) << values.out;
  EXPECT_NE(values.out.find("line 4: FAILED: the account has "), std::string::npos) << values.out;
  EXPECT_NE(values.out.find(" energy, not 999"), std::string::npos) << values.out;
  EXPECT_EQ(values.out.find("line 1: FAILED"), std::string::npos) << values.out;
  EXPECT_EQ(values.out.find("line 2: FAILED"), std::string::npos) << values.out;
  EXPECT_EQ(values.out.find("line 3: FAILED"), std::string::npos) << values.out;
  // The level stored for an owned item: the packaged account's weapon 4, turret 1 and supporter 1
  // start at level 1; supporter 3 is not owned.
  ProgramRun levels = MenuScript(
      "expect-account weapon-level 4 1\nexpect-account turret-level 1 1\nexpect-account supporter-level 1 1\n"
      "expect-account weapon-level 4 2\nexpect-account supporter-level 3 1\n");
  EXPECT_EQ(levels.status, 1) << levels.out;
  EXPECT_EQ(levels.out.find("line 1: FAILED"), std::string::npos) << levels.out;
  EXPECT_EQ(levels.out.find("line 2: FAILED"), std::string::npos) << levels.out;
  EXPECT_EQ(levels.out.find("line 3: FAILED"), std::string::npos) << levels.out;
  EXPECT_NE(levels.out.find("line 4: FAILED: weapon 4 is at level 1, not 2"), std::string::npos) << levels.out;
  EXPECT_NE(levels.out.find("line 5: FAILED: the account does not own supporter 3"), std::string::npos) << levels.out;
  for (const char* line : {"expect-account diamonds 3\n", "expect-account gold lots\n", "expect-account gold\n",
                           "expect-account stars 1\n", "expect-account stars x 3\n", "expect-account weapon-level 4\n",
                           "expect-account turret-level x 1\n"})
    EXPECT_EQ(MenuScript(line).status, 2) << line;
  // The device's scripted adverts: a video made ready and taken away again, and a line that sets
  // anything else is refused with what the line takes.
  ProgramRun ads = MenuScript("ads rewarded available\nads rewarded none\n");
  EXPECT_EQ(ads.status, 0) << ads.out;
  for (const char* line : {"ads\n", "ads rewarded\n", "ads rewarded maybe\n", "ads interstitial available\n",
                           "ads rewarded available now\n"}) {
    ProgramRun refused = MenuScript(line);
    EXPECT_EQ(refused.status, 2) << line << refused.out;
    EXPECT_NE(refused.out.find("line 1: ads needs rewarded available or rewarded none"), std::string::npos)
        << refused.out;
  }

  ProgramRun missing = Shorehold("--ui /nonexistent/script.txt");
  EXPECT_EQ(missing.status, 2) << missing.out;
  // A folder given as the script reads as nothing: it is refused, not passed.
  ProgramRun folder = Shorehold("--ui " + fs::temp_directory_path().string());
  EXPECT_EQ(folder.status, 2) << folder.out;
  EXPECT_NE(folder.out.find("is a folder"), std::string::npos) << folder.out;
}

// From the cold start the menus open on the download-data screen, which checks the version,
// decodes the configuration and loads the account through the router, then routes on and closes:
// a new player towards the first battle, whose map the configuration decoded only now names; the
// map loads and the tutorial battle plays as the main job's first run plays it, and its end
// screen leads to the main menu, which opens under the menu tutorial.
TEST(ShoreholdProgram, AColdStartRoutesThroughTheDownloadScreen) {
  ProgramRun cold = MenuScript(
      "expect-stack E_LBgCenter E_LDownloadData\n"
      "settle\n"
      "expect-stack E_LMainMenu E_LTutorial\n"
      "expect-account exp 50\n",
      "--cold");
  EXPECT_EQ(cold.status, 0) << cold.out;
  EXPECT_NE(cold.out.find("menus: E_LDownloadData"), std::string::npos) << cold.out;
  EXPECT_NE(cold.out.find("battle: map scene_ShoreHold1, mode tutorial"), std::string::npos) << cold.out;
  EXPECT_NE(cold.out.find("screen: end screen (won): main menu"), std::string::npos) << cold.out;
  EXPECT_EQ(Shorehold("--cold").status, 2);
}

// A server that takes connections and never answers holds the frame loop up for a whole request
// time-out: the run says what it waits for and ends on the wall clock.
TEST(ShoreholdProgram, AStalledServerIsReportedAndBoundedByTheWallClock) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 64), 0);  // connections complete in the backlog; nobody reads them
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string server = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  ProgramRun run = Shorehold("--server " + server + " --seconds 7");
  ::close(fd);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("waiting for " + server + " ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("did not route within 7 s"), std::string::npos) << run.out;
}

}  // namespace

// The main job as a player plays it, thirty times on one fresh folder: the tutorial battle first;
// the second run follows the menu tutorial's hints to its end (the tutorial weapon's upgrade
// stores the tutorial's step, which no later run's menus bring the tutorial back from) and meets
// the daily gift that the menu opens once the tutorial is over; then each run presses the
// campaign node it chooses and plays exactly that stage, or, out of energy, shows the energy
// offer and goes back to the menu. Every run ends 0 and the account moves on.
// `server` names the game server the runs play against (none: offline).
static void ThirtyRunsOnOneFolder(const fs::path& data, const std::string& server) {
  int battles = 0, outOfEnergy = 0, firstWins = 0;
  for (int run = 0; run < 30; ++run) {
    ProgramRun r = Shorehold("--data " + data.string() + (server.empty() ? "" : " --server " + server));
    const std::string what = "run " + std::to_string(run + 1) + "\n" + r.out;
    ASSERT_EQ(r.status, 0) << what;
    if (run == 0) {
      EXPECT_NE(r.out.find("battle: the account's first battle is the tutorial"), std::string::npos) << what;
      continue;
    }
    if (run == 1) {
      // Each hint in turn, each naming the press it leads to, before the run goes into battle.
      size_t at = 0;
      for (const char* hint :
           {"over E_LMainMenu: 'Open the arsenal to strengthen your weapons': layer:E_LMainMenu/",
            "over E_LArsenal: 'Choose your weapon': layer:E_LArsenal/",
            "over E_LArsenalWeapon: 'Upgrade every part at once'", "over E_LArsenalWeapon: 'Upgrade with gold'",
            "over E_LArsenalWeapon: 'Go back to the main menu': bar:CloseBtn",
            "over E_LArsenal: 'Go back to the main menu': bar:CloseBtn",
            "over E_LMainMenu: 'You are ready. Good luck, commander!': layer:E_LTutorial/CloseBtn",
            "screen: main menu (E_LMainMenu > E_LPopupDailyGift_New), tutorial step 4",
            "screen: daily gift over the main menu: '",
            "': layer:E_LPopupDailyGift_New/Box/dailyGiftGrid/Day1/ClaimBtn\n",
            "screen: reward over the daily gift: 'CASH | 50 |", "screen: daily gift over the main menu: '",
            "': layer:E_LPopupDailyGift_New/Box/hideBtn\n", "screen: main menu (E_LMainMenu)",
            "campaign map: episode "}) {
        const size_t next = r.out.find(hint, at);
        EXPECT_NE(next, std::string::npos) << hint << "\n" << what;
        if (next != std::string::npos) at = next;
      }
      // Offline the account keeps the day's 50 cash beside what its battle paid.
      std::smatch before, paid, after;
      if (server.empty()) {
        ASSERT_TRUE(std::regex_search(r.out, before, std::regex(R"(account: .*, cash (\d+),)"))) << what;
        ASSERT_TRUE(std::regex_search(r.out, paid, std::regex(R"(result: \w+, .*, cash (\d+),)"))) << what;
        ASSERT_TRUE(std::regex_search(r.out, after, std::regex(R"(answer \(offline database\): cash (\d+),)"))) << what;
        EXPECT_EQ(std::stoi(after[1]), std::stoi(before[1]) + 50 + std::stoi(paid[1])) << what;
      }
    } else {
      EXPECT_EQ(r.out.find("screen: menu tutorial"), std::string::npos) << what;
      EXPECT_NE(r.out.find("tutorial step 4"), std::string::npos) << what;
    }
    // A claimed gift waits for the next day: a gift met again (the day turned) is claimed, never
    // shown with nothing but its close.
    if (const size_t gift = r.out.find("screen: daily gift over the main menu: "); gift != std::string::npos) {
      const std::string line = r.out.substr(gift, r.out.find('\n', gift) - gift);
      EXPECT_NE(line.find("/ClaimBtn"), std::string::npos) << what;
    }
    std::smatch pressed, played;
    const bool chose = std::regex_search(
        r.out, pressed,
        std::regex(
            R"(campaign map: episode (\d+) .*, stage (\d+) '[^']*' pressed \((not yet won|\d stars, a replay)\))"));
    ASSERT_TRUE(chose) << what;
    if (r.out.find("screen: energy popup: ") != std::string::npos) {
      ++outOfEnergy;
      EXPECT_EQ(r.out.find("screen: battle"), std::string::npos) << what;
      EXPECT_NE(r.out.find("screen: main menu (E_LMainMenu)"), std::string::npos) << what;
      // No battle, so no chest of its: the run says so rather than that a battle earned none.
      EXPECT_NE(r.out.find("chest: none opened, no battle was played\n"), std::string::npos) << what;
      EXPECT_EQ(r.out.find("the battle earned"), std::string::npos) << what;
      continue;
    }
    // The battle plays the node pressed: its episode and stage.
    ASSERT_TRUE(std::regex_search(r.out, played, std::regex(R"(stage: main .* \(number (\d+)\), stage (\d+)/)")))
        << what;
    EXPECT_EQ(std::stoi(played[1]) + 1, std::stoi(pressed[1])) << what;
    EXPECT_EQ(played[2], pressed[2]) << what;
    EXPECT_NE(r.out.find("screen: end screen ("), std::string::npos) << what;
    EXPECT_NE(r.out.rfind("screen: main menu (E_LMainMenu"), r.out.find("screen: main menu (")) << what;
    if (!server.empty()) {
      EXPECT_NE(r.out.find("answer (server): "), std::string::npos) << "the server answers the result\n" << what;
    }
    ++battles;
    if (pressed[3] == "not yet won" && r.out.find("result: won") != std::string::npos) ++firstWins;
  }
  EXPECT_EQ(battles + outOfEnergy, 29);
  // The account went through more than its first stage.
  EXPECT_GE(firstWins, 2);
}

// Seconds since the epoch of a time the result writes ("2027-01-04T13:55:38.2700011Z").
double EpochSeconds(const std::string& iso) {
  std::tm tm{};
  std::istringstream in(iso);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  double fraction = 0;
  if (const size_t dot = iso.find('.'); dot != std::string::npos) fraction = std::stod("0" + iso.substr(dot, 8));
  return static_cast<double>(::timegm(&tm)) + fraction;
}

// A headless battle plays minutes of game time in seconds. What the account stamps meanwhile for
// later (the energy's refill clock, which the first energy spent from full starts) is on the
// system's clock, as a later run reads it; the battle's own time, which its result carries, is the
// game time it played.
TEST(ShoreholdProgram, ABattleStampsTheAccountOnTheSystemClockAndTimesItselfInGameTime) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-battle-clock-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ASSERT_EQ(Shorehold("--data " + data.string()).status, 0);
  const int64_t before = DateTime::SystemUtcNow().ticks;
  ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + (data / "out").string());
  const int64_t after = DateTime::SystemUtcNow().ticks;
  ASSERT_NE(battle.out.find("result: won"), std::string::npos) << battle.out;
  {
    Engine engine;
    Application::SetPersistentDataPath(data.string());
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetPaths();
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    auto energy = C_LocalDatabaseManager::NeedEnergy();
    ASSERT_TRUE(energy) << battle.out;
    const int64_t stamped = energy->LastTimeGetEnergy.Ticks();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after) << (stamped - after) / TimeSpan::TicksPerSecond << " s ahead of the system's clock";
  }
  C_LocalDatabaseManager::ResetState();
  // The last round began this far into the battle: the result's time is at least that.
  float lastRound = 0;
  const std::regex round(R"(round \d+/\d+: .*, game time ([0-9.]+) s)");
  for (auto it = std::sregex_iterator(battle.out.begin(), battle.out.end(), round); it != std::sregex_iterator(); ++it)
    lastRound = std::stof((*it)[1]);
  ASSERT_GT(lastRound, 10) << battle.out;
  std::ifstream in(data / "out" / "result.json");
  const nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(result.is_object() && result["request"].is_object()) << battle.out;
  const double played = EpochSeconds(result["request"].value("EndTimeUTC", "")) -
                        EpochSeconds(result["request"].value("StartTimeUTC", ""));
  EXPECT_GE(played, lastRound) << result["request"].dump();
  fs::remove_all(data);
}

// A main-mode battle of the program brings its bonus planes. The bot manager builds the battle's
// spare plane at the start and puts it away at once; a round whose kill goal earns planes sends
// its first one at its window's start, 20 s into the round (the first stage after the tutorial:
// its second round's goal of 4 earns one), and never two in the sky at a time.
TEST(ShoreholdProgram, AMainModeBattleSendsItsBonusPlanesFromTheRoundsWindow) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-bonus-planes-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ASSERT_EQ(Shorehold("--data " + data.string()).status, 0);
  ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + (data / "out").string());
  ASSERT_NE(battle.out.find("mode main"), std::string::npos) << battle.out;
  std::vector<double> roundStarts;
  std::vector<std::pair<double, int>> placed;  // (time, id) of each bonus plane's placement
  std::map<int, double> hidden;                // id -> when it last left the sky
  std::set<int> flying;
  std::ifstream in(data / "out" / "trace.jsonl");
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    const std::string ev = e.value("ev", "");
    const double t = e.value("t", 0.0);
    if (ev == "round" && e.value("state", "") == "start") roundStarts.push_back(t);
    if ((ev == "spawn" || ev == "reuse") && e.value("template", "") == BonusPlaneScene::kModel) {
      EXPECT_TRUE(flying.empty()) << "a second bonus plane placed at t " << t << "\n" << battle.out;
      placed.emplace_back(t, e["id"].get<int>());
      flying.insert(e["id"].get<int>());
    }
    if ((ev == "hide" || ev == "kill") && flying.erase(e.value("id", 0))) hidden[e["id"].get<int>()] = t;
  }
  ASSERT_FALSE(roundStarts.empty()) << battle.out;
  ASSERT_GE(placed.size(), 2u) << "the spare and a plane of the battle\n" << battle.out;
  // The spare: built before the first round and away in the same instant.
  EXPECT_LT(placed[0].first, roundStarts[0]) << battle.out;
  ASSERT_TRUE(hidden.count(placed[0].second)) << battle.out;
  EXPECT_EQ(hidden[placed[0].second], placed[0].first) << battle.out;
  // The first plane that flies comes 20 s into a round.
  const double first = placed[1].first;
  double roundStart = roundStarts[0];
  for (double s : roundStarts)
    if (s <= first) roundStart = s;
  EXPECT_NEAR(first - roundStart, 20, 0.05) << battle.out;
  fs::remove_all(data);
}

TEST(MainJob, ThirtyRunsOnOneFolderEndZeroAndPlayTheStagePressed) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-main-job-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ThirtyRunsOnOneFolder(data, "");
  fs::remove_all(data);
}

// The same thirty runs against the loopback game server on a fresh folder of its own.
TEST(MainJob, ThirtyRunsAgainstTheServerEndZeroAndPlayTheStagePressed) {
  const fs::path root = FreshServerRoot("shorehold-main-job-online-");
  {
    services_test::ServerProcess server(root / "server", services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
    ASSERT_TRUE(server.Running());
    ThirtyRunsOnOneFolder(root / "device", server.Url());
  }
  fs::remove_all(root);
}

// The main job, through the menus, and the battle command on the same folder play the same stage,
// and pay it as a first win unless the account has passed it: after the tutorial (which the
// on-device database counts as the first stage passed) the first episode's second stage, not yet
// won; on an account that has finished the campaign the last episode's last stage, replayed.
struct SameStage {
  const char* name;
  const char* seed;  // the seeding account's options, none: as the tutorial leaves it
  const char* episode;
  bool lastStage, replay;
};
constexpr SameStage kSameStages[] = {
    {"after the tutorial", "", "0", false, false},
    {"a finished campaign", " --campaign 4 3 --level 14 --exp 0 --turret 1 --turret-level 2", "3", true, true},
};

TEST(MainJob, TheMenusAndTheBattleCommandPlayTheSameStage) {
  for (const SameStage& c : kSameStages) {
    SCOPED_TRACE(c.name);
    const fs::path data = fs::temp_directory_path() / ("shorehold-main-job-stage-" + std::to_string(::getpid()));
    const fs::path copy = data.string() + "-command";
    fs::remove_all(data);
    fs::remove_all(copy);
    ASSERT_EQ(Shorehold("--data " + data.string()).status, 0);
    if (*c.seed) {
      ProgramRun seed = RunProgram(SHOREHOLD_SEED_ACCOUNT, data.string() + c.seed);
      ASSERT_EQ(seed.status, 0) << seed.out;
    }
    // Each on the account as it stands, before the other's battle moves it on.
    fs::copy(data, copy, fs::copy_options::recursive);
    const std::regex stage(R"(stage: main (.*) \(number (\d+)\), stage (\d+)/(\d+), levels [^,\n]*(, a replay)?)");
    std::smatch menus, command;
    ProgramRun job = Shorehold("--data " + data.string());
    ASSERT_TRUE(std::regex_search(job.out, menus, stage)) << job.out;
    ProgramRun battle = Shorehold("battle --data " + copy.string());
    ASSERT_TRUE(std::regex_search(battle.out, command, stage)) << battle.out;
    EXPECT_EQ(menus.str(), command.str()) << job.out << battle.out;
    EXPECT_EQ(command[2], c.episode) << battle.out;
    EXPECT_EQ(command[3] == command[4], c.lastStage) << battle.out;
    if (!c.lastStage) {
      EXPECT_EQ(command[3], "2") << battle.out;
    }
    EXPECT_EQ(command[5].matched, c.replay) << battle.out;
    EXPECT_NE(job.out.find(c.replay ? "stars, a replay)" : "(not yet won)"), std::string::npos) << job.out;
    fs::remove_all(data);
    fs::remove_all(copy);
  }
}

// An account that keeps losing the rail yard's first stage with the starting nest: the third
// defeat's end screen offers the turret tutorial, which the road reads, accepts and leaves by its
// Home; over the main menu it follows each hint to the nest's cash upgrade, which stands timed
// (the account is short of the gold that finishes it now), back out and to the fight. The
// tutorial is then done: the next defeat, with the upgrade still standing, does not offer it.
TEST(MainJob, TheRoadFollowsTheTurretTutorialToTheNestsUpgrade) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-main-job-turret-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ASSERT_EQ(Shorehold("--data " + data.string()).status, 0);
  ProgramRun seed = RunProgram(SHOREHOLD_SEED_ACCOUNT, data.string() + " --campaign 2 3 --level 8");
  ASSERT_EQ(seed.status, 0) << seed.out;
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE(run);
    ProgramRun job = Shorehold("--data " + data.string());
    ASSERT_EQ(job.status, 0) << job.out;
    EXPECT_NE(job.out.find("stage 1 'RAIL YARD 1' pressed"), std::string::npos) << job.out;
    EXPECT_NE(job.out.find("result: lost"), std::string::npos) << job.out;
    if (run != 3) {
      EXPECT_EQ(job.out.find("turret tutorial"), std::string::npos) << job.out;
      EXPECT_NE(job.out.find("screen: end screen (lost): main menu\n"), std::string::npos) << job.out;
      continue;
    }
    size_t at = 0;
    for (const char* line :
         {"screen: turret tutorial over the end screen (lost): 'This stage needs a stronger turret.", "': OK\n",
          "screen: turret tutorial over the end screen (lost): 'Go back to the main menu and open the Arsenal",
          "': Home\n", "screen: turret tutorial over E_LMainMenu: 'Arsenal': layer:E_LTutorialTurret/Menu/ArsenalBtn\n",
          "screen: turret tutorial over E_LArsenal_New: 'Upgrade your turret': layer:E_LArsenal_New/",
          "/UpgradeButton\n",
          "screen: turret tutorial over E_LArsenalTurret_New: 'Upgrade with cash': layer:E_LArsenalTurret_New/",
          "/CashUpgrade\n",
          // The finish-now price counts the minutes that stand on the system's clock: read a
          // fraction of a second after the upgrade, the last one may no longer be whole.
          "screen: turret screen: the upgrade stands in 00:", ", finish now '", " GOLD', the account has 10 gold\n",
          "screen: turret screen: short of gold to finish now: playing on with the level below\n",
          "screen: turret tutorial over E_LArsenalTurret_New: 'Go back to the main menu': bar:CloseBtn\n",
          "screen: turret tutorial over E_LArsenal_New: 'Go back to the main menu': bar:CloseBtn\n",
          "screen: turret tutorial over E_LMainMenu: 'Your turret is ready. Let's fight!': "
          "layer:E_LTutorialTurret/Menu/LetFightBtn\n",
          "screen: turret tutorial ended (E_LMainMenu > E_LCampaign)\n", "screen: main menu (E_LMainMenu)\n",
          "main menu: gold 10, cash 2,129\n"}) {
      const size_t next = job.out.find(line, at);
      ASSERT_NE(next, std::string::npos) << line << "\n" << job.out;
      at = next;
    }
    // The end screen's own button lies under the tutorial's dim: the road never pressed it.
    EXPECT_EQ(job.out.find("screen: end screen (lost): main menu"), std::string::npos) << job.out;
  }
  fs::remove_all(data);
}

// The paths of the calls the data folder's call queue holds, each as often as it is queued.
static std::multiset<std::string> QueuedCalls(const fs::path& data) {
  const std::vector<std::string> calls = app_test::QueuedCalls(data);
  return std::multiset<std::string>(calls.begin(), calls.end());
}

// An account with calls queued offline (the day's gift, a battle's result) started against a
// server that cannot be reached: the replay of the queue before each of the menus' calls fails
// every time, and still the menus take the player's presses and the road plays its battle. What
// was queued stays queued for a replay that reaches the server, with the new battle's result.
TEST(MainJob, AReplayThatCannotReachTheServerLeavesTheMenusToThePlayer) {
  const fs::path data = fs::temp_directory_path() / ("shorehold-main-job-unreachable-" + std::to_string(::getpid()));
  fs::remove_all(data);
  ProgramRun seed = RunProgram(SHOREHOLD_SEED_ACCOUNT, data.string() + " 1 20 --tutorial-step 1000");
  ASSERT_EQ(seed.status, 0) << seed.out;
  ProgramRun offline = Shorehold("--data " + data.string());
  ASSERT_EQ(offline.status, 0) << offline.out;
  const std::multiset<std::string> queued = QueuedCalls(data);
  const std::string result = "api/battle/reward/SendBattleResult/";
  ASSERT_EQ(queued.count(result), 1u) << offline.out;
  ProgramRun run = Shorehold("--data " + data.string() + " --server http://127.0.0.1:9/ --seconds 120");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string out = WithoutWarnings(run.out);
  EXPECT_NE(out.find("screen: end screen ("), std::string::npos) << run.out;
  EXPECT_NE(out.find("result: kept for replay to the server"), std::string::npos) << run.out;
  const std::multiset<std::string> after = QueuedCalls(data);
  for (const std::string& call : queued) EXPECT_GE(after.count(call), queued.count(call)) << call;
  EXPECT_EQ(after.count(result), 2u);
  fs::remove_all(data);
}

// The shorehold program: the game's cold start, headless, on the frame clock. It runs the
// version check, the content check, the configuration, the API initialisation and the account
// load in a data folder, offline against the on-device database or against a game server, and
// prints each step, the download progress, where the start-up routes and the loaded account.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "services/data/C_DataManager.h"
#include "services/startup/HeadlessStartup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

void Usage(std::ostream& os) {
  os << "usage: shorehold [--data DIR] [--server URL] [--seconds N]\n"
        "       shorehold --help | --version\n"
        "Runs the game's start-up headless and prints each step, where it routes and the account.\n"
        "  --data DIR    the persistent data folder (made when missing; default: a fresh temporary\n"
        "                folder, removed at exit)\n"
        "  --server URL  play against the game server at URL (default: offline, against the\n"
        "                on-device database with the packaged configuration)\n"
        "  --seconds N   give up when the start-up has not routed after N seconds of game time\n"
        "                (default 600)\n"
        "  --version     print the version\n"
        "  --help        print this help\n"
        "Exit status: 0 routed, 1 the start-up stopped or gave up, 2 bad usage.\n";
}

struct Options {
  std::string dataDir;
  std::string server;
  float seconds = 600.0f;
};

struct UsageError {
  std::string message;
};

Options Parse(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--data") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw UsageError{"--data needs a folder"};
    } else if (a == "--server") {
      o.server = value();
      if (o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0)
        throw UsageError{"--server needs an http:// or https:// address, not '" + o.server + "'"};
      if (o.server.back() != '/') o.server += '/';
    } else if (a == "--seconds") {
      const std::string& v = value();
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(s > 0) || s > 1e6)
        throw UsageError{"--seconds needs a number of seconds above 0, not '" + v + "'"};
      o.seconds = float(s);
    } else {
      throw UsageError{"unknown option '" + a + "'"};
    }
  }
  return o;
}

// The packaged configuration sits in data/ beside the program's own folder.
fs::path PackagedDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path().parent_path() / "data";
    if (fs::exists(beside / "shared_data.bytes")) return beside;
  }
  return fs::path(SHOREHOLD_PACKAGED_DATA_DIR);
}

std::string Text(const Str& s) { return s.ValueOr(""); }

void PrintAccount(std::ostream& out) {
  auto account = C_DataManager::GetAccountData();
  if (!account || !account->AccountInfo) {
    out << "account: none loaded\n";
    return;
  }
  const auto& a = account->AccountInfo;
  out << "account: " << (a->AccountID.IsNullOrEmpty() ? "(no id yet)" : Text(a->AccountID)) << " (name '"
      << Text(a->NickName) << "', region '" << Text(a->Region) << "', level " << a->Level << ", exp " << a->Exp
      << ", tutorial step " << a->TutStep << ", gold " << a->Gold << ", cash " << a->Cash << ", weapons "
      << (account->WeaponInfos ? account->WeaponInfos->size() : 0) << ")\n";
}

int Run(const Options& options) {
  std::optional<fs::path> fresh;
  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "shorehold-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "shorehold: cannot make a temporary data folder: " << std::strerror(errno) << "\n";
      return kExitStopped;
    }
    fresh = pattern;
    dataDir = pattern;
  } else {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
      std::cerr << "shorehold: " << dataDir << ": not a usable folder" << (ec ? ": " + ec.message() : "") << "\n";
      return kExitStopped;
    }
  }
  fs::path packaged = PackagedDir();
  if (!fs::exists(packaged / "shared_data.bytes")) {
    std::cerr << "shorehold: the packaged configuration is missing (" << packaged.string() << ")\n";
    return kExitStopped;
  }

  std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
  std::cout << "data folder: " << fs::absolute(dataDir).string() << (fresh ? " (fresh)" : "") << "\n";
  std::cout << "mode: " << (options.server.empty() ? "offline, on-device database" : "online, " + options.server)
            << "\n";

  int status = 0;
  {
    Engine engine;
    Workers::SetDeterministic(true);
    HeadlessStartup startup({dataDir, packaged.string(), options.server});
    startup.Start();
    std::string lastSub;
    size_t logged = 0;
    auto stamp = [&] {
      std::ostringstream s;
      s << "[" << std::fixed << std::setprecision(2) << std::setw(7) << Time::TimeSinceStart() << " s] ";
      return s.str();
    };
    auto report = [&] {
      const auto& d = *startup.download;
      std::string sub = Text(d.TextProgressSub);
      if (d.downloading && !sub.empty() && sub != lastSub)
        std::cout << stamp() << "download: " << sub << " (" << Text(d.TextFileSizeSub) << ")\n";
      lastSub = sub;
      for (; logged < startup.router.log.size(); ++logged) {
        const auto& e = startup.router.log[logged];
        if (e.kind == StartupRouter::Kind::Step) std::cout << stamp() << e.what << "\n";
        if (e.kind == StartupRouter::Kind::Route) std::cout << stamp() << "route: " << e.what << "\n";
        if (e.kind == StartupRouter::Kind::Dialog) std::cout << stamp() << "dialog: " << e.what << "\n";
      }
    };
    while (!startup.Finished() && Time::TimeSinceStart() < options.seconds) {
      engine.Step();
      report();
      // Nobody sits at a headless run: a dialog's button is pressed at once.
      if (startup.router.lastDialogAction) {
        StartupRouter::Action press = startup.router.lastDialogAction;
        startup.router.lastDialogAction = StartupRouter::Action();
        press();
      }
    }
    // The frame that routed also closes the layer.
    engine.Step();
    report();
    if (!startup.router.route.empty()) {
      const auto& player = Config::PlayerData;
      std::cout << "routed to: " << startup.router.route;
      if (startup.router.route == "first battle" && player)
        std::cout << " (mode " << int(player->ModeType) << (player->IsTutorialMode() ? ", tutorial" : "") << ", map "
                  << Text(player->MapName) << ")";
      std::cout << "\n";
      PrintAccount(std::cout);
    } else if (startup.router.stopped) {
      std::cerr << "shorehold: the start-up stopped"
                << (startup.router.log.empty() ? std::string() : ": " + startup.router.log.back().what) << "\n";
      status = kExitStopped;
    } else {
      std::cerr << "shorehold: the start-up did not route within " << options.seconds << " s of game time"
                << (startup.router.log.empty() ? std::string() : " (last: " + startup.router.log.back().what + ")")
                << "\n";
      status = kExitStopped;
    }
    startup.Quit();
    Workers::SetDeterministic(false);
  }
  if (fresh) {
    std::error_code ec;
    fs::remove_all(*fresh, ec);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    Usage(std::cout);
    return 0;
  }
  Options options;
  try {
    options = Parse(args);
  } catch (const UsageError& e) {
    std::cerr << "shorehold: " << e.message << "\n";
    Usage(std::cerr);
    return kExitUsage;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "shorehold: " << e.what() << "\n";
    return kExitStopped;
  }
}

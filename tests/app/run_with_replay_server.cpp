// Runs one command beside a loopback game server, a loopback content mirror and a loopback
// realtime hub of its own, as a deployment stands them up:
//  - the server starts on DIR/server (emptied first) with the device clock at the current time and
//    serves the packaged configuration; the command finds its address in SHOREHOLD_TEST_SERVER;
//  - the mirror serves DIR/mirror (emptied first) at the address in SHOREHOLD_TEST_MIRROR (the
//    root a device takes with --mirror). It publishes newer content than the device carries: the
//    content manifest names a newer shared configuration, the packaged one with the hub's address
//    as its chat address, and the packaged battle configuration, both fetched from this mirror;
//  - the hub takes the game's realtime connections at that chat address;
//  - the country look-up service a device asks its country code of answers "VN" beside the
//    mirror, at the address in SHOREHOLD_REGION_LOOKUP_URL (where the program looks for it).
// The command's exit status is this program's; the four end with it. With --mail FILE, the
// server's mailbox starts with the reward mails of FILE (a JSON list, as the server reads its
// mailbox.json); with --records FILE, it answers the offers, boards and friends of FILE (as it
// reads its records.json). With --sign-in-elsewhere SECONDS, SECONDS after the game tells the
// hub that it is in a main-mode battle, another device of its account signs in: the hub tells the
// game's connection so, as it relays a device's sign-in notice to the account's other
// connections (once per battle). With --unavailable-once PATH (given as often as wanted), the
// server answers the next call to the API path PATH ("api/weapon/BuyWeapon/") with 503 Service
// Unavailable, once for each time the option names it; with --outage LINE, it answers as that line
// of its outages.txt says (ReplayServer.cpp: "hold * always", "503 api/weapon/BuyWeapon/ always" ...).
// With --server-data FOLDER, the server starts on a copy of FOLDER (the data folder a server of
// an earlier run left) instead of an empty one.
// Usage: run_with_replay_server [--mail FILE] [--records FILE] [--sign-in-elsewhere SECONDS]
//        [--unavailable-once PATH]... [--outage LINE]... [--server-data FOLDER] DIR COMMAND [ARG...]
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "tests/services/ServerProcess.h"
#include "tests/social/TestHub.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kCountryPath = "/country";
constexpr const char* kCountry = "VN";
using Korvane::ConfigData::GameConfig;
using Korvane::ConfigData::Models::MetaFileCollection;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  if (!bytes) throw std::runtime_error("nothing to write to " + path.string());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Publishes the content on the mirror at `root` (its files in `folder`): the manifest where the
// device looks for it, and the two configuration files it names, one version past the packaged
// ones, where the device's download fetches them.
void Publish(const fs::path& folder, const std::string& root, const std::string& chatAddress) {
  const fs::path packaged = SHOREHOLD_PACKAGED_DATA_DIR;
  Array<Str> roots = NewArray<Str>();
  roots->push_back(Str(root));
  Config::SetContentMirrors(roots);
  const std::string manifestUrl = (*Config::UrlAsset)[0].ValueOr("");
  // The manifest sits in its platform's folder, under the content root the files are named from.
  const fs::path manifestPath = manifestUrl.substr(root.size());
  const fs::path platformDir = folder / manifestPath.relative_path().parent_path();
  const std::string contentRoot = root + manifestPath.parent_path().parent_path().string();
  fs::create_directories(platformDir);

  auto shared = ConfigDataProtobufSerializer::Deserialize<Ref<GameConfig>>(
      ReadFile(packaged / Config::NameFileSharedData.Value()));
  if (!shared || !shared->ConnectionConfig) throw std::runtime_error("the packaged shared data has no connection");
  shared->ConnectionConfig->ChatAddress = Str(chatAddress);
  WriteFile(platformDir / Config::NameFileSharedData.Value(), ConfigDataProtobufSerializer::Serialize(shared));
  fs::copy_file(packaged / Config::NameFileBattleData.Value(), platformDir / Config::NameFileBattleData.Value(),
                fs::copy_options::overwrite_existing);

  auto manifest = ConfigDataProtobufSerializer::Deserialize<Ref<MetaFileCollection>>(
      ReadFile(packaged / Config::NameFileMetaData.Value()));
  if (!manifest || !manifest->MetaFiles) throw std::runtime_error("the packaged manifest lists nothing");
  for (const auto& file : *manifest->MetaFiles) {
    if (!file) continue;
    const bool isShared = file->Name == Config::NameFileSharedData;
    if (!isShared && file->Name != Config::NameFileBattleData) continue;
    if (isShared) ++file->Version;
    file->UrlBackups = NewArray<Str>();
    file->UrlBackups->push_back(Str(contentRoot));
    file->Size = static_cast<int32_t>(fs::file_size(platformDir / file->Name.Value()));
  }
  WriteFile(platformDir / Config::NameFileMetaData.Value(), ConfigDataProtobufSerializer::Serialize(manifest));
}

}  // namespace

// Watches the hub for the game's position reports: SECONDS after a report of a main-mode battle
// (position 0) that no other report has followed, the hub tells that account's connection that
// another device of the account has signed in.
class SignInElsewhere {
 public:
  SignInElsewhere(social_test::TestHub& hub, double seconds) : hub_(hub), seconds_(seconds) {
    thread_ = std::thread([this] { Run(); });
  }
  ~SignInElsewhere() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    using Clock = std::chrono::steady_clock;
    // Per account: how many position reports were seen, and since when the last one stands.
    std::map<std::string, std::pair<size_t, Clock::time_point>> seen;
    std::map<std::string, size_t> told;
    while (!stop_) {
      std::set<std::string> users;
      for (const auto& r : hub_.Requests())
        if (auto u = r.headers.find("username"); u != r.headers.end() && !u->second.empty()) users.insert(u->second);
      for (const std::string& user : users) {
        size_t reports = 0;
        bool inBattle = false;
        for (const std::string& frame : hub_.Invocations(user)) {
          if (frame.find("\"M\":\"SendPosition\"") == std::string::npos) continue;
          ++reports;
          inBattle = frame.find("\"A\":[0]") != std::string::npos;
        }
        auto& [count, since] = seen[user];
        if (reports != count) {
          count = reports;
          since = Clock::now();
        }
        if (!inBattle || told[user] == reports || !hub_.Connected(user)) continue;
        if (Clock::now() - since < std::chrono::duration<double>(seconds_)) continue;
        told[user] = reports;
        hub_.Push(user, "ReceivePrivateMessage", "[12,\"" + user + "\",\"another-device\"]");
        std::cerr << "run_with_replay_server: another device of " << user << " signed in" << std::endl;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  social_test::TestHub& hub_;
  const double seconds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

int main(int argc, char** argv) {
  fs::path mail, records, serverData;
  double signInElsewhere = -1;
  std::vector<std::string> outages;
  while (argc >= 3) {
    const std::string option = argv[1];
    if (option == "--mail" || option == "--records") {
      (option == "--mail" ? mail : records) = argv[2];
    } else if (option == "--unavailable-once" || option == "--outage") {
      outages.emplace_back(argv[2]);
    } else if (option == "--server-data") {
      serverData = argv[2];
    } else if (option == "--sign-in-elsewhere") {
      try {
        signInElsewhere = std::stod(argv[2]);
      } catch (const std::exception&) {
      }
      if (!(signInElsewhere >= 0)) {
        std::cerr << "run_with_replay_server: --sign-in-elsewhere takes a number of seconds, not " << argv[2] << "\n";
        return 2;
      }
    } else {
      break;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc < 3) {
    std::cerr << "usage: run_with_replay_server [--mail FILE] [--records FILE] [--sign-in-elsewhere SECONDS] "
                 "[--unavailable-once PATH]... [--outage LINE]... [--server-data FOLDER] DIR COMMAND [ARG...]\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]) / "server", content = fs::absolute(argv[1]) / "mirror";
  std::error_code ec;
  for (const fs::path& f : {folder, content}) {
    fs::remove_all(f, ec);
    fs::create_directories(f, ec);
  }
  if (!ec && !serverData.empty()) fs::copy(serverData, folder, fs::copy_options::recursive, ec);
  if (!ec && !mail.empty()) fs::copy_file(mail, folder / "mailbox.json", fs::copy_options::overwrite_existing, ec);
  if (!ec && !records.empty())
    fs::copy_file(records, folder / "records.json", fs::copy_options::overwrite_existing, ec);
  if (!ec && !outages.empty()) {
    std::ofstream list(folder / "outages.txt");
    for (const std::string& line : outages) list << line << "\n";
    if (!list) ec = std::make_error_code(std::errc::io_error);
  }
  if (ec) {
    std::cerr << "run_with_replay_server: " << folder.string() << ": " << ec.message() << "\n";
    return 2;
  }
  social_test::TestHub hub;
  httplib::Server mirror;
  if (!mirror.set_mount_point("/", content.string())) {
    std::cerr << "run_with_replay_server: the mirror cannot serve " << content.string() << "\n";
    return 2;
  }
  // The device reads the look-up's answer as it comes (undecoded): a type the server library
  // leaves uncompressed.
  mirror.Get(kCountryPath, [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kCountry, "application/octet-stream");
  });
  const int mirrorPort = mirror.bind_to_any_port("127.0.0.1");
  if (mirrorPort <= 0) {
    std::cerr << "run_with_replay_server: the content mirror did not start\n";
    return 2;
  }
  const std::string mirrorRoot = "http://127.0.0.1:" + std::to_string(mirrorPort);
  try {
    Publish(content, mirrorRoot, hub.Address());
  } catch (const std::exception& e) {
    std::cerr << "run_with_replay_server: the mirror's content: " << e.what() << "\n";
    return 2;
  }
  std::thread serving([&mirror] { mirror.listen_after_bind(); });
  std::unique_ptr<SignInElsewhere> elsewhere;
  if (signInElsewhere >= 0) elsewhere = std::make_unique<SignInElsewhere>(hub, signInElsewhere);
  int status = 2;
  {
    services_test::ServerProcess server(folder, services_test::TicksNow(), SHOREHOLD_PACKAGED_DATA_DIR);
    if (!server.Running()) {
      std::cerr << "run_with_replay_server: the game server did not start\n";
    } else {
      ::setenv("SHOREHOLD_TEST_SERVER", server.Url().c_str(), 1);
      ::setenv("SHOREHOLD_TEST_MIRROR", (mirrorRoot + "/").c_str(), 1);
      ::setenv("SHOREHOLD_REGION_LOOKUP_URL", (mirrorRoot + kCountryPath).c_str(), 1);
      std::vector<char*> command(argv + 2, argv + argc);
      command.push_back(nullptr);
      pid_t pid = -1;
      if (posix_spawnp(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0) {
        std::cerr << "run_with_replay_server: cannot run " << command[0] << "\n";
      } else if (int waited = 0; ::waitpid(pid, &waited, 0) == pid) {
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 1;
      }
    }
  }
  elsewhere.reset();
  mirror.stop();
  serving.join();
  return status;
}

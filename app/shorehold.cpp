// The shorehold program: the game's cold start, headless, on the frame clock. It runs the
// version check, the content check, the configuration, the API initialisation and the account
// load in a data folder through the menus' download-data screen and router, offline against the
// on-device database or against a game server, and prints each step, the download progress,
// where the start-up routes and the loaded account.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/EnemyModelsSource.h"
#include "app/MenuRoad.h"
#include "app/ProgramMenus.h"
#include "app/ProgramScreens.h"
#include "battle/scene/HeadlessBattle.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/DataFolderRun.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "meta/shop/Chests.h"
#include "services/RequestResponeHandler.h"
#include "services/SignInNotices.h"
#include "services/api/C_ApiManager.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/offline/SaveFileFormat.h"
#include "ui/headless/ColdStartRun.h"
#include "ui/headless/MenuDriver.h"
#include "ui/headless/MenuScript.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupChestReward.h"

namespace fs = std::filesystem;

// The help text, app/usage.txt, which scripts/run prints as it stands without building the program.
extern const char* const kShoreholdUsage;

namespace {

constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;
// A dialog that comes back this many times in a row is not answered again: pressing its button
// did not help, so the run stops instead of looping.
constexpr int kDialogRepeats = 3;

void Usage(std::ostream& os) { os << kShoreholdUsage; }

// Writes warnings and errors to stderr as the engine does, and keeps the last error for the line
// that says why a run stopped.
struct ErrorLog {
  struct Shared {
    std::mutex m;
    std::string last;
    // Every error and warning reported, and whether one reported before is left out.
    std::set<std::string> seen;
    bool dropRepeats = false;
  };
  static constexpr size_t kMaxSeen = 1000;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();

  void operator()(LogLevel level, const std::string& message) const {
    if (level == LogLevel::Info) return;
    std::lock_guard lock(shared->m);
    const bool before = shared->seen.count(message) > 0;
    if (before && shared->dropRepeats) return;
    if (!before && shared->seen.size() < kMaxSeen) shared->seen.insert(message);
    if (level != LogLevel::Warning) shared->last = message;
    // One insertion per line: lines of other threads cannot land inside it.
    std::cerr << std::string(level == LogLevel::Warning ? "[warning] " : "[error] ") + message + "\n";
  }
  std::string Last() const {
    std::lock_guard lock(shared->m);
    return shared->last;
  }
};

// The closing line of a failed online start-up. Its dialogs are generic, so this says what the
// server did: the last call that failed on the wire (telemetry posts left out), or else the last
// error.
// `earlier` is the failure known before the step began: it is not this step's cause. With
// errorFirst the last error comes first (a refusal is an answer, not a failure on the wire).
// False when there was nothing to say.
bool SayWhyTheServerFailed(const std::string& server, const ErrorLog& errors, const char* step = "the start-up",
                           const std::string& earlier = "", bool errorFirst = false) {
  if (server.empty()) return false;
  std::string cause = RequestResponeHandler::LastFailure();
  if (cause.empty() || cause == earlier || (errorFirst && !errors.Last().empty())) cause = errors.Last();
  if (cause.empty()) return false;
  // One insertion: the workers' warning lines still being written cannot land inside it.
  std::cerr << "shorehold: the server " + server + " failed " + step + ": " + cause + "\n";
  return true;
}

// The wall clock beside the frame loop, which a stalled server holds up for a whole request
// time-out: every 5 s without news it says what the run waits for, and at the limit it ends the
// run. The lines of the run and of the watch share one lock.
class WallWatch {
 public:
  WallWatch(std::string server, double limit, ErrorLog errors)
      : server_(std::move(server)), limit_(limit), errors_(std::move(errors)), thread_(&WallWatch::Run, this) {}
  ~WallWatch() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  WallWatch(const WallWatch&) = delete;
  WallWatch& operator=(const WallWatch&) = delete;

  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  // One line of the run, stamped with game and wall time.
  void Say(const std::string& line) {
    std::lock_guard lock(m_);
    std::cout << Stamp(Time::TimeSinceStart()) << line << std::endl;
    news_ = Clock::now();
  }

 private:
  using Clock = std::chrono::steady_clock;

  // Game time is the main thread's: the watch's own lines show the wall clock alone.
  std::string Stamp(std::optional<double> gameSeconds = std::nullopt) const {
    std::ostringstream s;
    s << "[" << std::fixed << std::setprecision(2) << std::setw(7);
    if (gameSeconds)
      s << *gameSeconds << " s";
    else
      s << "-"
        << "  ";
    s << ", wall " << std::setw(6) << Seconds() << " s] ";
    return s.str();
  }
  void Run() {
    std::unique_lock lock(m_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(250));
      if (done_) break;
      if (Seconds() >= limit_) {
        std::cout.flush();
        std::cerr << "shorehold: the start-up did not route within " << limit_ << " s (wall clock)" << std::endl;
        SayWhyTheServerFailed(server_, errors_);
        std::_Exit(kExitStopped);
      }
      if (!server_.empty() && Clock::now() - news_ >= std::chrono::seconds(5)) {
        std::cout << Stamp() << "waiting for " << server_ << " (" << static_cast<int>(Seconds()) << " s)" << std::endl;
        news_ = Clock::now();
      }
    }
  }

  std::string server_;
  double limit_;
  ErrorLog errors_;
  Clock::time_point start_ = Clock::now(), news_ = start_;
  std::mutex m_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

constexpr size_t kMaxMirrors = 8;

struct Options {
  std::string dataDir;
  std::string server;
  std::vector<std::string> mirrors;
  float seconds = 600.0f;
  std::string uiScript;
  std::string snapDir;
  // The display the menus are laid out for; zero keeps the default.
  int32_t displayWidth = 0, displayHeight = 0;
  bool coldStart = false;
  // The battle after the start-up (the battle command sets its own choices).
  bool battleCommand = false;
  std::string map, mode = "main", outDir;
  std::optional<uint64_t> seed;  // none: the battle's number on the data folder
  int32_t turret = 0;
  float at = -1;
};

// "WIDTHxHEIGHT" in whole pixels, each from 320 to 8192.
bool ParseDisplay(const std::string& v, int32_t& width, int32_t& height) {
  const char* const last = v.data() + v.size();
  int32_t w = 0, h = 0;
  auto [afterWidth, widthError] = std::from_chars(v.data(), last, w);
  if (widthError != std::errc() || afterWidth == last || *afterWidth != 'x') return false;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, last, h);
  if (heightError != std::errc() || afterHeight != last) return false;
  if (w < 320 || w > 8192 || h < 320 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

struct UsageError {
  std::string message;
};

// An http:// or https:// address that names a host ("http://" alone, or "http:///x", names none).
bool HasHost(const std::string& address) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string_view s(scheme);
    if (address.rfind(s, 0) != 0) continue;
    const size_t end = address.find_first_of("/?#", s.size());
    const std::string authority = address.substr(s.size(), end == std::string::npos ? end : end - s.size());
    const size_t at = authority.rfind('@');
    const std::string host = authority.substr(at == std::string::npos ? 0 : at + 1);
    return !host.empty() && host[0] != ':';
  }
  return false;
}

Options Parse(const std::vector<std::string>& args) {
  Options o;
  size_t first = 0;
  if (!args.empty() && args[0] == "battle") {
    o.battleCommand = true;
    first = 1;
  }
  for (size_t i = first; i < args.size(); ++i) {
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
      if (!HasHost(o.server))
        throw UsageError{"--server needs an http:// or https:// address with a host, not '" + o.server + "'"};
      if (o.server.back() != '/') o.server += '/';
    } else if (a == "--mirror") {
      std::string mirror = value();
      if (!HasHost(mirror))
        throw UsageError{"--mirror needs an http:// or https:// address with a host, not '" + mirror + "'"};
      if (o.mirrors.size() == kMaxMirrors) throw UsageError{"--mirror can be given at most eight times"};
      o.mirrors.push_back(mirror);
    } else if (a == "--ui") {
      o.uiScript = value();
      if (o.uiScript.empty()) throw UsageError{"--ui needs a script"};
    } else if (a == "--cold") {
      o.coldStart = true;
    } else if (a == "--snap") {
      o.snapDir = value();
      if (o.snapDir.empty()) throw UsageError{"--snap needs a folder"};
    } else if (a == "--display") {
      const std::string& v = value();
      if (!ParseDisplay(v, o.displayWidth, o.displayHeight))
        throw UsageError{"--display needs a width and a height from 320 to 8192 pixels, as 1440x1080, not '" + v + "'"};
    } else if (a == "--seconds") {
      const std::string& v = value();
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(s > 0) || s > 1e6)
        throw UsageError{"--seconds needs a number of seconds above 0, not '" + v + "'"};
      o.seconds = float(s);
    } else if (o.battleCommand && a == "--map") {
      o.map = value();
      if (o.map.empty()) throw UsageError{"--map needs a map name"};
    } else if (o.battleCommand && a == "--mode") {
      o.mode = value();
      if (o.mode != "main" && o.mode != "rank" && o.mode != "trial" && o.mode != "boss")
        throw UsageError{"--mode needs main, rank, trial or boss, not '" + o.mode + "'"};
    } else if (o.battleCommand && a == "--seed") {
      const std::string& v = value();
      char* end = nullptr;
      errno = 0;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != '\0' || !std::isdigit(static_cast<unsigned char>(v[0])))
        throw UsageError{"--seed needs a whole number, not '" + v + "'"};
      // strtoull gives its largest value for a number past it: a different battle than asked for.
      if (errno == ERANGE)
        throw UsageError{"--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'"};
      o.seed = n;
    } else if (o.battleCommand && a == "--turret") {
      const std::string& v = value();
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != '\0' || n < 1 || n > 1000000)
        throw UsageError{"--turret needs a turret id above 0, not '" + v + "'"};
      o.turret = static_cast<int32_t>(n);
    } else if (o.battleCommand && a == "--at") {
      const std::string& v = value();
      char* end = nullptr;
      double t = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(t >= 0) || t > 1e6)
        throw UsageError{"--at needs a game second, not '" + v + "'"};
      o.at = float(t);
    } else if (o.battleCommand && a == "--out") {
      o.outDir = value();
      if (o.outDir.empty()) throw UsageError{"--out needs a folder"};
    } else {
      throw UsageError{"unknown option '" + a + "'"};
    }
  }
  if (o.battleCommand && !o.uiScript.empty()) throw UsageError{"battle and --ui do not go together"};
  if (!o.snapDir.empty() && o.uiScript.empty()) throw UsageError{"--snap goes with --ui"};
  if (o.coldStart && o.uiScript.empty()) throw UsageError{"--cold goes with --ui"};
  if (o.displayWidth > 0 && o.uiScript.empty()) throw UsageError{"--display goes with --ui"};
  // The menus booted as after a battle download nothing: only their cold start asks a mirror.
  if (!o.mirrors.empty() && !o.uiScript.empty() && !o.coldStart)
    throw UsageError{"--mirror with --ui goes with --cold"};
  return o;
}

// Plays the battle after the start-up has routed with an account; the files go to the chosen
// folder, else to "battle" in the data folder.
// An account in the tutorial plays the tutorial battle, unless the battle command chose its own.
HeadlessBattle::Options BattleOptions(const Options& options, const std::string& dataDir, bool tutorial) {
  HeadlessBattle::Options battle;
  battle.map = options.map;
  battle.mode = tutorial ? "tutorial" : options.mode;
  battle.seed = options.seed;
  battle.turret = options.turret;
  battle.online = !options.server.empty();
  battle.outDir = options.outDir;
  battle.pictureAt = options.at;
  battle.gameOverPicture = true;
  if (battle.outDir.empty()) {
    // Inside the data folder the battle's files are held to it as the saves are.
    battle.outWithin = dataDir;
    battle.outDir = (fs::path(dataDir) / "battle").string();
  }
  return battle;
}

int PlayBattle(const Options& options, const std::string& dataDir, bool tutorial, const ErrorLog& errors,
               std::string& outDir, std::string& outWithin) {
  HeadlessBattle::Options battle = BattleOptions(options, dataDir, tutorial);
  // The battle command plays the account's battle by the rules the menus' Play keeps.
  battle.accountRules = options.battleCommand;
  const std::string earlier = RequestResponeHandler::LastFailure();
  outDir = battle.outDir;
  outWithin = battle.outWithin;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(battle, std::cout);
  // A result the server did not take ends the run on its dialog's generic text: say what it did.
  // A battle that sent none (stopped before its end) has no answer to explain.
  if (outcome.resultSent && !outcome.sent)
    SayWhyTheServerFailed(options.server, errors, "the battle's result", earlier, true);
  if (!outcome.error.empty()) {
    std::cerr << "shorehold: " << outcome.error << "\n";
    return kExitStopped;
  }
  return HeadlessBattle::ExitStatus(outcome);
}

// The packaged files sit in data/ beside the program's own folder, and nowhere else: a copy
// found elsewhere (a build tree) may belong to another version.
fs::path PackagedDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("the program's own folder cannot be found: " + ec.message());
  return exe.parent_path().parent_path() / "data";
}

// The packaged files every run reads.
constexpr const char* kPackagedFiles[] = {"shared_data.bytes", "battle_data.bytes", "meta_collection.bytes",
                                          "localization.tsv"};

std::string Text(const Str& s) { return s.ValueOr(""); }

// False when no account is loaded.
bool PrintAccount(std::ostream& out) {
  auto account = C_DataManager::GetAccountData();
  if (!account || !account->AccountInfo) {
    out << "account: none loaded\n";
    return false;
  }
  const auto& a = account->AccountInfo;
  out << "account: " << (a->AccountID.IsNullOrEmpty() ? "(no id yet)" : Text(a->AccountID)) << " (name '"
      << Text(a->NickName) << "', region '" << Text(a->Region) << "', level " << a->Level << ", exp " << a->Exp
      << ", tutorial step " << a->TutStep << ", gold " << a->Gold << ", cash " << a->Cash << ", weapons "
      << (account->WeaponInfos ? account->WeaponInfos->size() : 0) << ")\n";
  return true;
}

// A chest reward's name on the chest line. The reward-name look-up leaves accessories nameless (the
// reward cards show their stars and quality instead), so an accessory is named by its record, as the
// arsenal names it; a reward nothing names reads as its kind and id rather than as nothing.
std::string ChestRewardName(const Ref<Korvane::ConfigData::Models::RewardItem>& reward) {
  namespace E = Korvane::ConfigData::Enums;
  std::string name;
  try {
    if (reward->RewardType == E::RewardType::Accessory) {
      auto accessory = ConfigDataHelper::GetAccessoryItemById(reward->ItemId);
      if (accessory) name = accessory->Name.ValueOr("");
    } else {
      name = ConfigDataHelper::GetNameItemByRewardItem(reward).ValueOr("");
    }
  } catch (const std::exception&) {
  }
  if (!name.empty()) return name;
  return "reward kind " + std::to_string(static_cast<int>(reward->RewardType)) + " item " +
         std::to_string(reward->ItemId);
}

// The chest the battle earned, if any, opened through the battle-chest slots: what it gave and the
// account after. A chest that only the server opens stays in its slot, and the run says so.
void OpenEarnedChest(MenuDriver& driver) {
  driver.Router().Show(ChestScreens::BattleChestRoute());
  driver.Settle(60);
  Ref<E_LPopupBattleChest> layer = driver.Layer<E_LPopupBattleChest>();
  if (!layer || !layer->C_LPopupBattleChest || !layer->C_LPopupBattleChest->GetChestResponseData) return;
  const Ref<C_LPopupBattleChest> slots = layer->C_LPopupBattleChest;
  bool any = false;
  for (int32_t s = 1; s <= C_LPopupBattleChest::kSlots; ++s) {
    auto chest = slots->GetChestResponseData->GetChestByType(s);
    if (!chest || chest->Amount <= 0) continue;
    any = true;
    const std::string slot = "layer:E_LPopupBattleChest/Slot" + std::to_string(s) + "/";
    driver.Press(slot + "OpenNow");
    driver.Settle(60);
    Ref<E_LPopupChestReward_New> popup = driver.Layer<E_LPopupChestReward_New>();
    if (!popup || !popup->C_LPopupChestReward_New) {
      std::cout << "chest: battle chest " << chest->Id << " waits in slot " << s << " (the server opens it)\n";
      continue;
    }
    const Ref<C_LPopupChestReward_New> rewards = popup->C_LPopupChestReward_New;
    std::string gave;
    for (const auto& r : *rewards->Reward)
      gave += (gave.empty() ? "" : ", ") + std::to_string(r->Quantity) + " x " + ChestRewardName(r);
    std::cout << "chest: battle chest " << chest->Id << " from slot " << s << " gave " << gave << "\n";
    driver.Press("layer:E_LPopupChestReward_New/btn_Ok");
    driver.Settle(60);
  }
  if (!any) std::cout << "chest: the battle earned none\n";
  if (auto account = driver.Router().SocketI->GetAccount->Call();
      account && account->Data && account->Data->AccountInfo)
    std::cout << "chest: account after: gold " << account->Data->AccountInfo->Gold << ", cash "
              << account->Data->AccountInfo->Cash << "\n";
  driver.Command("HidePopupBattleChest");
  driver.Settle(60);
}

// The main menu as it stands after a battle: what it shows, and its picture beside the battle's;
// then the chest the battle earned, when one was played (a road that found no energy played none).
void ShowMainMenu(const fs::path& packaged, const std::string& dataDir, const std::string& server, const OnlineHub& hub,
                  const std::string& pictureDir, const std::string& pictureWithin, bool battlePlayed) {
  MenuDriver driver({packaged.string(), dataDir, server, false, true});
  ProgramMenus menus(hub, ProgramMenus::Way::Menus);
  driver.Boot();
  driver.Settle(60);
  // The currencies count up to what the battle brought a second after the bar shows; print what
  // the bar shows once it has.
  driver.Advance(C_Currency::CountUpDelay + C_Currency::CountUpSeconds + 0.25f);
  std::cout << "main menu: " << driver.Top() << "\n";
  Ref<E_LMainMenu> menu = driver.Layer<E_LMainMenu>();
  Ref<E_Topbar> bar = driver.Router().E_Topbar();
  if (menu && menu->C_LMainMenu && bar && bar->C_Topbar) {
    const C_Topbar& top = *bar->C_Topbar;
    const auto text = [](const Ref<class Text>& t) { return t ? t->GetText().ValueOr("") : std::string(); };
    std::cout << "main menu: account '" << text(top.DisplayNameTxt) << "', level " << text(top.LevelTxt)
              << " (experience " << text(top.ExpTxt) << ")\n";
    if (bar->C_Currency)
      std::cout << "main menu: gold " << text(bar->C_Currency->GoldTxt) << ", cash " << text(bar->C_Currency->CashTxt)
                << "\n";
    std::cout << "main menu: energy " << text(top.energyHave) << " (next in " << text(top.energyCountDown) << ")\n";
    std::string badges;
    for (const std::string& b : menu->C_LMainMenu->Badges()) badges += (badges.empty() ? "" : ", ") + b;
    std::cout << "main menu: badges " << (badges.empty() ? "none" : badges) << "\n";
  }
  // A road that played no battle (out of energy, on a folder no battle has written to) has made
  // no folder for it yet.
  // Inside the data folder the picture is held to it as the battle's files are: a linked battle
  // folder is refused, never followed.
  std::error_code ec;
  if (pictureWithin.empty()) fs::create_directories(pictureDir, ec);
  const std::string picture = (fs::path(pictureDir) / "main_menu.png").string();
  UiSnapshot::WritePng(picture, 0.5f, pictureWithin);
  std::cout << "main menu picture: " << picture << "\n";
  if (battlePlayed)
    OpenEarnedChest(driver);
  else
    std::cout << "chest: none opened, no battle was played\n";
}

// The battles a script's Play starts, played on as the main job's road plays them: the map
// loading, the battle the menus chose, its end screen and back to the menus.
struct ScriptBattles : MenuScript::Battles {
  MenuRoad::Options road;
  std::string Play(MenuDriver& driver, std::ostream& out) override {
    MenuRoad::Outcome outcome;
    MenuRoad::FromMapLoading(driver, road, out, outcome);
    return outcome.error;
  }
};

// From the cold start the screens are registered before the start-up has decoded the
// configuration, which names the maps: their scenes are registered once the start-up announces
// the configuration in, so that a Play in the script finds its map.
struct MapsOnceConfigured {
  void Register() { RegisterProgramScreens(); }
};

// Plays a menu script on the menus, booted as after a battle or from the cold start.
int RunMenus(const Options& options, const fs::path& packaged, const std::string& dataDir) {
  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.uiScript != "-") {
    std::error_code folder;
    if (fs::is_directory(options.uiScript, folder)) {
      std::cerr << "shorehold: the script " << options.uiScript << " is a folder\n";
      return kExitUsage;
    }
    file.open(options.uiScript);
    if (!file) {
      std::cerr << "shorehold: cannot read the script " << options.uiScript << "\n";
      return kExitUsage;
    }
    script = &file;
  }
  std::string pictures = options.snapDir.empty() ? "." : options.snapDir;
  std::error_code ec;
  fs::create_directories(pictures, ec);
  if (ec || !fs::is_directory(pictures)) {
    std::cerr << "shorehold: " << pictures << ": not a usable picture folder" << (ec ? ": " + ec.message() : "")
              << "\n";
    return kExitStopped;
  }
  MenuDriver driver({packaged.string(), dataDir, options.server, options.coldStart});
  // The cold start's content check asks the mirrors given, as the main job's does.
  if (!options.mirrors.empty()) {
    Array<Str> roots = NewArray<Str>();
    for (const std::string& root : options.mirrors) roots->push_back(Str(root));
    Config::SetContentMirrors(roots);
  }
  // The display belongs to the driver's engine; set before the menus are built on it.
  if (options.displayWidth > 0)
    UiDisplay::SetSize({static_cast<float>(options.displayWidth), static_cast<float>(options.displayHeight)});
  OnlineHub hub(options.server);
  ProgramMenus menus(hub, ProgramMenus::Way::Menus);
  driver.Boot();
  MapsOnceConfigured maps;
  const auto configured = VelmorFW::EventDriven::Bind<&MapsOnceConfigured::Register>(&maps);
  if (options.coldStart) {
    driver.Router().SocketO->InitResource->AddListener(configured);
    // A start-up quicker than the boot's frames has announced it already.
    maps.Register();
  }
  std::cout << "menus: " << driver.Top() << "\n";
  ScriptBattles battles;
  // The battle's files stay in the data folder.
  battles.road = {packaged.string(), dataDir, options.server, &hub, BattleOptions(options, dataDir, false)};
  // A script's battles end where the battle does: the seconds the game-over picture waits would run
  // the menus' clocks (the energy refill) past what the script's lines count on.
  battles.road.battle.gameOverPicture = false;
  const int status = MenuScript::Run(*script, std::cout, driver, pictures, &battles);
  if (options.coldStart) driver.Router().SocketO->InitResource->RemoveListener(configured);
  return status;
}

// What a run could not save is its failure, whatever it played: the run's status, or the stop
// when a save of the folder failed (a save whose record is on the disk is finished by the next
// start, once the folder takes it).
int SavesTaken(int status, const std::string& folder) {
  const std::string failed = DataFolderSaves::Failure();
  if (failed.empty()) return status;
  std::cerr << "shorehold: the data folder " << folder << " did not take every save: " << failed << "\n";
  return kExitStopped;
}

int Run(const Options& options) {
  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
    // The player's own folder, kept from run to run.
    std::string why;
    dataDir = UserDataFolder("shorehold", why);
    if (dataDir.empty()) {
      std::cerr << "shorehold: no data folder: " << why << "; name one with --data DIR\n";
      return kExitStopped;
    }
  }
  {
    std::error_code ec;
    const bool made = fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
      std::cerr << "shorehold: " << dataDir << ": not a usable folder" << (ec ? ": " + ec.message() : "") << "\n";
      return kExitStopped;
    }
    // A folder made for the player's account is the player's alone.
    if (made && options.dataDir.empty()) fs::permissions(dataDir, fs::perms::owner_all, ec);
  }
  // One run at a time on a folder, for the run's length: a second one would interleave its saves
  // with this one's and lose one of them. Refused, it leaves the folder as it found it.
  const std::string folder = fs::absolute(dataDir).string();
  DataFolderLock hold;
  const std::string unlocked = hold.Take(folder);
  if (hold.Holder() != 0) {
    std::cerr << "shorehold: " << unlocked << "; this run stops and changes nothing there\n";
    return kExitStopped;
  }
  {
    // Every save needs the folder: a folder that cannot take a file ends the run before it starts.
    Engine probe;
    Application::SetPersistentDataPath(folder);
    // A save a later version of the game wrote is not this one's to read or to write over: read
    // as damaged, it would give way to a new account.
    if (const std::string later = OfflineSaveFiles::LaterVersionFile(folder); !later.empty()) {
      std::cerr << "shorehold: the data folder " << folder << " holds a save this version cannot read: " << later
                << "; this run stops and changes nothing there\n";
      return kExitStopped;
    }
    std::string why = DataFiles::CheckWritable();
    if (why.empty()) why = unlocked;
    if (!why.empty()) {
      std::cerr << "shorehold: the data folder " << folder << " cannot be written: " << why << "\n";
      return kExitStopped;
    }
  }
  fs::path packaged = PackagedDir();
  for (const char* file : kPackagedFiles) {
    std::error_code ec;
    if (!fs::is_regular_file(packaged / file, ec)) {
      std::cerr << "shorehold: the packaged file " << file << " is missing (" << (packaged / file).string() << ")\n";
      return kExitStopped;
    }
  }

  if (!options.uiScript.empty()) {
    return SavesTaken(RunMenus(options, packaged, dataDir), folder);
  }

  // The main job and the battle command stamp what the next run reads back (the energy's refill,
  // a timed upgrade, a chest's count-down) on the system's clock, however fast their frames run:
  // a headless battle plays minutes of game time in seconds. A menu script keeps the frames' own
  // clock, whose waits it scripts.
  DeviceClock::FollowSystemClock(true);
  std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
  std::cout << "data folder: " << fs::absolute(dataDir).string() << "\n";
  std::cout << "mode: " << (options.server.empty() ? "offline, on-device database" : "online, " + options.server)
            << "\n";
  if (!options.mirrors.empty()) {
    std::cout << "content mirrors:";
    for (const std::string& mirror : options.mirrors) std::cout << " " << mirror;
    std::cout << "\n";
  }
  const bool savedAccount = fs::exists(fs::path(dataDir) / "Data2.dat");
  if (options.server.empty())
    std::cout << "saved account: " << (savedAccount ? "found in the data folder" : "none, a new one is made") << "\n";

  int status = 0;
  bool roadDue = false;
  std::string battleDir, battleWithin;
  bool battlePlayed = false;
  ErrorLog errors;
  Debug::Handler previousLog = Debug::SetHandler(errors);
  // Online, the run's one realtime hub client: the data manager connects it at the chat address
  // the server's configuration names once the start-up has the account from the server, and it
  // stays connected for every battle of the run and the menus between. Offline there is no hub.
  OnlineHub hub(options.server);
  {
    // The start-up runs through the menus' router on their own engine and frame clock, which the
    // battle afterwards runs on too.
    auto startupOwner = std::make_unique<ColdStartRun>(
        ColdStartRun::Options{dataDir, packaged.string(), options.server, options.mirrors});
    ColdStartRun& startup = *startupOwner;
    ProgramMenus menus(hub, ProgramMenus::Way::StartUp);
    startup.Start();
    std::string lastSub, lastDialog;
    int dialogRepeats = 0;
    size_t logged = 0;
    bool battleDue = false, tutorialDue = false, noAccount = false;
    std::optional<WallWatch> watch;
    watch.emplace(options.server, options.seconds, errors);
    auto report = [&] {
      // The download-data screen is gone once the start-up has routed.
      if (const Ref<C_DownloadData>& d = startup.download) {
        std::string sub = Text(d->TextProgressSub);
        if (d->downloading && !sub.empty() && sub != lastSub)
          watch->Say("download: " + sub + " (" + Text(d->TextFileSizeSub) + ")");
        lastSub = sub;
      }
      for (; logged < startup.router.log.size(); ++logged) {
        const auto& e = startup.router.log[logged];
        if (e.kind == StartupRouter::Kind::Step) watch->Say(e.what);
        if (e.kind == StartupRouter::Kind::Route) watch->Say("route: " + e.what);
        if (e.kind == StartupRouter::Kind::Dialog) {
          watch->Say("dialog: " + e.what);
          dialogRepeats = e.what == lastDialog ? dialogRepeats + 1 : 1;
          lastDialog = e.what;
        } else if (e.kind == StartupRouter::Kind::Route) {
          dialogRepeats = 0;
        }
      }
    };
    bool looping = false;
    while (!startup.Finished() && Time::TimeSinceStart() < options.seconds && watch->Seconds() < options.seconds) {
      // Nobody sits at a headless run: the run presses each dialog's button at once.
      startup.Step();
      report();
      if (dialogRepeats >= kDialogRepeats) {
        looping = true;
        break;
      }
    }
    report();
    if (looping) {
      std::string last = errors.Last();
      std::cerr << "shorehold: the start-up stopped: the dialog '" << lastDialog << "' came back " << kDialogRepeats
                << " times in a row" << (last.empty() ? std::string() : "; last error: " + last) << "\n";
      status = kExitStopped;
    } else if (!startup.router.route.empty()) {
      const auto& player = Config::PlayerData;
      std::cout << "routed to: " << startup.router.route;
      if (startup.router.route == "first battle" && player)
        std::cout << " (mode " << int(player->ModeType) << (player->IsTutorialMode() ? ", tutorial" : "") << ", map "
                  << Text(player->MapName) << ")";
      std::cout << "\n";
      if (!PrintAccount(std::cout)) {
        status = kExitStopped;
        noAccount = true;
      }
      battleDue = status == 0;
      tutorialDue = battleDue && player && player->IsTutorialMode() && !options.battleCommand;
      if (tutorialDue)
        std::cout << "battle: the account's first battle is the tutorial\n";
      else if (battleDue && player && player->IsTutorialMode())
        std::cout << "battle: the account is in the tutorial; the battle command plays a " << options.mode
                  << "-mode battle on its map instead\n";
    } else if (std::shared_ptr<SignInNotices> notices = SignInNotices::Current();
               notices && notices->SignedOutElsewhere()) {
      // Another device's sign-in, answered during the start-up, signed this device out: the start-up
      // then has no account to route with.
      std::cerr << "shorehold: the start-up was stopped by a sign-out: another device signed in to the account\n";
      status = kExitStopped;
    } else if (startup.router.stopped) {
      std::cerr << "shorehold: the start-up stopped"
                << (startup.router.log.empty() ? std::string() : ": " + startup.router.log.back().what) << "\n";
      status = kExitStopped;
    } else {
      std::cerr << "shorehold: the start-up did not route within " << options.seconds << " s"
                << (startup.router.log.empty() ? std::string() : " (last: " + startup.router.log.back().what + ")")
                << "\n";
      status = kExitStopped;
    }
    // A start-up that routed without an account failed no call: its answers held no account
    // record (a null, a record of the wrong shape), which the run says rather than end unexplained.
    if (status != 0 && !SayWhyTheServerFailed(options.server, errors) && noAccount)
      std::cerr << "shorehold: the start-up routed to '" + startup.router.route + "' without an account: " +
                       (options.server.empty() ? std::string("the device's database holds none")
                                               : "the server " + options.server + " answered no account record") +
                       "\n";
    // The start-up's wall-clock limit is for the start-up; the battle runs on the frame clock, once
    // the start-up has let go of the menu scene (the account stays loaded).
    watch.reset();
    startup.Quit();
    if (battleDue) {
      // The start-up lets go of its screens and services while they stand; the battle's scene load
      // would take them away first. The account, the configuration and the engine stay.
      startup.Release();
      if (!options.server.empty()) C_ApiManager::SetServerOverride(options.server);
      // The battle command answers with the battle's outcome; the main job with its start-up's.
      // The main job reaches a campaign battle through the menus, once this engine is gone.
      if (options.battleCommand || tutorialDue) {
        int battle = PlayBattle(options, dataDir, tutorialDue, errors, battleDir, battleWithin);
        battlePlayed = true;
        if (options.battleCommand) status = battle;
      } else {
        roadDue = true;
      }
    }
    Workers::SetDeterministic(false);
  }
  if (roadDue) {
    // Main menu, campaign map, Play, map loading, battle, end screen, main menu: a line per screen.
    errors.shared->dropRepeats = true;
    MenuRoad::Options road{packaged.string(), dataDir, options.server, &hub, BattleOptions(options, dataDir, false)};
    battleDir = road.battle.outDir;
    battleWithin = road.battle.outWithin;
    try {
      const std::string earlier = RequestResponeHandler::LastFailure();
      MenuRoad::Outcome outcome = MenuRoad::Play(road, std::cout);
      battlePlayed = outcome.battlePlayed;
      if (outcome.battlePlayed && outcome.battle.resultSent && !outcome.battle.sent)
        SayWhyTheServerFailed(options.server, errors, "the battle's result", earlier, true);
      if (!outcome.error.empty()) {
        std::cerr << "shorehold: the road into battle stopped: " << outcome.error << "\n";
        status = kExitStopped;
      }
    } catch (const std::exception& e) {
      std::cerr << "shorehold: the road into battle: " << e.what() << "\n";
      status = kExitStopped;
    }
  }
  // The main job returns to the main menu after its battle, as the game does. The menus reopen the
  // same data folder, so a fault the run already reported is not reported again.
  if (!options.battleCommand && !battleDir.empty()) {
    errors.shared->dropRepeats = true;
    try {
      ShowMainMenu(packaged, dataDir, options.server, hub, battleDir, battleWithin, battlePlayed);
    } catch (const std::exception& e) {
      std::cerr << "shorehold: the main menu after the battle: " << e.what() << "\n";
      status = kExitStopped;
    }
  }
  Debug::SetHandler(previousLog);
  return SavesTaken(status, folder);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help wins over everything else on the line, then the version.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    }
  }
  for (const std::string& a : args) {
    if (a == "--version") {
      std::cout << "shorehold " << SHOREHOLD_VERSION << "\n";
      return 0;
    }
  }
  Options options;
  try {
    options = Parse(args);
  } catch (const UsageError& e) {
    std::cerr << "shorehold: " << e.message << "\n";
    Usage(std::cerr);
    return kExitUsage;
  }
  // The battles the program plays field every enemy model.
  EnemyModelsSource::Installed enemies;
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "shorehold: " << e.what() << "\n";
    return kExitStopped;
  }
}

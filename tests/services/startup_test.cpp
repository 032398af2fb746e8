// The game's cold start on the frame clock, with its real parts: offline against the on-device
// database and against a loopback game server, in a temporary data folder with the packaged
// configuration; the router stand-in records where it routes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/net/Gzip.h"
#include "engine/text/Localization.h"
#include "framework/TimeManager.h"
#include "services/data/DataManagerWiring.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/C_AutoLogin.h"
#include "services/startup/HeadlessStartup.h"
#include "services/startup/StartupTexts.h"
#include "tests/services/DownloadMirrors.h"
#include "tests/services/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpRequest;
using ModeType = ::Korvane::ConfigData::Enums::ModeType;
using nlohmann::json;
using VelmorFW::EventDriven::Bind;

// The HTTP status stays 200 even when the game refuses a call, because the refusal travels as
// ReturnCode inside the body. The body is gzip-compressed here, whereas the token and ban-check
// handlers write their answers uncompressed and so do not use this helper.
void Reply(httplib::Response& res, const std::string& body) {
  res.status = 200;
  res.set_content(Gzip::Compress(body), "application/octet-stream");
}

// Without data the Data key is left out rather than sent as null: Envelope(639) holds just
// ReturnCode 639 and a null Message. An empty json() passed explicitly has the same effect, which
// the lost-session case relies on.
std::string Envelope(int code, const json& data = nullptr) {
  json j = {{"ReturnCode", code}, {"Message", nullptr}};
  if (!data.is_null()) j["Data"] = data;
  return j.dump();
}

template <class R>
json Proto(const R& record) {
  // The record's bytes go through the client's own request type and the Data field is taken back
  // out, so an answer carries binary data in exactly the form a request would. A change to that
  // encoding then reaches both sides of the test at once.
  return HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(record)).ToJson()["Data"];
}

// Builds the account the scripted server hands out. Without weapons the list is empty, not null.
// TutStep decides the route in these tests: 0 leads to the first battle and 3 to the main menu.
Ref<RS::GetAccountResponseData> Account(int tutStep, int exp, int level,
                                        std::vector<std::pair<int, bool>> weapons = {}) {
  auto account = New<RS::GetAccountResponseData>();
  auto info = New<CM::AccountInfo>();
  info->AccountID = "acc-7";
  info->NickName = "Rook";
  info->Region = "NL";
  info->TutStep = tutStep;
  info->Exp = exp;
  info->Level = level;
  account->AccountInfo = info;
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  for (auto [id, equipped] : weapons) {
    auto w = New<CM::WeaponInfo>();
    w->WeaponID = id;
    w->WeaponState =
        equipped ? Korvane::ConfigData::Enums::WeaponState::Equipped : Korvane::ConfigData::Enums::WeaponState::None;
    account->WeaponInfos->push_back(w);
  }
  return account;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test processes running side by side, and the counter separates
    // tests within one process. Removing the folder first clears anything left by an earlier
    // process that had the same id.
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("shorehold-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    // Points at the build's shared configuration folder, which tests must not write to. A test
    // that needs changes goes through PackagedCopy, which redirects packaged_ to a private copy.
    packaged_ = SHOREHOLD_PACKAGED_DATA_DIR;
    Workers::SetDeterministic(true);
    // Config and C_ApiManager keep static state that outlives a test in the same process, so what
    // the previous test left is cleared before a start-up can read it.
    Config::AccountID = Str();
    Config::IsPlayed = false;
    C_ApiManager::ResetForTests();
    // Collects warnings and errors for the tests to inspect. The lambda holds the fixture's
    // address, so TearDown has to put the previous handler back before the fixture goes away.
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) errors_.push_back(line);
    });
  }
  void TearDown() override {
    // The start-up goes first, while its folders, paths and the log handler are still in place.
    // The temporary folder is deleted last, when nothing built on it remains.
    startup_.reset();
    Debug::SetHandler(previous_);
    Workers::SetDeterministic(false);
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    Application::SetPackagedDataPath("");
    Application::SetPersistentDataPath("");
    C_ApiManager::ResetForTests();
    fs::remove_all(root_);
  }

  // The packaged folder as a copy the test may change; its path.
  fs::path PackagedCopy() {
    // Copying happens once: when packaged_ already names the copy, the files are left alone, so
    // several edits in one test add up. Because Open passes packaged_ on, edits must be made
    // before Open. Subfolders are not copied.
    fs::path copy = root_ / "packaged";
    if (packaged_ != copy) {
      fs::create_directories(copy);
      for (const auto& entry : fs::directory_iterator(packaged_))
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), copy / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    packaged_ = copy;
    return copy;
  }
  // A copy of the packaged configuration whose file `name` is changed by `edit`.
  void PackagedWith(const char* name, const std::function<void(Korvane::ConfigData::GameConfig&)>& edit) {
    fs::path copy = PackagedCopy();
    std::ifstream in(copy / name, std::ios::binary);
    auto bytes = NewBytes(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
    // The file is decoded, edited in memory and written back under its own name. Reading is
    // complete and the input closed before the output truncates the file; the temporary output
    // stream is flushed and closed at the end of its statement, so the new content is on disk on
    // return.
    auto config = ConfigDataProtobufSerializer::Deserialize<Ref<Korvane::ConfigData::GameConfig>>(bytes);
    edit(*config);
    Bytes out = ConfigDataProtobufSerializer::Serialize(config);
    in.close();
    std::ofstream(copy / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out->data()), std::streamsize(out->size()));
  }
  // A copy of the packaged text catalogue whose English term of `key` is `english`.
  void PackagedTerm(const std::string& key, const std::string& english) {
    fs::path file = PackagedCopy() / Localization::kCatalogueFile;
    std::ifstream in(file);
    std::string text, line;
    while (std::getline(in, line)) {
      if (line.rfind(key + "\t", 0) == 0) {
        // A line is the key, a tab, the English term and then further tab-separated columns. For
        // key "a" and line "a<tab>Hello<tab>Hallo", from is 2 and to is 7, so only "Hello" is
        // replaced. Matching the key together with its tab keeps "a" from hitting "ab". If English
        // is the last column, nothing is appended; an unknown key leaves the terms unchanged
        // without an error.
        size_t from = key.size() + 1, to = line.find('\t', from);
        line = line.substr(0, from) + english + (to == std::string::npos ? "" : line.substr(to));
      }
      text += line + "\n";
    }
    in.close();
    std::ofstream(file, std::ios::trunc) << text;
  }

  // The game server's answers for a start-up; tests replace single paths.
  void ScriptServer(const Ref<RS::GetAccountResponseData>& account, int accounts = 1) {
    // Handlers set later for the same path take over, so a test calls this first and then replaces
    // the single answer it cares about. The token answer is a bare quoted JSON string with neither
    // envelope nor compression.
    server_.On("/api/token/get", [](auto&, auto& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server_.On("/api/data/GetVersion/", [](auto&, auto& res) {
      json version = {{"AndroidVersion", "0.1.5"}, {"IOSVersion", "0.1.5"}, {"Meta", "0.1.5.09"}, {"Data", 1609},
                      {"HuntingVersion", 1610},    {"Battle", 1611}};
      Reply(res, Envelope(200, {{"versionData", version}, {"autoFire", 1}, {"holidayEvents", json::array()}}));
    });
    // No manifest from the API: the device takes its own files as current.
    server_.On("/api/data/GetMetaFileCollection/", [](auto&, auto& res) { Reply(res, Envelope(200)); });
    // The number of accounts steers the start-up: with one it goes on to load the account, with
    // more it routes to the account selection first. The listed ids are acc-0, acc-1 and so on,
    // while GetAccount answers with the scripted account whichever id is asked for.
    server_.On("/api/account/GetAccounts/", [accounts](auto&, auto& res) {
      auto list = NewList<Ref<CM::UserInfo>>();
      for (int i = 0; i < accounts; ++i) {
        auto user = New<CM::UserInfo>();
        user->AccountID = Str("acc-" + std::to_string(i));
        list->push_back(user);
      }
      Reply(res, Envelope(200, Proto(New<RS::GetAccountsResponseData>(list))));
    });
    server_.On("/api/account/GetAccount/", [account](auto&, auto& res) { Reply(res, Envelope(200, Proto(account))); });
    for (const char* path : {"/api/account/UpdatePlayerInfo/", "/api/analytic/LogLoading/"})
      server_.On(path, [](auto&, auto& res) { Reply(res, Envelope(200)); });
  }

  void Open(bool online, std::vector<std::string> mirrors = {}) {
    // The new start-up is constructed before the assignment would destroy an old one, and both
    // would share static state and the data folder. Tests that open twice therefore reset startup_
    // before the second Open.
    startup_ = std::make_unique<HeadlessStartup>(HeadlessStartup::Options{
        (root_ / "data").string(), packaged_.string(), online ? server_.Url("/") : std::string(), std::move(mirrors)});
    startup_->Start();
  }
  // Up to `seconds` of game time, until the start-up finished or `done` holds. The server calls run
  // on worker threads against the loopback server while a frame takes microseconds: without a
  // real-time pause per frame a loaded machine let the game clock run past the start-up's waits
  // for an answer before the answer arrived.
  template <class P>
  void RunUntil(P done, float seconds) {
    // The limit is game time, not real time. Reaching it is not reported here, so the assertions
    // that follow must notice an unfinished start-up. One more frame runs after the loop, for work
    // that finishing leaves to the next frame.
    float end = Time::TimeSinceStart() + seconds;
    while (!startup_->Finished() && !done() && Time::TimeSinceStart() < end) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    engine_.Step();
  }
  void RunUntilFinished(float seconds) {
    RunUntil([] { return false; }, seconds);
  }
  // Game time with no call out (the start-up waits for the player): no pause is needed.
  void IdleFor(float seconds) {
    // Unlike RunUntil this does not stop when the start-up finishes, so it proves that nothing
    // happens during the whole span. Minutes of game time pass in a short real time.
    float end = Time::TimeSinceStart() + seconds;
    while (Time::TimeSinceStart() < end) engine_.Step();
  }
  // Counts over the whole life of server_, including earlier start-ups in the same test. A test
  // that repeats a scenario has to compare against a count taken beforehand.
  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path == path;
    return n;
  }
  // The router's log mixes routes with status steps, messages and closed layers. Filtering the
  // routes lets a test compare the complete sequence, so an extra or repeated route fails as well
  // as a missing one.
  std::vector<std::string> Routes() const {
    std::vector<std::string> out;
    for (const auto& e : startup_->router.log)
      if (e.kind == StartupRouter::Kind::Route) out.push_back(e.what);
    return out;
  }

  // Members are destroyed in reverse order, so the engine outlives the server and the start-up.
  // errors_ is declared after startup_ and would go before it, which is another reason TearDown
  // resets startup_ explicitly.
  Engine engine_;
  fs::path root_, packaged_;
  services_test::LoopbackServer server_;
  std::unique_ptr<HeadlessStartup> startup_;
  std::vector<std::string> errors_;
  Debug::Handler previous_;
};

TEST_F(StartupTest, OfflineANewPlayerGoesToTheTutorialBattleWithTheBuiltInVersions) {
  // A tutorial map that is not one of the packaged maps.
  PackagedWith("battle_data.bytes",
               [](Korvane::ConfigData::GameConfig& g) { g.BattleConfig->TutorialConfig->MapName = Str("Harbor"); });
  Open(false);
  RunUntilFinished(120);

  ASSERT_EQ(Routes(), std::vector<std::string>{"first battle"});
  EXPECT_EQ(startup_->router.log.back().what, "download data") << "the layer closes after routing";
  EXPECT_EQ(Config::MetaVersion.ValueOr(""), "0.1.5.01");
  EXPECT_EQ(Config::DataVersion, 1501);
  EXPECT_EQ(Config::PlayerData->ModeType, ModeType::Tutorial);
  EXPECT_EQ(Config::PlayerData->MapName.ValueOr(""), "Harbor");
  EXPECT_TRUE(Config::PlayerData->FirstPlay);
  auto account = C_DataManager::GetAccountData();
  ASSERT_TRUE(account && account->AccountInfo);
  EXPECT_EQ(account->AccountInfo->TutStep, 0);
  EXPECT_EQ(account->AccountInfo->Exp, 0);
  EXPECT_EQ(account->AccountInfo->Level, 1);
  EXPECT_TRUE(startup_->download->isNewUser);
  // The status lines in order; the tutorial map's package is recorded as wanted for later.
  std::vector<std::string> steps;
  for (const auto& e : startup_->router.log)
    if (e.kind == StartupRouter::Kind::Step) steps.push_back(e.what);
  EXPECT_EQ(steps, (std::vector<std::string>{"Authenticating and connecting", "Initializing user information",
                                             "Initializing and loading configuration", "Initalizing completed!"}));
  auto wanted = startup_->userInfo->GetFileInfos();
  ASSERT_TRUE(wanted);
  bool harbor = false;
  // The map configured as "Harbor" is expected under the lower-case package name "harbor" with
  // version 0, so the comparison must not use the configured spelling.
  for (const auto& f : *wanted) harbor = harbor || (f->Name == std::string_view("harbor") && f->Version == 0);
  EXPECT_TRUE(harbor);
}

// The battles after a start-up play with the player's stored controls: a new player's auto aim is
// on, and one the player turned off stays off in the next start-up.
TEST_F(StartupTest, TheStartUpReadsThePlayersStoredControlSettings) {
  // The static starts at the opposite of the expected value. The true seen after the run can then
  // come only from the start-up, not from an earlier test.
  Config::ToggleAutoAim = false;
  Open(false);
  RunUntilFinished(120);
  ASSERT_EQ(Routes(), std::vector<std::string>{"first battle"});
  EXPECT_TRUE(Config::ToggleAutoAim);

  Config::SetToggleAutoAim(false);
  startup_.reset();
  // Written directly, not through SetToggleAutoAim, so the stored false stays as it is while the
  // static says true. Reading false afterwards shows that the stored value was loaded. It is
  // checked right after Open, before any frame, so the settings have to be read during Start.
  Config::ToggleAutoAim = true;
  Config::IsPlayed = false;
  Open(false);
  EXPECT_FALSE(Config::ToggleAutoAim);
}

TEST_F(StartupTest, TheNotificationsAtStartUpComeInConfigurationOrderAfterTheLeaderboard) {
  Open(false);
  RunUntilFinished(120);
  auto config = ConfigDataHelper::GetNotificationConfig();
  ASSERT_TRUE(config && config->Notifications && !config->Notifications->empty());
  // Each pair is the schedule flag and the notification id. Every id first gets an entry with
  // false; one with true follows only if there is something to schedule. An Id 4 with 30 minutes
  // gives {false,4},{true,4}, with 0 minutes just {false,4}. The leaderboard follows the same
  // pattern, depending on whether a top reward configuration exists.
  std::vector<std::pair<bool, int32_t>> want{{false, Korvane::NotificationManager::Ntf_Leaderboard_Id}};
  if (ConfigDataHelper::GetTopRewardConfig()) want.push_back({true, Korvane::NotificationManager::Ntf_Leaderboard_Id});
  for (const auto& n : *config->Notifications) {
    want.push_back({false, n->Id});
    if (n->Minutes != 0) want.push_back({true, n->Id});
  }
  std::vector<std::pair<bool, int32_t>> got;
  for (const auto& e : startup_->scheduler->Log()) got.push_back({e.schedule, e.id});
  EXPECT_EQ(got, want);
}

TEST_F(StartupTest, TheFirstBattleModeFollowsTheFeatureConfiguration) {
  // With the tutorial off, the mode is ShoreHold on its own map and the empty tutorial map name
  // plays no part. With it on, the configured name must arrive with its capitals unchanged.
  struct Case {
    bool notUseTutorial;
    const char* map;
    ModeType mode;
    const char* wantMap;
  } cases[] = {{true, "", ModeType::ShoreHold, "scene_ShoreHold1"},
               {false, "SCENE_ShoreHold1", ModeType::Tutorial, "SCENE_ShoreHold1"}};
  // A new account from the server (the on-device database starts no tutorial when it is off).
  ScriptServer(Account(0, 0, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantMap);
    // Going back to the build's folder and deleting the copy makes PackagedCopy start afresh;
    // otherwise the first case's edits would carry into the second. The data folder is deleted
    // too, so no saved state from the first case remains.
    packaged_ = SHOREHOLD_PACKAGED_DATA_DIR;
    fs::remove_all(root_ / "packaged");
    fs::remove_all(root_ / "data");
    PackagedWith("shared_data.bytes",
                 [&](Korvane::ConfigData::GameConfig& g) { g.FeatureConfig->NotUseTutorial = c.notUseTutorial; });
    PackagedWith("battle_data.bytes",
                 [&](Korvane::ConfigData::GameConfig& g) { g.BattleConfig->TutorialConfig->MapName = Str(c.map); });
    Open(true);
    RunUntilFinished(120);
    EXPECT_EQ(Routes(), std::vector<std::string>{"first battle"}) << ::testing::PrintToString(errors_);
    EXPECT_EQ(Config::PlayerData->ModeType, c.mode);
    EXPECT_EQ(Config::PlayerData->MapName.ValueOr(""), c.wantMap);
    // The start-up logs no tutorial step: the tutorial battle logs its own.
    for (int i = 0; i < 60000 && Workers::PendingCount() > 0; ++i) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A count of zero means something only once the workers have nothing pending, hence the drain
    // loop above. Its 60000 frames with 0.5 ms pauses allow at least 30 seconds of real time.
    EXPECT_EQ(RequestsTo("/api/analytic/LogTutStep/"), 0u);
    startup_.reset();
  }
}

TEST_F(StartupTest, MaintenanceEndsTheStartUpBeforeAnyAccountCall) {
  PackagedWith("shared_data.bytes",
               [](Korvane::ConfigData::GameConfig& g) { g.FeatureConfig->E_LPopupMaintain = true; });
  ScriptServer(Account(3, 40, 5));
  Open(true);
  RunUntilFinished(120);
  EXPECT_TRUE(startup_->router.quitRequested);
  EXPECT_TRUE(Routes().empty());
  ASSERT_FALSE(startup_->router.log.empty());
  EXPECT_EQ(startup_->router.log.back().what, services_detail::StartupTexts::ServerMaintain().Value());
  // One version call and no account calls place the maintenance check between the two: the
  // start-up has asked for the version by then, but must not have touched the account.
  EXPECT_EQ(RequestsTo("/api/data/GetVersion/"), 1u);
  EXPECT_EQ(RequestsTo("/api/account/GetAccounts/"), 0u);
  EXPECT_EQ(RequestsTo("/api/account/GetAccount/"), 0u);
}

// The calls a run left queued are still queued after the next run queues its own, and a queue
// file that does not read is set aside and reported, not overwritten.
TEST_F(StartupTest, TheCallQueueOfTheLastRunIsKeptAndADamagedOneIsSetAside) {
  using DB = C_LocalDatabaseManager;
  auto battle = [](int score) {
    auto request = New<services_detail::RQ::BattleResultRequestData>();
    request->Score = score;
    return AnyObject(request);
  };
  // Empty entries and queued calls of another request type are skipped, so the result shows just
  // the battle results, in queue order, whatever else the start-up may queue.
  auto scores = [] {
    std::vector<int> out;
    for (const auto& entry : DB::CallQueue())
      if (auto request = entry ? entry->reqData.As<Ref<services_detail::RQ::BattleResultRequestData>>() : nullptr)
        out.push_back(request->Score);
    return out;
  };
  Open(false);
  RunUntilFinished(120);
  DB::QueueCall(battle(11), Str("api/battle/BattleResult2/"));
  startup_.reset();
  Open(false);
  // Queued straight after Open, without a single frame. The old queue must already be loaded at
  // this point, or the entry with score 11 would be missing.
  DB::QueueCall(battle(22), Str("api/battle/BattleResult2/"));
  EXPECT_EQ(scores(), (std::vector<int>{11, 22}));
  // Dropping the state in memory and loading again makes the second comparison read the file. The
  // first one could pass from memory alone.
  DB::ResetState();
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  EXPECT_EQ(scores(), (std::vector<int>{11, 22})) << "as the file holds them";

  startup_.reset();
  // The file is damaged while no start-up exists, so nothing can save over it before the next Open
  // reads it. Clearing errors_ afterwards ties the reported message to that Open.
  std::ofstream(root_ / "data" / DB::kLocalApiFile, std::ios::binary | std::ios::trunc) << "not a queue";
  errors_.clear();
  Open(false);
  EXPECT_TRUE(scores().empty());
  EXPECT_TRUE(fs::exists(root_ / "data" / (std::string(DB::kLocalApiFile) + ".bad")));
  bool reported = false;
  for (const std::string& line : errors_)
    reported = reported || line.find(std::string("'") + DB::kLocalApiFile + "' was kept as") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(StartupTest, OnlineAnEqualVersionHandsOverAndAReturningPlayerGoesToTheMainMenu) {
  PackagedWith("shared_data.bytes", [](Korvane::ConfigData::GameConfig& g) {
    // The two configured versions are deliberately different, so the device report shows which one
    // was sent: "data-7" is expected, and "android-3" would reveal a mix-up.
    g.VersionData->Android = Str("android-3");
    g.VersionData->Version = Str("data-7");
  });
  ScriptServer(Account(3, 40, 5, {{26, true}, {38, true}}));
  Open(true);
  RunUntilFinished(120);
  ASSERT_EQ(Routes(), std::vector<std::string>{"main menu"});
  EXPECT_EQ(Config::MetaVersion.ValueOr(""), "0.1.5.09");
  EXPECT_EQ(Config::DataVersion, 1609);
  EXPECT_FALSE(startup_->download->isNewUser);
  EXPECT_FALSE(startup_->download->haveUpdate) << "the packaged weapons need no package";
  EXPECT_EQ(C_DataManager::GetAccountData()->AccountInfo->NickName.ValueOr(""), "Rook");
  // The device report goes out (the sequence does not wait for it).
  for (int i = 0; i < 5; ++i) engine_.Step();
  ASSERT_EQ(RequestsTo("/api/account/UpdatePlayerInfo/"), 1u);
  for (const auto& r : server_.Requests())
    if (r.path == "/api/account/UpdatePlayerInfo/") {
      // A request body is parsed directly as JSON, and its Data is a plain object here, unlike the
      // compressed answers built by Reply.
      json sent = json::parse(r.body)["Data"];
      EXPECT_EQ(sent["Nickname"], "Rook");
      EXPECT_EQ(sent["Level"], 5);
      EXPECT_EQ(sent["VCode"], std::to_string(Config::VCode));
      EXPECT_EQ(sent["DataVersion"], "data-7") << "the configuration's data version, not the app's";
    }
}

// An equipped weapon whose package is not on the device: the manifest and the package come from
// the content mirrors the start-up was given, and the player reaches the main menu.
TEST_F(StartupTest, OnlineAPackageTheAccountNeedsComesFromTheContentMirrors) {
  services_test::Mirrors mirrors;
  auto packagedFile = [&](const char* name) {
    std::ifstream in(packaged_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string weapon = services_test::RandomBytes(40000, 12);
  // The two configuration files are served with the packaged content, so fetching them changes no
  // settings. Only the weapon package brings something new to the device.
  mirrors.Serve("shared_data.bytes", packagedFile("shared_data.bytes"));
  mirrors.Serve("battle_data.bytes", packagedFile("battle_data.bytes"));
  mirrors.Serve("fp_weapon12", weapon);
  auto urls = NewArray<Str>();
  std::vector<std::string> roots;
  // The same mirror addresses are used twice: the start-up receives them as roots for finding the
  // manifest, and each manifest entry lists them as places to fetch its file from.
  for (int i = 0; i < services_test::Mirrors::kCount; ++i) {
    urls->push_back(Str(mirrors.Base(i)));
    roots.push_back(mirrors.Base(i));
  }
  auto entry = [&](const char* name, int32_t version, bool onDemand) {
    return New<CM::MetaFile>(Str(name), version, Str(), Str(), onDemand, urls, 0);
  };
  // The collection's version and the two file versions, 1609 and 1611, repeat what the scripted
  // GetVersion answers, so the manifest fits the version the server announces. The scripted API
  // sends no manifest of its own, which leaves the mirrors as its source.
  Bytes manifest = ConfigDataProtobufSerializer::Serialize(New<CM::MetaFileCollection>(
      Str("0.1.5.09"),
      NewList<Ref<CM::MetaFile>>({entry("shared_data.bytes", 1609, false), entry("battle_data.bytes", 1611, false),
                                  entry("fp_weapon12", 1, true)})));
  mirrors.Serve("meta_collection.bytes", std::string(manifest->begin(), manifest->end()));
  ScriptServer(Account(3, 40, 5, {{26, true}, {12, true}}));

  Open(true, roots);
  ASSERT_TRUE(services_test::RunUntil(
      engine_, [&] { return startup_->Finished(); }, 60000));
  engine_.Step();
  ASSERT_EQ(Routes(), std::vector<std::string>{"main menu"});
  // The package must lie in the data folder under its manifest name, byte for byte as served.
  // Random content makes a truncated or mixed-up file show.
  std::ifstream in(root_ / "data" / "fp_weapon12", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), weapon);
}

TEST_F(StartupTest, SeveralAccountsWaitForTheSelectionHoweverLong) {
  ScriptServer(Account(3, 40, 5), 3);
  Open(true);
  // Stops at the first route, because the start-up does not finish while the selection is open.
  // The 300 idle seconds after it show that no time limit picks an account for the player.
  RunUntil([this] { return !Routes().empty(); }, 120);
  IdleFor(300);
  EXPECT_EQ(Routes(), std::vector<std::string>{"account selection"});
  EXPECT_EQ(RequestsTo("/api/account/GetAccount/"), 0u);
  // Closing the selection layer is the signal that resumes the sequence; only then may the account
  // be loaded and the main menu follow.
  startup_->download->OnLayerDestroy(Str("E_LSelectAccount"));
  RunUntilFinished(60);
  EXPECT_EQ(Routes(), (std::vector<std::string>{"account selection", "main menu"}));
}

TEST_F(StartupTest, AnAccountRefusedAsRestrictedEndsTheStartUp) {
  ScriptServer(Account(3, 40, 5));
  // Set after ScriptServer so that it replaces the good answer. The refusal arrives as HTTP 200
  // with ReturnCode 639 and no data.
  server_.On("/api/account/GetAccount/", [](auto&, auto& res) { Reply(res, Envelope(639)); });
  Open(true);
  RunUntilFinished(120);
  EXPECT_TRUE(startup_->router.quitRequested);
  EXPECT_TRUE(Routes().empty());
  ASSERT_FALSE(startup_->router.log.empty());
  EXPECT_EQ(startup_->router.log.back().what, services_detail::StartupTexts::AccountIsBanned().Value());
}

// The waits need answers that come late, so this one runs the workers freely.
TEST_F(StartupTest, AnAccountLoadWithoutAnswerIsGivenUpAfterSixtySeconds) {
  Workers::SetDeterministic(false);
  ScriptServer(Account(3, 40, 5));
  // The held answer may still be on its way out when the test ends: the script owns what it uses.
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
  };
  auto gate = std::make_shared<Gate>();
  auto account = Account(3, 40, 5);
  server_.On("/api/account/GetAccount/", [gate, account](auto&, auto& res) {
    std::unique_lock lock(gate->m);
    // The answer is held until the test opens the gate. The captures are shared copies, so the
    // handler can still use them after the test's local variables are gone.
    gate->cv.wait(lock, [&] { return gate->release; });
    Reply(res, Envelope(200, Proto(account)));
  });
  Open(true);
  float start = Time::TimeSinceStart();
  float asked = -1;
  while (!startup_->Finished() && Time::TimeSinceStart() - start < 200) {
    engine_.Step();
    // Notes the game time of the first frame on which the server has seen the request. From then
    // on the loop runs without pauses, since only game time has to pass.
    if (asked < 0 && RequestsTo("/api/account/GetAccount/") > 0) asked = Time::TimeSinceStart();
    // A real-time pause now and then lets the workers' own steps reach the server.
    if (asked < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_GE(asked, 0);
  ASSERT_EQ(Routes(), std::vector<std::string>{"main menu"});
  float routed = -1;
  for (const auto& e : startup_->router.log)
    if (e.kind == StartupRouter::Kind::Route) routed = e.time;
  // The request is noticed somewhat after the wait began, so the measured span may fall short of
  // 60 seconds; one second is allowed below and two above. If the request was seen at 3.0, the
  // route must come from 62.0 up to, but not including, 65.0.
  EXPECT_GE(routed - asked, 60.0f - 1.0f);
  EXPECT_LT(routed - asked, 62.0f);
  EXPECT_FALSE(startup_->download->isGetAccountDone);
  {
    // The flag changes under the mutex the handler waits with, so the handler cannot check the old
    // value and then miss the notification.
    std::lock_guard lock(gate->m);
    gate->release = true;
  }
  gate->cv.notify_all();
  for (int i = 0; i < 2000 && !startup_->download->isGetAccountDone; ++i) {
    engine_.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(startup_->download->isGetAccountDone) << "the late answer still sets its flag";
}

// ---- automatic login ---------------------------------------------------------------------------

class AutoLoginRouter {
 public:
  // Calls are recorded as text in the order they arrive, so one comparison covers content, order
  // and unexpected extras. Quit is counted apart and does not end the loops that wait for the
  // first entry.
  std::vector<std::string> seen;
  void SaveServer(Str server) { seen.push_back("save server '" + server.ValueOr("") + "'"); }
  void Popup(Str text) { seen.push_back("popup " + text.ValueOr("")); }
  void Hide() { seen.push_back("hide"); }
  void MainMenu() { seen.push_back("main menu"); }
  void Action(Str text, C_AutoLogin::Action yes, C_AutoLogin::Action no) {
    seen.push_back("dialog " + text.ValueOr(""));
    // Both buttons are kept so the test can press them after the dialog has been checked; a later
    // dialog would replace them.
    buttons = {yes, no};
  }
  void Quit() { ++quits; }
  std::vector<C_AutoLogin::Action> buttons;
  int quits = 0;
};

// The automatic login ends the game on a ban check without a clear verdict and on a lost session,
// each with the catalogue's text made to start with a capital where the catalogue writes it in
// lower case; either button quits.
TEST_F(StartupTest, AutomaticLoginEndsOnAnUnclearBanVerdictOrALostSessionWithTheCapitalisedText) {
  struct Case {
    const char* name;
    int banVerdict;   // the check's AccountStatusCode; -1: no verdict (the check counts as passed)
    int accountCode;  // the account load's return code
    const char* key;
  };
  const Case cases[] = {{"unclear verdict", 3, 200, "code_PopupContent_CannotCheckBan"},
                        {"lost session", -1, 631, "code_PopupContent_OutOfSession"}};
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_.Url("/"), "");
  Application::SetPersistentDataPath((root_ / "data").string());
  server_.On("/api/token/get", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  // Both terms are changed before the packaged path is set, because the first edit moves packaged_
  // to the private copy. Setting the path earlier would leave the catalogue lookup on the unedited
  // folder.
  for (const Case& c : cases) PackagedTerm(c.key, "try again later, soldier");
  Application::SetPackagedDataPath(packaged_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.On("/api/account/CheckBan/", [c](auto&, auto& res) {
      if (c.banVerdict < 0) {
        res.status = 500;
        return;
      }
      auto verdict = New<CM::APICheckBanResponseData>();
      verdict->AccountStatusCode = static_cast<uint8_t>(c.banVerdict);
      Bytes bytes = ConfigDataProtobufSerializer::Serialize(verdict);
      res.status = 200;
      // The verdict is sent as bare serialized bytes, without the envelope and compression that
      // the account answer uses.
      res.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
    });
    // A lost session comes without an account.
    server_.On("/api/account/GetAccount/", [c](auto&, auto& res) {
      Reply(res, Envelope(c.accountCode, c.accountCode == 200 ? Proto(Account(3, 40, 5)) : json()));
    });
    // The server keeps its request log across both cases, so the loads are judged by the
    // difference from this count.
    const size_t loadsBefore = RequestsTo("/api/account/GetAccount/");
    C_DataManager::ClearStaticData();
    auto host = GameObject::Create("host");
    host->AddComponent<TimeManager>();
    auto api = host->AddComponent<C_ApiManager>();
    auto data = host->AddComponent<C_DataManager>();
    api->SocketLink();
    LinkDataManagerToApi(*data, *api);
    auto login = GameObject::Create("E_LAutoLogin")->AddComponent<C_AutoLogin>();
    AutoLoginRouter router;
    login->SocketI->GetAccount.Register(Bind<&C_DataManager::GetAccount>(data.Get()));
    login->SocketI->CheckBan.AddListener(Bind<&C_ApiManager::CheckBan>(api.Get()));
    login->SocketO->ShowPopupAction.AddListener(Bind<&AutoLoginRouter::Action>(&router));
    login->SocketO->RequestShow_MainMenu.AddListener(Bind<&AutoLoginRouter::MainMenu>(&router));
    login->QuitGame = Bind<&AutoLoginRouter::Quit>(&router);  // the router's quit
    login->SocketLink();
    login->OnComponentCreate();
    for (int i = 0; i < 600 && router.seen.empty(); ++i) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The catalogue holds "try again later, soldier", so the capital T must come from the login
    // code. Being the sole entry, the dialog also rules out a route to the main menu.
    EXPECT_EQ(router.seen, std::vector<std::string>{"dialog Try again later, soldier"});
    // An unclear verdict (3) stops the login before the account is asked for, giving 0 loads. A
    // missing verdict (-1) lets it continue, giving 1 load, which then fails with 631.
    EXPECT_EQ(RequestsTo("/api/account/GetAccount/") - loadsBefore, c.banVerdict < 0 ? 1u : 0u);
    ASSERT_EQ(router.buttons.size(), 2u);
    router.buttons[0]();
    router.buttons[1]();
    EXPECT_EQ(router.quits, 2);
    // The links are undone in the reverse order of their making, before the objects they connect
    // are destroyed, so the next case can build and link its own.
    UnlinkDataManagerFromApi(*data);
    api->SocketUnlink();
    GameObject::Destroy(login->GetGameObject());
    GameObject::Destroy(host);
    engine_.Step();
  }
}

TEST_F(StartupTest, AutomaticLoginRetriesTenTimesThenReturnsToServerSelection) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_.Url("/"), "");
  Application::SetPersistentDataPath((root_ / "data").string());
  server_.On("/api/token/get", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  // No ban-check answer (the check counts as passed) and empty account replies.
  server_.On("/api/account/CheckBan/", [](auto&, auto& res) { res.status = 500; });
  // A successful status with an empty body carries neither an account nor a return code, so the
  // login treats it as a failed attempt and tries again, not as a refusal.
  server_.On("/api/account/GetAccount/", [](auto&, auto& res) { res.status = 200; });
  C_DataManager::ClearStaticData();
  auto host = GameObject::Create("host");
  host->AddComponent<TimeManager>();
  auto api = host->AddComponent<C_ApiManager>();
  auto data = host->AddComponent<C_DataManager>();
  api->SocketLink();
  LinkDataManagerToApi(*data, *api);
  auto login = GameObject::Create("E_LAutoLogin")->AddComponent<C_AutoLogin>();
  AutoLoginRouter router;
  login->SocketI->GetAccount.Register(Bind<&C_DataManager::GetAccount>(data.Get()));
  login->SocketI->CheckBan.AddListener(Bind<&C_ApiManager::CheckBan>(api.Get()));
  login->SocketO->SaveServer.AddListener(Bind<&AutoLoginRouter::SaveServer>(&router));
  login->SocketO->RequestShow_Popup.AddListener(Bind<&AutoLoginRouter::Popup>(&router));
  login->SocketO->RequestHide_AutoLogin.AddListener(Bind<&AutoLoginRouter::Hide>(&router));
  login->SocketO->RequestShow_MainMenu.AddListener(Bind<&AutoLoginRouter::MainMenu>(&router));
  login->SocketLink();
  login->OnComponentCreate();
  for (int i = 0; i < 600 && router.seen.empty(); ++i) engine_.Step();

  // Eleven requests are the first attempt plus ten retries. The main menu is connected as well, so
  // its absence from the list below shows that the login gave up.
  EXPECT_EQ(RequestsTo("/api/account/GetAccount/"), 11u);
  EXPECT_EQ(router.seen,
            (std::vector<std::string>{"save server ''", "popup " + services_detail::StartupTexts::NotConnect().Value(),
                                      "hide"}));
  UnlinkDataManagerFromApi(*data);
  api->SocketUnlink();
  GameObject::Destroy(login->GetGameObject());
  GameObject::Destroy(host);
}

}  // namespace

namespace {

// The content download's recovery: silent restarts up to the limit of each kind, then a dialog
// whose button restarts; at most 15 restarts, after which only the final message shows.
class RecoveryRouter {
 public:
  std::vector<std::string> dialogs;
  C_DownloadData::Action button;
  // Keeps the button of the latest dialog. The prefix added in Ok tells the final message, which
  // has no restart button, from the dialogs recorded here.
  void OkWithAction(Str text, C_DownloadData::Action action) {
    dialogs.push_back(text.ValueOr(""));
    button = action;
  }
  void Ok(Str text) { dialogs.push_back("final: " + text.ValueOr("")); }
};

TEST(StartupRecovery, TwelveSilentFailuresThenDialogsAndFifteenRestartsInAll) {
  Engine engine;
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  // The failures are provoked on purpose, so their log lines are dropped; the previous handler
  // returns at the end of the test.
  auto previous = Debug::SetHandler([](LogLevel, const std::string&) {});
  auto download = GameObject::Create("E_LDownloadData")->AddComponent<C_DownloadData>();
  RecoveryRouter router;
  download->SocketO->ShowPopupOkWithContentAction.AddListener(Bind<&RecoveryRouter::OkWithAction>(&router));
  download->SocketO->RequestShow_PopupOK.AddListener(Bind<&RecoveryRouter::Ok>(&router));

  for (int i = 1; i <= 12; ++i) download->OnErrorDownload(Str("timeout"), Str("fp_weapon12"));
  EXPECT_TRUE(router.dialogs.empty());
  EXPECT_EQ(download->AssetErrorCount, 12);
  // The budget is 15 restarts in all, and 12 silent failures leave 15 - 12 = 3.
  EXPECT_EQ(download->reDownload, 3) << "each silent failure spent a restart";

  // The thirteenth failure of a named file passes the silent limit, so a dialog appears. No
  // restart is spent until its button is pressed, and the count stays at 3.
  download->OnErrorDownload(Str("timeout"), Str("fp_weapon12"));
  ASSERT_EQ(router.dialogs, std::vector<std::string>{"Download fp_weapon12 error. timeout"});
  EXPECT_EQ(download->reDownload, 3) << "the dialog waits for its button";
  // A failure without a file name counts apart.
  download->OnErrorDownload(Str("no connection"), Str(""));
  // A failure without a name uses its own counter, which is still far from its limit. It therefore
  // restarts silently, taking the budget from 3 to 2 without adding a dialog.
  EXPECT_EQ(download->ErrorCount, 1);
  EXPECT_EQ(download->reDownload, 2);

  // The stored button can be pressed repeatedly. Two presses spend the last restarts, 2 to 0; the
  // third finds none left and brings up the final message instead, which makes it the second
  // dialog in the list.
  router.button();
  router.button();
  EXPECT_EQ(download->reDownload, 0);
  router.button();
  ASSERT_EQ(router.dialogs.size(), 2u);
  EXPECT_EQ(router.dialogs.back(), "final: " + services_detail::StartupTexts::can_not_read_data().Value());
  Debug::SetHandler(previous);
  GameObject::Destroy(download->GetGameObject());
}

}  // namespace

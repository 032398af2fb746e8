#pragma once
// A cold start without screens: the objects of the start-up (version check, content download,
// API client, data manager, user-info file, notifications, telemetry) made and linked as the
// screen router links them, with a router stand-in that records where the start-up routes and
// which dialogs it shows. The screens that do not exist here (main menu, first battle, account
// and server selection) are only recorded as routing targets.
//
// Main loop only: make it inside a running engine, Start() it, then run frames until Finished().
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "framework/Delegate.h"
#include "framework/ZTracking.h"
#include "services/api/C_ApiManager.h"
#include "services/app/C_CheckVersion.h"
#include "services/app/NotificationManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/C_UserInfo.h"
#include "services/download/VMF_AssetBundlesDownloader.h"
#include "services/startup/C_DownloadData.h"

class Engine;

// The router stand-in: every routing request and dialog, in order.
class StartupRouter {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  enum class Kind { Step, Route, Dialog, Hide };
  struct Entry {
    Kind kind;
    std::string what;  // the target, or the dialog's text
    float time;        // game seconds since the engine started
  };

  std::vector<Entry> log;
  // The routing target the start-up ended on ("" while none), and whether it stopped instead.
  std::string route;
  bool stopped = false;
  bool quitRequested = false;
  // The confirm or OK action of the last dialog that has one (its button, for whoever presses it).
  Action lastDialogAction;

  void ShowLoadingMap() { Route("first battle"); }
  void ShowMainMenu() { Route("main menu"); }
  void ShowSelectAccount() { Add(Kind::Route, "account selection"); }
  void HideDownloadData() { Add(Kind::Hide, "download data"); }
  void ShowPopupOK(Str text);
  void ShowPopupConfirm(StartupPopupConfirm kind, Action action);
  // A dialog whose button quits the app ends the start-up: the headless run presses it.
  void ShowPopupOkWithAction(Str text, Action action);
  void InitResource() {}
  void MainLine(Str text) { Add(Kind::Step, text.ValueOr("")); }
  void Quit();

 private:
  void Route(const char* target);
  void Add(Kind kind, std::string what);
};

class HeadlessStartup {
 public:
  struct Options {
    // The persistent data folder (made when missing) and the packaged configuration's folder.
    std::string dataDir;
    std::string packagedDir;
    // The game server's address; empty: offline, against the on-device database.
    std::string server;
    // The content mirrors' root addresses, the main one first (at most eight); empty: the
    // configured ones stay.
    std::vector<std::string> mirrors{};
  };

  explicit HeadlessStartup(Options options);
  ~HeadlessStartup();
  HeadlessStartup(const HeadlessStartup&) = delete;
  HeadlessStartup& operator=(const HeadlessStartup&) = delete;

  // Opens the download-data layer: the version check runs first.
  void Start();
  // The start-up routed somewhere or stopped on a dialog that ends it.
  bool Finished() const { return !router.route.empty() || router.stopped || router.quitRequested; }
  // The app quits: the notifications of the quit are scheduled.
  void Quit();
  // Runs `engine`'s frames until the start-up finishes or `maxFrames` have passed, pressing each
  // dialog's button at once (nobody sits at a headless run), then one frame more for what the
  // route started; whether it finished.
  bool RunToEnd(Engine& engine, int maxFrames);

  StartupRouter router;
  std::shared_ptr<Korvane::InMemoryNotificationScheduler> scheduler =
      std::make_shared<Korvane::InMemoryNotificationScheduler>();
  Ref<ZTracking> tracking;
  Ref<C_ApiManager> api;
  Ref<C_DataManager> data;
  Ref<C_UserInfo> userInfo;
  Ref<VMF_AssetBundlesDownloader> downloader;
  Ref<Korvane::NotificationManager> notifications;
  Ref<C_CheckVersion> check;
  Ref<C_DownloadData> download;

  // The version query over the API client's version call.
  static VersionReply GetVersion(const VersionQuery& query);
  // The app-wide services of a start-up, for a start-up that runs through the menus' router: the
  // telemetry's transport to the game server (its loading steps through the API client), and what
  // the local reminders read (the configuration and the live player record).
  static void AttachTracking(ZTracking& tracking);
  static std::shared_ptr<Korvane::NotificationSources> NotificationSources();

 private:
  Options options_;
  Ref<GameObject> root_;
  Array<Str> previousMirrors_;
};

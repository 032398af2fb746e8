#pragma once
// The game's cold start for the headless program, through the menus: the menu scene opens on the
// download-data screen and the real router carries what its version check and download say (the
// queries, the dialogs, the routes to the first battle, the main menu or the account choice). The
// app-wide services of a start-up stand beside it: the telemetry and its loading steps, the local
// notifications, the content mirrors and the offline call queue an earlier run left.
//
// It keeps the start-up's record (the screen's status lines, where it routes, the dialogs) and,
// as nobody sits at a headless run, answers each dialog by pressing its button. Main loop only:
// make it, Start() it, then Step() until Finished().
#include <memory>
#include <string>
#include <vector>

#include "services/app/NotificationManager.h"
#include "services/startup/HeadlessStartup.h"
#include "ui/headless/MenuDriver.h"

class ColdStartRun {
 public:
  // The same folders, server and mirrors as the recording start-up takes.
  using Options = HeadlessStartup::Options;

  explicit ColdStartRun(Options options);
  ~ColdStartRun();
  ColdStartRun(const ColdStartRun&) = delete;
  ColdStartRun& operator=(const ColdStartRun&) = delete;

  // Boots the menus from the cold start: the download-data screen's version check runs first.
  void Start();
  // One frame, then the dialog on top answered (a refused press is tried again next frame).
  void Step();
  // The start-up routed somewhere or stopped on a dialog that ends it.
  bool Finished() const { return !router.route.empty() || router.stopped || router.quitRequested; }
  // The app quits: the notifications of the quit are scheduled.
  void Quit();
  // The screens and the start-up's services go (the account, the configuration and the engine
  // stay, for what runs next on the same frame clock).
  void Release();

  Engine& engine() { return driver_.engine(); }
  MenuDriver& driver() { return driver_; }

  // Where the start-up routed and the dialogs it showed, in order.
  StartupRouter router;
  std::shared_ptr<Korvane::InMemoryNotificationScheduler> scheduler =
      std::make_shared<Korvane::InMemoryNotificationScheduler>();
  Ref<ZTracking> tracking;
  Ref<Korvane::NotificationManager> notifications;
  Ref<C_CheckVersion> check;
  Ref<C_DownloadData> download;

 private:
  using Action = StartupRouter::Action;
  void OnDialog(Str text, Action action);

  Options options_;
  MenuDriver driver_;
  Array<Str> previousMirrors_;
  std::vector<LinkToken> links_;
  bool released_ = false;
  int okWaits_ = 0;  // frames the OK dialog on top has been waited for its text
};

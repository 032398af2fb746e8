/*
 * Runs the cold start on the real service components, with a recording router in place of the
 * screens. The constructor points process-wide state (data paths, server override, mirrors, static
 * data) at this run and builds the services under one root object. Start then wires the version
 * check and the download component to those services and to the router. After that the engine's
 * frames drive everything: events reach the router, whose route and flags decide Finished().
 * Because that state is global, two live instances would overwrite each other's settings.
 */
#include "services/startup/HeadlessStartup.h"

#include <filesystem>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "framework/TimeManager.h"
#include "services/app/TrackingTransport.h"
#include "services/data/DataManagerWiring.h"
#include "services/download/DownloadManager.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

// The telemetry's loading steps through the API client.
class ApiLoadingStepLog final : public LoadingStepLog {
 public:
  void LogLoading(int32_t tutStep, const std::string& deviceId) override {
    C_ApiManager::LogLoading(tutStep, Str(deviceId));
  }
};

// What the reminders read: the configuration queries and the live player record.
class ConfigNotificationSources final : public Korvane::NotificationSources {
 public:
  Ref<CM::FeatureConfig> GetFeatureConfig() override { return ConfigDataHelper::GetFeatureConfig(); }
  Ref<CM::EnergyConfig> GetEnergyConfig() override {
    // Asks for the energy part only once the game configuration is there; before that the
    // reminders get null.
    return ConfigDataHelper::GetGameConfig() ? ConfigDataHelper::GetEnergyConfig() : nullptr;
  }
  Ref<CM::TopRewardConfig> GetTopRewardConfig() override { return ConfigDataHelper::GetTopRewardConfig(); }
  Ref<CM::BattleChestItem> GetBattleChestItemById(int32_t id) override {
    return ConfigDataHelper::GetBattleChestItemById(id);
  }
  int32_t MoreEnery() override { return Config::PlayerData ? Config::PlayerData->MoreEnery : 0; }
};

}  // namespace

void StartupRouter::Add(Kind kind, std::string what) { log.push_back({kind, std::move(what), Time::TimeSinceStart()}); }

// The first target wins: "main menu" followed by "first battle" logs both, but route stays "main
// menu". Account selection goes through Add alone, so it is logged without finishing the run.
void StartupRouter::Route(const char* target) {
  Add(Kind::Route, target);
  if (route.empty()) route = target;
}

void StartupRouter::ShowPopupOK(Str text) {
  // The only OK dialog without an action ends the start-up (the content cannot be read).
  Add(Kind::Dialog, text.ValueOr(""));
  stopped = true;
}

// One action is held at a time: a second dialog before the press replaces the first one's action.
void StartupRouter::ShowPopupConfirm(StartupPopupConfirm, Action action) { lastDialogAction = std::move(action); }

void StartupRouter::ShowPopupOkWithAction(Str text, Action action) {
  Add(Kind::Dialog, text.ValueOr(""));
  // Recognises the quit button by comparing delegates, and runs it at once instead of leaving it
  // for RunToEnd to press.
  if (action == Action(Bind<&StartupRouter::Quit>(this))) {
    action();
    return;
  }
  lastDialogAction = std::move(action);
}

// Ends nothing by itself; it raises the flags Finished() reads, and the caller decides when to
// stop the frames.
void StartupRouter::Quit() {
  quitRequested = true;
  stopped = true;
}

VersionReply HeadlessStartup::GetVersion(const VersionQuery& query) {
  auto answer = C_ApiManager::GetVersion(New<RQ::GetVersionRequestData>(query.DeviceId, query.User, query.Pass));
  // No answer at all gives a default reply; an answer without data keeps its code and message and
  // passes null data on.
  if (!answer) return VersionReply();
  Ref<VersionAnswer> data;
  if (answer->Data) {
    data = New<VersionAnswer>();
    data->versionData = answer->Data->versionData;
    data->autoFire = answer->Data->autoFire;
    // A missing event list becomes an empty array, so a reader of non-null data always finds a
    // list.
    data->holidayEvents = answer->Data->holidayEvents ? answer->Data->holidayEvents : NewArray<bool>();
  }
  VersionReply reply(answer->ReturnCode, answer->Message, data);
  reply.IsLocal = answer->IsLocal;
  return reply;
}

// The base address is read during this call, so the constructor sets the server override first.
void HeadlessStartup::AttachTracking(ZTracking& tracking) {
  TrackingTransport::Attach(
      tracking, std::make_shared<TrackingTransport>(TrackingTransport::Settings{C_ApiManager::BaseAddress(), ""},
                                                    std::make_shared<ApiLoadingStepLog>()));
}

std::shared_ptr<Korvane::NotificationSources> HeadlessStartup::NotificationSources() {
  return std::make_shared<ConfigNotificationSources>();
}

HeadlessStartup::HeadlessStartup(Options options) : options_(std::move(options)) {
  std::filesystem::create_directories(options_.dataDir);
  // Absolute paths keep both folders valid if the working directory changes later.
  Application::SetPersistentDataPath(std::filesystem::absolute(options_.dataDir).string());
  Application::SetPackagedDataPath(std::filesystem::absolute(options_.packagedDir).string());
  bool online = !options_.server.empty();
  Network::SetInternetReachability(online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
  C_ApiManager::SetServerOverride(options_.server);
  // Saved even when no mirrors are given, because the destructor restores it unconditionally.
  previousMirrors_ = Config::UrlAsset;
  if (!options_.mirrors.empty()) {
    Array<Str> roots = NewArray<Str>();
    for (const std::string& root : options_.mirrors) roots->push_back(Str(root));
    Config::SetContentMirrors(roots);
  }
  C_LocalDatabaseManager::ResetState();
  // Must precede the two loads below, which take their file paths from these static fields.
  C_LocalDatabaseManager::SetPaths();
  // What the last run left queued is replayed later, and the next append keeps it.
  C_LocalDatabaseManager::LoadTData(C_LocalDatabaseManager::localAPIDataPath, C_LocalDatabaseManager::LocalAPIDatas);
  C_LocalDatabaseManager::LoadTData(C_LocalDatabaseManager::localLogAPIDataPath,
                                    C_LocalDatabaseManager::LocalLogAPIDatas);
  C_DataManager::ClearStaticData();
  // The start-up decodes the configuration itself; nothing of an earlier run may pass for it.
  ConfigDataHelper::data = nullptr;
  ConfigDataHelper::metaData = nullptr;
  Config::PlayerData = New<ExtendedPlayerData>();

  tracking = New<ZTracking>();
  ZTracking::Instance = tracking;
  AttachTracking(*tracking);

  // Each service object hangs under this root, so destroying the root in the destructor is enough
  // to remove them.
  root_ = GameObject::Create("startup");
  root_->AddComponent<TimeManager>();
  api = GameObject::Create("api", root_->GetTransform())->AddComponent<C_ApiManager>();
  data = GameObject::Create("data", root_->GetTransform())->AddComponent<C_DataManager>();
  userInfo = GameObject::Create("user_info", root_->GetTransform())->AddComponent<C_UserInfo>();
  notifications =
      GameObject::Create("notifications", root_->GetTransform())->AddComponent<Korvane::NotificationManager>();
  notifications->scheduler = scheduler;
  notifications->sources = NotificationSources();

  // Only the awake and link steps happen here; the create steps wait for Start.
  api->OnComponentAwake();
  api->SocketLink();
  data->OnComponentAwake();
  userInfo->OnComponentAwake();
  LinkDataManagerToApi(*data, *api);
}

HeadlessStartup::~HeadlessStartup() {
  // The message sets hold their listeners' objects: unlinking breaks those cycles.
  if (download) {
    download->SocketUnlink();
    download->OnComponentDestroy();
    download->ABDownloader = nullptr;
  }
  if (check) {
    check->SocketUnlink();
    check->OnComponentDestroy();
  }
  // The links between data manager and API client go while both objects still exist, before the
  // root is destroyed.
  if (data) UnlinkDataManagerFromApi(*data);
  if (api) api->SocketUnlink();
  // The loading steps (the last one was just reported) still run the API client, which reads the
  // service instance and the server address cleared below.
  if (tracking) tracking->WaitForLoadingSteps(ZTracking::kTeardownGrace);
  // Cleared only if it is still this run's telemetry; an instance installed since then stays.
  if (ZTracking::Instance == tracking) ZTracking::Instance = nullptr;
  C_ApiManager::SetServerOverride("");
  Config::UrlAsset = previousMirrors_;
  if (root_ && !root_->IsDestroyed()) GameObject::Destroy(root_);
}

void HeadlessStartup::Start() {
  // The app's services take their create step on their entity's first frame, before the
  // download layer opens, as in the menus: the API manager's reads the player's stored settings
  // (the controls' auto aim among them), which the battles after this start-up play with.
  api->OnComponentCreate();
  data->OnComponentCreate();
  userInfo->OnComponentCreate();
  // The layer E_LDownloadData: the downloader and the two components on one object.
  Ref<GameObject> layer = GameObject::Create("E_LDownloadData", root_->GetTransform());
  downloader = layer->AddComponent<VMF_AssetBundlesDownloader>();
  check = layer->AddComponent<C_CheckVersion>();
  download = layer->AddComponent<C_DownloadData>();
  download->ABDownloader = downloader;
  // Has to be this exact method on this router, since ShowPopupOkWithAction compares against the
  // same binding. Wrapped in another function, a quit dialog would count as an ordinary one and
  // not end the run until its button is pressed.
  download->QuitGame = Bind<&StartupRouter::Quit>(&router);
  check->User = Str(C_ApiManager::AdministrativeUser());
  check->Pass = Str(C_ApiManager::AdministrativePass());

  // SocketI takes the functions that answer a component's queries, SocketO the listeners of its
  // events. The router is bound by address, which holds because this class cannot be copied or
  // moved.
  check->SocketI->GetVersion.Register(Bind<&HeadlessStartup::GetVersion>());
  check->SocketO->StartCheckVersion.AddListener(Bind<&C_DownloadData::OnStartCheckVersion>(download.Get()));
  check->SocketO->RequestShow_PopupOK.AddListener(Bind<&StartupRouter::ShowPopupOK>(&router));

  auto& in = *download->SocketI;
  in.GetFileInfos.Register(Bind<&C_UserInfo::GetFileInfos>(userInfo.Get()));
  in.GetAccounts.Register(Bind<&C_DataManager::GetAccounts>(data.Get()));
  in.GetAccount.Register(Bind<&C_DataManager::GetAccount>(data.Get()));
  auto& out = *download->SocketO;
  out.RequestShow_LoadingMap.AddListener(Bind<&StartupRouter::ShowLoadingMap>(&router));
  out.RequestShow_MainMenu.AddListener(Bind<&StartupRouter::ShowMainMenu>(&router));
  out.RequestHide_DownloadData.AddListener(Bind<&StartupRouter::HideDownloadData>(&router));
  out.RequestShow_PopupOK.AddListener(Bind<&StartupRouter::ShowPopupOK>(&router));
  out.ShowPopupConfirmWithAction.AddListener(Bind<&StartupRouter::ShowPopupConfirm>(&router));
  out.ShowPopupOkWithContentAction.AddListener(Bind<&StartupRouter::ShowPopupOkWithAction>(&router));
  out.InitResource.AddListener(Bind<&StartupRouter::InitResource>(&router));
  out.InitAPI.AddListener(Bind<&C_ApiManager::InitAPI>(api.Get()));
  out.SaveFileInfos.AddListener(Bind<&C_UserInfo::SaveFileInfos>(userInfo.Get()));
  out.ShowSelectAccount.AddListener(Bind<&StartupRouter::ShowSelectAccount>(&router));
  out.MainLineChanged.AddListener(Bind<&StartupRouter::MainLine>(&router));

  // The wiring above comes first, so no step runs with an unanswered query or an unheard event.
  // The download component is created before the check, whose StartCheckVersion it listens to.
  check->OnComponentAwake();
  download->OnComponentAwake();
  check->SocketLink();
  download->SocketLink();
  download->OnComponentCreate();
  check->OnComponentCreate();
}

// Neither the destructor nor the router's Quit calls this, so a caller that wants the quit
// reminders calls it before destroying the object.
void HeadlessStartup::Quit() {
  if (notifications) notifications->OnApplicationQuit();
  if (Ref<DownloadManager> downloads = DownloadManager::Instance()) downloads->OnApplicationQuit();
}

bool HeadlessStartup::RunToEnd(Engine& engine, int maxFrames) {
  for (int frame = 0; frame < maxFrames && !Finished(); ++frame) {
    engine.Step();
    if (router.lastDialogAction) {
      // Taken out and cleared before the press, because the action may open another dialog;
      // clearing afterwards would throw away the new dialog's action.
      StartupRouter::Action press = std::move(router.lastDialogAction);
      router.lastDialogAction = StartupRouter::Action();
      press();
    }
  }
  // Read before the extra frame, so a route reached only in that frame still returns false. With
  // maxFrames 3 and no finish, the engine steps four times.
  const bool finished = Finished();
  engine.Step();
  return finished;
}

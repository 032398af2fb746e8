#include "ui/headless/ColdStartRun.h"

#include <chrono>
#include <thread>

#include "config/helper/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/FinishStartedWork.h"
#include "engine/io/Workers.h"
#include "engine/net/HttpTransfer.h"
#include "services/api/C_ApiManager.h"
#include "services/download/DownloadManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/popups/PopupOk.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Frames a released start-up gives the calls its screens started to finish.
constexpr int kCallsGraceFrames = 600;
// Frames an OK dialog is given to fill its text before it is answered all the same.
constexpr int kOkFillFrames = 5;
}  // namespace

ColdStartRun::ColdStartRun(Options options)
    : options_(std::move(options)), driver_({options_.packagedDir, options_.dataDir, options_.server, true}) {
  previousMirrors_ = Config::UrlAsset;
  if (!options_.mirrors.empty()) {
    Array<Str> roots = NewArray<Str>();
    for (const std::string& root : options_.mirrors) roots->push_back(Str(root));
    Config::SetContentMirrors(roots);
  }
  // What the last run left queued is replayed later, and the next append keeps it.
  C_LocalDatabaseManager::LoadTData(C_LocalDatabaseManager::localAPIDataPath, C_LocalDatabaseManager::LocalAPIDatas);
  C_LocalDatabaseManager::LoadTData(C_LocalDatabaseManager::localLogAPIDataPath,
                                    C_LocalDatabaseManager::LocalLogAPIDatas);
  tracking = New<ZTracking>();
  ZTracking::Instance = tracking;
  HeadlessStartup::AttachTracking(*tracking);
  // The reminders outlive the menu scene's load, as the app's own objects do.
  Ref<GameObject> holder = GameObject::Create("notifications");
  GameObject::DontDestroyOnLoad(holder);
  notifications = holder->AddComponent<Korvane::NotificationManager>();
  notifications->scheduler = scheduler;
  notifications->sources = HeadlessStartup::NotificationSources();
}

ColdStartRun::~ColdStartRun() { Release(); }

void ColdStartRun::Start() {
  driver_.Boot();
  Ref<E_LDownloadData> screen = driver_.Layer<E_LDownloadData>();
  if (!screen || !screen->C_CheckVersion || !screen->C_DownloadData) {
    router.stopped = true;
    router.log.push_back({StartupRouter::Kind::Dialog, "the menus did not open the download-data screen", 0});
    return;
  }
  check = screen->C_CheckVersion;
  download = screen->C_DownloadData;
  using Out = C_DownloadData::SocketO_DownloadData;
  auto& links = links_;
  auto out = [&](auto member) { return MemberOf(download->SocketO, member); };
  // The router's own links come first: a route is recorded once the router has taken it.
  links.push_back(ListenWith(out(&Out::MainLineChanged), Bind<&StartupRouter::MainLine>(&router)));
  links.push_back(ListenWith(out(&Out::RequestShow_LoadingMap), Bind<&StartupRouter::ShowLoadingMap>(&router)));
  links.push_back(ListenWith(out(&Out::RequestShow_MainMenu), Bind<&StartupRouter::ShowMainMenu>(&router)));
  links.push_back(ListenWith(out(&Out::ShowSelectAccount), Bind<&StartupRouter::ShowSelectAccount>(&router)));
  links.push_back(ListenWith(out(&Out::RequestHide_DownloadData), Bind<&StartupRouter::HideDownloadData>(&router)));
  links.push_back(ListenWith(out(&Out::RequestShow_PopupOK), Bind<&StartupRouter::ShowPopupOK>(&router)));
  links.push_back(ListenWith(out(&Out::ShowPopupOkWithContentAction), Bind<&ColdStartRun::OnDialog>(this)));
  links.push_back(ListenWith(MemberOf(check->SocketO, &SocketO_CheckVersion::RequestShow_PopupOK),
                             Bind<&StartupRouter::ShowPopupOK>(&router)));
}

void ColdStartRun::OnDialog(Str text, Action) {
  router.log.push_back({StartupRouter::Kind::Dialog, text.ValueOr(""), Time::TimeSinceStart()});
}

void ColdStartRun::Step() {
  engine().Step();
  // An HTTP exchange runs on a thread of its own, in real time: frames stepped meanwhile are paced
  // at the frame clock's rate, so the start-up's waits on it (the mirrors' race, a server wait)
  // last the time the exchange takes, not a few thousand empty frames.
  if (HttpTransfer::InFlight() > 0) std::this_thread::sleep_for(std::chrono::duration<float>(engine().FrameTime()));
  if (Finished()) return;
  const std::string top = driver_.Top();
  const char* button = top == "E_LPopupOk"        ? "layer:E_LPopupOk/btn_Ok"
                       : top == "E_LPopupConfirm" ? "layer:E_LPopupConfirm/Buttons/btn_Ok"
                                                  : nullptr;
  // An OK dialog the menus' router opened over the start-up (one the replay has for the player) is
  // read before it is answered, and has its line, unless the start-up's own dialog said it already.
  if (top == "E_LPopupOk") {
    Ref<E_LPopupOk> popup = driver_.Layer<E_LPopupOk>();
    Ref<C_LPopupOk> ok = popup ? popup->C_LPopupOk : Ref<C_LPopupOk>();
    const std::string said = ok && ok->txt_Content ? ok->txt_Content->GetText().ValueOr("") : std::string();
    if (said.empty() && okWaits_++ < kOkFillFrames) return;  // its text is filled a frame or more after it opens
    okWaits_ = 0;
    const bool logged =
        !router.log.empty() && router.log.back().kind == StartupRouter::Kind::Dialog && router.log.back().what == said;
    if (!said.empty() && !logged) router.log.push_back({StartupRouter::Kind::Dialog, said, Time::TimeSinceStart()});
  }
  // A confirm dialog (the content manifest cannot be had) is answered without a line of its own.
  if (button) driver_.Press(button);
  // The maintenance and restricted-account dialogs quit the app.
  if (Application::QuitRequested()) router.Quit();
}

void ColdStartRun::Quit() {
  if (notifications) notifications->OnApplicationQuit();
  if (Ref<DownloadManager> downloads = DownloadManager::Instance()) downloads->OnApplicationQuit();
}

void ColdStartRun::Release() {
  if (released_) return;
  released_ = true;
  // The screens the route opened go out before the links below: a screen still under way (the
  // main menu's entry asking its queries one by one, the chat embedded in it asking for the
  // friends on its first frame) would otherwise go on in the battle's frames and ask services
  // the links no longer reach. Calls already on the workers finish while their services stand.
  if (driver_.Booted()) {
    for (const Ref<E_VMF_UI_Layer>& layer : *driver_.Stack().Layers)
      if (layer) layer->GetGameObject()->SetActive(false);
    for (int frame = 0; Workers::PendingCount() > 0 && frame < kCallsGraceFrames; ++frame) {
      driver_.Advance(1e-3f);  // one frame
      if (!Workers::IsDeterministic()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  for (LinkToken& t : links_) t.Undo();
  links_.clear();
  // The program plays the battle itself: the screens the route opened (the main menu, or the map
  // loading screen of a first battle) and the top bar close before their first frame, so that
  // none of them asks the server anything or loads a map before the battle's scene replaces them.
  if (driver_.Booted()) {
    driver_.Stack().HideAllLayer();
    driver_.Command("HideTopBar");
  }
  // A screen's call started in the last frame (the chat's friend list) would otherwise wait for
  // the next one, which comes after the battle's scene load has taken its answerers away.
  FinishStartedWork();
  // The loading steps (the last one was just reported) still run the API client, which reads the
  // server address cleared below.
  if (tracking) tracking->WaitForLoadingSteps(ZTracking::kTeardownGrace);
  if (ZTracking::Instance == tracking) ZTracking::Instance = nullptr;
  Config::UrlAsset = previousMirrors_;
  if (notifications && notifications->GetGameObject() && !notifications->GetGameObject()->IsDestroyed())
    GameObject::Destroy(notifications->GetGameObject());
}

/*
 * Takes a start-up from the content check to the first battle or the main menu, as coroutines that
 * poll flags set by worker callbacks and downloader events. OnStartCheckVersion starts the check,
 * OnCheckVersion either starts a download or goes on, and both ways meet in FinishUpdateAB, which
 * launches WaitToGoChange. Download errors come back through OnErrorDownload and, after a fallback
 * or a dialog, ReDownload starts another pass. WaitToGoChange can run more than once:
 * OtherDownload may find missing packages, and the pass that fetches them leads back to it.
 * ABDownloader has to be set before SocketLink and OnComponentCreate, which skip their wiring when
 * it is null.
 */
#include "services/startup/C_DownloadData.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "framework/MainThreadQueue.h"
#include "framework/ZTracking.h"
#include "services/CoroutineUtils.h"
#include "services/api/C_ApiManager.h"
#include "services/app/NotificationManager.h"
#include "services/download/DownloadManager.h"
#include "services/startup/StartupModes.h"
#include "services/startup/StartupTexts.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

constexpr auto kPassed = ZTracking::FuncResult::Passed;
constexpr auto kFailed = ZTracking::FuncResult::Failed;
constexpr auto kUnknown = ZTracking::FuncResult::Unknown;

// The start-up reports 2 at the handover and 7 on destruction, with the steps of WaitToGoChange in
// between. Without a tracker the call does nothing, so callers need no check.
void LoadingStep(int32_t step) {
  if (ZTracking::Instance) ZTracking::Instance->LoadingStep(step);
}

// The weapons whose models ship with the app.
bool PackagedWeapon(int32_t id) { return id == 26 || id == 38; }

// The list itself must not be null; null entries are skipped. The comparison is case-sensitive, so
// a map name has to go through Lower before it is looked up here.
bool HasRecord(const List<Ref<MetaFileInfo>>& infos, const std::string& name) {
  for (const auto& info : *infos)
    if (info && info->Name == std::string_view(name)) return true;
  return false;
}

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

// Both message sets exist from construction on, so they can be linked before any life-cycle method
// has run.
C_DownloadData::C_DownloadData() : SocketI(New<SocketI_DownloadData>()), SocketO(New<SocketO_DownloadData>()) {}

// An index outside the mirror list falls back to 0, which lets OnApiCheckError simply add one:
// with three mirrors, 2 + 1 = 3 becomes 0 again. A null list counts as length 0 and also gives 0,
// so an index of 0 does not prove that a mirror exists.
void C_DownloadData::SetDataIndex(int32_t value) {
  int32_t length = Config::UrlAsset ? int32_t(Config::UrlAsset->size()) : 0;
  dataIndex = value >= 0 && value < length ? value : 0;
}

// ---- life cycle ------------------------------------------------------------------------------

void C_DownloadData::OnComponentAwake() {
  // With the fallback word, version 1.4 and code 27, the text reads "Version 1.4 (27)".
  Version = Str(TermOr("version", "Version").Value() + " " + Config::Version.ValueOr("") + " (" +
                std::to_string(Config::VCode) + ")");
  if (!showProgress) progressSubShown = false;
}

// The downloader's record query and store go through the two Forward methods into this component's
// own sets, so the router has to connect only this component.
void C_DownloadData::SocketLink() {
  if (ABDownloader) {
    ABDownloader->SocketI_GetFileInfos->Register(Bind<&C_DownloadData::ForwardGetFileInfos>(this));
    ABDownloader->SocketO_SaveFileInfos->AddListener(Bind<&C_DownloadData::ForwardSaveFileInfos>(this));
  }
  ZTracking::Record("C_DownloadData_SocketLink", kPassed);
}

void C_DownloadData::SocketUnlink() {
  if (ABDownloader) {
    ABDownloader->SocketI_GetFileInfos->UnRegister();
    // The listener is removed by an equal delegate, not by a stored handle, so the method and the
    // object must match the ones given to AddListener.
    ABDownloader->SocketO_SaveFileInfos->RemoveListener(Bind<&C_DownloadData::ForwardSaveFileInfos>(this));
  }
  ZTracking::Record("C_DownloadData_SocketUnlink", kPassed);
}

// These four events drive the sequence once a check or a download is running. Each listener added
// here needs its counterpart in OnComponentDestroy.
void C_DownloadData::OnComponentCreate() {
  if (!ABDownloader) return;
  ABDownloader->OnCheckVersion.AddListener(Bind<&C_DownloadData::OnCheckVersion>(this));
  ABDownloader->OnErrorDownload.AddListener(Bind<&C_DownloadData::OnErrorDownload>(this));
  ABDownloader->OnFinishDownload.AddListener(Bind<&C_DownloadData::OnFinishDownload>(this));
  ABDownloader->OnNetworkError.AddListener(Bind<&C_DownloadData::OnNetworkError>(this));
}

void C_DownloadData::OnComponentUpdate() {
  // The flag holds from OnCheckVersion(false) until OnFinishDownload. Outside that span the bar
  // belongs to Loading and WaitToGoChange, and refreshing it here would overwrite their values.
  if (downloading && showProgress) ShowDownload();
}

void C_DownloadData::OnComponentDestroy() {
  // The downloader sits on the same layer and may be destroyed first, so the reference alone is
  // not enough to go by.
  if (ABDownloader && !ABDownloader->IsDestroyed()) {
    ABDownloader->OnCheckVersion.RemoveListener(Bind<&C_DownloadData::OnCheckVersion>(this));
    ABDownloader->OnErrorDownload.RemoveListener(Bind<&C_DownloadData::OnErrorDownload>(this));
    ABDownloader->OnFinishDownload.RemoveListener(Bind<&C_DownloadData::OnFinishDownload>(this));
    ABDownloader->OnNetworkError.RemoveListener(Bind<&C_DownloadData::OnNetworkError>(this));
  }
  // This ends the waiting routines. Worker calls already under way still come back, which is why
  // their callbacks test the component themselves.
  StopAllCoroutines();
  LoadingStep(7);
}

// ---- the sequence ----------------------------------------------------------------------------

void C_DownloadData::OnStartCheckVersion(bool newUser) {
  LoadingStep(2);
  isNewUser = newUser;
  // Nothing in this class clears isJoinBattle afterwards, so a user handed over as new stays new
  // in OtherDownload even when the account no longer meets the tutorial condition.
  if (newUser) isTutorial = isJoinBattle = true;
  StartCoroutine(StartCheckVersion());
  ZTracking::Record("C_DownloadData_OnStartCheckVersion", kUnknown);
}

// True means there is nothing to fetch and the sequence goes on at once. False starts a download
// pass, whose end arrives later through OnFinishDownload or one of the error events.
void C_DownloadData::OnCheckVersion(bool isLastest) {
  if (isLastest) {
    FinishUpdateAB();
    ZTracking::Record("C_DownloadData_OnCheckVersion", kPassed);
    return;
  }
  loadingAnimShown = false;
  downloading = true;
  if (showProgress) progressSubShown = true;
  try {
    if (!ABDownloader) throw std::runtime_error("no content downloader");
    ABDownloader->StartDownload();
    ZTracking::Record("C_DownloadData_OnCheckVersion", kPassed);
  } catch (const std::exception& e) {
    ZTracking::Record("C_DownloadData_OnCheckVersion", kFailed);
    // The old value decides. Starting from 3, the first two failures see 3 and 2 and try again by
    // recursion; the third sees 1 and returns. The counter is not reset between passes, so it
    // covers failures of the whole start-up.
    int32_t before = tryTimes--;
    if (before <= 1) return;
    Debug::LogError(std::string("C_DownloadData: Error: ") + e.what());
    if (ABDownloader) ABDownloader->ReDownload();
    OnCheckVersion(false);
  }
}

void C_DownloadData::FinishUpdateAB() {
  LoadingStep(3);
  isGetAccountDone = true;
  // WaitToGoChange returns early while haveUpdate is set. After a package download the flag is
  // still true from OtherDownload, so without this reset the second run would end before choosing
  // a screen.
  haveUpdate = false;
  if (ABDownloader) {
    // This picks the collection that matches the content now in use: the local one if the manifest
    // was already current, otherwise the one from the server. UpdateInfo later sends its version
    // with the device report.
    const auto& collection =
        ABDownloader->metaDataLatest ? ABDownloader->LocalCollection : ABDownloader->ServerCollection;
    if (collection) Config::LocalCollectionVersion = collection->Version;
  }
  // The callback also fires on a normal end, with a null error. If the routine threw, it is
  // started again from the top, and WaitToGoChangeAmount decides whether the long first part is
  // repeated.
  CoroutineUtils::StartThrowingCoroutine(*this, WaitToGoChange(), [this](std::exception_ptr error) {
    if (!error || IsDestroyed()) return;
    ZTracking::RecordAlways("C_DownloadData_FinishUpdateAB", kFailed);
    FinishUpdateAB();
  });
}

// Moves the main bar forward by value, 0.01 per frame, so 0.05 takes about five frames. Without a
// progress display it returns at once and costs no frame.
Routine C_DownloadData::Loading(float value) {
  if (!showProgress) co_return;
  float start = ProgressBarMain;
  // The small tolerance absorbs float rounding: five steps of 0.01 may add up to slightly less
  // than 0.05 and would otherwise cause a sixth.
  while (ProgressBarMain - start < value - 1e-6f) {
    ProgressBarMain = std::min(1.0f, ProgressBarMain + 0.01f);
    if (ProgressBarMain >= 1.0f) co_return;
    co_await WaitForNextFrame();
  }
}

// The flag is passed as a member pointer so that it is read afresh each frame. The caller must set
// callApiTime just before the request. A timeout is not reported; the caller carries on and has to
// cope with a missing answer.
Routine C_DownloadData::ServerWait(bool C_DownloadData::*done) {
  while (!(this->*done) && Time::TimeSinceStart() - callApiTime < maxCallTime) co_await WaitForNextFrame();
}

// Follows the same rules as ServerWait, but either flag ends the wait.
Routine C_DownloadData::ServerWaitEither(bool C_DownloadData::*a, bool C_DownloadData::*b) {
  while (!(this->*a) && !(this->*b) && Time::TimeSinceStart() - callApiTime < maxCallTime) co_await WaitForNextFrame();
}

// Decodes the configuration, initialises the API and loads the account, then picks the next
// screen. An early co_return means that a dialog or a new download pass has taken over.
Routine C_DownloadData::WaitToGoChange() {
  callApiTime = 0;
  // A limit of zero or less would make each server wait end on its first test, so it is replaced
  // by 60.
  maxCallTime = maxCallTime > 0 ? maxCallTime : 60.0f;
  SetMainLine(StartupTexts::loading3());
  loadingAnimShown = true;
  // This part is skipped once it has run to its end. A run that stops early, for example to fetch
  // broken configuration files again, leaves the counter at 0 and so repeats it.
  if (WaitToGoChangeAmount == 0) {
    bool failed = false;
    // Whether the file that did not decode is the packaged copy rather than one in the data folder.
    bool packaged = false;
    try {
      // Without a downloader each file counts as current, which selects the packaged copies below.
      bool shared = ABDownloader ? ABDownloader->shareDataLatest : true;
      bool battle = ABDownloader ? ABDownloader->battleDataLatest : true;
      bool meta = ABDownloader ? ABDownloader->metaDataLatest : true;
      ConfigDataHelper::DeserializeSharedData(!shared);
      // Set before the check that can throw, so that the code after the handler knows where the
      // failing file came from. The same order holds for the other two files.
      packaged = shared;
      if (!ConfigDataHelper::GetGameConfig()) throw std::runtime_error("the shared data did not decode");
      ConfigDataHelper::DeserializeBattleData(!battle);
      packaged = battle;
      // A battle file that does not decode would leave the battles on the shared file's settings
      // while the start-up went on as if all were well: it fails the load like the other two.
      if (!ConfigDataHelper::lastLoadError.empty()) throw std::runtime_error("the battle data did not decode");
      ConfigDataHelper::DeserializeMetaData(!meta);
      packaged = meta;
      if (!ConfigDataHelper::metaData) throw std::runtime_error("the content manifest did not decode");
      auto feature = ConfigDataHelper::GetFeatureConfig();
      // Maintenance ends the start-up here: no API or account call is made, and the dialog's
      // button runs QuitGame.
      if (feature && feature->E_LPopupMaintain) {
        SocketO->ShowPopupOkWithContentAction.Publish(StartupTexts::ServerMaintain(), QuitGame);
        ZTracking::Record("C_DownloadData_WaitToGoChange", kPassed);
        co_return;
      }
      // HandleNtf takes its settings from ConfigDataHelper, so it stays behind the three decodes.
      // It swallows standard exceptions itself, so a failed reminder does not count as a
      // configuration that did not load.
      HandleNtf();
      Config::AutoChooseQualityLevel();
      Config::ChooseAntiAliasing();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("C_DownloadData: the configuration did not load: ") + e.what());
      failed = true;
    }
    if (failed && packaged && ConfigDataHelper::NoInternet()) {
      // Offline nothing can replace a packaged file: a retry would fail the same way forever, so
      // the start-up ends on a dialog that says which file and why, and whose button quits.
      std::string reason = ConfigDataHelper::lastLoadError;
      // The reason is put inside brackets and followed by a full stop, so its own final one is
      // dropped.
      if (!reason.empty() && reason.back() == '.') reason.pop_back();
      std::string why = "The packaged configuration does not decode (" + reason + ")";
      Debug::LogError("C_DownloadData: " + why);
      ZTracking::Record("C_DownloadData_WaitToGoChange", kFailed);
      SocketO->ShowPopupOkWithContentAction.Publish(Str(why + ". Please reinstall the app"), QuitGame);
      co_return;
    }
    if (failed) {
      // All three files are deleted, not just the one that failed. ReDownload then starts a new
      // pass, which leads back to this routine when it finishes; its restart limit keeps a
      // permanently broken file from looping forever.
      for (const Str& name : {Config::NameFileSharedData, Config::NameFileBattleData, Config::NameFileMetaData})
        DataFiles::Delete(name.Value());
      ReDownload();
      ZTracking::Record("C_DownloadData_WaitToGoChange", kFailed);
      co_return;
    }
    ZTracking::Record("C_DownloadData_WaitToGoChange", kPassed);

    SetMainLine(StartupTexts::loading4());
    LoadingStep(4);
    co_await Loading(0.05f);

    // The flag outlives a restart of this routine, so an initialisation that has already finished
    // is not run again.
    if (!isHandleInitApiAsyncDone) {
      callApiTime = Time::TimeSinceStart();
      HandleInitApiAsync();
      co_await ServerWait(&C_DownloadData::isHandleInitApiAsyncDone);
    }
    // Reached whether the API initialisation succeeded, failed or ran out of time.
    SocketO->InitResource.Publish();
    if (auto downloads = DownloadManager::Instance()) downloads->InitResource();
    LoadingStep(5);
    co_await Loading(0.05f);
    co_await Loading(0.05f);

    if (!isNewUser) {
      bool accountKnown = !Config::AccountID.IsNullOrEmpty();
      if (!accountKnown) {
        callApiTime = Time::TimeSinceStart();
        GetAccounts();
        co_await ServerWait(&C_DownloadData::isGetAccountsDone);
        // Still no account ID after the list call means waiting for isSelectAccountsDone. It is
        // set by a failed or empty list answer, by a list with at most one user, or when the
        // selection layer is destroyed.
        if (Config::AccountID.IsNullOrEmpty()) {
          while (!isSelectAccountsDone) co_await WaitForNextFrame();
          co_await Loading(0.05f);
        } else {
          co_await Loading(0.05f);
        }
      } else {
        co_await Loading(0.05f);
      }
    }

    callApiTime = Time::TimeSinceStart();
    GetAccount();
    // OtherDownload sets haveUpdate and isGetAccountDone without suspending in between, so when
    // this wait ends through it, the check for missing packages is complete.
    co_await ServerWaitEither(&C_DownloadData::haveUpdate, &C_DownloadData::isGetAccountDone);
    LoadingStep(6);
    // Raised before the haveUpdate test below, so the run that follows a package download goes
    // straight to choosing the screen.
    ++WaitToGoChangeAmount;
    ZTracking::Record("C_DownloadData_WaitToGoChange_InitApiAndAccount", kPassed);
  }

  // OtherDownload starts the download pass itself, and the end of that pass launches this routine
  // again through FinishUpdateAB.
  if (haveUpdate) co_return;
  if (isBanned) {
    SocketO->ShowPopupOkWithContentAction.Publish(StartupTexts::AccountIsBanned(), QuitGame);
    co_return;
  }
  SetMainLine(StartupTexts::loading5());
  // The device report is sent without waiting for it; a slow or failed answer does not hold up the
  // next screen.
  if (!isUpdatePlayerInfoDone && !isTutorial && !isJoinBattle) UpdateInfo();
  SetMainLine(StartupTexts::loading7());
  while (ProgressBarMain < 1.0f && showProgress) {
    ProgressBarMain = std::min(1.0f, ProgressBarMain + 0.05f);
    co_await WaitForNextFrame();
  }
  if (isNewUser)
    LoadFirstBattle();
  else
    SocketO->RequestShow_MainMenu.Publish();
  SocketO->RequestHide_DownloadData.Publish();
  ZTracking::Record("C_DownloadData_WaitToGoChange_GetOtherAPI", kPassed);
}

void C_DownloadData::SetMainLine(Str text) {
  // ShowDownload calls this every frame during a download. Dropping equal texts means listeners
  // hear real changes only.
  if (text == TextProgressMain) return;
  TextProgressMain = text;
  if (SocketO) SocketO->MainLineChanged.Publish(text);
}

void C_DownloadData::ShowDownload() {
  if (!ABDownloader) return;
  TextFileSizeSub = Str(ABDownloader->GetCurrentProgressFileSize());
  // The cast cuts off instead of rounding: a progress of 0.578 shows as 57 %.
  TextProgressSub =
      Str(std::to_string(int(ABDownloader->progressDownload * 100)) + " % - " + ABDownloader->GetNameFileDownloading());
  ProgressBarSub = ABDownloader->progressDownload;
  int done = ABDownloader->amountDone;
  int total = done + ABDownloader->GetAmountFileNeedDownloaded();
  // The main line and bar stay as they are until the first file is complete. With 3 files done and
  // 9 still needed, the line reads "3 / 12" and the bar stands at 0.25.
  if (done >= 1 && total >= 1) {
    SetMainLine(Str(std::to_string(done) + " / " + std::to_string(total)));
    ProgressBarMain = float(done) / float(total);
  }
}

// A missing configuration or any other standard exception sends the player to the main menu, so
// the start-up does not end without a next screen.
void C_DownloadData::LoadFirstBattle() {
  try {
    auto tutorial = ConfigDataHelper::GetTutorialConfig();
    auto feature = ConfigDataHelper::GetFeatureConfig();
    if (!tutorial || !feature) throw std::runtime_error("no tutorial or feature configuration");
    Str map = tutorial->MapName.IsNullOrEmpty() ? Str("scene_ShoreHold1") : tutorial->MapName;
    auto mode = feature->NotUseTutorial ? StartupModes::ModeType::ShoreHold : StartupModes::ModeType::Tutorial;
    int32_t index = GetGameObject() ? GetGameObject()->GetTransform()->GetSiblingIndex() : 0;
    // This query runs directly in the current call, not on a worker. An empty answer is passed on
    // as null account data.
    AccountAnswer account = SocketI->GetAccount.Call();
    StartupModes::EnterBattle(mode, index, map, account ? account->Data : nullptr);
    SocketO->RequestShow_LoadingMap.Publish();
    ZTracking::Record("C_DownloadData_LoadFirstBattle", kPassed);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("C_DownloadData: the first battle did not load: ") + e.what());
    SocketO->RequestShow_MainMenu.Publish();
    ZTracking::Record("C_DownloadData_LoadFirstBattle", kFailed);
  }
}

// The two reminders have separate try blocks, so a failure of the first does not prevent the
// second.
void C_DownloadData::HandleNtf() {
  auto manager = Korvane::NotificationManager::Instance();
  if (!manager) return;
  try {
    manager->ShowLeaderboardCountDown();
  } catch (const std::exception&) {
  }
  try {
    manager->ShowComeBackReminders(ConfigDataHelper::GetNotificationConfig());
  } catch (const std::exception&) {
  }
}

// Only the layer's name counts, so closing the selection without choosing also ends the wait in
// WaitToGoChange.
void C_DownloadData::OnLayerDestroy(Str layerName) {
  if (layerName == std::string_view("E_LSelectAccount")) isSelectAccountsDone = true;
}

// ---- content check and recovery ----------------------------------------------------------------

Routine C_DownloadData::StartCheckVersion() {
  // With no network or no downloader, the content at hand is declared current and the sequence
  // goes straight on to decoding it.
  if (ConfigDataHelper::NoInternet() || !ABDownloader) {
    if (ABDownloader)
      ABDownloader->metaDataLatest = ABDownloader->shareDataLatest = ABDownloader->battleDataLatest = true;
    OnCheckVersion(true);
    co_return;
  }
  co_await ABDownloader->CheckLocalVersion();
  while (!ABDownloader->isChecked) co_await WaitForNextFrame();
  // Both conditions must hold to skip the mirror. In either branch this routine ends without
  // calling OnCheckVersion itself; the downloader's event continues the sequence.
  if (ABDownloader->CheckAutoDownload() && ABDownloader->metaDataLatest) {
    ABDownloader->InitDone();
  } else {
    // The bounds are tested again because SetDataIndex yields 0 even for a missing or empty list.
    // The address is then empty.
    std::string url = Config::UrlAsset && dataIndex < int32_t(Config::UrlAsset->size())
                          ? (*Config::UrlAsset)[size_t(dataIndex)].ValueOr("")
                          : std::string();
    ABDownloader->StartCheckVersion(url, [this] { OnCheckError(); });
  }
  ZTracking::Record("C_DownloadData_StartCheckVersion", kPassed);
}

void C_DownloadData::RestartCheckVersion() { StartCoroutine(StartCheckVersion()); }

List<Ref<MetaFileInfo>> C_DownloadData::ForwardGetFileInfos() {
  return SocketI ? SocketI->GetFileInfos.Call() : nullptr;
}

void C_DownloadData::ForwardSaveFileInfos(List<Ref<MetaFileInfo>> infos) {
  if (SocketO) SocketO->SaveFileInfos.Publish(infos);
}

void C_DownloadData::OnCheckError() {
  GetMetaCollection();
  ZTracking::Record("C_DownloadData_StartCheckVersion_OnCheckError", kFailed);
}

void C_DownloadData::GetMetaCollection() {
  Ref<C_DownloadData> self = SelfRef(this);
  Workers::Run([] { return C_ApiManager::GetMetaCollection(); })
      .Then([this, self](const RecordAnswer<RS::GetMetaFileCollectionResponseData>& answer) {
        // The callbacks test self before using any member, since even IsDestroyed is a call on the
        // object. The other worker calls in this class follow the same order.
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetMetaCollectionSuccess(answer);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        if (IsDestroyed()) return;
        ZTracking::RecordAlways("C_DownloadData_OnGetMetaCollectionError", kFailed);
        OnApiCheckError();
      });
}

void C_DownloadData::OnGetMetaCollectionSuccess(const RecordAnswer<RS::GetMetaFileCollectionResponseData>& answer) {
  // An answer without a manifest is not handled as an error: when online, the present files count
  // as current and the start-up continues with them.
  if (!answer || !answer->Data || !answer->Data->metaData) {
    ZTracking::RecordAlways("C_DownloadData_OnGetMetaCollectionSuccess", kUnknown);
    if (ConfigDataHelper::NoInternet()) return;
    if (ABDownloader)
      ABDownloader->metaDataLatest = ABDownloader->shareDataLatest = ABDownloader->battleDataLatest = true;
    OnCheckVersion(true);
    return;
  }
  if (ABDownloader) {
    // Stored for later use as well: FinishUpdateAB reads its version, and OnGetConfigFileSuccess
    // looks up file entries in it.
    ABDownloader->ServerCollection = answer->Data->metaData;
    ABDownloader->InitDone();
  }
  ZTracking::RecordAlways("C_DownloadData_OnGetMetaCollectionSuccess", kPassed);
}

void C_DownloadData::OnApiCheckError() {
  // The index moves on before the dialog is shown, so confirming it checks the next mirror and not
  // the one that just failed.
  SetDataIndex(dataIndex + 1);
  SocketO->ShowPopupConfirmWithAction.Publish(StartupPopupConfirm::DownloadMetaData,
                                              Bind<&C_DownloadData::RestartCheckVersion>(this));
  ZTracking::RecordAlways("C_DownloadData_StartCheckVersion_OnApiCheckError", kFailed);
}

// Shared and battle data have a second source, the API. An empty name stands for an error not tied
// to a file, as OnNetworkError sends it. Any other name, including the manifest's, is counted as
// an asset error.
void C_DownloadData::OnErrorDownload(Str errorMessage, Str assetName) {
  if (assetName == Config::NameFileSharedData)
    GetConfigFile(errorMessage, assetName, false);
  else if (assetName == Config::NameFileBattleData)
    GetConfigFile(errorMessage, assetName, true);
  else if (assetName.IsNullOrEmpty())
    OnApiErrorDownload(errorMessage, assetName);
  else
    OnAssetErrorDownload(errorMessage, assetName);
}

void C_DownloadData::OnNetworkError() { OnErrorDownload(StartupTexts::NetworkError(), Str("")); }

// The original error text travels along, so if the API fails too, the dialog can show the download
// error that led here. The label points to a string literal and therefore outlives the callbacks.
void C_DownloadData::GetConfigFile(Str errorMessage, Str assetName, bool battle) {
  Ref<C_DownloadData> self = SelfRef(this);
  const char* what = battle ? "C_DownloadData_OnGetBattleData" : "C_DownloadData_OnGetSharedData";
  Workers::Run([battle] { return battle ? C_ApiManager::GetBattleData() : C_ApiManager::GetSharedData(); })
      .Then([this, self, errorMessage, assetName, what](const RecordAnswer<RS::GetSharedDataResponseData>& answer) {
        if (self.IsNull()) return;
        if (IsDestroyed()) return;
        if (!answer || !answer->Data || !answer->Data->data) {
          ZTracking::RecordAlways(std::string(what) + "Success", kFailed);
          OnApiErrorDownload(errorMessage, assetName);
          return;
        }
        OnGetConfigFileSuccess(errorMessage, assetName, answer->Data->data);
      })
      .OnError([this, self, errorMessage, assetName, what](std::exception_ptr) {
        if (self.IsNull()) return;
        if (IsDestroyed()) return;
        ZTracking::RecordAlways(std::string(what) + "Error", kFailed);
        OnApiErrorDownload(errorMessage, assetName);
      });
}

// Puts the fetched bytes in place of the failed download and reports the file to the downloader as
// done, so that the running pass can go on.
void C_DownloadData::OnGetConfigFileSuccess(Str errorMessage, Str assetName, const Bytes& data) {
  std::string what = assetName == Config::NameFileBattleData ? "C_DownloadData_OnGetBattleDataSuccess"
                                                             : "C_DownloadData_OnGetSharedDataSuccess";
  try {
    DataFiles::Delete(assetName.Value());
    DataFiles::WriteAllBytes(assetName.Value(), *data);
    Ref<Korvane::ConfigData::Models::MetaFile> entry;
    if (ABDownloader && ABDownloader->ServerCollection && ABDownloader->ServerCollection->MetaFiles)
      for (const auto& meta : *ABDownloader->ServerCollection->MetaFiles)
        if (meta && meta->Name == assetName) entry = meta;
    // An entry can only be found through ABDownloader, so passing this check also proves that the
    // pointer used next is not null.
    if (!entry) throw std::runtime_error("the manifest has no entry " + assetName.Value());
    ABDownloader->ProcessAssetDone(entry);
    ZTracking::RecordAlways(what, kPassed);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("C_DownloadData: ") + e.what());
    ZTracking::RecordAlways(what, kFailed);
    OnApiErrorDownload(errorMessage, assetName);
  }
}

void C_DownloadData::OnApiErrorDownload(Str errorMessage, Str assetName) {
  ZTracking::Record("C_DownloadData_OnApiErrorDownload_" + assetName.ValueOr(""), kPassed);
  // With the limit at 12, the first 12 errors restart silently and the 13th brings up a dialog
  // whose button restarts. If only such errors occur, restarts 13 to 15 follow dialogs and the
  // 16th request is refused by ReDownload.
  if (++ErrorCount <= MaxErrorShowWarning) {
    ReDownload();
    return;
  }
  SocketO->ShowPopupOkWithContentAction.Publish(errorMessage, Bind<&C_DownloadData::ReDownload>(this));
}

void C_DownloadData::OnAssetErrorDownload(Str errorMessage, Str assetName) {
  ZTracking::RecordAlways("C_DownloadData_OnAssetErrorDownload_" + assetName.ValueOr(""), kPassed);
  // Asset errors have their own count, so 12 of each kind may pass silently, but both kinds draw
  // on the same restart budget in ReDownload.
  if (++AssetErrorCount <= MaxErrorShowWarning) {
    ReDownload();
    return;
  }
  SocketO->ShowPopupOkWithContentAction.Publish(
      Str("Download " + assetName.ValueOr("") + " error. " + errorMessage.ValueOr("")),
      Bind<&C_DownloadData::ReDownload>(this));
}

void C_DownloadData::ReDownload() {
  // Tested before the counter, so attempts made while offline cost no restart. The dialog's button
  // simply comes back here.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOkWithContentAction.Publish(StartupTexts::NetworkError(),
                                                  Bind<&C_DownloadData::ReDownload>(this));
    ZTracking::Record("C_DownloadData_ReDownload", kFailed);
    return;
  }
  // Starting from 15, the fifteenth restart leaves 0 and still runs; the next one reaches -1 and
  // ends in the dialog.
  if (--reDownload < 0) {
    SocketO->RequestShow_PopupOK.Publish(StartupTexts::can_not_read_data());
    ZTracking::Record("C_DownloadData_ReDownload", kFailed);
    return;
  }
  if (ABDownloader) ABDownloader->ReDownload();
  OnCheckVersion(false);
  ZTracking::Record("C_DownloadData_ReDownload", kPassed);
}

void C_DownloadData::OnFinishDownload() {
  // Cleared first so that OnComponentUpdate stops refreshing the bar. The last ShowDownload puts
  // up the final figures, then the bar returns to 0 for the steps that follow.
  downloading = false;
  if (showProgress) {
    progressSubShown = false;
    ShowDownload();
    ProgressBarMain = 0;
  }
  FinishUpdateAB();
}

// ---- API initialisation and account ----------------------------------------------------------

void C_DownloadData::HandleInitApiAsync() {
  Ref<C_DownloadData> self = SelfRef(this);
  // The worker captures the message set and not the component, so it touches no member of this
  // object. Success and failure both set the flag, because the waiting routine needs to know only
  // that the call has ended.
  Workers::Run([socket = SocketO] {
    if (socket) socket->InitAPI.Publish();
    return true;
  })
      .Then([this, self](bool) {
        if (self.IsNull()) return;
        isHandleInitApiAsyncDone = true;
        ZTracking::Record("C_DownloadData_InitApiAsync", kPassed);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        isHandleInitApiAsyncDone = true;
        ZTracking::Record("C_DownloadData_InitApiAsync", kFailed);
      });
}

void C_DownloadData::GetAccounts() {
  Ref<C_DownloadData> self = SelfRef(this);
  auto request = New<RQ::GetAccountRequestData>(Config::DeviceID);
  Workers::Run(
      [socket = SocketI, request]() -> AccountsAnswer { return socket ? socket->GetAccounts.Call(request) : nullptr; })
      .Then([this, self](const AccountsAnswer& answer) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnAccountsSuccess(answer);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetAccountsError();
      });
}

void C_DownloadData::OnAccountsSuccess(const AccountsAnswer& answer) {
  if (!answer || !answer->Data) {
    // Both flags are set because the wait for the account choice has no time limit and would
    // otherwise never end.
    isGetAccountsDone = isSelectAccountsDone = true;
    ZTracking::Record("C_DownloadData_GetAccounts", kFailed);
    return;
  }
  isGetAccountsDone = true;
  const auto& users = answer->Data->UserInfos;
  // A choice is offered from two users on; with one or none there is nothing to select, and the
  // wait is released at once.
  if (users && users->size() > 1)
    SocketO->ShowSelectAccount.Publish();
  else
    isSelectAccountsDone = true;
  ZTracking::Record("C_DownloadData_GetAccounts", kPassed);
}

void C_DownloadData::OnGetAccountsError() {
  isGetAccountsDone = isSelectAccountsDone = true;
  ZTracking::RecordAlways("C_DownloadData_GetAccounts", kFailed);
}

void C_DownloadData::GetAccount() {
  // FinishUpdateAB left this flag true. Without clearing it, the wait that follows the request
  // would end before any answer.
  isGetAccountDone = false;
  Ref<C_DownloadData> self = SelfRef(this);
  Workers::Run([socket = SocketI]() -> AccountAnswer { return socket ? socket->GetAccount.Call() : nullptr; })
      .Then([this, self](const AccountAnswer& answer) {
        if (self.IsNull()) return;
        OnAccountSuccess(answer);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        OnGetAccountError();
      });
}

void C_DownloadData::OnAccountSuccess(const AccountAnswer& answer) {
  if (IsDestroyed()) {
    isGetAccountDone = true;
    return;
  }
  // While the component is inactive the check for missing packages is left out, and the flag is
  // set directly so that the wait still ends.
  if (IsActiveAndEnabled())
    StartCoroutine(OtherDownload(answer));
  else
    isGetAccountDone = true;
  ZTracking::Record("C_DownloadData_GetAccount", kPassed);
}

void C_DownloadData::OnGetAccountError() {
  ZTracking::Record("C_DownloadData_GetAccount", kFailed);
  isGetAccountDone = true;
}

// Judges the account, collects the packages it still needs and, if there are any, starts another
// download pass.
Routine C_DownloadData::OtherDownload(AccountAnswer answer) {
  if (IsDestroyed()) {
    isGetAccountDone = true;
    co_return;
  }
  // The list starts out empty instead of null, so a query that throws or returns nothing still
  // leaves one that can be searched and extended.
  List<Ref<MetaFileInfo>> infos = NewList<Ref<MetaFileInfo>>();
  if (answer && answer->ReturnCode == ReturnCode::AccountRestricted) {
    isBanned = true;
  } else {
    haveUpdate = false;
    try {
      auto got = SocketI->GetFileInfos.Call();
      if (got) infos = got;
    } catch (const std::exception&) {
    }
    const Ref<RS::GetAccountResponseData> data = answer ? answer->Data : nullptr;
    if (data && data->AccountInfo) {
      const auto& info = data->AccountInfo;
      // All three conditions must hold: an account at level 1 with tutorial step 0 but some
      // experience is not a tutorial account.
      isTutorial = info->TutStep == 0 && info->Exp == 0 && info->Level == 1;
      isNewUser = isTutorial || isJoinBattle;
      if (isNewUser) {
        if (Config::PlayerData) {
          Config::PlayerData->Convert(data);
          Config::PlayerData->FirstPlay = true;
        }
        if (ZTracking::Instance) ZTracking::Instance->Version->isNewUser = true;
      }
      if (ZTracking::Instance) ZTracking::Instance->LogVersionInfo();
    }
    if (data) {
      if (!isTutorial && data->WeaponInfos) {
        for (const auto& weapon : *data->WeaponInfos) {
          // Only equipped weapons whose models do not ship with the app matter. An equipped weapon
          // 12 without a record adds "fp_weapon12"; weapon 26 is passed over.
          if (!weapon || weapon->WeaponState != CE::WeaponState::Equipped || PackagedWeapon(weapon->WeaponID)) continue;
          std::string name = "fp_weapon" + std::to_string(weapon->WeaponID);
          if (!HasRecord(infos, name)) {
            haveUpdate = true;
            infos->push_back(New<MetaFileInfo>(Str(name), 0));
          }
        }
      }
      if (isTutorial || isJoinBattle) {
        if (Config::PlayerData) Config::PlayerData->FirstPlay = true;
        auto tutorial = ConfigDataHelper::GetTutorialConfig();
        if (tutorial && !tutorial->MapName.IsNullOrEmpty()) {
          // Lower-casing makes the name comparable with the packaged one: "scene_ShoreHold1"
          // becomes "scene_shorehold1" and needs no download.
          std::string map = Lower(tutorial->MapName.Value());
          bool packaged = map == "scene_shorehold1" || DataFiles::Exists(map);
          if (!packaged && !HasRecord(infos, map)) {
            haveUpdate = true;
            infos->push_back(New<MetaFileInfo>(Str(map), 0));
          }
        }
      }
    }
  }
  // Without network no package can be fetched: they stay recorded as wanted for a later
  // download, and the start-up goes on (the pass would wait for a mirror that cannot answer).
  if (haveUpdate && ConfigDataHelper::NoInternet()) {
    haveUpdate = false;
    SocketO->SaveFileInfos.Publish(infos);
  }
  // Set after haveUpdate has its final value, since WaitToGoChange may act on both as soon as it
  // resumes.
  isGetAccountDone = true;
  // The frame's pause lets the waiting WaitToGoChange see haveUpdate and end. Otherwise a pass
  // that finished at once could clear the flag and start a second run beside the first.
  co_await WaitForNextFrame();
  if (haveUpdate) {
    // The extended records are handed over before the downloader begins its new pass.
    SocketO->SaveFileInfos.Publish(infos);
    if (ABDownloader) ABDownloader->ReDownload();
    OnCheckVersion(false);
  }
}

// Returns whether a report was handed to a worker, not whether it arrived. Each way out sets
// isUpdatePlayerInfoDone, including a failure while gathering the data.
bool C_DownloadData::UpdateInfo() {
  if (ConfigDataHelper::NoInternet()) {
    isUpdatePlayerInfoDone = true;
    return false;
  }
  Ref<RQ::UpdatePlayerInfoRequestData> request;
  try {
    const auto& player = Config::PlayerData;
    auto version = ConfigDataHelper::GetVersionData();
    auto system = StartupModes::Device();
    request = New<RQ::UpdatePlayerInfoRequestData>(
        player ? player->AccountName : Str(""), player ? player->AccountLevel : 0, Config::Version,
        Str(std::to_string(Config::VCode)), Str(version ? version->Version.ValueOr("") : std::string()),
        Config::LocalCollectionVersion, system.model, system.os, system.graphicsApi, system.ramMb, system.memTotalMb,
        system.memAllocMb);
  } catch (const std::exception&) {
    isUpdatePlayerInfoDone = true;
    return false;
  }
  Ref<C_DownloadData> self = SelfRef(this);
  Workers::Run([request] { return C_ApiManager::LogPlayerInfo(request); })
      .Then([this, self](bool) {
        if (self.IsNull()) return;
        isUpdatePlayerInfoDone = true;
        ZTracking::Record("C_DownloadData_UpdateInfoCall", kPassed);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        isUpdatePlayerInfoDone = true;
        ZTracking::Record("C_DownloadData_UpdateInfoCall", kFailed);
      });
  return true;
}

#pragma once
// The rest of a cold start after the version check: the content check and download with its
// recovery (mirror, then API; configuration files from the API; silent retries, then dialogs;
// at most 15 restarts), the decode of the three configuration files, the maintenance stop, the
// local notifications, the API initialisation, the account list, choice and load, the missing
// weapon packages, the device report and the route: a new player into the first battle,
// everyone else to the main menu.
//
// Main loop only. The server calls run as worker futures whose callbacks (on the main loop) only
// set the flags the sequence waits for; each wait gives up after 60 s of game time and the
// sequence goes on. Only the account choice waits without a limit.
//
// The screen's widgets are kept as plain state (texts and bar values) for whoever shows them.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "services/MessageSetTypes.h"
#include "services/ServiceTypes.h"
#include "services/download/C_UserInfo.h"
#include "services/download/VMF_AssetBundlesDownloader.h"

// The confirm dialogs the start-up offers (the popup layer's kinds, by number).
enum class StartupPopupConfirm : int32_t {
  DownloadMetaData = 18,
  NetworkError = 19,
};

// The message sets are the component's own types (another download screen has a set of the same
// name).
class C_DownloadData : public VMF_UIComponent {
 public:
  // The queries this component asks; the router links them to the data manager and to the
  // user-info component.
  class SocketI_DownloadData : public services_detail::MessageSetTypes {
   public:
    Return<List<Ref<MetaFileInfo>>> GetFileInfos;
    Return<Ref<services_detail::RQ::GetAccountRequestData>, RecordAnswer<services_detail::RS::GetAccountsResponseData>>
        GetAccounts;
    Return<RecordAnswer<services_detail::RS::GetAccountResponseData>> GetAccount;
  };

  // What this component publishes; the router connects each one.
  class SocketO_DownloadData : public services_detail::MessageSetTypes {
   public:
    using Action = VelmorFW::EventDriven::Delegate<void()>;
    Void<> RequestShow_LoadingMap;
    Void<> RequestShow_MainMenu;
    Void<> RequestHide_DownloadData;
    // An OK dialog with that text.
    Void<Str> RequestShow_PopupOK;
    // The confirm dialog of that kind; its confirm button runs the action.
    Void<StartupPopupConfirm, Action> ShowPopupConfirmWithAction;
    // An OK dialog with that text; its OK button runs the action.
    Void<Str, Action> ShowPopupOkWithContentAction;
    Void<> InitResource;
    // Runs the API client's initialisation (published on a worker, synchronously).
    Void<> InitAPI;
    Void<List<Ref<MetaFileInfo>>> SaveFileInfos;
    Void<> ShowSelectAccount;
    // The main status line changed (what a headless run prints instead of showing the widget).
    Void<Str> MainLineChanged;
  };

  using Action = SocketO_DownloadData::Action;
  using AccountAnswer = services_detail::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using AccountsAnswer = services_detail::RecordAnswer<services_detail::RS::GetAccountsResponseData>;

  C_DownloadData();

  Ref<SocketI_DownloadData> SocketI;
  Ref<SocketO_DownloadData> SocketO;
  // The downloader on the same layer (set before the first frame).
  Ref<VMF_AssetBundlesDownloader> ABDownloader;
  // Quits the application (the maintenance and restricted-account dialogs run it).
  Action QuitGame;

  // The screen's state.
  Str TextProgressMain = "";
  Str TextProgressSub = "";
  Str TextFileSizeSub = "";
  Str Version = "";
  float ProgressBarMain = 0;
  float ProgressBarSub = 0;
  bool progressSubShown = false;
  bool loadingAnimShown = false;

  bool showProgress = true;
  bool downloading = false;
  int32_t reDownload = 15;
  int32_t AssetErrorCount = 0;
  int32_t ErrorCount = 0;
  int32_t MaxErrorShowWarning = 12;
  bool isUpdatePlayerInfoDone = false;
  bool isGetAccountsDone = false;
  bool isSelectAccountsDone = false;
  bool isGetAccountDone = false;
  bool haveUpdate = false;
  bool isTutorial = false;
  bool isJoinBattle = false;
  bool isNewUser = false;
  bool isBanned = false;
  int32_t tryTimes = 3;
  int32_t WaitToGoChangeAmount = 0;
  bool isHandleInitApiAsyncDone = false;

  // The longest server wait, in game seconds (a setting, 60).
  float maxCallTime = 60.0f;

  int32_t DataIndex() const { return dataIndex; }
  void SetDataIndex(int32_t value);

  // ---- life cycle ----------------------------------------------------------------------------
  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the sequence --------------------------------------------------------------------------
  // The handover from the version check.
  void OnStartCheckVersion(bool isNewUser);
  void OnCheckVersion(bool isLastest);
  void FinishUpdateAB();
  Routine WaitToGoChange();
  Routine Loading(float value);
  void ShowDownload();
  void SetMainLine(Str text);
  void LoadFirstBattle();
  void HandleNtf();
  // The router tells of every destroyed layer by name; the account selection's ends the choice.
  void OnLayerDestroy(Str layerName);

  // ---- content check and recovery ------------------------------------------------------------
  Routine StartCheckVersion();
  void OnCheckError();
  // The confirm button of the manifest dialog: the check again, with the next mirror.
  void RestartCheckVersion();
  // The downloader's own file-record query and store, passed on through this component's sets.
  List<Ref<MetaFileInfo>> ForwardGetFileInfos();
  void ForwardSaveFileInfos(List<Ref<MetaFileInfo>> infos);
  void GetMetaCollection();
  void OnGetMetaCollectionSuccess(
      const services_detail::RecordAnswer<services_detail::RS::GetMetaFileCollectionResponseData>& answer);
  void OnApiCheckError();
  void OnErrorDownload(Str errorMessage, Str assetName);
  // Fetches a configuration file (shared or battle data) from the API.
  void GetConfigFile(Str errorMessage, Str assetName, bool battle);
  void OnGetConfigFileSuccess(Str errorMessage, Str assetName, const Bytes& data);
  void OnApiErrorDownload(Str errorMessage, Str assetName);
  void OnAssetErrorDownload(Str errorMessage, Str assetName);
  void ReDownload();
  void OnNetworkError();
  void OnFinishDownload();

  // ---- API initialisation and account --------------------------------------------------------
  void HandleInitApiAsync();
  void GetAccounts();
  void OnAccountsSuccess(const AccountsAnswer& answer);
  void OnGetAccountsError();
  void GetAccount();
  void OnAccountSuccess(const AccountAnswer& answer);
  void OnGetAccountError();
  Routine OtherDownload(AccountAnswer answer);
  bool UpdateInfo();

 protected:
  void Update() override { OnComponentUpdate(); }

 private:
  // Waits until `done` holds or maxCallTime game seconds have passed since the wait began.
  Routine ServerWait(bool C_DownloadData::*done);
  Routine ServerWaitEither(bool C_DownloadData::*a, bool C_DownloadData::*b);
  Routine WaitToGoChangeSteps();
  int32_t dataIndex = 0;
  float callApiTime = 0;
  bool waitToGoChangeThrew = false;
};

/*
 * Drives a popup that fetches packages in turn, and a cover that hides a campaign map until its
 * packages are there. A popup request stores its list and finish action, then CheckDownload looks
 * up the front entry and ReDownload starts it. The downloader's finish event leads through
 * OnFinishDownload to PlaySoundAndHide, which drops the front entry and starts CheckDownload again
 * until the list is empty. One set of fields holds the current request, so a new request replaces
 * the old one. The cover works apart from this: Init decides on it, and two progress callbacks
 * lift it.
 */
#include "services/download/C_DownloadAssetBundle.h"

#include <cmath>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "framework/SoundManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/CarriedPackages.h"

using VelmorFW::EventDriven::Bind;

namespace {

void Show(const Ref<Button>& b, bool shown) {
  if (b) b->GetGameObject()->SetActive(shown);
}

}  // namespace

// ---- the package download popup ----

void C_DownloadAssetBundle::SocketLink() {
  SocketO->DownloadAssetStatus->AddListener(Bind<&C_DownloadAssetBundle::DownloadAssetStatus>(this));
  SocketO->DownloadAsset->AddListener(Bind<&C_DownloadAssetBundle::DownloadAsset>(this));
  SocketO->DownloadAssets->AddListener(Bind<&C_DownloadAssetBundle::DownloadAssets>(this));
}

// Removal relies on a delegate built from the same method and object matching the one added, so
// this list must mirror SocketLink.
void C_DownloadAssetBundle::SocketUnlink() {
  SocketO->DownloadAssetStatus->RemoveListener(Bind<&C_DownloadAssetBundle::DownloadAssetStatus>(this));
  SocketO->DownloadAsset->RemoveListener(Bind<&C_DownloadAssetBundle::DownloadAsset>(this));
  SocketO->DownloadAssets->RemoveListener(Bind<&C_DownloadAssetBundle::DownloadAssets>(this));
}

void C_DownloadAssetBundle::OnComponentCreate() {
  // The listeners go on before InitUrlPlatform, so an event raised during that call would already
  // reach the popup.
  if (AssetBundlesDownloader) {
    AssetBundlesDownloader->OnErrorDownload.AddListener(Bind<&C_DownloadAssetBundle::OnErrorDownload>(this));
    AssetBundlesDownloader->OnFinishDownload.AddListener(Bind<&C_DownloadAssetBundle::OnFinishDownload>(this));
    AssetBundlesDownloader->OnNetworkError.AddListener(Bind<&C_DownloadAssetBundle::OnNetworkError>(this));
    AssetBundlesDownloader->InitUrlPlatform();
  }
  if (ButtonDebugDownloadUrl) {
    Ref<C_DownloadAssetBundle> self(std::static_pointer_cast<C_DownloadAssetBundle>(shared_from_this()));
    ButtonDebugDownloadUrl->onClick.AddListener(UiCall<>::Bind<&C_DownloadAssetBundle::HandleDebugButton>(self));
  }
}

void C_DownloadAssetBundle::OnComponentDestroy() {
  // These delegates carry a bare pointer to this popup, so they must be off the downloader before
  // the popup goes.
  if (AssetBundlesDownloader) {
    AssetBundlesDownloader->OnErrorDownload.RemoveListener(Bind<&C_DownloadAssetBundle::OnErrorDownload>(this));
    AssetBundlesDownloader->OnFinishDownload.RemoveListener(Bind<&C_DownloadAssetBundle::OnFinishDownload>(this));
    AssetBundlesDownloader->OnNetworkError.RemoveListener(Bind<&C_DownloadAssetBundle::OnNetworkError>(this));
  }
  if (ButtonDebugDownloadUrl) ButtonDebugDownloadUrl->onClick.RemoveAllListeners();
}

// Progress is polled each frame and not pushed, so the bar follows whichever package the
// downloader is working on.
void C_DownloadAssetBundle::OnComponentUpdate() {
  try {
    if (!AssetBundlesDownloader) return;
    if (downloadBarImg) downloadBarImg->SetFillAmount(AssetBundlesDownloader->progressDownload);
    if (sizeTxt) sizeTxt->SetText(Str(AssetBundlesDownloader->GetCurrentProgressFileSize()));
  } catch (const std::exception&) {
    // a display glitch is no reason to stop the download
  }
}

void C_DownloadAssetBundle::DownloadAssetStatus(Str assetName, bool status, SocketO_DownloadData::Finish finish) {
  onDownloadFinishAction = std::move(finish);
  // A single name becomes a list of one, so it takes the same path as a batch.
  assetNeedDownload = NewList<Str>({assetName});
  Begin(status);
}

void C_DownloadAssetBundle::DownloadAsset(Str assetName, SocketO_DownloadData::Finish finish) {
  DownloadAssetStatus(std::move(assetName), true, std::move(finish));
}

void C_DownloadAssetBundle::DownloadAssets(List<Str> assets, bool status, SocketO_DownloadData::Finish finish) {
  onDownloadFinishAction = std::move(finish);
  // A null list turns into an empty one, which CheckDownload treats as finished: it hides the
  // popup and calls the finish action.
  assetNeedDownload = assets ? assets : NewList<Str>();  // worked through in place: the caller's list ends empty
  Begin(status);
}

// The flag changes the caption alone; the download runs the same way for both values.
void C_DownloadAssetBundle::Begin(bool status) {
  if (statusTxt)
    statusTxt->SetText(status ? Localization::TermOr("code_ButtonContent_Loading", "Loading")
                              : Localization::TermOr("Unlocking", "Unlocking"));
  StartCoroutine(CheckDownload());
}

Routine C_DownloadAssetBundle::CheckDownload() {
  // The wait keeps even an empty request from calling its finish action inside the caller's own
  // call.
  co_await WaitForNextFrame();
  if (assetNeedDownload && !assetNeedDownload->empty()) {
    // The entry may be null when no manifest lists the name; ReDownload sorts that case out.
    metaFile = ConfigDataHelper::GetMetaFile(assetNeedDownload->front());
    ReDownload();
  } else {
    // The popup asks to be hidden before the action runs, so whatever the caller opens next comes
    // after the close request.
    Hide();
    if (onDownloadFinishAction) onDownloadFinishAction();
  }
}

void C_DownloadAssetBundle::Hide() { SocketO->HideThis->Publish(); }

// Starts the current package, and starts it again after an error. It works from metaFile, so
// CheckDownload must have set that for the front entry first.
void C_DownloadAssetBundle::ReDownload() {
  if (!metaFile) {
    if (assetNeedDownload && !assetNeedDownload->empty() && CarriedPackages::Carries(assetNeedDownload->front())) {
      // Carried by the program and listed by no manifest (no mirror was given): already present.
      assetNeedDownload->erase(assetNeedDownload->begin());
      StartCoroutine(CheckDownload());
      return;
    }
    Hide();  // no manifest entry: closed without the finish callback
    return;
  }
  if (nameTxt) nameTxt->SetText(Localization::TermOr("update_content", "Updating content"));
  if (AssetBundlesDownloader) AssetBundlesDownloader->ProcessAsset(metaFile, false);
}

// Records the finished version before the queue moves on, because CheckDownload will replace
// metaFile. The whole list is published, not just the changed entry.
void C_DownloadAssetBundle::OnFinishDownload() {
  List<Ref<MetaFileInfo>> list = SocketI->GetFileInfos->Call();
  if (!list) list = NewList<Ref<MetaFileInfo>>();
  bool found = false;
  for (const Ref<MetaFileInfo>& e : *list)
    if (e && metaFile && e->Name == metaFile->Name) {
      e->Version = metaFile->Version;
      found = true;
    }
  // A package recorded for the first time is appended: with a and b on record, finishing c gives
  // a, b, c.
  if (!found && metaFile) list->push_back(New<MetaFileInfo>(metaFile->Name, metaFile->Version));
  SocketO->SaveFileInfos->Publish(list);
  StartCoroutine(PlaySoundAndHide());
}

Routine C_DownloadAssetBundle::PlaySoundAndHide() {
  if (downloadSuccess) {
    SoundManager::PlaySound(downloadSuccess, 1.0f);
    WaitForSeconds sound(downloadSuccess->Length());
    co_await sound;
  }
  co_await WaitForNextFrame();
  // The front entry has to go before CheckDownload runs again, or the package just finished would
  // be fetched once more.
  if (assetNeedDownload && !assetNeedDownload->empty()) assetNeedDownload->erase(assetNeedDownload->begin());
  co_await WaitForNextFrame();
  StartCoroutine(CheckDownload());
}

void C_DownloadAssetBundle::OnErrorDownload(Str errorMessage, Str) {
  ++ErrorCount;
  // With a limit of 6, errors one to six restart the package at once and the seventh asks the
  // player. The count runs on across the packages of a list.
  if (ErrorCount <= MaxErrorShowWarning) {
    ReDownload();
    return;
  }
  // The dialog may be answered after the popup is gone. A weak pointer lets that answer do nothing
  // and does not keep the popup alive.
  std::weak_ptr<Component> weak = weak_from_this();
  auto again = [weak] {
    if (auto s = weak.lock()) static_cast<C_DownloadAssetBundle*>(s.get())->ReDownload();
  };
  // Closing skips the finish action, so the caller is not told that its packages are ready.
  auto close = [weak] {
    if (auto s = weak.lock()) static_cast<C_DownloadAssetBundle*>(s.get())->Hide();
  };
  SocketO->ShowPopupConfirmWithContentAction->Publish(errorMessage, again, close);
}

void C_DownloadAssetBundle::OnNetworkError() {
  // A lost connection counts as a download error and shares its counter and its silent retries.
  OnErrorDownload(Localization::TermOr("code_PopupContent_NetworkError",
                                       "No internet connection, please check your internet connection !"),
                  metaFile ? metaFile->Name : Str());
}

void C_DownloadAssetBundle::PlayAudio() {
  if (downloadSuccess) SoundManager::PlaySound(downloadSuccess, 1.0f);
}

void C_DownloadAssetBundle::HandleDebugButton() {
  // The flag tells what the press leads to: a scale of 0 becomes 1, and any other scale becomes 0.
  bool running = Time::TimeScale() == 0;
  Time::SetTimeScale(running ? 1.0f : 0.0f);
}

// ---- the campaign map cover ----

bool CampaignDownloadMap::CoverShown() const { return myCanvas && myCanvas->Alpha() == 1.0f; }

// Alpha and raycast blocking change together, so an invisible cover does not swallow taps.
// CoverShown compares alpha with exactly 1 and depends on the two values set here.
void CampaignDownloadMap::SetCover(bool shown) {
  if (!myCanvas) return;
  myCanvas->SetAlpha(shown ? 1.0f : 0.0f);
  myCanvas->blocksRaycasts = shown;
}

// Returns true when the cover is up. It is taken down first, so each early return leaves the map
// uncovered.
bool CampaignDownloadMap::Init(int32_t score) {
  SetCover(false);
  CurrentZDScore = score;
  auto stage = ConfigDataHelper::GetShoreHoldConfigByScore(score);
  if (!stage || !stage->FightConfig) return false;
  sceneName = stage->FightConfig->MapName.ValueOr("");
  assetName = sceneName;
  // The package name is the scene name in lower case; sceneName keeps its spelling for the
  // carried-map test. The cast is needed because tolower is undefined for negative char values.
  for (char& c : assetName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int32_t reward = ConfigDataHelper::GetGoldShoreholdClaimDownloadById(score, true);
  if (downloadMapRewardBtnTxt) downloadMapRewardBtnTxt->SetText(Str(std::to_string(reward)));
  // Set before the return below, so the reward panel is right for uncovered maps as well.
  if (RewardPnlObj) RewardPnlObj->SetActive(C_DataManager::GetActiveClaimDownloadMapReward(score) && reward != 0);
  if (assetName == "scene_shorehold1" || !ConfigDataHelper::NoInternet() || (MapPresent() && BotsPresent()))
    return false;
  SetCover(true);
  Show(downloadingBtn, false);
  Show(downloadBtn, true);
  if (downloadBtn) {
    // Init may run again on the same cell, and without this a tap would be handled once for each
    // run.
    downloadBtn->onClick.RemoveAllListeners();
    Ref<CampaignDownloadMap> self(std::static_pointer_cast<CampaignDownloadMap>(shared_from_this()));
    downloadBtn->onClick.AddListener(UiCall<>::Bind<&CampaignDownloadMap::HandleDownloadBtnClicked>(self));
  }
  return true;
}

void CampaignDownloadMap::HandleDownloadBtnClicked() {
  // The cover goes up offline, so the connection is tested again at the tap: it may have come back
  // since Init.
  if (ConfigDataHelper::NoInternet()) {
    SocketO_ShowPopupOk->Publish(Localization::TermOr(
        "worldmap_noti_download_newmap_offlinemode",
        "Connect Internet then download at World Map. After the resource download is complete, you can still "
        "continue to play in Offline Mode."));
    return;
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  if (!assets->HaveBundleDownload(assetName)) {
    // The listener is registered before the download starts, so early progress is not missed.
    assets->AddBundleListener(assetName, Bind<&CampaignDownloadMap::MapDonwloadProgress>(this));
    assets->DownloadAssetBundleByName(assetName);
    Show(downloadBtn, false);
    Show(downloadingBtn, true);
    if (downloadBtn) downloadBtn->onClick.RemoveAllListeners();
    SocketO_DownloadMapClick->Publish(CurrentZDScore);
  }
  if (!assets->HaveBundleDownload(AssetBundleName::Bot2)) {
    assets->AddBundleListener(AssetBundleName::Bot2, Bind<&CampaignDownloadMap::BotDonwloadProgress>(this));
    assets->DownloadAssetBundleByName(AssetBundleName::Bot2);
  }
}

// Exactly 1 marks the end. If the map finishes first while the bots are missing, the cover stays,
// and BotDonwloadProgress lifts it when its own value reaches 1. Whichever package comes last
// publishes the done message.
void CampaignDownloadMap::MapDonwloadProgress(float value) {
  if (IsDestroyed()) return;
  if (assetBundleLoadingMap) assetBundleLoadingMap->SetValue(value);
  if (value != 1.0f) return;
  if (assetBundleLoadingMap) assetBundleLoadingMap->GetGameObject()->SetActive(false);
  if (BotsPresent()) {
    SetCover(false);
    SocketO_DownloadMapDone->Publish(CurrentZDScore);
  }
}

void CampaignDownloadMap::BotDonwloadProgress(float value) {
  if (IsDestroyed()) return;
  if (assetBundleLoadingBot) assetBundleLoadingBot->SetValue(value);
  if (value != 1.0f) return;
  if (assetBundleLoadingBot) assetBundleLoadingBot->GetGameObject()->SetActive(false);
  if (MapPresent()) {
    SetCover(false);
    SocketO_DownloadMapDone->Publish(CurrentZDScore);
  }
}

// Carried maps are looked up by the scene's own spelling, downloaded ones by the lower-case
// package name.
bool CampaignDownloadMap::MapPresent() const {
  return CarriedPackages::Map(Str(sceneName)) || ConfigDataHelper::PassMAPZD1_RES(Str(assetName));
}

bool CampaignDownloadMap::BotsPresent() { return CarriedPackages::Bots() || ConfigDataHelper::PassBot2(); }

void CampaignDownloadMap::OnDestroy() {
  if (downloadBtn) downloadBtn->onClick.RemoveAllListeners();
  SocketO_ShowPopupOk->RemoveAllListener();
  SocketO_DownloadMapDone->RemoveAllListener();
  SocketO_DownloadMapClick->RemoveAllListener();
}

/*
 * Runs a screen that lists packages in three groups, one row each, and lets the player steer their
 * downloads. The rows and the lists from DownloadManager share the same FileInfo objects, so a
 * change made on one side shows on the other. A row sends its taps to the screen as messages, and
 * the screen calls the FileInfo. Rows poll that object and report changes, which makes the screen
 * redraw its group marks and percent line. Four packages that AssetsManager loads are mirrored
 * into their FileInfo by progress listeners. The screen itself passes create, update and destroy
 * on to its rows.
 */
#include "services/download/C_LDownloadManager.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "framework/VMF_FileHelper.h"
#include "framework/VelmorExtensions.h"
#include "services/download/AssetsManager.h"
#include "services/download/PackageLabels.h"

using VelmorFW::EventDriven::Bind;

namespace {

void Show(const Ref<Button>& b, bool shown) {
  if (b) b->GetGameObject()->SetActive(shown);
}
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
template <class G>
void ShowGraphic(const Ref<G>& g, bool shown) {
  if (g) g->GetGameObject()->SetActive(shown);
}

// A single-precision number without trailing zeros: 1.5, 12.25, 3.
std::string Plain(float v) {
  char buf[32];
  // Two decimals are printed in any case, so the stripping of zeros stops at the point at the
  // latest: "1.50" becomes "1.5", and "100.00" becomes "100", not "1".
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A FileInfo in state Queue may be waiting or running; the state of its transfer object tells
// which. Without such an object it counts as waiting.
bool Loading(const Ref<FileInfo>& f) {
  return f && f->downloadFile && f->downloadFile->state == DownloadFile::StateType::Loading;
}

}  // namespace

// ---- a row ----

std::string C_FileItemScrollViewRow::ToSizeStr(int64_t bytes) {
  // Zero has its own form without a unit; "0B" is never shown.
  if (bytes == 0) return "00";
  if (bytes < 1024) return std::to_string(bytes) + "B";
  // Rounds down to two decimals, so a size is not overstated: 1900 bytes are 1.855 KB and read
  // "1.85KB". One byte short of a megabyte reads "1023.99KB" and not "1024KB".
  auto scaled = [&](double unit) {
    return Plain(static_cast<float>(std::floor(static_cast<double>(bytes) / unit * 100) / 100));
  };
  // Each limit equals the divisor of the next unit, so the scaled number does not fall below 1:
  // 1048576 bytes read "1MB".
  if (bytes < (int64_t(1) << 20)) return scaled(1024.0) + "KB";
  if (bytes < (int64_t(1) << 30)) return scaled(1048576.0) + "MB";
  return scaled(1073741824.0) + "GB";
}

// MakeRows calls this by hand, once for each row and before SetData. A second call would add the
// handlers twice.
void C_FileItemScrollViewRow::OnComponentCreate() {
  Ref<C_FileItemScrollViewRow> self(std::static_pointer_cast<C_FileItemScrollViewRow>(shared_from_this()));
  if (downloadBtn) downloadBtn->onClick.AddListener(UiCall<>::Bind<&C_FileItemScrollViewRow::HandleDownload>(self));
  if (pauseBtn) pauseBtn->onClick.AddListener(UiCall<>::Bind<&C_FileItemScrollViewRow::HandlePause>(self));
  if (resumeBtn) resumeBtn->onClick.AddListener(UiCall<>::Bind<&C_FileItemScrollViewRow::HandleResume>(self));
  if (queueBtn) queueBtn->onClick.AddListener(UiCall<>::Bind<&C_FileItemScrollViewRow::HandleQueue>(self));
}

void C_FileItemScrollViewRow::OnComponentDestroy() {
  for (const Ref<Button>& b : {downloadBtn, pauseBtn, resumeBtn, queueBtn})
    if (b) b->onClick.RemoveAllListeners();
  // These messages hold delegates that point to the screen, so they are emptied when the screen
  // takes its rows down.
  SocketO_AddQueue->RemoveAllListener();
  SocketO_Pause->RemoveAllListener();
  SocketO_Remove->RemoveAllListener();
  SocketO_DownloadFileStateChanged->RemoveAllListener();
}

// The bar's width doubles as a record of progress: SetOpState and HandleQueue take a value above 0
// to mean that part of the package has been loaded. A row without a bar reads 0.
float C_FileItemScrollViewRow::BarScale() const { return totalBar ? totalBar->GetTransform()->LocalScale().x : 0.0f; }

void C_FileItemScrollViewRow::SetBar(float x) {
  if (!totalBar) return;
  Vector3 s = totalBar->GetTransform()->LocalScale();
  s.x = x;
  totalBar->GetTransform()->SetLocalScale(s);
}

void C_FileItemScrollViewRow::Pulse() {
  // Alpha between 1 and 0.7 and width between 1 and 0.75, 0.65 s each way, repeating.
  pulseClock_ = std::fmod(pulseClock_ + Time::UnscaledDeltaTime(), 1.3f);
  float t = pulseClock_ < 0.65f ? pulseClock_ / 0.65f : (1.3f - pulseClock_) / 0.65f;
  if (!canvasBGDownload) return;
  canvasBGDownload->SetAlpha(1.0f - 0.3f * t);
  Vector3 s = canvasBGDownload->GetTransform()->LocalScale();
  s.x = 1.0f - 0.25f * t;
  canvasBGDownload->GetTransform()->SetLocalScale(s);
}

// Binds the row to a package and redraws it at once. The item arrives as a copy of the reference,
// so UpdateData may pass the row's own fileInfo back in. A null icon leaves the current picture in
// place.
void C_FileItemScrollViewRow::SetData(Ref<FileInfo> item, Ref<UiSprite> icon) {
  fileInfo = std::move(item);
  if (icon && iconImg) iconImg->sprite = icon;
  SetOpState();
  OnUpdate();
  if (!GetGameObject()->ActiveInHierarchy()) OnComponentUpdate();
}

// True for the four mirrored packages once AssetsManager is loading them. Their DownloadFile only
// reflects progress and was never started, so pause and resume would have no transfer to act on,
// and the row withholds both buttons.
bool C_FileItemScrollViewRow::DisableBtn() const {
  if (!fileInfo || !fileInfo->autoDownload) return false;
  const std::string& n = fileInfo->bundleName;
  return n == AssetBundleName::FMShoreholdPrimary || n == AssetBundleName::FMShoreholdSecondary ||
         n == AssetBundleName::FMTurret || n == AssetBundleName::FMSupporter;
}

void C_FileItemScrollViewRow::SetOpState() {
  if (!fileInfo) return;
  // The states are stored before anything else, because OnComponentUpdate compares against them.
  // One change therefore causes one new layout and not one in each frame.
  _preState = fileInfo->state;
  if (fileInfo->downloadFile) _preDownloadState = fileInfo->downloadFile->state;
  isAutoDownload = fileInfo->autoDownload;
  // During MakeRows this reaches nobody yet, since the screen adds its listener after SetData.
  // That is why the screen calls UpdateMarks once itself when the rows are built.
  SocketO_DownloadFileStateChanged->Publish();
  const bool locked = DisableBtn();
  auto layout = [&](bool download, bool pause, bool resume, bool queue, bool done, bool bar, bool downloaded,
                    bool texts) {
    Show(downloadBtn, download);
    Show(pauseBtn, pause);
    Show(resumeBtn, resume);
    Show(queueBtn, queue);
    Show(doneBtn, done);
    Show(slideObj, bar);
    ShowGraphic(DownloadedTxt, downloaded);
    ShowGraphic(sizeTxt, texts);
    ShowGraphic(stateTxt, texts);
  };
  switch (fileInfo->state) {
    case FileInfo::StateType::None:
      layout(true, false, false, false, false, false, false, false);
      break;
    // One state covers two looks. A running transfer shows pause, bar and texts; a waiting package
    // shows the queue button, with bar and texts only if some of it was loaded before.
    case FileInfo::StateType::Queue:
      if (Loading(fileInfo)) {
        layout(false, !locked, false, false, false, true, false, true);
      } else {
        bool moved = BarScale() > 0;
        layout(false, false, false, true, false, moved, false, moved);
      }
      break;
    case FileInfo::StateType::Pause:
      // A paused package keeps its bar and texts. The resume button is held back for locked
      // packages, as pause is above.
      layout(false, false, !locked, false, false, true, false, true);
      break;
    case FileInfo::StateType::Complete:
      layout(false, false, false, false, true, false, true, false);
      ShowGraphic(downloadImg, false);
      break;
    case FileInfo::StateType::Fail:
      break;
  }
}

void C_FileItemScrollViewRow::OnUpdate() {
  if (!fileInfo) return;
  // The label lookup runs only when the row gets another FileInfo, not at each refresh. Without
  // labels the package name itself is shown in capitals.
  if (fileInfo.Get() != _preFileInfo.Get()) {
    _preFileInfo = fileInfo;
    const Str package(fileInfo->bundleName);
    const std::shared_ptr<PackageLabels> labels = PackageLabels::Current();
    if (nameTxt) nameTxt->SetText(InvariantCase::ToUpper(labels ? labels->NameOf(package) : package));
  }
  // Switched off first and on again only while a transfer is loading, so the picture cannot linger
  // after a pause or at the end.
  ShowGraphic(downloadImg, false);
  const bool complete = fileInfo->state == FileInfo::StateType::Complete;
  auto setText = [](const Ref<Text>& t, const std::string& s) {
    if (t) t->SetText(Str(s));
  };
  if (Ref<DownloadFile> d = fileInfo->downloadFile) {
    if (!complete) {
      if (d->state == DownloadFile::StateType::Loading) {
        ShowGraphic(downloadImg, true);
        // The speed is the number of bytes gained since the last refresh, and this reads as a rate
        // because the refresh runs about once a second. Going from 1048576 to 3145728 bytes shows
        // "2MB/S".
        setText(stateTxt, ToSizeStr(d->loadedSize - preLoadedSize) + "/S");
        preLoadedSize = d->loadedSize;
      }
      SetBar(d->progress());
      // A size below 1 means that the total is not known, and the line stays empty instead of
      // showing a zero total.
      setText(sizeTxt, d->size < 1 ? "" : ToSizeStr(d->loadedSize) + " / " + ToSizeStr(d->size));
    } else {
      setText(stateTxt, Localization::TermOr("ui_download_resource_downloaded", "Downloaded").ValueOr(""));
      SetBar(1);
      // The full size stands on both sides, so a finished row reads as complete even if loadedSize
      // was not brought up to the end.
      setText(sizeTxt, d->size < 1 ? "" : ToSizeStr(d->size) + " / " + ToSizeStr(d->size));
    }
  } else if (!complete) {
    // With no transfer object there is nothing loaded to report, so only the total is shown and
    // the bar goes back to 0.
    setText(stateTxt, "");
    SetBar(0);
    setText(sizeTxt, fileInfo->size < 1 ? "" : ToSizeStr(fileInfo->size));
  } else {
    setText(stateTxt, Localization::TermOr("ui_download_resource_downloaded", "Downloaded").ValueOr(""));
    SetBar(1);
    setText(sizeTxt, ToSizeStr(fileInfo->size) + " / " + ToSizeStr(fileInfo->size));
  }
}

void C_FileItemScrollViewRow::OnComponentUpdate() {
  Pulse();
  _t += Time::DeltaTime();
  if (_t > 1.0f) {
    // Taking off one second instead of resetting keeps the remainder: at 1.02 s the next count
    // starts from 0.02, so refreshes do not drift.
    _t -= 1.0f;
    OnUpdate();
  }
  if (!fileInfo) return;
  // With no transfer object the stored value stands in, so its absence does not look like a
  // change.
  DownloadFile::StateType transfer = fileInfo->downloadFile ? fileInfo->downloadFile->state : _preDownloadState;
  // The FileInfo can change without this row being told, for example through DonwloadProgress, so
  // the three values are polled each frame.
  if (fileInfo->state != _preState || transfer != _preDownloadState || fileInfo->autoDownload != isAutoDownload)
    SetOpState();
}

// A tap on a waiting row takes it out of the queue. With progress on the bar the package is
// paused; with none it is removed.
void C_FileItemScrollViewRow::HandleQueue() {
  if (BarScale() > 0)
    SocketO_Pause->Publish(fileInfo);
  else
    SocketO_Remove->Publish(fileInfo);
}

// ---- the screen ----

Ref<C_LDownloadManager> C_LDownloadManager::Self() {
  // The cast needs this component to be owned by a shared pointer already, so the method must not
  // be called from a constructor.
  return Ref<C_LDownloadManager>(std::static_pointer_cast<C_LDownloadManager>(shared_from_this()));
}

// Hides the seasonal background outside its event, unless its file is already present: a package
// the player has stays listed.
bool C_LDownloadManager::IgnoreBundle(const std::string& bundleName) const {
  return bundleName == AssetBundleName::Background3 && !ConfigDataHelper::GetNoelHolidayEvent(false) &&
         !VMF_FileHelper::Exists(Str(bundleName), true);
}

// The order matters. The lists must be there before the rows are made from them, and the marks are
// drawn last, when lists, rows and network state are known. Without a manager the lists are not
// fetched here.
void C_LDownloadManager::OnComponentCreate() {
  Ref<DownloadManager> manager = DownloadManager::Instance();
  if (manager) {
    MapDatas = manager->GetItemDatas(1);
    ArsenalDatas = manager->GetItemDatas(2);
    OtherDatas = manager->GetItemDatas(3);
  }
  MakeRows(MapDatas, MapIcons, MapScrollViewRowParent, MapItemScrollViewRows);
  MakeRows(ArsenalDatas, ArsenalIcons, ArsenalScrollViewRowParent, ArsenalItemScrollViewRows);
  MakeRows(OtherDatas, OtherIcons, OtherScrollViewRowParent, OtherItemScrollViewRows);
  Ref<C_LDownloadManager> self = Self();
  if (MapsToggle)
    MapsToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LDownloadManager::HandleMapsToggleChanged>(self));
  if (ArsenalToggle)
    ArsenalToggle->onValueChanged.AddListener(
        UiCall<bool>::Bind<&C_LDownloadManager::HandleArsenalToggleChanged>(self));
  if (OtherToggle)
    OtherToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LDownloadManager::HandleOtherToggleChanged>(self));
  // The switches take their stored values first, so that setting them triggers nothing.
  if (WifiToggle) {
    WifiToggle->SetIsOnWithoutNotify(Config::GetWifiDownload());
    WifiToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LDownloadManager::HandleWifiToggleChanged>(self));
  }
  if (CellularToggle) {
    CellularToggle->SetIsOnWithoutNotify(Config::GetCellularDownload());
    CellularToggle->onValueChanged.AddListener(
        UiCall<bool>::Bind<&C_LDownloadManager::HandleCellularToggleChanged>(self));
  }
  if (DownloadAllBtn)
    DownloadAllBtn->onClick.AddListener(UiCall<>::Bind<&C_LDownloadManager::HandleDownloadAllBtnClicked>(self));
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
    // Only packages that are still missing get a listener. The ids 75, 39, 2 and 1 must match
    // those in the four progress handlers and in OnComponentDestroy, or a listener would stay
    // behind.
    if (!AssetsManager::HaveFmWeapon(75))
      assets->AddWeaponListener(75, Bind<&C_LDownloadManager::FMShoreholdPrimaryDonwloadProgress>(this));
    if (!AssetsManager::HaveFmWeapon(39))
      assets->AddWeaponListener(39, Bind<&C_LDownloadManager::FMShoreholdSecondaryDonwloadProgress>(this));
    if (!AssetsManager::HaveFmTurret(2))
      assets->AddTurretListener(2, Bind<&C_LDownloadManager::FMTurretDonwloadProgress>(this));
    if (!AssetsManager::HaveFmSupporter(1))
      assets->AddSupporterListener(1, Bind<&C_LDownloadManager::FMSupporterDonwloadProgress>(this));
  }
  if (manager) manager->SocketO_NetWorkChanged->AddListener(Bind<&C_LDownloadManager::OnNetWorkChanged>(this));
  // The switch handlers compare against this value, so it is read once here and then kept up to
  // date by OnNetWorkChanged.
  preNetworkReachability = Network::InternetReachability();
  ShowNetwork();
  UpdateMarks();
}

void SocketI_LDownloadManager::Dispose() {
  GetFileInfos.UnRegister();
  GetItemDatas.UnRegister();
}

void SocketO_LDownloadManager::Dispose() { SaveFileInfos.RemoveAllListener(); }

void C_LDownloadManager::OnComponentDestroy() {
  if (SocketI) SocketI->Dispose();
  if (SocketO) SocketO->Dispose();
  for (const Ref<Toggle>& t : {MapsToggle, ArsenalToggle, OtherToggle, WifiToggle, CellularToggle})
    if (t) t->onValueChanged.RemoveAllListeners();
  if (DownloadAllBtn) DownloadAllBtn->onClick.RemoveAllListeners();
  // AssetsManager and DownloadManager are shared instances that hold bare pointers to this screen,
  // so the delegates must be taken back here. Removal is not conditional, although a listener may
  // never have been added or may have removed itself at the end.
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
    assets->RemoveWeaponListener(75, Bind<&C_LDownloadManager::FMShoreholdPrimaryDonwloadProgress>(this));
    assets->RemoveWeaponListener(39, Bind<&C_LDownloadManager::FMShoreholdSecondaryDonwloadProgress>(this));
    assets->RemoveTurretListener(2, Bind<&C_LDownloadManager::FMTurretDonwloadProgress>(this));
    assets->RemoveSupporterListener(1, Bind<&C_LDownloadManager::FMSupporterDonwloadProgress>(this));
  }
  if (Ref<DownloadManager> manager = DownloadManager::Instance())
    manager->SocketO_NetWorkChanged->RemoveListener(Bind<&C_LDownloadManager::OnNetWorkChanged>(this));
  // The rows were created by hand in MakeRows and are taken down by hand to match.
  for (auto* rows : {&MapItemScrollViewRows, &ArsenalItemScrollViewRows, &OtherItemScrollViewRows})
    for (const Ref<C_FileItemScrollViewRow>& r : *rows)
      if (r) r->OnComponentDestroy();
}

void C_LDownloadManager::MakeRows(std::vector<Ref<FileInfo>>* items, const std::vector<Ref<UiSprite>>& icons,
                                  const Ref<GameObject>& parent, std::vector<Ref<C_FileItemScrollViewRow>>& rows) {
  if (!items || !FileItemScrollViewRow) return;
  Ref<DownloadManager> manager = DownloadManager::Instance();
  for (size_t i = 0; i < items->size(); ++i) {
    const Ref<FileInfo>& item = (*items)[i];
    // Left out are empty slots, the background outside its season and packages that the manifest
    // does not list. The index still counts them, so icons stay matched to list positions: with
    // item 1 skipped, item 2 still takes icons[2].
    if (!item || IgnoreBundle(item->bundleName) || !ConfigDataHelper::GetMetaFile(Str(item->bundleName))) continue;
    // Written to the shared FileInfo before SetData, so the row starts with the finished look and
    // the download handlers pass the package over.
    if (manager && manager->IsComplete(item->bundleName)) item->state = FileInfo::StateType::Complete;
    Ref<GameObject> go = parent ? EngineObject::Instantiate(FileItemScrollViewRow, parent->GetTransform())
                                : EngineObject::Instantiate(FileItemScrollViewRow);
    Ref<C_FileItemScrollViewRow> row = go->GetComponent<C_FileItemScrollViewRow>();
    if (!row) continue;
    row->OnComponentCreate();
    // An icon list shorter than the item list is allowed; the remaining rows keep the picture of
    // their template.
    row->SetData(item, i < icons.size() ? icons[i] : nullptr);
    row->SocketO_AddQueue->AddListener(Bind<&C_LDownloadManager::OnAddQueue>(this));
    row->SocketO_Pause->AddListener(Bind<&C_LDownloadManager::OnPause>(this));
    row->SocketO_Remove->AddListener(Bind<&C_LDownloadManager::OnRemove>(this));
    row->SocketO_DownloadFileStateChanged->AddListener(Bind<&C_LDownloadManager::OnDownloadFileStateChanged>(this));
    // Activated last, so a row appears with its texts and buttons already set.
    go->SetActive(true);
    rows.push_back(row);
  }
}

void C_LDownloadManager::OnComponentUpdate() {
  for (auto* rows : {&MapItemScrollViewRows, &ArsenalItemScrollViewRows, &OtherItemScrollViewRows})
    for (const Ref<C_FileItemScrollViewRow>& r : *rows)
      if (r) r->OnComponentUpdate();
  // The percentage moves between state changes, so the line is rewritten each frame, but only
  // while UpdateMarks has it showing.
  if (progressShown_ && DownloadTxt) DownloadTxt->SetText(Str(ProgressLine()));
}

// The %g format drops needless zeros, so 42.5 fills the default text as "Downloading: 42.5%" and
// 42 as "Downloading: 42%". A translation without {0} is shown as it stands. Without a manager the
// value is 0.
std::string C_LDownloadManager::ProgressLine() const {
  Ref<DownloadManager> manager = DownloadManager::Instance();
  double percent = manager ? manager->GetDownloadPercent() : 0;
  char number[32];
  std::snprintf(number, sizeof number, "%g", percent);
  std::string text = Localization::TermOr("ui_download_resource_downloading_percent", "Downloading: {0}%").ValueOr("");
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, number);
  return VelmorExtensions::ToUpperFirst(Str(text)).ValueOr("");
}

void C_LDownloadManager::HandleMapsToggleChanged(bool on) { Show(ScrollView_Maps, on); }
void C_LDownloadManager::HandleArsenalToggleChanged(bool on) { Show(ScrollView_Arsenal, on); }
void C_LDownloadManager::HandleOtherToggleChanged(bool on) { Show(ScrollView_Other, on); }

// The choice is stored in any case, but it takes effect at once only if the device is on the local
// network now. Switching on queues the recommended packages; switching off clears the queue.
void C_LDownloadManager::HandleWifiToggleChanged(bool isOn) {
  Config::SetWifiDownload(isOn);
  if (preNetworkReachability != NetworkReachability::ViaLocalNetwork) return;
  if (isOn) {
    HandleDownloadRecommend();
  } else if (Ref<DownloadManager> m = DownloadManager::Instance(); m && m->RemoveQueueList()) {
    // The refresh happens only if the manager reports that the queue was cleared; otherwise the
    // rows keep their look.
    UpdateMarks();
    UpdateData();
  }
}

// The counterpart for carrier data: on the local network the switch is stored and nothing else
// happens.
void C_LDownloadManager::HandleCellularToggleChanged(bool isOn) {
  Config::SetCellularDownload(isOn);
  if (preNetworkReachability != NetworkReachability::ViaCarrierData) return;
  if (isOn) {
    HandleDownloadRecommend();
  } else if (Ref<DownloadManager> m = DownloadManager::Instance(); m && m->RemoveQueueList()) {
    UpdateMarks();
    UpdateData();
  }
}

// Lets through packages that are new or have failed. Those queued or complete are passed over, so
// callers may name the same item twice. With checkPause set, paused packages are let through as
// well.
void C_LDownloadManager::CheckDownload(const Ref<FileInfo>& item, bool checkPause) {
  if (!item) return;
  if (item->state == FileInfo::StateType::None || item->state == FileInfo::StateType::Fail ||
      (checkPause && item->state == FileInfo::StateType::Pause))
    OnAddQueue(item);
}

namespace {
// A missing list or an index past its end gives null, which CheckDownload ignores. The fixed
// indices below therefore work with shorter lists.
Ref<FileInfo> At(std::vector<Ref<FileInfo>>* list, size_t i) {
  return list && i < list->size() ? (*list)[i] : Ref<FileInfo>();
}
bool HolidayPackage(const Ref<FileInfo>& other1) {
  return other1 && other1->bundleName == AssetBundleName::Background3 &&
         !ConfigDataHelper::GetNoelHolidayEventEnd(false) && !VMF_FileHelper::Exists(Str(other1->bundleName), true);
}
}  // namespace

// The order of the calls is the order of the requests: two arsenal packages, the seasonal one, the
// first map and the first of the others, then the remaining arsenal and maps. Paused packages are
// resumed too, since the player asked for all.
void C_LDownloadManager::HandleDownloadAllBtnClicked() {
  CheckDownload(At(ArsenalDatas, 0), true);
  CheckDownload(At(ArsenalDatas, 1), true);
  if (HolidayPackage(At(OtherDatas, 1))) CheckDownload(At(OtherDatas, 1), true);
  CheckDownload(At(MapDatas, 0), true);
  CheckDownload(At(OtherDatas, 0), true);
  for (size_t i = 2; i <= 5; ++i) CheckDownload(At(ArsenalDatas, i), true);
  // Starts from 0 again although that map was requested above; if it was queued there,
  // CheckDownload passes it over.
  for (size_t i = 0; i <= 5; ++i) CheckDownload(At(MapDatas, i), true);
}

// Runs when a network switch is turned on, so it leaves alone what the player has paused.
void C_LDownloadManager::HandleDownloadRecommend() {
  CheckDownload(At(ArsenalDatas, 0), false);
  CheckDownload(At(ArsenalDatas, 1), false);
  CheckDownload(At(MapDatas, 0), false);
  if (HolidayPackage(At(OtherDatas, 1))) CheckDownload(At(OtherDatas, 1), false);
  CheckDownload(At(OtherDatas, 0), false);
  for (size_t i = 2; i <= 5; ++i) CheckDownload(At(ArsenalDatas, i), false);
  const int32_t score = DownloadManager::PlayerShoreHoldScore();
  // Maps are limited by the player's score: a score of 2 requests maps 0, 1 and 2 and leaves the
  // later ones out.
  for (int i = 0; i <= 5; ++i)
    if (score >= i) CheckDownload(At(MapDatas, static_cast<size_t>(i)), false);
}

// Records and shows the new network. It queues nothing itself; the switch handlers do that.
void C_LDownloadManager::OnNetWorkChanged(NetworkReachability reachability) {
  preNetworkReachability = reachability;
  ShowNetwork();
}

void C_LDownloadManager::ShowNetwork() {
  if (preNetworkReachability == NetworkReachability::ViaLocalNetwork) {
    if (WifiTxt) WifiTxt->SetEnabled(true);
  } else if (preNetworkReachability == NetworkReachability::ViaCarrierData) {
    if (CellularTxt) CellularTxt->SetEnabled(true);
  } else {
    Show(Icon_Maps, false);
    Show(Icon_Arsenal, false);
    Show(Icon_Other, false);
  }
}

void C_LDownloadManager::OnAddQueue(Ref<FileInfo> item) {
  // The manager has the final word, so a request it refuses leaves the item as it was.
  if (DownloadManager::CanQueue(item)) item->AddQueue();
}
void C_LDownloadManager::OnPause(Ref<FileInfo> item) {
  if (item) item->Pause();
}
void C_LDownloadManager::OnRemove(Ref<FileInfo> item) {
  if (item) item->Remove();
}
void C_LDownloadManager::OnDownloadFileStateChanged() { UpdateMarks(); }

// A group is marked while one of its packages is actually loading; packages that merely wait do
// not count. The result also decides whether the percent line is shown and refreshed each frame.
void C_LDownloadManager::UpdateMarks() {
  auto anyLoading = [](std::vector<Ref<FileInfo>>* list) {
    if (!list) return false;
    for (const Ref<FileInfo>& f : *list)
      if (f && f->state == FileInfo::StateType::Queue && Loading(f)) return true;
    return false;
  };
  bool maps = anyLoading(MapDatas), arsenal = anyLoading(ArsenalDatas), other = anyLoading(OtherDatas);
  Show(Icon_Maps, maps);
  Show(Icon_Arsenal, arsenal);
  Show(Icon_Other, other);
  progressShown_ = maps || arsenal || other;
  // The network labels move down by 15 while the percent line shows and return to 0 after it. The
  // position is set outright and not added to, so repeated calls do not shift them further.
  Vector2 labels = progressShown_ ? Vector2(0, -15) : Vector2(0, 0);
  for (const Ref<Text>& t : {WifiTxt, CellularTxt})
    if (t)
      if (auto rect = t->GetGameObject()->GetComponent<RectTransform>()) rect->SetAnchoredPosition(labels);
  ShowGraphic(DownloadTxt, progressShown_);
  if (progressShown_ && DownloadTxt) DownloadTxt->SetText(Str(ProgressLine()));
}

void C_LDownloadManager::UpdateData() {
  // Binding each row to its own FileInfo again forces a full redraw after the queue was emptied.
  for (auto* rows : {&MapItemScrollViewRows, &ArsenalItemScrollViewRows, &OtherItemScrollViewRows})
    for (const Ref<C_FileItemScrollViewRow>& r : *rows)
      if (r) r->SetData(r->fileInfo);
}

// Copies the progress of a download run by AssetsManager into the FileInfo that a row displays.
// The slot remembers the match, so ArsenalDatas is searched only until the package is found.
// Values of 0 or below change nothing.
void C_LDownloadManager::DonwloadProgress(float p, Ref<FileInfo>& slot, const std::string& packageName) {
  if (p <= 0) return;
  if (p == 1.0f) {
    if (slot && slot->state != FileInfo::StateType::Complete) slot->state = FileInfo::StateType::Complete;
    return;
  }
  if (!slot) {
    if (ArsenalDatas)
      for (const Ref<FileInfo>& f : *ArsenalDatas)
        if (f && f->bundleName == packageName) {
          slot = f;
          break;
        }
    if (!slot) return;
  }
  // A late partial value must not turn a finished package back into a queued one.
  if (slot->state == FileInfo::StateType::Complete) return;
  if (!slot->autoDownload) slot->SetAutoDownload(true);
  // Queue together with a Loading transfer is the pair that SetOpState and UpdateMarks read as a
  // running download.
  slot->state = FileInfo::StateType::Queue;
  if (!slot->downloadFile) {
    slot->downloadFile = New<DownloadFile>();  // never started: it only carries the mirrored progress
    slot->downloadFile->size = slot->size;
  }
  slot->downloadFile->state = DownloadFile::StateType::Loading;
  // With a size of 2000000 and p at 0.25 this gives 500000. The product is taken in double because
  // float cannot hold large byte counts exactly.
  slot->downloadFile->loadedSize = static_cast<int64_t>(static_cast<double>(slot->size) * p);
}

// At 1 the listener takes itself off before the package is marked complete. The id, the slot and
// the package name belong together, here and in the three handlers below.
void C_LDownloadManager::FMShoreholdPrimaryDonwloadProgress(float p) {
  if (p == 1.0f)
    if (auto a = AssetsManager::Instance())
      a->RemoveWeaponListener(75, Bind<&C_LDownloadManager::FMShoreholdPrimaryDonwloadProgress>(this));
  DonwloadProgress(p, fmWeapon1, AssetBundleName::FMShoreholdPrimary);
}
void C_LDownloadManager::FMShoreholdSecondaryDonwloadProgress(float p) {
  if (p == 1.0f)
    if (auto a = AssetsManager::Instance())
      a->RemoveWeaponListener(39, Bind<&C_LDownloadManager::FMShoreholdSecondaryDonwloadProgress>(this));
  DonwloadProgress(p, fmWeapon2, AssetBundleName::FMShoreholdSecondary);
}
void C_LDownloadManager::FMTurretDonwloadProgress(float p) {
  if (p == 1.0f)
    if (auto a = AssetsManager::Instance())
      a->RemoveTurretListener(2, Bind<&C_LDownloadManager::FMTurretDonwloadProgress>(this));
  DonwloadProgress(p, fmTurret, AssetBundleName::FMTurret);
}
void C_LDownloadManager::FMSupporterDonwloadProgress(float p) {
  if (p == 1.0f)
    if (auto a = AssetsManager::Instance())
      a->RemoveSupporterListener(1, Bind<&C_LDownloadManager::FMSupporterDonwloadProgress>(this));
  DonwloadProgress(p, fmSupporter, AssetBundleName::FMSupporter);
}

/*
 * Moves package items between a queue and a finished list, and turns their state changes into
 * transfers, messages and saved JSON. CheckDownload hands an item to FileInfo::AddQueue, which
 * starts a DownloadFile; the item then reports to OnQueue, OnComplete or OnRemove, which edit the
 * lists and publish. An item sets its own state before it reports, because the published activity
 * flag is worked out from those states. Both lists live in one DownloadData, loaded by the first
 * call of Data() and written by SetIsPaused(true). InitResource comes before DownloadAllBundle, as
 * it fills in the localPath that CanQueue demands.
 */
#include "services/download/DownloadManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"
#include "framework/VMF_FileHelper.h"
#include "services/download/AssetsManager.h"
#include "services/download/CarriedPackages.h"

using Json = nlohmann::ordered_json;

using VelmorFW::EventDriven::Bind;

namespace {

const char* const kStateFile = "data_list.json";

// These keys must match the ones ItemsMember reads. The running transfer and the callback are not
// stored, so a restored item starts without either.
Json ItemToJson(const FileInfo& f) {
  Json j = Json::object();
  j["url"] = f.url;
  j["dir"] = f.dir;
  j["localPath"] = f.localPath;
  j["size"] = f.size;
  j["state"] = static_cast<int32_t>(f.state);
  j["bundleName"] = f.bundleName;
  j["Version"] = f.Version;
  j["autoDownload"] = f.autoDownload;
  return j;
}

// A missing member and one of another type both read as empty, so a damaged record does not throw
// here.
std::string StringMember(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int32_t IntMember(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  int64_t v = it->get<int64_t>();
  // A number outside 32 bits becomes 0 instead of being cut: 3000000000 is above 2147483647 and
  // reads as 0.
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

std::vector<Ref<FileInfo>> ItemsMember(const Json& j, const char* key) {
  std::vector<Ref<FileInfo>> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const Json& e : *it) {
    // Array entries that are not objects are skipped, and the rest of the list is still read.
    if (!e.is_object()) continue;
    auto f = New<FileInfo>();
    f->url = StringMember(e, "url");
    f->dir = StringMember(e, "dir");
    f->localPath = StringMember(e, "localPath");
    f->size = IntMember(e, "size");
    f->state = static_cast<FileInfo::StateType>(IntMember(e, "state"));
    f->bundleName = StringMember(e, "bundleName");
    f->Version = IntMember(e, "Version");
    auto ad = e.find("autoDownload");
    f->autoDownload = ad != e.end() && ad->is_boolean() && ad->get<bool>();
    out.push_back(f);
  }
  return out;
}

// Compares by object, not by bundleName: a record restored from the state file and an item of
// MapDatas are two entries even when they name the same package.
template <class V>
bool Contains(const V& list, const Ref<FileInfo>& f) {
  for (const Ref<FileInfo>& e : list)
    if (e.Get() == f.Get()) return true;
  return false;
}

// Removes at most one entry and returns at once, because the erase invalidates the iterator. The
// result lets callers publish only when the list really changed.
template <class V>
bool EraseOne(V& list, const Ref<FileInfo>& f) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->Get() == f.Get()) {
      list.erase(it);
      return true;
    }
  return false;
}

}  // namespace

// ---- FileInfo ----

void FileInfo::AddQueue() {
  // Also serves to resume: after a pause the DownloadFile is still held, so the same object is
  // asked to load again and no callbacks are set twice.
  Ref<FileInfo> self = Self();
  if (!downloadFile) {
    downloadFile = New<DownloadFile>(url, localPath);
    downloadFile->size = size;
    // The item owns the DownloadFile and the DownloadFile owns the callbacks, so a strong
    // reference here would form a cycle that keeps both alive. If the item is gone, the callback
    // does nothing.
    std::weak_ptr<FileInfo> weak = weak_from_this();
    downloadFile->completeCallback = [weak](Ref<DownloadFile> file) {
      if (auto f = weak.lock()) f->OnComplete(file);
    };
    downloadFile->pauseCallback = [weak](Ref<DownloadFile> file) {
      if (auto f = weak.lock()) f->OnPause(file);
    };
  }
  if (downloadFile->AsyncLoad()) {
    // The state is set before OnQueue runs, since OnQueue publishes GetActiveDownload, which looks
    // for items in state Queue.
    state = StateType::Queue;
    if (Ref<DownloadManager> m = DownloadManager::Instance()) m->OnQueue(self);
  } else {
    // A refused start leaves the item's state and the lists as they were, and dropping the object
    // makes the next try build a new one from the current url and localPath.
    downloadFile = nullptr;
  }
}

void FileInfo::Pause() {
  if (downloadFile) downloadFile->AsyncPause();
  // The item stays in the manager's queueList, which is where ResumeQueueList finds it again.
  state = StateType::Pause;
  if (Ref<DownloadManager> m = DownloadManager::Instance()) m->OnPause();
}

void FileInfo::Remove() {
  if (downloadFile) downloadFile->AsyncRemove();
  // With state None the item can be queued afresh by CheckDownload. OnRemove then takes it out of
  // both lists.
  state = StateType::None;
  if (Ref<DownloadManager> m = DownloadManager::Instance()) m->OnRemove(Self());
}

void FileInfo::OnComplete(Ref<DownloadFile>) {
  state = StateType::Complete;
  Ref<FileInfo> self = Self();
  // The manager goes first, so the item is already in the finished list when its own
  // completeCallback runs.
  if (Ref<DownloadManager> m = DownloadManager::Instance()) m->OnComplete(self);
  if (completeCallback) completeCallback(self);
}

void FileInfo::OnPause(Ref<DownloadFile>) { state = StateType::Pause; }

void FileInfo::SetAutoDownload(bool flag) {
  autoDownload = flag;
  if (flag) Remove();
}

// ---- DownloadData ----

std::string DownloadData::path() { return Application::PersistentDataPath() + "/" + kStateFile; }

std::string DownloadData::ToJson() const {
  Json j = Json::object();
  j["dir"] = dir;
  j["queueList"] = Json::array();
  for (const Ref<FileInfo>& f : queueList)
    if (f) j["queueList"].push_back(ItemToJson(*f));
  j["commpleteList"] = Json::array();
  for (const Ref<FileInfo>& f : commpleteList)
    if (f) j["commpleteList"].push_back(ItemToJson(*f));
  return j.dump(2);
}

Ref<DownloadData> DownloadData::FromJson(const std::string& text) {
  // With exceptions turned off, the parser reports bad text as a discarded value, so that case and
  // valid JSON of another kind, such as an array, end in the same error.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw InvalidDataError("data_list.json is not a JSON object");
  auto d = New<DownloadData>();
  d->dir = StringMember(j, "dir");
  d->queueList = ItemsMember(j, "queueList");
  d->commpleteList = ItemsMember(j, "commpleteList");
  return d;
}

Ref<DownloadData> DownloadData::Load() {
  if (!DataFiles::Exists(kStateFile)) return New<DownloadData>();
  try {
    return FromJson(DataFiles::ReadAllText(kStateFile));
  } catch (const std::exception& e) {
    // Set the unreadable state aside (for a look later) and start empty. The data folder's own
    // set-aside takes a free name, so an earlier copy, or a link planted at the name, stays.
    std::string kept;
    // Setting the file aside can fail too. Its message then goes into the log line, and the start
    // still goes on with an empty state.
    try {
      kept = "it was kept as '" + DataFiles::MoveAside(kStateFile) + "'";
    } catch (const std::exception& aside) {
      kept = aside.what();
    }
    Debug::LogError(std::string("The download state cannot be read and starts empty (") + kept + "): " + e.what());
    return New<DownloadData>();
  }
}

void DownloadData::Save() const { DataFiles::WriteAllText(kStateFile, ToJson()); }

// ---- DownloadManager ----

void DownloadManager::Awake() {
  // The static holds a strong reference, so the manager stays alive until OnDestroy clears it or
  // another Awake replaces it.
  _instance = Ref<DownloadManager>(std::static_pointer_cast<DownloadManager>(shared_from_this()));
  // The HTTP client's process-wide options need no setting here: every exchange requires TLS 1.2
  // or newer and verifies the peer (engine/net), which is what SSLSupporter states.
}

void DownloadManager::OnDestroy() {
  // If a newer manager has taken over _instance, destroying the older one must leave it in place.
  if (_instance.Get() == this) _instance = nullptr;
}

void DownloadManager::OnEnable() {
  // The handlers capture this, so the returned hooks are kept for OnDisable to remove them.
  loadedHook_ = SceneManager::SceneLoaded().Add([this](Scene& s, LoadSceneMode m) { OnSceneLoaded(s, m); });
  unloadedHook_ = SceneManager::SceneUnloaded().Add([this](Scene& s) { OnSceneUnloaded(s); });
  SocketO_GetActiveDownload->Register(Bind<&DownloadManager::GetActiveDownload>(this));
}

void DownloadManager::OnDisable() {
  SceneManager::SceneLoaded().Remove(loadedHook_);
  SceneManager::SceneUnloaded().Remove(unloadedHook_);
  SocketO_GetActiveDownload->UnRegister();
}

// Loads the state on first use and hands out the same object from then on. Load falls back to an
// empty state when the file cannot be read, so callers use the result without a null check.
Ref<DownloadData> DownloadManager::Data() {
  if (!_downloadData) {
    _downloadData = DownloadData::Load();
    // The stored paths are not trusted: a record writes only to its package name in the data
    // folder, and a record whose name is not a plain file name is dropped.
    for (auto* list : {&_downloadData->queueList, &_downloadData->commpleteList}) {
      std::erase_if(*list, [](const Ref<FileInfo>& f) { return !f || !VMF_FileHelper::IsSafeFileName(f->bundleName); });
      for (const Ref<FileInfo>& f : *list) {
        f->dir = Application::PersistentDataPath();
        f->localPath = f->dir + "/" + f->bundleName;
      }
    }
    // Nothing resumes by itself after a restart.
    for (const Ref<FileInfo>& f : _downloadData->queueList) f->state = FileInfo::StateType::Pause;
  }
  return _downloadData;
}

void DownloadManager::InitResource() {
  StartCoroutine(PingTask());
  InitItems(MapDatas);
  InitItems(ArsenalDatas);
  InitItems(OtherDatas);
}

Routine DownloadManager::PingTask() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) co_return;
  if (Ref<Korvane::ConfigData::Models::MetaFile> probe = ConfigDataHelper::GetMetaFile("fp_turret5")) {
    Routine step = assets->PingMetaFile(probe);
    co_await std::move(step);
  }
  // Once the probe is over, the map items get their url anew; the arsenal and other items keep the
  // one InitItems gave them.
  for (const Ref<FileInfo>& item : MapDatas)
    if (item)
      if (auto entry = ConfigDataHelper::GetMetaFile(item->bundleName)) item->url = assets->GetFullUrl(entry);
}

// Returns the live list, not a copy, so a caller's changes reach the manager. Any type other than
// 1, 2 or 3 gives null.
std::vector<Ref<FileInfo>>* DownloadManager::GetItemDatas(int type) {
  switch (type) {
    case 1:
      return &MapDatas;
    case 2:
      return &ArsenalDatas;
    case 3:
      return &OtherDatas;
    default:
      return nullptr;
  }
}

void DownloadManager::InitItems(std::vector<Ref<FileInfo>>& items) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  for (const Ref<FileInfo>& item : items) {
    if (!item) continue;
    auto entry = ConfigDataHelper::GetMetaFile(item->bundleName);
    // An item without a manifest entry is left untouched, and CanQueue refuses it for the same
    // reason.
    if (!entry) continue;
    if (assets) item->url = assets->GetFullUrl(entry);
    item->dir = Application::PersistentDataPath();
    item->localPath = item->dir + "/" + entry->Name.ValueOr("");
    item->size = entry->Size;
    item->Version = entry->Version;
    // A package the program carries is there already, as a fetched one is.
    if (IsComplete(item->bundleName) || CarriedPackages::Carries(Str(item->bundleName)))
      item->state = FileInfo::StateType::Complete;
  }
}

int32_t DownloadManager::PlayerShoreHoldScore() { return Config::PlayerData ? Config::PlayerData->ShoreHoldScore : 0; }

bool DownloadManager::CanQueue(const Ref<FileInfo>& item) {
  if (!item || !ConfigDataHelper::GetMetaFile(item->bundleName)) return false;
  // The name is checked before it is used to look for a file in the data folder.
  if (!VMF_FileHelper::IsSafeFileName(item->bundleName) || VMF_FileHelper::Exists(item->bundleName, true)) return false;
  if (CarriedPackages::Carries(Str(item->bundleName))) return false;
  return !item->url.empty() && !item->dir.empty() && !item->localPath.empty();
}

void DownloadManager::CheckDownload(const Ref<FileInfo>& item, bool checkPause) {
  if (!item) return;
  // Items in state Queue or Complete fall through, so asking twice for the same item does no harm.
  bool go = item->state == FileInfo::StateType::None || item->state == FileInfo::StateType::Fail ||
            (checkPause && item->state == FileInfo::StateType::Pause);
  if (go && CanQueue(item)) item->AddQueue();
}

void DownloadManager::DownloadAllBundle() {
  // An index past the end gives a null item, which CheckDownload ignores, so short lists need no
  // checks below.
  auto at = [](std::vector<Ref<FileInfo>>& list, size_t i) { return i < list.size() ? list[i] : Ref<FileInfo>(); };
  CheckDownload(at(ArsenalDatas, 0));
  CheckDownload(at(ArsenalDatas, 1));
  // This package is asked for only under its expected name, while GetNoelHolidayEventEnd returns
  // false and its file is not there yet.
  if (Ref<FileInfo> other1 = at(OtherDatas, 1); other1 && other1->bundleName == "background3" &&
                                                !ConfigDataHelper::GetNoelHolidayEventEnd(false) &&
                                                !VMF_FileHelper::Exists(other1->bundleName, true))
    CheckDownload(other1);
  CheckDownload(at(MapDatas, 0));
  CheckDownload(at(OtherDatas, 0));
  for (size_t i = 2; i <= 5; ++i) CheckDownload(at(ArsenalDatas, i));
  // Maps open up with the score: a score of 2 asks for items 0, 1 and 2, and a score of 5 or more
  // for all six. Item 0 was already asked for above, whatever the score, and is passed over here
  // once it is queued.
  const int32_t score = PlayerShoreHoldScore();
  for (int i = 0; i <= 5; ++i)
    if (score >= i) CheckDownload(at(MapDatas, static_cast<size_t>(i)));
}

// Matches by name, so a record finished in an earlier run also marks this run's item of that
// package.
bool DownloadManager::IsComplete(const std::string& bundleName) {
  for (const Ref<FileInfo>& f : Data()->commpleteList)
    if (f && f->bundleName == bundleName) return true;
  return false;
}

double DownloadManager::GetDownloadPercent() {
  double done = 0, total = 0;
  for (const Ref<FileInfo>& f : Data()->queueList)
    if (f && f->downloadFile) done += static_cast<double>(f->downloadFile->loadedSize);
  for (const Ref<FileInfo>& f : Data()->commpleteList)
    if (f) done += f->size;
  for (auto* list : {&MapDatas, &ArsenalDatas, &OtherDatas})
    for (const Ref<FileInfo>& f : *list)
      if (f) total += f->size;
  if (done == 0 || total == 0) return 0;
  // Scaling by 10 around the rounding keeps one decimal: 250 bytes loaded plus a finished item of
  // 500, out of 2000, gives 375 and then 37.5.
  return std::nearbyint(done / total * 100 * 10) / 10;  // one decimal, halves to even
}

bool DownloadManager::GetActiveDownload() {
  for (const Ref<FileInfo>& f : Data()->queueList)
    if (f && f->state == FileInfo::StateType::Queue) return true;
  return false;
}

FileInfo::StateType DownloadManager::GetFileStateType(const std::string& bundleName) {
  // Only the queue is searched, so a finished package reads as None here; IsComplete answers for
  // those.
  for (const Ref<FileInfo>& f : Data()->queueList)
    if (f && f->bundleName == bundleName) return f->state;
  return FileInfo::StateType::None;
}

bool DownloadManager::ResumeQueueList() {
  bool touched = false;
  // The loop walks a copy, because AddQueue calls back into OnQueue, which may edit the list and
  // runs listeners. The result says that a paused item was found, not that its transfer started.
  for (const Ref<FileInfo>& f : std::vector<Ref<FileInfo>>(Data()->queueList))
    if (f && f->state == FileInfo::StateType::Pause) {
      f->AddQueue();
      touched = true;
    }
  return touched;
}

bool DownloadManager::PauseQueueList() {
  bool touched = false;
  for (const Ref<FileInfo>& f : std::vector<Ref<FileInfo>>(Data()->queueList))
    if (f && f->state == FileInfo::StateType::Queue) {
      f->Pause();
      touched = true;
    }
  return touched;
}

bool DownloadManager::PauseDownloadingList() {
  bool touched = false;
  // Only transfers that are loading are paused; those still waiting keep state Queue.
  for (const Ref<FileInfo>& f : std::vector<Ref<FileInfo>>(Data()->queueList))
    if (f && f->state == FileInfo::StateType::Queue && f->downloadFile &&
        f->downloadFile->state == DownloadFile::StateType::Loading) {
      f->Pause();
      touched = true;
    }
  return touched;
}

bool DownloadManager::RemoveQueueList() {
  bool touched = false;
  // The copy is essential here: Remove erases the item from queueList while the loop runs.
  // Transfers that are already loading are left alone.
  for (const Ref<FileInfo>& f : std::vector<Ref<FileInfo>>(Data()->queueList))
    if (f && f->state == FileInfo::StateType::Queue &&
        (!f->downloadFile || f->downloadFile->state == DownloadFile::StateType::Wait)) {
      f->Remove();
      touched = true;
    }
  return touched;
}

void DownloadManager::OnQueue(Ref<FileInfo> file) {
  // An item fetched again leaves the finished list first, so the same object is not in both lists.
  EraseOne(Data()->commpleteList, file);
  if (!Contains(Data()->queueList, file)) Data()->queueList.push_back(file);
  ActiveDownload->Publish(GetActiveDownload());
}

void DownloadManager::OnComplete(Ref<FileInfo> file) {
  // The activity message goes out only if the item was queued, and before DownloadCompleted, which
  // is published in either case.
  if (EraseOne(Data()->queueList, file)) ActiveDownload->Publish(GetActiveDownload());
  if (!Contains(Data()->commpleteList, file)) Data()->commpleteList.push_back(file);
  DownloadCompleted->Publish(file);
}

void DownloadManager::OnRemove(Ref<FileInfo> file) {
  if (EraseOne(Data()->queueList, file)) ActiveDownload->Publish(GetActiveDownload());
  EraseOne(Data()->commpleteList, file);
}

void DownloadManager::SetIsPaused(bool paused) {
  isPaused_ = paused;
  if (!paused) return;
  // Runs before the save because a lost connection can pause items, and those states are part of
  // what is written. It acts at once, without the debounce that Update applies.
  CheckNetwork();
  try {
    Data()->Save();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The download state was not saved: ") + e.what());
  }
}

void DownloadManager::Update() {
  NetworkReachability now = Network::InternetReachability();
  // A change inside the debounce time is delayed, not lost, because preNetworkReachability still
  // differs on later frames. With 0.25 seconds and a change handled at 10.0, one at 10.1 is
  // handled on the first frame after 10.25, unless the old value has come back by then.
  if (now != preNetworkReachability && Time::TimeSinceStart() - timeUpdate > NetworkDebounceSeconds) CheckNetwork();
}

void DownloadManager::CheckNetwork() {
  NetworkReachability now = Network::InternetReachability();
  if (now == preNetworkReachability) return;
  timeUpdate = Time::TimeSinceStart();
  // Stored before the change is acted on, so a listener that leads back here finds nothing new to
  // handle.
  preNetworkReachability = now;
  ShowNetworkUsing(now);
}

void DownloadManager::ShowNetworkUsing(NetworkReachability reachability) {
  bool online =
      reachability == NetworkReachability::ViaCarrierData || reachability == NetworkReachability::ViaLocalNetwork;
  if (!online) {
    PauseDownloadingList();
    // The flag limits resuming to a return after a drop: neither the first connection after a
    // start nor a switch between carrier and local network restarts paused items.
    isNetwokBroken = true;
  } else if (isNetwokBroken) {
    isNetwokBroken = false;
    ResumeQueueList();
  }
  // Published last, so listeners see the queue as the change has left it.
  SocketO_NetWorkChanged->Publish(reachability);
}

// The names are compared exactly; a scene with any other name pauses the queue when it loads.
bool DownloadManager::IsMenuScene(const std::string& name) {
  return name == "scene_Permission" || name == "scene_Intro" || name == "scene_Feature";
}

void DownloadManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
  if (!IsMenuScene(scene.Name())) PauseQueueList();
}

void DownloadManager::OnSceneUnloaded(Scene& scene) {
  // Resuming covers every paused item in the queue, including those restored from the last run.
  if (!IsMenuScene(scene.Name())) ResumeQueueList();
}

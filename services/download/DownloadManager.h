#pragma once
// The background download manager: three fixed item lists (maps, arsenal, other), a queue of
// items being fetched through the ranged downloader and a list of finished items, kept across
// runs in "/data_list.json" (written when the app goes to the background or quits). It pauses the
// transfers that are loading when the network drops and resumes the queue when it returns, pauses
// the queue while a battle map is loaded, and tells listeners when an item has finished.
//
// A "/data_list.json" that cannot be parsed is moved aside to "data_list.json.bad" and the state
// starts empty; a missing member reads as its empty value. The stored local paths are not
// trusted: each record writes only to its package name in the data folder. Main loop only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/download/HttpDownload.h"

class DownloadManager;

class FileInfo : public std::enable_shared_from_this<FileInfo> {
 public:
  enum class StateType : int32_t { None = 0, Queue = 1, Pause = 2, Complete = 3, Fail = 4 };

  Ref<DownloadFile> downloadFile;
  std::string url;
  std::string dir;
  std::string localPath;
  int32_t size = 0;
  StateType state = StateType::None;
  std::string bundleName;
  int32_t Version = 0;
  bool autoDownload = false;
  std::function<void(Ref<FileInfo>)> completeCallback;

  FileInfo() = default;
  explicit FileInfo(std::string name) : bundleName(std::move(name)) {}

  void AddQueue();
  void Pause();
  void Remove();
  void OnComplete(Ref<DownloadFile> file);
  void OnPause(Ref<DownloadFile> file);
  void SetAutoDownload(bool flag);
  void SetState(StateType s) { state = s; }
  Ref<FileInfo> SetUrlAndDir(std::string u, std::string d) {
    url = std::move(u);
    dir = std::move(d);
    return Self();
  }
  Ref<FileInfo> Self() { return Ref<FileInfo>(shared_from_this()); }
};

struct DownloadData {
  std::string dir;
  std::vector<Ref<FileInfo>> queueList;
  std::vector<Ref<FileInfo>> commpleteList;

  // The persistent data folder followed by "/data_list.json".
  static std::string path();
  static Ref<DownloadData> Load();
  void Save() const;
  std::string ToJson() const;
  // Throws InvalidDataError for text that is not a JSON object.
  static Ref<DownloadData> FromJson(const std::string& text);
};

class DownloadManager : public Component {
 public:
  // Seconds of game time between two acted-on reachability changes.
  static inline float NetworkDebounceSeconds = 0.25f;

  static Ref<DownloadManager> Instance() { return _instance; }
  // The Shorehold progress (score) of the live player data; 0 while there is none.
  static int32_t PlayerShoreHoldScore();

  std::vector<Ref<FileInfo>> MapDatas, ArsenalDatas, OtherDatas;
  bool isNetwokBroken = false;
  NetworkReachability preNetworkReachability = NetworkReachability::NotReachable;
  float timeUpdate = 0;

  Ref<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>> DownloadCompleted =
      New<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<bool>> ActiveDownload =
      New<VelmorFW::EventDriven::TED_VoidMessage<bool>>();
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<bool>> SocketO_GetActiveDownload =
      New<VelmorFW::EventDriven::TED_ReturnMessage<bool>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<NetworkReachability>> SocketO_NetWorkChanged =
      New<VelmorFW::EventDriven::TED_VoidMessage<NetworkReachability>>();

  void InitResource();
  std::vector<Ref<FileInfo>>* GetItemDatas(int type);
  void InitItems(std::vector<Ref<FileInfo>>& items);
  void DownloadAllBundle();
  bool IsComplete(const std::string& bundleName);
  double GetDownloadPercent();
  bool GetActiveDownload();
  FileInfo::StateType GetFileStateType(const std::string& bundleName);
  bool ResumeQueueList();
  bool PauseQueueList();
  bool PauseDownloadingList();
  bool RemoveQueueList();
  bool IsPaused() const { return isPaused_; }
  void SetIsPaused(bool paused);
  // The app goes away: as a pause, so the queue and the finished list are saved for the next run.
  void OnApplicationQuit() { SetIsPaused(true); }
  std::vector<Ref<FileInfo>>& queueList() { return Data()->queueList; }
  std::vector<Ref<FileInfo>>& commpleteList() { return Data()->commpleteList; }

  // The queueing guard: a manifest entry, no file yet and not carried by the program, and an
  // address and paths to use.
  static bool CanQueue(const Ref<FileInfo>& item);
  // Queues an item in state None or Fail (or Pause when checkPause) that passes the guard.
  void CheckDownload(const Ref<FileInfo>& item, bool checkPause = false);

  void OnQueue(Ref<FileInfo> file);
  void OnPause() {}
  void OnComplete(Ref<FileInfo> file);
  void OnRemove(Ref<FileInfo> file);
  void OnDelete(Ref<FileInfo> file) { OnRemove(std::move(file)); }
  // Acts on the platform's reachability (the per-frame watch calls it after the debounce).
  void ShowNetworkUsing(NetworkReachability reachability);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override { SetIsPaused(paused); }
  void OnApplicationFocus(bool focused) override { SetIsPaused(!focused); }
  void OnDestroy() override;

 private:
  Ref<DownloadData> Data();
  void CheckNetwork();
  Routine PingTask();
  void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
  void OnSceneUnloaded(Scene& scene);
  static bool IsMenuScene(const std::string& name);

  static inline Ref<DownloadManager> _instance;
  Ref<DownloadData> _downloadData;
  bool isPaused_ = false;
  int loadedHook_ = 0, unloadedHook_ = 0;
};

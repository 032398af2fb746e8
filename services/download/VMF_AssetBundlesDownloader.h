#pragma once
// The start-up content downloader of the download-data screen: the check of the local manifest
// against the configured versions, the race of the manifest mirrors, the fetch and decode of the
// server's manifest, the size probe, and the download pass that brings every outdated file of the
// manifest into the persistent data folder and records its version.
//
// Main loop only; every step is a resumable task of this component. Downloads stream into a
// temporary sibling of the target and replace it in one step only once the body is complete (its
// length matches Content-Length, or the manifest's Size when the reply announced none). Manifest
// names must be plain file names; any other entry is refused with OnErrorDownload. The manifest
// decodes only through the hardened configuration readers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/download/C_UserInfo.h"

class VMF_AssetBundlesDownloader : public Component {
 public:
  using MetaFile = Korvane::ConfigData::Models::MetaFile;
  using MetaFileCollection = Korvane::ConfigData::Models::MetaFileCollection;
  using FileInfos = List<Ref<MetaFileInfo>>;
  // (size in bytes or -1, milliseconds, id)
  using SizeResponse = std::function<void(double, double, int)>;

  // Time limits (settings, so tests can be quick): the manifest race in game seconds, the size
  // probe's HTTP time-out, the manifest download before it switches to the fallback (real
  // seconds), the per-file region probe in game seconds, and how long a chosen region is reused.
  static inline float RaceTimeoutSeconds = 10.0f;
  static inline long ProbeTimeoutMs = 3000;
  static inline float MetaDownloadTimeoutSeconds = 10.0f;
  static inline float RegionProbeTimeoutSeconds = 30.0f;
  static inline float maxTime = 15.0f;

  // Scene settings.
  bool IsRunAwakeEvent = true;
  std::string FileVersionNameTxt = "meta_collection.txt";
  std::string UrlWin = "win", UrlIos = "ios", UrlMac = "mac", UrlAndroid = "android";
  bool useDebug = false;
  bool metaIsBinary = true;
  bool writeToByte = true;

  Ref<MetaFileCollection> ServerCollection;
  Ref<MetaFileCollection> LocalCollection;
  int CurIndex = 0;
  float progressDownload = 0;
  int amountDone = 0;
  std::string urlPlatform;
  double totalFileSize = 0;
  std::string fileSize;
  int64_t bytesDownloaded = 0;  // bytes of the file under way so far
  bool passPing = false;
  float timeStartDownload = 0;
  int bestRegion = 0;
  int errorCount = 0;
  std::function<void()> errorAction;
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<FileInfos>> SocketI_GetFileInfos =
      New<VelmorFW::EventDriven::TED_ReturnMessage<FileInfos>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<FileInfos>> SocketO_SaveFileInfos =
      New<VelmorFW::EventDriven::TED_VoidMessage<FileInfos>>();
  bool initMetaData = false, initShareData = false, initBattleData = false;
  int currentDataVersion = 0, currentBattleVersion = 0;
  bool isChecked = false, metaDataLatest = false, shareDataLatest = false, battleDataLatest = false;
  bool isReplaceMetaFile = false;

  VelmorFW::EventDriven::TED_VoidMessage<bool> OnCheckVersion;
  VelmorFW::EventDriven::TED_VoidMessage<> OnFinishDownload;
  VelmorFW::EventDriven::TED_VoidMessage<Str, Str> OnErrorDownload;
  VelmorFW::EventDriven::TED_VoidMessage<> OnNetworkError;

  Routine CheckLocalVersion();
  bool CheckAutoDownload();
  void StartCheckVersion(std::string url, std::function<void()> errorAction);
  void InitDone();
  bool CheckServerVerion();
  void Init(const Bytes& bytes);
  void Init(const std::string& text, std::function<void()> errorAction);
  void InitUrlPlatform() { urlPlatform = UrlAndroid; }
  Routine GetFileSize(std::string url, int id, SizeResponse response);

  // The download pass.
  void StartDownload();
  void ReDownload() { CurIndex = 0; }
  void ProcessAsset(Ref<MetaFile> meta, bool processAssetDone);
  void ProcessAssetDone(Ref<MetaFile> meta);
  int GetAmountFileNeedDownloaded();
  int GetAmountFileDone() const { return amountDone; }
  std::string GetNameFileDownloading() const { return "Stage " + std::to_string(amountDone + 1); }
  float GetCurrentProgress() const { return progressDownload; }
  std::string GetFileSize() const { return fileSize; }
  std::string GetCurrentFileSize() const { return ToFileSize(totalFileSize * progressDownload); }
  std::string GetCurrentProgressFileSize() const { return GetCurrentFileSize() + " / " + fileSize; }
  static std::string ToFileSize(double value);
  void RemoveUnusedFile();

 protected:
  void Awake() override;

 private:
  Routine Ping();
  Routine DownloadMetaFileAsync(std::string url);
  Routine DownloadDataAsync(std::string url);
  Routine PingFile(Ref<MetaFile> meta, bool processAssetDone);
  Routine DownloadAssetBundleAsync(std::string url, Ref<MetaFile> meta, bool processAssetDone);
  void DoErrorCheckData(const std::string& functionName);
  void SaveFileInfos(const Ref<MetaFile>& metaFile);
  void SaveLocalVersionData();
  void DownloadFinish();
  void ReplaceLocalManifestOnce();
  FileInfos FetchFileInfos();
  void DebugLine(const std::string& line) const;
};

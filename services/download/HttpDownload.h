#pragma once
// The resumable ranged downloader: a DownloadFile (source address, target path) is split into one
// byte-range block whose bytes go into the temporary file "<target>_0" as they arrive, every
// frame; once the block holds the whole file it is put in place as the target and the file's
// completion callback runs on the main loop. The temporary file survives pauses, errors and
// restarts, so the next attempt asks only for the rest.
//
// Everything runs on the main loop: the split inside the adding call, the per-frame step of the
// HttpDownload component and its worker, a resumable task. Transfers run on their own threads and
// are polled once per frame.
//
// The target is replaced only by a complete file: the temporary file's length must equal the size
// the server announced, and the target changes in one step (a rename, also after the copy of a
// large file). A probe without a usable Content-Length, a server without byte ranges, a reply that
// ignores the range, or a cut transfer all end the block through the file's pauseCallback.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class HttpTransfer;
class HttpDownload;
class HttpDownloadFileBlock;

namespace VelmorFW::Base {

struct DownloadUtil {
  static std::string GetTmpPath(const std::string& localPath, int i) { return localPath + "_" + std::to_string(i); }
  // Creates the folder part of the path when it does not exist.
  static void CheckDir(const std::string& filePath);
  // The persistent data folder.
  static std::string DownloadsPath();
};

// The certificate check installed for the HTTP client: a certificate is accepted exactly when the
// platform's standard validation found no policy error. (Our client verifies every TLS peer and
// host itself and cannot be told otherwise; this is the same rule, stated once.)
struct SSLSupporter {
  static bool MyRemoteCertificateValidationCallback(int sslPolicyErrors) { return sslPolicyErrors == 0; }
};

}  // namespace VelmorFW::Base

class DownloadFile : public std::enable_shared_from_this<DownloadFile> {
 public:
  enum class StateType : int32_t { None = 0, Pause = 1, Wait = 2, Loading = 3, End = 4 };
  static constexpr int ProcessorCount = 1;

  DownloadFile() = default;
  DownloadFile(std::string url, std::string localPath) : url(std::move(url)), localPath(std::move(localPath)) {}

  int64_t singleTmpFileSize = 10485760;
  std::string url;
  std::string localPath;
  int64_t size = 0;
  int64_t loadedSize = 0;
  StateType state = StateType::None;
  std::function<void(Ref<DownloadFile>)> completeCallback;
  std::function<void(Ref<DownloadFile>)> pauseCallback;
  std::vector<Ref<HttpDownloadFileBlock>> blockList;
  bool cutDone = false;

  float progress() const { return size < 1 ? 0.0f : static_cast<float>(static_cast<double>(loadedSize) / size); }

  bool AsyncLoad();
  void AsyncPause();
  void AsyncContinue();
  void AsyncRemove();
  void Complete();
  void SetState(StateType s) { state = s; }
  void SetLoadedSize(int64_t v) { loadedSize = v; }
  void AddLoadedSize(int64_t v) { loadedSize += v; }
  std::string GetTmpPath(int i) const { return VelmorFW::Base::DownloadUtil::GetTmpPath(localPath, i); }

  void Cut();
  void OnLoadBlock(HttpDownloadFileBlock* block);
  void MergeFile();
  void ClearTmp();

  Ref<DownloadFile> Self() { return Ref<DownloadFile>(shared_from_this()); }
};

class HttpDownloadFileBlock {
 public:
  // Time-out of the size probe in milliseconds (a setting, so tests can be quick).
  static inline long ProbeTimeoutMs = 15000;

  HttpDownloadFileBlock(DownloadFile* owner, int64_t begin, int64_t end, int64_t loaded, std::string tmpPath,
                        std::string localPath);
  ~HttpDownloadFileBlock();

  DownloadFile* downloadFile;
  std::string tmpPath;
  std::string localPath;
  int64_t begin = 0;
  int64_t fileLength = 0;
  int64_t loadedSize = 0;
  int64_t fileCurLength = 0;
  bool _isComplete = false;
  int64_t index = 0;

  float progress() const {
    int64_t d = fileLength - begin;
    return d < 1 ? 0.0f : static_cast<float>(static_cast<double>(loadedSize) / d);
  }
  bool IsComplete() const { return _isComplete || (fileLength >= 1 && fileLength < begin + loadedSize); }

  Routine LoadAsync(Ref<DownloadFile> owner);
  // Stops a transfer under way (which then closes the temporary file).
  void Abort();

 private:
  Routine CheckFileSize(const std::string& url, int64_t* size, bool* ranges);
  Routine DownloadFull(std::string url, int64_t from, int64_t to, bool* ok, std::string* error);
  void CountArrived(int64_t received);
  void Fail(const Ref<DownloadFile>& owner);

  std::shared_ptr<HttpTransfer> transfer_;
};

class HttpDownload : public Component {
 public:
  class LoadThread {
   public:
    explicit LoadThread(HttpDownload* d) : httpDownload(d) {}
    HttpDownload* httpDownload;
    Ref<HttpDownloadFileBlock> block;
    Ref<DownloadFile> blockOwner;
    Coroutine loop, load;
    void Start();
    void BlockExit();
    Routine RunAsync();
  };

  // The instance: the component of the scene object "HttpDownloadManager", made on first use.
  static Ref<HttpDownload> Install();
  static bool Add(const Ref<DownloadFile>& file) { return Install()->AddFile(file); }
  static void Remove(const Ref<DownloadFile>& file) { Install()->RemoveFile(file); }
  static void AddLoaded(const Ref<DownloadFile>& file) { Install()->loadedFileList.push_back(file); }
  // Whether the address answers at all (a HEAD request).
  static bool CheckForInternetConnection(const std::string& url);

  std::vector<Ref<DownloadFile>> waitFileList, loadSizeFileList, loadedFileList;
  std::vector<std::pair<Ref<HttpDownloadFileBlock>, Ref<DownloadFile>>> waitBlockList;
  std::vector<std::shared_ptr<LoadThread>> loadThreadList;

  bool AddFile(const Ref<DownloadFile>& file);
  void RemoveFile(const Ref<DownloadFile>& file);
  bool IsFileExist(const Ref<DownloadFile>& file) const;
  void CheckLoadSizeThreadStart();
  void CheckLoadThreadStart();
  // Stops every block load; temporary files stay for the next start.
  void ExitAllThread();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { ExitAllThread(); }

 private:
  static inline Ref<HttpDownload> install_;
  bool splitting_ = false;
};

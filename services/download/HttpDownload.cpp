/*
 * Downloads files over HTTP so that a broken attempt can go on from the bytes already on disk.
 * Adding a file makes its block at once; Update hands the block to the worker, whose loop runs
 * LoadAsync to probe the server, fetch the missing bytes and merge the result. Finished files go
 * through loadedFileList, from which Update runs their callbacks. Byte counts live in both the
 * block and its DownloadFile and must change together. A failed block is marked complete too,
 * because that flag lets the worker go on to the next one.
 */
#include "services/download/HttpDownload.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/Http.h"
#include "engine/net/HttpTransfer.h"
#include "framework/VMF_FileHelper.h"

namespace fs = std::filesystem;
using VelmorFW::Base::DownloadUtil;

namespace {

int64_t FileLength(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return -1;
  auto n = fs::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

// A Content-Length that is a whole number of at most 2,147,483,647 (offsets are 32-bit), or -1.
int64_t ParseLength(const std::string* value) {
  // Ten digits are enough for the limit and keep the sum below 10,000,000,000, which an int64_t
  // holds without overflow; 2147483648 gets through the loop and is refused by the last line.
  if (!value || value->empty() || value->size() > 10) return -1;
  int64_t v = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v > 2147483647 ? -1 : v;
}

}  // namespace

void DownloadUtil::CheckDir(const std::string& filePath) {
  fs::path dir = fs::path(filePath).parent_path();
  if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

std::string DownloadUtil::DownloadsPath() { return Application::PersistentDataPath(); }

// ---- DownloadFile ----

bool DownloadFile::AsyncLoad() {
  if (!HttpDownload::Add(Self())) return false;
  state = StateType::Wait;
  return true;
}

// Removing the file stops its transfer but leaves the temporary file, the block and cutDone alone,
// so AsyncContinue can add the same object again and LoadAsync measures what is on disk.
void DownloadFile::AsyncPause() {
  state = StateType::Pause;
  HttpDownload::Remove(Self());
}

void DownloadFile::AsyncContinue() {
  state = StateType::Wait;
  HttpDownload::Add(Self());
}

void DownloadFile::AsyncRemove() {
  state = StateType::None;
  HttpDownload::Remove(Self());
}

void DownloadFile::Complete() {
  state = StateType::End;
  if (completeCallback) HttpDownload::AddLoaded(Self());
}

void DownloadFile::Cut() {
  if (cutDone) return;
  blockList.clear();
  loadedSize = 0;
  DownloadUtil::CheckDir(localPath);
  std::string t0 = GetTmpPath(0);
  int64_t leftover = FileLength(t0);
  if (size < 1) {
    // Leftover data is never joined to a file whose size nobody stated.
    if (leftover >= 0) fs::remove(t0);
    blockList.push_back(New<HttpDownloadFileBlock>(this, 0, 0, 0, t0, localPath));
  } else {
    // The end is the last byte's position, not the length: a size of 1000 gives 0 to 999. The
    // block's constructor adds a leftover of 400 bytes to loadedSize, which is why that was zeroed
    // above, and progress() starts at 0.4.
    blockList.push_back(New<HttpDownloadFileBlock>(this, 0, size - 1, leftover < 0 ? 0 : leftover, t0, localPath));
  }
  // Set last, so that a failure to create the folder leaves the file unsplit and a later add tries
  // again.
  cutDone = true;
}

void DownloadFile::OnLoadBlock(HttpDownloadFileBlock*) {
  for (const Ref<HttpDownloadFileBlock>& b : blockList)
    if (!b->IsComplete()) return;
  MergeFile();
}

void DownloadFile::MergeFile() {
  std::string t0 = GetTmpPath(0);
  // With the default limit a file of 10,485,759 bytes is renamed and one of 10,485,760 is copied.
  // The rename uses up the temporary file, so only the copy needs ClearTmp.
  if (size < singleTmpFileSize) {
    fs::rename(t0, localPath);  // replaces the target in one step
  } else {
    // Large files are copied block by block into a sibling, which then replaces the target. One
    // block is copied by the file system in one go (in the kernel where it can).
    std::string merged = localPath + ".merge";
    if (blockList.size() == 1) {
      fs::copy_file(t0, merged, fs::copy_options::overwrite_existing);
    } else {
      std::ofstream out(merged, std::ios::binary | std::ios::trunc);
      std::vector<char> chunk(1 << 16);
      for (int i = 0; i < static_cast<int>(blockList.size()); ++i) {
        std::ifstream in(GetTmpPath(i), std::ios::binary);
        // The last read of a block comes up short and sets the fail state, yet gcount still tells
        // how much arrived: 150,000 bytes are written as 65,536, 65,536 and 18,928.
        while (in) {
          in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
          out.write(chunk.data(), in.gcount());
        }
      }
      out.flush();
      if (!out) {
        out.close();
        fs::remove(merged);
        throw IOError("cannot write " + merged);
      }
    }
    fs::rename(merged, localPath);
    ClearTmp();
  }
  state = StateType::End;
  if (completeCallback) HttpDownload::AddLoaded(Self());
}

void DownloadFile::ClearTmp() {
  for (int i = 0; i < static_cast<int>(blockList.size()); ++i) {
    std::error_code ec;
    fs::remove(GetTmpPath(i), ec);
  }
}

// ---- HttpDownloadFileBlock ----

HttpDownloadFileBlock::HttpDownloadFileBlock(DownloadFile* owner, int64_t begin, int64_t end, int64_t loaded,
                                             std::string tmpPath, std::string localPath)
    : downloadFile(owner),
      tmpPath(std::move(tmpPath)),
      localPath(std::move(localPath)),
      begin(begin),
      fileLength(end),
      loadedSize(loaded) {
  owner->loadedSize += loaded;
}

HttpDownloadFileBlock::~HttpDownloadFileBlock() { Abort(); }

void HttpDownloadFileBlock::Abort() {
  if (transfer_) {
    transfer_->Abort();
    transfer_.reset();  // waits for the transfer's thread, which closes the temporary file
  }
}

// Ends an attempt without success. _isComplete here means only that the worker need not wait any
// longer; LoadAsync clears it at the next start, and the bytes on disk stay for resuming.
void HttpDownloadFileBlock::Fail(const Ref<DownloadFile>& owner) {
  Abort();
  _isComplete = true;
  if (owner->pauseCallback) owner->pauseCallback(owner);
}

// Gives its answers through the two pointers, which must stay valid until the routine ends;
// LoadAsync passes its own locals and awaits the routine. A failed probe sets size to the negative
// status, such as -404, or to -1 when no reply came.
Routine HttpDownloadFileBlock::CheckFileSize(const std::string& url, int64_t* size, bool* ranges) {
  HttpCall call;
  call.method = "HEAD";
  call.url = url;
  call.timeoutMs = ProbeTimeoutMs;
  std::shared_ptr<HttpTransfer> probe = HttpTransfer::Start(call);
  transfer_ = probe;
  while (!probe->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = probe->TakeReply();
  transfer_.reset();
  *ranges = false;
  if (!reply.Succeeded()) {
    *size = reply.received ? -reply.status : -1;
    co_return;
  }
  *size = ParseLength(reply.Header("Content-Length"));
  const std::string* acceptRanges = reply.Header("Accept-Ranges");
  *ranges = acceptRanges && *acceptRanges != "none";
}

// Takes the running total, not the new part: with index at 300, a total of 500 adds 200 to both
// counts, and hearing 500 again adds nothing.
void HttpDownloadFileBlock::CountArrived(int64_t received) {
  int64_t n = received - index;
  if (n <= 0) return;
  index = received;
  loadedSize += n;
  downloadFile->loadedSize += n;
}

Routine HttpDownloadFileBlock::DownloadFull(std::string url, int64_t from, int64_t to, bool* ok, std::string* error) {
  HttpCall call;
  call.url = std::move(url);
  call.timeoutMs = 0;
  // Both ends of an HTTP byte range are inclusive: resuming a 1000-byte file with 400 bytes on
  // disk asks for bytes=400-999.
  call.headers.emplace_back("Range", "bytes=" + std::to_string(from) + "-" + std::to_string(to));
  // The transfer appends the body to the temporary file as it arrives; each frame counts it.
  std::shared_ptr<HttpTransfer> t = HttpTransfer::StartToFile(call, tmpPath, true);
  transfer_ = t;
  while (!t->IsDone()) {
    CountArrived(t->ReceivedBytes());
    co_await WaitForNextFrame();
  }
  HttpReply reply = t->TakeReply();
  transfer_.reset();
  CountArrived(t->ReceivedBytes());
  // Only the bytes of the range belong in the file: a 200 to a range that does not start at 0 is
  // the whole file, and an error status brings an error page; either is cut off again.
  bool partial = reply.status == 206 || (reply.status == 200 && from == 0);
  // Without a received reply this step is skipped, so the bytes that came stay for the next
  // attempt. An unusable reply puts the file back to its length before this call, and index, which
  // holds just what this call counted, is taken off both counts.
  if (reply.received && !(reply.Succeeded() && partial)) {
    std::error_code ec;
    fs::resize_file(tmpPath, static_cast<uintmax_t>(from), ec);
    downloadFile->loadedSize -= index;
    loadedSize -= index;
    index = 0;
  }
  *ok = reply.Succeeded() && partial;
  *error = t->FileFailed() ? "cannot write " + tmpPath
           : reply.received
               ? (partial ? std::string()
                          : "the server ignored the byte range (status " + std::to_string(reply.status) + ")")
               : reply.error;
}

// Runs one attempt for the block: probe, compare with the disk, fetch, check the length, merge.
// The Ref parameter keeps the file alive while the routine is suspended, since the block itself
// holds only a plain pointer to it.
Routine HttpDownloadFileBlock::LoadAsync(Ref<DownloadFile> owner) {
  // A failed attempt left this flag set; without clearing it, the next test would send a partial
  // file to the merge.
  _isComplete = false;
  if (IsComplete()) {
    owner->OnLoadBlock(this);
    co_return;
  }
  owner->state = DownloadFile::StateType::Loading;
  // An earlier transfer could still be appending, and Abort waits for its thread, so the length
  // measured next is final.
  Abort();
  fileCurLength = std::max<int64_t>(0, FileLength(tmpPath));
  index = 0;

  int64_t remoteSize = -1;
  bool ranges = false;
  Routine step = CheckFileSize(owner->url, &remoteSize, &ranges);
  co_await std::move(step);
  if (remoteSize < 0 || !ranges) {
    Fail(owner);
    co_return;
  }
  if (fileCurLength > remoteSize) {
    // Longer than the file on the server: left over from something else, so start afresh.
    std::error_code ec;
    fs::resize_file(tmpPath, 0, ec);
    owner->loadedSize -= loadedSize;
    loadedSize = 0;
    fileCurLength = 0;
  }
  // From here fileLength is the full length, no longer the last position. Counting the final byte
  // therefore does not make IsComplete true (1000 is not below 1000), and the worker waits until
  // _isComplete is set after the length check.
  fileLength = remoteSize;
  owner->size = remoteSize;
  if (fileCurLength < fileLength) {
    bool ok = false;
    std::string error;
    Routine step = DownloadFull(owner->url, fileCurLength, fileLength - 1, &ok, &error);
    co_await std::move(step);
    if (!ok) {
      Debug::LogWarning("Download of " + owner->url + " stopped: " + error);
      Fail(owner);
      co_return;
    }
  }
  Abort();
  // Only a temporary file of exactly the announced length is put in place.
  if (FileLength(tmpPath) != remoteSize) {
    Debug::LogWarning("Download of " + owner->url + " is incomplete");
    _isComplete = true;
    if (owner->pauseCallback) owner->pauseCallback(owner);
    co_return;
  }
  owner->size = owner->loadedSize = remoteSize;
  loadedSize = remoteSize - begin;
  // Has to come before OnLoadBlock, which merges only when the blocks in the list report complete.
  _isComplete = true;
  owner->OnLoadBlock(this);
}

// ---- HttpDownload ----

Ref<HttpDownload> HttpDownload::Install() {
  if (install_) return install_;
  Ref<GameObject> host = GameObject::Find("HttpDownloadManager");
  if (!host) host = GameObject::Create("HttpDownloadManager");
  Ref<HttpDownload> d = host->GetComponent<HttpDownload>();
  if (!d) d = host->AddComponent<HttpDownload>();
  install_ = d;
  return d;
}

void HttpDownload::Awake() { loadThreadList.push_back(std::make_shared<LoadThread>(this)); }

bool HttpDownload::CheckForInternetConnection(const std::string& url) {
  HttpCall call;
  call.method = "HEAD";
  call.url = url;
  call.timeoutMs = 15000;
  return Http::Send(call).received;
}

bool HttpDownload::IsFileExist(const Ref<DownloadFile>& file) const {
  // A file waits from its adding until its block starts loading; the split runs inside the
  // adding call, so the later lists count as waiting too.
  auto same = [&](const Ref<DownloadFile>& f) { return f && f->url == file->url; };
  return std::any_of(waitFileList.begin(), waitFileList.end(), same) ||
         std::any_of(loadSizeFileList.begin(), loadSizeFileList.end(), same) ||
         std::any_of(waitBlockList.begin(), waitBlockList.end(), [&](const auto& b) { return same(b.second); });
}

// Duplicates are judged by address among the waiting files; RemoveFile, in contrast, matches by
// target path.
bool HttpDownload::AddFile(const Ref<DownloadFile>& file) {
  if (IsFileExist(file)) return false;
  waitFileList.push_back(file);
  CheckLoadSizeThreadStart();
  return true;
}

void HttpDownload::CheckLoadSizeThreadStart() {
  if (waitFileList.empty() || splitting_) return;
  splitting_ = true;
  while (!waitFileList.empty()) {
    Ref<DownloadFile> file = waitFileList.front();
    waitFileList.erase(waitFileList.begin());
    try {
      file->Cut();
      loadSizeFileList.push_back(file);
    } catch (const std::exception& e) {
      // The failed file is dropped, and the loop goes on with those behind it.
      Debug::LogError("Cannot prepare the download of " + file->localPath + ": " + e.what());
    }
  }
  splitting_ = false;
}

void HttpDownload::CheckLoadThreadStart() {
  if (waitBlockList.empty()) return;
  for (auto& worker : loadThreadList) worker->Start();
}

void HttpDownload::RemoveFile(const Ref<DownloadFile>& file) {
  auto samePath = [&](const Ref<DownloadFile>& f) { return f && f->localPath == file->localPath; };
  std::erase_if(waitFileList, samePath);
  std::erase_if(loadSizeFileList, samePath);
  for (auto& worker : loadThreadList)
    if (worker->block && worker->block->localPath == file->localPath) worker->BlockExit();
  std::erase_if(waitBlockList, [&](const auto& b) { return b.first->localPath == file->localPath; });
  CheckLoadSizeThreadStart();
  CheckLoadThreadStart();
}

void HttpDownload::Update() {
  std::vector<Ref<DownloadFile>> split;
  split.swap(loadSizeFileList);
  for (const Ref<DownloadFile>& file : split) {
    for (const Ref<HttpDownloadFileBlock>& b : file->blockList) {
      bool waiting = std::any_of(waitBlockList.begin(), waitBlockList.end(),
                                 [&](const auto& w) { return w.first->tmpPath == b->tmpPath; });
      // The pair holds the file next to its block, whose own pointer to the file does not keep it
      // alive.
      if (!waiting) waitBlockList.emplace_back(b, file);
    }
    CheckLoadThreadStart();
  }
  std::vector<Ref<DownloadFile>> loaded;
  // The list is emptied before the callbacks run, so one that finishes or adds files changes the
  // new list, not the one being walked.
  loaded.swap(loadedFileList);
  for (const Ref<DownloadFile>& file : loaded) {
    try {
      if (file->completeCallback) file->completeCallback(file);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

void HttpDownload::ExitAllThread() {
  for (auto& worker : loadThreadList) worker->BlockExit();
}

void HttpDownload::LoadThread::Start() {
  if (loop.IsRunning()) return;
  loop = httpDownload->StartCoroutine(RunAsync());
}

void HttpDownload::LoadThread::BlockExit() {
  // The block still holds its transfer after the routine is stopped, so it is aborted as well.
  // Clearing block also satisfies the wait in RunAsync, and the worker's loop, which keeps
  // running, takes the next block.
  if (!load.IsNull()) httpDownload->StopCoroutine(load);
  load.Reset();
  if (block) block->Abort();
  block = nullptr;
  blockOwner = nullptr;
}

Routine HttpDownload::LoadThread::RunAsync() {
  co_await WaitForNextFrame();
  for (;;) {
    if (!httpDownload->waitBlockList.empty()) {
      auto [b, owner] = httpDownload->waitBlockList.front();
      httpDownload->waitBlockList.erase(httpDownload->waitBlockList.begin());
      block = b;
      blockOwner = owner;
      load = httpDownload->StartCoroutine(b->LoadAsync(owner));
      // Three things end the wait: BlockExit cleared block, the block finished or failed, or its
      // routine stopped without setting the flag.
      WaitUntil until([this] { return !block || block->IsComplete() || !load.IsRunning(); });
      co_await until;
      block = nullptr;
      blockOwner = nullptr;
      load.Reset();
    } else {
      co_await WaitForNextFrame();
    }
  }
}

/*
 * Checks whether the local data files match the versions held in Config, fetches the server
 * manifest, and downloads one by one the entries that need it. CheckLocalVersion sets the "latest"
 * flags that CheckServerVerion and StartDownload read later. Ping picks a mirror and leads through
 * DownloadMetaFileAsync to Init, which publishes the verdict on OnCheckVersion. StartDownload
 * takes the entry at CurIndex, PingFile chooses its address, DownloadAssetBundleAsync stores the
 * file, and ProcessAssetDone records it and calls StartDownload again. Manifest failures pass
 * through DoErrorCheckData, while file failures are published as events and leave CurIndex where
 * it was.
 */
#include "services/download/VMF_AssetBundlesDownloader.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/net/HttpTransfer.h"
#include "framework/VMF_FileHelper.h"
#include "framework/ZTracking.h"
#include "services/download/CarriedPackages.h"

namespace fs = std::filesystem;
using Korvane::ConfigData::Models::MetaFile;
using Korvane::ConfigData::Models::MetaFileCollection;

// Waits are named objects and their predicates capture plain pointers: g++ 12 destroys a
// temporary in a co_await operand twice, which would drop a shared reference held by it.

namespace {

// The mirror race and the manifest's time limit run on the engine's real-time frame clock, like
// every other wait of the start-up: the fastest mirror is the one that answered in the fewest
// frames, and a scripted run decides the same however loaded the machine is.
double NowMs() {
  if (Engine::Exists()) return Time::UnscaledTimeAsDouble() * 1000.0;
  // Without an engine the reading counts from another origin than the frame clock, so only the
  // difference between two readings means anything.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A null collection, a null list and an empty list all count as having no manifest.
bool HasEntries(const Ref<MetaFileCollection>& c) { return c && c->MetaFiles && !c->MetaFiles->empty(); }

// Returns the first match in list order, so a later duplicate of a name is never seen. A null
// collection simply yields no match, which lets callers search before a manifest has been loaded.
Ref<MetaFile> FindByName(const Ref<MetaFileCollection>& c, const Str& name) {
  if (!c || !c->MetaFiles) return Ref<MetaFile>();
  for (const Ref<MetaFile>& f : *c->MetaFiles)
    if (f && f->Name == name) return f;
  return Ref<MetaFile>();
}

// The result refers to the record inside the list, not to a copy: SaveFileInfos relies on this
// when it changes the version through it and then publishes the list.
Ref<MetaFileInfo> FindRecord(const List<Ref<MetaFileInfo>>& infos, const Str& name) {
  if (!infos) return Ref<MetaFileInfo>();
  for (const Ref<MetaFileInfo>& r : *infos)
    if (r && r->Name == name) return r;
  return Ref<MetaFileInfo>();
}

// Tells presence only. Which version the file holds has to come from the saved records or from the
// "latest" flags.
bool ExistsInData(const Str& name) { return VMF_FileHelper::Exists(name, true); }

// Needs a non-null entry. One non-empty string in UrlBackups is enough; Url and UrlBackup are not
// looked at, because PingFile builds its addresses from UrlBackups alone.
bool HasAddress(const Ref<MetaFile>& e) {
  if (!e->UrlBackups) return false;
  for (const Str& url : *e->UrlBackups)
    if (!url.IsNullOrEmpty()) return true;
  return false;
}

// Callers wrap this in a try block, since a decoding error arrives as an exception, and they also
// test the result for null.
Ref<MetaFileCollection> DecodeManifest(const Bytes& bytes) {
  return ConfigDataProtobufSerializer::Deserialize<Ref<MetaFileCollection>>(bytes);
}

// Shortens a number for display: 1.5 gives "1.50", 12.34 gives "12.3", and from 100 upwards the
// value is rounded to a whole number with grouped digits, so 1023.6 gives "1,024".
std::string ThreeNonZeroDigits(double v) {
  char buf[64];
  if (v >= 100) {
    auto whole = static_cast<long long>(std::llround(v));
    std::string digits = std::to_string(whole), out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
      out += digits[i];
      // A comma follows a digit when the count of digits after it is a multiple of three. For
      // "1024" that holds at i = 0, with three digits left. The last digit has zero left, also a
      // multiple of three, hence the second test.
      if ((n - i - 1) % 3 == 0 && i != n - 1) out += ',';
    }
    return out;
  }
  std::snprintf(buf, sizeof buf, v >= 10 ? "%.1f" : "%.2f", v);
  return buf;
}

}  // namespace

void VMF_AssetBundlesDownloader::DebugLine(const std::string& line) const {
  if (useDebug) Debug::Log(line);
}

// The list may be null. FindRecord then finds nothing, and SaveFileInfos starts a new list.
VMF_AssetBundlesDownloader::FileInfos VMF_AssetBundlesDownloader::FetchFileInfos() {
  return SocketI_GetFileInfos->Call();
}

void VMF_AssetBundlesDownloader::Awake() {
  // Leaving here keeps the three init flags as they are. CheckLocalVersion waits on them, so with
  // this event switched off something else has to set them or its waits do not end.
  if (!IsRunAwakeEvent) return;
  struct Target {
    const Str* name;
    Bytes* slot;
    bool* flag;
  };
  for (Target t : {Target{&Config::NameFileMetaData, &ConfigDataHelper::metaCollectionData, &initMetaData},
                   Target{&Config::NameFileSharedData, &ConfigDataHelper::sharedData, &initShareData},
                   Target{&Config::NameFileBattleData, &ConfigDataHelper::battleData, &initBattleData}}) {
    // The callback captures this pointer rather than the loop variable, which is gone after each
    // pass. The slot is emptied before the read, so a file without packaged data leaves it null,
    // and CheckLocalVersion takes that as the sign to try the cached copy.
    Bytes* slot = t.slot;
    bool* flag = t.flag;
    *slot = Bytes();
    // The packaged read calls back within its first step when there is data; the flag is set
    // either way once the read has been made.
    std::function<void(Bytes)> store = [slot](Bytes b) { *slot = std::move(b); };
    StartCoroutine(VMF_FileHelper::LoadFromStreamingAsset(store, *t.name));
    *flag = true;
  }
}

// ---- the local check ----

Routine VMF_AssetBundlesDownloader::CheckLocalVersion() {
  // The expected versions are copied before the first suspension, so the whole check compares
  // against one set of values even if Config changes while it waits.
  const Str V = Config::MetaVersion;
  const int D = Config::DataVersion, B = Config::BattleVersion;
  const std::string entry = "VMF_AssetBundlesDownloader_CheckLocalVersion";
  // Settles the manifest question only. The early exits that call it with false leave
  // shareDataLatest and battleDataLatest untouched.
  auto verdict = [this](bool latest) {
    isChecked = true;
    metaDataLatest = latest;
  };
  Bytes bytes;
  if (writeToByte) {
    WaitUntil until([this] { return initMetaData; });
    co_await until;
    bytes = ConfigDataHelper::metaCollectionData;
    if (!bytes) {
      DebugLine(
          "<color=yellow> AssetBundlesDownloader: meta_collection not available in streaming asset, check "
          "cache</color>");
      bytes = VMF_FileHelper::LoadBinaryFromFile(Config::NameFileMetaData, true);
      if (!bytes) {
        DebugLine(
            "<color=yellow> AssetBundlesDownloader: meta_collection is not exist both streaming asset and "
            "cache</color> ");
        verdict(false);
        ZTracking::Record(entry, false);
        co_return;
      }
    }
  }
  DebugLine("<color=yellow> AssetBundlesDownloader: Deserial meta_collection</color>");
  // Unreadable bytes end the check as "not latest" instead of letting the exception leave the
  // coroutine. Null bytes skip the decoder and are caught by the entry test that follows.
  try {
    LocalCollection = bytes ? DecodeManifest(bytes) : Ref<MetaFileCollection>();
  } catch (const std::exception& e) {
    DebugLine(std::string("<color=yellow> AssetBundlesDownloader: Deserial meta_collection failed! Error: ") +
              e.what() + "</color>");
    verdict(false);
    ZTracking::Record(entry, false);
    co_return;
  }
  if (!HasEntries(LocalCollection)) {
    DebugLine(
        "<color=yellow> AssetBundlesDownloader: Deserial meta_collection ok but content of it still null!</color>");
    verdict(false);
    ZTracking::Record(entry, false);
    co_return;
  }
  // These versions are remembered now because LocalCollection may be replaced by the cached
  // manifest further down. They describe the manifest that was loaded first. If it has no such
  // entry, the field keeps its former value.
  if (Ref<MetaFile> f = FindByName(LocalCollection, Config::NameFileSharedData)) currentDataVersion = f->Version;
  if (Ref<MetaFile> f = FindByName(LocalCollection, Config::NameFileBattleData)) currentBattleVersion = f->Version;
  // With no version to compare against, no verdict is given: isChecked and metaDataLatest keep
  // their values, unlike at the other early exits.
  if (V.IsNullOrEmpty()) {
    DebugLine(
        "<color=yellow> AssetBundlesDownloader: Config.MetaVersion is null! CheckVersion request API failed ? "
        "</color> ");
    ZTracking::Record(entry, false);
    co_return;
  }
  bool passed = true;
  if (LocalCollection && LocalCollection->Version == V) {
    verdict(true);
  } else {
    // SaveLocalVersionData writes a newer manifest under this name after a download, so the cached
    // copy gets a chance to match before the local state is declared out of date.
    Bytes cached = VMF_FileHelper::LoadBinaryFromFile(Config::NameFileMetaData, true);
    if (!cached) {
      DebugLine(
          "<color=yellow> AssetBundlesDownloader: Meta version in local not equal to config, and no meta in "
          "cache</color> ");
      verdict(false);
      ZTracking::Record(entry, false);
      co_return;
    }
    DebugLine("<color=yellow> AssetBundlesDownloader: Deserial meta_collection in cache</color>");
    try {
      LocalCollection = DecodeManifest(cached);
      if (LocalCollection && LocalCollection->Version == V) {
        // The helper's bytes are switched along with LocalCollection, so both hold the same
        // manifest from here on.
        ConfigDataHelper::metaCollectionData = cached;
        LocalCollection = DecodeManifest(cached);
        verdict(true);
      } else {
        DebugLine(
            "<color=yellow> AssetBundlesDownloader: Meta version in local not equal to config, and cache not "
            "equal</color>");
        verdict(false);
        ZTracking::Record(entry, false);
        co_return;
      }
    } catch (const std::exception& e) {
      DebugLine(std::string("<color=yellow> AssetBundlesDownloader: Deserial meta_collection failed! Error: ") +
                e.what() + "</color>");
      // A decode that throws never reaches the assignment, so LocalCollection keeps the manifest
      // it had. The shared and battle checks still run against it, but the tracked result will be
      // false.
      passed = false;
    }
  }
  WaitUntil sharedRead([this] { return initShareData; });
  co_await sharedRead;
  // Zero means that no version was supplied. The flag for this file is then left alone instead of
  // being set to false.
  if (D == 0) {
    DebugLine(
        "<color=yellow> AssetBundlesDownloader: Config.DataVersion is null! CheckVersion request API failed ? "
        "</color> ");
    passed = false;
  } else {
    Ref<MetaFile> f = FindByName(LocalCollection, Config::NameFileSharedData);
    if (f && f->Version != D) {
      shareDataLatest = false;
      passed = false;
    } else {
      // Reached when the manifest entry agrees with D or does not exist; the version remembered
      // earlier then decides. Example: the first manifest listed 4, the cached one lists 5 and D
      // is 5. The entry agrees, but 4 is not 5, so shareDataLatest becomes false and the file will
      // be fetched.
      shareDataLatest = currentDataVersion == D;
    }
    isChecked = true;
  }
  WaitUntil battleRead([this] { return initBattleData; });
  co_await battleRead;
  if (B == 0) {
    DebugLine(
        "<color=yellow> AssetBundlesDownloader: Config.DataVersion is null! CheckVersion request API failed ? "
        "</color> ");
    passed = false;
  } else {
    // Battle data follows the same two steps as shared data: a differing entry settles it,
    // otherwise currentBattleVersion is compared with B.
    Ref<MetaFile> f = FindByName(LocalCollection, Config::NameFileBattleData);
    if (f && f->Version != B) {
      battleDataLatest = false;
      passed = false;
    } else {
      battleDataLatest = currentBattleVersion == B;
    }
    isChecked = true;
  }
  ZTracking::Record(entry, passed);
}

// True means that no entry of the local manifest forces a download, and an empty manifest counts
// as true. An entry passes if its file is on disk, if it is carried with the program, or if
// UnlockDownload marks it as one that may stay absent. The first entry meeting none of these gives
// false.
bool VMF_AssetBundlesDownloader::CheckAutoDownload() {
  if (!HasEntries(LocalCollection)) return true;
  for (const Ref<MetaFile>& e : *LocalCollection->MetaFiles) {
    if (!e) continue;
    if (e->Name == Config::NameFileSharedData || e->Name == Config::NameFileBattleData) continue;
    // This entry is excused only while its version equals Config::I2Version. Otherwise it is
    // judged by the same conditions as an ordinary package.
    if (e->Name == Config::NameFileI2 && e->Version == Config::I2Version) continue;
    if (ExistsInData(e->Name) || CarriedPackages::Carries(e->Name) || e->UnlockDownload) continue;
    return false;
  }
  return true;
}

// ---- the server manifest ----

void VMF_AssetBundlesDownloader::StartCheckVersion(std::string url, std::function<void()> action) {
  // Replaces the handler on every call, even with an empty function, after which failures are
  // counted but call nothing.
  errorAction = std::move(action);
  // While errorCount is 0 to 6 the mirrors are raced and url is not used. From 7 on, url is
  // fetched directly, without a race and without the time limit of DownloadMetaFileAsync.
  if (errorCount < 7) {
    StartCoroutine(Ping());
  } else {
    StartCoroutine(DownloadDataAsync(std::move(url)));
    ZTracking::Record("VMF_AssetBundleDownloader_StartCheckVersion", true);
  }
}

// Sends one probe per mirror and goes on as soon as one succeeds, all have answered, or
// RaceTimeoutSeconds have passed. The manifest then comes from the best mirror known at that
// moment.
Routine VMF_AssetBundlesDownloader::Ping() {
  struct Race {
    double best = -1;
    int answers = 0;
  };
  // Shared ownership matters here: the wait ends at the first success, and slower probes may still
  // answer after this coroutine has finished.
  auto race = std::make_shared<Race>();
  // Has to be cleared before the probes start, since a true left over from an earlier race would
  // end the wait at once.
  passPing = false;
  // PingFile reads this stamp too: until maxTime has passed it reuses the region found here
  // instead of racing again.
  timeStartDownload = Time::TimeSinceStart();
  const float start = timeStartDownload;
  Array<Str> mirrors = Config::UrlAsset;
  const int n = mirrors ? static_cast<int>(mirrors->size()) : 0;
  // Callbacks go to the probe tasks as named objects: a parameter converted from a lambda at the
  // call does not survive the coroutine's first suspension with g++ 12.
  SizeResponse answer = [this, race](double size, double ms, int id) {
    ++race->answers;
    // A size of -1 marks a failed probe, which counts as an answer but can never win. On equal
    // times the earlier answer stays. Replies of 80 ms from mirror 0 and then 60 ms from mirror 2
    // leave bestRegion at 2.
    if (size != -1 && (race->best == -1 || ms < race->best)) {
      race->best = ms;
      bestRegion = id;  // a later, faster answer still moves the region for the file downloads
      passPing = true;
    }
  };
  for (int i = 0; i < n; ++i) StartCoroutine(GetFileSize((*mirrors)[static_cast<size_t>(i)].ValueOr(""), i, answer));
  WaitUntil until([this, r = race.get(), n, start] {
    return r->answers >= n || Time::TimeSinceStart() - start > RaceTimeoutSeconds || passPing;
  });
  co_await until;
  // With no mirrors the wait is over immediately, as 0 answers already reach 0. This test keeps
  // the indexing below away from an empty or null list.
  if (n == 0) {
    DoErrorCheckData("Ping_Ex");
    co_return;
  }
  // bestRegion is not reset in this method, so when all probes fail the winner of an earlier race
  // is used if it is still in range, and otherwise the first mirror.
  int region = bestRegion >= 0 && bestRegion < n ? bestRegion : 0;
  std::string address = (*mirrors)[static_cast<size_t>(region)].ValueOr("");
  DebugLine("ProcessAsset Download assets from url : " + address + ". urlId: " + std::to_string(region));
  Routine step = DownloadMetaFileAsync(address);
  co_await std::move(step);
}

// Calls response exactly once on each path, which the waiting races depend on, because they count
// answers. An empty address is answered with -1 straight away, without a request.
Routine VMF_AssetBundlesDownloader::GetFileSize(std::string url, int id, SizeResponse response) {
  if (url.empty()) {
    response(-1, 10000, id);
    co_return;
  }
  HttpCall call;
  call.method = "HEAD";
  call.url = url;
  call.timeoutMs = ProbeTimeoutMs;
  double start = NowMs();
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call);
  while (!t->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = t->TakeReply();
  double elapsed = NowMs() - start;
  DebugLine(url + " request seconds: " + std::to_string(elapsed) +
            " isError: " + (reply.Succeeded() ? "False" : "True") + " error: " + reply.error +
            " responseCode: " + std::to_string(reply.status));
  if (!reply.Succeeded()) {
    DebugLine("error request [" + url + ", " + reply.error + "]");
    response(-1, elapsed, id);
    co_return;
  }
  // A reply without a length still yields a positive size, so the mirror counts as reachable
  // rather than as failed.
  double size = reply.ContentLengthOr(100);
  response(size, elapsed, id);
}

// Fetches the manifest and ends in Init on success or in DoErrorCheckData on failure. If
// MetaDownloadTimeoutSeconds pass first, the same address is handed to DownloadDataAsync, which
// has no such limit. That handover does not raise errorCount.
Routine VMF_AssetBundlesDownloader::DownloadMetaFileAsync(std::string url) {
  std::string entry = "VMF_AssetBundlesDownloader_DownloadMetaFileAsync";
  DebugLine("Download meta file from url : " + url);
  progressDownload = 0;
  HttpCall call;
  call.url = url;
  call.timeoutMs = 0;
  double start = NowMs();
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call, 64 << 20);
  while (!t->IsDone()) {
    progressDownload = t->Progress();
    if (NowMs() - start > MetaDownloadTimeoutSeconds * 1000.0) {
      // The slow transfer is stopped before its replacement starts, and the coroutine then leaves,
      // so only one of the two can reach Init.
      t->Abort();
      t.reset();
      StartCoroutine(DownloadDataAsync(url));
      ZTracking::Record(entry + "_LongTime", false);
      co_return;
    }
    co_await WaitForNextFrame();
  }
  progressDownload = 1;
  HttpReply reply = t->TakeReply();
  if (!reply.Succeeded()) {
    DoErrorCheckData("DownloadMetaFileAsync_isNetworkError");
    DebugLine("WWW download had an error:" + (reply.received ? "HTTP " + std::to_string(reply.status) : reply.error));
    ZTracking::Record(entry + "_IsNetworkError", false);
    co_return;
  }
  if (metaIsBinary) {
    if (!reply.body.empty()) {
      Init(New<ListVec<uint8_t>>(reply.body.begin(), reply.body.end()));
      ZTracking::Record(entry, true);
    } else {
      DoErrorCheckData("DownloadMetaFileAsync_asData_NULL");
      DebugLine("asData MetaCollection is NULL");
      ZTracking::Record(entry + "_NULL", false);
    }
  } else {
    // The null action keeps the handler that StartCheckVersion installed. An empty text is not
    // caught here; it is left to the parser in Init.
    Init(reply.body, nullptr);
    ZTracking::Record(entry, true);
  }
}

// The plain route to the manifest, used after repeated failures or a timeout. It reports no
// progress and passes the body to the binary form of Init.
Routine VMF_AssetBundlesDownloader::DownloadDataAsync(std::string url) {
  DebugLine("Download data async from url: " + url);
  HttpCall call;
  call.url = url;
  call.timeoutMs = 0;
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call, 64 << 20);
  while (!t->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = t->TakeReply();
  if (!reply.Succeeded()) {
    DoErrorCheckData("WcDownloadDataCompleted_Error");
  } else if (reply.body.empty()) {
    DebugLine("asData MetaCollection is NULL");
    DoErrorCheckData("WcDownloadDataCompleted_asData_NULL");
  } else {
    Init(New<ListVec<uint8_t>>(reply.body.begin(), reply.body.end()));
  }
}

void VMF_AssetBundlesDownloader::Init(const Bytes& bytes) {
  try {
    // If decoding throws, the assignment does not happen and an earlier ServerCollection stays in
    // place. A decoded null does replace it and is caught by the next test.
    ServerCollection = DecodeManifest(bytes);
  } catch (const std::exception& e) {
    DoErrorCheckData("Init1_Ex");
    DebugLine(std::string(e.what()) + "1. ServerCollection error");
    return;
  }
  // An empty list is let through. CheckServerVerion then finds no current entry and answers false.
  if (!ServerCollection || !ServerCollection->MetaFiles) {
    DoErrorCheckData("Init1_ServerCollection_NULL");
    DebugLine("1. ServerCollection null");
    return;
  }
  InitDone();
}

void VMF_AssetBundlesDownloader::Init(const std::string& text, std::function<void()> action) {
  // Only a real action replaces the handler, so callers can pass null to keep the present one.
  if (action) errorAction = std::move(action);
  try {
    ServerCollection = ser::FromJson<Ref<MetaFileCollection>>(text);
  } catch (const std::exception& e) {
    DoErrorCheckData("Init2_Ex");
    DebugLine(std::string(e.what()) + "2. ServerCollection error");
    return;
  }
  if (!ServerCollection || !ServerCollection->MetaFiles) {
    DoErrorCheckData("Init2_ServerCollection_NULL");
    DebugLine("2. ServerCollection null");
    return;
  }
  InitDone();
}

void VMF_AssetBundlesDownloader::InitDone() {
  // Set before publishing, since a listener may start the download at once and PingFile puts this
  // name into each address.
  urlPlatform = UrlAndroid;
  OnCheckVersion.Publish(CheckServerVerion());
}

void VMF_AssetBundlesDownloader::DoErrorCheckData(const std::string& functionName) {
  // Counted before the handler runs, because the handler may call StartCheckVersion again and that
  // reads the count. After the seventh failure such a retry already takes the direct route.
  ++errorCount;
  ZTracking::Record("VMF_AssetBundlesDownloader_DoErrorCheckData_" + functionName, false);
  if (errorAction) errorAction();
}

// True needs two things: no entry is out of date, and at least one file on disk is current. One
// file recorded at version 3 with 3 in the manifest gives true, and 4 in the manifest gives false.
// A list of nothing but absent optional entries gives false as well, because anyCurrent is never
// set.
bool VMF_AssetBundlesDownloader::CheckServerVerion() {
  if (!ServerCollection || !ServerCollection->MetaFiles) return false;
  const std::string entry = "VMF_AssetBundlesDownloader_CheckServerVersion";
  FileInfos records = FetchFileInfos();
  bool anyCurrent = false;
  for (const Ref<MetaFile>& e : *ServerCollection->MetaFiles) {
    if (!e) continue;
    if (e->Name == Config::NameFileI2 && e->Version == Config::I2Version) continue;
    Ref<MetaFileInfo> record = FindRecord(records, e->Name);
    if (ExistsInData(e->Name)) {
      if (!record) {
        // A file on disk without a record has no known version. For an UnlockDownload entry that
        // means out of date, while for other entries presence is accepted as current.
        if (e->UnlockDownload) {
          ZTracking::Record(entry, false);
          return false;
        }
        anyCurrent = true;
        continue;
      }
      // The findings of CheckLocalVersion outrank the record: even if the recorded version equals
      // the manifest's, a false flag for one of these three files decides.
      if ((record->Name == Config::NameFileMetaData && !metaDataLatest) ||
          (record->Name == Config::NameFileSharedData && !shareDataLatest) ||
          (record->Name == Config::NameFileBattleData && !battleDataLatest))
        return false;
      if (record->Version == e->Version) {
        anyCurrent = true;
        continue;
      }
      ZTracking::Record(entry, false);
      return false;
    }
    // Absence is acceptable only for an UnlockDownload entry that has never been recorded. A
    // record means that the file was fetched once and is now gone.
    if (!e->UnlockDownload || record) {
      ZTracking::Record(entry, false);
      return false;
    }
  }
  return anyCurrent;
}

// ---- the download pass ----

void VMF_AssetBundlesDownloader::StartDownload() {
  // Each call starts at most one transfer and returns; ProcessAssetDone advances CurIndex and
  // calls in again. After a failed transfer the index has not moved, so another call retries the
  // same entry. If there is no server manifest the local one stands in, and with neither, this
  // call only sets off Ping.
  if (!ServerCollection) {
    if (!LocalCollection) {
      StartCoroutine(Ping());
      return;
    }
    ServerCollection = LocalCollection;
  }
  // Both references then name the same object, so every server entry also has a local counterpart
  // in the search below.
  if (!HasEntries(LocalCollection)) LocalCollection = ServerCollection;
  for (;;) {
    if (ConfigDataHelper::NoInternet()) {
      OnNetworkError.Publish();
      return;
    }
    if (!ServerCollection->MetaFiles || CurIndex >= static_cast<int>(ServerCollection->MetaFiles->size())) {
      DownloadFinish();
      return;
    }
    Ref<MetaFile> e = (*ServerCollection->MetaFiles)[static_cast<size_t>(CurIndex)];
    bool skip = !e;
    if (!skip) {
      if (e->Name == Config::NameFileI2 && e->Version == Config::I2Version) skip = true;
      // The "latest" flags speak about local data, so they excuse a file only if the local
      // manifest lists it.
      Ref<MetaFile> local = FindByName(LocalCollection, e->Name);
      if (local && ((e->Name == Config::NameFileMetaData && metaDataLatest) ||
                    (e->Name == Config::NameFileSharedData && shareDataLatest) ||
                    (e->Name == Config::NameFileBattleData && battleDataLatest)))
        skip = true;
    }
    if (!skip && CarriedPackages::Carries(e->Name)) skip = true;
    if (!skip) {
      Ref<MetaFileInfo> record = FindRecord(FetchFileInfos(), e->Name);
      // With a record, a different version or an absent file calls for a download. Without one, a
      // file on disk is fetched again because its version is unknown, and an absent file is
      // fetched unless UnlockDownload is set. Example: record 2 and manifest 3 means fetch.
      bool need = record ? (record->Version != e->Version || !ExistsInData(e->Name))
                         : (ExistsInData(e->Name) || !e->UnlockDownload);
      skip = !need;
    }
    if (!skip && !HasAddress(e)) {
      // No mirror lists it, so no retry can fetch it: the pass says so and goes on, and whatever
      // asks for the package later finds it missing, instead of a start-up that waits forever.
      Debug::LogError("Download " + e->Name.ValueOr("") + ": no mirror lists an address for it; left undownloaded");
      ZTracking::Record("VMF_AssetBundleDownloader_StartDownload_no address", false);
      skip = true;
    }
    if (skip) {
      ++CurIndex;
      continue;
    }
    // The transfer works on its own object, so the version recorded at the end is the one it was
    // started for, even if the manifest entry changes meanwhile.
    auto copy = New<MetaFile>(e->Name, e->Version, e->Url, e->UrlBackup, e->UnlockDownload, e->UrlBackups, e->Size);
    StartCoroutine(PingFile(copy, true));
    return;
  }
}

// Fetches a single package outside the loop of StartDownload. With processAssetDone false the
// caller just gets OnFinishDownload, and neither a record nor CurIndex changes. With true, the
// finished file is recorded, CurIndex advances and the pass continues.
void VMF_AssetBundlesDownloader::ProcessAsset(Ref<MetaFile> meta, bool processAssetDone) {
  if (!meta) return;
  StartCoroutine(PingFile(meta, processAssetDone));
}

// Chooses the address for one file and then downloads it. Unlike Ping, a fresh race here waits for
// all answers or the time limit, not just for the first success. While the last race is recent its
// region is reused.
Routine VMF_AssetBundlesDownloader::PingFile(Ref<MetaFile> meta, bool processAssetDone) {
  if (urlPlatform.empty()) urlPlatform = UrlAndroid;
  const int n = meta->UrlBackups ? static_cast<int>(meta->UrlBackups->size()) : 0;
  // Joins mirror, platform and file name with slashes. It captures by reference, which holds
  // across suspensions because meta and urlPlatform live in the coroutine frame and the object.
  auto address = [&](int i) {
    return (*meta->UrlBackups)[static_cast<size_t>(i)].ValueOr("") + "/" + urlPlatform + "/" + meta->Name.ValueOr("");
  };
  float now = Time::TimeSinceStart();
  // Zero means that no race has run yet. If maxTime were 60, a race stamped at 10 would be reused
  // at 65, where 55 have passed, and repeated at 71, where 61 have.
  if (timeStartDownload == 0 || now - timeStartDownload > maxTime) {
    struct Probe {
      double best = -1;
      int answers = 0;
    };
    auto probe = std::make_shared<Probe>();
    passPing = false;
    timeStartDownload = now;
    // Back to the first mirror, so that one is tried when every probe fails.
    bestRegion = 0;
    SizeResponse answer = [this, probe](double size, double ms, int id) {
      ++probe->answers;
      if (size != -1 && (probe->best == -1 || ms < probe->best)) {
        probe->best = ms;
        bestRegion = id;
        totalFileSize = size;
        fileSize = ToFileSize(size);
      }
    };
    for (int i = 0; i < n; ++i) StartCoroutine(GetFileSize(address(i), i, answer));
    const float start = now;
    WaitUntil until([p = probe.get(), n, start] {
      return p->answers >= n || Time::TimeSinceStart() - start > RegionProbeTimeoutSeconds;
    });
    co_await until;
    passPing = true;
    DebugLine("bestRegion " + std::to_string(bestRegion) + " bestTime " + std::to_string(probe->best));
  } else if (bestRegion >= 0 && bestRegion < n) {
    SizeResponse answer = [this](double size, double, int) {
      if (size != -1) {
        totalFileSize = size;
        fileSize = ToFileSize(size);
      }
    };
    // Not awaited: the size may arrive while the file is already streaming, and it only feeds
    // totalFileSize and fileSize.
    StartCoroutine(GetFileSize(address(bestRegion), bestRegion, answer));
  }
  // The region may come from the list in Config while this file has its own list of addresses.
  // Region 2 with only two addresses, 0 and 1, ends here and no transfer starts.
  if (bestRegion < 0 || bestRegion >= n) {
    OnErrorDownload.Publish(Str("No address for region " + std::to_string(bestRegion)), meta->Name);
    ZTracking::Record("VMF_AssetBundleDownloader_Ping_DownloadAssetBundleAsync_no address", false);
    co_return;
  }
  Routine step = DownloadAssetBundleAsync(address(bestRegion), meta, processAssetDone);
  co_await std::move(step);
}

// Streams one file into a temporary sibling, checks it, and renames it over the target. Any
// failure after the transfer goes through failWith and leaves the existing target as it was.
// Success continues in ProcessAssetDone or, for a single package, in OnFinishDownload.
Routine VMF_AssetBundlesDownloader::DownloadAssetBundleAsync(std::string url, Ref<MetaFile> meta,
                                                             bool processAssetDone) {
  const Str name = meta->Name;
  // The name comes from a manifest and is about to become part of a path, so it is checked before
  // GetDataPath is called and before anything is written.
  if (!VMF_FileHelper::IsSafeFileName(name)) {
    OnErrorDownload.Publish(Str("Refused the file name \"" + name.ValueOr("") + "\": not a plain file name"), name);
    co_return;
  }
  DebugLine("Download assets from url : " + url);
  progressDownload = 0;
  bytesDownloaded = 0;
  const std::string target = VMF_FileHelper::GetDataPath(name);
  // Kept in the target's own folder because a rename cannot move a file between file systems.
  const std::string part = target + ".download";
  HttpCall call;
  call.url = url;
  call.timeoutMs = 0;
  // The body streams into a sibling of the target, which it replaces only once complete.
  std::shared_ptr<HttpTransfer> t = HttpTransfer::StartToFile(call, part, false);
  while (!t->IsDone()) {
    bytesDownloaded = t->ReceivedBytes();
    progressDownload = t->Progress();
    // Fills in the total only while no probe has supplied one.
    if (totalFileSize <= 0 && t->ExpectedBytes() > 0) {
      totalFileSize = static_cast<double>(t->ExpectedBytes());
      fileSize = ToFileSize(totalFileSize);
    }
    co_await WaitForNextFrame();
  }
  // Marks the end of the transfer, not its success; the checks follow.
  progressDownload = 1;
  HttpReply reply = t->TakeReply();
  // Read once more because bytes may have arrived since the last frame's reading, and the length
  // check compares this count exactly.
  bytesDownloaded = t->ReceivedBytes();
  const bool writeFailed = t->FileFailed();
  const int writeErrno = t->FileError();
  std::error_code ec;
  // The caller builds the message before fs::remove overwrites ec, so a failed rename still
  // reports its own error. An error from the removal itself is ignored.
  auto failWith = [&](const std::string& message) {
    fs::remove(part, ec);
    OnErrorDownload.Publish(Str(message), name);
  };
  // Tested ahead of the reply, so a full disk is reported as such and not as a network error.
  if (writeFailed) {
    failWith(writeErrno == ENOSPC || writeErrno == EDQUOT
                 ? "Device out of space"
                 : "Cannot write " + name.Value() + ": " + std::generic_category().message(writeErrno));
    co_return;
  }
  if (!reply.Succeeded()) {
    failWith("WWW download had an error:" +
             (reply.received ? "HTTP/1.1 " + std::to_string(reply.status) : reply.error));
    co_return;
  }
  // An empty body is a failure even if the server announced a length of zero.
  if (bytesDownloaded == 0) {
    failWith("Download file " + name.Value() + " has error, data is null.");
    co_return;
  }
  // Only a complete body replaces the file: the announced length, or else the manifest's.
  int64_t expected = -1;
  if (const std::string* v = reply.Header("Content-Length")) expected = std::strtoll(v->c_str(), nullptr, 10);
  if (expected < 0 && meta->Size > 0) expected = meta->Size;
  // 900 bytes received of 1000 announced is refused. Without the header, the manifest's positive
  // Size takes its place, and with neither, expected stays -1 and no comparison is made.
  if (expected >= 0 && expected != bytesDownloaded) {
    failWith("Download file " + name.Value() + " is incomplete: " + std::to_string(bytesDownloaded) + " of " +
             std::to_string(expected) + " bytes");
    co_return;
  }
  fs::rename(part, target, ec);
  if (ec) {
    failWith(ec.value() == ENOSPC ? std::string("Device out of space") : ec.message());
    co_return;
  }
  if (processAssetDone) {
    // Covers saving the record and manifest as well as starting the next entry. The file itself is
    // already in place when one of these throws.
    try {
      ProcessAssetDone(meta);
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
      OnNetworkError.Publish();
    }
  } else {
    OnFinishDownload.Publish();
  }
}

void VMF_AssetBundlesDownloader::ProcessAssetDone(Ref<MetaFile> meta) {
  SaveFileInfos(meta);
  ReplaceLocalManifestOnce();
  ++amountDone;
  // Has to move before StartDownload, which uses CurIndex to pick the next entry.
  ++CurIndex;
  StartDownload();
}

// Runs its work at most once per object, after the first finished file or at the end of the pass,
// and not at all if the local manifest was already current. The flag is set last, so a save that
// throws is attempted again next time.
void VMF_AssetBundlesDownloader::ReplaceLocalManifestOnce() {
  if (metaDataLatest || isReplaceMetaFile) return;
  LocalCollection = ServerCollection;
  SaveLocalVersionData();
  isReplaceMetaFile = true;
}

// Keeps one record per name by updating an existing one in place and appending only when none is
// found. The whole list is then published, not just the change.
void VMF_AssetBundlesDownloader::SaveFileInfos(const Ref<MetaFile>& metaFile) {
  FileInfos records = FetchFileInfos();
  if (!records) records = NewList<Ref<MetaFileInfo>>();
  if (Ref<MetaFileInfo> r = FindRecord(records, metaFile->Name))
    r->Version = metaFile->Version;
  else
    records->push_back(New<MetaFileInfo>(metaFile->Name, metaFile->Version));
  SocketO_SaveFileInfos->Publish(records);
}

void VMF_AssetBundlesDownloader::SaveLocalVersionData() {
  if (!LocalCollection) return;
  // Stamped with the version that CheckLocalVersion will compare. If the manifest says "6" and
  // Config says "7", the saved copy says "7" and matches at the next check. The server manifest
  // changes too when both references name one object.
  if (!Config::MetaVersion.IsNullOrEmpty()) LocalCollection->Version = Config::MetaVersion;
  if (writeToByte) {
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(LocalCollection);
    VMF_FileHelper::WriteBinaryToFile(Config::NameFileMetaData,
                                      bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
  } else {
    VMF_FileHelper::WriteTextToFile(Str(FileVersionNameTxt), ser::ToJson(LocalCollection));
  }
}

void VMF_AssetBundlesDownloader::DownloadFinish() {
  // Needed for a pass in which every entry was skipped, since ProcessAssetDone never ran to
  // replace the manifest.
  ReplaceLocalManifestOnce();
  OnFinishDownload.Publish();
}

// Zero also comes back when either manifest has no entries, so it does not prove that everything
// is current. Should an exception interrupt the count, the number reached so far is returned.
int VMF_AssetBundlesDownloader::GetAmountFileNeedDownloaded() {
  if (!HasEntries(ServerCollection) || !HasEntries(LocalCollection)) return 0;
  int count = 0;
  try {
    FileInfos records = FetchFileInfos();
    for (const Ref<MetaFile>& e : *ServerCollection->MetaFiles) {
      if (!e) continue;
      if ((e->Name == Config::NameFileSharedData && shareDataLatest) ||
          (e->Name == Config::NameFileBattleData && battleDataLatest) || e->Name == Config::NameFileI2)
        continue;
      // What the pass leaves alone: a package carried with the program, one no mirror lists.
      if (CarriedPackages::Carries(e->Name) || !HasAddress(e)) continue;
      Ref<MetaFileInfo> record = FindRecord(records, e->Name);
      bool exists = ExistsInData(e->Name);
      if (e->UnlockDownload) {
        // A present file counts unless its record matches the manifest version. An absent one
        // counts only if a record shows that it was fetched before.
        if (exists ? !(record && record->Version == e->Version) : static_cast<bool>(record)) ++count;
      } else {
        Ref<MetaFile> local = FindByName(LocalCollection, e->Name);
        // Entries without UnlockDownload are compared with the local manifest instead of the saved
        // records. Version 3 on both sides with the file absent still counts as one to download.
        if (!(local && local->Version == e->Version && exists)) ++count;
      }
    }
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("GetAmountFileNeedDownloaded ") + ex.what());
  }
  return count;
}

// Takes the first unit whose upper bound is not exceeded, bounds included: 1024 gives "1,024
// bytes", and 1536 divided by 1024 gives "1.50 KB". Values above the last bound stay in YB.
std::string VMF_AssetBundlesDownloader::ToFileSize(double value) {
  static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  for (int i = 0; i < 9; ++i)
    if (value <= std::pow(1024.0, i + 1)) return ThreeNonZeroDigits(value / std::pow(1024.0, i)) + " " + units[i];
  return ThreeNonZeroDigits(value / std::pow(1024.0, 8)) + " YB";
}

// Deletes files that the local manifest lists and the server manifest does not. It needs a loaded
// ServerCollection, because without one no name is found and every listed file would go. It also
// has to run before ReplaceLocalManifestOnce, after which both manifests are the same and nothing
// differs.
void VMF_AssetBundlesDownloader::RemoveUnusedFile() {
  if (!LocalCollection || !LocalCollection->MetaFiles) return;
  for (const Ref<MetaFile>& e : *LocalCollection->MetaFiles) {
    if (!e || FindByName(ServerCollection, e->Name)) continue;
    if (VMF_FileHelper::IsSafeFileName(e->Name)) VMF_FileHelper::DeleteFile(e->Name);
  }
}

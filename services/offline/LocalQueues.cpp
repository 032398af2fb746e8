// The call queue (Data5) and the log queue (Data10): load, append, write, and the replay that
// sends what was queued offline to the server.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "framework/TimeManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

std::mutex& SenderLock() {
  static std::mutex m;
  return m;
}
std::shared_ptr<LocalApiSender>& SenderSlot() {
  static std::shared_ptr<LocalApiSender> s;
  return s;
}

// The queue file's name inside the data folder.
std::string FileOf(const std::string& dataPath) { return std::filesystem::path(dataPath).filename().string(); }

// Writes a whole queue; the caller holds lock_Save.
void WriteQueue(const std::string& dataPath, DB::Queue& list) {
  if (!list) list = NewList<Ref<CM::LocalAPIData>>();
  DB::haveUpdate = !list->empty();
  WriteFramed(FileOf(dataPath).c_str(), ConfigDataProtobufSerializer::Serialize(list));
}

// The default queue; the caller holds lock_Save.
void DefaultQueue(const std::string& dataPath, DB::Queue& list) {
  list = NewList<Ref<CM::LocalAPIData>>();
  DB::haveUpdate = false;
  try {
    WriteFramed(FileOf(dataPath).c_str(), ConfigDataProtobufSerializer::Serialize(list));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SetDefaultTData_error: ") + e.what());
  }
}

}  // namespace

void C_LocalDatabaseManager::SetSender(std::shared_ptr<LocalApiSender> sender) {
  std::lock_guard lock(SenderLock());
  SenderSlot() = std::move(sender);
}

std::shared_ptr<LocalApiSender> C_LocalDatabaseManager::Sender() {
  std::lock_guard lock(SenderLock());
  return SenderSlot();
}

void C_LocalDatabaseManager::LoadTData(const std::string& dataPath, Queue& list) {
  std::lock_guard lock(lock_Save);
  std::string file = FileOf(dataPath);
  if (!DataFiles::Exists(file)) {
    DefaultQueue(dataPath, list);
    return;
  }
  try {
    list = ConfigDataProtobufSerializer::Deserialize<Queue>(ReadFramed(file.c_str()));
    if (!list) {
      DefaultQueue(dataPath, list);
      return;
    }
    haveUpdate = !list->empty();
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    MoveAside(file.c_str());
    DefaultQueue(dataPath, list);
  }
}

void C_LocalDatabaseManager::SaveTData(const std::string& dataPath, Queue& list) {
  std::lock_guard lock(lock_Save);
  try {
    WriteQueue(dataPath, list);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SaveTData_error: ") + e.what());
  }
}

void C_LocalDatabaseManager::SaveTData(const std::string& dataPath, Queue& list, Ref<CM::LocalAPIData> requestData) {
  std::lock_guard lock(lock_Save);
  try {
    if (!list) list = NewList<Ref<CM::LocalAPIData>>();
    list->push_back(requestData);
    haveUpdate = true;
    WriteQueue(dataPath, list);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SaveTData_error: ") + e.what());
  }
}

void C_LocalDatabaseManager::SetDefaultTData(const std::string& dataPath, Queue& list) {
  std::lock_guard lock(lock_Save);
  DefaultQueue(dataPath, list);
}

void C_LocalDatabaseManager::QueueCall(AnyObject reqData, Str apiName) {
  SaveTData(localAPIDataPath, LocalAPIDatas, New<CM::LocalAPIData>(std::move(reqData), std::move(apiName)));
}

void C_LocalDatabaseManager::QueueBytes(Str apiName, Bytes bytes) {
  SaveTData(localAPIDataPath, LocalAPIDatas, New<CM::LocalAPIData>(std::move(apiName), std::move(bytes)));
}

bool C_LocalDatabaseManager::Skyrook(Ref<RQ::SkyrookRequestData> reqData) {
  try {
    SaveTData(localLogAPIDataPath, LocalLogAPIDatas, New<CM::LocalAPIData>(AnyObject(reqData), "api/battle/Skyrook/"));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Skyrook_error ") + e.what());
    return false;
  }
}

bool C_LocalDatabaseManager::LogDeadMission(Ref<RQ::LogDeadMissionRequestData> reqData) {
  try {
    SaveTData(localLogAPIDataPath, LocalLogAPIDatas,
              New<CM::LocalAPIData>(AnyObject(reqData), "api/log/LogDeadMission/"));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("LogDeadMission_error ") + e.what());
    return false;
  }
}

std::vector<Ref<CM::LocalAPIData>> C_LocalDatabaseManager::CallQueue() {
  std::lock_guard lock(lock_Save);
  return LocalAPIDatas ? *LocalAPIDatas : std::vector<Ref<CM::LocalAPIData>>();
}

std::vector<Ref<CM::LocalAPIData>> C_LocalDatabaseManager::LogQueue() {
  std::lock_guard lock(lock_Save);
  return LocalLogAPIDatas ? *LocalLogAPIDatas : std::vector<Ref<CM::LocalAPIData>>();
}

namespace {

struct PublishStart {
  void Run() { DB::SocketO_StartSend.Publish(); }
};
struct PublishEnd {
  void Run() { DB::SocketO_EndSend.Publish(); }
};
// One progress step: the calls sent so far and what the queue holds when the main thread runs it.
struct PublishSent {
  int32_t sent = 0;
  void Run() { DB::SocketO_Send.Publish(sent, static_cast<int32_t>(DB::CallQueue().size())); }
};

template <class P>
void Post(P publication) {
  auto held = std::make_shared<P>(publication);
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&P::Run>(held));
}

// Sends one queued call; false when it did not reach the server.
bool SendOne(LocalApiSender& sender, const CM::LocalAPIData& entry) {
  if (entry.reqData.IsNull() && !entry.bytes) return sender.SendLocalAPI(entry.apiName);
  if (!entry.reqData.IsNull()) return sender.SendLocalAPI(entry.reqData, entry.apiName);
  return sender.SendLocalAPI(AnyObject::Box(entry.bytes), entry.apiName);
}

// Walks a copy of a queue and then removes the delivered entries from the live queue by identity,
// so that calls appended meanwhile are kept. False when the walk stopped on failures.
bool Walk(LocalApiSender& sender, const std::string& dataPath, DB::Queue& live, int maxFailures, bool publish) {
  std::vector<Ref<CM::LocalAPIData>> snapshot;
  {
    std::lock_guard lock(DB::lock_Save);
    if (live) snapshot = *live;
  }
  std::unordered_set<const CM::LocalAPIData*> delivered;
  int failures = 0;
  bool complete = true;
  for (const Ref<CM::LocalAPIData>& entry : snapshot) {
    bool ok = false;
    try {
      ok = entry && SendOne(sender, *entry);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("SendLocalData_error: ") + e.what());
      complete = false;
      break;
    }
    if (ok) {
      delivered.insert(entry.Get());
      failures = 0;
      if (publish) Post(PublishSent{static_cast<int32_t>(delivered.size())});
    } else if (++failures >= maxFailures) {
      complete = false;
      break;
    }
  }
  if (publish) Post(PublishEnd{});
  if (!delivered.empty()) {
    std::lock_guard lock(DB::lock_Save);
    if (live) {
      live->erase(std::remove_if(live->begin(), live->end(),
                                 [&](const Ref<CM::LocalAPIData>& e) { return delivered.count(e.Get()) > 0; }),
                  live->end());
    }
    try {
      WriteQueue(dataPath, live);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("SaveTData_error: ") + e.what());
    }
  }
  return complete;
}

}  // namespace

void C_LocalDatabaseManager::SendLocalData() {
  std::lock_guard sync(lock_Sync);
  try {
    std::shared_ptr<LocalApiSender> sender = Sender();
    if (!sender) {
      Debug::LogError("SendLocalData_error: no API client serves the replay");
      return;
    }
    LoadTData(localAPIDataPath, LocalAPIDatas);
    size_t count = CallQueue().size();
    if (count > 0) {
      bool smallQueue = count < 5;
      Post(PublishStart{});
      bool complete = Walk(*sender, localAPIDataPath, LocalAPIDatas, 3, true);
      // A long queue, or one that stopped on failures, leaves the log queue for a later replay.
      if (!complete || !smallQueue) return;
    }
    LoadTData(localLogAPIDataPath, LocalLogAPIDatas);
    if (!LogQueue().empty()) Walk(*sender, localLogAPIDataPath, LocalLogAPIDatas, 2, false);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SendLocalData_error: ") + e.what());
  }
}

void C_LocalDatabaseManager::SendLocalData2() {
  if (!ConfigDataHelper::NoInternet() && haveUpdate.load()) SendLocalData();
}

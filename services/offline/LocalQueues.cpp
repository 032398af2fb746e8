// The call queue (Data5) and the log queue (Data10): load, append, write, and the replay that
// sends what was queued offline to the server.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/Nrbf.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/ApiRows.h"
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

// The innermost sent-request scope of this thread.
thread_local DB::SentRequestScope* sentRequests = nullptr;

}  // namespace

// A server that honours the id applies a call once however often the replay sends it (an answer
// lost on the way back sends it again).
Str C_LocalDatabaseManager::NewRequestId() {
  static std::mutex m;
  static std::random_device device;
  std::lock_guard lock(m);
  static const char* const digits = "0123456789abcdef";
  std::string id;
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = device();
    for (int i = 0; i < 8; ++i, bits >>= 4) id += digits[bits & 15];
  }
  return Str(id);
}

C_LocalDatabaseManager::SentRequestScope::SentRequestScope(std::string requestId, std::string apiName)
    : requestId_(std::move(requestId)), apiName_(std::move(apiName)), previous_(sentRequests) {
  sentRequests = this;
}

C_LocalDatabaseManager::SentRequestScope::~SentRequestScope() { sentRequests = previous_; }

Str C_LocalDatabaseManager::SentRequestScope::Take(const Str& apiName) {
  SentRequestScope* scope = sentRequests;
  if (!scope || scope->requestId_.empty() || apiName.IsNull() || apiName.Value() != scope->apiName_) return Str();
  return Str(std::exchange(scope->requestId_, std::string()));
}

namespace {

// Gives every entry without a request id one (entries queued before ids were kept); true when any
// was given.
bool GiveRequestIds(DB::Queue& list) {
  bool given = false;
  if (!list) return false;
  for (const Ref<CM::LocalAPIData>& e : *list) {
    if (e && e->requestId.IsNullOrEmpty()) {
      e->requestId = DB::NewRequestId();
      given = true;
    }
  }
  return given;
}

// The queue file's name inside the data folder.
std::string FileOf(const std::string& dataPath) { return std::filesystem::path(dataPath).filename().string(); }

// The encoded payload of each queue file as last written, with the dynamic-type keys its entries
// use, so that an append encodes only the new entry instead of the whole queue. Guarded by
// lock_Save; a cache that does not match the list is rebuilt by a full encoding.
struct EncodedQueue {
  bool valid = false;
  size_t entries = 0;
  ListVec<uint8_t> payload;
  std::unordered_map<std::type_index, uint64_t> keys;
};
std::unordered_map<std::string, EncodedQueue>& Encoded() {
  static std::unordered_map<std::string, EncodedQueue> m;
  return m;
}

void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}
void PutBytes(std::vector<uint8_t>& out, int field, const uint8_t* data, size_t n) {
  PutVarint(out, (static_cast<uint64_t>(field) << 3) | 2);
  PutVarint(out, n);
  out.insert(out.end(), data, data + n);
}
bool GetVarint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
  v = 0;
  for (int shift = 0; p < end && shift < 64; shift += 7) {
    uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}
// The fields of one message: (field, pointer, length) of the length-delimited ones; false when
// the bytes are not a plain message of varint and length-delimited fields.
bool LengthFields(const uint8_t* p, const uint8_t* end, std::vector<std::tuple<int, const uint8_t*, size_t>>& out) {
  while (p < end) {
    uint64_t header, v;
    if (!GetVarint(p, end, header)) return false;
    if ((header & 7) == 0) {
      if (!GetVarint(p, end, v)) return false;
    } else if ((header & 7) == 2) {
      if (!GetVarint(p, end, v) || v > static_cast<uint64_t>(end - p)) return false;
      out.emplace_back(static_cast<int>(header >> 3), p, static_cast<size_t>(v));
      p += v;
    } else {
      return false;
    }
  }
  return true;
}

// The type name the serializer writes for a request type: taken once from a full encoding.
const std::string* TypeName(const AnyObject& reqData) {
  static std::mutex m;
  static std::unordered_map<std::type_index, std::string> names;
  std::lock_guard lock(m);
  if (auto it = names.find(reqData.Type()); it != names.end()) return &it->second;
  Bytes one = ConfigDataProtobufSerializer::Serialize(
      NewList<Ref<CM::LocalAPIData>>({New<CM::LocalAPIData>(reqData, Str("x"))}));
  std::vector<std::tuple<int, const uint8_t*, size_t>> list, entry, wrapper;
  if (!LengthFields(one->data(), one->data() + one->size(), list) || list.size() != 1) return nullptr;
  auto [f1, e, en] = list[0];
  if (f1 != 1 || !LengthFields(e, e + en, entry) || entry.empty() || std::get<0>(entry[0]) != 1) return nullptr;
  auto [f2, w, wn] = entry[0];
  if (!LengthFields(w, w + wn, wrapper)) return nullptr;
  for (auto& [field, data, n] : wrapper)
    if (field == 8) return &(names[reqData.Type()] = std::string(reinterpret_cast<const char*>(data), n));
  return nullptr;
}

// The bytes of one list element (field 1 of the list) as a full encoding would write them at the
// end of `cache`; false when this entry needs the full encoding.
bool EncodeAppended(const CM::LocalAPIData& entry, EncodedQueue& cache, std::vector<uint8_t>& out) {
  std::vector<uint8_t> body;
  if (!entry.reqData.IsNull()) {
    const std::string* name = TypeName(entry.reqData);
    if (!name) return false;
    Bytes record = ConfigDataProtobufSerializer::Serialize(entry.reqData);
    std::vector<uint8_t> wrapper;
    auto known = cache.keys.find(entry.reqData.Type());
    if (known != cache.keys.end()) {
      PutVarint(wrapper, (3u << 3) | 0);
      PutVarint(wrapper, known->second);
    } else {
      uint64_t key = cache.keys.size() + 1;
      PutVarint(wrapper, (4u << 3) | 0);
      PutVarint(wrapper, key);
      PutBytes(wrapper, 8, reinterpret_cast<const uint8_t*>(name->data()), name->size());
    }
    PutBytes(wrapper, 10, record->data(), record->size());
    PutBytes(body, 1, wrapper.data(), wrapper.size());
  }
  if (!entry.apiName.IsNull()) {
    if (entry.apiName.Value().empty()) return false;
    const std::string& api = entry.apiName.Value();
    PutBytes(body, 2, reinterpret_cast<const uint8_t*>(api.data()), api.size());
  }
  if (entry.bytes) {
    if (entry.bytes->empty()) return false;
    PutBytes(body, 3, entry.bytes->data(), entry.bytes->size());
  }
  if (!entry.requestId.IsNull()) {
    if (entry.requestId.Value().empty()) return false;
    const std::string& id = entry.requestId.Value();
    PutBytes(body, 4, reinterpret_cast<const uint8_t*>(id.data()), id.size());
  }
  PutBytes(out, 1, body.data(), body.size());
  return true;
}

void WriteCached(const std::string& dataPath, const EncodedQueue& cache) {
  WriteFramed(FileOf(dataPath).c_str(), NewBytes(cache.payload));
}

// Makes the cache hold the whole queue's encoding; the caller holds lock_Save.
void Encode(const std::string& dataPath, DB::Queue& list) {
  if (!list) list = NewList<Ref<CM::LocalAPIData>>();
  EncodedQueue& cache = Encoded()[FileOf(dataPath)];
  cache.valid = false;
  Bytes payload = ConfigDataProtobufSerializer::Serialize(list);
  cache.payload = *payload;
  cache.keys.clear();
  for (const Ref<CM::LocalAPIData>& e : *list)
    if (e && !e->reqData.IsNull()) cache.keys.emplace(e->reqData.Type(), cache.keys.size() + 1);
  cache.entries = list->size();
  cache.valid = true;
}

// Writes a whole queue; the caller holds lock_Save.
void WriteQueue(const std::string& dataPath, DB::Queue& list) {
  Encode(dataPath, list);
  DB::haveUpdate = !list->empty();
  WriteCached(dataPath, Encoded()[FileOf(dataPath)]);
}

// The whole framed file of a queue, for a save batch whose in-place append found the file other
// than it was last written.
struct WholeQueue {
  std::string dataPath;
  DB::Queue* list;
  std::vector<uint8_t> operator()() const {
    std::lock_guard lock(DB::lock_Save);
    EncodedQueue& cache = Encoded()[FileOf(dataPath)];
    if (!cache.valid || !*list || cache.entries != (*list)->size()) Encode(dataPath, *list);
    return Nrbf::WriteByteArray(std::span<const uint8_t>(cache.payload));
  }
};

// The whole framed file of a queue from its cache, which the caller (holding lock_Save) has just
// brought up to date: for an append of its own whose file was other than last written.
struct CachedQueue {
  const EncodedQueue* cache;
  std::vector<uint8_t> operator()() const { return Nrbf::WriteByteArray(std::span<const uint8_t>(cache->payload)); }
};

// Appends one entry and writes the file, encoding only the new entry when the cache matches; the
// file then grows in place instead of being rewritten, inside a save batch or as a change of its
// own.
void AppendQueue(const std::string& dataPath, DB::Queue& list, const Ref<CM::LocalAPIData>& entry) {
  if (!list) list = NewList<Ref<CM::LocalAPIData>>();
  if (entry && entry->requestId.IsNullOrEmpty()) {
    entry->requestId = DB::SentRequestScope::Take(entry->apiName);
    if (entry->requestId.IsNullOrEmpty()) entry->requestId = DB::NewRequestId();
  }
  EncodedQueue& cache = Encoded()[FileOf(dataPath)];
  std::vector<uint8_t> appended;
  const bool fast = cache.valid && cache.entries == list->size() && entry && EncodeAppended(*entry, cache, appended);
  list->push_back(entry);
  DB::haveUpdate = true;
  if (!fast) {
    WriteQueue(dataPath, list);
    return;
  }
  const size_t oldLength = cache.payload.size();
  cache.valid = false;
  cache.payload.insert(cache.payload.end(), appended.begin(), appended.end());
  if (!entry->reqData.IsNull()) cache.keys.emplace(entry->reqData.Type(), cache.keys.size() + 1);
  cache.entries = list->size();
  cache.valid = true;
  std::vector<DataFileChange::Edit> edits;
  for (Nrbf::StreamEdit& e : Nrbf::GrowByteArray(oldLength, appended)) edits.push_back({e.offset, std::move(e.bytes)});
  const uint64_t oldSize = oldLength + Nrbf::FramingSize, newSize = cache.payload.size() + Nrbf::FramingSize;
  if (DataFileChange* batch = SaveBatch::Current()) {
    batch->Patch(FileOf(dataPath), oldSize, std::move(edits), newSize, WholeQueue{dataPath, &list});
    return;
  }
  // Alone, the append is a change of one patched file: its commit record is written over the
  // standing one, where a rewrite would make, sync and rename a new file.
  DataFileChange change;
  change.Patch(FileOf(dataPath), oldSize, std::move(edits), newSize, CachedQueue{&cache});
  change.Commit();
}

// The default queue; the caller holds lock_Save.
void DefaultQueue(const std::string& dataPath, DB::Queue& list) {
  list = NewList<Ref<CM::LocalAPIData>>();
  DB::haveUpdate = false;
  try {
    WriteQueue(dataPath, list);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SetDefaultTData_error: ") + e.what());
  }
}

// Reads a queue file into the list: missing -> the default; unreadable -> logged, moved aside,
// the default. The caller holds lock_Save.
void LoadQueue(const std::string& dataPath, DB::Queue& list) {
  std::string file = FileOf(dataPath);
  if (!DataFiles::Exists(file)) {
    DefaultQueue(dataPath, list);
    return;
  }
  try {
    Encoded()[file].valid = false;
    Bytes payload = ReadFramed(file.c_str());
    list = ConfigDataProtobufSerializer::Deserialize<DB::Queue>(payload);
    if (!list) {
      DefaultQueue(dataPath, list);
      return;
    }
    DB::haveUpdate = !list->empty();
    // Entries kept before request ids were are given theirs now, on the disk too, so that every
    // replay sends each with the same id.
    if (GiveRequestIds(list)) {
      WriteQueue(dataPath, list);
      return;
    }
    // A file that holds exactly the encoding of what it was read as takes appends in place: the
    // cache of its encoding starts out valid.
    EncodedQueue& cache = Encoded()[file];
    try {
      Encode(dataPath, list);
      if (cache.payload != *payload) cache.valid = false;
    } catch (const std::exception&) {
      cache.valid = false;
    }
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    MoveAside(file.c_str());
    DefaultQueue(dataPath, list);
  }
}

}  // namespace

void services_detail::InvalidateEncodedQueues() {
  for (auto& [file, cache] : Encoded()) cache.valid = false;
}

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
  LoadQueue(dataPath, list);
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
    // A queue not read yet is read first: the append must keep what the file holds. A file that
    // cannot be reached at all still leaves the entry queued in memory.
    if (!list) {
      try {
        LoadQueue(dataPath, list);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("LoadTData_error: ") + e.what());
      }
    }
    AppendQueue(dataPath, list, requestData);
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
    SaveTData(localLogAPIDataPath, LocalLogAPIDatas,
              New<CM::LocalAPIData>(AnyObject(reqData), Str(api_detail::kSkyrook.ReplayPath())));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Skyrook_error ") + e.what());
    return false;
  }
}

bool C_LocalDatabaseManager::LogDeadMission(Ref<RQ::LogDeadMissionRequestData> reqData) {
  try {
    SaveTData(localLogAPIDataPath, LocalLogAPIDatas,
              New<CM::LocalAPIData>(AnyObject(reqData), Str(api_detail::kLogDeadMission.ReplayPath())));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("LogDeadMission_error ") + e.what());
    return false;
  }
}

namespace {

namespace core = Korvane::API::SharedData::Models::Core::services_detail;
using Json = core::Json;

// The request's members under their declared names; null for a call without a record.
Json RequestJson(const CM::LocalAPIData& entry) {
  if (entry.reqData.IsNull()) return Json();
  try {
    Json out = HttpRequest<AnyObject>(entry.reqData).ToJson();
    return out.is_object() && out.contains("Data") ? out["Data"] : Json();
  } catch (const std::exception&) {
    return Json();
  }
}

// A member of the request as an item id: a number, or a non-empty text (an accessory's object id).
std::optional<std::string> IdMember(const Json& data, const char* name) {
  const Json* v = data.is_object() ? core::Member(data, name) : nullptr;
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
  if (v->is_string() && !v->get<std::string>().empty()) return v->get<std::string>();
  return std::nullopt;
}

int32_t ConfigIdOf(const Json& data, const char* name) {
  const Json* v = data.is_object() ? core::Member(data, name) : nullptr;
  return v && v->is_number_integer() ? static_cast<int32_t>(v->get<int64_t>()) : 0;
}

ReplayItem Item(ReplayItem::Kind kind, std::optional<std::string> id, int32_t configId) {
  if (!id) return {};
  return {kind, std::move(*id), configId};
}

// The row a queued call is replayed by: the first whose replay path it names (rows that share a
// path act on the same item).
const PathRow* RowOf(const CM::LocalAPIData& entry) {
  const std::string api = entry.apiName.ValueOr("");
  for (const PathRow* row : api_detail::kAllRows)
    if (api == row->ReplayPath()) return row;
  return nullptr;
}

ReplayItem ItemOf(const PathRow& row, const Json& data) {
  if (row.item == ReplayItem::Kind::None || !row.itemMember) return {};
  return Item(row.item, IdMember(data, row.itemMember),
              ConfigIdOf(data, row.configMember ? row.configMember : row.itemMember));
}

}  // namespace

ReplayItem C_LocalDatabaseManager::SubjectOf(const CM::LocalAPIData& entry) {
  const PathRow* row = RowOf(entry);
  if (!row) return {};
  const Json data = RequestJson(entry);
  return data.is_null() ? ReplayItem() : ItemOf(*row, data);
}

std::vector<ReplayItem> C_LocalDatabaseManager::ItemsOf(const CM::LocalAPIData& entry) {
  std::vector<ReplayItem> items;
  if (ReplayItem subject = SubjectOf(entry); subject.kind != ReplayItem::Kind::None) items.push_back(subject);
  // A call on one item that names a weapon (an accessory equipped on it) stands on both.
  const Json data = RequestJson(entry);
  if (ReplayItem weapon = ItemOf(api_detail::kEquipWeapon, data);
      weapon.kind != ReplayItem::Kind::None && std::find(items.begin(), items.end(), weapon) == items.end())
    items.push_back(weapon);
  return items;
}

ListVec<Ref<CM::LocalAPIData>> C_LocalDatabaseManager::CallQueue() {
  std::lock_guard lock(lock_Save);
  return LocalAPIDatas ? *LocalAPIDatas : ListVec<Ref<CM::LocalAPIData>>();
}

ListVec<Ref<CM::LocalAPIData>> C_LocalDatabaseManager::LogQueue() {
  std::lock_guard lock(lock_Save);
  return LocalLogAPIDatas ? *LocalLogAPIDatas : ListVec<Ref<CM::LocalAPIData>>();
}

namespace {

struct PublishStart {
  void Run() { DB::SocketO_StartSend.Publish(); }
};
struct PublishEnd {
  void Run() { DB::SocketO_EndSend.Publish(); }
};
// One progress step: the calls sent so far and the length of the walk, those and what the queue
// still holds when the main thread runs it (each answered call has left the queue already).
struct PublishSent {
  int32_t sent = 0;
  void Run() { DB::SocketO_Send.Publish(sent, sent + static_cast<int32_t>(DB::CallQueue().size())); }
};

template <class P>
void Post(P publication) {
  auto held = std::make_shared<P>(publication);
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&P::Run>(held));
}

// Sends one queued call with its request id.
ReplayAnswer SendOne(LocalApiSender& sender, const CM::LocalAPIData& entry) {
  const std::string id = entry.requestId.ValueOr("");
  if (entry.reqData.IsNull() && !entry.bytes) return sender.SendLocalAPI(entry.apiName, id);
  if (!entry.reqData.IsNull()) return sender.SendLocalAPI(entry.reqData, entry.apiName, id);
  return sender.SendLocalAPI(AnyObject::Box(entry.bytes), entry.apiName, id);
}

// Writes the live queue after entries left it; the caller holds lock_Save.
void WriteAfterRemoval(const std::string& dataPath, DB::Queue& live) {
  try {
    WriteQueue(dataPath, live);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SaveTData_error: ") + e.what());
  }
}

// Removes one answered entry from the live queue by identity (calls appended meanwhile stay) and
// writes the queue at once, so that a stop at any later point does not send it again.
void RemoveDelivered(const std::string& dataPath, DB::Queue& live, const CM::LocalAPIData* delivered) {
  std::lock_guard lock(DB::lock_Save);
  if (!live) return;
  auto it =
      std::find_if(live->begin(), live->end(), [&](const Ref<CM::LocalAPIData>& e) { return e.Get() == delivered; });
  if (it == live->end()) return;
  live->erase(it);
  WriteAfterRemoval(dataPath, live);
}

// Removes a refused entry, in one write with every entry queued after it that names the item the
// refused call brought into the account: without the purchase, the item's ammunition, upgrades and
// equips do not stand either. A refused call that brings nothing (an upgrade) takes only itself.
void RemoveRefused(const std::string& dataPath, DB::Queue& live, const CM::LocalAPIData* refused) {
  std::lock_guard lock(DB::lock_Save);
  if (!live) return;
  auto it =
      std::find_if(live->begin(), live->end(), [&](const Ref<CM::LocalAPIData>& e) { return e.Get() == refused; });
  if (it == live->end()) return;
  const ReplayItem subject = DB::SubjectOf(*refused);
  const PathRow* row = RowOf(*refused);
  it = live->erase(it);
  if (subject.kind != ReplayItem::Kind::None && row && row->grants) {
    it = std::remove_if(it, live->end(), [&](const Ref<CM::LocalAPIData>& e) {
      if (!e) return false;
      const std::vector<ReplayItem> named = DB::ItemsOf(*e);
      if (std::find(named.begin(), named.end(), subject) == named.end()) return false;
      Debug::LogError("C_ApiManager: the queued " + e->apiName.ValueOr("") + " leaves the queue with the refused " +
                      refused->apiName.ValueOr(""));
      return true;
    });
    live->erase(it, live->end());
  }
  WriteAfterRemoval(dataPath, live);
}

bool StillQueued(DB::Queue& live, const CM::LocalAPIData* entry) {
  std::lock_guard lock(DB::lock_Save);
  return live &&
         std::any_of(live->begin(), live->end(), [&](const Ref<CM::LocalAPIData>& e) { return e.Get() == entry; });
}

// What the player is still to be told, and of which data folder: a start-up and the menus after
// it are one run on one folder, and a reset between them (a new engine, the same folder) keeps it.
struct ReplayState {
  std::mutex m;
  std::string folder;
  bool keptNotice = false;
  std::vector<ReplayRefusal> refusals;
  void For(const std::string& dataPath) {
    if (folder == dataPath) return;
    folder = dataPath;
    keptNotice = false;
    refusals.clear();
  }
};
ReplayState& Replay() {
  static ReplayState state;
  return state;
}

struct WalkEnd {
  bool complete = true;  // every entry of the snapshot was answered
  int32_t answered = 0;
  std::vector<ReplayRefusal> refused;
};

// Walks a copy of a queue, removing each entry as soon as its call is answered, and stops at
// `maxFailures` calls in a row that did not get through. A call the server refused for good leaves
// the queue, with the calls that depend on it when `dependants` is set (the call queue), and is
// noted for the player; entries that left with an earlier refusal are not sent.
WalkEnd Walk(LocalApiSender& sender, const std::string& dataPath, DB::Queue& live, int maxFailures, bool publish,
             bool dependants) {
  ListVec<Ref<CM::LocalAPIData>> snapshot;
  {
    std::lock_guard lock(DB::lock_Save);
    if (live) snapshot = *live;
  }
  WalkEnd end;
  int failures = 0;
  for (const Ref<CM::LocalAPIData>& entry : snapshot) {
    if (!entry || (dependants && !end.refused.empty() && !StillQueued(live, entry.Get()))) continue;
    ReplayAnswer answer;
    try {
      answer = SendOne(sender, *entry);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("SendLocalData_error: ") + e.what());
      end.complete = false;
      break;
    }
    if (answer.kind == ReplayAnswer::Kind::Kept) {
      if (++failures >= maxFailures) {
        end.complete = false;
        break;
      }
      continue;
    }
    failures = 0;
    ++end.answered;
    if (answer.kind == ReplayAnswer::Kind::Refused) {
      if (dependants) {
        RemoveRefused(dataPath, live, entry.Get());
        const PathRow* row = RowOf(*entry);
        end.refused.push_back({entry->apiName.ValueOr(""), DB::SubjectOf(*entry), row ? row->action : ApiAction::Change,
                               answer.code, answer.message});
      } else {
        RemoveDelivered(dataPath, live, entry.Get());
      }
    } else {
      RemoveDelivered(dataPath, live, entry.Get());
    }
    if (publish) Post(PublishSent{end.answered});
  }
  if (publish) Post(PublishEnd{});
  return end;
}

struct PublishNotice {
  void Run() { DB::SocketO_ReplayNotice.Publish(); }
};
struct PublishThrough {
  void Run() { DB::SocketO_Through.Publish(); }
};

constexpr const char* kHeadKey = "ReplayHeadRequestId";
constexpr const char* kHeadStartsKey = "ReplayHeadStarts";

}  // namespace

void C_LocalDatabaseManager::NoteStartReplay() {
  const ListVec<Ref<CM::LocalAPIData>> queue = CallQueue();
  if (queue.empty() || !queue.front()) {
    if (!PlayerPrefs::HasKey(kHeadKey)) return;
    PlayerPrefs::DeleteKey(kHeadKey);
    PlayerPrefs::DeleteKey(kHeadStartsKey);
    PlayerPrefs::Save();
    return;
  }
  // One more start at which the head of the queue did not get through (a new head starts the
  // count again).
  const Str head = queue.front()->requestId;
  const int starts = PlayerPrefs::GetString(kHeadKey, Str("")) == head ? PlayerPrefs::GetInt(kHeadStartsKey, 0) + 1 : 1;
  PlayerPrefs::SetString(kHeadKey, head);
  PlayerPrefs::SetInt(kHeadStartsKey, starts);
  PlayerPrefs::Save();
  if (starts < kStartsBeforeTold) return;
  {
    ReplayState& state = Replay();
    std::lock_guard lock(state.m);
    state.For(DB::localAPIDataPath);
    state.keptNotice = true;
  }
  Post(PublishNotice{});
}

namespace {

// When the call queue may be tried again. A replay that did not get the queue through waits
// before the next try, the wait doubling from kFirstWait up to kLongestWait, so that a failing
// or hung server is not asked again before every call (each try of a hung one costs a whole
// time-out). A replay that got through, or a new data folder, starts the count anew. The start-up
// tries it whatever the wait (SendLocalData); a change that must not overtake the queue is answered
// as without network while the wait lasts (DrainBeforeWrite).
struct DrainPace {
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kFirstWait{15};
  static constexpr std::chrono::seconds kLongestWait{300};
  std::mutex m;
  std::string folder;
  std::chrono::seconds wait{0};
  Clock::time_point next{};
  void For(const std::string& dataPath) {
    if (folder == dataPath) return;
    folder = dataPath;
    wait = std::chrono::seconds(0);
    next = Clock::time_point();
  }
};
DrainPace& Pace() {
  static DrainPace pace;
  return pace;
}

bool DrainDue() {
  DrainPace& pace = Pace();
  std::lock_guard lock(pace.m);
  pace.For(DB::localAPIDataPath);
  return DrainPace::Clock::now() >= pace.next;
}

void NoteDrain(bool through) {
  DrainPace& pace = Pace();
  std::lock_guard lock(pace.m);
  pace.For(DB::localAPIDataPath);
  if (through) {
    pace.wait = std::chrono::seconds(0);
    pace.next = DrainPace::Clock::time_point();
    return;
  }
  pace.wait = pace.wait.count() == 0 ? DrainPace::kFirstWait : std::min(pace.wait * 2, DrainPace::kLongestWait);
  pace.next = DrainPace::Clock::now() + pace.wait;
}

}  // namespace

void C_LocalDatabaseManager::SendLocalData() {
  std::lock_guard sync(lock_Sync);
  Drain();
}

void C_LocalDatabaseManager::Drain() {
  try {
    std::shared_ptr<LocalApiSender> sender = Sender();
    if (!sender) {
      Debug::LogError("SendLocalData_error: no API client serves the replay");
      return;
    }
    LoadTData(localAPIDataPath, LocalAPIDatas);
    const size_t count = CallQueue().size();
    WalkEnd end;
    bool logDue = true;
    if (count > 0) {
      Post(PublishStart{});
      // The call queue stops at its first call that did not get through: a later call may depend
      // on it (a weapon's ammunition on the weapon's purchase), and sent ahead of it the server
      // would refuse it for good. The log queue's entries stand alone and may be passed over.
      end = Walk(*sender, localAPIDataPath, LocalAPIDatas, 1, true, true);
      // A long queue, or one that stopped on failures, leaves the log queue for a later replay.
      logDue = end.complete && count < 5;
    }
    NoteDrain(end.complete);
    // Once the queue is through, the server's account is the player's again (and a refusal
    // changed what the server holds): it is loaded anew.
    const bool reload = (end.answered > 0 && end.complete && CallQueue().empty()) || !end.refused.empty();
    if (!end.refused.empty()) {
      {
        ReplayState& state = Replay();
        std::lock_guard lock(state.m);
        state.For(DB::localAPIDataPath);
        for (ReplayRefusal& r : end.refused) state.refusals.push_back(r);
      }
      Post(PublishNotice{});
    }
    if (reload) Post(PublishThrough{});
    if (!logDue) return;
    LoadTData(localLogAPIDataPath, LocalLogAPIDatas);
    if (!LogQueue().empty()) Walk(*sender, localLogAPIDataPath, LocalLogAPIDatas, 2, false, false);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("SendLocalData_error: ") + e.what());
  }
}

bool C_LocalDatabaseManager::CallsOwed() {
  std::lock_guard lock(lock_Save);
  return LocalAPIDatas && !LocalAPIDatas->empty();
}

std::vector<ReplayRefusal> C_LocalDatabaseManager::TakeRefusals() {
  ReplayState& state = Replay();
  std::lock_guard lock(state.m);
  state.For(DB::localAPIDataPath);
  return std::exchange(state.refusals, {});
}

bool C_LocalDatabaseManager::TakeKeptNotice() {
  ReplayState& state = Replay();
  std::lock_guard lock(state.m);
  state.For(DB::localAPIDataPath);
  return std::exchange(state.keptNotice, false);
}

namespace {

// The replay that the back-off makes due runs on a thread of its own, so that the call that found
// it due goes on at once: a read never waits a time-out behind a hung server for a queue it does
// not depend on. One such replay at a time; it is waited for before the database's state is reset
// and when the process ends.
struct BackgroundReplay {
  std::mutex m;
  std::thread thread;
  std::atomic<bool> running{false};
  void Join() {
    std::thread ended;
    {
      std::lock_guard lock(m);
      ended.swap(thread);
    }
    if (ended.joinable()) ended.join();
  }
};
BackgroundReplay& Background() {
  static BackgroundReplay* background = [] {
    // Everything the replay uses is made before the joiner is registered, so that it is still
    // there when the process ends and the joiner waits for a replay under way.
    Pace();
    Replay();
    auto* made = new BackgroundReplay;
    std::atexit([] { Background().Join(); });
    return made;
  }();
  return *background;
}

}  // namespace

void C_LocalDatabaseManager::RunBackgroundReplay() {
  {
    // A replay under way (the start-up's, or one a change waits for) does this one's work.
    std::unique_lock sync(lock_Sync, std::try_to_lock);
    if (sync.owns_lock() && DrainDue()) Drain();
  }
  Background().running = false;
}

void C_LocalDatabaseManager::SendLocalData2() {
  if (ConfigDataHelper::NoInternet() || !haveUpdate.load() || !DrainDue()) return;
  BackgroundReplay& background = Background();
  if (background.running.exchange(true)) return;
  std::thread ended;
  {
    std::lock_guard lock(background.m);
    ended.swap(background.thread);
    background.thread = std::thread(&RunBackgroundReplay);
  }
  // The last one has ended (running was false): its thread is let go of here.
  if (ended.joinable()) ended.join();
}

void C_LocalDatabaseManager::WaitForBackgroundReplay() { Background().Join(); }

void C_LocalDatabaseManager::PutOffReplay() { NoteDrain(false); }

void C_LocalDatabaseManager::DrainBeforeWrite() {
  if (ConfigDataHelper::NoInternet()) return;
  // A replay running already is waited for: the call goes after what it delivers.
  std::lock_guard sync(lock_Sync);
  if (CallsOwed() && DrainDue()) Drain();
}

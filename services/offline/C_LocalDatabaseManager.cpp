// The offline database's save files: framing, load, default and save routines of the eight
// record files, and the file set of an emulated call.
#include "services/offline/C_LocalDatabaseManager.h"

#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/server/Nrbf.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace services_detail {

namespace {
// Save files hold one account's records and its queue of offline calls; anything larger is not
// one of ours and is not read into memory.
constexpr size_t kMaxSaveFile = 32u << 20;

// The outermost batch open on this thread, or null when writes go straight to disk. Being per
// thread, it never collects the writes of another thread.
thread_local DataFileChange* t_batch = nullptr;
}  // namespace

// A failed move is logged and swallowed, so a ShoreholdError from it does not stop the caller from
// carrying on with a default record.
void MoveAside(const char* file) {
  try {
    std::string kept = DataFiles::MoveAside(file);
    Debug::LogError(std::string("The unreadable '") + file + "' was kept as '" + kept + "'.");
  } catch (const ShoreholdError& e) {
    Debug::LogError(std::string("Could not move the unreadable '") + file + "' aside: " + e.what());
  }
}

// Inside a batch the stream is only staged, so a return from here does not mean the file has
// changed; that waits for SaveBatch::Commit. The payload is dereferenced and must not be null.
void WriteFramed(const char* file, const Bytes& payload) {
  std::vector<uint8_t> stream = Nrbf::WriteByteArray(std::span<const uint8_t>(*payload));
  if (DataFileChange* batch = SaveBatch::Current())
    batch->Replace(file, std::move(stream));
  else
    DataFiles::WriteAllBytes(file, stream);
}

// Reads through DataFiles and does not consult an open batch, so a replacement staged by
// WriteFramed is not looked up here.
Bytes ReadFramed(const char* file) {
  std::vector<uint8_t> stream = DataFiles::ReadAllBytes(file, kMaxSaveFile);
  return Nrbf::ReadByteArray(std::span<const uint8_t>(stream));
}

// Only the first batch on a thread becomes the outer one and registers its change. A nested batch
// leaves t_batch alone, so writes made during it join the outer change and reach the disk together
// with it.
SaveBatch::SaveBatch() : outer_(t_batch == nullptr) {
  if (outer_) t_batch = &change_;
}

SaveBatch::~SaveBatch() {
  // A nested batch must not clear the pointer, or the rest of the outer batch would be written
  // file by file.
  if (outer_) t_batch = nullptr;
}

DataFileChange* SaveBatch::Current() { return t_batch; }

// Does nothing for a nested batch; the outer commit decides for all. The mask must name every
// record file changed in the batch, because on failure only those cached records are dropped.
void SaveBatch::Commit(uint16_t files) {
  if (!outer_) return;
  // Cleared before committing, so that any write made from here on, including one during the
  // recovery below, goes to disk directly instead of into this change.
  t_batch = nullptr;
  try {
    change_.Commit();
  } catch (const ShoreholdError&) {
    // Memory now holds changes the disk did not take. Dropping the records makes the next Need
    // call read the files again, and reloading the queue does the same for calls added in the
    // batch. The exception still goes on to the caller.
    OfflineFiles::Forget(files);
    InvalidateEncodedQueues();
    C_LocalDatabaseManager::LoadTData(C_LocalDatabaseManager::localAPIDataPath, C_LocalDatabaseManager::LocalAPIDatas);
    throw;
  }
}

}  // namespace services_detail

namespace {

// A function-local static is built on first use, in a thread-safe way, so the lock is ready even
// for code that runs during static initialisation.
std::recursive_mutex& Store() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace

// Recursion is relied on throughout: NeedAccount can lead through LoadUserData and ValidateModel
// to SetDefaultUserData, with the same thread taking this lock again at several steps.
std::recursive_mutex& C_LocalDatabaseManager::StoreLock() { return Store(); }

HeldChange& HeldChange::Current() {
  static HeldChange held;
  return held;
}

// Runs as an emulated call of its own that alters no record in its body. With nothing held, the
// body ends without reporting success.
void SaveHeldChange() {
  RunOffline<Ref<RS::UpdateLeaderBoardShoreholdResponseData>>("SaveHeldChange", [](auto& call) {
    if (HeldChange::Current().held) call.Succeed(nullptr);
  });
}

void DropHeldChange() {
  std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
  HeldChange& held = HeldChange::Current();
  if (!held.held) return;
  // The held changes live only in the cached records, so forgetting those records discards them
  // and the next use reads the files. The mask is read before Clear.
  OfflineFiles::Forget(held.files);
  held.Clear();
}

// The two queues are loaded by these full paths, whereas the record routines below pass the bare
// file names.
void C_LocalDatabaseManager::SetPaths() {
  energyDataPath = DataFiles::FullPath(kEnergyFile);
  userDataPath = DataFiles::FullPath(kUserFile);
  processDataPath = DataFiles::FullPath(kProcessFile);
  backpackItemsDataPath = DataFiles::FullPath(kBackpackFile);
  localAPIDataPath = DataFiles::FullPath(kLocalApiFile);
  dailyGiftDataPath = DataFiles::FullPath(kDailyGiftFile);
  rankInfoDataPath = DataFiles::FullPath(kRankInfoFile);
  battleChestDataPath = DataFiles::FullPath(kBattleChestFile);
  defeatDataPath = DataFiles::FullPath(kDefeatFile);
  localLogAPIDataPath = DataFiles::FullPath(kLocalLogApiFile);
}

void C_LocalDatabaseManager::OnComponentAwake() {
  // The paths must be set first, since the loads below receive them as arguments and would
  // otherwise get empty strings. The record files are not read here; each waits for its first Need
  // call.
  SetPaths();
  LoadTData(localAPIDataPath, LocalAPIDatas);
  LoadTData(localLogAPIDataPath, LocalLogAPIDatas);
}

// Clears memory only; the save files stay, so later Need calls read them again.
void C_LocalDatabaseManager::ResetState() {
  // Waits before taking any lock: a running replay needs lock_Save to remove delivered calls, so
  // waiting with that lock held could block both threads for good.
  WaitForBackgroundReplay();
  {
    // This scope ends before lock_Save is taken, so the function never holds the two locks
    // together.
    std::lock_guard lock(StoreLock());
    GetEnergyResponseData = nullptr;
    GetAccountResponseData = nullptr;
    GetBackpackItemsResponseData = nullptr;
    GetShoreholdProcessResponseData = nullptr;
    GetShoreholdRankInfoResponseData = nullptr;
    GetDefeatStatisticsResponseData = nullptr;
    GetDailyGiftResponseData = nullptr;
    GetBattleChestResponseData = nullptr;
    HeldChange::Current() = HeldChange();
  }
  SetWeaponOffers(nullptr);
  std::lock_guard lock(lock_Save);
  LocalAPIDatas = nullptr;
  LocalLogAPIDatas = nullptr;
  InvalidateEncodedQueues();
  haveUpdate = false;
}

// ---- energy (Data1)

void C_LocalDatabaseManager::LoadEnergyData() {
  std::lock_guard lock(StoreLock());
  // HandleLastTimeGetEnergy is passed along because stored energy goes stale while the game is
  // closed and has to be brought up to date with the refills since.
  LoadRecordFile(kEnergyFile, GetEnergyResponseData, &SetDefaultEnergyData, &HandleLastTimeGetEnergy);
}
void C_LocalDatabaseManager::SaveEnergyData(Ref<RS::GetEnergyResponseData> record, bool isDeserialize) {
  // With isDeserialize true the cache gets a decoded copy, separate from the caller's record; with
  // false the caller's record itself stays in use.
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kEnergyFile, GetEnergyResponseData, record, isDeserialize, "");
}

// ---- account (Data2)

void C_LocalDatabaseManager::LoadUserData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kUserFile, GetAccountResponseData, &SetDefaultUserData, &ValidateModel);
}
void C_LocalDatabaseManager::SaveUserData(Ref<RS::GetAccountResponseData> record, bool isDeserialize) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kUserFile, GetAccountResponseData, record, isDeserialize, "SaveUserData_error ");
}
// Also serves as the follow-up step of LoadUserData, where it replaces an account that is still
// null with the default one. An account already cached is left untouched.
void C_LocalDatabaseManager::ValidateModel() {
  std::lock_guard lock(StoreLock());
  if (!GetAccountResponseData) SetDefaultUserData();
}

// ---- Shorehold progress (Data3)

void C_LocalDatabaseManager::LoadProcessData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kProcessFile, GetShoreholdProcessResponseData, &SetDefaultProcessData);
}
void C_LocalDatabaseManager::SetDefaultProcessData() {
  std::lock_guard lock(StoreLock());
  // All five maps are created empty, so code using a fresh record finds no null map.
  auto record = New<RS::GetShoreholdProcessResponseData>();
  record->Process = NewMap<int32_t, int32_t>();
  record->Star = NewMap<int32_t, int32_t>();
  record->StarPos = NewMap<int32_t, Array<int32_t>>();
  record->ClaimBoss = NewMap<int32_t, bool>();
  record->ClaimStar = NewMap<int32_t, bool>();
  WriteDefaultRecord(kProcessFile, GetShoreholdProcessResponseData, record, "");
}
void C_LocalDatabaseManager::SaveProcessData(Ref<RS::GetShoreholdProcessResponseData> record, bool isDeserialize) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kProcessFile, GetShoreholdProcessResponseData, record, isDeserialize, "");
}

// ---- backpack (Data4)

namespace {
// Protobuf writes nothing for an empty repeated field, so a backpack saved with empty lists can
// come back without them. Works on the cached record in place, which must not be null.
void RepairBackpack() {
  auto& b = DB::GetBackpackItemsResponseData;
  if (!b->TicketInfos) b->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  if (!b->MaterialInfos) b->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
}
}  // namespace

void C_LocalDatabaseManager::LoadBackpackData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kBackpackFile, GetBackpackItemsResponseData, &SetDefaultBackpackData, &RepairBackpack);
}
void C_LocalDatabaseManager::SetDefaultBackpackData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetBackpackItemsResponseData>();
  record->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  record->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  WriteDefaultRecord(kBackpackFile, GetBackpackItemsResponseData, record, "");
}
// Caches a decoded copy, so later changes to the caller's record do not reach the cache.
void C_LocalDatabaseManager::SaveBackpackData(Ref<RS::GetBackpackItemsResponseData> record) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kBackpackFile, GetBackpackItemsResponseData, record, true, "SaveBackpackData_error ");
}
void C_LocalDatabaseManager::SaveBackpackData() {
  std::lock_guard lock(StoreLock());
  // Taken after StoreLock; any other code that needs both must keep this order to avoid a
  // deadlock.
  std::lock_guard backpack(lock_SaveBackpack);
  // The cached record is both source and target, and false keeps that same object in the cache, so
  // references to it held by a running operation stay current.
  SaveRecordFile(kBackpackFile, GetBackpackItemsResponseData, GetBackpackItemsResponseData, false,
                 "SaveBackpackData_error ");
}

// ---- daily gift (Data6)

void C_LocalDatabaseManager::SaveDailyGiftData(Ref<RS::GetDailyGiftResponseData> record, bool isDeserialize) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kDailyGiftFile, GetDailyGiftResponseData, record, isDeserialize, "");
}

// ---- rank information (Data7)

void C_LocalDatabaseManager::LoadRankInfoData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kRankInfoFile, GetShoreholdRankInfoResponseData, &SetDefaultRankInfoData);
}
void C_LocalDatabaseManager::SetDefaultRankInfoData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetShoreholdRankInfoResponseData>();
  // An empty list stands for no ranks known yet, instead of a null one.
  record->Data = NewList<Ref<RS::GetShoreholdRankInfoItem>>();
  WriteDefaultRecord(kRankInfoFile, GetShoreholdRankInfoResponseData, record, "");
}
void C_LocalDatabaseManager::SaveRankInfoData(Ref<RS::GetShoreholdRankInfoResponseData> record, bool isDeserialize) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kRankInfoFile, GetShoreholdRankInfoResponseData, record, isDeserialize, "");
}

// ---- battle chests (Data8)

void C_LocalDatabaseManager::SaveBattleChestData(Ref<RS::GetBattleChestResponseData> record) {
  std::lock_guard lock(StoreLock());
  // Passes true unconditionally, so the cached record is replaced on each save; fetch it again
  // afterwards instead of keeping an earlier reference.
  SaveRecordFile(kBattleChestFile, GetBattleChestResponseData, record, true, "SaveBattleChestData_error ");
}

// ---- defeat statistics (Data9)

void C_LocalDatabaseManager::LoadDefeatStatisticsData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kDefeatFile, GetDefeatStatisticsResponseData, &SetDefaultDefeatData);
}
void C_LocalDatabaseManager::SetDefaultDefeatData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetDefeatStatisticsResponseData>();
  record->Data = NewMap<int32_t, int32_t>();
  WriteDefaultRecord(kDefeatFile, GetDefeatStatisticsResponseData, record, "");
}
void C_LocalDatabaseManager::SaveDefeatStatisticsData(Ref<RS::GetDefeatStatisticsResponseData> record,
                                                      bool isDeserialize) {
  std::lock_guard lock(StoreLock());
  SaveRecordFile(kDefeatFile, GetDefeatStatisticsResponseData, record, isDeserialize, "");
}

// ---- the cached records, loaded on first use

namespace {
// The cache is taken by reference to the static member, so the return sees what load() stored
// there. Test and load share one lock, which keeps two threads from both loading the file. That
// lock ends with the return, so a caller that uses the record must hold StoreLock itself.
template <class R>
Ref<R> Need(Ref<R>& cache, void (*load)()) {
  std::lock_guard lock(DB::StoreLock());
  if (!cache) load();
  return cache;
}
}  // namespace

Ref<RS::GetEnergyResponseData> C_LocalDatabaseManager::NeedEnergy() {
  return Need(GetEnergyResponseData, &LoadEnergyData);
}
Ref<RS::GetAccountResponseData> C_LocalDatabaseManager::NeedAccount() {
  return Need(GetAccountResponseData, &LoadUserData);
}
Ref<RS::GetShoreholdProcessResponseData> C_LocalDatabaseManager::NeedProcess() {
  return Need(GetShoreholdProcessResponseData, &LoadProcessData);
}
Ref<RS::GetBackpackItemsResponseData> C_LocalDatabaseManager::NeedBackpack() {
  return Need(GetBackpackItemsResponseData, &LoadBackpackData);
}
Ref<RS::GetDailyGiftResponseData> C_LocalDatabaseManager::NeedDailyGift() {
  return Need(GetDailyGiftResponseData, &LoadDailyGiftData);
}
Ref<RS::GetShoreholdRankInfoResponseData> C_LocalDatabaseManager::NeedRankInfo() {
  return Need(GetShoreholdRankInfoResponseData, &LoadRankInfoData);
}
Ref<RS::GetBattleChestResponseData> C_LocalDatabaseManager::NeedBattleChest() {
  return Need(GetBattleChestResponseData, &LoadBattleChestData);
}
Ref<RS::GetDefeatStatisticsResponseData> C_LocalDatabaseManager::NeedDefeat() {
  return Need(GetDefeatStatisticsResponseData, &LoadDefeatStatisticsData);
}

// Drops the cached records whose bits are set, without saving them: Energy | Backpack clears those
// two and leaves the other six. Unsaved changes in them are lost from the cache.
void OfflineFiles::Forget(uint16_t files) {
  std::lock_guard lock(DB::StoreLock());
  if (files & Energy) DB::GetEnergyResponseData = nullptr;
  if (files & Account) DB::GetAccountResponseData = nullptr;
  if (files & Process) DB::GetShoreholdProcessResponseData = nullptr;
  if (files & Backpack) DB::GetBackpackItemsResponseData = nullptr;
  if (files & DailyGift) DB::GetDailyGiftResponseData = nullptr;
  if (files & RankInfo) DB::GetShoreholdRankInfoResponseData = nullptr;
  if (files & BattleChest) DB::GetBattleChestResponseData = nullptr;
  if (files & Defeat) DB::GetDefeatStatisticsResponseData = nullptr;
}

// Writes the cached records whose bits are set. A record that was changed but is missing from the
// mask stays changed in memory only, and a later Forget or restart loses it.
void OfflineFiles::Save(uint16_t files) {
  std::lock_guard lock(DB::StoreLock());
  if (files & Energy) DB::SaveEnergyData(DB::GetEnergyResponseData, false);
  if (files & Account) DB::SaveUserData(DB::GetAccountResponseData, false);
  if (files & Process) DB::SaveProcessData(DB::GetShoreholdProcessResponseData, false);
  // The overload without arguments is used because the one taking a record would swap the cached
  // object for a decoded copy.
  if (files & Backpack) DB::SaveBackpackData();
  if (files & DailyGift) DB::SaveDailyGiftData(DB::GetDailyGiftResponseData, false);
  if (files & RankInfo) DB::SaveRankInfoData(DB::GetShoreholdRankInfoResponseData, false);
  if (files & BattleChest) {
    // The battle-chest file always caches a decoded copy; the emulation keeps working on that.
    DB::SaveBattleChestData(DB::GetBattleChestResponseData);
  }
  if (files & Defeat) DB::SaveDefeatStatisticsData(DB::GetDefeatStatisticsResponseData, false);
}

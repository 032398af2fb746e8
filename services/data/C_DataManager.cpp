// The data manager core: the account load, the account queries, the save hooks and the clears.
#include "services/data/C_DataManager.h"

#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "framework/ZTracking.h"
#include "services/SignalRHub.h"
#include "services/api/ApiAccountReads.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

// ---- the static state and the message sets

std::mutex C_DataManager::lock_Profile;
std::mutex C_DataManager::lock_Event;
std::mutex C_DataManager::lock_GetTopZDLeaderBoard;
std::mutex C_DataManager::lock_DailyQuest;
std::mutex C_DataManager::lock_Friend;
std::mutex C_DataManager::lock_GetChest;
// Held by both GetAccounts and GetAccount across their fetches, so the two loads also wait for
// each other. It is taken before StoreLock(), never while holding it: the fetching thread needs
// the store to finish, and a waiter that kept the store would block it for good.
std::mutex C_DataManager::lock_Account;
// clang-format off
#define SHOREHOLD_DM_CACHE(type, name, cleared) C_DataManager::Answer<type> C_DataManager::name;
#include "services/data/DataManagerCaches.inl"
#undef SHOREHOLD_DM_CACHE
// clang-format on
Ref<RS::PiggyBankEventDetail> C_DataManager::PiggyBankEvent;
RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::AdRewardFreeResponseData;
// Starts as an empty map, not null, so code may look a map up before anything has been fetched.
Map<int32_t, List<Ref<RS::MShoreholdLeaderboard>>> C_DataManager::LeaderboardShoreholds =
    NewMap<int32_t, List<Ref<RS::MShoreholdLeaderboard>>>();

C_DataManager::C_DataManager() : SocketI(New<SocketI_DataManager>()), SocketO(New<SocketO_DataManager>()) {}
C_DataManager::~C_DataManager() = default;

void C_DataManager::ReplayOfflineQueue() { DB::SendLocalData2(); }
bool C_DataManager::NoInternet() { return ConfigDataHelper::NoInternet(); }

// The mutex is a function-local static, so it exists on first use whatever the order of static
// initialisation. It is recursive because locked code calls locking queries, as TakeAccount does
// with GetCampaignProcess.
std::recursive_mutex& C_DataManager::StoreLock() {
  static std::recursive_mutex m;
  return m;
}

namespace {
// The id of every weapon of the cached account.
List<int32_t> CachedWeaponIds() {
  // Without an account the result is an empty list rather than null. The ids are copied out under
  // the lock, so the caller can walk them without holding the store.
  List<int32_t> ids = NewList<int32_t>();
  std::lock_guard lock(C_DataManager::StoreLock());
  Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
  if (!account || !account->WeaponInfos) return ids;
  for (const auto& weapon : *account->WeaponInfos)
    if (weapon) ids->push_back(weapon->WeaponID);
  return ids;
}
}  // namespace

// Runs at wake-up and again at each account load; the assignments replace the earlier binding, so
// repeating it adds nothing. At wake-up no account need be cached yet: the weapon ids then come
// back empty and the ticket and ammunition reads give null.
void C_DataManager::InstallAccountReads() {
  ApiAccountReads::Install(&C_DataManager::isNewAccount, &CachedWeaponIds, &C_DataManager::HavePlatitumChest);
  ExtendedPlayerData::AccountReads::TicketData = &C_DataManager::GetTicketData;
  ExtendedPlayerData::AccountReads::AmmoAmount = &C_DataManager::GetAmmoAmount;
  ConfigDataHelper::CheckExistWeapon = VelmorFW::EventDriven::Bind<&C_DataManager::CheckExistWeapon>();
  ConfigDataHelper::CheckExistArmor = VelmorFW::EventDriven::Bind<&C_DataManager::CheckExistArmor>();
  ConfigDataHelper::CheckExistTurret = VelmorFW::EventDriven::Bind<&C_DataManager::CheckExistTurret>();
}

void C_DataManager::OnComponentAwake() {
  InstallAccountReads();
  InstallBattleReports();
}

void C_DataManager::OnComponentDestroy() {
  SelectAccountResponseData = nullptr;
  {
    std::lock_guard lock(StoreLock());
    GetMailPurchaseResponseData = nullptr;
  }
  DropAnswers();
  // From here the account calls that test SocketI answer null, and OnAccountReloaded stops before
  // publishing.
  SocketI = nullptr;
  SocketO = nullptr;
}

// ---- account operations

RecordAnswer<RS::SelectAccountResponseData> C_DataManager::SelectAccount(Ref<RQ::SelectAccountRequestData> reqData) {
  // Whatever comes back replaces the previous answer, including null when the incoming set is
  // gone.
  auto answer = SocketI ? SocketI->SelectAccount.Call(reqData) : nullptr;
  SelectAccountResponseData = answer;
  return answer;
}

// Looks in the cache, takes lock_Account, looks again, and only then asks. Unlike GetAccount it
// keeps any answer it gets, whatever its return code; a null one leaves the cache empty, so the
// next call asks again.
RecordAnswer<RS::GetAccountsResponseData> C_DataManager::GetAccounts(Ref<RQ::GetAccountRequestData> reqData) {
  {
    std::lock_guard lock(StoreLock());
    if (GetAccountsResponseData) return GetAccountsResponseData;
  }
  std::lock_guard fetch(lock_Account);
  {
    // The second look is needed because another thread may have filled the cache while this one
    // waited for lock_Account; without it each waiter would send its own request.
    std::lock_guard lock(StoreLock());
    if (GetAccountsResponseData) return GetAccountsResponseData;
  }
  auto answer = SocketI ? SocketI->GetAccounts.Call(reqData) : nullptr;
  std::lock_guard lock(StoreLock());
  GetAccountsResponseData = answer;
  return answer;
}

// Same double look as GetAccounts, under the same lock_Account, but an answer enters the cache
// only through TakeAccount.
RecordAnswer<RS::GetAccountResponseData> C_DataManager::GetAccount() {
  {
    std::lock_guard lock(StoreLock());
    if (GetAccountResponseData) return GetAccountResponseData;
  }
  // One load at a time: a second caller waits and gets the first one's answer.
  std::lock_guard fetch(lock_Account);
  {
    std::lock_guard lock(StoreLock());
    if (GetAccountResponseData) return GetAccountResponseData;
  }
  RecordAnswer<RS::GetAccountResponseData> answer = SocketI ? SocketI->GetAccount.Call() : nullptr;
  // Only an account is kept: a failed load is answered but not cached, so that the next attempt
  // (the automatic login retries) asks again.
  if (!answer || !answer->Data || !answer->Data->AccountInfo) return answer;
  // lock_Account is still held and is not recursive, so nothing reached from here on this thread
  // may call GetAccounts while its list is uncached. A nested GetAccount is fine: TakeAccount
  // fills the cache first, and the first look returns it.
  TakeAccount(answer);
  return answer;
}

// The caller must have checked that the answer, its Data and its AccountInfo are not null, as both
// callers here do; they are dereferenced without a test. The copying happens in one hold of the
// store, and the refreshes, the hub and the save follow after it is released.
void C_DataManager::TakeAccount(const RecordAnswer<RS::GetAccountResponseData>& answer) {
  {
    std::lock_guard lock(StoreLock());
    // Must come before the player is filled: GetCampaignProcess below reads the progress from this
    // cache, and would otherwise look in the previous account or find none and give 0.
    GetAccountResponseData = answer;
    const Ref<RS::GetAccountResponseData>& account = answer->Data;
    const Ref<CM::AccountInfo>& info = account->AccountInfo;
    Config::FreeAdGoldRemain = info->FreeAdGoldRemain;
    Config::FreeAdRemain = info->FreeAdRemain;
    InstallAccountReads();
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if (player) {
      player->TutStep = info->TutStep;
      player->TotalDayPlay = info->TotalDayPlay;
      player->DoneTurretTut = info->DoneTurretTut;
      player->AccountID = info->AccountID;
      player->CurrentShoreHoldScore = info->ShoreHoldScore;
      player->ShoreHoldScore = info->ShoreHoldScore;
      player->CurrentShoreHoldProgress = GetCampaignProcess(info->ShoreHoldScore);
      player->InitLevel(account);
      player->Convert(account);
    }
    // Changes the cached record itself, so the save and the publishing that follow carry 32 too.
    if (info->BorderId == 0) info->BorderId = 32;
    // The telemetry session carries the account from here on.
    if (player)
      if (Ref<ZTracking> tracking = ZTracking::Instance) tracking->SetAccount(player->AccountID, player->Region);
  }
  // A subscriber's bonuses and the event lists hold from the load on, not from the first screen
  // that fetches them.
  UpdateSub();
  UpdateGameEvent();
  // The realtime hub goes with the server, which an account the device answered because calls are
  // owed does not stand for: the server is there, only behind the device, and the hub connects.
  const bool owedOnline = answer->IsLocal && !ConfigDataHelper::NoInternet() && C_LocalDatabaseManager::CallsOwed();
  // A server answer connects the hub. A device answer connects it only with the network up and
  // calls still owed; offline, or with nothing owed, it does not.
  if (!answer->IsLocal || owedOnline)
    if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->Connect();
  // Has to stay outside the store block above, since the save enters the offline database, which
  // must not be called while this thread holds StoreLock().
  if (!answer->IsLocal) UpdateLocalUserData();
}

void C_DataManager::OnReplayThrough() {
  // The captured pointer keeps the component alive until the load has been handled, even if its
  // scene lets go of it meanwhile. The component must already be owned by a shared pointer for
  // this to work.
  Ref<C_DataManager> self(std::static_pointer_cast<C_DataManager>(shared_from_this()));
  // Calls the incoming set directly because GetAccount would return the cached account, here the
  // device's, without asking.
  Workers::Run([self] {
    return self->SocketI ? self->SocketI->GetAccount.Call() : nullptr;
  }).Then([self](const RecordAnswer<RS::GetAccountResponseData>& answer) { self->OnAccountReloaded(answer); });
}

void C_DataManager::OnAccountReloaded(RecordAnswer<RS::GetAccountResponseData> answer) {
  // Only the server's own account replaces the one the screens show.
  if (!answer || answer->IsLocal || !answer->Data || !answer->Data->AccountInfo) return;
  TakeAccount(answer);
  // The component may have been destroyed while the load ran. The account is cached and saved by
  // then; only the notices are dropped.
  if (!SocketO) return;
  const Ref<RS::GetAccountResponseData>& account = answer->Data;
  // The screens show the account as it now stands; its experience and level are the server's own,
  // so no level-up is claimed for them (the top bar claims one on an experience change).
  SocketO->OnAccountDataChange.Publish(answer);
  // The whole account goes out first, then its parts, with StoreLock() not held by this method, so
  // handlers can call operations that save.
  SocketO->OnCurrencyChanged.Publish(account->AccountInfo->Gold, account->AccountInfo->Cash);
  SocketO->OnWeaponChanged.Publish(account->WeaponInfos);
  SocketO->OnArmorChanged.Publish(account->ArmorInfos);
  SocketO->OnBoosterChanged.Publish(account->BoosterInfos);
  SocketO->OnTurretChanged.Publish(account->TurretInfos);
  SocketO->OnSupporterChanged.Publish(account->SupporterInfos);
  SocketO->OnAccessoryChanged.Publish(account->AccessoryInfos);
}

// ---- account queries

bool C_DataManager::AccountDataNull() const {
  std::lock_guard lock(StoreLock());
  return !GetAccountResponseData || !GetAccountResponseData->Data || !GetAccountResponseData->Data->AccountInfo;
}

// Hands out the cached record, not a copy: hold StoreLock() for as long as its fields are read, as
// CachedWeaponIds does.
Ref<RS::GetAccountResponseData> C_DataManager::GetAccountData() {
  std::lock_guard lock(StoreLock());
  return GetAccountResponseData ? GetAccountResponseData->Data : nullptr;
}

List<Ref<CM::TicketInfo>> C_DataManager::GetTicketData() {
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data) return nullptr;
  return GetBackpackItemsResponseData->Data->TicketInfos;
}

// Looks the score up as a key, not as a threshold: with Progress {1: 20, 2: 5}, score 2 gives 5
// and score 3 gives 0.
int32_t C_DataManager::GetCampaignProcess(int32_t score) {
  std::lock_guard lock(StoreLock());
  if (!GetAccountResponseData || !GetAccountResponseData->Data || !GetAccountResponseData->Data->AccountInfo) return 0;
  const Map<int32_t, int32_t>& progress = GetAccountResponseData->Data->AccountInfo->Progress;
  if (!progress) return 0;
  const int32_t* stages = progress->Find(score);
  return stages ? *stages : 0;
}

// A chest id missing from the map counts as 0, the same as no account or no map.
int32_t C_DataManager::GetOpenBattleChestAmount(int32_t battleChestId) const {
  std::lock_guard lock(StoreLock());
  if (!GetAccountResponseData || !GetAccountResponseData->Data || !GetAccountResponseData->Data->AccountInfo) return 0;
  const Map<int32_t, int32_t>& opened = GetAccountResponseData->Data->AccountInfo->OpenBattleChest;
  if (!opened) return 0;
  const int32_t* amount = opened->Find(battleChestId);
  return amount ? *amount : 0;
}

// Null means no account, no weapon list or a weapon not owned, so callers must test it before
// looking up an amount.
Map<int32_t, int32_t> C_DataManager::GetAmmoAmount(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  if (!GetAccountResponseData || !GetAccountResponseData->Data || !GetAccountResponseData->Data->WeaponInfos)
    return nullptr;
  for (const Ref<CM::WeaponInfo>& w : *GetAccountResponseData->Data->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w->AmmoAmount;
  return nullptr;
}

// One listed account gives true, two give false, and a list that is present but empty also gives
// false.
bool C_DataManager::isNewAccount() {
  std::lock_guard lock(StoreLock());
  if (!GetAccountsResponseData || !GetAccountsResponseData->Data || !GetAccountsResponseData->Data->UserInfos)
    return true;
  return GetAccountsResponseData->Data->UserInfos->size() == 1;
}

// ---- save hooks

namespace {
// The cache is taken by reference so that it is read under the lock, not at the call. The record
// is picked up there and saved after the lock is released, which keeps the offline database out of
// the store's hold. An empty cache saves nothing, but a cached answer without Data passes a null
// record on to the save.
template <class R, class SaveFn>
void Hook(const Answer<Ref<R>>& cache, SaveFn save) {
  Ref<R> record;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    if (!cache) return;
    record = cache->Data;
  }
  save(record);
}
}  // namespace

void C_DataManager::UpdateLocalUserData() {
  Hook(GetAccountResponseData, [](auto r) { DB::SaveUserData(r, true); });
}
void C_DataManager::UpdateLocalEnergyData() {
  Hook(GetEnergyResponseData, [](auto r) { DB::SaveEnergyData(r, true); });
}
void C_DataManager::UpdateLocalProcessData() {
  Hook(GetShoreholdProcessResponseData, [](auto r) { DB::SaveProcessData(r, true); });
}
void C_DataManager::UpdateLocalBackpackData() {
  Hook(GetBackpackItemsResponseData, [](auto r) { DB::SaveBackpackData(r); });
}
void C_DataManager::UpdateLocalDailyGiftData() {
  Hook(GetDailyGiftResponseData, [](auto r) { DB::SaveDailyGiftData(r, true); });
}
void C_DataManager::UpdateLocalRankInfoData() {
  Hook(GetShoreholdRankInfoResponseData, [](auto r) { DB::SaveRankInfoData(r, true); });
}
void C_DataManager::UpdateLocalBattleChestData() {
  Hook(GetBattleChestResponseData, [](auto r) { DB::SaveBattleChestData(r); });
}
void C_DataManager::UpdateLocalDefeatData() {
  Hook(GetDefeatStatisticsResponseData, [](auto r) { DB::SaveDefeatStatisticsData(r, true); });
}

// Each set bit runs its own hook, so Energy | Account writes two files and 0 writes none. The
// hooks lock the store one at a time: call this without holding it, and expect that another thread
// may change a cache between two files.
void C_DataManager::Save(uint16_t saves) {
  if (saves & DataSaves::Energy) UpdateLocalEnergyData();
  if (saves & DataSaves::Process) UpdateLocalProcessData();
  if (saves & DataSaves::Backpack) UpdateLocalBackpackData();
  if (saves & DataSaves::DailyGift) UpdateLocalDailyGiftData();
  if (saves & DataSaves::RankInfo) UpdateLocalRankInfoData();
  if (saves & DataSaves::BattleChest) UpdateLocalBattleChestData();
  if (saves & DataSaves::Defeat) UpdateLocalDefeatData();
  if (saves & DataSaves::Account) UpdateLocalUserData();
}

// ---- clear

void C_DataManager::ClearStaticData() {
  // One hold covers all the rows, so no reader under the lock sees some caches dropped and others
  // not. Code that already holds a record keeps it alive through its own reference.
  std::lock_guard lock(StoreLock());
  // clang-format off
#define SHOREHOLD_DM_CACHE(type, name, cleared) if (cleared) name = nullptr;
#include "services/data/DataManagerCaches.inl"
#undef SHOREHOLD_DM_CACHE
  // clang-format on
}

// Takes every cache row whatever its cleared mark, unlike ClearStaticData.
void C_DataManager::ResetForTests() {
  std::lock_guard lock(StoreLock());
  // clang-format off
#define SHOREHOLD_DM_CACHE(type, name, cleared) name = nullptr;
#include "services/data/DataManagerCaches.inl"
#undef SHOREHOLD_DM_CACHE
  // clang-format on
  PiggyBankEvent = nullptr;
  // This answer, the event detail and the map leaderboards are defined outside the cache rows, so
  // the include above does not reach them. A new static kept outside the rows needs its own line
  // here.
  AdRewardFreeResponseData = nullptr;
  // Replaced by a new empty map, since null would differ from the state at start-up.
  LeaderboardShoreholds = NewMap<int32_t, List<Ref<RS::MShoreholdLeaderboard>>>();
}

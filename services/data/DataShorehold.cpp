// The main mode: map leaderboards and run uploads, progress, rank information and defeats, the
// claims, the progress reset, the battle-result updates of the caches and the battle-chest grant.
#include <algorithm>
#include <exception>

#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;
using DB = C_LocalDatabaseManager;
using Board = List<Ref<RS::MShoreholdLeaderboard>>;

namespace {

// Gives null when either the record or its Data is missing. It takes no lock, so callers must hold
// the store and test the result.
Ref<RS::GetShoreholdProcessResponseData> Progress() {
  return DM::GetShoreholdProcessResponseData ? DM::GetShoreholdProcessResponseData->Data : nullptr;
}

// Fixed placeholder rows for a board that the server left empty.
constexpr const char* kPlaceholderNames[5] = {"Harbor Fox", "Iron Gull", "Red Tide", "Stone Pier", "Grey Wake"};
// Names and regions are paired by index, so both arrays must keep the same length and order.
constexpr const char* kPlaceholderRegions[5] = {"Vietnam", "South Korea", "Turkey", "Azerbaijan", "Kazakhstan"};

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> LocalBoard(Board rows) {
  auto answer = New<HttpResponse<Ref<RS::GetLeaderBoardShoreholdResponseData>>>();
  answer->ReturnCode = ReturnCode::OK;
  answer->Data = New<RS::GetLeaderBoardShoreholdResponseData>();
  answer->Data->Leaderboards = rows;
  return answer;
}

// Only the rows decide, not the return code: a null answer, one without Data and one with an empty
// list all lead to placeholder rows.
bool HasRows(const RecordAnswer<RS::GetLeaderBoardShoreholdResponseData>& a) {
  return a && a->Data && a->Data->Leaderboards && !a->Data->Leaderboards->empty();
}

// More rounds first; then the longer time; then the longer name (round not 0) or region.
void SortBoard(const Board& list) {
  // For map 2 the placeholder times are 58, 83, 83, 83 and 58, all in round 3. The 83s come first,
  // ordered by name length: Stone Pier (10), Iron Gull (9), Red Tide (8); then Harbor Fox (10) and
  // Grey Wake (9). Full ties keep their order, because the sort is stable.
  std::stable_sort(list->begin(), list->end(), [](const auto& y, const auto& x) {
    // Null rows go last. Two nulls compare as equal, which keeps the ordering valid for the sort.
    if (!y || !x) return static_cast<bool>(y) && !x;
    if (y->Round != x->Round) return y->Round > x->Round;
    if (y->Time != x->Time) return y->Time > x->Time;
    if (y->Round != 0) return y->Name.ValueOr("").size() > x->Name.ValueOr("").size();
    return y->Region.ValueOr("").size() > x->Region.ValueOr("").size();
  });
}

template <class V>
V Lookup(const Map<int32_t, V>& map, int32_t key, V fallback) {
  // A missing map and a missing key both give the fallback, so callers need not create maps just
  // to read them.
  if (!map) return fallback;
  const V* v = map->Find(key);
  return v ? *v : fallback;
}

// Overwrites whatever is stored under the key, unlike ClaimOnce, which leaves a flag that is
// already true.
template <class V>
void Flag(Map<int32_t, V>& map, int32_t key, V value) {
  if (!map) map = NewMap<int32_t, V>();
  map->Set(key, value);
}

// A fetch of a main-mode record: from the offline database without network, else from the
// server; a server answer is kept by the offline database too.
template <class R, class Local, class Call, class Keep>
RecordAnswer<R> FetchProgress(RecordAnswer<R>& cache, Local local, Call call, Keep keep) {
  // The offline store and this class's store are locked one after the other, never together, so
  // this path sets up no lock order between them.
  if (ConfigDataHelper::NoInternet()) {
    auto answer = New<HttpResponse<Ref<R>>>();
    answer->ReturnCode = ReturnCode::OK;
    // Marks the record as coming from the device. GetDefeatStatistics tests this flag to decide
    // whether to ask again.
    answer->IsLocal = true;
    {
      std::lock_guard lock(DB::StoreLock());
      answer->Data = local();
    }
    std::lock_guard lock(DM::StoreLock());
    return cache = answer;
  }
  // The call and the saving that follows run with neither store locked by this function, so a slow
  // server does not block readers of the cache. Only an answer from the server that has Data is
  // saved.
  RecordAnswer<R> answer = call();
  if (answer && !answer->IsLocal && answer->Data) keep(answer->Data);
  // The cache takes the answer even when it is null, which leaves it empty so that a later call
  // tries again.
  std::lock_guard lock(DM::StoreLock());
  return cache = answer;
}

}  // namespace

// ---- map leaderboards

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_DataManager::GetLeaderBoardShorehold(int32_t shoreholdId) {
  DB::SendLocalData2();
  RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> answer = C_ApiManager::GetLeaderboardShorehold(shoreholdId);
  if (!HasRows(answer)) {
    auto rows = NewList<Ref<RS::MShoreholdLeaderboard>>();
    for (int i = 0; i < 5; ++i) {
      // Map 3 gives 10 * 3 + 38 = 68 for the first and last rows and 10 * 3 + 63 = 93 for the
      // three between.
      int32_t time = 10 * shoreholdId + ((i == 0 || i == 4) ? 38 : 63);
      rows->push_back(New<RS::MShoreholdLeaderboard>(kPlaceholderNames[i], kPlaceholderRegions[i], 3, time));
    }
    answer = LocalBoard(rows);
  }
  std::lock_guard lock(StoreLock());
  GetLeaderBoardShoreholdResponseData = answer;
  // Data needs no null check here: either HasRows has confirmed it or LocalBoard has just made it.
  // Keeping the rows by map id lets UpdateLeaderBoardShorehold compare later runs with them.
  LeaderboardShoreholds->Set(shoreholdId, answer->Data->Leaderboards);
  return answer;
}

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_DataManager::GetLeaderBoardShoreholdRank(int32_t score) {
  DB::SendLocalData2();
  RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> answer = C_ApiManager::GetLeaderboardShoreholdRank(score);
  if (!HasRows(answer)) {
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    auto rows = NewList<Ref<RS::MShoreholdLeaderboard>>();
    // The player takes the place of placeholder 0, in round 1 with time 1800; without a player
    // record the name and region are default strings.
    rows->push_back(
        New<RS::MShoreholdLeaderboard>(player ? player->AccountName : Str(), player ? player->Region : Str(), 1, 1800));
    const int32_t times[4] = {1300, 1200, 1100, 1000};
    // Starts at 1 because row 0 is the player's. The round is i + 1 and the time is times[i - 1],
    // so i = 1 gives round 2 with 1300 and i = 4 gives round 5 with 1000.
    for (int i = 1; i < 5; ++i)
      rows->push_back(
          New<RS::MShoreholdLeaderboard>(kPlaceholderNames[i], kPlaceholderRegions[i], i + 1, times[i - 1]));
    answer = LocalBoard(rows);
  }
  std::lock_guard lock(StoreLock());
  // Shares this field with the map boards, so it holds whichever board was asked for last. The
  // rows are not entered under a map id, because this board belongs to a score.
  GetLeaderBoardShoreholdResponseData = answer;
  return answer;
}

// Works in three steps: decide under the lock whether the run is worth sending, upload with the
// store released, then merge the run into the cached board under the lock again. The request
// itself may be changed, since its Star can be set to 0.
Board C_DataManager::UpdateLeaderBoardShorehold(Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  DB::SendLocalData2();
  if (!reqData) return nullptr;
  int32_t id = reqData->ShoreHoldId;
  // Stays true when no board is cached for the map, as there is then nothing to compare the run
  // with.
  bool better = true;
  bool send;
  {
    std::lock_guard lock(StoreLock());
    if (const Board* found = LeaderboardShoreholds->Find(id); found && *found) {
      const Board& list = *found;
      Ref<RS::MShoreholdLeaderboard> reference;
      // On a board of five or more, the fifth row is the one to beat. On a shorter one the run
      // competes only with the player's own row, found by name, and without such a row it counts
      // as better.
      if (list->size() >= 5) {
        reference = (*list)[4];
      } else {
        for (const auto& row : *list)
          if (row && row->Name == reqData->Name) {
            reference = row;
            break;
          }
      }
      // A higher round wins, and within the same round the shorter time. Against round 5 in 120,
      // round 5 in 110 is better, round 5 in 130 is not, and round 6 is better at any time.
      better = !reference || reference->Round < reqData->Round ||
               (reference->Round == reqData->Round && reqData->Time < reference->Time);
    }
    // A run without stars leaves the cached progress alone; it can still be uploaded for its round
    // or time.
    if (reqData->Star != 0) {
      if (!GetShoreholdProcessResponseData)
        GetShoreholdProcessResponseData = New<HttpResponse<Ref<RS::GetShoreholdProcessResponseData>>>();
      if (!GetShoreholdProcessResponseData->Data)
        GetShoreholdProcessResponseData->Data = New<RS::GetShoreholdProcessResponseData>();
      Ref<RS::GetShoreholdProcessResponseData> p = Progress();
      if (!p->Process) p->Process = NewMap<int32_t, int32_t>();
      if (!p->Star) p->Star = NewMap<int32_t, int32_t>();
      if (!p->StarPos) p->StarPos = NewMap<int32_t, Array<int32_t>>();
      if (!p->ClaimStar) p->ClaimStar = NewMap<int32_t, bool>();
      if (!p->ClaimBoss) p->ClaimBoss = NewMap<int32_t, bool>();
      // An upload never carries fewer stars than are known.
      if (const int32_t* known = p->Star->Find(id); known && *known > reqData->Star) reqData->Star = 0;
      if (reqData->Star != 0) {
        if (int32_t* known = p->Star->Find(id)) {
          if (reqData->Star > *known) *known = reqData->Star;
          // Set for an equal count too, so the positions are those of the latest run that matched
          // or beat the known stars.
          p->StarPos->Set(id, reqData->StarPos);
        } else {
          p->Star->Add(id, reqData->Star);
          p->StarPos->Set(id, reqData->StarPos);
        }
      }
    }
    // New or equalled stars are worth an upload even when the run does not improve the board.
    send = better || reqData->Star != 0;
  }
  if (send) {
    auto answer = C_ApiManager::UpdateLeaderBoardShorehold(reqData);
    Ref<RS::GetShoreholdProcessResponseData> progress;
    {
      std::lock_guard lock(StoreLock());
      UpdateLeaderBoardShoreholdResponseData = answer;
      progress = Progress();
    }
    // The offline database is given the progress only after an answer from the server, and outside
    // the locked block above.
    if (answer && !answer->IsLocal && progress) DB::SaveProcessData(progress, false);
    std::lock_guard lock(StoreLock());
    // Looked up again because the store was free during the upload and the board may have been
    // replaced or removed meanwhile.
    if (const Board* found = LeaderboardShoreholds->Find(id); found && *found) {
      const Board& list = *found;
      Ref<RS::MShoreholdLeaderboard> own;
      for (const auto& row : *list)
        if (row && row->Name == reqData->Name) {
          own = row;
          break;
        }
      // The player has at most one row updated: a better run changes it in place and a worse one
      // leaves it as it was.
      if (own) {
        if (reqData->Round > own->Round) {
          own->Round = reqData->Round;
          own->Time = reqData->Time;
        } else if (reqData->Round == own->Round && reqData->Time < own->Time) {
          own->Time = reqData->Time;
        }
      } else {
        const Ref<RS::MShoreholdLeaderboard> last = list->empty() ? nullptr : list->back();
        // For a player not yet on the board, the run must beat the last row, unless the board is
        // empty.
        if (!last || reqData->Round > last->Round || (reqData->Round == last->Round && reqData->Time < last->Time)) {
          // Removes the fifth row before the new one is appended, so a board of five stays at
          // five. The new row goes to the end and SortBoard below moves it to its place.
          if (list->size() > 4) list->erase(list->begin() + 4);
          list->push_back(
              New<RS::MShoreholdLeaderboard>(reqData->Name, reqData->Region, reqData->Round, reqData->Time));
        }
      }
    } else {
      LeaderboardShoreholds->Set(id, NewList<Ref<RS::MShoreholdLeaderboard>>({New<RS::MShoreholdLeaderboard>(
                                         reqData->Name, reqData->Region, reqData->Round, reqData->Time)}));
    }
  }
  std::lock_guard lock(StoreLock());
  const Board* found = LeaderboardShoreholds->Find(id);
  Board list = found ? *found : nullptr;
  // Sorted on every call that finds a board, including those that sent nothing, so the caller gets
  // ordered rows.
  if (list) SortBoard(list);
  return list;
}

// ---- progress, rank information, defeats

RecordAnswer<RS::GetShoreholdProcessResponseData> C_DataManager::GetShoreholdProcess() {
  DB::SendLocalData2();
  bool fetch;
  {
    std::lock_guard lock(StoreLock());
    // Only the decision is made under this lock. FetchProgress does its own locking, so the store
    // is released before it is called.
    fetch = !GetShoreholdProcessResponseData;
  }
  if (fetch)
    FetchProgress(
        GetShoreholdProcessResponseData, [] { return DB::NeedProcess(); },
        [&] { return SocketI ? SocketI->GetShoreholdProcess.Call() : nullptr; },
        [](const auto& data) { DB::SaveProcessData(data, false); });
  std::lock_guard lock(StoreLock());
  // Fills in the maps that an answer may lack, for a cached record as well as a new one. The claim
  // maps may still be null, which Lookup accepts.
  if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) {
    if (!p->Process) p->Process = NewMap<int32_t, int32_t>();
    if (!p->Star) p->Star = NewMap<int32_t, int32_t>();
    if (!p->StarPos) p->StarPos = NewMap<int32_t, Array<int32_t>>();
  }
  return GetShoreholdProcessResponseData;
}

RecordAnswer<RS::GetShoreholdRankInfoResponseData> C_DataManager::GetShoreholdRankInfo() {
  DB::SendLocalData2();
  {
    std::lock_guard lock(StoreLock());
    // A cached record is returned whether it is local or from the server, unlike in
    // GetDefeatStatistics, where a local one is fetched again.
    if (GetShoreholdRankInfoResponseData) return GetShoreholdRankInfoResponseData;
  }
  return FetchProgress(
      GetShoreholdRankInfoResponseData, [] { return DB::NeedRankInfo(); },
      [&] { return SocketI ? SocketI->GetShoreholdRankInfo.Call() : nullptr; },
      [](const auto& data) { DB::SaveRankInfoData(data, false); });
}

RecordAnswer<RS::GetDefeatStatisticsResponseData> C_DataManager::GetDefeatStatistics() {
  DB::SendLocalData2();
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::AccountInfo> info = CachedInfo();
    // A local record is good enough to count defeats offline but is replaced at the next chance.
    bool wanted = !GetDefeatStatisticsResponseData || GetDefeatStatisticsResponseData->IsLocal;
    // Once DoneTurretTut is set, nothing more is fetched and the cached record is returned as it
    // is, which can be null. If the account information is missing, the fetch goes ahead.
    if (!wanted || (info && info->DoneTurretTut)) return GetDefeatStatisticsResponseData;
  }
  return FetchProgress(
      GetDefeatStatisticsResponseData, [] { return DB::NeedDefeat(); },
      [&] { return SocketI ? SocketI->GetDefeatStatistics.Call() : nullptr; },
      [](const auto& data) { DB::SaveDefeatStatisticsData(data, false); });
}

// ---- claims and the progress reset

namespace {
template <class Call, class Apply>
RecordAnswer<RS::ClaimRewardsResponseData> Claim(Call call, Apply apply) {
  // The shared frame of the claim requests: the apply step runs with the store held, as Progress
  // requires, and is skipped when no progress is cached.
  return DM::Request({DM::ApplyLock::Store, DataSaves::Process}, call, [&](const auto&) {
    if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) apply(p);
  });
}

void ClaimOnce(Map<int32_t, bool>& flags, int32_t mapId) {
  if (!flags) flags = NewMap<int32_t, bool>();
  // A stored false counts as unclaimed and becomes true; a flag that is already true is not
  // written again.
  if (Lookup(flags, mapId, false)) return;
  flags->Set(mapId, true);
}
}  // namespace

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ShoreholdClaimDownload(
    Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return Claim([&] { return SocketI ? SocketI->ShoreholdClaimDownload.Call(reqData) : nullptr; },
               [&](const Ref<RS::GetShoreholdProcessResponseData>& p) {
                 if (!p->ClaimDownload) p->ClaimDownload = NewMap<int32_t, int32_t>();
                 // The stored type can go from 1 to 2, but a value above 1 is final: after 2, a
                 // claim of type 1 changes nothing.
                 if (!reqData || Lookup(p->ClaimDownload, reqData->MapId, 0) > 1) return;
                 p->ClaimDownload->Set(reqData->MapId, reqData->Type);
               });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ShoreholdClaimBoss(
    Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return Claim([&] { return SocketI ? SocketI->ShoreholdClaimBoss.Call(reqData) : nullptr; },
               [&](const Ref<RS::GetShoreholdProcessResponseData>& p) {
                 // A null request is still handed to the call, but no flag is set for it.
                 if (reqData) ClaimOnce(p->ClaimBoss, reqData->MapId);
               });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ShoreholdClaimId(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return Claim([&] { return SocketI ? SocketI->ShoreholdClaimId.Call(reqData) : nullptr; },
               [&](const Ref<RS::GetShoreholdProcessResponseData>& p) {
                 if (reqData) ClaimOnce(p->ClaimShoreholdId, reqData->MapId);
               });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ShoreholdClaimStar(
    Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return Claim([&] { return SocketI ? SocketI->ShoreholdClaimStar.Call(reqData) : nullptr; },
               [&](const Ref<RS::GetShoreholdProcessResponseData>& p) {
                 if (reqData) ClaimOnce(p->ClaimStar, reqData->MapId);
               });
}

// Resets progress in each place it is held: the cached account, the live player record and the
// cached progress. All three change under one hold of the store, so no reader that takes the lock
// sees a half-finished reset.
CodeAnswer C_DataManager::UpdateProcessAccount(Ref<RQ::UpdateProcessAccountRequestData> requestData) {
  return UpdateProcessAccountResponseData = Request(
             {ApplyLock::Store, DataSaves::Account, false},
             [&] { return SocketI ? SocketI->UpdateProcessAccount.Call(requestData) : nullptr; },
             [&](const CodeAnswer&) {
               if (Ref<CM::AccountInfo> info = CachedInfo()) {
                 info->ShoreHoldScore = 0;
                 // Dropped rather than cleared; UpdateShoreHoldScore and IsRePlay create the map
                 // again when they need it.
                 info->Progress = nullptr;
               }
               if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
                 player->CurrentShoreHoldScore = 0;
                 player->ShoreHoldScore = 0;
               }
               if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) {
                 // The maps are emptied but kept. ClaimDownload and ClaimShoreholdId are not among
                 // them, so those claims outlast the reset.
                 if (p->Process) p->Process->Clear();
                 if (p->Star) p->Star->Clear();
                 if (p->StarPos) p->StarPos->Clear();
                 if (p->ClaimStar) p->ClaimStar->Clear();
                 if (p->ClaimBoss) p->ClaimBoss->Clear();
               }
               // Published last, so that listeners find the values already reset.
               if (SocketO) SocketO->OnAccountLevelChange.Publish();
             });
}

// ---- star and claim queries

int32_t C_DataManager::GetCurrentShoreHoldStar(int32_t shoreholdId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  return p ? Lookup(p->Star, shoreholdId, 0) : 0;
}

// Reads ten ids under a single lock, so the row is consistent. A firstId of 11 covers 11 to 20,
// and ids without stars, or a missing progress record, give 0.
std::array<int32_t, 10> C_DataManager::GetShoreHoldStarRow(int32_t firstId) {
  std::array<int32_t, 10> row{};
  std::lock_guard lock(StoreLock());
  if (Ref<RS::GetShoreholdProcessResponseData> p = Progress())
    for (size_t i = 0; i < row.size(); ++i) row[i] = Lookup(p->Star, firstId + static_cast<int32_t>(i), 0);
  return row;
}

int32_t C_DataManager::GetToTalStarZD(int32_t shoreHoldMode) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  if (!p) return 0;
  int32_t total = 0;
  // Mode 2 sums ids 21 to 29. Both bounds are included, while 20 and 30 are left out.
  for (int32_t k = 10 * shoreHoldMode + 1; k <= 10 * shoreHoldMode + 9; ++k) total += Lookup(p->Star, k, 0);
  return total;
}

Array<int32_t> C_DataManager::GetCurrentShoreHoldStarPos(int32_t shoreholdId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  Array<int32_t> pos = p ? Lookup(p->StarPos, shoreholdId, Array<int32_t>()) : nullptr;
  // A missing progress record, a missing entry and a stored null all end as an empty array, so
  // callers can loop over the result without a check.
  return pos ? pos : NewArray<int32_t>();
}

bool C_DataManager::GetClaimStarReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  return p && Lookup(p->ClaimStar, EpisodeId, false);
}

bool C_DataManager::GetClaimBossReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  return p && Lookup(p->ClaimBoss, EpisodeId, false);
}

bool C_DataManager::GetClaimDownloadMapReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  // True for the stored value 1 only: both an absent entry and the final value 2 give false.
  return p && Lookup(p->ClaimDownload, EpisodeId, 0) == 1;
}

bool C_DataManager::GetActiveClaimDownloadMapReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  // No entry means the reward is still open, so the result is true for no entry and for 1, and
  // false once 2 is stored.
  if (!p || !p->ClaimDownload || !p->ClaimDownload->ContainsKey(EpisodeId)) return true;
  return p->ClaimDownload->Get(EpisodeId) != 2;
}

bool C_DataManager::IsMaxShowTurretTut(int32_t shoreholdId) {
  std::lock_guard lock(StoreLock());
  if (!GetDefeatStatisticsResponseData || !GetDefeatStatisticsResponseData->Data) return false;
  const Map<int32_t, int32_t>& defeats = GetDefeatStatisticsResponseData->Data->Data;
  if (!defeats || !defeats->ContainsKey(shoreholdId)) return false;
  // The limit itself counts as reached: with a limit of 3, two defeats give false and three give
  // true. Without statistics for the map the answer is false.
  return defeats->Get(shoreholdId) >= ConfigDataHelper::GetMaxShowTurretTut();
}

void C_DataManager::SetClaimStarReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  // Changes only the cached flag and sends nothing, unlike ShoreholdClaimStar. Without cached
  // progress the call has no effect.
  if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) Flag(p->ClaimStar, EpisodeId, true);
}

void C_DataManager::SetClaimBossReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) Flag(p->ClaimBoss, EpisodeId, true);
}

void C_DataManager::SetClaimDownloadMapReward(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  // Stores 2, after which both GetClaimDownloadMapReward and GetActiveClaimDownloadMapReward
  // return false for this id.
  if (Ref<RS::GetShoreholdProcessResponseData> p = Progress()) Flag(p->ClaimDownload, EpisodeId, 2);
}

// ---- battle-result updates

void C_DataManager::UpdateBattleResult(int32_t exp, int32_t cashDrop, int32_t cash, int32_t gold,
                                       int32_t HealthKitCount, int32_t FinderCount, int32_t BandageCount,
                                       int32_t rankPoint, int32_t) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->AccountInfo) return;
  const Ref<CM::AccountInfo>& info = account->AccountInfo;
  info->Exp += exp;
  info->Cash += cash;
  info->Cash += cashDrop;
  // Clamped after both amounts are added: 100 with cash -150 and cashDrop 30 comes to -20 and is
  // stored as 0.
  if (info->Cash < 0) info->Cash = 0;
  // Unlike cash, gold is subtracted, so callers pass the amount spent as a positive number.
  info->Gold -= gold;
  if (info->Rank) info->Rank->RankPoint += rankPoint;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player) {
    // The tutorial step is taken over only from a tutorial battle, so other battles leave the
    // account's step unchanged.
    if (player->IsTutorialMode()) info->TutStep = player->TutStep;
    (player->IsPVEMode() ? player->FarmCashRemainPVE : player->FarmCashRemain) -= cashDrop;
  }
  if (!account->BoosterInfos) return;
  // The counts are final amounts, not differences. A booster type that is not in the list is not
  // added.
  auto set = [&](CE::BoosterType type, int32_t amount) {
    for (const auto& b : *account->BoosterInfos)
      if (b && b->BoosterType == type) {
        b->Amount = amount;
        return;
      }
  };
  set(CE::BoosterType::HealthKit, HealthKitCount);
  set(CE::BoosterType::Finder, FinderCount);
  set(CE::BoosterType::Bandage, BandageCount);
}

void C_DataManager::UpdatCashAndGold(int64_t cash, int64_t gold) {
  std::lock_guard lock(StoreLock());
  if (Ref<CM::AccountInfo> info = CachedInfo()) {
    // Replaces both balances outright, where UpdateBattleResult adds to and subtracts from them.
    info->Cash = cash;
    info->Gold = gold;
  }
}

void C_DataManager::UpdatEnergy(int32_t energy, DateTime) {
  // The value -1 means that there is no new energy amount, so the cache is left as it is.
  if (energy == -1) return;
  std::lock_guard lock(StoreLock());
  // Creates the record when no energy was fetched yet, so the amount is not lost. No energy event
  // is published here, so screens are not told by this call.
  if (!GetEnergyResponseData) GetEnergyResponseData = New<HttpResponse<Ref<RS::GetEnergyResponseData>>>();
  if (!GetEnergyResponseData->Data) GetEnergyResponseData->Data = New<RS::GetEnergyResponseData>();
  GetEnergyResponseData->Data->Amount = energy;
  if (Config::PlayerData) Config::PlayerData->Energy = energy;
}

void C_DataManager::UpdateFamer(Ref<CM::FarmRemain> cash, Ref<CM::FarmRemain> healthKit, Ref<CM::FarmRemain> finder,
                                Ref<CM::FarmRemain> bandage, Ref<CM::FarmRemain> rocket, Ref<CM::FarmRemain> grenade) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  info->FarmCash = cash;
  info->FarmHealthKit = healthKit;
  info->FarmFinder = finder;
  info->FarmBandage = bandage;
  info->FarmRocket = rocket;
  info->FarmGrenade = grenade;
  // Each call uses up one end-of-game ad, stopping at zero: 1 becomes 0 and 0 stays 0.
  info->FreeEndGameAdRemain = std::max(0, info->FreeEndGameAdRemain - 1);
}

void C_DataManager::UpdateTicket(List<int32_t> spendTicket) {
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data ||
      !GetBackpackItemsResponseData->Data->TicketInfos)
    return;
  for (const auto& t : *GetBackpackItemsResponseData->Data->TicketInfos) {
    // Skipping tickets with nothing left also keeps the subtraction below from going under zero.
    if (!t || t->State != CE::TicketState::Equipped || t->Amount <= 0) continue;
    Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(t->Id);
    if (!ticket) continue;
    bool spent = spendTicket && std::find(spendTicket->begin(), spendTicket->end(), t->Id) != spendTicket->end();
    // Equipped tickets lose one per call by default. A ticket that is both a reward ticket and a
    // shorehold ticket is the exception: it loses one only if its id is in spendTicket, and a null
    // list means that none was spent.
    if (ticket->IsRewardTicket() && ticket->IsShoreholdTicket() && !spent) continue;
    t->Amount -= 1;
  }
}

void C_DataManager::UpdateMaterial(Array<int32_t> materials) {
  if (!materials) return;
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData) {
    GetBackpackItemsResponseData = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    // Marked local so that GetBackpackItems replaces this stand-alone record with the server's as
    // soon as there is internet.
    GetBackpackItemsResponseData->IsLocal = true;
  }
  auto& data = GetBackpackItemsResponseData->Data;
  if (!data) data = New<RS::GetBackpackItemsResponseData>();
  if (!data->MaterialInfos) data->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  if (!data->TicketInfos) data->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  for (size_t i = 0; i < materials->size(); ++i) {
    int32_t value = (*materials)[i];
    if (value <= 0) continue;
    // The array index plus one is the material id, so {0, 5, 2} adds 5 to material 2 and 2 to
    // material 3 and skips material 1.
    int32_t id = static_cast<int32_t>(i) + 1;
    auto it = std::find_if(data->MaterialInfos->begin(), data->MaterialInfos->end(),
                           [&](const auto& m) { return m && m->Id == id; });
    if (it != data->MaterialInfos->end()) {
      (*it)->Amount += value;
    } else {
      auto m = New<CM::MaterialInfo>();
      m->Id = id;
      m->Amount = value;
      data->MaterialInfos->push_back(m);
    }
  }
}

void C_DataManager::UpdateDefeat(int32_t shoreholdId) {
  // A run whose menus never asked for the statistics counts on from the device's saved ones (the
  // server's last answer or the device's own count), not from none, or every run would count its
  // first defeat again.
  bool cached;
  {
    std::lock_guard lock(StoreLock());
    cached = GetDefeatStatisticsResponseData != nullptr;
  }
  Ref<RS::GetDefeatStatisticsResponseData> saved;
  if (!cached) {
    // The offline database is read under its own lock, which is released before this class's store
    // is taken, so the two are not held together.
    std::lock_guard lock(DB::StoreLock());
    saved = DB::NeedDefeat();
  }
  std::lock_guard lock(StoreLock());
  // Checked again because the store was free in between and another thread may have cached the
  // statistics, which then take precedence over the saved ones.
  if (!GetDefeatStatisticsResponseData) {
    GetDefeatStatisticsResponseData = New<HttpResponse<Ref<RS::GetDefeatStatisticsResponseData>>>();
    // The local mark makes GetDefeatStatistics ask the server again later, as long as
    // DoneTurretTut is not set.
    GetDefeatStatisticsResponseData->IsLocal = true;
    GetDefeatStatisticsResponseData->Data = saved;
  }
  auto& data = GetDefeatStatisticsResponseData->Data;
  // The database may have had nothing saved, in which case counting starts from an empty map.
  if (!data) data = New<RS::GetDefeatStatisticsResponseData>();
  if (!data->Data) data->Data = NewMap<int32_t, int32_t>();
  if (int32_t* count = data->Data->Find(shoreholdId))
    *count += 1;
  else
    data->Data->Add(shoreholdId, 1);
}

// Records a finished stage and returns true when all stages of the map that belongs to the given
// score are cleared. Without account information or a player record nothing changes and the result
// is false.
bool C_DataManager::UpdateShoreHoldScore(int32_t shoreHoldScore) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!info || !player) return false;
  info->ShoreHoldScore = shoreHoldScore;
  if (!info->Progress) info->Progress = NewMap<int32_t, int32_t>();
  int32_t map = player->CurrentShoreHoldScore;
  if (int32_t* stages = info->Progress->Find(map)) {
    // Only the furthest stage counts. With 3 stages cleared, finishing at progress 3 makes it 4,
    // while replaying progress 1 leaves it at 3.
    if (player->CurrentShoreHoldProgress >= *stages) *stages += 1;
  } else {
    info->Progress->Add(map, 1);
  }
  Ref<CM::ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldConfigByScore(info->ShoreHoldScore);
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels) return false;
  const int32_t* cleared = info->Progress->Find(config->FightConfig->Score);
  // A map of 10 fight levels is complete at 10 cleared stages; with 9 the function ends here with
  // false.
  if (!cleared || *cleared < static_cast<int32_t>(config->FightConfig->FightLevels->size())) return false;
  // The score moves on only when the given score is the map being played: completing map 4 with
  // score 4 sets both records to 5. Completing a map under another score still returns true but
  // advances nothing.
  if (shoreHoldScore == map) {
    info->ShoreHoldScore += 1;
    player->ShoreHoldScore = info->ShoreHoldScore;
  }
  return true;
}

void C_DataManager::UpdateShoreHoldBossScore(int32_t mapId) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  if (!info->BossZDScores) info->BossZDScores = NewList<int32_t>();
  // Each map is entered once, so beating the same boss again does not make the list grow.
  if (std::find(info->BossZDScores->begin(), info->BossZDScores->end(), mapId) == info->BossZDScores->end())
    info->BossZDScores->push_back(mapId);
}

void C_DataManager::UpdateShoreHoldTryWeaponScore(int32_t mapId) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  if (!info->WeaponZDScores) info->WeaponZDScores = NewList<int32_t>();
  // IsRePlayTryWeaponMode searches this list, so an entry here is what makes a later run count as
  // a replay.
  if (std::find(info->WeaponZDScores->begin(), info->WeaponZDScores->end(), mapId) == info->WeaponZDScores->end())
    info->WeaponZDScores->push_back(mapId);
}

void C_DataManager::UpdateLocalRankInfoData(int32_t betIndex, int32_t timePlayed, int32_t changedRank,
                                            bool shoreHoldRankMode) {
  std::lock_guard lock(StoreLock());
  // Nothing is recorded before the rank information has been fetched, so a partial record cannot
  // pass for a cached answer in GetShoreholdRankInfo.
  if (!GetShoreholdRankInfoResponseData || !GetShoreholdRankInfoResponseData->Data) return;
  auto& items = GetShoreholdRankInfoResponseData->Data->Data;
  if (!items) items = NewList<Ref<RS::GetShoreholdRankInfoItem>>();
  for (const auto& item : *items) {
    if (!item || item->Score != betIndex) continue;
    // Points add up, so a negative changedRank lowers them. Times are touched only in rank mode,
    // where the last time is replaced and the best one only rises.
    item->Point += changedRank;
    if (shoreHoldRankMode) {
      item->LastTimePlay = timePlayed;
      if (timePlayed > item->BestTimePlay) item->BestTimePlay = timePlayed;
    }
    return;
  }
  auto item = New<RS::GetShoreholdRankInfoItem>();
  item->Score = betIndex;
  item->Point = changedRank;
  // The first run is both the last and the best time.
  if (shoreHoldRankMode) item->BestTimePlay = item->LastTimePlay = timePlayed;
  items->push_back(item);
}

void C_DataManager::UpdatePiggyBankEvent() {
  std::lock_guard lock(StoreLock());
  if (!PiggyBankEvent) PiggyBankEvent = New<RS::PiggyBankEventDetail>(1, -1, DateTime::UtcNow(), false);
  Ref<CM::PiggyBankEventData> config = ConfigDataHelper::GetPiggyBankEventById(PiggyBankEvent->ID);
  if (!config) return;
  // With Base 100, Up 20 and Max 200 the bank is full at Amount 5, since 100 + 5 * 20 = 200. It is
  // a lambda because it is tested both before and after the amount changes.
  auto full = [&] { return config->Base + PiggyBankEvent->Amount * config->Up >= config->Max; };
  if (full()) {
    // A full bank starts over only when Time hours have passed since TimeStart and LastShow is
    // set; until then the call changes nothing.
    bool waited = DateTime::UtcNow() >= PiggyBankEvent->TimeStart.AddHours(config->Time);
    if (!waited || !PiggyBankEvent->LastShow) return;
    // The increment below turns -1 into 0, so a new round starts from Base alone.
    PiggyBankEvent->Amount = -1;
    PiggyBankEvent->LastShow = false;
  }
  PiggyBankEvent->Amount += 1;
  if (full()) {
    // Restarts the clock at the moment the bank fills, which is where the waiting time above is
    // counted from.
    PiggyBankEvent->TimeStart = DateTime::UtcNow();
    Config::IsMaxPiggyBank = true;
  }
}

void C_DataManager::StaticUpdateExpAndLevel(int32_t newExp, int32_t newLevel) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  info->Level = newLevel;
  if (Config::PlayerData) Config::PlayerData->AccountLevel = newLevel;
  info->Exp = newExp;
  if (!GetAccountsResponseData || !GetAccountsResponseData->Data || !GetAccountsResponseData->Data->UserInfos ||
      !Config::PlayerData)
    return;
  // The account list holds its own copy of the level, so the row of the current player is updated
  // to match the account and the live record.
  for (const auto& u : *GetAccountsResponseData->Data->UserInfos)
    if (u && u->AccountID == Config::PlayerData->AccountID) {
      u->Level = newLevel;
      break;
    }
}

// The event is sent after StaticUpdateExpAndLevel has returned and released its lock, so listeners
// read the new level.
void C_DataManager::UpdateExpAndLevel(int32_t newExp, int32_t newLevel) {
  StaticUpdateExpAndLevel(newExp, newLevel);
  if (SocketO) SocketO->OnAccountLevelChange.Publish();
}

bool C_DataManager::IsRePlay() { return IsRePlay(Config::PlayerData ? Config::PlayerData->CurrentShoreHoldScore : 0); }

bool C_DataManager::IsRePlay(int32_t nodeId) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info || !Config::PlayerData) return false;
  if (!info->Progress) info->Progress = NewMap<int32_t, int32_t>();
  const int32_t* stages = info->Progress->Find(nodeId);
  // With 3 stages cleared, progress 0 to 2 is a replay and 3 is new ground. This is the opposite
  // of the test by which UpdateShoreHoldScore counts a stage, so the two must change together.
  return stages && Config::PlayerData->CurrentShoreHoldProgress < *stages;
}

bool C_DataManager::IsNormalNodeRePlay(int32_t episodeId, int32_t nodeId) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  const int32_t* stages = info && info->Progress ? info->Progress->Find(episodeId) : nullptr;
  // Here nodes count from 1, so with 3 stages cleared nodes 1 to 3 are replays and node 4 is not.
  return stages && *stages >= nodeId;
}

bool C_DataManager::IsRePlayBossMode() {
  return IsRePlayBossMode(Config::PlayerData ? Config::PlayerData->CurrentShoreHoldScore : 0);
}

bool C_DataManager::IsRePlayBossMode(int32_t EpisodeId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetShoreholdProcessResponseData> p = Progress();
  // Boss stars are kept under their own ids in the star map: episode 2 is looked up as 2 * 1000 +
  // 1000 = 3000. A single star is enough to make it a replay.
  return p && Lookup(p->Star, EpisodeId * 1000 + 1000, 0) > 0;
}

bool C_DataManager::IsRePlayTryWeaponMode(int32_t score) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  return info && info->WeaponZDScores &&
         std::find(info->WeaponZDScores->begin(), info->WeaponZDScores->end(), score) != info->WeaponZDScores->end();
}

// ---- battle chests earned in battle

int32_t C_DataManager::UpdateBattleChest() {
  if (!ConfigDataHelper::HaveBattleChest()) return 0;
  std::lock_guard lock(StoreLock());
  if (!GetBattleChestResponseData) {
    GetBattleChestResponseData = New<HttpResponse<Ref<RS::GetBattleChestResponseData>>>();
    GetBattleChestResponseData->IsLocal = true;
  }
  auto& record = GetBattleChestResponseData->Data;
  if (!record) {
    record = New<RS::GetBattleChestResponseData>();
    // The pointer arrays let the loops below fill the separately named fields by index.
    Ref<CM::BattleChestInfo>* buy[5] = {&record->Buy1, &record->Buy2, &record->Buy3, &record->Buy4, &record->Buy5};
    Ref<CM::BattleChestInfo>* free[4] = {&record->Free1, &record->Free2, &record->Free3, &record->Free4};
    // Takes at most five shop ids. An id without a configured chest leaves its field null and does
    // not shift the ones after it.
    if (List<int32_t> shop = ConfigDataHelper::GetShopBattleChest())
      for (size_t i = 0; i < shop->size() && i < 5; ++i)
        if (Ref<CM::BattleChestItem> kind = ConfigDataHelper::GetBattleChestItemById((*shop)[i]))
          *buy[i] = New<CM::BattleChestInfo>(kind->Id, kind->CashTimeLimit, DateTime::UtcNow(), true);
    if (List<int32_t> given = ConfigDataHelper::GetFreeBattleChest())
      for (size_t i = 0; i < given->size() && i < 4; ++i)
        if (Ref<CM::BattleChestItem> kind = ConfigDataHelper::GetBattleChestItemById((*given)[i]))
          *free[i] = New<CM::BattleChestInfo>(kind->Id, 0, DateTime::UtcNow(), true);
  }
  Ref<CM::BattleChestConfig> config = ConfigDataHelper::GetBattleChestConfig();
  const Map<int32_t, int32_t>& routine = config ? config->ChestInGameRoutine : nullptr;
  if (!routine) throw KeyNotFoundError("The battle-chest routine is not configured.");
  int32_t id = routine->Get(record->RewardIndex);
  // An entry of -1 ends the routine and sends RewardIndex back to RecycleIndex. With entries 7, 8,
  // -1 and a RecycleIndex of 1, the id after 8 is 8 again.
  if (id == -1) {
    record->RewardIndex = config->RecycleIndex;
    return routine->Get(record->RewardIndex);
  }
  Ref<CM::BattleChestInfo>* slots[4] = {&record->Slot1, &record->Slot2, &record->Slot3, &record->Slot4};
  // Missing slots are created with Amount 0, which marks them as free for the loop below and for
  // IsReceiveBattleChest.
  for (Ref<CM::BattleChestInfo>* slot : slots)
    if (!*slot) *slot = New<CM::BattleChestInfo>(0, 0, RequestResponeHandler::UtcNow(), false);
  for (Ref<CM::BattleChestInfo>* slot : slots) {
    if ((*slot)->Amount != 0) continue;
    (*slot)->Id = id;
    (*slot)->Amount = 1;
    (*slot)->GetTime = RequestResponeHandler::UtcNow();
    (*slot)->IsOpen = false;
    (*slot)->IsNew = true;
    // The routine advances only when a chest was placed. With all four slots taken the id is still
    // returned, but the same entry comes up again next time.
    record->RewardIndex += 1;
    return id;
  }
  return id;
}

bool C_DataManager::IsReceiveBattleChest() {
  std::lock_guard lock(StoreLock());
  // Without a record no slot can be taken yet, so there is room for a chest.
  if (!GetBattleChestResponseData || !GetBattleChestResponseData->Data) return true;
  const auto& r = GetBattleChestResponseData->Data;
  for (const auto* slot : {&r->Slot1, &r->Slot2, &r->Slot3, &r->Slot4})
    if (*slot && (*slot)->Amount == 0) return true;
  return false;
}

int32_t C_DataManager::GetNumberOfChestInMainMenu() {
  std::lock_guard lock(StoreLock());
  if (!GetBattleChestResponseData || !GetBattleChestResponseData->Data) return 0;
  const auto& r = GetBattleChestResponseData->Data;
  int32_t count = 0;
  for (const auto* slot : {&r->Slot1, &r->Slot2, &r->Slot3, &r->Slot4})
    if (*slot && (*slot)->Amount > 0) ++count;
  return count;
}

bool C_DataManager::IsBattleChestTut() {
  std::lock_guard lock(StoreLock());
  if (!GetBattleChestResponseData || !GetBattleChestResponseData->Data || !GetBattleChestResponseData->Data->Slot1)
    return false;
  Ref<CM::AccountInfo> info = CachedInfo();
  // Only the first slot matters. Its chest must pass PassOpenChestId, an opening step must be
  // configured, and the account's ChestTutStep must still be below the accessory step, so the
  // result turns false once that step is reached.
  return ConfigDataHelper::PassOpenChestId(GetBattleChestResponseData->Data->Slot1->Id) &&
         ConfigDataHelper::GetOpenChestStepId() != 0 && info &&
         info->ChestTutStep < ConfigDataHelper::GetEquipAccessoryStepId();
}

#pragma once
// The client-side keeper of the player's account, between the screens and the API client. A
// screen asks through the outgoing message set; the data manager replays what the offline
// database queued, asks the API client through its incoming set, applies an OK answer to the
// cached account, publishes the changes and has the local save files written unless the answer
// came from the offline database itself.
//
// What guards what: the account and every static cache below are read and changed under
// StoreLock() (recursive; never held while a request is on the wire). The six named locks guard
// only the first fetch of their cache, so that concurrent first calls fetch once; they are held
// across that fetch, and no operation takes two of them. Code holding StoreLock() must not call
// into the offline database (whose emulated calls may read this store under their own lock):
// the request pattern saves through the hooks after it has released the store.
//
// The caches are rows (DataManagerCaches.inl, one file per area), and so are the incoming
// queries (DataManagerQueries.inl); the request operations of each area are declared in the
// area's DataManager<Area>.inl, included in the class body.
//
// This header is kept cheap for code that only calls the static operations: the message sets are
// in DataManagerSockets.h, and the caches, locks and message sets are defined out of line.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "services/data/DataCells.h"
#include "services/data/DataQuestKinds.h"
#include "services/offline/SaveFileFlags.h"

class SignalRHub;
class SocketI_DataManager;
class SocketO_DataManager;

// The local files a request's answer changed (saved through the save hooks unless it is local).
using DataSaves = SaveFileFlags;

class C_DataManager : public VMF_UIComponent {
 public:
  template <class D>
  using Answer = services_detail::Answer<D>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
  using ReturnCode = services_detail::ReturnCode;

  static std::recursive_mutex& StoreLock();

  static std::mutex lock_Profile;
  static std::mutex lock_Event;
  static std::mutex lock_GetTopZDLeaderBoard;
  static std::mutex lock_DailyQuest;
  static std::mutex lock_Friend;
  static std::mutex lock_GetChest;

  // The static caches (hold StoreLock() while reading or changing them).
  // clang-format off
#define SHOREHOLD_DM_CACHE(type, name, cleared) static Answer<type> name;
#include "services/data/DataManagerCaches.inl"
#undef SHOREHOLD_DM_CACHE
  // clang-format on
  static Ref<services_detail::RS::PiggyBankEventDetail> PiggyBankEvent;

  // Both message sets (DataManagerSockets.h), made with the component.
  C_DataManager();
  ~C_DataManager() override;
  Ref<SocketI_DataManager> SocketI;
  Ref<SocketO_DataManager> SocketO;
  RecordAnswer<services_detail::RS::SelectAccountResponseData> SelectAccountResponseData;
  List<Ref<services_detail::CM::PlayerInfoLeaderboard>> Anonymous;

  // ---- life cycle ----------------------------------------------------------------------------
  void OnComponentAwake() override;
  // Registers the operations as owners and handlers of the outgoing messages, then listens to
  // the hub's notices when a hub client is installed; SocketUnlink undoes both.
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- account operations --------------------------------------------------------------------
  // Every call asks the server; only the last answer is kept. No replay.
  RecordAnswer<services_detail::RS::SelectAccountResponseData> SelectAccount(
      Ref<services_detail::RQ::SelectAccountRequestData> reqData);
  // The account list, fetched once (the argument is ignored while a list is cached). No replay.
  RecordAnswer<services_detail::RS::GetAccountsResponseData> GetAccounts(
      Ref<services_detail::RQ::GetAccountRequestData> reqData);
  // The account load: fetched once, then copied into the live player record.
  RecordAnswer<services_detail::RS::GetAccountResponseData> GetAccount();
  // The replay of the calls queued offline went through after the device's account had stood in
  // for the server's (or the server refused some of them): the account is loaded from the server
  // again and every screen hears of it.
  void OnReplayThrough();
  void OnAccountReloaded(RecordAnswer<services_detail::RS::GetAccountResponseData> answer);

  // ---- account queries -----------------------------------------------------------------------
  bool AccountDataNull() const;
  static Ref<services_detail::RS::GetAccountResponseData> GetAccountData();
  static List<Ref<services_detail::CM::TicketInfo>> GetTicketData();
  // Cleared stages of the main-mode map `score`; 0 when unknown.
  static int32_t GetCampaignProcess(int32_t score);
  int32_t GetOpenBattleChestAmount(int32_t battleChestId) const;
  // The ammunition map of a weapon of the cached account, or null.
  static Map<int32_t, int32_t> GetAmmoAmount(int32_t weaponId);
  // True before the accounts are listed (or without data) and for a device with one account.
  static bool isNewAccount();

  // ---- save hooks (each hands its cached record to the offline database) ---------------------
  static void UpdateLocalUserData();
  static void UpdateLocalEnergyData();
  static void UpdateLocalProcessData();
  static void UpdateLocalBackpackData();
  static void UpdateLocalDailyGiftData();
  static void UpdateLocalRankInfoData();
  static void UpdateLocalBattleChestData();
  static void UpdateLocalDefeatData();
  static void Save(uint16_t saves);

  // ---- what the layers below read of the cached account ------------------------------------
  // Installs the player data's and the API client's reads of the cached account (at wake-up and
  // at every account load).
  static void InstallAccountReads();
  // Makes an account answer the cached one and copies it into the live player record.
  void TakeAccount(const RecordAnswer<services_detail::RS::GetAccountResponseData>& answer);

  // ---- clear ---------------------------------------------------------------------------------
  void ClearAccountData() { ClearStaticData(); }
  // Drops the caches that an account change drops (the rows marked so).
  static void ClearStaticData();
  // Tests: every static cache back to its state at start-up (all rows, the event detail and the
  // map leaderboards), so that no test sees another's data.
  static void ResetForTests();

  // ---- the request shape ---------------------------------------------------------------------
  // Where an operation's apply lines run: under the store lock (they change the caches directly),
  // or outside it (they call operations that take the store lock themselves and publish or save
  // once they have released it). Every request states which, so that none changes its locking.
  enum class ApplyLock : uint8_t { Store, Own };

  // The steps of a request around its call and its apply lines.
  struct RequestSteps {
    ApplyLock lock;
    // The files (DataSaves) written after an applied answer that did not come from the device.
    uint16_t saves = 0;
    // Whether the offline queue is replayed before the call.
    bool replay = true;
    // A purchase or grant: an OK answer without the record of what it did is a failed answer
    // (nothing is applied, and the caller sees the failure).
    bool record = false;
  };

  // Replay (unless `steps.replay` is false), call, gate on OK, apply as `steps.lock` says, save
  // `steps.saves` unless the answer is local, return the answer. `call` gives the answer (and
  // keeps it where the operation keeps it without the store lock). `apply(answer)` mirrors an OK
  // answer into the caches and publishes; it may return false to say that the answer changed
  // nothing, and then nothing is saved.
  template <class CallFn, class ApplyFn>
  static auto Request(RequestSteps steps, CallFn&& call, ApplyFn&& apply) {
    using A = std::decay_t<std::invoke_result_t<CallFn&>>;
    return RunRequest(steps, static_cast<A*>(nullptr), call, apply);
  }
  // The same, keeping every answer (OK or not) in `kept` under the store lock before the gate; an
  // apply under the store lock runs in the same hold.
  template <class A, class CallFn, class ApplyFn>
  static A Request(RequestSteps steps, A& kept, CallFn&& call, ApplyFn&& apply) {
    return RunRequest(steps, &kept, call, apply);
  }

  // A cached query under a named lock: inside the lock, replay (unless `replay` is false), then
  // call only while the cache is empty (or, with `refetchLocal`, holds an offline answer and the
  // device is online again) and keep the answer. Any failure gives null.
  template <class D, class CallFn>
  static Answer<D> CachedQuery(std::mutex& named, Answer<D>& cache, CallFn&& call, bool replay = true,
                               bool refetchLocal = false) {
    try {
      std::lock_guard guard(named);
      if (replay) ReplayOfflineQueue();
      Answer<D> held;
      {
        std::lock_guard lock(StoreLock());
        held = cache;
      }
      bool fetch = !held || (refetchLocal && held->IsLocal && !NoInternet());
      if (fetch) {
        Answer<D> answer = call();
        std::lock_guard lock(StoreLock());
        cache = answer;
        held = answer;
      }
      return held;
    } catch (const std::exception&) {
      return nullptr;
    }
  }

  // ---- request operations, by area -----------------------------------------------------------
#include "services/data/DataManagerArsenal.inl"
#include "services/data/DataManagerBattle.inl"
#include "services/data/DataManagerProfile.inl"
#include "services/data/DataManagerPurchases.inl"
#include "services/data/DataManagerQuests.inl"
#include "services/data/DataManagerRewards.inl"
#include "services/data/DataManagerShop.inl"
#include "services/data/DataManagerShorehold.inl"
#include "services/data/DataManagerSocial.inl"
#include "services/data/DataManagerStatic.inl"
#include "services/data/DataManagerTutorial.inl"
#include "services/data/DataManagerWeapons.inl"

  // Drops the last answers that live with the component (as a data manager of a newly loaded scene
  // starts): its next queries ask the server or the on-device database again.
  void DropAnswers();

 private:
  // The offline database's replay of its queued calls, and the network test (out of line, so
  // that this header needs neither the offline database nor the configuration helper).
  static void ReplayOfflineQueue();
  static bool NoInternet();

  // The steps of both Request forms.
  template <class A, class CallFn, class ApplyFn>
  static A RunRequest(const RequestSteps& steps, A* kept, CallFn& call, ApplyFn& apply) {
    if (steps.replay) ReplayOfflineQueue();
    A answer = call();
    if (steps.record) answer = WithRecord(answer);
    bool save;
    if (steps.lock == ApplyLock::Store) {
      std::unique_lock lock(StoreLock(), std::defer_lock);
      if (kept) {
        lock.lock();
        *kept = answer;
      }
      if (!answer || answer->ReturnCode != ReturnCode::OK) return answer;
      if (!lock.owns_lock()) lock.lock();
      save = Applied(apply, answer);
    } else {
      if (kept) {
        std::lock_guard lock(StoreLock());
        *kept = answer;
      }
      if (!answer || answer->ReturnCode != ReturnCode::OK) return answer;
      save = Applied(apply, answer);
    }
    if (save && !answer->IsLocal) Save(steps.saves);
    return answer;
  }
  // The answer, or a failed copy of an OK one that has no record.
  template <class A>
  static A WithRecord(const A& answer) {
    if (!answer || answer->ReturnCode != ReturnCode::OK || answer->Data) return answer;
    auto failed = New<std::decay_t<decltype(*answer)>>(*answer);
    failed->ReturnCode = ReturnCode::InternalServerError;
    failed->Message = Str("the answer does not say what was bought");
    return failed;
  }
  template <class A, class ApplyFn>
  static bool Applied(ApplyFn& apply, const A& answer) {
    if constexpr (std::is_void_v<std::invoke_result_t<ApplyFn&, const A&>>) {
      apply(answer);
      return true;
    } else {
      return apply(answer);
    }
  }
  static std::mutex lock_Account;
  // The hub client whose notices SocketLink listens to.
  std::shared_ptr<SignalRHub> linkedHub_;
};

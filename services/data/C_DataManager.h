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
#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "services/data/DataCells.h"
#include "services/data/DataQuestKinds.h"
#include "services/data/SignalRHub.h"
#include "services/offline/C_LocalDatabaseManager.h"

// The queries the wiring root links to the API client's messages of the same name.
class SocketI_DataManager {
 public:
  template <class... P>
  using Return = VelmorFW::EventDriven::TED_ReturnMessage<P...>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
  // clang-format off
#define SHOREHOLD_DM_QUERY(message, ...) Return<__VA_ARGS__> message;
#include "services/data/DataManagerQueries.inl"
#undef SHOREHOLD_DM_QUERY
  // clang-format on
};

// What the data manager offers the screens and publishes to them.
class SocketO_DataManager {
 public:
  template <class... P>
  using Return = VelmorFW::EventDriven::TED_ReturnMessage<P...>;
  template <class... A>
  using CallMessage = VelmorFW::EventDriven::TED_CallMessage<A...>;
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
#include "services/data/DataManagerEventsArsenal.inl"
#include "services/data/DataManagerEventsBattle.inl"
#include "services/data/DataManagerEventsProfile.inl"
#include "services/data/DataManagerEventsQuests.inl"
#include "services/data/DataManagerEventsRewards.inl"
#include "services/data/DataManagerEventsShop.inl"
#include "services/data/DataManagerEventsShorehold.inl"
#include "services/data/DataManagerEventsSocial.inl"
#include "services/data/DataManagerEventsTutorial.inl"
};

// The local files a request's answer changed (saved through the save hooks unless it is local).
struct DataSaves {
  static constexpr uint16_t Energy = 1 << 0;
  static constexpr uint16_t Account = 1 << 1;
  static constexpr uint16_t Process = 1 << 2;
  static constexpr uint16_t Backpack = 1 << 3;
  static constexpr uint16_t DailyGift = 1 << 4;
  static constexpr uint16_t RankInfo = 1 << 5;
  static constexpr uint16_t BattleChest = 1 << 6;
  static constexpr uint16_t Defeat = 1 << 7;
};

class C_DataManager : public VMF_UIComponent {
 public:
  template <class D>
  using Answer = services_detail::Answer<D>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
  using ReturnCode = services_detail::ReturnCode;

  static std::recursive_mutex& StoreLock();

  static inline std::mutex lock_Profile;
  static inline std::mutex lock_Event;
  static inline std::mutex lock_GetTopZDLeaderBoard;
  static inline std::mutex lock_DailyQuest;
  static inline std::mutex lock_Friend;
  static inline std::mutex lock_GetChest;

  // The static caches (hold StoreLock() while reading or changing them).
  // clang-format off
#define SHOREHOLD_DM_CACHE(type, name, cleared) static inline Answer<type> name;
#include "services/data/DataManagerCaches.inl"
#undef SHOREHOLD_DM_CACHE
  // clang-format on
  static inline Ref<services_detail::RS::PiggyBankEventDetail> PiggyBankEvent;

  Ref<SocketI_DataManager> SocketI = New<SocketI_DataManager>();
  Ref<SocketO_DataManager> SocketO = New<SocketO_DataManager>();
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

  // ---- clear ---------------------------------------------------------------------------------
  void ClearAccountData() { ClearStaticData(); }
  static void ClearStaticData();

  // ---- the request pattern -------------------------------------------------------------------
  // Replay (unless `replay` is false), call, gate on OK, apply under the store lock, save the
  // files in `saves` unless the answer is local, return the answer. `call` gives the answer (and
  // may keep it); `apply(answer)` changes the caches and publishes.
  template <class D, class CallFn, class ApplyFn>
  static Answer<D> Request(CallFn&& call, ApplyFn&& apply, uint16_t saves, bool replay = true) {
    if (replay) C_LocalDatabaseManager::SendLocalData2();
    Answer<D> answer = call();
    if (!answer || answer->ReturnCode != ReturnCode::OK) return answer;
    {
      std::lock_guard lock(StoreLock());
      apply(answer);
    }
    if (!answer->IsLocal) Save(saves);
    return answer;
  }

  // A cached query under a named lock: inside the lock, replay (unless `replay` is false), then
  // call only while the cache is empty (or, with `refetchLocal`, holds an offline answer and the
  // device is online again) and keep the answer. Any failure gives null.
  template <class D, class CallFn>
  static Answer<D> CachedQuery(std::mutex& named, Answer<D>& cache, CallFn&& call, bool replay = true,
                               bool refetchLocal = false) {
    try {
      std::lock_guard guard(named);
      if (replay) C_LocalDatabaseManager::SendLocalData2();
      Answer<D> held;
      {
        std::lock_guard lock(StoreLock());
        held = cache;
      }
      bool fetch = !held || (refetchLocal && held->IsLocal && !ConfigDataHelper::NoInternet());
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

 private:
  static inline std::mutex lock_Account;
  static void InstallAccountReads();
  // The hub client whose notices SocketLink listens to.
  std::shared_ptr<SignalRHub> linkedHub_;
  // Drops the last answers that live with the component.
  void DropAnswers();
};

#pragma once
// The game server's stand-in on the device. It keeps the player's account and the other
// server-side records in ten save files in the persistent data folder, answers the server's API
// when there is no network or a request failed, and queues the real calls so that they can be
// replayed when the device is online again.
//
// Every save file is one MS-NRBF stream whose root is a byte array holding the protobuf encoding
// of the file's record (Nrbf.h). Files are replaced through a temporary file and a rename, so a
// crash never leaves half a file; a file that cannot be read is moved aside as "<name>.bad"
// before its default is written, so a damaged account is never silently lost.
//
// All state is class-wide and shared by every thread. What guards what:
//   StoreLock()   the cached records of the eight record files and their file writes; every
//                 emulated call holds it from its first read to its last save (recursive, so an
//                 operation may call the load and save routines it needs)
//   lock_Save     the two queues and their files (appends, replacement, removal after a replay)
//   lock_Sync     one replay at a time
// No lock is held while a replay talks to the server: a replay walks a copy of the queue, then
// removes what was delivered by identity, so calls appended meanwhile stay queued.
//
// The emulated operations of each area are declared in the area's own file, included in the
// class body below, and follow the common shape of OfflineCall.h.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
// The emulation answers for every area, so it reads records of all of them.
#include "config/gen/Records.h"
#include "services/ApiCallPattern.h"
#include "services/ServiceTypes.h"

// The API client's side of a replay: sends one queued call with its request id (on the call's own
// request only) and tells whether it reached the server. Served by the API client
// (C_ApiManager::ServeOfflineReplay installs it).
// An item of the account a queued call acts on or names (a weapon, a turret, an accessory ...):
// its kind and, for telling the player, its configuration id; calls are matched on `id` (a number,
// or an accessory's object id).
struct ReplayItem {
  using Kind = ApiItem;
  Kind kind = Kind::None;
  std::string id;
  int32_t configId = 0;
  bool operator==(const ReplayItem& o) const { return kind == o.kind && id == o.id; }
};

// A queued call the server refused for good, kept for the player to be told once: its path, the
// item it acted on (None for a battle's result and the like), what its row says it did and the
// server's code and message.
struct ReplayRefusal {
  std::string apiName;
  ReplayItem item;
  ApiAction action = ApiAction::Change;
  int32_t code = 0;
  std::string message;
};

// What became of one replayed call: it did not get through and stays queued (no connection, a
// time-out, a server error, a status without the server's answer); the server took it; or the
// server refused it for good with its answer's return code (and message), so it leaves the queue.
struct ReplayAnswer {
  enum class Kind : uint8_t { Kept, Taken, Refused };
  Kind kind = Kind::Kept;
  int32_t code = 0;
  std::string message;
  static ReplayAnswer Kept() { return {}; }
  static ReplayAnswer Taken() { return {Kind::Taken, 0, {}}; }
  static ReplayAnswer Refused(int32_t code, std::string message) { return {Kind::Refused, code, std::move(message)}; }
};

class LocalApiSender {
 public:
  virtual ~LocalApiSender() = default;
  // A call without a body, sent as a GET.
  virtual ReplayAnswer SendLocalAPI(const Str& apiName, const std::string& requestId) = 0;
  // A call with a body (a request record, or protobuf bytes boxed as Bytes) in the envelope.
  virtual ReplayAnswer SendLocalAPI(const AnyObject& reqData, const Str& apiName, const std::string& requestId) = 0;
};

class C_LocalDatabaseManager : public VMF_UIComponent {
 public:
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
  using ReturnCode = services_detail::ReturnCode;
  using Queue = List<Ref<services_detail::CM::LocalAPIData>>;

  // ---- save files -----------------------------------------------------------------------
  // Names of the files, relative to the persistent data folder.
  static constexpr const char* kEnergyFile = "Data1.dat";
  static constexpr const char* kUserFile = "Data2.dat";
  static constexpr const char* kProcessFile = "Data3.dat";
  static constexpr const char* kBackpackFile = "Data4.dat";
  static constexpr const char* kLocalApiFile = "Data5.dat";
  static constexpr const char* kDailyGiftFile = "Data6.dat";
  static constexpr const char* kRankInfoFile = "Data7.dat";
  static constexpr const char* kBattleChestFile = "Data8.dat";
  static constexpr const char* kDefeatFile = "Data9.dat";
  static constexpr const char* kLocalLogApiFile = "Data10.dat";

  // Full paths, set by OnComponentAwake (or SetPaths).
  static inline std::string dailyGiftDataPath, energyDataPath, userDataPath, processDataPath, rankInfoDataPath,
      backpackItemsDataPath, battleChestDataPath, defeatDataPath, localAPIDataPath, localLogAPIDataPath;

  // Cached records, one per file (null until first loaded, defaulted or saved). Read and change
  // them only while holding StoreLock().
  static inline Ref<services_detail::RS::GetEnergyResponseData> GetEnergyResponseData;
  static inline Ref<services_detail::RS::GetAccountResponseData> GetAccountResponseData;
  static inline Ref<services_detail::RS::GetBackpackItemsResponseData> GetBackpackItemsResponseData;
  static inline Ref<services_detail::RS::GetShoreholdProcessResponseData> GetShoreholdProcessResponseData;
  static inline Ref<services_detail::RS::GetShoreholdRankInfoResponseData> GetShoreholdRankInfoResponseData;
  static inline Ref<services_detail::RS::GetDefeatStatisticsResponseData> GetDefeatStatisticsResponseData;
  static inline Ref<services_detail::RS::GetDailyGiftResponseData> GetDailyGiftResponseData;
  static inline Ref<services_detail::RS::GetBattleChestResponseData> GetBattleChestResponseData;

  // The queues (guarded by lock_Save).
  static inline Queue LocalAPIDatas;
  static inline Queue LocalLogAPIDatas;
  // Whether the queue loaded or written last holds at least one entry.
  static inline std::atomic<bool> haveUpdate{false};

  static inline std::mutex lock_SaveBackpack;
  static inline std::mutex lock_Save;
  static inline std::mutex lock_Sync;

  // Published on the main thread while a replay of the call queue runs.
  static inline VelmorFW::EventDriven::TED_VoidMessage<> SocketO_StartSend;
  static inline VelmorFW::EventDriven::TED_VoidMessage<int32_t, int32_t> SocketO_Send;
  static inline VelmorFW::EventDriven::TED_VoidMessage<> SocketO_EndSend;

  static std::recursive_mutex& StoreLock();

  // ---- life cycle --------------------------------------------------------------------------
  // Sets the paths and loads both queues.
  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
  // The paths under the current persistent data folder.
  static void SetPaths();
  // Drops every cached record and both queues (a new data folder in tests, a fresh process).
  static void ResetState();

  // ---- per-file load, default and save (each catches and logs its own failures) -------------
  static void LoadEnergyData();
  static void SetDefaultEnergyData();
  static void SaveEnergyData(Ref<services_detail::RS::GetEnergyResponseData> record, bool isDeserialize);
  static void LoadUserData();
  static void SetDefaultUserData();
  static void SaveUserData(Ref<services_detail::RS::GetAccountResponseData> record, bool isDeserialize);
  // The default account when none is cached.
  static void ValidateModel();
  static void LoadProcessData();
  static void SetDefaultProcessData();
  static void SaveProcessData(Ref<services_detail::RS::GetShoreholdProcessResponseData> record, bool isDeserialize);
  static void LoadBackpackData();
  static void SetDefaultBackpackData();
  static void SaveBackpackData(Ref<services_detail::RS::GetBackpackItemsResponseData> record);
  // Writes the cached backpack.
  static void SaveBackpackData();
  static void LoadDailyGiftData();
  static void SetDefaultDailyGiftData();
  static void SaveDailyGiftData(Ref<services_detail::RS::GetDailyGiftResponseData> record, bool isDeserialize);
  static void LoadRankInfoData();
  static void SetDefaultRankInfoData();
  static void SaveRankInfoData(Ref<services_detail::RS::GetShoreholdRankInfoResponseData> record, bool isDeserialize);
  static void LoadBattleChestData();
  static void SetDefaultBattleChestData();
  static void SaveBattleChestData(Ref<services_detail::RS::GetBattleChestResponseData> record);
  static void LoadDefeatStatisticsData();
  static void SetDefaultDefeatData();
  static void SaveDefeatStatisticsData(Ref<services_detail::RS::GetDefeatStatisticsResponseData> record,
                                       bool isDeserialize);

  // The cached record of a file, loaded (or defaulted) first when none is cached. Hold
  // StoreLock() while using the record.
  static Ref<services_detail::RS::GetEnergyResponseData> NeedEnergy();
  static Ref<services_detail::RS::GetAccountResponseData> NeedAccount();
  static Ref<services_detail::RS::GetShoreholdProcessResponseData> NeedProcess();
  static Ref<services_detail::RS::GetBackpackItemsResponseData> NeedBackpack();
  static Ref<services_detail::RS::GetDailyGiftResponseData> NeedDailyGift();
  static Ref<services_detail::RS::GetShoreholdRankInfoResponseData> NeedRankInfo();
  static Ref<services_detail::RS::GetBattleChestResponseData> NeedBattleChest();
  static Ref<services_detail::RS::GetDefeatStatisticsResponseData> NeedDefeat();

  // Brings the cached energy record up to date (refills, the daily ad allowance) and saves it
  // when the amount changed.
  static void HandleLastTimeGetEnergy();

  // ---- accounts --------------------------------------------------------------------------
  // Whether the stored account was never registered with the server (exists, no account id).
  // A fresh device writes the default account and answers false.
  static bool isNewAccount();
  static RecordAnswer<services_detail::RS::GetAccountsResponseData> GetLocalAccounts();
  // The account as the file holds it, as an independent copy.
  static RecordAnswer<services_detail::RS::GetAccountResponseData> GetLocalAccount();
  // A new owned weapon from a configuration template (not added to any account).
  static Ref<services_detail::CM::WeaponInfo> CreateWeapon(const Ref<services_detail::CM::WeaponInfo>& weapon,
                                                           bool cashBy);

  // ---- operations that are not available offline (641, nothing read, changed or queued) ------
  static RecordAnswer<services_detail::RS::GetMailPurchaseResponseData> GetMailPurchases();
  static RecordAnswer<services_detail::RS::GetMailRewardResponseData> GetMailRewards();
  static RecordAnswer<services_detail::RS::GetMailNewsResponseData> GetMailNews();
  static RecordAnswer<services_detail::RS::GetProfileResponseData> GetProfile();
  static RecordAnswer<services_detail::RS::GetQuestsResponseData> GetDailyQuest();
  static RecordAnswer<services_detail::RS::GetDailyGiftResponseData> GetDailyGift();
  static RecordAnswer<services_detail::RS::GetEventsResponseData> GetPlayerOffer();
  static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardFriend(List<Str> friendIds);
  static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardCountry(int32_t score, Str region);
  static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardWorld(int32_t score);
  static RecordAnswer<services_detail::RS::AdRewardEndGameResponseData> AdsDoubleReward(
      Ref<services_detail::RQ::AdRewardEndGameRequestData> reqData);
  static RecordAnswer<services_detail::RS::GetVersionResponseData> GetVersion(
      Ref<services_detail::RQ::GetVersionRequestData> reqData);
  static RecordAnswer<services_detail::RS::GetChestResponseData> GetChest();
  static RecordAnswer<services_detail::RS::OpenChestResponseData> OpenChest(
      Ref<services_detail::RQ::OpenChestRequestData> reqData);
  static RecordAnswer<services_detail::RS::GetOtherProfileResponseData> GetOtherProfile(
      Ref<services_detail::RQ::GetOtherProfileRequestData> reqData);
  static RecordAnswer<services_detail::RS::GetFriendResponseData> GetFriend(
      Ref<services_detail::RQ::GetFriendRequestData> reqData);
  static CodeAnswer UnlockDailyQuest(Ref<services_detail::RQ::UnlockDailyQuestRequestData> reqData);
  static RecordAnswer<services_detail::RS::SpinLeadearboardResponseData> SpinLeaderBoard(
      Ref<services_detail::RQ::SpinLeaderBoardRequestData> reqData);
  static RecordAnswer<services_detail::RS::SpinResponseData> Spin(Ref<services_detail::RQ::SpinRequestData> reqData);
  static RecordAnswer<services_detail::RS::UpdateCountryResponseData> UpdateRegion(
      const services_detail::HttpRequest<Ref<services_detail::RQ::UpdateCountryRequestData>>& reqData);
  // The answer of every operation of the family.
  template <class R>
  static RecordAnswer<R> OfflineMode() {
    auto answer = New<services_detail::HttpResponse<Ref<R>>>();
    answer->IsLocal = true;
    answer->ReturnCode = ReturnCode::OfflineMode;
    return answer;
  }

  // ---- the administrative progress reset -------------------------------------------------
  // The administrative user and password the reset must match (settings; never built in and
  // never logged). Empty values match nothing. Initially read from the environment variables
  // SHOREHOLD_ADMIN_USER and SHOREHOLD_ADMIN_PASS.
  static void SetAdministrativeCredentials(std::string user, std::string pass);
  static CodeAnswer UpdateProcessAccount(Ref<services_detail::RQ::UpdateProcessAccountRequestData> reqData);

  // ---- queues and replay ------------------------------------------------------------------
  static void LoadTData(const std::string& dataPath, Queue& list);
  static void SaveTData(const std::string& dataPath, Queue& list);
  static void SaveTData(const std::string& dataPath, Queue& list, Ref<services_detail::CM::LocalAPIData> requestData);
  static void SetDefaultTData(const std::string& dataPath, Queue& list);
  // A new request id: 128 random bits in hex. Each queued call has one, kept with it on the disk.
  static Str NewRequestId();
  // A live call that may be queued goes with a request id from its first send. While this lives,
  // the first call that this thread queues under `apiName` keeps that id instead of a new one:
  // when the server applied the live request but its answer was lost, it then answers the
  // replay with that first answer instead of applying the call again.
  class SentRequestScope {
   public:
    SentRequestScope(std::string requestId, std::string apiName);
    ~SentRequestScope();
    SentRequestScope(const SentRequestScope&) = delete;
    SentRequestScope& operator=(const SentRequestScope&) = delete;
    // The id of this thread's innermost scope for a call queued under apiName, handed out once;
    // null when there is none (or it was taken).
    static Str Take(const Str& apiName);

   private:
    std::string requestId_, apiName_;
    SentRequestScope* previous_;
  };
  // Appends a call to the call queue (Data5) and writes the file.
  static void QueueCall(AnyObject reqData, Str apiName);
  static void QueueBytes(Str apiName, Bytes bytes);
  // The two log calls, appended to the log queue (Data10).
  static bool Skyrook(Ref<services_detail::RQ::SkyrookRequestData> reqData);
  static bool LogDeadMission(Ref<services_detail::RQ::LogDeadMissionRequestData> reqData);
  // Sends the queued calls to the server in order (see the file comment for the locks). A call
  // the server refuses for good leaves the queue with the calls queued after it that act on the
  // same item (its ammunition, upgrades, equips): those would not stand without it.
  static void SendLocalData();
  // Whether the server lags behind the device: the call queue holds a call. Until it is through,
  // the device's account is the player's, and the API client answers the calls made with the
  // player's token from this database, as without network.
  static bool CallsOwed();
  // After the start-up's replay: one more start at which the call at the head of the queue has
  // not got through (counted in the stored settings, anew for a new head; forgotten once the
  // queue is through). From kStartsBeforeTold starts on, the player is told (TakeKeptNotice).
  static void NoteStartReplay();
  // The calls the server refused for good since the last take, for the player to be told once.
  static std::vector<ReplayRefusal> TakeRefusals();
  // Whether the player is to be told that the progress stays on the device (see NoteStartReplay);
  // true once per start.
  static constexpr int kStartsBeforeTold = 3;
  static bool TakeKeptNotice();
  // Published on the main thread when there is something to tell the player (calls refused,
  // which TakeRefusals has, or TakeKeptNotice), and after a replay that got the queue through or
  // saw calls refused (the server's account is the player's again and is to be loaded).
  static inline VelmorFW::EventDriven::TED_VoidMessage<> SocketO_ReplayNotice;
  static inline VelmorFW::EventDriven::TED_VoidMessage<> SocketO_Through;
  // The item a queued call acts on (kind None when none), and every item it names.
  static ReplayItem SubjectOf(const services_detail::CM::LocalAPIData& entry);
  static std::vector<ReplayItem> ItemsOf(const services_detail::CM::LocalAPIData& entry);
  // When there is a network, something is queued, the wait after the last replay that did not
  // get through is over, and no replay runs already: starts the replay on a thread of its own and
  // returns at once (the caller never waits for it; a change waits in DrainBeforeWrite).
  static void SendLocalData2();
  // Waits for a replay that SendLocalData2 started (before a reset of the database's state).
  static void WaitForBackgroundReplay();
  // Before a call that changes the account: waits for a replay that runs, then, while calls are
  // owed and the wait after a failed replay is over, tries the queue. The caller sends its call
  // only if the queue is then through (CallsOwed).
  static void DrainBeforeWrite();
  // A start-up that could not reach the server (no token) leaves its replay to the back-off: the
  // next try waits as after a failed replay.
  static void PutOffReplay();
  static bool IsNeedUpdate() { return haveUpdate.load(); }
  // Copies of the queues (for screens and tests; the live lists stay under lock_Save).
  static ListVec<Ref<services_detail::CM::LocalAPIData>> CallQueue();
  static ListVec<Ref<services_detail::CM::LocalAPIData>> LogQueue();

  static void SetSender(std::shared_ptr<LocalApiSender> sender);

  // ---- emulated operations, by area -------------------------------------------------------
#include "services/offline/LocalDatabaseAccount.inl"
#include "services/offline/LocalDatabaseArsenal.inl"
#include "services/offline/LocalDatabaseBattle.inl"
#include "services/offline/LocalDatabaseEconomy.inl"
#include "services/offline/LocalDatabaseProgress.inl"

 private:
  static std::shared_ptr<LocalApiSender> Sender();
  // The replay itself; the caller holds lock_Sync.
  static void Drain();
  // The body of the thread SendLocalData2 starts.
  static void RunBackgroundReplay();
};

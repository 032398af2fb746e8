#pragma once
// The app's realtime hub client: one connection to the hub "ChatHub", the operations the screens
// call, the hub's calls turned into notices, and the stores they fill (chat lines with their caps,
// the spam rule, id lists, presence, the lobby room).
//
// Main loop only, except GetTime and the connection's own sending, which any thread may call. The
// hub is untrusted: its texts are cut and cleaned, payloads decoded strictly, every list bounded,
// and a call that fails to decode changes nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "framework/TED_ReturnMessage.h"
#include "services/SignInNotices.h"
#include "services/SignalRHub.h"
#include "social/ChatRecords.h"
#include "social/hub/HubConnection.h"

struct MetaFileInfo;
struct UiSprite;
class Scene;
enum class LoadSceneMode : uint8_t;

namespace Korvane::ConfigData::Models {
class ChatData;
class LeaderboardRoom;
}  // namespace Korvane::ConfigData::Models

class SignalRManager : public SignalRHub, public SignInNotices {
 public:
  using ChatData = Korvane::ConfigData::Models::ChatData;
  using LeaderboardRoom = Korvane::ConfigData::Models::LeaderboardRoom;
  using BoolAction = VelmorFW::EventDriven::Delegate<void(bool)>;

  // Limits on what the hub can make this client hold.
  static constexpr size_t kMaxTextCodePoints = 1000;
  static constexpr size_t kMaxNameCodePoints = 64;
  static constexpr size_t kMaxBase64Bytes = 256 * 1024;
  static constexpr size_t kMaxOtherLines = 500;
  static constexpr size_t kMaxIds = 1000;
  // A team lobby holds its host and one member.
  static constexpr size_t kLobbySize = 2;
  // An automatic lobby re-creation asked for by the hub waits at least this long after the last.
  static constexpr double kCreateLobbyGapSeconds = 5;

  // The private message kinds.
  enum MessageType : int32_t {
    AddFriend = 0,
    UnFriend = 1,
    AceptFriend = 2,
    PrivateMessage = 3,
    RequestSolo = 4,
    CancelSolo = 5,
    AceptSolo = 6,
    InviteLobby = 7,
    RefuseLobby = 8,
    AceptLobby = 9,
    InviteRoom = 10,
    PlayerInRoom = 11,
  };

  // How the manager reaches the rest of the app; Defaults() wires the live configuration, the
  // player data, the main-thread queue and the game clock.
  struct Setup {
    std::function<std::string()> chatAddress;
    std::function<std::string()> accountId;
    std::function<std::string()> accountName;
    std::function<std::string()> region;
    std::function<int32_t()> messageCache;
    std::function<int32_t()> messageLimit;
    std::function<bool()> linkedToSocial;   // the account can be signed in again with a social identity
    std::function<std::string()> deviceId;  // tells this device's own sign-in notice when it comes back
    std::function<std::string()> activeScene;
    std::function<std::string()> productName;
    std::function<DateTime()> serverNow;
    std::function<double()> now;  // seconds, any thread
    HubConnection::Post post;     // onto the main loop
    HubConnection::HttpFn http;   // Http::Send when empty
    HubConnection::TransportFactory transport;
    bool inlineWork = false;
    static Setup Defaults();
  };

  explicit SignalRManager(Setup setup);
  ~SignalRManager() override;
  // The installed hub client (SignalRHub::Install), or none: offline there is no hub.
  static std::shared_ptr<SignalRManager> Instance() {
    return std::dynamic_pointer_cast<SignalRManager>(SignalRHub::Current());
  }

  // ---- connection ----
  void Connect() override;
  // The chat send button's form: connects only when there is no connection or it is closed.
  void ConnectIfClosed();
  // Drives the connection's timers and the paced re-connect; once a frame.
  void Tick();
  bool SignalRConnected() const;
  bool ConnectedAndAnswered() const override;
  bool SignalRConnectionAvaiable() const;
  HubState ConnectionState() const;
  static std::string GetUrl(const std::string& url) { return HubConnection::EndpointFor(url); }
  void RegistJackpotCallBack(bool isRegist) override;
  void RaiseLobbyInfoChange() override { LobbyInfoChange.Publish(); }
  // The scene-loaded hook: the menu and main-mode battle maps report the position.
  void OnSceneLoaded(const std::string& sceneName);
  void OnSceneLoad(Scene& scene, LoadSceneMode mode);

  // ---- outgoing ----
  void SendPrivateMessage(const Str& receiverId, int32_t messageType, const Str& message) override;
  void AnnounceSignIn(const Str& accountId) override;
  void RaiseUnansweredNotice() override;
  bool SignedOutElsewhere() const override { return signedOutElsewhere_; }
  bool HeardUnhandled() const override;
  bool SendChatMessage(const std::string& receiverId, int32_t chatType, const std::string& senderName, int32_t avatarId,
                       int32_t borderId, const std::string& message, const std::string& region, bool firstChat);
  void SendChatLobby(const std::string& senderName, const std::string& message);
  void SetRoomReady(bool ready);
  void SetMapInRoom(const std::string& mapName) override;
  void SendFindMatchRequest() override;
  void CreateLobby();
  void GetLobby();
  void LeaveLobby() override;
  void KickPlayer(const std::string& playerId) override;
  bool GetTime() override;  // any thread
  void SendPosition();
  void SendPosition(uint8_t positon);
  void SetMode(int32_t modeType);
  void SetBet(int32_t betIndex);
  void SetWeapon(int32_t weaponIndex);
  void GetMessageCache();
  void GetUserOnline(const List<Str>& accountIds) override;
  void LeadboardRoomChange(const std::string& recordBase64);
  void RequestSoloSuccess(bool ignore, const std::string& who);
  // Asks the menus for the confirm dialog with the ignore toggle (for the hub's screens).
  void ShowPopupConfirmWithContentIsActionCall(Str content, BoolAction ok, BoolAction cancel);
  void RequestSoloFail(bool ignore, const std::string& who);
  void InviteLobbySuccess(bool ignore, const std::string& who);
  void InviteLobbyFail(bool ignore, const std::string& who);

  // ---- stores ----
  void AddChatMessage(const ChatData& chatData, bool local, bool isNew);
  void AddChatLobby(const ChatData* chatData, bool local);
  std::vector<::ChatReceiveInfo> GetChatList() const;
  const std::deque<::ChatReceiveInfo>& GetLobbyChatList() const { return lobby_; }
  void ClearLobbyChatList() { lobby_.clear(); }
  void UpdateRegion() { region_.clear(); }
  bool GetRegionNtf() const { return NtfRegionChat_; }
  void SetRegionNtf(bool temp) { NtfRegionChat_ = temp; }
  std::vector<std::string> GetFriendIdList();
  void SetFriendIdList(std::vector<std::string> temp);
  const std::vector<std::string>& GetAnonymousIdList() const { return AnonymousIds_; }
  void SetAnonymousIdList(std::vector<std::string> temp) { AnonymousIds_ = std::move(temp); }
  const std::vector<std::string>& GetAnonymousList() const { return AllAnonymous_; }
  void AddAnonymousList(const std::string& anonymousId) override;
  void InitSpamChecker();
  bool CheckSend(const std::string& receiverId, int32_t chatType);
  bool IsOnline(const std::string& userId) const;
  std::vector<std::string> GetUserInLobby() const override { return expectedUsers_; }
  int32_t CountUserInLobby() const { return static_cast<int32_t>(expectedUsers_.size()); }
  std::vector<std::string> GetExpectedUsers() const;
  bool IsInLobby(const std::string& userId) const;
  bool IsHost(const std::string& userId) const override;
  bool IsMember(const std::string& userId) const;
  bool LocalInRoomAndReady() const;
  void AddPlayer(const std::string& userId);
  void ClearGroup() { expectedUsers_.clear(); }
  bool GetRoomReady() const { return roomReady_; }
  int32_t GetModeType() const { return modeType_; }
  int32_t GetBetIndex() const { return betIndex_; }
  int32_t GetWeaponIndex() const { return weaponIndex_; }
  const std::string& GetMapName() const { return mapName_; }
  void IgnoreCallBack(bool ignore, const std::string& who);
  // Whether the content package `assetName` is here and current: true after running
  // `finishAction`, or false after asking for its download (which runs the action once done). A
  // name the content manifest does not list counts as here, so hub text never names a file.
  bool CheckAssetBundle(const std::string& assetName, Action finishAction) override;
  uint8_t CurrentPosition() const { return currentPosition_; }
  // The dialog callbacks.
  void LoginOnOtherDeviceCallBack();
  void ShowSignInNotice();
  void UpdateSharedDataCallBack();

  // ---- the hub's calls, by name (the table the connection dispatches through) ----
  void OnReceivePrivateMessage(const HubArgs& a);
  void OnReceiveChatMessage(const HubArgs& a);
  void OnReceiveChatLobby(const HubArgs& a);
  void OnReceiveMessageCache(const HubArgs& a);
  void OnReceiveUserOnline(const HubArgs& a);
  void OnAddUser(const HubArgs& a);
  void OnLeave(const HubArgs& a);
  void OnRefreshRoom(const HubArgs& a);
  void OnFindMatch(const HubArgs& a);
  void OnSpin(const HubArgs& a);
  void OnJackpot(const HubArgs& a);
  void OnSetTime(const HubArgs& a);
  void OnUpdateSharedData(const HubArgs& a);
  void OnReceiveRoom(const HubArgs& a);

  // Text from the hub made safe to keep: control characters removed, invalid UTF-8 dropped, cut
  // to `maxCodePoints`.
  static std::string CleanText(std::string_view text, size_t maxCodePoints);
  // Standard Base64 of at most kMaxBase64Bytes, strictly; false on anything else.
  static bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out);

  // ---- notices (beside SignalRHub's GetFriend, SpinRewardNtf, SpinJackpotNtf, UpdateUserStatus,
  // ShowPopupOk, ShowPopupOkWithAction, ShowLoading, ShowDownloadAssetBundle and GetFileInfos) ----
  // Raised for the hub's screens (the team panel, the lobby); this class raises none of these.
  Notice<Str, Action, Action> ShowPopupConfirmWithContentAction;
  // The confirm dialog whose two actions take the state of its "do not ask again" toggle.
  Notice<Str, BoolAction, BoolAction> ShowPopupConfirmWithContentIsAction;
  Notice<Ref<UiSprite>, Str, Action, Action> ShowPopupOkSprite;
  Notice<> ShowLobby;
  Notice<> HideLobby;
  Notice<> LobbyInfoChange;
  Notice<::ChatReceiveInfo> ChatLobbyReceiveInfo;
  Notice<bool> ChatNtf;
  Notice<Ref<LeaderboardRoom>> SocketO_UpdateLeaderboard;
  // Every stored chat line, with whether it is new.
  Notice<::ChatReceiveInfo, bool> ChatReceiveInfo;
  // Whether a chat lobby screen listens (lobby lines are buffered otherwise).
  bool lobbyScreenListening = false;
  // Set with the component's layout data: decode failures of the chat history and presence, and
  // lobby joins and leaves, go to the debug log.
  bool IsDebug = false;

 private:
  struct Link;
  void Invoke(const std::string& method, const std::vector<HubArg>& args, bool* sent = nullptr);
  void OnState(uint64_t gen, HubState from, HubState to);
  void OnConnected(uint64_t gen);
  void OnReconnected(uint64_t gen);
  void SendSignInNotice();
  void AddItemInList(std::deque<::ChatReceiveInfo>& list, ::ChatReceiveInfo item);
  ::ChatReceiveInfo LineOf(const ChatData& d, bool local) const;
  void AnswerRequest(bool ignore, const std::string& who, int32_t kind, const std::string& text);
  void ShowSharedDataDialog();
  std::shared_ptr<HubConnection> Connection() const;

  Setup s_;
  mutable std::mutex connM_;  // guards conn_: GetTime reads it from a worker thread
  std::shared_ptr<HubConnection> conn_;
  uint64_t gen_ = 0;
  bool jackpotRegistered_ = false;
  // The paced re-connect after a failed negotiation.
  bool reconnectDue_ = false;
  double reconnectAt_ = 0;
  double backoff_ = 1;
  double lastAutoLobby_ = -1e9;
  bool sharedDataPending_ = false;
  bool echoUnsent_ = false;
  bool foreignSignOutLogged_ = false;
  // Another device's sign-in was told and its dialog not yet answered; its OK signed this one out.
  bool signInNoticeUnanswered_ = false;
  bool signedOutElsewhere_ = false;
  std::string signInNoticeFor_;  // the account whose other devices are told once connected as it
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  struct SceneFollower;
  void FollowScenes();
  int sceneHook_ = 0;
  std::weak_ptr<SceneFollower> sceneFollower_;

  uint8_t currentPosition_ = 255;
  // Capped lists that drop their oldest line for each new one.
  std::deque<::ChatReceiveInfo> global_, region_, other_, lobby_;
  bool NtfRegionChat_ = false;
  bool updateFriendId_ = true;
  std::vector<std::string> friendIds_, AnonymousIds_, AllAnonymous_;
  std::map<int32_t, SpamInfo> SpamChecker_;
  std::map<std::string, DateTime> IgnoreList_;
  std::vector<std::string> expectedUsers_;
  std::map<std::string, bool> userOnlines_;
  bool roomReady_ = false;
  int32_t modeType_ = 0;
  int32_t betIndex_ = 0;
  int32_t weaponIndex_ = 0;
  std::string mapName_;
};

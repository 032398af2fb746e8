/*
 * Holds the player's hub connection and turns what it carries into chat lists, lobby state and
 * published events. Connect builds a HubConnection, binds its handlers to a generation number and
 * starts it; Tick drives it and the paced retry after a failed negotiation. Calls from the hub are
 * decoded and checked before the stores change, and listeners are then told through the
 * publishers. Calls to the hub go through Invoke, which reports whether the frame was taken, so
 * local state that mirrors the hub moves only then. The stores belong to the owner's loop and have
 * no lock; connM_ guards just the connection pointer.
 */
#include "social/hub/SignalRManager.h"

#include <algorithm>
#include <utility>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/io/SystemInfo.h"
#include "engine/loop/Engine.h"
#include "engine/net/HttpDate.h"
#include "framework/MainLoopClock.h"
#include "framework/TimeManager.h"
#include "framework/VMF_FileHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/texts/PopupContent.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

namespace {

constexpr const char* kMenuScene = "scene_Feature";
constexpr const char* kMainModeScene = "scene_ShoreHold";
constexpr int32_t kLoginOnOtherDevice = SignalRHub::LoginOnOtherDevice;

bool Contains(const std::vector<std::string>& v, const std::string& id) {
  return std::find(v.begin(), v.end(), id) != v.end();
}

// Keeps the list free of duplicates and at most `cap` long by dropping the oldest entry. With a
// cap of 3, adding d to a, b, c leaves b, c, d; adding b again changes nothing, not even its
// place.
void AddBounded(std::vector<std::string>& v, const std::string& id, size_t cap) {
  if (Contains(v, id)) return;
  v.push_back(id);
  if (v.size() > cap) v.erase(v.begin());
}

std::string S(const Str& s) { return s.ValueOr(""); }
// The text in place, "" for null.
std::string_view V(const Str& s) {
  // The view points into the Str's own text, so it must not outlive that Str.
  const std::string* p = s.Ptr();
  return p ? std::string_view(*p) : std::string_view();
}

// Decodes a Base64 protobuf payload of type T; null on any failure.
template <class T>
T DecodePayload(const std::string* text) {
  std::vector<uint8_t> bytes;
  if (!text || !SignalRManager::DecodeBase64(*text, bytes)) return T();
  // The bytes come from the hub, so whatever the deserializer throws ends here as an empty T,
  // which the handlers test before they touch a store.
  try {
    return ConfigDataProtobufSerializer::Deserialize<T>(bytes);
  } catch (...) {
    return T();
  }
}

}  // namespace

// These sources are functions called at the time of use, so an account or configuration that
// arrives after construction is seen without rebuilding the client.
SignalRManager::Setup SignalRManager::Setup::Defaults() {
  Setup s;
  s.chatAddress = [] {
    auto c = ConfigDataHelper::GetAPIConnectionConfig();
    return c ? S(c->ChatAddress) : std::string();
  };
  // While calls are owed the account is the device's, which may not carry the server's id: the
  // id the device signed in with stands for it.
  s.accountId = [] {
    const std::string fromAccount = Config::PlayerData ? S(Config::PlayerData->AccountID) : std::string();
    return fromAccount.empty() ? S(Config::AccountID) : fromAccount;
  };
  s.accountName = [] { return Config::PlayerData ? S(Config::PlayerData->AccountName) : std::string(); };
  s.region = [] { return Config::PlayerData ? S(Config::PlayerData->Region) : std::string(); };
  s.messageCache = [] {
    auto g = ConfigDataHelper::GetGameConfig();
    return g && g->FeatureConfig ? g->FeatureConfig->MessageCache : 100;
  };
  s.messageLimit = [] { return ConfigDataHelper::GetMessageLimit(); };
  s.linkedToSocial = [] { return Config::GetLinkedGG() != 0; };
  s.deviceId = [] { return SystemInfo::DeviceUniqueIdentifier(); };
  s.activeScene = [] { return SceneManager::GetActiveScene().Name(); };
  s.productName = [] { return C_ApiManager::ProductName(); };
  s.serverNow = [] { return RequestResponeHandler::UtcNow(); };
  s.now = [] { return static_cast<double>(MainLoopClock::CurrentTime.load()); };
  s.post = [](std::function<void()> fn) {
    // Copies of the queued lambda share this one function, so what the job captured is moved in
    // once and not copied again.
    auto holder = std::make_shared<std::function<void()>>(std::move(fn));
    TimeManager::ExecuteOnMainThread([holder] { (*holder)(); });
  };
  return s;
}

SignalRManager::SignalRManager(Setup setup) : s_(std::move(setup)) { FollowScenes(); }

// The scene loads reach the client through this, which the running engine's scene-loaded notice
// holds: it goes with that engine.
struct SignalRManager::SceneFollower {
  SignalRManager* hub;
  void OnSceneLoad(Scene& scene, LoadSceneMode mode) { hub->OnSceneLoad(scene, mode); }
};

// The scene-loaded notice belongs to the running engine, which may start after this client, and a
// run may step several engines in turn, the next one made where the last one stood: the notice of
// the engine running now is taken once the follower given to the last one has gone with it.
void SignalRManager::FollowScenes() {
  // Runs on each Tick. A follower that has not expired is still held by an engine's notice, so
  // returning here keeps one engine from being hooked twice.
  if (!Engine::Exists() || !sceneFollower_.expired()) return;
  auto follower = std::make_shared<SceneFollower>(SceneFollower{this});
  sceneHook_ = SceneManager::SceneLoaded().Add(
      VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)>(Bind<&SceneFollower::OnSceneLoad>(follower)));
  // Just a weak reference is kept: the delegate owns the follower, so its expiry is the sign that
  // the notice it hung on has gone.
  sceneFollower_ = follower;
}

SignalRManager::~SignalRManager() {
  // Only one engine runs at a time: a follower still held is held by the engine running now.
  if (!sceneFollower_.expired() && Engine::Exists()) SceneManager::SceneLoaded().Remove(sceneHook_);
  global_.clear();
  region_.clear();
  other_.clear();
  lobby_.clear();
  SpamChecker_.clear();
  IgnoreList_.clear();
  expectedUsers_.clear();
  std::shared_ptr<HubConnection> conn;
  {
    // The pointer is taken out under the lock and closed after it, so Close never runs with connM_
    // held. Connect replaces a connection in the same way.
    std::lock_guard lock(connM_);
    conn.swap(conn_);
  }
  if (conn) conn->Close();
}

// Hands out a strong reference, so a caller can use the connection without the lock and it stays
// alive even if Connect replaces it meanwhile.
std::shared_ptr<HubConnection> SignalRManager::Connection() const {
  std::lock_guard lock(connM_);
  return conn_;
}

// ---- connection ----

void SignalRManager::Connect() {
  InitSpamChecker();
  // This attempt takes the place of a waiting retry. With no address the method then returns,
  // leaving any existing connection as it was and no retry due.
  reconnectDue_ = false;
  const std::string address = s_.chatAddress ? s_.chatAddress() : std::string();
  if (address.empty()) return;

  HubConnection::Options o;
  o.endpoint = GetUrl(address);
  o.hubName = "ChatHub";
  o.headers = {{"username", s_.accountId()}, {"roles", "Invoker"}};
  o.requestTimeoutMs = 30000;
  o.post = s_.post;
  o.now = s_.now;
  o.http = s_.http;
  o.transport = s_.transport;
  o.inlineWork = s_.inlineWork;

  // Callbacks carry the number of the connection they were made for and do nothing once gen_ has
  // moved on. It is raised before the old connection is closed, so with gen_ at 2, events of
  // connection 1 that are still queued or come from its Close are ignored.
  const uint64_t gen = ++gen_;
  HubConnection::Events e;
  e.stateChanged = [this, gen](HubState from, HubState to) { OnState(gen, from, to); };
  e.connected = [this, gen] { OnConnected(gen); };
  e.reconnected = [this, gen] { OnReconnected(gen); };
  auto conn = HubConnection::Create(std::move(o), std::move(e));

  using Handler = void (SignalRManager::*)(const HubArgs&);
  // Method names of the hub and the members that serve them. "Jackpot" is not in the table because
  // RegistJackpotCallBack adds and removes it on demand.
  static const std::pair<const char*, Handler> kHandlers[] = {
      {"ReceivePrivateMessage", &SignalRManager::OnReceivePrivateMessage},
      {"ReceiveChatMessage", &SignalRManager::OnReceiveChatMessage},
      {"ReceiveChatLobby", &SignalRManager::OnReceiveChatLobby},
      {"ReceiveMessageCache", &SignalRManager::OnReceiveMessageCache},
      {"ReceiveUserOnline", &SignalRManager::OnReceiveUserOnline},
      {"AddUser", &SignalRManager::OnAddUser},
      {"Leave", &SignalRManager::OnLeave},
      {"RefreshRoom", &SignalRManager::OnRefreshRoom},
      {"FindMatch", &SignalRManager::OnFindMatch},
      {"Spin", &SignalRManager::OnSpin},
      {"SetTime", &SignalRManager::OnSetTime},
      {"UpdateSharedData", &SignalRManager::OnUpdateSharedData},
      {"ReceiveRoom", &SignalRManager::OnReceiveRoom},
  };
  for (const auto& [name, fn] : kHandlers) {
    conn->On(name, [this, gen, fn = fn](const HubArgs& a) {
      if (gen == gen_) (this->*fn)(a);
    });
  }
  // The new connection starts without the Jackpot handler, so such calls are dropped until
  // RegistJackpotCallBack(true) is called again.
  jackpotRegistered_ = false;

  std::shared_ptr<HubConnection> old;
  {
    // The new connection is stored before the old one closes and before it starts itself, so
    // events raised by Start already find it through Connection(). Its handlers are registered by
    // then too, so no early call meets an unknown method.
    std::lock_guard lock(connM_);
    old = std::exchange(conn_, conn);
  }
  if (old) old->Close();
  conn->Start();
}

void SignalRManager::ConnectIfClosed() {
  auto c = Connection();
  // A connection that is still negotiating, connecting or reconnecting is left to finish;
  // replacing it would throw that progress away.
  if (!c || c->State() == HubState::Closed) Connect();
}

void SignalRManager::Tick() {
  FollowScenes();
  if (auto c = Connection()) c->Tick();
  if (reconnectDue_ && s_.now() >= reconnectAt_) {
    reconnectDue_ = false;
    Connect();
  }
}

void SignalRManager::OnState(uint64_t gen, HubState from, HubState to) {
  if (gen != gen_) return;
  // A failed negotiation tries again, paced 1, 2, 4 ... 30 seconds apart until one connects.
  if (from == HubState::Negotiating && to == HubState::Closed) {
    reconnectDue_ = true;
    reconnectAt_ = s_.now() + backoff_;
    backoff_ = std::min(backoff_ * 2, 30.0);
  }
}

void SignalRManager::OnConnected(uint64_t gen) {
  if (gen != gen_) return;
  backoff_ = 1;
  // A new connection has not been told the position yet.
  currentPosition_ = 255;
  // The history request, the position and a waiting sign-in notice go out here because Invoke does
  // not queue: a frame offered before the connection is up is not sent later.
  GetMessageCache();
  SendPosition();
  SendSignInNotice();
}

void SignalRManager::OnReconnected(uint64_t gen) {
  if (gen != gen_) return;
  // SendPosition() yields 0 or 1, so 255 never equals the next position and forces it to be sent.
  // The chat stores were kept through the drop, so the history is not asked for again.
  currentPosition_ = 255;
  SendPosition();
}

bool SignalRManager::SignalRConnected() const {
  auto c = Connection();
  return c && c->State() == HubState::Connected;
}

bool SignalRManager::ConnectedAndAnswered() const {
  auto c = Connection();
  // True when connected with no invocation still waiting for its answer, which is stricter than
  // SignalRConnected.
  return c && c->State() == HubState::Connected && c->PendingInvocations() == 0;
}

bool SignalRManager::SignalRConnectionAvaiable() const { return Connection() != nullptr; }

HubState SignalRManager::ConnectionState() const {
  auto c = Connection();
  // Having no connection at all reads as Initial, the same as one that has not been started.
  return c ? c->State() : HubState::Initial;
}

void SignalRManager::RegistJackpotCallBack(bool isRegist) {
  auto c = Connection();
  if (!c) return;
  const uint64_t gen = gen_;
  if (isRegist) {
    c->On("Jackpot", [this, gen](const HubArgs& a) {
      if (gen == gen_) OnJackpot(a);
    });
  } else {
    c->On("Jackpot", nullptr);
  }
  jackpotRegistered_ = isRegist;
}

void SignalRManager::OnSceneLoad(Scene& scene, LoadSceneMode) { OnSceneLoaded(scene.Name()); }

void SignalRManager::OnSceneLoaded(const std::string& sceneName) {
  if (!Connection()) return;
  // The menu name must match exactly, while a name that merely contains kMainModeScene counts,
  // such as "scene_ShoreHold2". The name decides only whether to report; SendPosition() reads the
  // active scene itself.
  if (sceneName == kMenuScene || sceneName.find(kMainModeScene) != std::string::npos) SendPosition();
}

// ---- outgoing ----

void SignalRManager::Invoke(const std::string& method, const std::vector<HubArg>& args, bool* sent) {
  auto c = Connection();
  // False without a connection or when the connection does not take the frame. Callers that mirror
  // hub state pass `sent` and leave their copy alone on false.
  bool ok = c && c->Send(method, args);
  if (sent) *sent = ok;
}

void SignalRManager::SendPrivateMessage(const Str& receiverId, int32_t messageType, const Str& message) {
  Invoke("SendPrivateMessage", {S(receiverId), int64_t{messageType}, S(message)});
}

void SignalRManager::AnnounceSignIn(const Str& accountId) {
  // The id is remembered first, so when the hub is not connected yet OnConnected sends the notice
  // later.
  signInNoticeFor_ = S(accountId);
  if (SignalRConnected()) SendSignInNotice();
}

// The notice goes to the account's own id and carries this device's id, so that the hub's copy
// back to this connection is known as an echo.
void SignalRManager::SendSignInNotice() {
  // A remembered id that is no longer the current account sends nothing, because the notice would
  // go to an account this device has left.
  if (signInNoticeFor_.empty() || signInNoticeFor_ != s_.accountId()) return;
  const std::string device = s_.deviceId ? s_.deviceId() : std::string();
  SendPrivateMessage(Str(signInNoticeFor_), kLoginOnOtherDevice, Str(device));
  signInNoticeFor_.clear();
}

// True means the line passed the checks and was echoed, not that the hub took it; that is told by
// the line's `unsent` mark. False means there is no connection or CheckSend refused the line, and
// then nothing is shown.
bool SignalRManager::SendChatMessage(const std::string& receiverId, int32_t chatType, const std::string& senderName,
                                     int32_t avatarId, int32_t borderId, const std::string& message,
                                     const std::string& region, bool firstChat) {
  if (!Connection()) return false;
  if (!CheckSend(receiverId, chatType)) return false;
  // The echo comes first, as the line the player sees; it is marked unsent when the hub cannot
  // take it (while reconnecting, say), so a line never shows as sent that was not.
  auto echo = New<M::ChatData>(receiverId, chatType, senderName, message, receiverId, s_.serverNow().ToUnixSeconds(),
                               avatarId, borderId, region);
  // AddChatMessage builds and publishes the line itself, so the mark is passed through this
  // member. It is reset right after the call, or later local lines would carry it too.
  echoUnsent_ = !SignalRConnected();
  AddChatMessage(*echo, true, true);
  echoUnsent_ = false;
  bool sent = false;
  if (firstChat) {
    Invoke("SendChatMessage",
           {receiverId, int64_t{chatType}, senderName, message, region, int64_t{avatarId}, int64_t{borderId}}, &sent);
  } else {
    Invoke("SendChatMessage", {receiverId, int64_t{chatType}, senderName, message}, &sent);
  }
  // The connection can drop between the state check above and the send, so the stored echo is
  // marked here as well. The list may be empty when the cache size is 0, and the isLeft test keeps
  // a line from another player unmarked.
  if (!sent) {
    auto& list = chatType == 2 ? region_ : chatType == 1 ? global_ : other_;
    if (!list.empty() && !list.back().isLeft) list.back().unsent = true;
  }
  return true;
}

void SignalRManager::SendChatLobby(const std::string& senderName, const std::string& message) {
  auto echo =
      New<M::ChatData>(std::string(), 0, senderName, message, std::string(), DateTime::UtcNow().ToUnixSeconds());
  AddChatLobby(echo.Get(), true);
  Invoke("SendChatLobby", {senderName, message});
}

void SignalRManager::SetRoomReady(bool ready) {
  // GetExpectedUsers leaves out the player's own id, so a player alone in a lobby sends nothing,
  // like one in no lobby.
  if (GetExpectedUsers().empty()) return;
  Invoke("SetRoomReady", {ready});
}

void SignalRManager::SetMapInRoom(const std::string& mapName) {
  if (GetExpectedUsers().empty()) return;
  Invoke("SetMapInRoom", {mapName});
}

void SignalRManager::SendFindMatchRequest() { Invoke("SendFindMatchRequest", {}); }
void SignalRManager::CreateLobby() { Invoke("CreateLobby", {int64_t{modeType_}}); }
void SignalRManager::GetLobby() { Invoke("GetLobby", {}); }

void SignalRManager::LeaveLobby() {
  bool sent = false;
  Invoke("LeaveLobby", {}, &sent);
  // The member list is kept when the frame was not taken, since the hub then still counts the
  // player in the lobby.
  if (sent) expectedUsers_.clear();
}

void SignalRManager::KickPlayer(const std::string& playerId) { Invoke("KickPlayer", {playerId}); }

bool SignalRManager::GetTime() {
  auto c = Connection();
  // No connection answers true; false is kept for a connection that exists but did not take the
  // request.
  if (!c) return true;
  return c->Send("GetTime", {});
}

void SignalRManager::SendPosition() {
  const std::string scene = s_.activeScene ? s_.activeScene() : std::string();
  // 0 stands for the main mode scene and 1 for any other scene, not just the menu.
  SendPosition(scene.find(kMainModeScene) != std::string::npos ? 0 : 1);
}

void SignalRManager::SendPosition(uint8_t positon) {
  // Scene loads and connects may ask for the same position repeatedly, and a repeat sends nothing.
  // The value is remembered even when the frame is not taken; OnConnected and OnReconnected set it
  // back to 255, so the position goes out then.
  if (positon == currentPosition_) return;
  currentPosition_ = positon;
  Invoke("SendPosition", {int64_t{positon}});
}

void SignalRManager::SetMode(int32_t modeType) {
  bool sent = false;
  Invoke("SetMode", {int64_t{modeType}}, &sent);
  // The local mode follows the hub, so it changes only once the frame is taken. Readiness then
  // falls until the hub reports it again in RefreshRoom. SetBet and SetWeapon keep the same rule.
  if (!sent) return;
  roomReady_ = false;
  modeType_ = modeType;
}

void SignalRManager::SetBet(int32_t betIndex) {
  bool sent = false;
  Invoke("SetBet", {int64_t{betIndex}}, &sent);
  if (!sent) return;
  roomReady_ = false;
  betIndex_ = betIndex;
}

void SignalRManager::SetWeapon(int32_t weaponIndex) {
  bool sent = false;
  Invoke("SetWeapon", {int64_t{weaponIndex}}, &sent);
  if (!sent) return;
  roomReady_ = false;
  weaponIndex_ = weaponIndex;
}

void SignalRManager::GetMessageCache() { Invoke("GetMessageCache", {s_.region()}); }

void SignalRManager::GetUserOnline(const List<Str>& accountIds) {
  // The ids travel as one list argument. A null list becomes an empty one and a null id an empty
  // text, so the call always has the same shape.
  std::vector<std::string> ids;
  if (accountIds) {
    for (const Str& id : *accountIds) ids.push_back(S(id));
  }
  Invoke("GetUserOnline", {ids});
}

void SignalRManager::LeadboardRoomChange(const std::string& recordBase64) {
  Invoke("LeadboardRoomChange", {recordBase64});
}

// Shared by the four answers to a solo or lobby request. Accepting sends an empty text, refusing
// sends this player's name for the other side to show.
void SignalRManager::AnswerRequest(bool ignore, const std::string& who, int32_t kind, const std::string& text) {
  IgnoreCallBack(ignore, who);
  SendPrivateMessage(who, kind, text);
}

void SignalRManager::ShowPopupConfirmWithContentIsActionCall(Str content, BoolAction ok, BoolAction cancel) {
  ShowPopupConfirmWithContentIsAction.Publish(std::move(content), std::move(ok), std::move(cancel));
}

void SignalRManager::RequestSoloSuccess(bool ignore, const std::string& who) {
  AnswerRequest(ignore, who, AceptSolo, "");
}
void SignalRManager::RequestSoloFail(bool ignore, const std::string& who) {
  AnswerRequest(ignore, who, CancelSolo, s_.accountName());
}
void SignalRManager::InviteLobbySuccess(bool ignore, const std::string& who) {
  AnswerRequest(ignore, who, AceptLobby, "");
  LobbyInfoChange.Publish();
}
void SignalRManager::InviteLobbyFail(bool ignore, const std::string& who) {
  AnswerRequest(ignore, who, RefuseLobby, s_.accountName());
}

// ---- stores ----

::ChatReceiveInfo SignalRManager::LineOf(const ChatData& d, bool local) const {
  ::ChatReceiveInfo line;
  // isLeft is the opposite of local, so the player's own lines are the ones with isLeft false.
  // SendChatMessage relies on this to recognise its echo.
  line.isLeft = !local;
  line.displayName = CleanText(V(d.SenderName), kMaxNameCodePoints);
  line.message = CleanText(V(d.Message), kMaxTextCodePoints);
  line.accountId = CleanText(V(d.AccountId), kMaxNameCodePoints);
  line.chatType = d.ChatType;
  // A timestamp past the calendar's ends reads as the epoch rather than failing.
  constexpr int64_t kMaxUnix = 253402300799LL;
  line.getTime =
      d.Timestamp >= 0 && d.Timestamp <= kMaxUnix ? DateTime::FromUnixSeconds(d.Timestamp) : DateTime::UnixEpoch();
  line.AvatarId = d.AvatarId;
  line.BorderId = d.BorderId;
  line.Region = CleanText(V(d.CountryName), kMaxNameCodePoints);
  return line;
}

void SignalRManager::AddItemInList(std::deque<::ChatReceiveInfo>& list, ::ChatReceiveInfo item) {
  list.push_back(std::move(item));
  // The size is read at each add, so a changed setting takes effect with the next line. It is
  // clamped first: -5 becomes 0, which stores nothing, and 5000 becomes 1000. With a cap of 100,
  // the 101st line pushes out the oldest.
  const size_t cap = static_cast<size_t>(std::clamp<int32_t>(s_.messageCache(), 0, 1000));
  while (list.size() > cap) list.pop_front();
}

void SignalRManager::AddChatMessage(const ChatData& d, bool local, bool isNew) {
  // A region line from another region is dropped before it is stored or published; this holds for
  // history lines as well.
  if (d.ChatType == 2 && S(d.Region) != s_.region()) return;
  ::ChatReceiveInfo line = LineOf(d, local);
  line.unsent = local && echoUnsent_;
  if (d.ChatType == 2) {
    AddItemInList(region_, line);
  } else if (d.ChatType == 1) {
    AddItemInList(global_, line);
  } else {
    other_.push_back(line);
    if (other_.size() > kMaxOtherLines) other_.pop_front();
  }
  // The player's own lines stop short of this block, so they never add ids to the friend or
  // anonymous lists or mark the region chat as having news.
  if (!local) {
    if (d.ChatType == 4) {
      AddBounded(AnonymousIds_, line.accountId, kMaxIds);
      AddBounded(AllAnonymous_, line.accountId, kMaxIds);
      UpdateUserStatus.Publish(4, line.accountId);
    }
    // False between GetFriendIdList and SetFriendIdList: the caller then holds a copy that will
    // replace the list, and an id added meanwhile would be lost.
    if (updateFriendId_) {
      if (d.ChatType == 3) AddBounded(friendIds_, line.accountId, kMaxIds);
      // History lines arrive with isNew false, so loading the history does not raise the region
      // mark.
      if (isNew && d.ChatType == 2) NtfRegionChat_ = true;
      UpdateUserStatus.Publish(3, line.accountId);
    }
  }
  // Published after the stores changed, so a listener that calls GetChatList sees the lists with
  // this line already taken in.
  ChatReceiveInfo.Publish(line, isNew);
}

void SignalRManager::AddChatLobby(const ChatData* d, bool local) {
  if (!d || S(d->Message).empty()) return;
  ::ChatReceiveInfo line = LineOf(*d, local);
  // A listening screen gets the line directly and nothing is stored; lobby_ gathers just the lines
  // that came while no screen was listening.
  if (lobbyScreenListening) {
    ChatLobbyReceiveInfo.Publish(line);
    return;
  }
  lobby_.push_back(line);
  if (lobby_.size() > kMaxOtherLines) lobby_.pop_front();
}

std::vector<::ChatReceiveInfo> SignalRManager::GetChatList() const {
  // The lists follow one another as global, region and the rest; the lines are not merged by time.
  std::vector<::ChatReceiveInfo> all(global_.begin(), global_.end());
  all.insert(all.end(), region_.begin(), region_.end());
  all.insert(all.end(), other_.begin(), other_.end());
  return all;
}

std::vector<std::string> SignalRManager::GetFriendIdList() {
  updateFriendId_ = false;
  return friendIds_;
}

void SignalRManager::SetFriendIdList(std::vector<std::string> temp) {
  friendIds_ = std::move(temp);
  updateFriendId_ = true;
}

void SignalRManager::AddAnonymousList(const std::string& anonymousId) {
  AddBounded(AllAnonymous_, anonymousId, kMaxIds);
}

void SignalRManager::InitSpamChecker() {
  SpamChecker_.clear();
  const DateTime now = s_.serverNow();
  // Channels 1 to 4 get a counter. CheckSend lets a chat type without one pass uncounted.
  for (int32_t channel = 1; channel <= 4; ++channel) SpamChecker_[channel] = SpamInfo{0, now, ""};
}

bool SignalRManager::CheckSend(const std::string& receiverId, int32_t chatType) {
  auto it = SpamChecker_.find(chatType);
  if (it == SpamChecker_.end()) return true;
  SpamInfo& info = it->second;
  if (info.ReceiverId != receiverId) {
    info.ChatCount = 0;
    info.ReceiverId = receiverId;
  }
  // With a limit of 5, messages 1 to 5 to one receiver pass. The 6th passes only if at least 60
  // seconds have gone by since ChatTime; it then sets the count to 0 and ChatTime to now, so five
  // more pass before the next check. A refused message still counts, and a different receiver
  // starts again from 0.
  ++info.ChatCount;
  if (info.ChatCount <= s_.messageLimit()) return true;
  const DateTime now = s_.serverNow();
  if ((now - info.ChatTime).TotalSeconds() < 60) return false;
  info.ChatCount = 0;
  info.ChatTime = now;
  return true;
}

bool SignalRManager::IsOnline(const std::string& userId) const {
  auto it = userOnlines_.find(userId);
  // An id the last presence map did not name reads as offline.
  return it != userOnlines_.end() && it->second;
}

std::vector<std::string> SignalRManager::GetExpectedUsers() const {
  std::vector<std::string> out;
  const std::string me = s_.accountId();
  for (const auto& id : expectedUsers_) {
    if (id != me) out.push_back(id);
  }
  return out;
}

bool SignalRManager::IsInLobby(const std::string& userId) const { return Contains(expectedUsers_, userId); }
bool SignalRManager::IsHost(const std::string& userId) const {
  // The first entry is the host, so the order of expectedUsers_ carries meaning. New players are
  // appended and removal keeps the order, so when the host leaves, the next in line takes that
  // place.
  return !expectedUsers_.empty() && expectedUsers_.front() == userId;
}
bool SignalRManager::IsMember(const std::string& userId) const {
  auto it = std::find(expectedUsers_.begin(), expectedUsers_.end(), userId);
  return it != expectedUsers_.end() && it != expectedUsers_.begin();
}
bool SignalRManager::LocalInRoomAndReady() const {
  return IsInLobby(s_.accountId()) && roomReady_ && expectedUsers_.size() > 1;
}

void SignalRManager::AddPlayer(const std::string& userId) {
  // A player already listed or one beyond kLobbySize is passed over silently.
  if (!Contains(expectedUsers_, userId) && expectedUsers_.size() < kLobbySize) expectedUsers_.push_back(userId);
}

void SignalRManager::IgnoreCallBack(bool ignore, const std::string& who) {
  if (!ignore) return;
  // The stored time is when the ignoring ends, 300 seconds ahead on the server's clock. Ignoring
  // the same id again moves the end forward.
  IgnoreList_[who] = s_.serverNow().AddSeconds(300);
  while (IgnoreList_.size() > kMaxIds) IgnoreList_.erase(IgnoreList_.begin());
}

bool SignalRManager::CheckAssetBundle(const std::string& assetName, Action finishAction) {
  // Only a manifest entry names a file, so the hub's text is a lookup key and never a path.
  Ref<Korvane::ConfigData::Models::MetaFile> entry = ConfigDataHelper::GetMetaFile(Str(assetName));
  // Without a manifest entry there is nothing to download, so the action runs at once. True means
  // the action has been run here; false means it was handed to the download popup.
  if (!entry) {
    if (finishAction) finishAction();
    return true;
  }
  bool current = VMF_FileHelper::Exists(entry->Name, true);
  // An existing file is enough unless the entry has UnlockDownload set; then its recorded version
  // must equal the manifest's. With no file list, or no record of this file in it, the file counts
  // as out of date.
  if (current && entry->UnlockDownload) {
    current = false;
    List<Ref<MetaFileInfo>> files = GetFileInfos.Registered() ? GetFileInfos.Call() : List<Ref<MetaFileInfo>>();
    if (files) {
      for (const Ref<MetaFileInfo>& f : *files) {
        if (f && f->Name == entry->Name) {
          current = f->Version == entry->Version;
          break;
        }
      }
    }
  }
  if (!current) {
    ShowDownloadAssetBundle.Publish(entry->Name, finishAction);
    return false;
  }
  if (finishAction) finishAction();
  return true;
}

void SignalRManager::LoginOnOtherDeviceCallBack() {
  // One dialog's OK signs out once, however many screens showed it.
  if (!signInNoticeUnanswered_) return;
  signInNoticeUnanswered_ = false;
  signedOutElsewhere_ = true;
  C_DataManager::ClearStaticData();
  // The account ids are cleared before the menu scene is asked for, so the scene loads without the
  // old account.
  Config::SetAccountID("");
  Config::SetLinkedGG(0);
  Config::SetGoogleID("", "");
  if (SceneManager::IsRegistered(kMenuScene)) SceneManager::LoadSceneAsync(kMenuScene);
}

void SignalRManager::UpdateSharedDataCallBack() {
  if (SceneManager::IsRegistered(kMenuScene)) SceneManager::LoadSceneAsync(kMenuScene);
}

// ---- the hub's calls ----

void SignalRManager::OnReceivePrivateMessage(const HubArgs& a) {
  // The hub uses this method in two shapes, told apart by the number of arguments: one is a lobby
  // result code, three are kind, sender and text. Any other count is dropped.
  if (a.Size() == 1) {
    auto code = a.Int32(0);
    if (!code) return;
    switch (*code) {
      case 1:
        ShowPopupOk.Publish(Str(PopupContent::LobbyFull()));
        break;
      case 2:
        ShowPopupOk.Publish(Str(PopupContent::AlreadyJoin()));
        break;
      case 4:
        ShowPopupOk.Publish(Str(PopupContent::Kicked()));
        LobbyInfoChange.Publish();
        break;
      case 5:
        ShowPopupOk.Publish(Str(PopupContent::NotReady()));
        break;
      case 6:
        ShowPopupOk.Publish(Str(PopupContent::PlayerOffline()));
        break;
      default:
        break;
    }
    return;
  }
  if (a.Size() != 3) return;
  auto kind = a.Int32(0);
  if (!kind) return;
  if (*kind == AddFriend || *kind == UnFriend || *kind == AceptFriend) {
    // The friend list is not changed from the message; the event only tells listeners to fetch it.
    GetFriend.Publish();
  } else if (*kind == kLoginOnOtherDevice) {
    // Only another device of the player's own account may sign this one out, and only where the
    // player can sign in again with a social identity: a guest account's id is never cleared.
    const std::string* sender = a.StringRef(1);
    // An empty sender is refused on its own account: with no player signed in, s_.accountId() may
    // be empty too and the two would compare equal.
    if (!sender || sender->empty() || *sender != s_.accountId()) {
      if (!foreignSignOutLogged_) Debug::Log("hub: a sign-out notice from another account was ignored");
      foreignSignOutLogged_ = true;
      return;
    }
    if (!s_.linkedToSocial || !s_.linkedToSocial()) return;
    const std::string* device = a.StringRef(2);
    // The notice sent by SendSignInNotice comes back to this device as well and is recognised by
    // its device id. One without a device id cannot be matched and does raise the dialog.
    if (device && !device->empty() && s_.deviceId && *device == s_.deviceId()) return;
    ShowSignInNotice();
  }
}

// The dialog stays owed until its OK: a screen that did not keep it (a scene that was leaving) or
// comes up later asks for it again.
void SignalRManager::ShowSignInNotice() {
  // Set before publishing, because LoginOnOtherDeviceCallBack ignores an OK when no notice is
  // owed, and a listener could answer at once.
  signInNoticeUnanswered_ = true;
  ShowPopupOkWithAction.Publish(Str(PopupContent::login_warning()),
                                Bind<&SignalRManager::LoginOnOtherDeviceCallBack>(this), Action());
}

void SignalRManager::RaiseUnansweredNotice() {
  if (signInNoticeUnanswered_) ShowSignInNotice();
}

bool SignalRManager::HeardUnhandled() const {
  auto c = Connection();
  // While this is true the lobby and chat state may be behind what the hub has already sent.
  return c && c->CallsWaiting();
}

void SignalRManager::OnReceiveChatMessage(const HubArgs& a) {
  // A missing or non-text argument gives a null StringRef, which DecodePayload turns into a null
  // result, so the argument count needs no check.
  auto d = DecodePayload<Ref<M::ChatData>>(a.StringRef(0));
  if (d) AddChatMessage(*d, false, true);
}

void SignalRManager::OnReceiveChatLobby(const HubArgs& a) {
  auto d = DecodePayload<Ref<M::ChatData>>(a.StringRef(0));
  if (d) AddChatLobby(d.Get(), false);
}

void SignalRManager::OnReceiveMessageCache(const HubArgs& a) {
  if (a.Size() == 0) return;
  auto cache = DecodePayload<Ref<M::ChatCache>>(a.StringRef(0));
  // Decoding comes before the stores are cleared, so a history that does not decode leaves the
  // lines already shown in place.
  if (!cache) {
    if (IsDebug) Debug::Log("hub: the chat history did not decode");
    return;
  }
  const size_t cap = static_cast<size_t>(std::clamp<int32_t>(s_.messageCache(), 0, 1000));
  // A history without lines is still the hub's history: the lines shown before go.
  global_.clear();
  region_.clear();
  other_.clear();
  const std::string me = s_.accountId();
  for (const auto* list : {&cache->Global, &cache->Region}) {
    if (!*list) continue;
    // Only the newest lines that the caps keep are stored.
    size_t skip = (*list)->size() > cap ? (*list)->size() - cap : 0;
    for (const auto& entry : **list) {
      if (skip > 0) {
        --skip;
        continue;
      }
      // A line is the player's own only when the hub files it under the player's id and the
      // player's id is known.
      if (entry) AddChatMessage(*entry, !me.empty() && S(entry->AccountId) == me, false);
    }
  }
}

void SignalRManager::OnReceiveUserOnline(const HubArgs& a) {
  if (a.Size() == 0) return;
  auto map = DecodePayload<Map<Str, bool>>(a.StringRef(0));
  if (!map) {
    if (IsDebug) Debug::Log("hub: the presence map did not decode");
    return;
  }
  // Built aside and then moved in, so the new map replaces the old: a player the hub no longer
  // names becomes offline instead of keeping an old state.
  std::map<std::string, bool> next;
  for (const auto& entry : *map) {
    if (next.size() >= kMaxIds) break;
    next[S(entry.Key)] = entry.Value;
  }
  userOnlines_ = std::move(next);
}

void SignalRManager::OnAddUser(const HubArgs& a) {
  // Text also takes a JSON number, so an id sent as 42 reads as "42".
  auto id = a.Text(0);
  if (!id) return;
  const std::string player = CleanText(*id, kMaxNameCodePoints);
  if (IsDebug) Debug::Log("hub: " + player + " joined the lobby");
  AddPlayer(player);
  LobbyInfoChange.Publish();
}

void SignalRManager::OnLeave(const HubArgs& a) {
  auto id = a.Text(0);
  auto recreate = a.Bool(1);
  // The flag must be a JSON boolean. Without it the whole call is dropped, before the member list
  // changes.
  if (!id || !recreate) return;
  if (IsDebug) Debug::Log("hub: " + CleanText(*id, kMaxNameCodePoints) + " left the lobby");
  if (*id == s_.accountId()) {
    expectedUsers_.clear();
  } else {
    expectedUsers_.erase(std::remove(expectedUsers_.begin(), expectedUsers_.end(), *id), expectedUsers_.end());
  }
  LobbyInfoChange.Publish();
  // A hub that keeps asking does not get a lobby storm.
  if (*recreate && s_.now() - lastAutoLobby_ >= kCreateLobbyGapSeconds) {
    lastAutoLobby_ = s_.now();
    CreateLobby();
  }
}

void SignalRManager::OnRefreshRoom(const HubArgs& a) {
  auto ids = a.StringList(0, 64);
  auto ready = a.Bool(1);
  auto mode = a.Text(2);
  auto map = a.Text(3);
  // All arguments are read before any state changes, so a malformed call leaves the room as it
  // was. More than 64 ids also gives no list and drops the call.
  if (!ids || !ready || !mode || !map) return;
  int32_t modeValue = 0;
  // The mode comes as a number or as a name. A name maps to its place in the table plus one:
  // "ShoreHold" at index 5 becomes 6. An unknown name leaves 0, which the range check below
  // refuses.
  if (auto n = a.Int32(2)) {
    modeValue = *n;
  } else {
    static const char* kModes[] = {
        "DeathMatchPVP",     "DeathMatchPVE",   "SoloWithFriend", "TeamDeathMatchPVP", "Campaign",
        "ShoreHold",         "Hunting",         "Tutorial",       "SoloDeathMatchPVP", "SoloTeamDeathMatchPVP",
        "RankShoreHoldSolo", "WeaponShoreHold", "BossShoreHold"};
    for (int i = 0; i < 13; ++i) {
      if (*mode == kModes[i]) modeValue = i + 1;
    }
  }
  if (modeValue < 1 || modeValue > 13) return;
  std::vector<std::string> members;
  for (const auto& id : *ids) {
    std::string clean = CleanText(id, kMaxNameCodePoints);
    // Duplicates are tested on the cleaned text, as two raw ids may become the same once cleaned.
    // The hub's order is kept, since the first member is the host.
    if (!Contains(members, clean) && members.size() < kLobbySize) members.push_back(clean);
  }
  expectedUsers_ = std::move(members);
  roomReady_ = *ready;
  modeType_ = modeValue;
  mapName_ = CleanText(*map, kMaxNameCodePoints);
  // The empty action means nothing waits for the map; the call is made so that the download popup
  // appears when the map is missing or out of date.
  CheckAssetBundle(mapName_, Action());
  LobbyInfoChange.Publish();
}

void SignalRManager::OnFindMatch(const HubArgs& a) {
  auto flag = a.BoolWord(0);
  if (!flag) return;
  // The member list is optional. If the argument is there but unreadable the call is dropped; if
  // it is absent the current members stay.
  if (a.Size() >= 2) {
    auto ids = a.StringList(1, 64);
    if (!ids) return;
    std::vector<std::string> members;
    for (const auto& id : *ids) {
      std::string clean = CleanText(id, kMaxNameCodePoints);
      if (!Contains(members, clean) && members.size() < kLobbySize) members.push_back(clean);
    }
    expectedUsers_ = std::move(members);
  }
  if (!*flag) ShowLoading.Publish();
}

void SignalRManager::OnSpin(const HubArgs& a) {
  auto name = a.Text(0);
  auto gold = a.Int32(1);
  if (name && gold) SpinRewardNtf.Publish(Str(CleanText(*name, kMaxNameCodePoints)), *gold);
}

void SignalRManager::OnJackpot(const HubArgs& a) {
  if (auto amount = a.Int32(0)) SpinJackpotNtf.Publish(*amount);
}

void SignalRManager::OnSetTime(const HubArgs& a) {
  auto text = a.Text(0);
  // The length is bounded before either date parser sees the text.
  if (!text || text->size() > 64) return;
  // Parsed before anything is stored: a text that is not a date leaves the server clock alone.
  std::optional<DateTime> when = HttpDate::Parse(*text);
  if (!when) {
    // The ISO parser reports a bad text by throwing, unlike the HTTP one, which answers nothing;
    // both end here without a change to the clock.
    try {
      when = DateTime::ParseIso(*text);
    } catch (...) {
      return;
    }
  }
  RequestResponeHandler::SetTime(*when);
}

void SignalRManager::ShowSharedDataDialog() {
  // Cleared as the dialog goes out, so a notice that comes later can queue another one.
  sharedDataPending_ = false;
  ShowPopupOkWithAction.Publish(Str(PopupContent::Upgrade()), Bind<&SignalRManager::UpdateSharedDataCallBack>(this),
                                Action());
}

void SignalRManager::OnUpdateSharedData(const HubArgs& a) {
  auto product = a.Text(0);
  // A notice that names no product applies to this one; one that names a different product is
  // ignored.
  if (product && !product->empty() && *product != s_.productName()) return;
  if (s_.activeScene && s_.activeScene() == kMenuScene) {
    ShowSharedDataDialog();
    return;
  }
  // One dialog waits for the menu however many notices come.
  if (sharedDataPending_) return;
  sharedDataPending_ = true;
  // The queue may outlive this client: the dialog comes only while it is there.
  std::weak_ptr<int> alive = life_;
  TimeManager::AddExecuteOnMainThread([this, alive] {
    if (alive.lock()) ShowSharedDataDialog();
  });
}

void SignalRManager::OnReceiveRoom(const HubArgs& a) {
  auto room = DecodePayload<Ref<M::LeaderboardRoom>>(a.StringRef(0));
  if (room) SocketO_UpdateLeaderboard.Publish(room);
}

// ---- input checks ----

std::string SignalRManager::CleanText(std::string_view text, size_t maxCodePoints) {
  std::string out;
  // A code point takes at most 4 bytes in UTF-8, so the reservation is bounded by the limit
  // however long the hub's text is.
  out.reserve(std::min(text.size(), maxCodePoints * 4));
  size_t count = 0;
  size_t i = 0;
  while (i < text.size() && count < maxCodePoints) {
    // A run of printable ASCII, most of any chat line, is taken whole.
    size_t run = i;
    while (run < text.size() && count < maxCodePoints && static_cast<unsigned char>(text[run]) >= 0x20 &&
           static_cast<unsigned char>(text[run]) < 0x7F) {
      ++run;
      ++count;
    }
    if (run > i) {
      out.append(text, i, run - i);
      i = run;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the sequence: 0xC3 shifted right by 5 is 0x6, so two
    // bytes. A continuation byte with no lead gives 0 and is dropped, as is a lead whose sequence
    // would run past the end of the text.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
      ++i;  // a stray byte is dropped
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 that gives 3, and the loop makes it (3 << 6) | 0x29, which is 0xE9.
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A longer form than needed is refused, or one character could have several spellings: C0 AF
    // would decode to 0x2F, the plain "/".
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // Just the lead byte is skipped, so a good character after a broken start survives: in C3 41
      // the C3 goes and the "A" is kept.
      ++i;
      continue;
    }
    // Control characters, line breaks and tabs among them, are left out and do not count towards
    // the limit.
    const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (!control) {
      out.append(text, i, len);
      ++count;
    }
    i += len;
  }
  return out;
}

bool SignalRManager::DecodeBase64(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  // The encoded size is checked before decoding, so an oversized payload costs no allocation.
  if (text.size() > kMaxBase64Bytes) return false;
  // The serializer's strict decoder: any bad length, character or padding is refused.
  try {
    out = ser::serializer_detail::Base64Decode(text);
  } catch (const ser::JsonError&) {
    out.clear();
    return false;
  }
  return true;
}

#pragma once
// The view of the realtime hub client that the data manager, the API client, the menus and the
// battle's screens have: the client lives in the social layer above, which installs the real one.
// Without one installed, nothing happens.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Base.h"
#include "framework/Delegate.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

struct MetaFileInfo;

class SignalRHub {
 public:
  virtual ~SignalRHub() = default;
  // Opens the hub connection for the loaded account.
  virtual void Connect() = 0;
  // Whether the connection is open and every call made on it has been answered.
  virtual bool ConnectedAndAnswered() const { return false; }
  // The hub's private message kinds that this layer sends.
  static constexpr int32_t LoginOnOtherDevice = 12;
  // A private message of the given kind to the account `receiverId`.
  virtual void SendPrivateMessage(const Str& receiverId, int32_t messageType, const Str& message) = 0;
  // Tells the account's other devices that it is now signed in on this one. The hub honours the
  // notice only from the account itself, so it goes once this device is connected as `accountId`.
  virtual void AnnounceSignIn(const Str& accountId) { (void)accountId; }
  // Asks which of the accounts are online; the answers arrive as UpdateUserStatus notices.
  virtual void GetUserOnline(const List<Str>& accountIds) { (void)accountIds; }
  // Handles the hub's "Jackpot" messages (as SpinJackpotNtf notices) or stops handling them.
  virtual void RegistJackpotCallBack(bool isRegist) { (void)isRegist; }
  // Asks the hub for the server time (any thread); false when the open connection refused to send it.
  virtual bool GetTime() { return true; }
  // Keeps the account among the chat partners who are not friends (once).
  virtual void AddAnonymousList(const std::string& accountId) { (void)accountId; }

  // The team lobby as the menus see it: its members' account ids, the host first (none outside a
  // lobby), and the host's requests to the hub.
  virtual std::vector<std::string> GetUserInLobby() const { return {}; }
  virtual bool IsHost(const std::string& userId) const {
    (void)userId;
    return false;
  }
  virtual void SetMapInRoom(const std::string& mapName) { (void)mapName; }
  virtual void SendFindMatchRequest() {}
  virtual void LeaveLobby() {}
  // Tells the lobby's listeners that its members may have changed.
  virtual void RaiseLobbyInfoChange() {}
  // The host removes a member from the lobby group.
  virtual void KickPlayer(const std::string& playerId) { (void)playerId; }

  // The hub's notices that the data manager listens to.
  template <class... A>
  using Notice = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  Notice<> GetFriend;                     // the friend list changed
  Notice<Str, int32_t> SpinRewardNtf;     // a player's nickname and the gold won
  Notice<int32_t> SpinJackpotNtf;         // the jackpot amount
  Notice<int32_t, Str> UpdateUserStatus;  // a status kind and an account id

  // The hub's dialogs and waits, for whichever screens are up: the menus' router, or the battle's
  // HUD and end screens while a battle runs or ends.
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  Notice<Str> ShowPopupOk;
  // A text, the OK action and a second action (the menus' dialog has a place for it).
  Notice<Str, Action, Action> ShowPopupOkWithAction;
  Notice<> ShowLoading;
  // A missing or stale content package, and the action to run once it is downloaded.
  Notice<Str, Action> ShowDownloadAssetBundle;
  // Whether the content package `assetName` is here and current: true after running
  // `finishAction`, or false after asking for its download (ShowDownloadAssetBundle, whose action
  // runs once it is done). A client that keeps no packages has them all.
  virtual bool CheckAssetBundle(const std::string& assetName, Action finishAction) {
    (void)assetName;
    if (finishAction) finishAction();
    return true;
  }
  // The downloaded content files, asked by the package check; none without an answerer.
  VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>> GetFileInfos;

  static void Install(std::shared_ptr<SignalRHub> hub) {
    std::lock_guard lock(M());
    Slot() = std::move(hub);
  }
  static std::shared_ptr<SignalRHub> Current() {
    std::lock_guard lock(M());
    return Slot();
  }

 private:
  static std::mutex& M() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<SignalRHub>& Slot() {
    static std::shared_ptr<SignalRHub> s;
    return s;
  }
};

// The data manager's registrations on its outgoing message set and its hub listeners.
#include <type_traits>

#include "services/SignalRHub.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The owner of a message: a member operation bound to the data manager, or a static one.
template <auto Op>
auto Owner(C_DataManager* self) {
  // The test is made at compile time and the branch not taken is never instantiated, so one
  // template serves both kinds of operation: a member operation needs the object, a static one has
  // nothing to bind.
  if constexpr (std::is_member_function_pointer_v<decltype(Op)>) {
    return Bind<Op>(self);
  } else {
    (void)self;
    return Bind<Op>();
  }
}
}  // namespace

// The hub's notices and the operations that handle them.
// clang-format off
#define SHOREHOLD_DM_HUB_NOTICES(X) \
  X(GetFriend, OnGetFriend) X(SpinRewardNtf, OnSpinRewardNtf) X(SpinJackpotNtf, OnSpinJackpotNtf) \
  X(UpdateUserStatus, OnUpdateUserStatus)
// clang-format on

void C_DataManager::SocketLink() {
  // Without a message set nothing is linked at all: the replay listener and the hub listeners
  // below are skipped too.
  if (!SocketO) return;
    // clang-format off
#define SHOREHOLD_DM_RETURN(message, owner, ...) SocketO->message.Register(Owner<&C_DataManager::owner>(this));
#define SHOREHOLD_DM_CALL(message, handler, ...) SocketO->message.Register(Owner<&C_DataManager::handler>(this));
// The list file is expanded once here and once in SocketUnlink with different macro bodies, so
// both cover the same messages. Entries of these two kinds expand to nothing and get no owner from
// the data manager.
#define SHOREHOLD_DM_UNOWNED(message, ...)
#define SHOREHOLD_DM_NOTICE(message, ...)
#include "services/data/DataManagerMessages.inl"
#undef SHOREHOLD_DM_RETURN
#undef SHOREHOLD_DM_CALL
#undef SHOREHOLD_DM_UNOWNED
#undef SHOREHOLD_DM_NOTICE
  // clang-format on
  C_LocalDatabaseManager::SocketO_Through.AddListener(Bind<&C_DataManager::OnReplayThrough>(this));
  // The hub is remembered because SocketUnlink must detach from the very hub that was joined,
  // whatever Current() returns by then.
  linkedHub_ = SignalRHub::Current();
  if (linkedHub_) {
#define SHOREHOLD_LISTEN(notice, handler) linkedHub_->notice.AddListener(Bind<&C_DataManager::handler>(this));
    SHOREHOLD_DM_HUB_NOTICES(SHOREHOLD_LISTEN)
#undef SHOREHOLD_LISTEN
  }
}

// Undoes SocketLink in three independent parts: a missing message set skips the UnRegister calls
// but still lets the replay and hub listeners go.
void C_DataManager::SocketUnlink() {
  if (SocketO) {
    // clang-format off
#define SHOREHOLD_DM_RETURN(message, owner, ...) SocketO->message.UnRegister();
#define SHOREHOLD_DM_CALL(message, handler, ...) SocketO->message.UnRegister();
#define SHOREHOLD_DM_UNOWNED(message, ...)
#define SHOREHOLD_DM_NOTICE(message, ...)
#include "services/data/DataManagerMessages.inl"
#undef SHOREHOLD_DM_RETURN
#undef SHOREHOLD_DM_CALL
#undef SHOREHOLD_DM_UNOWNED
#undef SHOREHOLD_DM_NOTICE
    // clang-format on
  }
  // The binding is built anew, so it must name the same operation and object that SocketLink
  // added.
  C_LocalDatabaseManager::SocketO_Through.RemoveListener(Bind<&C_DataManager::OnReplayThrough>(this));
  if (linkedHub_) {
#define SHOREHOLD_UNLISTEN(notice, handler) linkedHub_->notice.RemoveListener(Bind<&C_DataManager::handler>(this));
    SHOREHOLD_DM_HUB_NOTICES(SHOREHOLD_UNLISTEN)
#undef SHOREHOLD_UNLISTEN
    linkedHub_ = nullptr;
  }
}

// Forgets the cached answers by clearing the references held here.
void C_DataManager::DropAnswers() {
  GetProfileResponseData = nullptr;
  LinkDeviceToSocialResponseData = nullptr;
  UpdateNicknameAndRegionResponseData = nullptr;
  ClaimMailPurchasesResponseData = nullptr;
  ReadMailNewsResponseData = nullptr;
  ReadMailRewardsResponseData = nullptr;
  ReadMailPurchasesResponseData = nullptr;
  ClaimMailRewardsResponseData = nullptr;
  AdRewardFreeCrateResponseData = nullptr;
  AdRewardFreeGoldResponseData = nullptr;
  AdRewardEndGameResponseData = nullptr;
  CheckLevelUpResponseData = nullptr;
  LevelUpRewardResponseData = nullptr;
  GetLeaderboardWorldResponseData = nullptr;
  GetLeaderboardCountryResponseData = nullptr;
  GetLeaderboardFriendResponseData = nullptr;
  {
    // The quest, offer and event answers are cleared together under the store lock, which is
    // released before the offline database is told.
    std::lock_guard lock(StoreLock());
    GetMainQuestsResponseData = nullptr;
    GetDailyQuestsResponseData = nullptr;
    GetPlayerOfferResponseData = nullptr;
    UpdateEventLastShowResponseData = nullptr;
    ListGoldEvent = ListWeaponEvent = ListSpecialEvent = ListTryWeaponEvent = ListSpecial2Event = nullptr;
  }
  // The on-device database prices by the offers the screens show: none now.
  C_LocalDatabaseManager::SetWeaponOffers(nullptr);
}

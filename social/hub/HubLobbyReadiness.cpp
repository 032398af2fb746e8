#include "social/hub/HubLobbyReadiness.h"

#include <memory>
#include <string>

#include "config/helper/Config.h"
#include "social/hub/SignalRManager.h"

bool HubLobbyReadiness::IsMemberAndReady() {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  if (!hub) return false;
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The device's account, answered while calls are owed, may not carry the server's id: the id
  // the device signed in with (the hub's name for the player) stands for it.
  std::string me = player ? player->AccountID.ValueOr("") : std::string();
  if (me.empty()) me = Config::AccountID.ValueOr("");
  return hub->IsMember(me) && hub->LocalInRoomAndReady();
}

#include "social/hub/HubLobbyReadiness.h"

#include <memory>
#include <string>

#include "config/helper/Config.h"
#include "social/hub/SignalRManager.h"

bool HubLobbyReadiness::IsMemberAndReady() {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  if (!hub) return false;
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  const std::string me = player ? player->AccountID.ValueOr("") : std::string();
  return hub->IsMember(me) && hub->LocalInRoomAndReady();
}

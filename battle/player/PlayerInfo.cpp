/*
 * Answers requests for the battle id while the component is enabled.
 */
#include "battle/player/PlayerInfo.h"

void PlayerInfo::OnEnable() {
  SocketO_PlayerID.Register(VelmorFW::EventDriven::Bind<&PlayerInfo::GetPlayerID>(this), {});
}

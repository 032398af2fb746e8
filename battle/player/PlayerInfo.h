#pragma once
// The local player's identity on its object: the id under which its shots count in a battle.
#include <cstdint>
#include <string>

#include "engine/loop/Engine.h"
#include "framework/TED_ValueMessage.h"

class PlayerInfo : public Component {
 public:
  std::string playerName;
  int32_t playerID = 0;
  VelmorFW::EventDriven::TED_ValueMessage<std::string> SocketO_PlayerName;
  VelmorFW::EventDriven::TED_ValueMessage<int32_t> SocketO_PlayerID;
  VelmorFW::EventDriven::TED_ValueMessage<int32_t> SocketO_PlayerHealth;

  // The local player's battle id.
  int32_t GetPlayerID() { return 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override { SocketO_PlayerID.UnRegister(); }
};

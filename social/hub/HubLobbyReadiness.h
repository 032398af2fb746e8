#pragma once
// The ad manager's lobby check served by the realtime hub: a rewarded video is not shown to a
// player waiting as a member (not the host) in a ready lobby room of more than one member. No hub
// installed (offline): no lobby.
#include "services/app/AdmobManager.h"

class HubLobbyReadiness final : public LobbyReadiness {
 public:
  bool IsMemberAndReady() override;
};

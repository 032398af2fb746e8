// The router's team lobby operations. The lobby screen is the social layer's; its route is found
// by name, so the router needs nothing of it but the route.
#include "services/SignalRHub.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr const char* kLobbyRoute = "Lobby";
constexpr const char* kLobbyLayer = "E_LLobby";
}  // namespace

bool C_UIManager::InLobby() { return TeamLobby::InLobby(); }

void C_UIManager::ShowLobby() {
  const RouteSpec* route = FindRoute(kLobbyRoute);
  if (!route) return;
  Show(*route);
  // A refused layer ends the Show: no back entry for a lobby that is not there.
  if (SocketI->GetLayer->Call(route->type)) TopbarHideLobby();
}

void C_UIManager::HideLobby() { HideAndLeaveLobby(true); }

void C_UIManager::HideAndLeaveLobby(bool leave) {
  const RouteSpec* route = FindRoute(kLobbyRoute);
  if (!route || !SocketI->GetLayer->Call(route->type)) return;
  Hide(*route);
  if (leave) LeaveLobby();
}

void C_UIManager::HideLobbyConfirm() {
  if (!InLobby()) {
    HideAndLeaveLobby(true);
    return;
  }
  ShowPopupConfirmWithContentAction(PopupContent::LeaveLobby(), Action(Bind<&C_UIManager::HideLobby>(this)),
                                    Action(Bind<&C_UIManager::TopbarHideLobby>(this)));
}

void C_UIManager::TopbarHideLobby() {
  TopbarHideLayerName(Str(kLobbyLayer), Action(Bind<&C_UIManager::HideLobbyConfirm>(this)));
}

void C_UIManager::LeaveLobby() {
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->LeaveLobby();
}

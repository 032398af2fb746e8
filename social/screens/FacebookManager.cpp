#include "social/screens/FacebookManager.h"

using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketO_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/SocketO_FacebookManagerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_FacebookManager
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

void C_FacebookManager::SocketLink() { SocketO->GetFriendID->Register(Bind<&C_FacebookManager::GetFriendList>(this)); }

void C_FacebookManager::SocketUnlink() {
  if (SocketO->GetFriendID) SocketO->GetFriendID->UnRegister();
}

void C_FacebookManager::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

#include "ui/shell/Topbar.h"

#include <cstring>

#include "services/currency/C_Currency.h"

using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketI_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

bool C_Topbar::ServesItself(const char* message) const { return std::strcmp(message, "HideCurrentLayer") == 0; }

void C_Topbar::SocketLink() {
  SocketO->HideCurrentLayer->Register(Bind<&C_Topbar::HideLayerT>(this));
  C_StandIn::SocketLink();
}

void C_Topbar::SocketUnlink() {
  C_StandIn::SocketUnlink();
  if (SocketO) SocketO->HideCurrentLayer->UnRegister();
}

void C_Topbar::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_Topbar::HideLayerT() {
  SocketO->HideLayerName->Publish();
  SocketO->HideLoading->Publish();
}

void E_Topbar::SocketLink() {
  C_Topbar = GetComponentInChildren<::C_Topbar>(true);
  C_Currency = GetComponentInChildren<::C_Currency>(true);
}

// The registries of the sets of the turret screen and its upgrade screen.
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_LArsenalTurret
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalTurretRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LArsenalTurret
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalTurretRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

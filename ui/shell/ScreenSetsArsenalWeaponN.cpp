// The registries of the sets of the newer hub's item panels and the accessory screens.
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_ArsenalWeaponNRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_ArsenalWeaponNRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

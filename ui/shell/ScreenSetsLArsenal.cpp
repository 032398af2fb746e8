// The registries of the sets of the older arsenal hub (and the newer hub's accessory inventory).
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_LArsenal
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LArsenal
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// The registries of the sets of the supporter screen and its upgrade screen.
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_LArsenalSupporter
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalSupporterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LArsenalSupporter
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalSupporterRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

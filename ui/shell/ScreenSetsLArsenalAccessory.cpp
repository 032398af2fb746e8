// The registries of the sets of the weapon screen and the weapon parts screen.
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_LArsenalAccessory
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalAccessoryRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LArsenalAccessory
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalAccessoryRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

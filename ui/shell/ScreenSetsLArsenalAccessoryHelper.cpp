// The registries of the sets of the parts screen's weapon-class texts.
#include "ui/shell/ScreenSets.h"

// The four names are the parameters of the include below, so they must be set before it. The
// second block can redefine them only because the include clears them.
#define SHOREHOLD_UI_SET SocketO_LArsenalAccessoryHelper
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalAccessoryHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LArsenalAccessoryHelper
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// The registries of the sets of the menu tutorial.
#include "ui/shell/ScreenSets.h"

#define SHOREHOLD_UI_SET SocketO_LTutorial
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LTutorialRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
// The second set takes its base and its base registry from SocketI_Layer; the two defines name the
// same class and have to change together.
#define SHOREHOLD_UI_SET SocketI_LTutorial
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// The registries of the main menu's sets; the outgoing set's two parts are compiled in files of
// their own.
#include "ui/screens/hub/MainMenu.h"

#define SHOREHOLD_UI_SET SocketO_LMainMenu
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_LMainMenu
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketI_LMainMenuRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

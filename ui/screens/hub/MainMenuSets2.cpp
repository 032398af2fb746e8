// Part 2 of the main menu's outgoing set.
#include "ui/screens/hub/MainMenu.h"

#define SHOREHOLD_UI_SET SocketO_LMainMenu
#define SHOREHOLD_UI_PART 2
#define SHOREHOLD_UI_PART_ROWS "ui/screens/hub/SocketO_LMainMenuRows2.inl"
#include "ui/shell/MessageSetPart.inl"

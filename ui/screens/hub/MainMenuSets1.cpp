// Part 1 of the main menu's outgoing set.
#include "ui/screens/hub/MainMenu.h"

#define SHOREHOLD_UI_SET SocketO_LMainMenu
#define SHOREHOLD_UI_PART 1
#define SHOREHOLD_UI_PART_ROWS "ui/screens/hub/SocketO_LMainMenuRows1.inl"
#include "ui/shell/MessageSetPart.inl"

// Part 1 of the LMainMenu stand-in's outgoing set.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_UI_SET SocketO_LMainMenu
#define SHOREHOLD_UI_PART 1
#define SHOREHOLD_UI_PART_ROWS "ui/screens/standins/LMainMenuO1.inl"
#include "ui/shell/MessageSetPart.inl"

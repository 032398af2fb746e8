// The registries of the LMainMenu stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LMainMenu
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LMainMenuO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LMainMenuI.inl"
#define SHOREHOLD_STANDIN_OUT_PARTS 2
#include "ui/screens/StandInRegistry.inl"

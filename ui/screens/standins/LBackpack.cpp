// The registries of the backpack stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LBackpackStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LBackpackO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LBackpackI.inl"
#include "ui/screens/StandInRegistry.inl"

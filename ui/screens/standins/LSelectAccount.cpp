// The registries of the LSelectAccount stand-in's sets.
#include "ui/screens/StartupStandIns.h"

#define SHOREHOLD_STANDIN_NAME LSelectAccount
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LSelectAccountI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the SelectServer stand-in's sets.
#include "ui/screens/StartupStandIns.h"

#define SHOREHOLD_STANDIN_NAME SelectServer
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/SelectServerO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/SelectServerI.inl"
#include "ui/screens/StandInRegistry.inl"

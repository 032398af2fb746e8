// The registries of the CreateNameRegion stand-in's sets.
#include "ui/screens/StartupStandIns.h"

#define SHOREHOLD_STANDIN_NAME CreateNameRegion
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/CreateNameRegionO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/CreateNameRegionI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the upgrade-success popup stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupUpgradeSuccessfullStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LPopupChestReward_New stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupChestReward_New
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupChestReward_NewO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LPopupPower stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupPower
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupPowerO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

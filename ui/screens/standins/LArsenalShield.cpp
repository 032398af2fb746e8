// The registries of the LArsenalShield stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenalShield
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalShieldO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalShieldI.inl"
#include "ui/screens/StandInRegistry.inl"

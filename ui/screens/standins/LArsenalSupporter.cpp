// The registries of the LArsenalSupporter stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenalSupporter
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalSupporterO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalSupporterI.inl"
#include "ui/screens/StandInRegistry.inl"

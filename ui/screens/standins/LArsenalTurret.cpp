// The registries of the LArsenalTurret stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenalTurret
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalTurretO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalTurretI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LArsenalAccessoryAmmo stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenalAccessoryAmmoStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/WeaponValueO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

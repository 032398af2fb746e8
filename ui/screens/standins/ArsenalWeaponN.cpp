// The registries of the ArsenalWeaponN stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME ArsenalWeaponN
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/ArsenalWeaponNO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/ArsenalWeaponNI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LPopupBuyWeapon stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupBuyWeapon
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupBuyWeaponO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupBuyWeaponI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LPopupBuyAmmo stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupBuyAmmo
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupBuyAmmoO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupBuyAmmoI.inl"
#include "ui/screens/StandInRegistry.inl"

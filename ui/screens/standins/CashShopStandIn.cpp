// The registries of the energy popup's cash shop stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME CashShopStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/CashShopO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/CashShopI.inl"
#include "ui/screens/StandInRegistry.inl"

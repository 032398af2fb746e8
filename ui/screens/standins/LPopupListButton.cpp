// The registries of the LPopupListButton stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupListButton
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupListButtonO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupListButtonI.inl"
#include "ui/screens/StandInRegistry.inl"

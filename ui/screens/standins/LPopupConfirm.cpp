// The registries of the LPopupConfirm stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupConfirm
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupConfirmO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupConfirmI.inl"
#include "ui/screens/StandInRegistry.inl"

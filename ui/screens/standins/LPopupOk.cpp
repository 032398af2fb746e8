// The registries of the LPopupOk stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupOk
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupOkO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the SelectCharacter stand-in's sets.
#include "ui/screens/StartupStandIns.h"

#define SHOREHOLD_STANDIN_NAME SelectCharacterStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/SelectCharacterO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/SelectCharacterI.inl"
#include "ui/screens/StandInRegistry.inl"

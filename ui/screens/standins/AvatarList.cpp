// The registries of the avatar list stand-in's sets.
#include "ui/screens/StartupStandIns.h"

#define SHOREHOLD_STANDIN_NAME AvatarList
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/AvatarListI.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LTutorial stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LTutorial
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LTutorialO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

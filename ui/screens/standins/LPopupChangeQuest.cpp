// The registries of the LPopupChangeQuest stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupChangeQuest
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupChangeQuestO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupChangeQuestI.inl"
#include "ui/screens/StandInRegistry.inl"

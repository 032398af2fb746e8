// The registries of the LPopupRecommended stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupRecommended
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupRecommendedO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupRecommendedI.inl"
#include "ui/screens/StandInRegistry.inl"

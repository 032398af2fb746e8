// The registries of the LPopupNewFeed stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupNewFeed
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupNewFeedO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupNewFeedI.inl"
#include "ui/screens/StandInRegistry.inl"

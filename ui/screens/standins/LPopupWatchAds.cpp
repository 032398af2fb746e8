// The registries of the LPopupWatchAds stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupWatchAds
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupWatchAdsO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInRegistry.inl"

// The registries of the LPopupOffer stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LPopupOffer
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupOfferO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupOfferI.inl"
#include "ui/screens/StandInRegistry.inl"

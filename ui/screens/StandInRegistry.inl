// The registries of one stand-in screen's sets (see StandInScreen.inl; the same defines). With
// SHOREHOLD_STANDIN_OUT_PARTS, the outgoing set's parts are compiled in files of their own.
#define SHOREHOLD_UI_SET SHOREHOLD_SI_CAT(SocketO_, SHOREHOLD_STANDIN_NAME)
#ifndef SHOREHOLD_STANDIN_OUT_PARTS
#define SHOREHOLD_UI_ROWS SHOREHOLD_STANDIN_OUT
#endif
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SHOREHOLD_SI_CAT(SocketI_, SHOREHOLD_STANDIN_NAME)
#define SHOREHOLD_UI_ROWS SHOREHOLD_STANDIN_IN
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_STANDIN_NAME
#undef SHOREHOLD_STANDIN_OUT
#undef SHOREHOLD_STANDIN_IN
#undef SHOREHOLD_STANDIN_OUT_PARTS

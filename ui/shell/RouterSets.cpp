/*
 * Expands the registry template once for each router message set, handing it the set, its base and
 * the base's registry.
 */
#include "ui/shell/RouterSets.h"

#define SHOREHOLD_UI_SET SocketI_UIManager
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_UIManager
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

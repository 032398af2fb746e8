/*
 * Builds the registries of the two special-pack message sets by including one shared template
 * twice, with a set's rows file and the registry of its layer base named before each include.
 */
#include "meta/SpecialPackDetail.h"

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "services/ApiEnvelopes.h"

#define SHOREHOLD_UI_SET SocketI_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/SocketI_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/SocketO_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

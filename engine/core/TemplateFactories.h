#pragma once
// The registered templates as names and factories, so that a set of registrations taken from one
// engine can be repeated in another (the factories build from what they hold, not from the
// engine they were registered in).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace TemplateFactories {
// Every registered name, in name order.
std::vector<std::string> Names();
// The factory a name was registered with; empty for an unknown name.
Templates::Factory Of(std::string_view name);
}  // namespace TemplateFactories

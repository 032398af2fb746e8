#pragma once
// The check of what each screen asks, over every route of a booted menu (with whatever screens
// the test program registered): each route opened through its first Show with
// default arguments (the router itself when it has none), every query the screen asks answered
// once the Show has linked it, but for what its route leaves unowned on purpose.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/headless/MenuDriver.h"

namespace ui_test {

// The first router command that runs one of the route's Show operations and opens something on
// default arguments (a form naming its item by id opens nothing on the default id); "" for none.
inline std::string FirstOpen(MenuDriver& d, const RouteSpec& route) {
  struct Registration {
    const char* command;
    const char* operation;
  };
  static constexpr Registration kRegistrations[] = {
#define SHOREHOLD_UI_REGISTER(command, operation) {#command, #operation},
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
  };
  for (const char* show : route.showOperations)
    for (const Registration& r : kRegistrations) {
      if (std::strcmp(r.operation, show) != 0) continue;
      MessageHandle m = SetOf(d.Router().SocketO).Find(r.command);
      if (route.admit && m && m.row->ops->args == TypeListOf<int32_t>()) continue;
      return r.command;
    }
  return "";
}

// Opens the route on an emptied stack through its first Show with default arguments (the router
// itself when it has none); the layer it opened, or none.
inline Ref<E_VMF_UI_Layer> OpenThroughFirstShow(MenuDriver& d, const RouteSpec& route) {
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.Settle();
  const std::string open = FirstOpen(d, route);
  if (open.empty()) {
    d.Router().Show(route);
  } else {
    MessageHandle m = SetOf(d.Router().SocketO).Find(open);
    m.row->ops->invokeDefault(m.message.get());
  }
  d.Settle();
  return d.LayerNamed(route.layerName);
}

inline void ExpectEveryRouteAnswersWhatItsScreenAsks(MenuDriver& d) {
  for (const RouteSpec* route : d.Router().routes) {
    SCOPED_TRACE(route->name);
    Ref<E_VMF_UI_Layer> layer = OpenThroughFirstShow(d, *route);
    if (!layer) continue;
    EXPECT_EQ(d.UnansweredQueries(*route, layer), std::vector<std::string>{})
        << route->name << " (" << route->host.component << ") asks these and nothing answers them";
  }
}

}  // namespace ui_test

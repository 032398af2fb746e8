// Every route record, run through the router's own commands on the booted menus: each Show
// opens its layer once (a second Show of the open screen is refused), what it links reaches its
// target, every close way closes it, the Hide undoes every link, a Hide with nothing open does
// nothing, a layer the stack removes by itself loses its links too, and every query the screen
// asks is answered while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/MenuFixture.h"
#include "ui/router/MenuRoutes.h"

namespace ui_test {
namespace {

struct Registration {
  const char* command;
  const char* operation;
};

// The router's commands and the operations that serve them.
constexpr Registration kRegistrations[] = {
#define SHOREHOLD_UI_REGISTER(command, operation) {#command, #operation},
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
};

std::vector<std::string> CommandsOf(const char* operation) {
  std::vector<std::string> commands;
  for (const Registration& r : kRegistrations)
    if (std::strcmp(r.operation, operation) == 0) commands.push_back(r.command);
  return commands;
}

// One link a Show makes, as the route's data and the layer's sets say it should be.
struct ExpectedLink {
  std::string what;
  MessageHandle source;
  MessageHandle target;
  // When it is checked: the target is a router command or query, whose one handler a spy takes
  // the place of, so after the others; or it asks the stack to remove every layer, so last.
  enum Pass { Plain, SingleHandler, RemovesLayers } pass = Plain;
};

// Publishes, calls or asks `source` with default arguments; how often `target` was reached.
int Reaching(const ExpectedLink& link) {
  Spy spy(link.target);
  link.source.row->ops->invokeDefault(link.source.message.get());
  return spy.Count();
}

class RouteTest : public ::testing::TestWithParam<const RouteSpec*> {
 protected:
  void SetUp() override {
    driver_.emplace(Packaged());
    driver_->Boot();
    CloseAll();
  }

  MenuDriver& d() { return *driver_; }
  const RouteSpec& route() { return *GetParam(); }
  C_UIManager& router() { return d().Router(); }

  // Calls a router command with default arguments.
  void Call(const std::string& command) {
    MessageHandle m = Message(SetOf(router().SocketO), command);
    ASSERT_TRUE(m);
    m.row->ops->invokeDefault(m.message.get());
  }

  // Removes every layer by the stack itself (not through a Hide); the stack keeps the top name
  // as the last shown, so it is cleared for the next Show of that screen.
  void CloseAll() {
    Call("HideAllLayer");
    ASSERT_TRUE(d().StackNames().empty());
    d().Stack().SetLastLayer(Str(""));
  }

  size_t Count(const std::string& layerName) {
    size_t n = 0;
    for (const std::string& name : d().StackNames()) n += name == layerName;
    return n;
  }

  // Opens the screen with `command` (with default arguments), or by the router itself when the
  // route has no command; the layer it opened.
  Ref<E_VMF_UI_Layer> Open(const std::string& command) {
    if (command.empty()) {
      router().Show(route());
    } else {
      Call(command);
    }
    EXPECT_EQ(d().Top(), route().layerName) << "after " << command;
    return d().LayerNamed(route().layerName);
  }

  // The commands that open the screen with default arguments ("": the router opens it itself).
  std::vector<std::string> Opens() {
    const RouteSpec& r = route();
    std::vector<std::string> opens;
    for (const char* show : r.showOperations) {
      std::vector<std::string> commands = CommandsOf(show);
      EXPECT_FALSE(commands.empty()) << "no router command runs " << show;
      for (const std::string& command : commands) {
        // A form that names its item by id opens nothing on the default id: its own tests give it one.
        if (r.admit && Message(SetOf(router().SocketO), command).row->ops->args == TypeListOf<int32_t>()) continue;
        opens.push_back(command);
      }
    }
    if (opens.empty()) opens.push_back("");
    return opens;
  }

  MessageHandle LayerMessage(const SetHandle& first, const SetHandle& second, const char* name) {
    if (MessageHandle m = first.Find(name)) return m;
    return second.Find(name);
  }

  std::vector<ExpectedLink> LinksOfShow(const Ref<E_VMF_UI_Layer>& layer) {
    const RouteSpec& r = route();
    SetHandle out = r.host.outgoing ? r.host.outgoing(layer) : SetHandle();
    SetHandle in = r.host.incoming ? r.host.incoming(layer) : SetHandle();
    SetHandle routerIn = SetOf(router().SocketI), routerOut = SetOf(router().SocketO);
    std::vector<ExpectedLink> links;
    auto add = [&](std::string what, MessageHandle source, MessageHandle target, bool routerTarget) {
      EXPECT_TRUE(source && target) << r.name << ": " << what;
      if (!source || !target) return;
      ExpectedLink::Pass pass = ExpectedLink::Plain;
      if (routerTarget && std::strcmp(target.Name(), "HideAllLayer") == 0) {
        pass = ExpectedLink::RemovesLayers;
      } else if (routerTarget && target.row->kind != MessageKind::Event) {
        pass = ExpectedLink::SingleHandler;
      }
      links.push_back({std::move(what), source, target, pass});
    };
    for (const RouteLink& f : r.forwards) {
      add(std::string("forward ") + f.layer, LayerMessage(out, in, f.layer), routerOut.Find(f.RouterName()), true);
    }
    for (const RouteLink& q : r.queries) {
      MessageHandle source = LayerMessage(in, out, q.layer);
      bool query = source && source.row->kind == MessageKind::Query;
      add(std::string("query ") + q.layer, source, (query ? routerIn : routerOut).Find(q.RouterName()), true);
    }
    for (const RouteLink& relay : r.relays) {
      add(std::string("relay ") + relay.layer, routerOut.Find(relay.RouterName()), LayerMessage(out, in, relay.layer),
          false);
    }
    return links;
  }

  void ExpectReach(const std::vector<ExpectedLink>& links, ExpectedLink::Pass pass, int times, const char* when) {
    for (const ExpectedLink& link : links) {
      if (link.pass != pass) continue;
      EXPECT_EQ(Reaching(link), times) << route().name << ": " << link.what << " " << when;
    }
  }

  std::optional<MenuDriver> driver_;
};

TEST_P(RouteTest, OpensLinksClosesAndUnlinks) {
  const RouteSpec& r = route();
  const std::vector<std::string> opens = Opens();
  std::vector<std::string> hides = CommandsOf(r.hideOperation);
  // A screen that no router command closes closes through its back entry on the top bar.
  const bool byBackEntry = hides.empty() && r.backEntry;
  ASSERT_TRUE(!hides.empty() || byBackEntry) << "no router command runs " << r.hideOperation;
  for (const std::string& command : hides) {
    EXPECT_NE(std::find(router().RegisteredCommands().begin(), router().RegisteredCommands().end(), command),
              router().RegisteredCommands().end())
        << command;
  }

  // The ways it closes: its own HideThis, the base layer's, and each Hide command.
  enum class Close { Main, Base, Command, BackEntry };
  struct Way {
    Close how;
    std::string command;
  };
  std::vector<Way> closes;
  if (r.closeMain) closes.push_back({Close::Main, ""});
  if (r.closeBase) closes.push_back({Close::Base, ""});
  for (const std::string& command : hides) closes.push_back({Close::Command, command});
  if (byBackEntry) closes.push_back({Close::BackEntry, ""});

  const size_t cycles = std::max(opens.size(), closes.size());
  for (size_t i = 0; i < cycles; ++i) {
    const std::string& open = opens[i % opens.size()];
    const Way& close = closes[i % closes.size()];
    SCOPED_TRACE(r.name + std::string(" opened by '") + open + "'");
    Ref<E_VMF_UI_Layer> layer = Open(open);
    ASSERT_TRUE(layer);
    std::vector<ExpectedLink> links = LinksOfShow(layer);
    const size_t linked = router().LinksOf(layer);
    EXPECT_GE(linked, links.size());

    // The open screen is not shown again.
    if (!open.empty()) {
      Call(open);
      EXPECT_EQ(Count(r.layerName), 1u);
      EXPECT_EQ(router().LinksOf(layer), linked);
    }

    ExpectReach(links, ExpectedLink::Plain, 1, "while open");
    switch (close.how) {
      case Close::Main: {
        MessageHandle hideThis = Message(r.host.outgoing(layer), "HideThis");
        hideThis.row->ops->invokeDefault(hideThis.message.get());
        break;
      }
      case Close::Base:
        layer->C_VMF_UI_Layer()->SocketO->HideThis->Publish();
        break;
      case Close::Command:
        Call(close.command);
        break;
      case Close::BackEntry:
        router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
        break;
    }
    EXPECT_EQ(Count(r.layerName), 0u) << "close " << static_cast<int>(close.how) << " " << close.command;
    EXPECT_EQ(router().LinksOf(layer), 0u);
    ExpectReach(links, ExpectedLink::Plain, 0, "after the close");
  }

  // A Hide with nothing open asks the stack for nothing.
  if (!hides.empty()) {
    Spy hideLayer(Message(SetOf(router().SocketO), "HideLayerT"));
    Call(hides.front());
    EXPECT_EQ(hideLayer.Count(), 0);
  }

  // The stack removes the layer without the Hide: the links go all the same.
  Ref<E_VMF_UI_Layer> layer = Open(opens.front());
  ASSERT_TRUE(layer);
  std::vector<ExpectedLink> links = LinksOfShow(layer);
  CloseAll();
  EXPECT_EQ(router().LinksOf(layer), 0u);
  ExpectReach(links, ExpectedLink::Plain, 0, "after the stack removed the layer");

  // A layer's own request to remove every layer reaches the stack, which removes this one too.
  for (const ExpectedLink& link : links) {
    if (link.pass != ExpectedLink::RemovesLayers) continue;
    Ref<E_VMF_UI_Layer> again = Open(opens.front());
    ASSERT_TRUE(again);
    std::vector<ExpectedLink> now = LinksOfShow(again);
    for (const ExpectedLink& l : now) {
      if (l.pass != ExpectedLink::RemovesLayers || l.what != link.what) continue;
      l.source.row->ops->invokeDefault(l.source.message.get());
      EXPECT_EQ(Count(r.layerName), 0u) << l.what;
      EXPECT_EQ(router().LinksOf(again), 0u) << l.what;
      EXPECT_EQ(Reaching(l), 0) << l.what << " after the stack removed the layer";
    }
    d().Stack().SetLastLayer(Str(""));
  }

  // Last, the links into the router's own commands and queries.
  layer = Open(opens.front());
  ASSERT_TRUE(layer);
  links = LinksOfShow(layer);
  ExpectReach(links, ExpectedLink::SingleHandler, 1, "while open");
  CloseAll();
  ExpectReach(links, ExpectedLink::SingleHandler, 0, "after the stack removed the layer");
}

// What the screen asks is answered once its Show has linked it, but for what its route leaves
// unowned on purpose: a query nobody owns would answer an empty default as if it were the answer.
TEST_P(RouteTest, EveryQueryTheScreenAsksIsAnswered) {
  Ref<E_VMF_UI_Layer> layer = Open(Opens().front());
  ASSERT_TRUE(layer);
  EXPECT_EQ(d().UnansweredQueries(route(), layer), std::vector<std::string>{})
      << route().name << " (" << route().host.component << ") asks these and nothing answers them";
}

std::string RouteName(const ::testing::TestParamInfo<const RouteSpec*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(EveryRoute, RouteTest, ::testing::ValuesIn(MenuRoutes::All()), RouteName);

}  // namespace
}  // namespace ui_test

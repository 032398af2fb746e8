// Links made ready once and put on many sources: a prepared link on two messages at once reaches
// its target from each, undoing one leaves the other, a weak target that is gone is not reached,
// and the checks are those of a link made afresh. Whether asking a query reaches an owner, through
// the links on the way. And the router's kept links on the booted
// menus: two layers of one route open at once each reach the router, the Hide of one leaves the
// other linked, and what each Show passes in reaches its own layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/MenuFixture.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/popups/PopupPower.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;
using VelmorFW::EventDriven::TED_VoidMessage;

struct PreparedCase {
  const char* name;
  LinkMode mode;
  bool targetIsCommand;
};

class PreparedLinkTest : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(PreparedLinkTest, OneLinkOnTwoSources) {
  const PreparedCase& c = GetParam();
  auto first = std::make_shared<TED_VoidMessage<int>>();
  auto second = std::make_shared<TED_VoidMessage<int>>();
  MessageHandle firstHandle = HandleOf(first);
  std::vector<int> reached;
  std::shared_ptr<void> keep;
  MessageHandle target;
  struct Receiver {
    std::vector<int>* into;
    void Take(int v) { into->push_back(v); }
  };
  auto receiver = std::make_shared<Receiver>(Receiver{&reached});
  if (c.targetIsCommand) {
    auto command = std::make_shared<TED_CallMessage<int>>();
    command->Register(VelmorFW::EventDriven::Bind<&Receiver::Take>(receiver));
    keep = command;
    target = HandleOf(command);
  } else {
    auto event = std::make_shared<TED_VoidMessage<int>>();
    event->AddListener(VelmorFW::EventDriven::Bind<&Receiver::Take>(receiver));
    keep = event;
    target = HandleOf(event);
  }
  PreparedLink link = PrepareLink(c.mode, *firstHandle.row, target);
  ASSERT_TRUE(link);
  LinkToken a = AttachPrepared(link, first);
  LinkToken b = AttachPrepared(link, second);
  first->Publish(1);
  second->Publish(2);
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  a.Undo();
  first->Publish(3);
  second->Publish(4);
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 4}));
  // A weak target that nothing else holds is not reached; a strong one is kept by the link.
  target = {};
  keep.reset();
  second->Publish(5);
  EXPECT_EQ(reached, c.mode == LinkMode::Reach ? (std::vector<int>{1, 2, 4, 5}) : (std::vector<int>{1, 2, 4}));
  b.Undo();
  second->Publish(6);
  EXPECT_EQ(reached.back(), c.mode == LinkMode::Reach ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, PreparedLinkTest,
                         ::testing::Values(PreparedCase{"ReachCommand", LinkMode::Reach, true},
                                           PreparedCase{"ReachEvent", LinkMode::Reach, false},
                                           PreparedCase{"WeakCommand", LinkMode::WeakReach, true},
                                           PreparedCase{"WeakEvent", LinkMode::WeakReach, false}),
                         [](const ::testing::TestParamInfo<PreparedCase>& info) { return info.param.name; });

// What a link made afresh refuses, a prepared one refuses with the same words; and a prepared
// link is put on nothing that is missing.
TEST(PreparedLinkChecks, RefusesAsLinkMessages) {
  auto source = std::make_shared<TED_VoidMessage<int>>();
  auto otherArgs = std::make_shared<TED_CallMessage<Str>>();
  auto query = std::make_shared<TED_ReturnMessage<int, bool>>();
  auto sameArgsQuery = std::make_shared<TED_ReturnMessage<int, int>>();
  MessageHandle s = HandleOf(source);
  for (const MessageHandle& target : {HandleOf(otherArgs), HandleOf(query), HandleOf(sameArgsQuery), MessageHandle{}}) {
    std::string fresh, prepared;
    try {
      LinkMessages(LinkMode::Reach, s, target);
    } catch (const ArgumentError& e) {
      fresh = e.what();
    }
    try {
      PrepareLink(LinkMode::Reach, *s.row, target);
    } catch (const ArgumentError& e) {
      prepared = e.what();
    }
    EXPECT_FALSE(fresh.empty()) << target.Name();
    EXPECT_EQ(prepared, fresh);
  }
  struct Sink final : MessageSink {
    void Receive(const MessageOps&, const void* const*) override {}
  };
  PreparedLink served = PrepareSink(*s.row, std::make_shared<Sink>());
  EXPECT_THROW(AttachPrepared(served, nullptr), ArgumentError);
  EXPECT_THROW(AttachPrepared(PreparedLink{}, source), ArgumentError);
}

// A query is answered when asking it reaches an owner: its own, or one at the end of its links.
struct AnsweredCase {
  const char* name;
  // Links from the asked query: 0 (it is the end), 1 or 2 hops.
  int hops;
  enum End { Unowned, Operation, Sink } end;
  bool weakTargetGone;
  bool undone;
  bool answered;
};

class AnsweredTest : public ::testing::TestWithParam<AnsweredCase> {};

TEST_P(AnsweredTest, FollowsTheLinksToAnOwner) {
  const AnsweredCase& c = GetParam();
  using Query = TED_ReturnMessage<int, bool>;
  struct Owner {
    bool Ask(int v) { return v > 0; }
  };
  auto owner = std::make_shared<Owner>();
  std::vector<std::shared_ptr<Query>> chain;
  for (int i = 0; i <= c.hops; ++i) chain.push_back(std::make_shared<Query>());
  std::vector<LinkToken> tokens;
  std::shared_ptr<int> spied = std::make_shared<int>(0);
  if (c.end == AnsweredCase::Operation) chain.back()->Register(VelmorFW::EventDriven::Bind<&Owner::Ask>(owner));
  if (c.end == AnsweredCase::Sink) tokens.push_back(SpyMessage(HandleOf(chain.back()), spied));
  for (int i = c.hops - 1; i >= 0; --i) {
    const bool weak = c.weakTargetGone && i == c.hops - 1;
    tokens.push_back(
        LinkMessages(weak ? LinkMode::WeakReach : LinkMode::Reach, HandleOf(chain[i]), HandleOf(chain[i + 1])));
  }
  if (c.weakTargetGone) chain.back().reset();
  if (c.undone) tokens.back().Undo();
  MessageHandle asked = HandleOf(chain.front());
  EXPECT_EQ(asked.row->ops->answered(asked.message.get()), c.answered);
  // Only queries are asked.
  auto event = std::make_shared<TED_VoidMessage<int>>();
  EXPECT_EQ(HandleOf(event).row->ops->answered, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, AnsweredTest,
    ::testing::Values(AnsweredCase{"NoOwner", 0, AnsweredCase::Unowned, false, false, false},
                      AnsweredCase{"OwnOperation", 0, AnsweredCase::Operation, false, false, true},
                      AnsweredCase{"LinkedToAnOwnedQuery", 1, AnsweredCase::Operation, false, false, true},
                      AnsweredCase{"LinkedToAnUnownedQuery", 1, AnsweredCase::Unowned, false, false, false},
                      AnsweredCase{"TwoHopsToAnOwner", 2, AnsweredCase::Operation, false, false, true},
                      AnsweredCase{"TwoHopsToNoOwner", 2, AnsweredCase::Unowned, false, false, false},
                      AnsweredCase{"ServedByASink", 1, AnsweredCase::Sink, false, false, true},
                      AnsweredCase{"WeakTargetGone", 1, AnsweredCase::Operation, true, false, false},
                      AnsweredCase{"LinkUndone", 1, AnsweredCase::Operation, false, true, false}),
    [](const ::testing::TestParamInfo<AnsweredCase>& info) { return std::string(info.param.name); });

class KeptRouteLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_.emplace(Packaged());
    driver_->Boot();
    d().Command("HideAllLayer");
    d().Stack().SetLastLayer(Str(""));
  }
  MenuDriver& d() { return *driver_; }
  C_UIManager& router() { return d().Router(); }

  std::vector<Ref<E_VMF_UI_Layer>> Open(const char* layerName) {
    std::vector<Ref<E_VMF_UI_Layer>> layers;
    for (const Ref<E_VMF_UI_Layer>& layer : *d().Stack().Layers)
      if (layer->GetGameObject()->Name() == std::string_view(layerName)) layers.push_back(layer);
    return layers;
  }

  std::optional<MenuDriver> driver_;
};

// The power popup twice at once (another popup between, as the stack refuses the name shown
// last): each layer has its own four links to the same router messages.
TEST_F(KeptRouteLinksTest, TwoLayersOfOneRoute) {
  const RouteSpec* route = router().FindRoute("PopupPower");
  ASSERT_NE(route, nullptr);
  PowerRequireData first{}, second{};
  first.requireMachinePower = Str("10");
  second.requireMachinePower = Str("20");
  d().Command("ShowPopupPower", first);
  d().Command("ShowPopupOk", Str("between"));
  d().Command("ShowPopupPower", second);
  std::vector<Ref<E_VMF_UI_Layer>> layers = Open("E_LPopupPower");
  ASSERT_EQ(layers.size(), 2u);
  std::vector<SetHandle> sets;
  for (const Ref<E_VMF_UI_Layer>& layer : layers) {
    EXPECT_EQ(router().LinksOf(layer), 4u);
    sets.push_back(route->host.outgoing(layer));
  }
  // Each layer's power screen was handed the data of its own Show.
  std::vector<std::string> handed;
  for (const Ref<E_VMF_UI_Layer>& layer : layers) {
    Ref<C_LPopupPower> screen = layer->GetComponent<C_LPopupPower>();
    ASSERT_TRUE(screen);
    handed.push_back(screen->powerRequireData.requireMachinePower.ValueOr(""));
  }
  EXPECT_EQ(handed, (std::vector<std::string>{"10", "20"}));
  auto reaches = [&](const SetHandle& set) {
    Spy spy(Message(SetOf(router().SocketO), "ShowMatchMaking"));
    MessageHandle forward = Message(set, "ShowMatchMaking");
    forward.row->ops->invokeDefault(forward.message.get());
    return spy.Count();
  };
  EXPECT_EQ(reaches(sets[0]), 1);
  EXPECT_EQ(reaches(sets[1]), 1);
  // The Hide closes the first of its type; the second keeps its links.
  d().Command("HidePopupPower");
  EXPECT_EQ(router().LinksOf(layers[0]), 0u);
  EXPECT_EQ(router().LinksOf(layers[1]), 4u);
  EXPECT_EQ(reaches(sets[0]), 0);
  EXPECT_EQ(reaches(sets[1]), 1);
  // The second closes by its own HideThis, through the same kept close link.
  MessageHandle hideThis = Message(sets[1], "HideThis");
  hideThis.row->ops->invokeDefault(hideThis.message.get());
  EXPECT_EQ(router().LinksOf(layers[1]), 0u);
  EXPECT_EQ(reaches(sets[1]), 0);
  EXPECT_TRUE(Open("E_LPopupPower").empty());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// The check of what a screen asks names the query a route leaves unlinked, and a name listed as
// unowned that its sets do not hold.
TEST_F(KeptRouteLinksTest, UnansweredQueriesNamesWhatTheRouteLeavesUnlinked) {
  const RouteSpec* campaign = router().FindRoute("Campaign");
  ASSERT_TRUE(campaign);
  RouteSpec route = *campaign;
  route.queries.erase(std::remove_if(route.queries.begin(), route.queries.end(),
                                     [](const RouteLink& q) { return std::string_view(q.layer) == "GetAccount"; }),
                      route.queries.end());
  route.unowned.push_back("GetAcount");
  router().Show(route);
  Ref<E_VMF_UI_Layer> layer = d().LayerNamed("E_LCampaign");
  ASSERT_TRUE(layer);
  EXPECT_EQ(d().UnansweredQueries(route, layer),
            (std::vector<std::string>{"SocketI_LCampaign_RightPanel.GetAccount",
                                      "GetAcount: listed unowned, no such query"}));
  d().Command("HideAllLayer");
}

// The same check holds a route to the layer-stack queries its screen's class lists as asked: each
// case takes one such link out of a route, or lists a name that is no layer-stack query or one the
// class's code never asks.
struct StackQueryCase {
  const char* route;
  const char* layer;
  const char* linkOut;  // taken out of the route's queries
  const char* listed;   // listed besides the class's own
  std::vector<std::string> unanswered;
};

class StackQueryCheckTest : public KeptRouteLinksTest, public ::testing::WithParamInterface<StackQueryCase> {};

TEST_P(StackQueryCheckTest, UnansweredQueriesNamesWhatTheScreensListAsksOfTheStackAndTheRouteLeavesUnlinked) {
  const StackQueryCase& c = GetParam();
  const RouteSpec* spec = router().FindRoute(c.route);
  ASSERT_TRUE(spec);
  RouteSpec route = *spec;
  ASSERT_FALSE(route.host.stackQueries.listed.empty());
  if (c.linkOut) {
    const auto out = std::remove_if(route.queries.begin(), route.queries.end(),
                                    [&](const RouteLink& q) { return std::string_view(q.layer) == c.linkOut; });
    ASSERT_NE(out, route.queries.end());
    route.queries.erase(out, route.queries.end());
  }
  if (c.listed) route.host.stackQueries.listed.push_back(c.listed);
  router().Show(route);
  Ref<E_VMF_UI_Layer> layer = d().LayerNamed(c.layer);
  ASSERT_TRUE(layer);
  EXPECT_EQ(d().UnansweredQueries(route, layer), c.unanswered);
  d().Command("HideAllLayer");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StackQueryCheckTest,
    ::testing::Values(
        StackQueryCase{"Campaign", "E_LCampaign", "GetLayer", nullptr, {"SocketI_LCampaign_RightPanel.GetLayer"}},
        StackQueryCase{"PopupOffer", "E_LPopupOffer", "GetPreLayer", nullptr, {"SocketI_LPopupOffer.GetPreLayer"}},
        StackQueryCase{"MainMenu", "E_LMainMenu", "GetLastLayer", nullptr, {"SocketI_LMainMenu.GetLastLayer"}},
        StackQueryCase{"PopupOffer",
                       "E_LPopupOffer",
                       nullptr,
                       "GetPreLayers",
                       {"GetPreLayers: listed as asked, no layer-stack query"}},
        StackQueryCase{"PopupOffer",
                       "E_LPopupOffer",
                       nullptr,
                       "GetAccount",
                       {"GetAccount: listed as asked, no layer-stack query"}},
        StackQueryCase{"PopupOffer",
                       "E_LPopupOffer",
                       nullptr,
                       "GetCurrentLayer",
                       {"GetCurrentLayer: listed as asked, C_LPopupOffer never asks it"}}));

}  // namespace
}  // namespace ui_test

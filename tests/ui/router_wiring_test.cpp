// The menu scene's wiring root, checked from the same rows it links by: every router query and
// command reaches its service message once, with its arguments, and every service event reaches
// the router once; unlinking leaves nothing; and worker threads may ask and notify through it
// while the main loop shows and hides screens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "engine/io/Network.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/download/C_UserInfo.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// One row of the wiring: the router's message and the service's, and which way calls go.
struct WireRow {
  std::string name;
  MessageHandle router;
  MessageHandle service;
  bool toService;
};

std::vector<WireRow> Rows(E_FeatureManager& root) {
  std::vector<WireRow> rows;
  const SetHandle routerIn = SetOf(root.UIManager->SocketI), routerOut = SetOf(root.UIManager->SocketO);
#define SHOREHOLD_ROUTER_In SocketI_UIManager, routerIn
#define SHOREHOLD_ROUTER_Out SocketO_UIManager, routerOut
#define SHOREHOLD_SERVICE_Data(name) MemberOf(root.DataManager->SocketO, &SocketO_DataManager::name)
#define SHOREHOLD_SERVICE_Api(name) MemberOf(root.ApiManager->SocketO, &SocketO_ApiManager::name)
#define SHOREHOLD_SERVICE_UserInfo(name) root.UserInfo->SocketO->name.Shared()
#define SHOREHOLD_WIRE(set, routerSet, name, service, toService)                                                       \
  {                                                                                                                    \
    MessageHandle mine = routerSet.Find(#name);                                                                        \
    rows.push_back({#name, mine, HandleLike<shell_detail::MessageOf<decltype(set::name)>>(mine, service), toService}); \
  }
#define SHOREHOLD_WIRE_ROW(...) SHOREHOLD_WIRE(__VA_ARGS__)
#define SHOREHOLD_WIRE_TO_SERVICE(side, name, service, source) \
  SHOREHOLD_WIRE_ROW(SHOREHOLD_ROUTER_##side, name, SHOREHOLD_SERVICE_##service(source), true)
#define SHOREHOLD_WIRE_FROM_SERVICE(side, name, service, source) \
  SHOREHOLD_WIRE_ROW(SHOREHOLD_ROUTER_##side, name, SHOREHOLD_SERVICE_##service(source), false)
#include "ui/router/FeatureWiringRows.inl"
#undef SHOREHOLD_WIRE_TO_SERVICE
#undef SHOREHOLD_WIRE_FROM_SERVICE
#undef SHOREHOLD_WIRE_ROW
#undef SHOREHOLD_WIRE
#undef SHOREHOLD_SERVICE_Data
#undef SHOREHOLD_SERVICE_Api
#undef SHOREHOLD_SERVICE_UserInfo
#undef SHOREHOLD_ROUTER_In
#undef SHOREHOLD_ROUTER_Out
  return rows;
}

// Calls or publishes the row's start with default arguments; the calls that reached its end.
std::vector<std::vector<std::string>> Through(const WireRow& row) {
  const MessageHandle& from = row.toService ? row.router : row.service;
  Recording end(row.toService ? row.service : row.router);
  from.row->ops->invokeDefault(from.message.get());
  return end.Calls();
}

class WiringRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    PastTheMenuTutorial();
    d_.Boot();
  }
  MenuDriver d_{Packaged()};
};

TEST_F(WiringRoot, EveryRowReachesItsOtherEndOnce) {
  std::vector<WireRow> rows = Rows(d_.Root());
  ASSERT_FALSE(rows.empty());
  for (const WireRow& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.router && row.service);
    EXPECT_TRUE(SameSignature(*row.router.row->ops, *row.service.row->ops));
    std::vector<std::vector<std::string>> calls = Through(row);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(static_cast<int>(calls[0].size()), row.router.row->ops->argCount);
  }
}

// A data-manager answer with a known identity, for one typed round trip.
using CashAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ShopCashResponseData>;
struct CashDesk {
  std::vector<int32_t> asked;
  CashAnswer answer;
  CashAnswer UpdateCash(int32_t itemId) {
    asked.push_back(itemId);
    return answer;
  }
};

struct CurrencyWatch {
  std::vector<std::pair<int64_t, int64_t>> seen;
  void OnCurrencyChanged(int64_t gold, int64_t cash) { seen.emplace_back(gold, cash); }
};

TEST_F(WiringRoot, ArgumentsAndAnswersPassUnchanged) {
  E_FeatureManager& root = d_.Root();
  // A query: the data manager's owner gets the router's argument, and its answer comes back.
  CashDesk desk;
  desk.answer = New<CashAnswer::element_type>();
  root.DataManager->SocketO->UpdateCash.Register(Bind<&CashDesk::UpdateCash>(&desk));
  EXPECT_EQ(root.UIManager->SocketI->UpdateCash->Call(42), desk.answer);
  EXPECT_EQ(desk.asked, (std::vector<int32_t>{42}));
  root.DataManager->SocketO->UpdateCash.UnRegister();

  // An event: the data manager's change reaches the router's listeners with its values.
  CurrencyWatch watch;
  root.UIManager->SocketO->OnCurrencyChanged->AddListener(Bind<&CurrencyWatch::OnCurrencyChanged>(&watch));
  root.DataManager->SocketO->OnCurrencyChanged.Publish(150, 7);
  root.UIManager->SocketO->OnCurrencyChanged->RemoveListener(Bind<&CurrencyWatch::OnCurrencyChanged>(&watch));
  EXPECT_EQ(watch.seen, (std::vector<std::pair<int64_t, int64_t>>{{150, 7}}));

  // A query of the user-info store, answered by the real store.
  EXPECT_EQ(root.UIManager->SocketI->GetCurrentGameVersion->Call(), root.UserInfo->GetCurrentGameVersion());
}

TEST_F(WiringRoot, UnlinkLeavesNothing) {
  E_FeatureManager& root = d_.Root();
  std::vector<WireRow> rows = Rows(root);
  EXPECT_GT(root.LinkCount(), rows.size());
  root.SocketUnlink();
  EXPECT_EQ(root.LinkCount(), 0u);
  for (const WireRow& row : rows) {
    SCOPED_TRACE(row.name);
    const MessageHandle& from = row.toService ? row.router : row.service;
    Spy end(row.toService ? row.service : row.router);
    from.row->ops->invokeDefault(from.message.get());
    EXPECT_EQ(end.Count(), 0);
  }
  // The layer stack's notices no longer reach the router either.
  Spy removed(Message(SetOf(root.UIManager->SocketO), "OnLastLayerChange"));
  root.LayerManager->SocketO->OnLastLayerChange->Publish(Str("E_LMainMenu"));
  EXPECT_EQ(removed.Count(), 0);
}

// Worker threads ask the router and publish data changes through the root while the main loop
// opens and closes screens whose Shows link and unlink the same router messages. Each worker does a
// few rounds a frame: a notice's listener posts to the main loop, and workers publishing without
// pause would post faster than one thread runs the posts.
TEST_F(WiringRoot, WorkersAskAndNotifyWhileScreensComeAndGo) {
  E_FeatureManager& root = d_.Root();
  const Str version = root.UserInfo->GetCurrentGameVersion();
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0}, asked{0}, frame{0};
  Ref<C_UIManager> router = root.UIManager;
  Ref<C_DataManager> data = root.DataManager;
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      int seen = frame.load(), rounds = 0;
      while (!done.load()) {
        if (rounds == 4) {
          if (frame.load() == seen) {
            std::this_thread::yield();
            continue;
          }
          seen = frame.load();
          rounds = 0;
        }
        ++rounds;
        if (router->SocketI->GetCurrentGameVersion->Call() != version) ++wrong;
        router->SocketI->GetFileInfos->Call();
        data->SocketO->OnCurrencyChanged.Publish(t, 1);
        data->SocketO->OnAccountDataChange.Publish(nullptr);
        ++asked;
      }
    });
  }
  // The workers stop and are joined however the main loop's part ends.
  struct Joiner {
    std::atomic<bool>& done;
    std::vector<std::thread>& workers;
    ~Joiner() {
      done = true;
      for (std::thread& w : workers)
        if (w.joinable()) w.join();
    }
  } joiner{done, workers};
  d_.Command("OnHideMainMenu");
  const PowerRequireData power{};
  for (int i = 0; i < 100; ++i) {
    if (i % 2) {
      d_.Command("ShowPopupPower", power);
    } else {
      d_.Command("ShowMainMenu");
    }
    d_.engine().Step();
    ++frame;
    d_.Command(i % 2 ? "HidePopupPower" : "OnHideMainMenu");
  }
  while (asked.load() < 8) std::this_thread::yield();
  done = true;
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong.load(), 0);
  d_.Settle();
  EXPECT_EQ(d_.StackNames(), std::vector<std::string>());
  EXPECT_EQ(router->LinksOf(nullptr), 0u);
}

// A screen's bot-name request and what came back, on the main loop.
struct BotNameAsker {
  std::vector<std::string> names;
  int failures = 0;
  void OnNames(Ref<services_detail::CM::APIGetBotNameResponseData> r) {
    if (r && r->Names)
      for (const Str& n : *r->Names) names.push_back(std::string(n.ValueOr("")));
  }
  void OnFailed(std::exception_ptr) { ++failures; }
};

TEST_F(WiringRoot, TheRoutersBotNameCommandReachesTheServerThroughTheApiClient) {
  services_test::LoopbackServer server;
  server.On("/api/battle/GetBotName/", [](const httplib::Request&, httplib::Response& res) {
    auto names = New<services_detail::CM::APIGetBotNameResponseData>();
    names->Names = NewArray<Str>({"Ada", "Bo"});
    Bytes body = ConfigDataProtobufSerializer::Serialize(names);
    res.status = 200;
    res.set_content(std::string(body->begin(), body->end()), "application/octet-stream");
  });
  const NetworkReachability reachability = Network::InternetReachability();
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  BotNameAsker asker;
  d_.Root().UIManager->SocketI->GetBotName->Call(New<services_detail::CM::APIGetBotNameRequestData>(150, 20),
                                                 Bind<&BotNameAsker::OnNames>(&asker),
                                                 Bind<&BotNameAsker::OnFailed>(&asker));
  for (int i = 0; i < 400 && asker.names.empty() && asker.failures == 0; ++i) {
    d_.engine().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  C_ApiManager::SetServerOverride("");
  Network::SetInternetReachability(reachability);
  EXPECT_EQ(asker.failures, 0);
  EXPECT_EQ(asker.names, (std::vector<std::string>{"Ada", "Bo"}));
}
}  // namespace
}  // namespace ui_test

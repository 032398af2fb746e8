// The ad button of the weapon and turret detail screens booted in the menus: a tap online posts the
// game server's ad log of the screen's kind and logs the analytics "ad_click"; a paid video posts
// the reward's log; offline nothing is logged. The ad service is the phone's scripted stand-in,
// the game server a loopback one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

using ui_test::Packaged;

// Runs the ad button of both detail screens through a small table of network and video states,
// then compares the bodies that reached the loopback server and the clicks recorded by the
// analytics with what the row expects. An opener shows a screen and returns its tap, so one loop
// serves the weapon and the turret. The driver, server, ad service and analytics are shared by all
// cases of a test, and their records keep growing. Each case therefore notes the request and click
// counts before its tap and judges only what came after.
class ItemScreenAdLog : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      // The token is a JSON string, so its quotes are part of the body.
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    C_ApiManager::SetServerOverride(server.Url("/"));
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->service = service;
    analytics = std::make_shared<RecordingAnalyticsBackend>();
    Ref<KorvaneAnalytics> a = GameObject::Create("KorvaneAnalytics")->AddComponent<KorvaneAnalytics>();
    // The fixture keeps its own pointer to this backend, which is how AdClicks reads what the
    // component recorded.
    a->backend = analytics;
    a->dependencyStatus = 0;
    d.engine().Step();
  }
  void TearDown() override {
    // These three settings are static and outlive the fixture, so a later test in the same process
    // would inherit them if they were not put back.
    Network::SetInternetReachability(reachability_);
    C_ApiManager::SetServerOverride("");
    KorvaneAnalytics::Instance = nullptr;
  }
  // The ad logs posted since the `from`th request.
  std::vector<std::string> Logs(size_t from) {
    // Other requests, such as the token's, may lie between the logs and are left out by path.
    // Sorting makes the result independent of which log arrived first.
    std::vector<std::string> bodies;
    const std::vector<services_test::SeenRequest> seen = server.Requests();
    for (size_t i = from; i < seen.size(); ++i)
      if (seen[i].path == "/api/log/LogAd/") bodies.push_back(seen[i].body);
    std::sort(bodies.begin(), bodies.end());
    return bodies;
  }
  size_t AdClicks() {
    // Counts over the whole life of the fixture, so a caller takes the difference of two calls.
    const auto events = analytics->Events();
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "ad_click"; }));
  }

  // Members initialise in declaration order, so this is read before the driver exists and before
  // SetUp boots the menus.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  services_test::LoopbackServer server;
  std::shared_ptr<ScriptedAdService> service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads;
  std::shared_ptr<RecordingAnalyticsBackend> analytics;
};

// Opens a screen and gives back its ad button's action.
using Opener = std::function<std::function<void()>(MenuDriver&)>;

// An empty function means that the layer or its screen did not come up, which the test's
// ASSERT_TRUE reports. The returned tap holds its own reference to the screen.
std::function<void()> OpenWeapon(MenuDriver& d) {
  d.Command("ShowArsenalWeapon", ConfigDataHelper::GetWeaponById(FirstOwnedWeaponId(d)));
  d.Settle();
  Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
  if (!layer || !layer->C_LArsenalWeapon) return {};
  Ref<C_LArsenalWeapon> s = layer->C_LArsenalWeapon;
  return [s] { s->AdsButtonClicked(); };
}

std::function<void()> OpenTurret(MenuDriver& d) {
  List<int32_t> ids = ConfigDataHelper::GetAllTurretId();
  if (!ids || ids->empty()) return {};
  d.Command("ShowArsenalTurret", ConfigDataHelper::GetTurretById(ids->front()));
  d.Settle();
  Ref<E_LArsenalTurret> layer = d.Layer<E_LArsenalTurret>();
  if (!layer || !layer->C_LArsenalTurret) return {};
  Ref<C_LArsenalTurret> s = layer->C_LArsenalTurret;
  return [s] { s->AdsButtonClicked(); };
}

// Log(16, true) gives {"Data":{"isClick":true,"type":16}}. Bodies are compared as text, so field
// order and spacing count.
std::string Log(int type, bool isClick) {
  return std::string(R"({"Data":{"isClick":)") + (isClick ? "true" : "false") + R"(,"type":)" + std::to_string(type) +
         "}}";
}

TEST_F(ItemScreenAdLog, AnAdTapOnlinePostsTheScreensAdLogAndAdClickAndAPaidVideoItsReward) {
  struct Screen {
    const char* name;
    Opener open;
    int type;
  };
  struct Case {
    const char* name;
    bool online, videoLoaded;
    bool logsClick, logsReward;
  };
  const Screen screens[] = {{"weapon", OpenWeapon, 16}, {"turret", OpenTurret, 17}};
  const Case cases[] = {
      {"offline: the network popup, nothing logged", false, true, false, false},
      {"online without a video: the tap is logged", true, false, true, false},
      {"online with a video: the tap and the reward", true, true, true, true},
  };
  for (const Screen& screen : screens) {
    // Opened once per screen; the same tap then serves all three cases.
    std::function<void()> tap = screen.open(d);
    ASSERT_TRUE(tap) << screen.name;
    for (const Case& c : cases) {
      const size_t seen = server.Requests().size();
      const size_t clicks = AdClicks();
      service->SetRewardedAvailable(c.videoLoaded);
      Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                                : NetworkReachability::NotReachable);
      tap();
      d.Settle();
      d.Advance(1.0f);
      std::vector<std::string> expected;
      if (c.logsClick) expected.push_back(Log(screen.type, true));
      if (c.logsReward) expected.push_back(Log(screen.type, false));
      // Sorted like the result of Logs: the reward's "false" body comes before the click's "true"
      // one.
      std::sort(expected.begin(), expected.end());
      // Whole lists are compared, so a duplicate or an unexpected log fails as well as a missing
      // one.
      EXPECT_EQ(Logs(seen), expected) << screen.name << ": " << c.name;
      EXPECT_EQ(AdClicks() - clicks, c.logsClick ? 1u : 0u) << screen.name << ": " << c.name;
    }
    // The next screen opens over this one, which keeps only its own videos.
    Network::SetInternetReachability(NetworkReachability::NotReachable);
  }
}

}  // namespace
}  // namespace meta_test

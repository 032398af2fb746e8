// Telemetry against a loopback game API: the tracking configuration decides which reports are
// sent; the country lookup; a device without network asks nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/net/Gzip.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/RequestResponeHandler.h"
#include "services/app/TrackingTransport.h"
#include "tests/services/LoopbackServer.h"

using nlohmann::json;
using services_test::LoopbackServer;

namespace {

// The API client's loading-step call, as the start-up would see it.
class LoadingSteps : public LoadingStepLog {
 public:
  void LogLoading(int32_t tutStep, const std::string& deviceId) override {
    std::lock_guard lock(m);
    steps.push_back(tutStep);
    device = deviceId;
  }
  std::mutex m;
  std::vector<int32_t> steps;
  std::string device;
};

class TelemetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main-thread queue's host outlives scene loads, as the game's does.
    EngineObject::DontDestroyOnLoad(GameObject::Create("time")->AddComponent<TimeManager>()->GetGameObject());
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    server_.On("/country", [](auto&, auto& res) { res.set_content("US\n", "text/plain"); });
    server_.On("/api/analytic/LogSessionInfo/", [](auto&, auto& res) { res.set_content("{}", "application/json"); });
    SceneManager::Register("scene_Menu", [](Scene&) {});
  }
  void TearDown() override {
    ZTracking::Instance = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }

  void AnswerConfig(int code, bool usingTracking, bool realtime, float interval) {
    json reply = {{"ReturnCode", code},
                  {"Message", nullptr},
                  {"Data",
                   {{"isUsingTracking", usingTracking},
                    {"isTrackingRealtime", realtime},
                    {"interval", interval},
                    {"isUsingSentry", false}}}};
    std::string body = Gzip::Compress(reply.dump());
    server_.On("/api/tracking/GetTrackingSystem/", [body](auto&, auto& res) {
      res.status = 200;
      res.set_content(body, "application/octet-stream");
    });
  }

  // The tracker's scene object; its first frame asks the configuration.
  Ref<ZTracking> StartTracking() {
    behaviour_ = GameObject::Create("ZTracking")->AddComponent<ZTracking::Behaviour>();
    Ref<ZTracking> tracking = behaviour_->tracking;
    TrackingTransport::Attach(*tracking, std::make_shared<TrackingTransport>(
                                             TrackingTransport::Settings{server_.Url("/"), server_.Url("")}, steps_));
    return tracking;
  }

  // Frames until `done` holds or about three seconds have passed.
  template <class F>
  void RunUntil(F done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::vector<json> Reports() {
    std::vector<json> out;
    for (const auto& r : server_.Requests())
      if (r.path == "/api/analytic/LogSessionInfo/") out.push_back(json::parse(r.body)["Data"]);
    return out;
  }
  std::vector<int> ReportTypes() {
    std::vector<int> out;
    for (const json& r : Reports()) out.push_back(r["updateType"].get<int>());
    return out;
  }
  int Count(const std::string& path) {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == path;
    return n;
  }

  Engine engine_;
  LoopbackServer server_;
  std::shared_ptr<LoadingSteps> steps_ = std::make_shared<LoadingSteps>();
  Ref<ZTracking::Behaviour> behaviour_;
};

Ref<ZTracking::Function> Step(const char* name) {
  auto entry = New<ZTracking::Function>();
  entry->functionName = Str(std::string(name));
  entry->functionResult = ZTracking::FuncResult::Passed;
  return entry;
}

TEST_F(TelemetryTest, TheConfigurationDecidesWhichReportsAreSent) {
  struct Case {
    const char* name;
    int code;
    bool usingTracking, realtime;
    std::set<int> want;  // update types after a scene load and one recorded step
  } cases[] = {
      {"tracking off", 200, false, false, {}},
      {"answer other than OK", 500, true, true, {}},
      // Full (5) and SystemInfo (0) on the scene load.
      {"tracking on, not real time", 200, true, false, {5, 0}},
      // Func (2) for the step; scene reports need tracking on.
      {"real time without tracking", 200, false, true, {2}},
      // With real time and an interval of 0 the periodic SceneSession (4) and Info (1) every frame.
      {"both", 200, true, true, {5, 0, 2, 4, 1}},
  };
  int asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZTracking::Instance = nullptr;
    AnswerConfig(c.code, c.usingTracking, c.realtime, 0);
    size_t before = Reports().size();
    Ref<ZTracking> tracking = StartTracking();
    ++asked;
    RunUntil([&] { return Count("/api/tracking/GetTrackingSystem/") >= asked; });
    for (int i = 0; i < 60 && !tracking->isGetTrackingSystemAsyncDone; ++i) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(tracking->isGetTrackingSystemAsyncDone, c.code == 200);
    SceneManager::LoadScene("scene_Menu");
    engine_.Step();
    ZTracking::Record(Step("C_Test_Step"));
    // Wait for what should arrive, then a little longer for what should not.
    auto types = [&] {
      std::vector<int> all = ReportTypes();
      return std::set<int>(all.begin() + static_cast<long>(before), all.end());
    };
    RunUntil([&] { return types().size() >= c.want.size(); });
    engine_.RunFrames(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine_.RunFrames(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(types(), c.want);
    Destroy(behaviour_->GetGameObject());
    engine_.Step();
  }
}

TEST_F(TelemetryTest, AFullReportCarriesTheSessionAndTheRegionFromTheCountryLookup) {
  AnswerConfig(200, true, false, 0);
  Ref<ZTracking> tracking = StartTracking();
  RunUntil([&] { return tracking->isGetTrackingSystemAsyncDone && !tracking->SessionTrack->info->region.IsNull(); });
  EXPECT_EQ(tracking->SessionTrack->info->region.ValueOr("(none)"), "US") << "the line break is removed";
  // Loading the menu unloads the start scene first: a Full report for each, and the system record.
  SceneManager::LoadScene("scene_Menu");
  RunUntil([&] { return Reports().size() >= 3; });
  json full, system;
  for (const json& r : Reports()) {
    if (r["updateType"] == 0) system = r;
    if (r["updateType"] == 5 && r["sessionInfo"]["info"]["lastScene"] == "scene_Menu") full = r;
  }
  ASSERT_TRUE(full.is_object());
  ASSERT_TRUE(system.is_object());
  EXPECT_TRUE(full["systemInfo"].is_null());
  EXPECT_TRUE(full["versionInfo"].is_null());
  EXPECT_EQ(full["sessionInfo"]["info"]["region"], "US");
  EXPECT_EQ(full["sessionInfo"]["info"]["lastScene"], "scene_Menu");
  EXPECT_EQ(full["sessionInfo"]["info"]["networkType"], 0);
  ASSERT_EQ(full["sessionInfo"]["sceneSessions"].size(), 1u);
  EXPECT_EQ(full["sessionInfo"]["sceneSessions"][0]["sceneName"], "scene_Menu");
  EXPECT_EQ(full["deviceId"], SystemInfo::DeviceUniqueIdentifier());
  EXPECT_EQ(system["updateType"], 0);
  EXPECT_TRUE(system["sessionInfo"].is_null());
  EXPECT_FALSE(system["systemInfo"]["RAM"].get<std::string>().empty());
  // Losing focus ends the session and sends it whole; the time without focus is kept apart.
  size_t fulls = 0;
  for (const json& r : Reports()) fulls += r["updateType"] == 5;
  Application::SetFocused(false);
  RunUntil([&] {
    size_t n = 0;
    for (const json& r : Reports()) n += r["updateType"] == 5;
    return n > fulls;
  });
  EXPECT_TRUE(tracking->isPaused);
  EXPECT_GT(tracking->SessionTrack->info->totalPlayedTime, 0.0f);
  float lostAt = tracking->timeStartInactive;
  engine_.RunFrames(30);
  Application::SetFocused(true);
  EXPECT_FALSE(tracking->isPaused);
  EXPECT_NEAR(tracking->timeInactive, Time::RealtimeSinceStartup() - lostAt, 1e-4);
  // No report asks for credentials.
  for (const auto& r : server_.Requests()) EXPECT_FALSE(r.Has("Authorization")) << r.path;
}

TEST_F(TelemetryTest, WithoutNetworkNothingIsAskedButLoadingStepsStillGo) {
  AnswerConfig(200, true, true, 0);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  Ref<ZTracking> tracking = StartTracking();
  engine_.RunFrames(5);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  tracking->LoadingStep(1);
  tracking->LoadingStep(2);
  for (int i = 0; i < 400; ++i) {
    {
      std::lock_guard lock(steps_->m);
      if (steps_->steps.size() == 2) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  SceneManager::LoadScene("scene_Menu");
  engine_.RunFrames(30);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine_.RunFrames(5);
  EXPECT_TRUE(server_.Requests().empty()) << "no configuration, no country lookup, no report in this run";
  EXPECT_FALSE(tracking->isEnabled);
  std::lock_guard lock(steps_->m);
  EXPECT_EQ(steps_->steps.size(), 2u);
  EXPECT_EQ(steps_->device, SystemInfo::DeviceUniqueIdentifier());
}

// The start-up's teardown clears what the API client reads (the service, the address) once the
// loading steps are out: the wait holds until the slowest send has ended, and so does the end of
// the service.
TEST_F(TelemetryTest, TheLoadingStepsSentSoFarCanBeWaitedFor) {
  class SlowSteps : public LoadingStepLog {
   public:
    void LogLoading(int32_t tutStep, const std::string&) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::lock_guard lock(m);
      steps.insert(tutStep);
    }
    std::mutex m;
    std::set<int32_t> steps;
  };
  auto slow = std::make_shared<SlowSteps>();
  auto tracking = New<ZTracking>();
  TrackingTransport::Attach(*tracking, std::make_shared<TrackingTransport>(
                                           TrackingTransport::Settings{server_.Url("/"), server_.Url("")}, slow));
  tracking->LoadingStep(6);
  tracking->LoadingStep(7);
  tracking->WaitForLoadingSteps();
  {
    std::lock_guard lock(slow->m);
    EXPECT_EQ(slow->steps, (std::set<int32_t>{6, 7}));
  }
  tracking->WaitForLoadingSteps();  // nothing left: returns at once

  tracking->LoadingStep(3);
  tracking = nullptr;
  std::lock_guard lock(slow->m);
  EXPECT_EQ(slow->steps, (std::set<int32_t>{3, 6, 7}));
}

}  // namespace

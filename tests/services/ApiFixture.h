#pragma once
// The offline fixture plus a loopback server that the API client's base address points at, a
// token path that hands out "tok-1", "tok-2", ... and the telemetry service.
#include <atomic>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/OfflineFixture.h"

namespace services_test {

using nlohmann::json;

inline void Reply(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(Gzip::Compress(body), "application/octet-stream");
}

inline std::string Envelope(int code, const json& data) {
  json j = {{"ReturnCode", code}, {"Message", nullptr}};
  if (!data.is_null()) j["Data"] = data;
  return j.dump();
}

class ApiClientTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    C_ApiManager::SetAccessToken("");
    C_ApiManager::ServeOfflineReplay();
    tracking_ = New<ZTracking>();
    tracking_->isTrackRealtime = true;
    ZTracking::Instance = tracking_;
    Config::DeviceID = "dev-1";
    Config::FacebookID = Str();
    Config::GoogleID = Str();
    Config::AccountID = Str();
    Config::BuildID = "b7";
    server_.On("/api/token/get", [this](auto&, auto& res) {
      int n = ++tokens_;
      res.status = 200;
      res.set_content("\"tok-" + std::to_string(n) + "\"", "application/octet-stream");
    });
  }
  void TearDown() override {
    ZTracking::Instance = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::ResetForTests();
    OfflineFixture::TearDown();
  }
  std::vector<services_test::SeenRequest> RequestsTo(const std::string& path) {
    std::vector<services_test::SeenRequest> out;
    for (auto& r : server_.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  // The request targets (path and query) sent to `path`, in order.
  std::vector<std::string> Targets(const std::string& path) {
    std::vector<std::string> out;
    for (auto& r : RequestsTo(path)) out.push_back(r.target);
    return out;
  }
  bool Tracked(const std::string& name, ZTracking::FuncResult result) {
    for (const auto& f : *tracking_->SessionTrack->functionProcess)
      if (f->functionName == std::string_view(name) && f->functionResult == result) return true;
    return false;
  }

  LoopbackServer server_;
  // Drains what the calls post to the main thread when the engine runs a frame.
  Ref<TimeManager> host_ = GameObject::Create("time")->AddComponent<TimeManager>();
  Ref<ZTracking> tracking_;
  std::atomic<int> tokens_{0};
};

}  // namespace services_test

// The game server for end-to-end tests: a process of its own that answers the API over HTTP on
// 127.0.0.1 with the offline database's rules on its own data folder (all of the offline
// database's state is per process). A test starts it with the data folder and the device clock
// (ticks), reads the port from its first line of output and ends it when done.
//
// It hands out one token and refuses any other with 401, reads gzip request envelopes, and
// answers in the server's envelope (gzip JSON; protobuf bytes in Data where the client expects
// them). A call that carries a request id already answered gets that first answer again and
// changes nothing.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/ReplayWorld.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using Json = nlohmann::json;

constexpr const char* kToken = "server-token-1";
int64_t clockTicks = 0;
int64_t Clock() { return clockTicks; }

template <class D>
Json EnvelopeOf(const Ref<HttpResponse<D>>& answer, bool protobuf = false) {
  if (!answer) return Json{{"ReturnCode", static_cast<int>(ReturnCode::InternalServerError)}, {"Message", nullptr}};
  Json out{{"ReturnCode", static_cast<int>(answer->ReturnCode)},
           {"Message", answer->Message.IsNull() ? Json() : Json(answer->Message.Value())},
           {"IsLocal", false}};
  if constexpr (!std::is_same_v<D, AnyObject>) {
    if (protobuf)
      out["Data"] = HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(answer->Data)).ToJson()["Data"];
    else
      out["Data"] = ser::ToApiJsonValue(answer->Data);
  }
  return out;
}
Json Flag(bool done) { return Json{{"ReturnCode", done ? 200 : 500}, {"Message", nullptr}}; }

using Route = std::function<Json(const Json& data)>;

// A POST whose envelope carries the request record.
template <class Req, class Op>
Route Post(Op op) {
  return [op](const Json& data) { return EnvelopeOf(op(ser::FromApiJsonValue<Ref<Req>>(data))); };
}
template <class Op>
Route Plain(Op op) {
  return [op](const Json&) { return EnvelopeOf(op()); };
}

std::map<std::string, Route> Routes() {
  return {
      {"/api/account/GetAccount/", [](const Json&) { return EnvelopeOf(DB::GetLocalAccount(), true); }},
      {"/api/account/GetEnergy/", Plain([] { return DB::GetEnergy(); })},
      {"/api/account/BuyEnergy/", Post<RQ::BuyEnergyRequestData>(&DB::BuyEnergy)},
      {"/api/account/LevelUpRewardWithApp/", Post<RQ::LevelUpRewardAsyncWithAppRequestData>(&DB::LevelUpRewardWithApp)},
      {"/api/account/SkipTutorial/", Post<RQ::SkipTutorialRequestData>(&DB::SkipTutorial)},
      {"/api/account/SkipTurretTutorial/", Plain(&DB::SkipTurretTutorial)},
      {"/api/weapon/BuyWeapon/", Post<RQ::BuyWeaponRequestData>(&DB::BuyWeapon)},
      {"/api/weapon/UpgradeWeaponLevel/", Post<RQ::UpgradeWeaponLevelRequestData>(&DB::UpgradeWeaponLevel)},
      {"/api/weapon/UseAmmo/", Post<RQ::UseAmmoRequestData>(&DB::UseAmmo)},
      {"/api/weapon/BuyAmmo/", Post<RQ::BuyAmmoRequestData>(&DB::BuyAmmo)},
      {"/api/gift/GetDailyGift21/", Plain(&DB::GetDailyGift21)},
      {"/api/gift/ClaimDailyGifts21/", Plain(&DB::ClaimDailyGift21)},
      {"/api/backpack/GetBackpackItems/", Plain(&DB::GetBackpackItems)},
      {"/api/ticket/GetTicket/", Plain(&DB::GetTicket)},
      {"/api/ticket/BuyTicket/", Post<RQ::BuyTicketRequestData>(&DB::BuyTicket)},
      {"/api/ticket/EquipTicket/", Post<RQ::EquipTicketRequestData>(&DB::EquipTicket)},
      {"/api/ticket/BuyMaterial/", Post<RQ::BuyMaterialRequestData>(&DB::BuyMaterial)},
      {"/api/ticket/BuyMaterialUpgrade/", Post<RQ::BuyMaterialUpgradeRequestData>(&DB::BuyMaterialUpgrade)},
      {"/api/accessory/SellAccessories/", Post<RQ::SellAccessoriesRequestData>(&DB::SellAccessories)},
      {"/api/accessory/SellAccessory/", Post<RQ::SellAccessoryRequestData>(&DB::SellAccessory)},
      {"/api/accessory/UpgradeAccessory/", Post<RQ::UpgradeAccessoryRequestData>(&DB::UpgradeAccessory)},
      {"/api/accessory/EquipAccessory/", Post<RQ::EquipAccessoryRequestData>(&DB::EquipAccessory)},
      {"/api/data/UpdateZDProcessAccount/", Post<RQ::UpdateProcessAccountRequestData>(&DB::UpdateProcessAccount)},
      {"/api/battle/reward/SendBattleResult/",
       [](const Json& data) {
         Bytes bytes = ser::FromApiJsonValue<Bytes>(data);
         auto result = ConfigDataProtobufSerializer::Deserialize<Ref<RQ::BattleResultRequestData>>(bytes);
         return EnvelopeOf(DB::LocalBattleResult(result), true);
       }},
      {"/api/battle/Skyrook/",
       [](const Json& data) { return Flag(DB::Skyrook(ser::FromApiJsonValue<Ref<RQ::SkyrookRequestData>>(data))); }},
      {"/api/log/LogDeadMission/",
       [](const Json& data) {
         return Flag(DB::LogDeadMission(ser::FromApiJsonValue<Ref<RQ::LogDeadMissionRequestData>>(data)));
       }},
  };
}

void Reply(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(Gzip::Compress(text), "application/octet-stream");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data folder> <device clock ticks>\n", argv[0]);
    return 2;
  }
  Engine engine;
  clockTicks = std::stoll(argv[2]);
  DateTime::SetUtcSource(&Clock);
  Application::SetPersistentDataPath(argv[1]);
  ConfigDataHelper::SetSharedData(services_test::ReplayWorld::Config());
  DB::ResetState();
  DB::SetPaths();
  RequestResponeHandler::SetTime(DateTime::UtcNow());
  {
    // A server has its records loaded before it answers (the device reads them at start-up too).
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount();
    DB::NeedEnergy();
    DB::NeedProcess();
    DB::NeedBackpack();
    DB::NeedDailyGift();
    DB::NeedRankInfo();
    DB::NeedBattleChest();
    DB::NeedDefeat();
  }

  const std::map<std::string, Route> routes = Routes();
  httplib::Server server;
  server.Get("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(std::string("\"") + kToken + "\"", "application/octet-stream");
  });
  // The answers by request id; one call at a time, so that a repeat waits for its first answer.
  std::mutex calls;
  std::map<std::string, std::string> answered;
  auto handler = [&routes, &calls, &answered](const httplib::Request& req, httplib::Response& res) {
    auto it = routes.find(req.path);
    if (it == routes.end()) return Reply(res, 404, "");
    if (req.get_header_value("Authorization") != std::string("Bearer ") + kToken) return Reply(res, 401, "");
    std::lock_guard lock(calls);
    const std::string id = req.get_header_value(RequestResponeHandler::kRequestIdHeader);
    if (!id.empty()) {
      if (auto first = answered.find(id); first != answered.end()) return Reply(res, 200, first->second);
    }
    Json data;
    if (!req.body.empty()) {
      Json body = Json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return Reply(res, 400, "");
      data = body.value("Data", Json());
    }
    try {
      const std::string text = it->second(data).dump();
      if (!id.empty()) answered[id] = text;
      Reply(res, 200, text);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "replay server: %s refused: %s\n", req.path.c_str(), e.what());
      Reply(res, 400, Json{{"ReturnCode", 400}, {"Message", e.what()}}.dump());
    }
  };
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    if (std::getenv("SHOREHOLD_REPLAY_SERVER_LOG"))
      std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });
  server.Get(".*", handler);
  server.Post(".*", handler);
  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::printf("%d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}

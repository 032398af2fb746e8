#pragma once
// A loopback game server for main-mode battles: the token call and OK answers on the paths a
// battle's supporter calls reach, the requests' bodies read back by path, and the infantry
// supporter record the supporter tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeFixture.h"
#include "engine/net/Gzip.h"
#include "services/ApiRows.h"
#include "tests/services/LoopbackServer.h"

namespace battle_test {

struct CodeOk {
  void operator()(const httplib::Request&, httplib::Response& res) const {
    res.status = 200;
    res.set_content(Gzip::Compress(nlohmann::json{{"ReturnCode", 200}, {"Message", nullptr}}.dump()),
                    "application/octet-stream");
  }
};

// Answers the token and, with OK, the use and purchase of supporters and the battle's own calls;
// the client goes online against it.
inline void ServeBattleCalls(services_test::LoopbackServer& server) {
  C_ApiManager::SetAccessToken("");
  server.On("/api/token/get", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  for (const char* path : {api_detail::kUseSupporter.call.path, api_detail::kMoreSupporter.call.path,
                           api_detail::kUpdateLeaderBoardShorehold.call.path,
                           api_detail::kStartBattleAnalytics.call.path, api_detail::kLogDeadMission.call.path})
    server.On("/" + std::string(path), CodeOk{});
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server.Url("/"), "");
}

// The request bodies' "Data" of the calls to one path, in arrival order.
inline std::vector<nlohmann::json> RequestsTo(services_test::LoopbackServer& server, const char* path) {
  std::vector<nlohmann::json> out;
  for (const services_test::SeenRequest& r : server.Requests())
    if (r.path == "/" + std::string(path)) out.push_back(nlohmann::json::parse(r.body).at("Data"));
  return out;
}

// The infantry supporter (id 2): `amount` calls a battle, a 4 s cooldown, a rifleman that stays.
inline Ref<BM::Supporter> InfantrySupporter(int32_t amount) {
  auto attribute = New<BM::SupporterAttribute>();
  attribute->Amount = amount;
  attribute->Cooldown = 4;
  attribute->Time = 0;
  attribute->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  auto step = New<BM::SupporterUpgradeInfo>();
  step->SupporterAttribute = attribute;
  auto army = New<BM::Supporter>();
  army->Id = 2;
  army->LevelUnlock = 0;
  army->UpgradeInfos = NewList<Ref<BM::SupporterUpgradeInfo>>({step});
  return army;
}

}  // namespace battle_test

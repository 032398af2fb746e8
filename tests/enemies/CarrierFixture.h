#pragma once
// The troop carriers' world: the foot soldiers' world with the carrier templates registered, the
// armoured ATV carrier (statistics 70, 1000 health, 8 m/s) whose first carried item is its door
// gunner (statistics 71) and the soldier it leaves by its wreck (the heavy soldier, 31), and whose
// second item is the ATV riders (two heavy soldiers and two riflemen); and a jeep (statistics 73)
// that carries three heavy soldiers for the door spawner, and one (74) that carries two bandit
// riders on the root-motion base. Every rider is placed the moment it is
// spawned. A kill recorder counts the bot manager's kill reports.
#include <functional>
#include <tuple>
#include <vector>

#include "InfantryFixture.h"
#include "enemies/infantry/ATVRiders.h"
#include "enemies/infantry/BlueOnATVMove.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/wheeled/OshkoshMATVMove.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {

struct KillLog {
  std::vector<std::tuple<int, int, bool, bool>> kills;  // type, id, by the player, by explosion
  void OnBotDie(int type, int id, bool byPlayer, bool byExplosion) {
    kills.emplace_back(type, id, byPlayer, byExplosion);
  }
  int Of(int id) const {
    int n = 0;
    for (const auto& k : kills) n += std::get<1>(k) == id;
    return n;
  }
};

class CarrierFixture : public InfantryFixture {
 protected:
  static constexpr int32_t kAtv = 70, kGunner = 71, kRifle = 11, kTroopJeep = 73, kBanditJeep = 74;

  void SetUp() override {
    InfantryFixture::SetUp();
    auto gunner = FixtureRifleman();
    gunner->Id = kGunner;
    gunner->Model = "enemy_atv_door_gunner";
    gunner->health = 100;
    config->BotStats->push_back(gunner);
    auto atv = FixtureJeep();
    atv->Id = kAtv;
    atv->BotName = "ATV carrier";
    atv->Model = "enemy_atv_carrier";
    atv->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kGunner, 1), FixtureSpawn(kHeavy, 1)}),
                                          Carried({FixtureSpawn(kHeavy, 2), FixtureSpawn(kRifle, 2)})});
    config->BotStats->push_back(atv);
    auto troops = FixtureJeep();
    troops->Id = kTroopJeep;
    troops->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 3)})});
    config->BotStats->push_back(troops);
    auto bandits = FixtureJeep();
    bandits->Id = kBanditJeep;
    bandits->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kRider, 2)})});
    config->BotStats->push_back(bandits);
    for (auto& s : *config->BotStats) s->TimeSpawn = 0;
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&KillLog::OnBotDie>(kills));
  }

  static Ref<BM::CarryAttribute> Carried(std::initializer_list<Ref<BM::BotSpawnConfig>> configs) {
    auto a = New<BM::CarryAttribute>();
    a->Amount = 1;
    a->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>(configs);
    return a;
  }

  // Frames until `done` holds, at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }

  // An ATV carrier at `at` facing +z with the vehicle house; its set-up has run, it has not left.
  Ref<BotNetwork> SpawnAtv(Vector3 at = kStart) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kAtv, at);
    if (!bot) return bot;
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    engine.RunFrames(8);
    return bot;
  }
  static Ref<OshkoshMATVMove> Atv(const Ref<BotNetwork>& bot) { return bot->GetComponent<OshkoshMATVMove>(); }
  static Ref<OshkoshMATVSpawmBot> AtvRiders(const Ref<BotNetwork>& bot) {
    return bot->GetComponent<OshkoshMATVSpawmBot>();
  }

  std::shared_ptr<KillLog> kills;
};

}  // namespace enemies_test

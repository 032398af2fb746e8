#pragma once
// The piston fighters' world: the aircraft world with a statistics record per piston model (ids
// 160 on, kind 9, 500 health, the template's speed, smoking at 20 %, a blast ring of 12 units and
// 77 damage), the biplane raid's placeholder (170, carrying what a test gives it) and a log of the
// bot manager's kill reports. The player is given health enough for the longest circuit.
#include <tuple>
#include <vector>

#include "AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "enemies/planes/PistonFighterTemplates.h"

namespace enemies_test {

struct DeathLog {
  std::vector<std::tuple<int, bool>> deaths;  // statistics id, by the player
  void OnBotDie(int, int id, bool byPlayer, bool) { deaths.emplace_back(id, byPlayer); }
  int ByPlayer(int id) const {
    int n = 0;
    for (const auto& [who, player] : deaths) n += who == id && player;
    return n;
  }
  int Any(int id) const {
    int n = 0;
    for (const auto& d : deaths) n += std::get<0>(d) == id;
    return n;
  }
};

// The moments a bot's hits on the player land (each hit announces itself on the bot's Fire).
struct ShotLog {
  std::vector<float> at;
  void OnFire() { at.push_back(Time::TimeSinceLevelLoad()); }
};

class PistonFighterFixture : public AirFixture {
 protected:
  static constexpr int32_t kRaid = 170;
  static constexpr float kBlastRadius = 12, kBlastDamage = 77;

  static int32_t PistonId(const std::string& model) {
    const auto& all = PistonFighterTemplates::Models();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].frame.model == model) return 160 + static_cast<int32_t>(i);
    return -1;
  }

  void SetUp() override {
    AirFixture::SetUp();
    for (const PistonFighterModel& m : PistonFighterTemplates::Models()) {
      auto s = AircraftStats(PistonId(m.frame.model), m.frame.model);
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      auto ring = New<BM::RadiusDamageArea>();
      ring->Radius = kBlastRadius;
      ring->PVEDamage = kBlastDamage;
      s->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({ring});
      s->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);  // the bombs' rings
      config->BotStats->push_back(s);
    }
    auto raid = FixtureRifleman();
    raid->Id = kRaid;
    raid->Model = "enemy_fokker_raid";
    raid->Type = 9;
    raid->health = 100;
    raid->NotRespawn = true;
    raid->TimeSpawn = 0;
    config->BotStats->push_back(raid);
    // The round's riflemen shoot too: the player must outlive the longest circuit.
    InfoExtensions::SetDefaultStats(1000000, true);
    deaths = std::make_shared<DeathLog>();
    Manager()->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&DeathLog::OnBotDie>(deaths));
  }

  Ref<BotNetwork> SpawnPiston(const std::string& model, Vector3 at = {0, 40, 200}, float yaw = 180) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), PistonId(model), at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }
  static std::shared_ptr<ShotLog> Shots(const Ref<BotNetwork>& bot) {
    auto log = std::make_shared<ShotLog>();
    bot->Fire.AddListener(VelmorFW::EventDriven::Bind<&ShotLog::OnFire>(log));
    return log;
  }

  std::shared_ptr<DeathLog> deaths;
};

}  // namespace enemies_test

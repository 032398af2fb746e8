#pragma once
// The aircraft's world: the bots' battle on the fixture map with the aircraft templates registered,
// a statistics record per fixed-wing model (kind 9, 500 health, the template's speed, gun and
// rockets weighted alike) and the wide far ground every dive and crash test needs: a 4000 x 4000
// slab on the default layer, outside the navigation mesh, its top at y 0. Each turret position lists
// three airline land points in the open between the soldier houses and the turret; a transport
// (kind 9, 300 health) carries two riflemen under canopies (the canopy's statistics: 100 health,
// 10 units a second, a danger height of 50).
#include "../battle/BotsFixture.h"
#include "SeatedPlayer.h"
#include "battle/flow/SlowmotionManager.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/registry/EnemyModels.h"
#include "engine/physics/Physics.h"

namespace enemies_test {

using namespace battle_test;

class AirFixture : public BotsFixture {
 protected:
  // The statistics id of an aircraft model: 900 + its place in the aircraft list, clear of the
  // fixtures' other ids however long the list grows.
  static int32_t AircraftId(const std::string& model) {
    const auto& all = AirTemplates::Aircraft();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].model == model) return 900 + static_cast<int32_t>(i);
    return -1;
  }

  static constexpr int32_t kTransport = 97, kCanopy = 98, kRifle = 11;

  // The statistics of an aircraft kind `model` under `id`: 500 health, the template's speed, in the
  // battle from its start.
  static Ref<BM::EnemyStats> AircraftStats(int32_t id, const std::string& model) {
    auto s = FixtureRifleman();
    s->Id = id;
    s->BotName = model;
    s->Model = model;
    s->Type = 9;
    s->health = 500;
    s->moveSpeed = 0;
    s->TimeSpawn = 0;
    return s;
  }

  void SetUp() override {
    BotsFixture::SetUp();
    auto canopy = FixtureRifleman();
    canopy->Id = kCanopy;
    canopy->Model = "enemy_canopy";
    canopy->Type = 37;  // no kind of its own: only shootable
    canopy->health = 100;
    canopy->moveSpeed = 10;
    canopy->dangerHight = 50;
    config->BotStats->push_back(canopy);
    auto transport = FixtureRifleman();
    transport->Id = kTransport;
    transport->Model = "enemy_transport";
    transport->Type = 9;
    transport->health = 300;
    transport->moveSpeed = 30;
    transport->NotRespawn = true;  // a shot-down transport is hidden, not flown again
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kCanopy, 1), FixtureSpawn(kRifle, 2)});
    transport->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(transport);
    for (const AircraftModel& m : AirTemplates::Aircraft()) {
      auto s = AircraftStats(AircraftId(m.model), m.model);
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->FireStyle = NewArray<float>({1.0f, 1.0f});
      config->BotStats->push_back(s);
    }
    for (auto& st : *config->BotStats) st->TimeSpawn = 0;
    RegisterEnemyTemplates();
    StartAirBattle();
    Ref<GameObject> far = GameObject::Create("FarGround");
    far->GetTransform()->SetPosition({0, -0.5f, 0});
    far->AddComponent<BoxCollider>()->SetSize({4000, 1, 4000});
    // The slow-motion moment that a run of machine kills starts is not what these tests watch: with
    // it the scaled clock would crawl under their frame-bounded waits.
    for (const Ref<SlowmotionManager>& slow : GameObject::FindObjectsOfType<SlowmotionManager>())
      slow->SetEnabled(false);
  }

  // The fixture battle with the airline land points.
  void StartAirBattle() {
    if (!client) client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
    BattleScene::Register();
    MapSceneParts::Register("ModeShoreHoldManager", &NoPart);
    std::vector<Ref<MapM::MapConfig>> records = FixtureMapRecords();
    for (const auto& record : records) {
      const float tx = FixtureTurretX(record->TurretIndex);
      record->AirlinePositions = NewList<Ref<MapM::MapHouse>>();
      for (float x : {-6.0f, 8.0f, 20.0f}) {
        auto house = New<MapM::MapHouse>();
        house->AttackPoint = V(tx + x, 0, 22);
        record->AirlinePositions->push_back(house);
      }
    }
    geometry = LoadMap("scene_ShoreHold1", records, FixtureSidecar());
    SeatPlayerOnTurret();
  }

  static Ref<AirPlaneEffectBase> Effect(const Ref<BotNetwork>& bot) { return bot->GetComponent<AirPlaneEffectBase>(); }
  static Vector3 Player() { return TUtilities::TargetTrans()->Position(); }

  // An aircraft of the model flying at `at` with heading `yaw`, its set-up done (it then faces its first point).
  Ref<BotNetwork> SpawnAircraft(const std::string& model, Vector3 at = {0, 40, 200}, float yaw = 180) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), AircraftId(model), at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }
};

}  // namespace enemies_test

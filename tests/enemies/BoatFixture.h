#pragma once
// The boats' world: the troop carriers' world with the boat templates registered and the water
// layer built on request. The water layer, past the ground's far edge (+z): a beach falling from
// y 0 at the ground's edge to y -1 at the water line 20 m on (ground layer, walkable), a sea box on
// the water layer (4) from the water line out 420 m with its top at y -1, and over the sea a water
// mesh for agent type 1. Kinds: a landing boat carrying two heavy soldiers and two riflemen
// (statistics 80, 10 m/s), the same boat empty (81), a skiff with four crew figures (82,
// carrying three riflemen), the ramp craft carrying two riflemen (83), and the two patrol ships (84 shells, 85
// rockets; 3 m/s, a 0.5 s gap between shots, 30 s between salvos).
#include "CarrierFixture.h"
#include "battle/map/MapLayout.h"
#include "battle/map/MapScenes.h"
#include "enemies/boats/BoatTemplates.h"
#include "engine/physics/Collider.h"

namespace enemies_test {

struct SeaLayer {
  float shoreZ = 0;      // the ground's far edge (y 0)
  float waterLineZ = 0;  // the foot of the beach (y -1)
  float farZ = 0;        // the sea's far edge
  float minX = 0, maxX = 0;
  static constexpr float kWaterY = -1;
  // The beach's height at z (between the shore and the water line).
  float BeachY(float z) const { return -(z - shoreZ) / (waterLineZ - shoreZ); }
};

class BoatFixture : public CarrierFixture {
 protected:
  static constexpr int32_t kLandingBoat = 80, kEmptyBoat = 81, kSkiff = 82, kRampCraft = 83, kGunShip = 84,
                           kRocketShip = 85;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto boat = Boat(kLandingBoat, "enemy_landing_boat");
    boat->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 2), FixtureSpawn(kRifle, 2)})});
    config->BotStats->push_back(boat);
    config->BotStats->push_back(Boat(kEmptyBoat, "enemy_landing_boat"));
    auto skiff = Boat(kSkiff, "enemy_skiff");
    skiff->health = 5000;
    skiff->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>();
    for (int i = 0; i < 4; ++i) {
      auto w = New<BM::WeakPointAttribute>();
      w->Name = "Crew" + std::to_string(i);
      w->MaxHealth = 100;
      w->CurrentHealth = 100;
      w->Hide = true;
      skiff->Weaknesses->push_back(w);
    }
    skiff->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kRifle, 3)})});
    config->BotStats->push_back(skiff);
    auto craft = Boat(kRampCraft, "enemy_ramp_craft");
    craft->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kRifle, 2)})});
    config->BotStats->push_back(craft);
    config->BotStats->push_back(Ship(kGunShip, "enemy_patrol_gun_ship"));
    config->BotStats->push_back(Ship(kRocketShip, "enemy_patrol_rocket_ship"));
    for (auto& s : *config->BotStats) s->TimeSpawn = 0;
  }

  static Ref<BM::EnemyStats> Boat(int32_t id, const char* model) {
    auto s = FixtureJeep();
    s->Id = id;
    s->BotName = model;
    s->Model = model;
    s->Type = 6;
    s->health = 1000;
    s->moveSpeed = 10;
    return s;
  }
  static Ref<BM::EnemyStats> Ship(int32_t id, const char* model) {
    auto s = Boat(id, model);
    s->moveSpeed = 3;
    s->attackDuration = 6;
    s->attackRate = 2;
    s->TurretAttribute = New<BM::TurretAttribute>();
    s->TurretAttribute->DelayTime = 0.5f;
    s->TurretAttribute->DelayAttack = 30;
    return s;
  }

  // The water layer, built once a test asks for it.
  const SeaLayer& BuildSea() {
    if (seaBuilt_) return sea_;
    seaBuilt_ = true;
    for (const MapBox& box : geometry->layout->boxes)
      if (box.kind == MapBox::Kind::Ground) {
        sea_.shoreZ = box.center.z + box.size.z / 2;
        sea_.minX = box.center.x - box.size.x / 2;
        sea_.maxX = box.center.x + box.size.x / 2;
      }
    sea_.waterLineZ = sea_.shoreZ + 20;
    sea_.farZ = sea_.waterLineZ + 420;
    const float width = sea_.maxX - sea_.minX;
    const float midX = (sea_.minX + sea_.maxX) / 2;

    // The beach: walkable on the ground mesh and solid for the ground rays.
    NavMeshBuildSource beach;
    beach.mesh = Mesh::Plane({width, 20}, 4, 4);
    for (Vector3& v : beach.mesh.vertices) {
      const float z = v.z + sea_.shoreZ + 10;
      v = {v.x + midX, sea_.BeachY(z), z};
    }
    RebuildWith(std::move(beach));
    Ref<GameObject> slope = GameObject::Create("Beach");
    slope->GetTransform()->SetPositionAndRotation({midX, -0.5f, sea_.shoreZ + 10},
                                                  Quaternion::Euler(Mathf::Atan2(1, 20) * Mathf::Rad2Deg, 0, 0));
    auto slopeBox = slope->AddComponent<BoxCollider>();
    slopeBox->SetSize({width, 0.02f, Mathf::Sqrt(401)});

    // The sea: a box on the water layer and the water mesh over its top.
    Ref<GameObject> water = GameObject::Create("Sea");
    water->SetLayer(4);
    water->GetTransform()->SetPosition({midX, SeaLayer::kWaterY - 1, (sea_.waterLineZ + sea_.farZ) / 2});
    water->AddComponent<BoxCollider>()->SetSize({width, 2, 420});
    NavMeshBuildSource surface;
    surface.mesh = Mesh::Plane({width, 420}, 8, 8);
    for (Vector3& v : surface.mesh.vertices)
      v = {v.x + midX, SeaLayer::kWaterY, v.z + (sea_.waterLineZ + sea_.farZ) / 2};
    NavMeshBuildSettings settings = MapLayout::NavSettings();
    settings.agentTypeID = BoatTemplates::kWaterAgent;
    settings.agentRadius = 2;
    settings.cellSize = 1;
    settings.cellHeight = 0.5f;
    EXPECT_TRUE(NavMeshBuilder::Build(settings, {surface}).ok);
    return sea_;
  }

  // A house whose attack point is `attack` (a boat's start at sea, a ship's goal).
  static Ref<MapM::MapHouse> SeaHouse(Vector3 attack) {
    auto house = New<MapM::MapHouse>();
    house->AttackPoint = V(attack.x, attack.y, attack.z);
    house->HouseIndex = 50;
    return house;
  }

  // A bot of the kind at `at` with the sea house; its set-up runs 0.1 s after enabling.
  Ref<BotNetwork> SpawnAt(int32_t kind, Vector3 at, Vector3 attack) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kind, at);
    if (!bot) return bot;
    bot->House = SeaHouse(attack);
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    return bot;
  }

 private:
  SeaLayer sea_;
  bool seaBuilt_ = false;
};

}  // namespace enemies_test

// Particles of a system with its collision module on, flown by the real engine loop at 1/60 s:
// they strike a wall's collider where a straight flight from the emitter meets it, the listeners
// on the system's object hear each struck object once per step and read its events, and masks,
// triggers, lifetimes and the cap keep particles off walls they must not reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleCollision.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

// Keeps every strike it is told about, read through the system's events.
class StrikeLog : public Component, public ParticleCollisionListener {
 public:
  struct Told {
    std::string object;
    std::vector<ParticleCollisionEvent> events;
    int frame;
  };
  std::vector<Told> told;
  void OnParticleCollision(ParticleSystem& system, GameObject& other) override {
    Told t{other.Name(), {}, Time::FrameCount()};
    ParticleCollision::GetCollisionEvents(system, other, t.events);
    told.push_back(std::move(t));
  }
};

// A 4 x 4 x 1 wall whose near face stands at z = 10.1 (off the particles' 1/3 m steps), ahead of
// the origin.
Ref<BoxCollider> Wall(const char* name, float z = 10.6f) {
  auto wall = GameObject::Create(name);
  wall->GetTransform()->SetPosition({0, 0, z});
  auto box = wall->AddComponent<BoxCollider>();
  box->SetSize({4, 4, 1});
  return box;
}

// A launcher at the origin looking down +z: 10 particles a second at 20 m/s.
Ref<ParticleSystem> Launcher(float lifetime = 2) {
  auto obj = GameObject::Create("Launcher");
  obj->SetActive(false);
  auto fx = obj->AddComponent<ParticleSystem>();
  fx->Main().SetStartSpeed(20);
  fx->Main().SetStartLifetime(lifetime);
  fx->Emission().rateOverTime = 10;
  ParticleCollision::Of(*fx).enabled = true;
  obj->AddComponent<StrikeLog>();
  obj->SetActive(true);
  return fx;
}

TEST(ParticleCollision, StrikesTheWallWhereTheFlightMeetsIt) {
  Engine engine;
  Wall("Wall");
  auto fx = Launcher();
  auto log = fx->GetGameObject()->GetComponent<StrikeLog>();
  engine.RunFrames(60);
  // The first particle leaves 6 frames in (10 a second) and flies 1/3 m a frame: 30 frames to
  // 10 m, the 31st crosses the face.
  ASSERT_FALSE(log->told.empty());
  EXPECT_EQ(log->told[0].frame, 37);
  for (const auto& t : log->told) {
    EXPECT_EQ(t.object, "Wall");
    ASSERT_EQ(t.events.size(), 1u);  // one particle per step at this rate
    const ParticleCollisionEvent& e = t.events[0];
    EXPECT_NEAR(e.intersection.z, 10.1f, 1e-3f);
    EXPECT_NEAR(e.intersection.x, 0, 1e-3f);
    EXPECT_EQ(e.normal, Vector3(0, 0, -1));
    EXPECT_EQ(e.velocity, Vector3(0, 0, 20));
    EXPECT_EQ(e.colliderComponent->GetGameObject()->Name(), "Wall");
  }
  // Struck particles end: at most the 10 m flight's half second of them are in the air.
  EXPECT_LE(ParticleCollision::ParticleCount(*fx), 6);
  // Events are the last step's only, and only for the object asked about.
  std::vector<ParticleCollisionEvent> events{{}};
  EXPECT_EQ(ParticleCollision::GetCollisionEvents(*fx, *fx->GetGameObject(), events), 0);
  EXPECT_TRUE(events.empty());
}

TEST(ParticleCollision, SameRunSameStrikes) {
  auto run = [] {
    Engine engine;
    Wall("Wall");
    auto fx = Launcher();
    fx->GetTransform()->SetRotation(Quaternion::Euler({0, 10, 0}));
    engine.RunFrames(90);
    std::vector<std::pair<int, Vector3>> points;
    for (const auto& t : fx->GetGameObject()->GetComponent<StrikeLog>()->told)
      for (const auto& e : t.events) points.push_back({t.frame, e.intersection});
    return points;
  };
  const auto first = run();
  ASSERT_FALSE(first.empty());
  EXPECT_NEAR(first[0].second.x, 10.1f * std::tan(10 * Mathf::Deg2Rad), 1e-3f);
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].first, second[i].first);
    EXPECT_EQ(first[i].second, second[i].second);
  }
}

TEST(ParticleCollision, WhatKeepsParticlesOffAWall) {
  struct Case {
    const char* name;
    bool trigger;
    int collidesWith;
    float lifetime;
    bool collisionOn;
    bool listenerOn;
  };
  const Case cases[] = {
      {"trigger walls are flown through", true, ~0, 2, true, true},
      {"a layer outside the mask", false, ~(1 << 9), 2, true, true},
      {"lifetime ends short of the wall", false, ~0, 0.45f, true, true},
      {"collision module off", false, ~0, 2, false, true},
      {"a disabled listener hears nothing", false, ~0, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    auto wall = Wall("Wall");
    wall->SetIsTrigger(c.trigger);
    wall->GetGameObject()->SetLayer(9);
    auto fx = Launcher(c.lifetime);
    ParticleCollision::Of(*fx).collidesWith = c.collidesWith;
    ParticleCollision::Of(*fx).enabled = c.collisionOn;
    auto log = fx->GetGameObject()->GetComponent<StrikeLog>();
    log->SetEnabled(c.listenerOn);
    engine.RunFrames(90);
    EXPECT_TRUE(log->told.empty());
    if (!c.collisionOn) {
      EXPECT_EQ(ParticleCollision::ParticleCount(*fx), 0);
    }
  }
}

TEST(ParticleCollision, EmitCapStopCopyAndNearestObjectFirst) {
  Engine engine;
  Wall("Far", 20.6f);
  Wall("Near");
  auto fx = Launcher();
  fx->Emission().enabled = false;
  fx->Main().SetMaxParticles(3);
  ParticleCollision::Emit(*fx, 5);
  EXPECT_EQ(ParticleCollision::ParticleCount(*fx), 3);
  auto log = fx->GetGameObject()->GetComponent<StrikeLog>();
  engine.RunFrames(40);
  // The three leave together, and all strike the near wall in one step.
  ASSERT_EQ(log->told.size(), 1u);
  EXPECT_EQ(log->told[0].object, "Near");
  EXPECT_EQ(log->told[0].events.size(), 3u);
  EXPECT_EQ(ParticleCollision::ParticleCount(*fx), 0);
  // Stopping keeps flying particles; clearing ends them.
  ParticleCollision::Emit(*fx, 2);
  fx->Stop();
  engine.Step();
  EXPECT_EQ(ParticleCollision::ParticleCount(*fx), 2);
  fx->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ParticleCollision::ParticleCount(*fx), 0);
  // A copy of the system, as a pooled template's copy is, takes its module.
  Ref<GameObject> copy = EngineObject::Instantiate(fx->GetGameObject());
  const ParticleCollision::Module module = ParticleCollision::Get(*copy->GetComponent<ParticleSystem>());
  EXPECT_TRUE(module.enabled);
  EXPECT_EQ(module.collidesWith, ~0);
}

}  // namespace

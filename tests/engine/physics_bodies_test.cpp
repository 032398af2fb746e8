#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/physics/Physics.h"

using namespace engine_test;

namespace {
// One physics step per frame.
Engine::Options OneStepPerFrame() {
  Engine::Options o;
  o.frameTime = 0.02f;
  o.fixedDeltaTime = 0.02f;
  return o;
}

// Moves its object by `step` each physics step and counts the steps.
class BodyMover : public Component {
 public:
  BodyMover(Vector3 step, int* steps) : step_(step), steps_(steps) {}

 protected:
  void FixedUpdate() override {
    ++*steps_;
    GetTransform()->SetPosition(GetTransform()->Position() + step_);
  }

 private:
  Vector3 step_;
  int* steps_;
};

// Writes "<step> <object> enter|exit <other>" for each trigger call.
class TriggerLog : public Component, public TriggerListener {
 public:
  TriggerLog(std::vector<std::string>* log, const int* steps) : log_(log), steps_(steps) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    log_->push_back(std::to_string(*steps_) + " " + Name() + " " + what + " " + other.Name());
  }
  std::vector<std::string>* log_;
  const int* steps_;
};

Ref<GameObject> TriggerBox(const std::string& name, Vector3 at, std::vector<std::string>* log, const int* steps) {
  auto g = GameObject::Create(name);
  g->GetTransform()->SetPosition(at);
  g->AddComponent<BoxCollider>()->SetIsTrigger(true);
  g->AddComponent<TriggerLog>(log, steps);
  return g;
}

// A ball with a sphere collider and no body: moved by writes to its transform.
Ref<GameObject> Ball(Vector3 at) {
  auto g = GameObject::Create("ball");
  g->GetTransform()->SetPosition(at);
  g->AddComponent<SphereCollider>();
  return g;
}

Ref<GameObject> KinematicBall(Vector3 at, Vector3 step, std::vector<std::string>* log, int* steps) {
  auto g = Ball(at);
  g->AddComponent<Rigidbody>()->SetIsKinematic(true);
  g->AddComponent<BodyMover>(step, steps);
  g->AddComponent<TriggerLog>(log, steps);
  return g;
}
}  // namespace

TEST(PhysicsTriggers, AKinematicBodyEntersAndLeavesATrigger) {
  Engine engine(OneStepPerFrame());
  std::vector<std::string> log;
  int steps = 0;
  KinematicBall({-3, 0, 0}, {0.5f, 0, 0}, &log, &steps);
  TriggerBox("gate", {0, 0, 0}, &log, &steps);
  // The ball (radius 0.5) touches the unit box from x = -1 (step 4) until x = 1 (step 8).
  engine.RunFrames(12);
  EXPECT_EQ(log, (std::vector<std::string>{"4 gate enter ball", "4 ball enter gate", "9 gate exit ball",
                                           "9 ball exit gate"}));
}

TEST(PhysicsTriggers, ASideThatGoesAwayExitsAtTheNextStep) {
  Engine engine(OneStepPerFrame());
  std::vector<std::string> log;
  int steps = 0;
  auto ball = KinematicBall({0, 0, 0}, {0, 0, 0}, &log, &steps);
  auto gate = TriggerBox("gate", {0, 0, 0}, &log, &steps);
  // The mover starts counting in the second frame, after its Start.
  engine.RunFrames(2);
  ASSERT_EQ(log.size(), 2u);
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"0 gate enter ball", "0 ball enter gate", "2 gate exit ball",
                                           "2 ball exit gate"}));
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  engine.RunFrames(1);
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[4], "4 gate enter ball");
  gate->SetActive(false);
  engine.RunFrames(1);
  ASSERT_EQ(log.size(), 7u);  // the inactive gate hears nothing
  EXPECT_EQ(log[6], "5 ball exit gate");
  gate->SetActive(true);
  engine.RunFrames(1);
  log.clear();
  EngineObject::Destroy(ball);
  engine.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"7 gate exit ball"}));
}

// Steps in a world without a trigger leave moved shapes for later; a collider made a trigger, one
// made plain again with its pair standing, and a query all see the mover where it is by then.
TEST(PhysicsTriggers, ShapesLeftByStepsWithoutTriggersAreCurrentWhenNeeded) {
  Engine engine(OneStepPerFrame());
  std::vector<std::string> log;
  const int steps = 0;
  auto ball = Ball({-10, 0, 0});
  auto gate = GameObject::Create("gate");
  gate->GetTransform()->SetPosition({5, 0, 0});
  auto box = gate->AddComponent<BoxCollider>();
  gate->AddComponent<TriggerLog>(&log, &steps);
  for (float x : {-7.0f, -4.0f, -1.0f, 2.0f, 5.0f}) {
    ball->GetTransform()->SetPosition({x, 0, 0});
    engine.RunFrames(1);
  }
  EXPECT_TRUE(log.empty());
  box->SetIsTrigger(true);
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0 gate enter ball"}));
  box->SetIsTrigger(false);
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0 gate enter ball", "0 gate exit ball"}));
  ball->GetTransform()->SetPosition({20, 0, 0});
  engine.RunFrames(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Name(), "ball");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

// The gate and a post stand in the world; each case changes them (trigger flags switched in and
// out of the world, colliders removed, destroyed, brought back), then a ball walks through the
// gate. A step that took the world for one without triggers would miss the gate's enter and exit.
TEST(PhysicsTriggers, TheGateHearsTheBallAfterEveryChangeToTheWorldsTriggers) {
  struct Case {
    const char* name;
    bool gateTrigger, postTrigger;
    void (*change)(BoxCollider& gate, BoxCollider& post);
    bool gateHears;
  };
  const Case cases[] = {
      {"gate made a trigger in the world", false, false, [](BoxCollider& g, BoxCollider&) { g.SetIsTrigger(true); },
       true},
      {"gate made plain in the world", true, false, [](BoxCollider& g, BoxCollider&) { g.SetIsTrigger(false); }, false},
      {"plain post made plain again", true, false, [](BoxCollider&, BoxCollider& p) { p.SetIsTrigger(false); }, true},
      {"plain post removed", true, false, [](BoxCollider&, BoxCollider& p) { p.SetEnabled(false); }, true},
      {"trigger post removed", true, true, [](BoxCollider&, BoxCollider& p) { p.SetEnabled(false); }, true},
      {"trigger post destroyed", true, true,
       [](BoxCollider&, BoxCollider& p) { EngineObject::Destroy(p.GetGameObject()); }, true},
      {"trigger post made plain while out, then back", true, true,
       [](BoxCollider&, BoxCollider& p) {
         p.SetEnabled(false);
         p.SetIsTrigger(false);
         p.SetEnabled(true);
       },
       true},
      {"gate made a trigger while out, then back", false, false,
       [](BoxCollider& g, BoxCollider&) {
         g.SetEnabled(false);
         g.SetIsTrigger(true);
         g.SetEnabled(true);
       },
       true},
      {"trigger gate removed and back", true, false,
       [](BoxCollider& g, BoxCollider&) {
         g.SetEnabled(false);
         g.SetEnabled(true);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(OneStepPerFrame());
    std::vector<std::string> log;
    const int steps = 0;
    auto ball = Ball({-10, 0, 0});
    auto gateObject = GameObject::Create("gate");
    auto gate = gateObject->AddComponent<BoxCollider>();
    gate->SetIsTrigger(c.gateTrigger);
    gateObject->AddComponent<TriggerLog>(&log, &steps);
    auto postObject = GameObject::Create("post");
    postObject->GetTransform()->SetPosition({10, 0, 0});
    auto post = postObject->AddComponent<BoxCollider>();
    post->SetIsTrigger(c.postTrigger);
    engine.RunFrames(1);
    c.change(*gate, *post);
    engine.RunFrames(1);
    ball->GetTransform()->SetPosition({0, 0, 0});
    engine.RunFrames(1);
    ball->GetTransform()->SetPosition({-10, 0, 0});
    engine.RunFrames(1);
    const std::vector<std::string> heard{"0 gate enter ball", "0 gate exit ball"};
    EXPECT_EQ(log, c.gateHears ? heard : std::vector<std::string>{});
  }
}

TEST(PhysicsTriggers, OrderAndStaticPairs) {
  Engine engine(OneStepPerFrame());
  std::vector<std::string> log;
  int steps = 0;
  KinematicBall({-3, 0, 0}, {0, 0, 0}, &log, &steps);
  // Created "b" then "a": enters come in trigger creation order.
  TriggerBox("b", {-3, 0, 0.6f}, &log, &steps);
  TriggerBox("a", {-3, 0, -0.6f}, &log, &steps);
  // Two static objects never make a pair.
  auto wall = GameObject::Create("wall");
  wall->SetStatic(true);
  wall->GetTransform()->SetPosition({10, 0, 0});
  wall->AddComponent<BoxCollider>();
  wall->AddComponent<TriggerLog>(&log, &steps);
  auto zone = GameObject::Create("zone");
  zone->SetStatic(true);
  zone->GetTransform()->SetPosition({10, 0, 0});
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
  engine.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"0 b enter ball", "0 ball enter b", "0 a enter ball", "0 ball enter a"}));
}

TEST(PhysicsBodies, GravityForcesExplosionsSleepAndKinematic) {
  Engine engine(OneStepPerFrame());
  auto MakeBody = [](const char* name, Vector3 at) {
    auto g = GameObject::Create(name);
    g->GetTransform()->SetPosition(at);
    g->AddComponent<BoxCollider>();
    return g->AddComponent<Rigidbody>();
  };
  auto faller = MakeBody("faller", {0, 100, 0});
  engine.RunFrames(1);
  EXPECT_NEAR(faller->Velocity().y, -9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(faller->GetTransform()->Position().y, 100 - 9.81f * 0.02f * 0.02f, 1e-4f);

  auto debris = MakeBody("debris", {3, 0, 0});
  debris->SetUseGravity(false);
  debris->SetMass(2);
  // Nearest point of the unit box is 2.5 from the blast: 75 % of the force.
  debris->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  EXPECT_NEAR(debris->Velocity().x, 37.5f, 1e-3f);
  EXPECT_NEAR(debris->Velocity().y, 0, 1e-5f);
  ASSERT_EQ(debris->PushLog().size(), 1u);
  EXPECT_EQ(debris->PushLog()[0].position, Vector3(2.5f, 0, 0));
  engine.RunFrames(1);
  EXPECT_NEAR(debris->GetTransform()->Position().x, 3 + 37.5f * 0.02f, 1e-4f);
  debris->AddExplosionForce(100, {-20, 0, 0}, 10, 0, ForceMode::Impulse);  // out of reach
  EXPECT_NEAR(debris->Velocity().x, 37.5f, 1e-3f);
  // An upwards modifier lifts the push.
  debris->AddExplosionForce(100, {0, 0, 0}, 100, 3, ForceMode::Impulse);
  EXPECT_GT(debris->Velocity().y, 1.0f);

  debris->Sleep();
  Vector3 at = debris->GetTransform()->Position();
  engine.RunFrames(3);
  EXPECT_EQ(debris->GetTransform()->Position(), at);
  EXPECT_TRUE(debris->IsSleeping());
  debris->WakeUp();
  engine.RunFrames(1);
  EXPECT_GT(debris->GetTransform()->Position().x, at.x);

  auto still = MakeBody("still", {0, 0, 0});
  still->SetIsKinematic(true);
  still->AddForce({0, 1000, 0}, ForceMode::Impulse);
  engine.RunFrames(2);
  EXPECT_EQ(still->GetTransform()->Position(), Vector3(0, 0, 0));
  EXPECT_EQ(still->PushLog().size(), 1u);

  // A push off the centre also spins the body.
  auto spun = MakeBody("spun", {0, 50, 0});
  spun->SetUseGravity(false);
  spun->AddForceAtPosition({0, 0, 10}, {1, 50, 0}, ForceMode::Impulse);
  EXPECT_LT(spun->AngularVelocity().y, 0.0f);
  EXPECT_THROW(spun->SetMass(0), ArgumentError);

  // The body is what a ray hit reports.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 50, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Rigidbody().Get(), spun.Get());
}

TEST(PhysicsCharacter, SlidesAlongAWallStandsOnABoxAndFallsPastItsEdge) {
  Engine engine(OneStepPerFrame());
  auto floor = GameObject::Create("floor");
  floor->SetStatic(true);
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  auto wall = GameObject::Create("wall");
  wall->GetTransform()->SetPosition({2.5f, 1, 0});
  wall->AddComponent<BoxCollider>()->SetSize({1, 2, 20});

  auto body = GameObject::Create("soldier");
  body->GetTransform()->SetPosition({0, 1.2f, 0});
  auto cc = body->AddComponent<CharacterController>();
  const float skin = cc->SkinWidth();
  engine.Step();  // a frame's delta time for the velocity

  CollisionFlags f = cc->Move({0, -1, 0});
  EXPECT_EQ(f, CollisionBelow);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(body->GetTransform()->Position().y, 1 + skin, 1e-3f);

  // Into the wall at an angle: stopped short of it, slides on along Z.
  f = cc->Move({2, -0.1f, 1});
  EXPECT_TRUE(f & CollisionSides);
  EXPECT_TRUE(f & CollisionBelow);
  Vector3 p = body->GetTransform()->Position();
  EXPECT_NEAR(p.x, 2 - 0.5f - skin, 1e-3f);
  EXPECT_GT(p.z, 0.5f);
  EXPECT_NEAR(p.y, 1 + skin, 1e-3f);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_GT(cc->Velocity().SqrMagnitude(), 0.0f);

  // Walking along the floor keeps it grounded when pressed down.
  body->GetTransform()->SetPosition({-9, 1 + skin, 0});
  f = cc->Move({-0.5f, -0.05f, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(body->GetTransform()->Position().x, -9.5f, 1e-3f);
  // Past the edge (x < -10 - radius) nothing is below.
  f = cc->Move({-1.5f, 0, 0});
  f = cc->Move({0, -0.5f, 0});
  EXPECT_EQ(f, CollisionNone);
  EXPECT_FALSE(cc->IsGrounded());
  EXPECT_NEAR(body->GetTransform()->Position().y, 0.5f + skin, 1e-3f);

  // The controller is a collider queries see; a bad motion does nothing.
  EXPECT_TRUE(Physics::Raycast({-11, 10, 0}, {0, -1, 0}));
  Vector3 before = body->GetTransform()->Position();
  EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionNone);
  EXPECT_EQ(body->GetTransform()->Position(), before);
}

TEST(PhysicsTriggers, ClonesKeepTheirShapeAndBodiesCanStayOutOfTriggerTests) {
  Engine engine(OneStepPerFrame());
  std::vector<std::string> log;
  int steps = 0;
  auto gate = TriggerBox("gate", {0, 0, 0}, &log, &steps);
  gate->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
  auto copy = EngineObject::Instantiate(gate, {0, 0, 10}, Quaternion::Identity());
  auto original = gate->GetComponent<BoxCollider>(), cloned = copy->GetComponent<BoxCollider>();
  EXPECT_TRUE(cloned->IsTrigger());
  EXPECT_EQ(cloned->Size(), Vector3(2, 2, 2));
  EXPECT_GT(cloned->Id(), original->Id());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider.Get(), cloned.Get());
  EXPECT_NEAR(hit.distance, 9, 1e-5f);

  auto ghost = KinematicBall({0, 0, 0}, {0, 0, 0}, &log, &steps);
  ghost->GetComponent<Rigidbody>()->SetDetectCollisions(false);
  engine.RunFrames(2);
  EXPECT_TRUE(log.empty());
  ghost->GetComponent<Rigidbody>()->SetDetectCollisions(true);
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"2 gate enter ball", "2 ball enter gate"}));
}

TEST(PhysicsCharacter, WalksUpAGentleHeightfieldSlope) {
  Engine engine(OneStepPerFrame());
  Heightfield field;
  field.origin = {-50, 0, -50};
  field.cellSize = 10;
  field.countX = field.countZ = 11;
  for (int z = 0; z < 11; ++z)
    for (int x = 0; x < 11; ++x) field.heights.push_back(static_cast<float>(x));  // rises 10 % along +X
  auto ground = GameObject::Create("ground");
  ground->SetStatic(true);
  ground->AddComponent<HeightfieldCollider>()->SetHeightfield(field);
  auto body = GameObject::Create("soldier");
  body->GetTransform()->SetPosition({0, 8, 0});
  auto cc = body->AddComponent<CharacterController>();
  engine.Step();
  // Ground at x = 0 is 5 high; the capsule's bottom is 1 below its centre.
  cc->Move({0, -10, 0});
  ASSERT_TRUE(cc->IsGrounded());
  float y0 = body->GetTransform()->Position().y;
  EXPECT_NEAR(body->GetTransform()->Position().x, 0, 1e-4f);  // no creeping down the slope
  EXPECT_GT(y0, 6.0f);
  EXPECT_LT(y0, 6.2f);
  for (int i = 0; i < 10; ++i) cc->Move({1, -0.5f, 0});
  Vector3 p = body->GetTransform()->Position();
  EXPECT_TRUE(cc->IsGrounded());
  // Along the slope, keeping its clearance: about 1 along X per step, 0.1 up.
  EXPECT_NEAR(p.x, 9.9f, 0.05f);
  EXPECT_NEAR(p.y - y0, 0.1f * p.x, 1e-3f);
}

TEST(PhysicsCharacter, CrossesManyTriangleEdgesInOneMove) {
  Engine engine(OneStepPerFrame());
  auto floor = GameObject::Create("floor");
  floor->SetStatic(true);
  floor->AddComponent<MeshCollider>()->SetMesh(Mesh::Plane({20, 20}, 40, 40));  // 0.5 cells
  auto body = GameObject::Create("soldier");
  body->GetTransform()->SetPosition({-5, 1.5f, 0.2f});
  auto cc = body->AddComponent<CharacterController>();
  engine.Step();
  cc->Move({0, -1, 0});
  ASSERT_TRUE(cc->IsGrounded());
  cc->Move({3, -0.1f, 1});
  Vector3 p = body->GetTransform()->Position();
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(p.x, -2, 1e-3f);
  EXPECT_NEAR(p.z, 1.2f, 1e-3f);
  EXPECT_NEAR(p.y, 1 + cc->SkinWidth(), 1e-3f);
}

TEST(PhysicsCharacter, RestsOnTheGroundFromAnExactOrShallowContact) {
  // The player's form: the object stands on the capsule's bottom (centre at half the height), so a
  // spawn on the floor or on a ray hit is an exact contact.
  struct Case {
    const char* ground;
    float bottom;    // above the floor's top at y = 0
    float expected;  // where the bottom comes to rest
  } cases[] = {
      {"box", -0.01f, -0.01f},  {"box", 0, 0},  {"box", 0.04f, 0.04f},  {"box", 0.2f, 0.08f},
      {"mesh", -0.01f, -0.01f}, {"mesh", 0, 0}, {"mesh", 0.04f, 0.04f}, {"mesh", 0.2f, 0.08f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ground) + " bottom " + std::to_string(c.bottom));
    Engine engine(OneStepPerFrame());
    auto floor = GameObject::Create("floor");
    floor->SetStatic(true);
    if (std::string(c.ground) == "box") {
      floor->GetTransform()->SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    } else {
      floor->AddComponent<MeshCollider>()->SetMesh(Mesh::Plane({20, 20}));
    }
    auto body = GameObject::Create("player");
    body->GetTransform()->SetPosition({0, c.bottom, 0});
    auto cc = body->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    ASSERT_NEAR(cc->SkinWidth(), 0.08f, 1e-6f);
    engine.Step();

    cc->Move({0, -0.2f, 0});
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(body->GetTransform()->Position().y, c.expected, 1e-3f);
    // Gravity 20 for 30 frames, never reset: it stays where it rests.
    float fall = 0;
    for (int frame = 0; frame < 30; ++frame) {
      fall -= 20 * 0.02f;
      cc->Move({0, fall * 0.02f, 0});
      EXPECT_TRUE(cc->IsGrounded()) << "frame " << frame;
      EXPECT_GE(body->GetTransform()->Position().y, c.expected - 1e-3f) << "frame " << frame;
    }
    // Resting in its skin it still walks: sideways motion is not blocked by the floor.
    cc->Move({1, -0.01f, 0});
    EXPECT_NEAR(body->GetTransform()->Position().x, 1, 1e-3f);
    EXPECT_TRUE(cc->IsGrounded());
  }
}

// The activity stamp moves on with every change to which objects are there and which of them run,
// and stands still under everything else, so that a step keeping what it found behind its
// references while the stamp stands never misses a change. The departures stamp moves on with
// every destruction and with nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/core/ActivityStamp.h"

using namespace engine_test;

namespace {

struct Scene3 {
  std::vector<std::string>* log = nullptr;  // outlives the engine, whose teardown still logs
  Ref<GameObject> parent, child, loose;
  Ref<Recorder> recorder;
};

struct StampCase {
  const char* name;
  void (*change)(Scene3&);
  bool moves;
  bool departs = false;
};

const StampCase kStampCases[] = {
    {"nothing", [](Scene3&) {}, false},
    {"a pose write",
     [](Scene3& s) {
       s.child->GetTransform()->SetLocalPosition({1, 2, 3});
     },
     false},
    {"a reparenting between active parents",
     [](Scene3& s) { s.loose->GetTransform()->SetParent(s.parent->GetTransform()); }, false},
    {"setting an active object active", [](Scene3& s) { s.child->SetActive(true); }, false},
    {"deactivating an object", [](Scene3& s) { s.child->SetActive(false); }, true},
    {"deactivating a parent", [](Scene3& s) { s.parent->SetActive(false); }, true},
    {"a reparenting under an inactive parent",
     [](Scene3& s) {
       s.parent->SetActive(false);
       const uint64_t before = ActivityStamp::Now();
       s.loose->GetTransform()->SetParent(s.parent->GetTransform());
       EXPECT_GT(ActivityStamp::Now(), before);
     },
     true},
    {"deactivating a child under an inactive parent",
     [](Scene3& s) {
       s.parent->SetActive(false);
       const uint64_t before = ActivityStamp::Now();
       s.child->SetActive(false);
       EXPECT_GT(ActivityStamp::Now(), before) << "its own flag changed";
     },
     true},
    {"disabling a component", [](Scene3& s) { s.recorder->SetEnabled(false); }, true},
    {"enabling an enabled component", [](Scene3& s) { s.recorder->SetEnabled(true); }, false},
    {"adding a component to an active object", [](Scene3& s) { s.loose->AddComponent<Recorder>(s.log, false); }, true},
    {"destroying a component", [](Scene3& s) { EngineObject::Destroy(s.recorder); }, true, true},
    {"destroying an object", [](Scene3& s) { EngineObject::Destroy(s.loose); }, true, true},
};

class ActivityStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(ActivityStampTest, MovesOnExactlyWithActivityChanges) {
  std::vector<std::string> log;
  Engine engine;
  Scene3 s;
  s.log = &log;
  s.parent = GameObject::Create("parent");
  s.child = GameObject::Create("child", s.parent->GetTransform());
  s.recorder = s.child->AddComponent<Recorder>(s.log, false);
  s.loose = GameObject::Create("loose");
  engine.Step();
  const uint64_t before = ActivityStamp::Now();
  const uint64_t departuresBefore = ActivityStamp::Departures();
  GetParam().change(s);
  // Destruction takes effect at the end of the frame.
  engine.Step();
  if (GetParam().moves) {
    EXPECT_GT(ActivityStamp::Now(), before);
  } else {
    EXPECT_EQ(ActivityStamp::Now(), before);
  }
  if (GetParam().departs) {
    EXPECT_GT(ActivityStamp::Departures(), departuresBefore);
  } else {
    EXPECT_EQ(ActivityStamp::Departures(), departuresBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Core, ActivityStampTest, testing::ValuesIn(kStampCases), [](const auto& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace

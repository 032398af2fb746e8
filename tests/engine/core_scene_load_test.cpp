// When a scene or a copy of a template wakes: copies take the template's current active state,
// and the scene-loaded notice comes once the whole scene has woken and enabled, with the mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/loop/Engine.h"

namespace {

// Counts the hooks of every instance, so a notice handler can tell what has run.
struct Counted : Component {
  static inline int awake = 0, enabled = 0, started = 0;
  void Awake() override { ++awake; }
  void OnEnable() override { ++enabled; }
  void Start() override { ++started; }
  static void Reset() { awake = enabled = started = 0; }
};

// Adds a component to another object while it wakes, as set-up code does.
struct AddsOnWake : Component {
  Ref<GameObject> other;
  void Awake() override {
    if (other) other->AddComponent<Counted>();
  }
};

TEST(TemplateState, CopiesTakeTheTemplatesCurrentActiveState) {
  struct Row {
    bool templateActive;
    bool copyActive;
  };
  for (const Row row : {Row{false, false}, Row{true, true}}) {
    Counted::Reset();
    Engine engine;
    Templates::Register("Rifleman", [] {
      auto g = GameObject::Create("rifleman");
      g->AddComponent<Counted>();
      GameObject::Create("gun", g->GetTransform())->AddComponent<Counted>();
      return g;
    });
    Templates::Get("Rifleman")->SetActive(row.templateActive);
    auto copy = Templates::Instantiate("Rifleman", Vector3(1, 0, 2), Quaternion::Identity());
    SCOPED_TRACE(row.templateActive ? "active template" : "template switched off");
    EXPECT_EQ(copy->ActiveSelf(), row.copyActive);
    EXPECT_EQ(Counted::awake, row.copyActive ? 2 : 0);
    engine.RunFrames(2);
    EXPECT_EQ(Counted::started, row.copyActive ? 2 : 0);
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1, 0, 2));
    // Switching the copy on wakes it as any object; the template itself never runs.
    copy->SetActive(true);
    EXPECT_EQ(Counted::awake, 2);
    EXPECT_EQ(Counted::enabled, 2);
    EXPECT_FALSE(Templates::Get("Rifleman")->ActiveInHierarchy());
  }
}

TEST(SceneLoaded, ComesAfterTheWholeSceneWokeAndEnabledWithItsMode) {
  Counted::Reset();
  Engine engine;
  Templates::Register("Crate", [] {
    auto g = GameObject::Create("crate");
    g->AddComponent<Counted>();
    return g;
  });
  SceneManager::Register("battle", [](Scene&) {
    auto hub = GameObject::Create("hub");
    hub->AddComponent<Counted>();
    auto late = GameObject::Create("late");
    hub->AddComponent<AddsOnWake>()->other = late;
    for (int i = 0; i < 3; ++i) GameObject::Create("part", hub->GetTransform())->AddComponent<Counted>();
    auto hidden = GameObject::Create("hidden");
    hidden->AddComponent<Counted>();
    hidden->SetActive(false);
    Templates::Instantiate("Crate");
    GameObject::Create("last")->AddComponent<Counted>();
  });
  SceneManager::Register("overlay", [](Scene&) { GameObject::Create("o")->AddComponent<Counted>(); });
  struct Seen {
    std::string scene;
    LoadSceneMode mode;
    int awake, enabled, started;
  };
  std::vector<Seen> seen;
  SceneManager::SceneLoaded().Add([&seen](Scene& s, LoadSceneMode mode) {
    seen.push_back({s.Name(), mode, Counted::awake, Counted::enabled, Counted::started});
  });

  SceneManager::LoadScene("battle");
  engine.Step();
  ASSERT_EQ(seen.size(), 1u);
  // hub, three parts, the crate, the last root and the component added while the hub woke; the
  // inactive object has not woken.
  EXPECT_EQ(seen[0].scene, "battle");
  EXPECT_EQ(seen[0].mode, LoadSceneMode::Single);
  EXPECT_EQ(seen[0].awake, 7);
  EXPECT_EQ(seen[0].enabled, 7);
  EXPECT_EQ(seen[0].started, 0);

  SceneManager::LoadScene("overlay", LoadSceneMode::Additive);
  engine.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].scene, "overlay");
  EXPECT_EQ(seen[1].mode, LoadSceneMode::Additive);
  EXPECT_EQ(seen[1].awake, 8);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
}

}  // namespace

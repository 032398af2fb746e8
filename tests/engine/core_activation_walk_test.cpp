#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"

using namespace engine_test;

using Log = std::vector<std::string>;

namespace {
// Switches two other trees from its own hooks: while it is being enabled `show` goes active and
// `hide` inactive, and the other way round while it is being disabled.
class Switcher : public Component {
 public:
  Ref<GameObject> show, hide;

 protected:
  void OnEnable() override {
    show->SetActive(true);
    hide->SetActive(false);
  }
  void OnDisable() override {
    show->SetActive(false);
    hide->SetActive(true);
  }
};

// Adds a recorder to its own object the first time it is enabled.
class Adder : public Component {
 public:
  explicit Adder(Log* log) : log_(log) {}

 protected:
  void OnEnable() override {
    if (!added_) {
      added_ = true;
      GetGameObject()->AddComponent<Recorder>(log_, false);
    }
  }

 private:
  Log* log_;
  bool added_ = false;
};

// What switching `a` logs: a's own hook, then the whole walk of `b` (with `width` children) and of
// `c` from the switcher's hook, then the rest of a's subtree.
Log SwitchLog(const std::string& hook, const std::string& otherHook, int width) {
  Log log{"a." + hook, "b." + hook};
  for (int i = 0; i < width; ++i) log.push_back("b" + std::to_string(i) + "." + hook);
  log.insert(log.end(), {"c." + otherHook, "c0." + otherHook, "a0." + hook, "a1." + hook});
  return log;
}

Ref<GameObject> Recorded(const std::string& name, Log& log, const Ref<GameObject>& parent = {}) {
  Ref<GameObject> g = parent ? GameObject::Create(name, parent->GetTransform()) : GameObject::Create(name);
  g->AddComponent<Recorder>(&log, false);
  return g;
}
}  // namespace

// A hook that activates or deactivates other trees runs their whole walk inside its own call, and
// the walk it interrupted then goes on with the rest of its own subtree, each node once.
TEST(ActivationWalk, WalksStartedFromHooksRunInsideAndLeaveTheOuterWalkWhole) {
  for (int width : {1, 40}) {  // 40 nodes in the inner walk outgrow any small list of the outer one
    SCOPED_TRACE(width);
    Log log;
    Engine engine;
    Ref<GameObject> a = Recorded("a", log);
    auto switcher = a->AddComponent<Switcher>();
    Recorded("a1", log, Recorded("a0", log, a));
    Ref<GameObject> b = Recorded("b", log);
    for (int i = 0; i < width; ++i) Recorded("b" + std::to_string(i), log, b);
    Ref<GameObject> c = Recorded("c", log);
    Recorded("c0", log, c);
    switcher->show = b;
    switcher->hide = c;
    a->SetActive(false);
    log.clear();

    a->SetActive(true);
    EXPECT_EQ(log, SwitchLog("OnEnable", "OnDisable", width));
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy());

    log.clear();
    a->SetActive(false);
    EXPECT_EQ(log, SwitchLog("OnDisable", "OnEnable", width));

    // Nothing of the earlier walks is left over to be visited by a later one.
    log.clear();
    c->SetActive(false);
    EXPECT_EQ(log, (Log{"c.OnDisable", "c0.OnDisable"}));
  }
}

// A component added by a hook during the walk wakes through AddComponent and is not woken or
// enabled a second time by the walk; the components after the hook's still are.
TEST(ActivationWalk, ComponentAddedByAHookDuringTheWalkIsEnabledOnce) {
  Log log;
  Engine engine;
  Ref<GameObject> g = GameObject::Create("g");
  g->SetActive(false);
  g->AddComponent<Adder>(&log);
  g->AddComponent<Recorder>(&log, false);
  Recorded("child", log, g);
  EXPECT_TRUE(log.empty());

  g->SetActive(true);
  // The added recorder comes first: it is added from the adder's hook, before the walk reaches
  // the recorder that was already there.
  EXPECT_EQ(log, (Log{"g.Awake", "g.OnEnable", "g.Awake", "g.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(g->GetComponents<Recorder>().size(), 2u);

  log.clear();
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(log, (Log{"g.OnDisable", "g.OnDisable", "child.OnDisable", "g.OnEnable", "g.OnEnable", "child.OnEnable"}));
}

namespace {
// Switches its own object off from its enable hook, as an effect that finds nothing to show does.
class SelfOff : public Component {
 protected:
  void OnEnable() override { GetGameObject()->SetActive(false); }
};

// Switches another tree on from its enable hook.
class Shower : public Component {
 public:
  Ref<GameObject> show;

 protected:
  void OnEnable() override { show->SetActive(true); }
};
}  // namespace

// An object without children is walked in place; it keeps the walk's rules: a component added by
// a hook is enabled once, a hook that switches the object off stops the rest, and a hook may walk
// another tree meanwhile.
TEST(ActivationWalk, ChildlessObjectKeepsTheWalksRules) {
  struct Case {
    const char* name;
    void (*build)(const Ref<GameObject>& g, Log& log, const Ref<GameObject>& other);
    Log expected;
    bool activeAfter;
  };
  const Case cases[] = {
      {"added by a hook",
       [](const Ref<GameObject>& g, Log& log, const Ref<GameObject>&) {
         g->AddComponent<Adder>(&log);
         g->AddComponent<Recorder>(&log, false);
       },
       {"g.Awake", "g.OnEnable", "g.Awake", "g.OnEnable"},
       true},
      {"switched off by a hook",
       [](const Ref<GameObject>& g, Log& log, const Ref<GameObject>&) {
         g->AddComponent<SelfOff>();
         g->AddComponent<Recorder>(&log, false);
       },
       {},
       false},
      {"walking another tree",
       [](const Ref<GameObject>& g, Log& log, const Ref<GameObject>& other) {
         g->AddComponent<Shower>()->show = other;
         g->AddComponent<Recorder>(&log, false);
       },
       {"o.OnEnable", "o0.OnEnable", "g.Awake", "g.OnEnable"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    Ref<GameObject> other = Recorded("o", log);
    Recorded("o0", log, other);
    other->SetActive(false);
    Ref<GameObject> g = GameObject::Create("g");
    g->SetActive(false);
    c.build(g, log, other);
    log.clear();
    g->SetActive(true);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(g->ActiveInHierarchy(), c.activeAfter);
  }
}

// A component that comes back after being switched off runs its frame hook again, now after the
// ones that stayed on, as a pooled object handed out again does; its node, which has no frame hook,
// is not listed for one.
TEST(ActivationWalk, ComponentSwitchedBackOnUpdatesAfterThoseThatStayedOn) {
  Log log;
  Engine engine;
  Ref<GameObject> a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  Ref<GameObject> b = GameObject::Create("b");
  b->AddComponent<Recorder>(&log);
  engine.Step();
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

  a->SetActive(false);
  a->SetActive(true);
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

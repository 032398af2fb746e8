/*
 * Pins down the order and timing of component hooks, deferred destruction, copies of templates and
 * live objects, lookups by type, path and tag, scene changes and engine tear-down. Recorder
 * components write object and hook names into a Log owned by the test, which is cleared between
 * steps to compare one stretch at a time. Activation runs its hooks inside the call, while Start,
 * the frame hooks, destruction and scene loads wait for Engine::Step. A Log must be declared
 * before the Engine, because tear-down still runs hooks that write to it.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/core/CountedLookup.h"
#include "engine/core/detail/EngineState.h"

using namespace engine_test;

using Log = std::vector<std::string>;

TEST(LifeCycle, HooksRunInDocumentedOrder) {
  Log log;
  Engine engine;
  auto a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));  // at once on an active object
  auto b = GameObject::Create("b", a->GetTransform());
  b->AddComponent<Recorder>(&log);
  log.clear();

  engine.Step();
  // Phases run across all objects: both Starts come before the first Update, and both Updates
  // before the first LateUpdate.
  EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

  log.clear();
  a->SetActive(false);
  EXPECT_EQ(log, (Log{"a.OnDisable", "b.OnDisable"}));
  // Deactivating the parent leaves the child's own flag set, which is why reactivating a alone
  // brings b back.
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_TRUE(b->ActiveSelf());
  log.clear();
  engine.Step();
  EXPECT_TRUE(log.empty());

  a->SetActive(true);
  EXPECT_EQ(log, (Log{"a.OnEnable", "b.OnEnable"}));  // no second Awake
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));  // no second Start

  log.clear();
  EngineObject::Destroy(a);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a);  // still present until the frame ends
  engine.Step();
  // The doomed tree still gets its full last frame. Then the whole subtree is disabled before any
  // of it is destroyed, so an OnDestroy hook finds its parent and children already switched off.
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "b.OnDisable",
                      "a.OnDestroy", "b.OnDestroy"}));
}

TEST(LifeCycle, InactiveObjectWakesOnFirstActivation) {
  Log log;
  Engine engine;
  auto a = GameObject::Create("a");
  a->SetActive(false);
  // Adding to an inactive object creates the component but postpones Awake as well as OnEnable
  // until the first activation.
  auto r = a->AddComponent<Recorder>(&log);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(r->IsActiveAndEnabled());
  engine.Step();
  EXPECT_TRUE(log.empty());
  a->SetActive(true);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(LifeCycle, DisabledComponentStartsOnlyOnceEnabled) {
  Log log;
  Engine engine;
  auto a = GameObject::Create("a");
  auto r = a->AddComponent<Recorder>(&log);
  // Awake and OnEnable have already run inside AddComponent. Only Start is still owed, and it
  // stays owed through the disabled frame until the component is enabled again.
  r->SetEnabled(false);
  log.clear();
  engine.Step();
  EXPECT_TRUE(log.empty());
  r->SetEnabled(true);
  EXPECT_EQ(log, (Log{"a.OnEnable"}));
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(LifeCycle, AwakeThatHidesItsObjectSkipsEnable) {
  struct HidesOnWake : Component {
    int enables = 0;
    // Awake runs before the component is enabled, so switching the object off here means OnEnable
    // must not follow in the same activation.
    void Awake() override { GetGameObject()->SetActive(false); }
    void OnEnable() override { ++enables; }
  };
  Engine engine;
  auto a = GameObject::Create("panel");
  auto h = a->AddComponent<HidesOnWake>();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(h->enables, 0);
  a->SetActive(true);
  // Also shows that Awake does not run twice: a second call would hide the panel again and leave
  // the count at 0.
  EXPECT_EQ(h->enables, 1);
}

TEST(LifeCycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
  struct Throws : Component {
    void Update() override { throw InvalidOperationError("boom"); }
  };
  Log log;
  Engine engine;
  LogCapture capture;
  // Created before the recorder, so its Update throws first. The recorder reaching LateUpdate then
  // proves that neither the rest of the update phase nor the later phase was lost.
  GameObject::Create("t")->AddComponent<Throws>();
  GameObject::Create("r")->AddComponent<Recorder>(&log);
  engine.Step();
  ASSERT_EQ(capture.entries.size(), 1u);
  EXPECT_EQ(capture.entries[0], "boom");
  EXPECT_EQ(log.back(), "r.LateUpdate");
}

TEST(LifeCycle, BaseUpdateIsDroppedFromTheLoop) {
  // Overrides no hook, so its Update is the base one, and the loop should stop calling it.
  struct Plain : Component {};
  Engine engine;
  auto p = GameObject::Create("p")->AddComponent<Plain>();
  engine.RunFrames(3);
  auto& s = engine.State();
  // Looks in the engine's own update list, because a component without hooks gives no visible sign
  // of being called.
  EXPECT_TRUE(std::none_of(s.updates.begin(), s.updates.end(), [&](Component* c) { return c == p.Get(); }));
}

TEST(Destroy, DeferredToFrameEndAndHandlesReadAbsent) {
  Log log;
  Engine engine;
  auto a = GameObject::Create("a");
  auto r = a->AddComponent<Recorder>(&log, false);
  auto child = GameObject::Create("c", a->GetTransform());
  // Held apart from the child so the test can show that handles to components deep in a destroyed
  // tree turn absent along with the root's.
  Ref<Transform> childTransform = child->GetTransform();
  EngineObject::Destroy(a);
  EXPECT_TRUE(a);
  EXPECT_TRUE(r);
  engine.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(r);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childTransform);
  EXPECT_TRUE(a == nullptr);
  EXPECT_TRUE(a.IsNull());  // the engine let go of it, and nothing else owned it
  // Using an absent handle throws instead of touching freed memory, for methods here and for plain
  // fields in the next line.
  EXPECT_THROW(a->GetComponent<Recorder>(), NullReferenceError);
  EXPECT_THROW(r->updates++, NullReferenceError);
  EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
}

TEST(Destroy, ComponentAloneAndWithDelay) {
  Log log;
  Engine engine;
  auto a = GameObject::Create("a");
  auto r = a->AddComponent<Recorder>(&log, false);
  engine.Step();
  log.clear();
  EngineObject::Destroy(r);
  engine.Step();
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
  // Destroying a component removes only that component; its object stays alive and simply stops
  // finding it.
  EXPECT_FALSE(r);
  EXPECT_TRUE(a);
  EXPECT_TRUE(a->GetComponent<Recorder>().IsNull());

  EngineObject::Destroy(a, 0.5f);
  // At 60 frames a second 0.5 s is 30 frames, so after 29 the object must still be there and the
  // next step removes it.
  engine.RunFrames(29);
  EXPECT_TRUE(a);
  engine.Step();  // t = 0.5
  EXPECT_FALSE(a);
}

TEST(Templates, InactiveTemplateGivesInactiveCopyThatRunsNothing) {
  Log log;
  Engine engine;
  // The prototype is built inactive, with recorders on two levels, so a hook run by either the
  // prototype or a copy would show in the log.
  Templates::Register("Du1A", [&log] {
    auto g = GameObject::Create("chute");
    g->SetActive(false);
    g->AddComponent<Recorder>(&log);
    GameObject::Create("canopy", g->GetTransform())->AddComponent<Recorder>(&log);
    return g;
  });
  auto copy = Templates::Instantiate("Du1A", Vector3(1, 2, 3), Quaternion::Identity());
  // The copy is named after the registered key, not after the root object, which the builder
  // called chute.
  EXPECT_EQ(copy->Name(), "Du1A(Clone)");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1, 2, 3));
  engine.RunFrames(2);
  EXPECT_TRUE(log.empty());
  copy->SetActive(true);
  // Each node is woken and enabled before its child is reached, so Awake of the canopy comes after
  // OnEnable of the root.
  EXPECT_EQ(log, (Log{"Du1A(Clone).Awake", "Du1A(Clone).OnEnable", "canopy.Awake", "canopy.OnEnable"}));
  // The prototype itself never runs.
  EXPECT_TRUE(Templates::Get("Du1A")->IsTemplate());
  EXPECT_TRUE(Templates::Get("nothing").IsNull());
  EXPECT_THROW(Templates::Instantiate("nothing"), ArgumentError);
  EXPECT_THROW(Templates::Register("Du1A", [] { return GameObject::Create("x"); }), DuplicateKeyError);
}

TEST(Templates, ActiveCopyWakesInsideInstantiateWithWholeTreeBuilt) {
  struct SeesChild : Component {
    bool sawChild = false;
    // The builder adds this component before the child exists, so seeing one child proves that the
    // copy wakes only after its tree is complete.
    void Awake() override { sawChild = GetTransform()->ChildCount() == 1; }
  };
  Engine engine;
  Templates::Register("Rig", [] {
    auto g = GameObject::Create("rig");
    g->AddComponent<SeesChild>();
    GameObject::Create("muzzle", g->GetTransform());
    return g;
  });
  auto parent = GameObject::Create("parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  auto copy = Templates::Instantiate("Rig", parent->GetTransform());
  EXPECT_TRUE(copy->GetComponent<SeesChild>()->sawChild);
  EXPECT_TRUE(copy->GetComponent<SeesChild>()->IsActiveAndEnabled());
  // The copy keeps a local position of zero under its parent, so its world position is the
  // parent's (10, 0, 0).
  EXPECT_EQ(copy->GetTransform()->Position(), Vector3(10, 0, 0));
  EXPECT_EQ(copy->GetTransform()->Find("muzzle")->GetGameObject()->Name(), "muzzle");
}

TEST(Templates, LiveObjectCopiesConfiguredFields) {
  struct Gun : Component {
    int rounds = 0;
  };
  Engine engine;
  auto g = GameObject::Create("gun");
  g->SetTag("Enemy");
  g->AddComponent<Gun>()->rounds = 7;
  GameObject::Create("barrel", g->GetTransform());
  auto copy = EngineObject::Instantiate(g);
  EXPECT_EQ(copy->GetComponent<Gun>()->rounds, 7);
  EXPECT_EQ(copy->Tag(), "Enemy");
  EXPECT_EQ(copy->GetTransform()->ChildCount(), 1);
  // Equal field values are not enough: the copy must own a component of its own, or changing one
  // gun would change both.
  EXPECT_NE(copy->GetComponent<Gun>().Get(), g->GetComponent<Gun>().Get());
  EXPECT_THROW(EngineObject::Instantiate(Ref<GameObject>()), ArgumentError);

  // A tree with a component that cannot be copied is refused whole: no half copy goes live.
  struct Unique : Component {
    // A unique_ptr member removes the copy constructor, which is what makes the component
    // impossible to copy.
    std::unique_ptr<int> p;
  };
  GameObject::Create("unique", g->GetTransform())->AddComponent<Unique>();
  int roots = SceneManager::GetActiveScene().RootCount();
  EXPECT_THROW(EngineObject::Instantiate(g), NotSupportedError);
  // The failing component sits in a child, so the refusal must come before a new root shows up in
  // the scene, or this count would be one higher.
  EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), roots);
}

TEST(Lookups, ComponentsAcrossTheTree) {
  struct Hub : Component {};
  struct Part : Component {};
  Engine engine;
  auto root = GameObject::Create("root");
  auto hubRoot = root->AddComponent<Hub>();
  auto mid = GameObject::Create("mid", root->GetTransform());
  auto hubMid = mid->AddComponent<Hub>();
  auto leaf = GameObject::Create("leaf", mid->GetTransform());
  auto hidden = GameObject::Create("hidden", root->GetTransform());
  auto part = hidden->AddComponent<Part>();
  // Only this branch is inactive, so Part separates searches that skip inactive objects from those
  // passed true to include them.
  hidden->SetActive(false);

  EXPECT_EQ(leaf->GetComponentInParent<Hub>(), hubMid);  // nearest
  EXPECT_EQ(leaf->GetTransform()->Root()->GetComponent<Hub>(), hubRoot);
  // The search upwards collects both hubs, on mid and on root, although the leaf itself has none.
  EXPECT_EQ(leaf->GetComponentsInParent<Hub>().size(), 2u);
  EXPECT_TRUE(root->GetComponentInChildren<Part>().IsNull());
  EXPECT_EQ(root->GetComponentInChildren<Part>(true), part);
  EXPECT_EQ(root->GetComponentsInChildren<Hub>().size(), 2u);

  EXPECT_EQ(EngineObject::FindObjectOfType<Hub>(), hubRoot);
  EXPECT_TRUE(EngineObject::FindObjectOfType<Part>().IsNull());
  EXPECT_EQ(EngineObject::FindObjectOfType<Part>(true), part);
  root->SetActive(false);
  // The object's own flag is not enough: an inactive root hides mid's hub as well, so no Hub is
  // found.
  EXPECT_TRUE(EngineObject::FindObjectOfType<Hub>().IsNull());
  root->SetActive(true);
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
  EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
  EXPECT_TRUE(GameObject::Find("hidden").IsNull());
}

// A class that counts its live objects is still found through a derived class's object and
// through a copy, and is gone from the searches once its objects are.
TEST(Lookups, ACountedClassIsFoundWhileAnyOfItLives) {
  struct Counted : Component {
    // Counts live objects as a member, so objects of Derived, which contain it, count as Counted
    // too.
    LiveCount<Counted> alive;
  };
  struct Derived : Counted {};
  Engine engine;
  EXPECT_TRUE(FindCountedObjectOfType<Counted>(true).IsNull());
  auto holder = GameObject::Create("holder");
  holder->SetActive(false);
  auto derived = holder->AddComponent<Derived>();
  EXPECT_TRUE(FindCountedObjectOfType<Counted>().IsNull());  // inactive
  EXPECT_EQ(FindCountedObjectOfType<Counted>(true), derived);
  holder->SetActive(true);
  // The copy has to raise the count as well. Otherwise destroying the original would bring it to
  // zero and the search would miss an object that still lives.
  auto copy = EngineObject::Instantiate(holder);
  EXPECT_EQ(EngineObject::FindObjectsOfType<Counted>().size(), 2u);
  EngineObject::Destroy(holder);
  engine.Step();
  EXPECT_EQ(FindCountedObjectOfType<Counted>(), copy->GetComponent<Counted>());
  EngineObject::Destroy(copy);
  engine.Step();
  EXPECT_TRUE(FindCountedObjectOfType<Counted>(true).IsNull());
  EXPECT_TRUE(EngineObject::FindObjectsOfType<Counted>(true).empty());
}

// The searches by tag answer what a walk over every loaded object answers, through each change that
// can move an object in or out of the answer: tagging, retagging, activation, parents, copies,
// deferred destroys and scene changes.
TEST(Lookups, TheTagSearchesFollowEveryChange) {
  Engine engine;
  SceneManager::Register("next", [](Scene&) {});
  Templates::Register("Rig", [] {
    auto rig = GameObject::Create("rig");
    // The builder puts a tagged object inside the prototype, which must not turn up in any tag
    // search.
    GameObject::Create("lens", rig->GetTransform())->SetTag("Lens");
    return rig;
  });
  // What the walk finds, in its order.
  auto walked = [](const char* tag) {
    // The slow reference answer: visit the active transforms and keep those with the tag. The tag
    // searches are compared with it, order included.
    std::vector<Ref<GameObject>> out;
    for (const Ref<Transform>& t : EngineObject::FindObjectsOfType<Transform>())
      if (t->CompareTag(tag)) out.push_back(t->GetGameObject());
    return out;
  };
  auto expectSame = [&](const char* step) {
    SCOPED_TRACE(step);
    // Checks the tags in use and also Untagged, which objects carry without a SetTag call and
    // leave once they are tagged.
    for (const char* tag : {"Lens", "Spare", "Untagged"}) {
      SCOPED_TRACE(tag);
      const std::vector<Ref<GameObject>> all = walked(tag);
      EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), all);
      // The single search must give the first object of the walk, or null if there is none, not
      // simply the object tagged last.
      EXPECT_EQ(GameObject::FindWithTag(tag), all.empty() ? Ref<GameObject>() : all.front());
    }
  };
  auto early = GameObject::Create("early");
  auto holder = GameObject::Create("holder");
  auto lens = GameObject::Create("lens", holder->GetTransform());
  expectSame("nothing tagged");
  lens->SetTag("Lens");
  expectSame("tagged");
  ASSERT_EQ(GameObject::FindWithTag("Lens"), lens);
  holder->SetActive(false);
  expectSame("under an inactive parent");
  EXPECT_TRUE(GameObject::FindWithTag("Lens").IsNull());
  holder->SetActive(true);
  lens->GetTransform()->SetParent(Ref<Transform>{});
  expectSame("made a root");
  // Placed under early, which was created first, so the walk meets it before lens although it is
  // tagged later. Results follow the hierarchy, not the order of tagging.
  auto second = GameObject::Create("second", early->GetTransform());
  second->SetTag("Lens");
  expectSame("a second one, earlier in the walk");
  ASSERT_EQ(GameObject::FindWithTag("Lens"), second);
  second->SetTag("Spare");
  expectSame("retagged");
  // The last pass has i = 39, so the tag ends as Lens after twenty changes each way. A stale or
  // doubled entry left by any change would show in the comparison.
  for (int i = 0; i < 40; ++i) lens->SetTag(i % 2 ? "Lens" : "Spare");
  expectSame("retagged back and forth");
  auto copy = EngineObject::Instantiate(lens);
  expectSame("a copy of a live object");
  auto rig = Templates::Instantiate("Rig");
  expectSame("a template's copy, its prototype never");
  // Destruction is deferred, so until the step the searches must still give this object.
  EngineObject::Destroy(lens);
  expectSame("destroyed, until the frame ends");
  engine.Step();
  expectSame("destroyed");
  EngineObject::Destroy(copy);
  // Only rig is carried over. The copy is destroyed and the other objects go with the old scene,
  // so the first Lens afterwards is the child of rig and no Spare is left.
  EngineObject::DontDestroyOnLoad(rig);
  SceneManager::LoadScene("next");
  engine.Step();
  expectSame("kept through a change of scene");
  ASSERT_EQ(GameObject::FindWithTag("Lens"), rig->GetTransform()->GetChild(0)->GetGameObject());
  EXPECT_TRUE(GameObject::FindWithTag("Spare").IsNull());
}

TEST(Scenes, LoadAndUnloadWithNotices) {
  Log log;
  std::vector<std::string> loaded, unloaded;
  // Starts true so that reading false later proves the watcher's hook ran and wrote it.
  bool sawLoaded = true;
  Engine engine;
  SceneManager::Register("scene_ShoreHold1", [&log](Scene&) {
    auto a = GameObject::Create("a");
    a->AddComponent<Recorder>(&log, false);
  });
  SceneManager::Register("overlay", [&log](Scene&) { GameObject::Create("o")->AddComponent<Recorder>(&log, false); });
  auto loose = GameObject::Create("loose");
  auto keep = GameObject::Create("keep");
  EngineObject::DontDestroyOnLoad(keep);
  // Both notices write only scene names, so each can be compared as a list and a repeated notice
  // would show as an extra entry.
  SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
  SceneManager::SceneUnloaded().Add([&](Scene& s) { unloaded.push_back(s.Name()); });

  SceneManager::LoadScene("scene_ShoreHold1");
  // LoadScene only places a request. The builder, the notices and the removal of loose happen in
  // the next step.
  EXPECT_TRUE(loaded.empty());
  engine.Step();
  EXPECT_EQ(loaded, (Log{"scene_ShoreHold1"}));
  EXPECT_EQ(unloaded, (Log{"Untitled"}));
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  EXPECT_FALSE(loose);
  EXPECT_TRUE(keep);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "scene_ShoreHold1");

  // An additive load leaves the first scene in place, which gives the count of two and lets that
  // scene be unloaded later without removing the last one.
  SceneManager::LoadSceneAsync("overlay", LoadSceneMode::Additive);
  engine.RunFrames(2);
  EXPECT_EQ(SceneManager::SceneCount(), 2);

  // Tear-down code can tell that its scene is going away.
  struct SceneWatcher : Component {
    bool* sawLoaded;
    explicit SceneWatcher(bool* s) : sawLoaded(s) {}
    // By the time the hooks of a scene being unloaded run, the scene already reads as not loaded.
    // Hooks can use this to tell an unload from an ordinary deactivation.
    void OnDisable() override { *sawLoaded = GetGameObject()->GetScene()->IsLoaded(); }
  };
  GameObject::Find("a")->AddComponent<SceneWatcher>(&sawLoaded);
  log.clear();
  auto op = SceneManager::UnloadSceneAsync("scene_ShoreHold1");
  EXPECT_FALSE(op->IsDone());
  engine.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(sawLoaded);
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
  // Unloading the active scene hands the active role to the one that remains.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "overlay");
  EXPECT_THROW(SceneManager::LoadScene("nowhere"), ArgumentError);
  EXPECT_THROW(SceneManager::UnloadSceneAsync("overlay"), InvalidOperationError);  // the last one
}

TEST(Engine, OnlyOneAtATimeAndTearDownRunsDestroyHooks) {
  Log log;
  {
    Engine engine;
    // The refused constructor must leave the first engine working, as the object created next
    // depends on it.
    EXPECT_THROW(Engine second, InvalidOperationError);
    GameObject::Create("a")->AddComponent<Recorder>(&log, false);
  }
  EXPECT_EQ(log.back(), "a.OnDestroy");
  EXPECT_FALSE(Engine::Exists());
  // Time belongs to the engine, so reading it with none alive throws.
  EXPECT_THROW(Time::DeltaTime(), InvalidOperationError);
}

namespace {
// Lets its child go when it is switched off, as carriers drop their riders.
struct DropsChildOnDisable : Component {
  Ref<Transform> child;
  bool onDestroy = false;  // lets go in its destroy hook instead
  // The parent is tested first because the child may be absent; once let go it becomes a root
  // object of its own.
  void Drop() {
    if (child) child->SetParent(static_cast<Transform*>(nullptr), true);
  }
  void OnDisable() override {
    if (!onDestroy) Drop();
  }
  void OnDestroy() override {
    if (onDestroy) Drop();
  }
};
// Counts frame hooks and coroutine steps separately, because disabling a component ends its
// coroutines for good while its Update comes back when it is enabled again.
struct Ticking : Component {
  int updates = 0, ticks = 0;
  void Update() override { ++updates; }
  Routine Tick() {
    // Never finishes by itself, so a running count of 0 can only mean that the engine ended the
    // coroutine.
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame();
    }
  }
};
}  // namespace

TEST(LifeCycle, ChildDetachedByAHookWhileItsParentGoesAwayKeepsRunning) {
  // Variant 0 deactivates the carrier, 1 destroys it and lets go in OnDisable, 2 destroys it and
  // lets go in OnDestroy, which comes after the whole subtree has been disabled.
  for (int variant : {0, 1, 2}) {
    bool destroy = variant > 0;
    SCOPED_TRACE(variant == 0   ? "deactivate"
                 : variant == 1 ? "destroy, let go on disable"
                                : "destroy, let go on destroy");
    Engine engine;
    auto parent = GameObject::Create("carrier");
    auto rider = GameObject::Create("rider", parent->GetTransform());
    auto drops = parent->AddComponent<DropsChildOnDisable>();
    drops->child = rider->GetTransform();
    drops->onDestroy = variant == 2;
    auto ticking = rider->AddComponent<Ticking>();
    ticking->StartCoroutine(ticking->Tick());
    engine.Step();
    // Taken after one ordinary frame, so that growth beyond these values must come from frames
    // after the carrier was told to go.
    int updates = ticking->updates, ticks = ticking->ticks;

    if (destroy) {
      EngineObject::Destroy(parent);
    } else {
      parent->SetActive(false);
    }
    // Destruction happens at the end of the first frame, so it takes the second to see the rider
    // running without its parent.
    engine.RunFrames(2);
    ASSERT_TRUE(rider);
    EXPECT_TRUE(rider->ActiveInHierarchy());
    EXPECT_TRUE(rider->GetTransform()->ParentPtr() == nullptr);
    EXPECT_TRUE(ticking->IsActiveAndEnabled());
    // A lower bound, since the number of updates the rider gets depends on when it was let go.
    EXPECT_GE(ticking->updates, updates + 1);
    if (variant < 2) {
      EXPECT_EQ(ticking->RunningCoroutineCount(), 1);
      EXPECT_GE(ticking->ticks, ticks + 1);
    } else {
      // Let go only after the subtree was switched off: it was disabled (its tasks ended) and is
      // enabled again, but not destroyed with the parent.
      EXPECT_EQ(ticking->RunningCoroutineCount(), 0);
    }
  }
}

namespace {
// Points at its partner, as a rider and its carrier do; counts the live instances.
struct Partner : Component {
  // Shared by all instances, so it shows whether memory was really released, which an absent
  // handle alone does not prove.
  static inline int alive = 0;
  Ref<Partner> other;
  Ref<GameObject> otherObject;
  Partner() { ++alive; }
  ~Partner() override { --alive; }
};
}  // namespace

TEST(Destroy, ObjectsThatReferToEachOtherAreFreed) {
  Engine engine;
  Ref<Partner> last;
  for (int i = 0; i < 2000; ++i) {
    auto a = GameObject::Create("carrier"), b = GameObject::Create("rider");
    auto pa = a->AddComponent<Partner>(), pb = b->AddComponent<Partner>();
    // Each partner now holds both the component and the object of the other. Counted references in
    // such a ring never reach zero by themselves, so destruction itself has to break it.
    pa->other = pb;
    pa->otherObject = b;
    pb->other = pa;
    pb->otherObject = a;
    last = pb;
    EngineObject::Destroy(a);
    EngineObject::Destroy(b);
  }
  // 2000 pairs make 4000 partners, all still alive because destruction waits for the step.
  EXPECT_EQ(Partner::alive, 4000);
  EXPECT_TRUE(last);
  engine.Step();
  EXPECT_EQ(Partner::alive, 0);
  // A handle held outside the pairs must not keep its partner alive; it turns absent and throws
  // when used.
  EXPECT_FALSE(last);
  EXPECT_TRUE(last == nullptr);
  EXPECT_THROW((void)last->other, NullReferenceError);
}

namespace {
struct Barrel : Component {};
// Drives parts of its own tree and aims at something outside it.
struct LifecycleTurret : Component {
  Ref<Transform> pivot;
  Ref<Barrel> barrel;
  Ref<GameObject> self;
  Ref<GameObject> target;
  std::vector<Ref<Component>> parts;
};
}  // namespace

TEST(Templates, CopyOfALiveTreeRefersToItsOwnParts) {
  Engine engine;
  auto target = GameObject::Create("player");
  auto root = GameObject::Create("tank");
  auto pivot = GameObject::Create("pivot", root->GetTransform());
  auto barrel = GameObject::Create("barrel", pivot->GetTransform())->AddComponent<Barrel>();
  auto turret = root->AddComponent<LifecycleTurret>();
  turret->pivot = pivot->GetTransform();
  turret->barrel = barrel;
  turret->self = root;
  turret->target = target;
  turret->parts = {barrel, pivot->GetTransform()};

  auto copy = EngineObject::Instantiate(root);
  auto copied = copy->GetComponent<LifecycleTurret>();
  Ref<Transform> copyPivot = copy->GetTransform()->GetChild(0);
  auto copyBarrel = copyPivot->GetChild(0)->GetGameObject()->GetComponent<Barrel>();
  // References into the copied tree are redirected to the matching node of the copy. Left alone,
  // the clone's turret would turn the original's pivot.
  EXPECT_EQ(copied->pivot, copyPivot);
  EXPECT_EQ(copied->barrel, copyBarrel);
  EXPECT_EQ(copied->self, copy);
  // The player is not part of the copied tree, so the copy goes on aiming at the same object.
  EXPECT_EQ(copied->target, target);
  EXPECT_EQ(copied->parts, (std::vector<Ref<Component>>{copyBarrel, copyPivot}));
  EXPECT_TRUE(copied->parts[0] == copyBarrel);  // identity across reference types
  // The original is untouched.
  EXPECT_EQ(turret->pivot, pivot->GetTransform());
  EXPECT_EQ(turret->barrel, barrel);
  EXPECT_EQ(turret->self, root);
}

namespace {
// Moves, drops and regrows its references while it is being copied.
struct Shuffler : Component {
  Ref<Transform> pivot;
  Ref<GameObject> spare;
  std::vector<Ref<Component>> parts;
  Shuffler() = default;
  // Parts is left out of the initialiser list and starts empty; the body fills it from the first
  // element of the source, so the source needs at least one part.
  Shuffler(const Shuffler& o) : Component(o), pivot(o.pivot), spare(o.spare) {
    // Moving out and back in takes the reference through a different address, so whatever
    // redirects it later has to follow the move.
    Ref<Transform> held = std::move(pivot);
    pivot = std::move(held);
    spare.Reset();
    // Forty pushes outgrow the vector's storage several times, moving the stored references to new
    // memory. The erase then destroys all but the first.
    for (int i = 0; i < 40; ++i) parts.push_back(o.parts[0]);
    parts.erase(parts.begin() + 1, parts.end());
  }
};
}  // namespace

// References moved out of, reset or destroyed before the copy is complete are not pointed at
// the copy afterwards; the ones that remain are.
TEST(Templates, ReferencesChangedDuringTheCopyOfALiveTree) {
  Engine engine;
  auto root = GameObject::Create("rig");
  auto pivot = GameObject::Create("pivot", root->GetTransform());
  auto shuffler = root->AddComponent<Shuffler>();
  shuffler->pivot = pivot->GetTransform();
  shuffler->spare = root;
  shuffler->parts = {pivot->GetTransform()};

  // While this call runs, the copy constructor above changes its references; redirecting must then
  // reach the pivot and the one remaining part, and nothing else.
  auto copy = EngineObject::Instantiate(root);
  auto copied = copy->GetComponent<Shuffler>();
  Ref<Transform> copyPivot = copy->GetTransform()->GetChild(0);
  EXPECT_EQ(copied->pivot, copyPivot);
  // The original's spare pointed at the root, which is inside the tree. Since it was reset during
  // the copy, it must stay null and not be filled with the new root.
  EXPECT_TRUE(copied->spare.IsNull());
  ASSERT_EQ(copied->parts.size(), 1u);
  EXPECT_EQ(copied->parts[0], copyPivot);
  EXPECT_EQ(shuffler->pivot, pivot->GetTransform());
}

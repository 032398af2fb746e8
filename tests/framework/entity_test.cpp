/*
 * Runs entities that drive a list of components through the engine's life cycle, then checks the
 * message sets that connect such components, the singleton base and the debug helper. In the
 * entity tests, components and entity write their steps into one shared log, and each test
 * compares that log after an activation, a frame or a destruction. These tests run for both the
 * plain and the screen entity, which differ in how they treat empty and destroyed entries. A root
 * object stays inactive until its list is complete, because activation starts the awake and link
 * passes. Destruction takes effect during the next engine step, so expectations on teardown follow
 * a Step call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "framework/EventDriven.h"
#include "framework/VMF_DebugHelper.h"
#include "framework/VMF_ExtendEntity.h"
#include "framework/VelmorSingleton.h"

using namespace VelmorFW::EventDriven;

namespace {

using Log = std::vector<std::string>;

// Collects what the engine logs, so that a test sees the errors its hooks raised.
class EngineLog {
 public:
  // The handler captures this object, so it must stay in place until the destructor puts the
  // previous handler back. Messages of other levels are dropped, not passed on.
  EngineLog() {
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& text) {
      if (level == LogLevel::Exception || level == LogLevel::Error) errors.push_back(text);
    });
  }
  ~EngineLog() { Debug::SetHandler(previous_); }
  std::vector<std::string> errors;

 private:
  Debug::Handler previous_;
};

// A component that writes each step it is driven through; `failIn` names a step that throws.
template <class Base>
class Recorder : public Base {
 public:
  Recorder(std::string name, Log* log, std::string failIn = "")
      : fail_(std::move(failIn)), name_(std::move(name)), log_(log) {}
  // Public so that a test can clear it between frames and let the component recover. Left empty it
  // matches no step.
  std::string fail_;
  void OnComponentAwake() override { Note("awake"); }
  void SocketLink() override { Note("link"); }
  void OnComponentCreate() override { Note("create"); }
  void OnComponentUpdate() override { Note("update"); }
  void SocketUnlink() override { Note("unlink"); }
  void OnComponentDestroy() override { Note("destroy"); }

 private:
  // The step is logged before the throw, so a failing step still shows up in the expected log.
  void Note(const std::string& step) {
    log_->push_back(name_ + "." + step);
    if (step == fail_) throw std::runtime_error(name_ + " failed in " + step);
  }
  std::string name_;
  Log* log_;
};

// Marks where the entity's own link and unlink fall among the steps of its components.
template <class Entity>
class RecordingEntity : public Entity {
 public:
  explicit RecordingEntity(Log* log) : log_(log) {}
  void SocketLink() override { log_->push_back("E.link"); }
  void SocketUnlink() override { log_->push_back("E.unlink"); }

 private:
  Log* log_;
};

// Pairs an entity with the component type its list holds. kSkipsDead selects the expected result
// where the two entities differ.
template <class EntityT, class ComponentT>
struct Kind {
  using Entity = EntityT;
  using Component_ = ComponentT;
  static constexpr bool kSkipsDead = std::is_same_v<EntityT, VMF_UIExtendEntity>;
};

// Members are destroyed in reverse order: root lets go first, then the engine shuts down, while
// log and engineLog still exist to take what it causes.
template <class K>
class EntityTest : public ::testing::Test {
 protected:
  using Rec = Recorder<typename K::Component_>;
  using Ent = RecordingEntity<typename K::Entity>;

  // Declared before the engine: components still write to them while the engine shuts down.
  Log log;
  // Also older than the engine, so its handler is in place from the engine's start to its end.
  EngineLog engineLog;
  Engine engine;
  Ref<GameObject> root = MakeRoot();

  static Ref<GameObject> MakeRoot() {
    auto go = GameObject::Create("entity");
    go->SetActive(false);  // authored first, brought to life by activation
    return go;
  }
  Ref<Rec> Add(const std::string& name, const std::string& failIn = "") {
    return root->AddComponent<Rec>(name, &log, failIn);
  }
  // With absent set, Components is left as the entity was created, which is a different case from
  // an array of length 0.
  Ref<Ent> MakeEntity(std::vector<Ref<typename K::Component_>> components, bool absent = false) {
    auto entity = root->AddComponent<Ent>(&log);
    if (!absent) entity->Components = New<ArrayOf<Ref<typename K::Component_>>>(std::move(components));
    return entity;
  }
  // Empties the log as it returns it, so each expectation covers just the steps since the last
  // call.
  Log Take() { return std::exchange(log, {}); }
};

using Kinds = ::testing::Types<Kind<VMF_ExtendEntity, VMF_Component>, Kind<VMF_UIExtendEntity, VMF_UIComponent>>;
TYPED_TEST_SUITE(EntityTest, Kinds);

// Each pass finishes the whole list before the next starts: no component is linked until all are
// awake, and the entity links last, when its components are ready to be connected.
TYPED_TEST(EntityTest, LifeCycleOrderPassByPass) {
  auto a = this->Add("A");
  auto b = this->Add("B");
  this->MakeEntity({a, b});
  this->root->SetActive(true);
  EXPECT_EQ(this->Take(), (Log{"A.awake", "B.awake", "A.link", "B.link", "E.link"}));
  this->engine.Step();
  EXPECT_EQ(this->Take(), (Log{"A.create", "B.create", "A.update", "B.update"}));
  a->SetEnabled(false);  // the entity drives its components whether or not they are enabled
  this->engine.Step();
  EXPECT_EQ(this->Take(), (Log{"A.update", "B.update"}));
  EngineObject::Destroy(this->root);
  this->engine.Step();
  // Destroy is deferred, so the components get one more update in this step. Unlinking then covers
  // the components and the entity before any component is destroyed, which lets the entity's
  // unlink still use them.
  EXPECT_EQ(this->Take(), (Log{"A.update", "B.update", "A.unlink", "B.unlink", "E.unlink", "A.destroy", "B.destroy"}));
  EXPECT_TRUE(this->engineLog.errors.empty());
}

TYPED_TEST(EntityTest, AbsentListRunsNothingEmptyListRunsTheEntityOnly) {
  // An absent list also suppresses the entity's own link and unlink, while an empty one runs both.
  struct Case {
    bool absent;
    Log created, destroyed;
  } cases[] = {{true, {}, {}}, {false, {"E.link"}, {"E.unlink"}}};
  for (const Case& c : cases) {
    this->root = this->MakeRoot();
    this->MakeEntity({}, c.absent);
    this->root->SetActive(true);
    EXPECT_EQ(this->Take(), c.created) << "absent=" << c.absent;
    this->engine.Step();
    EXPECT_EQ(this->Take(), Log{});
    EngineObject::Destroy(this->root);
    this->engine.Step();
    EXPECT_EQ(this->Take(), c.destroyed) << "absent=" << c.absent;
  }
}

// The list is walked as it stands, with no check for repeats, so both awake calls come before both
// link calls.
TYPED_TEST(EntityTest, ComponentListedTwiceIsDrivenTwice) {
  auto a = this->Add("A");
  this->MakeEntity({a, a});
  this->root->SetActive(true);
  EXPECT_EQ(this->Take(), (Log{"A.awake", "A.awake", "A.link", "A.link", "E.link"}));
}

// A destroyed component: the screen entity skips it when linking and unlinking; the plain entity
// drives it like any other.
TYPED_TEST(EntityTest, DestroyedEntryOnCreationAndDestruction) {
  auto elsewhere = GameObject::Create("elsewhere");
  auto gone = elsewhere->AddComponent<typename TestFixture::Rec>("X", &this->log);
  // Held past its destruction, so the destroyed component is still there to be driven.
  auto held = gone.Shared();
  EngineObject::Destroy(elsewhere);
  // The component is really destroyed in this step. X has logged nothing so far, since no entity
  // has driven it yet.
  this->engine.Step();
  ASSERT_TRUE(gone->IsDestroyed());
  auto a = this->Add("A");
  this->MakeEntity({gone, a});
  this->root->SetActive(true);
  // Requested before the first frame, so a single step holds creation, update and teardown.
  EngineObject::Destroy(this->root);
  this->engine.Step();
  Log got = this->Take();
  // The screen entity leaves X out of awake, link, unlink and destroy, but its create and update
  // passes still run X, as the plain entity's do.
  Log expected = TypeParam::kSkipsDead
                     ? Log{"A.awake",  "A.link",   "E.link",   "X.create", "A.create",
                           "X.update", "A.update", "A.unlink", "E.unlink", "A.destroy"}
                     : Log{"X.awake",  "A.awake",  "X.link",   "A.link",   "E.link",   "X.create",  "A.create",
                           "X.update", "A.update", "X.unlink", "A.unlink", "E.unlink", "X.destroy", "A.destroy"};
  EXPECT_EQ(got, expected);
}

// The throw ends the awake pass at A, so B is not woken and no link runs, neither the components'
// nor the entity's. The exception does not reach the caller of SetActive but ends up as one logged
// error.
TYPED_TEST(EntityTest, FailedAwakeLeavesTheEntityUnlinked) {
  auto a = this->Add("A", "awake");
  auto b = this->Add("B");
  this->MakeEntity({a, b});
  this->root->SetActive(true);
  EXPECT_EQ(this->Take(), Log{"A.awake"});
  EXPECT_EQ(this->engineLog.errors.size(), 1u);
}

TYPED_TEST(EntityTest, FailedUpdateEndsThatPassOnlyForThisFrame) {
  auto a = this->Add("A");
  auto b = this->Add("B", "update");
  auto c = this->Add("C");
  this->MakeEntity({a, b, c});
  this->root->SetActive(true);
  this->Take();
  this->engine.Step();
  EXPECT_EQ(this->Take(), (Log{"A.create", "B.create", "C.create", "A.update", "B.update"}));
  // With the fault cleared, the next frame walks the whole list again and reaches C. The create
  // pass is not repeated.
  b->fail_ = "";
  this->engine.Step();
  EXPECT_EQ(this->Take(), (Log{"A.update", "B.update", "C.update"}));
}

TYPED_TEST(EntityTest, EmptyEntry) {
  auto a = this->Add("A");
  this->MakeEntity({nullptr, a});
  this->root->SetActive(true);
  // The screen entity passes over the null entry and goes on to A. The plain one fails on it, and
  // as it comes first in the list, A is never woken.
  if (TypeParam::kSkipsDead) {
    EXPECT_EQ(this->Take(), (Log{"A.awake", "A.link", "E.link"}));
    EXPECT_TRUE(this->engineLog.errors.empty());
  } else {
    EXPECT_EQ(this->Take(), Log{});
    ASSERT_EQ(this->engineLog.errors.size(), 1u);
  }
  this->engineLog.errors.clear();
  this->engine.Step();  // the first-frame and per-frame passes skip nothing: both fail at the entry
  EXPECT_EQ(this->Take(), Log{});
  // One error comes from the create pass and one from the update pass: a failure in the first does
  // not keep the second from running, nor did the plain entity's failed awake.
  EXPECT_EQ(this->engineLog.errors.size(), 2u);
}

// ---- socket sets ------------------------------------------------------------------------------

class SocketO_Base : public IDisposable {
 public:
  Ref<TED_VoidMessage<>> HideThis = New<TED_VoidMessage<>>();
  Ref<TED_CallMessage<int>> ShowThis = New<TED_CallMessage<int>>();
  // Empties the fields of this object. A message that someone else also refers to lives on.
  void Dispose() override { DisposeMessages(HideThis, ShowThis); }
};

class SocketO_Sender : public SocketO_Base {
 public:
  Ref<TED_VoidMessage<int>> Changed = New<TED_VoidMessage<int>>();
  Ref<TED_ReturnMessage<int>> GetValue = New<TED_ReturnMessage<int>>();
  // The base call is needed to empty the two inherited fields, since this override replaces the
  // base's version.
  void Dispose() override {
    SocketO_Base::Dispose();
    DisposeMessages(Changed, GetValue);
  }
};

class SocketI_Receiver : public IDisposable {
 public:
  Ref<TED_ReturnMessage<int>> GetValue = New<TED_ReturnMessage<int>>();
  void Dispose() override { DisposeMessages(GetValue); }
};

TEST(SocketSet, DisposeEmptiesEveryFieldAndUnregistersNothing) {
  SocketO_Sender set;
  int shown = 0;
  set.ShowThis->Register([&](int v) { shown = v; });
  Ref<TED_CallMessage<int>> held = set.ShowThis;  // another object holds the message
  set.Dispose();
  EXPECT_TRUE(set.HideThis.IsNull());
  EXPECT_TRUE(set.ShowThis.IsNull());
  EXPECT_TRUE(set.Changed.IsNull());
  EXPECT_TRUE(set.GetValue.IsNull());
  // The registration belongs to the message, not to the field, so the call still reaches the
  // lambda. Going through the emptied field throws instead.
  held->Call(5);
  EXPECT_EQ(shown, 5);
  EXPECT_THROW(set.ShowThis->Call(1), NullReferenceError);
}

class C_Sender : public VMF_UIComponent {
 public:
  SocketO_Sender SocketO;
  int value = 42;
  int Value() { return value; }
  void OnComponentAwake() override {}
  // The sender answers its own outgoing query, so whoever holds the message can ask for the value
  // without knowing the component.
  void SocketLink() override { SocketO.GetValue->Register(Bind<&C_Sender::Value>(this)); }
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override { SocketO.GetValue->UnRegister(); }
  // Disposal has to wait for this pass. The entity's SocketUnlink runs after the components' own
  // and still goes through Changed, which would throw if the field were already empty.
  void OnComponentDestroy() override { SocketO.Dispose(); }
};

// Registers nothing itself: the entity supplies the answer to GetValue and the listener that feeds
// OnChanged.
class C_Receiver : public VMF_UIComponent {
 public:
  SocketI_Receiver SocketI;
  std::vector<int> seen;
  void OnChanged(int v) { seen.push_back(v); }
  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override { SocketI.Dispose(); }
};

// Holds the wiring between two components that do not know each other. A query runs from the
// receiver's GetValue to the sender's GetValue and on to C_Sender::Value, giving 42.
class E_Sample : public VMF_UIExtendEntity {
 public:
  Ref<C_Sender> sender;
  Ref<C_Receiver> receiver;
  void SocketLink() override {
    receiver->SocketI.GetValue->Register(Bind<&TED_ReturnMessage<int>::Call>(sender->SocketO.GetValue));
    sender->SocketO.Changed->AddListener(Bind<&C_Receiver::OnChanged>(receiver));
  }
  void SocketUnlink() override {
    receiver->SocketI.GetValue->UnRegister();
    // Removal works with a freshly bound callable because it matches by operation and object.
    // Binding another operation or object here would leave the listener in place.
    sender->SocketO.Changed->RemoveListener(Bind<&C_Receiver::OnChanged>(receiver));
  }
};

TEST(SocketSet, LinkConnectsAndUnlinkLeavesNoListenerBehind) {
  Engine engine;
  // Weak pointers, so that watching the components does not itself keep them alive.
  std::weak_ptr<Component> senderWatch, receiverWatch;
  Ref<TED_VoidMessage<int>> changed;
  Ref<TED_ReturnMessage<int>> served, used;
  {
    auto root = GameObject::Create("screen");
    root->SetActive(false);
    auto sender = root->AddComponent<C_Sender>();
    auto receiver = root->AddComponent<C_Receiver>();
    auto entity = root->AddComponent<E_Sample>();
    entity->sender = sender;
    entity->receiver = receiver;
    entity->Components = NewArray<Ref<VMF_UIComponent>>({sender, receiver});
    root->SetActive(true);

    // Kept in outer variables because the components empty their own fields on destruction, and
    // the messages are examined after that.
    changed = sender->SocketO.Changed;
    served = sender->SocketO.GetValue;
    used = receiver->SocketI.GetValue;
    EXPECT_EQ(used->Call(), 42) << "the query reaches the sender through its own outgoing message";
    changed->Publish(7);
    EXPECT_EQ(receiver->seen, std::vector<int>{7});

    senderWatch = sender.Shared();
    receiverWatch = receiver.Shared();
    EngineObject::Destroy(root);
    engine.Step();
    EXPECT_FALSE(sender) << "gone with its object";
  }
  EXPECT_EQ(changed->Count(), 0);
  // With its callable unregistered, the message returns 0, the default int, instead of 42.
  EXPECT_EQ(served->Call(), 0);
  EXPECT_EQ(used->Call(), 0);
  // No callable is left holding a component: nothing keeps them alive once the engine lets go.
  changed.Reset();
  served.Reset();
  used.Reset();
  engine.Step();
  EXPECT_TRUE(senderWatch.expired());
  EXPECT_TRUE(receiverWatch.expired());
}

// ---- singleton and debug log -------------------------------------------------------------------

class RankLike : public VelmorSingleton<RankLike> {};

TEST(VelmorSingleton, DuplicateDestroysItsObjectAndTheNextTakesOver) {
  Engine engine;
  auto first = GameObject::Create("first")->AddComponent<RankLike>();
  EXPECT_EQ(RankLike::Instance(), first);
  auto duplicateObject = GameObject::Create("second");
  duplicateObject->AddComponent<RankLike>();
  // The duplicate goes in this step together with the object that carries it, while the first
  // instance stays in place.
  engine.Step();
  EXPECT_FALSE(duplicateObject) << "the duplicate takes its whole object with it";
  EXPECT_EQ(RankLike::Instance(), first);

  EngineObject::Destroy(first->GetGameObject());
  engine.Step();
  EXPECT_FALSE(RankLike::Instance()) << "a destroyed instance counts as absent";
  // Once the first is gone the place is free, so this component becomes the instance and is not
  // treated as a duplicate.
  auto third = GameObject::Create("third")->AddComponent<RankLike>();
  EXPECT_EQ(RankLike::Instance(), third);
}

TEST(VMF_DebugHelper, LogOperationsHaveNoEffect) {
  int published = 0;
  VMF_DebugHelper::DebugLog->AddListener([&](const Str&, const Str&) { ++published; });
  // Ordinary, empty and null text are each passed to all four operations, and none may publish to
  // DebugLog.
  for (const Str& text : {Str("UI Layer is max"), Str(""), Str()}) {
    VMF_DebugHelper::Log(text);
    VMF_DebugHelper::Log(text, Str("red"));
    VMF_DebugHelper::LogWarning(text);
    VMF_DebugHelper::LogError(text);
  }
  EXPECT_EQ(published, 0);
  // DebugLog is static and outlives the test, while the listener refers to the local counter, so
  // it must be removed before the test returns.
  VMF_DebugHelper::DebugLog->RemoveAllListener();
}

}  // namespace

/*
 * Checks callables and the message classes built on them: who is called, in what order, with which
 * arguments, and how long the bound objects live. Many tests append to a string log and compare it
 * with the exact sequence expected, so a missing, extra or misplaced call shows up. Lifetime tests
 * bind a shared object, drop their own reference and look at it through a weak pointer, so what
 * still holds it is the callable, a list or a running call. The threaded tests put changes on one
 * thread against calls on another and join before they read the results. The multicast tests run
 * as typed tests over five argument lists, while the other kinds have plain tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Base.h"
#include "framework/EventDriven.h"

using namespace VelmorFW::EventDriven;

namespace {

// Records calls in a log it does not own, so the vector must outlive every call. On(3) on a target
// named d appends "d:3", and Other adds a tag so that the two operations can be told apart on the
// same object.
struct Target {
  std::vector<std::string>* log;
  std::string name;
  void On(int x) { log->push_back(name + ":" + std::to_string(x)); }
  void Other(int x) { log->push_back(name + "/other:" + std::to_string(x)); }
  // Being const, it also covers binding a const member function.
  int Twice(int x) const { return 2 * x; }
};

// Target sits beside a second, non-empty base here, so a pointer to the Target part may differ
// from a pointer to the whole object. Equality of callables has to survive that conversion.
struct Derived : std::enable_shared_from_this<Derived>, Target {};

// Owned through a base class, as engine components are.
struct OwnedBase : std::enable_shared_from_this<OwnedBase> {
  virtual ~OwnedBase() = default;
};
// shared_from_this on a Leaf gives a pointer typed as OwnedBase, so holding an object bound
// through a raw Leaf pointer means sharing ownership by way of the base type.
struct Leaf : OwnedBase {
  int calls = 0;
  void On(int) { ++calls; }
};

// Free functions have no object to carry a log, so they reach it through this pointer. It must
// point at a live vector before either function is called; comparing callables made from them
// needs no log.
std::vector<std::string>* g_log = nullptr;
void FreeListener(int x) { g_log->push_back("free:" + std::to_string(x)); }
void OtherFree(int x) { g_log->push_back("other-free:" + std::to_string(x)); }

// ---- callables ------------------------------------------------------------------------------

TEST(Delegate, EqualWhenSameOperationOnSameObject) {
  std::vector<std::string> log;
  auto a = std::make_shared<Target>(Target{&log, "a"});
  auto b = std::make_shared<Target>(Target{&log, "b"});
  using D = Delegate<void(int)>;
  // A closure has no equality operator, so callables made from it cannot be compared by content.
  auto lambda = [&](int) { log.push_back("lambda"); };
  D lambdaCopy1 = lambda;
  // Copied from the first callable and not from the lambda, which is what makes the two equal;
  // wrapping the lambda again gives an unequal one, as a case below shows.
  D lambdaCopy2 = lambdaCopy1;

  struct Case {
    const char* what;
    D x, y;
    bool equal;
  } cases[] = {
      {"afresh from the same member and object", Bind<&Target::On>(a), Bind<&Target::On>(a), true},
      {"same member, other object", Bind<&Target::On>(a), Bind<&Target::On>(b), false},
      {"other member, same object", Bind<&Target::On>(a), Bind<&Target::Other>(a), false},
      {"shared pointer and raw pointer to the same object", Bind<&Target::On>(a), Bind<&Target::On>(a.get()), true},
      {"same free function", Bind<&FreeListener>(), D(&FreeListener), true},
      {"other free function", D(&FreeListener), D(&OtherFree), false},
      {"copies of one lambda callable", lambdaCopy1, lambdaCopy2, true},
      {"the same lambda wrapped twice", D(lambda), D(lambda), false},
      {"two empty callables", D(), D(nullptr), true},
      {"empty and bound", D(), Bind<&Target::On>(a), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.x == c.y, c.equal) << c.what;
  }
}

TEST(Delegate, BindingThroughDerivedOrBaseGivesEqualCallables) {
  std::vector<std::string> log;
  auto d = std::make_shared<Derived>();
  d->log = &log;
  d->name = "d";
  Delegate<void(int)> viaDerived = Bind<&Target::On>(d);
  // Target itself has no shared_from_this, so this pointer offers no way to share ownership. The
  // local d keeps the object alive for the call below.
  Delegate<void(int)> viaBase = Bind<&Target::On>(static_cast<Target*>(d.get()));
  EXPECT_TRUE(viaDerived == viaBase);
  viaBase(3);
  EXPECT_EQ(log, std::vector<std::string>{"d:3"});
}

TEST(Delegate, CallsAndHoldsItsTarget) {
  std::vector<std::string> log;
  g_log = &log;
  std::weak_ptr<Target> watch;
  Delegate<void(int)> d;
  {
    auto t = std::make_shared<Target>(Target{&log, "t"});
    watch = t;
    // Once the block ends and t is gone, d is the sole owner of the target.
    d = Bind<&Target::On>(t);
  }
  ASSERT_FALSE(watch.expired()) << "a bound callable keeps its object";
  d(1);
  // This takes a second hold on the same object, so both d and twice must be emptied before the
  // weak pointer can expire.
  Delegate<int(int)> twice = Bind<&Target::Twice>(watch.lock());
  EXPECT_EQ(twice(21), 42);
  Delegate<void(int)>(Bind<&FreeListener>())(2);
  EXPECT_EQ(log, (std::vector<std::string>{"t:1", "free:2"}));
  d = nullptr;
  twice = nullptr;
  EXPECT_TRUE(watch.expired());
  // d was emptied above; calling an empty callable throws instead of doing nothing.
  EXPECT_THROW(d(1), NullReferenceError);
  // A null object is refused when binding, not later at the first call.
  EXPECT_THROW(Bind<&Target::On>(std::shared_ptr<Target>()), NullReferenceError);

  std::weak_ptr<OwnedBase> leafWatch;
  {
    auto leaf = std::make_shared<Leaf>();
    leafWatch = leaf;
    d = Bind<&Leaf::On>(leaf.get());  // from `this`, as a component binds its own operation
  }
  ASSERT_FALSE(leafWatch.expired()) << "a raw pointer to a shared-owned object is held too";
  d(1);
  // The weak pointer is typed by the base, so the count is read through a downcast, which is valid
  // because the object was made as a Leaf.
  EXPECT_EQ(static_cast<Leaf*>(leafWatch.lock().get())->calls, 1);
  d = nullptr;
  EXPECT_TRUE(leafWatch.expired());
}

// ---- TED_VoidMessage over its arities ---------------------------------------------------------

struct Point {
  int x, y;
};

// Packs a whole argument list into one type, because a typed test receives a single type parameter
// per instance.
template <class... A>
struct VoidKind {
  using Msg = TED_VoidMessage<A...>;
  using Listener = typename Msg::Listener;
  // Passes a value-initialised argument for each type, so VoidKind<int> publishes 0. The listeners
  // of the typed tests ignore the values; only the calls and their order matter there.
  static void Publish(Msg& m) { m.Publish(A{}...); }
};

template <class K>
class VoidMessageTest : public ::testing::Test {
 protected:
  using Msg = typename K::Msg;
  using Listener = typename K::Listener;
  Msg msg;
  std::vector<std::string> log;
  // Each call wraps a new lambda, so two results of Rec("a") are not equal to each other. A test
  // that wants to remove a listener later must keep the returned callable and pass that one. The
  // lambda captures the fixture, so it writes to this log.
  Listener Rec(std::string name) {
    return [this, name](const auto&...) { log.push_back(name); };
  }
  void Publish() { K::Publish(msg); }
  // Clears the log first, so the result covers exactly one publish. If a listener throws, nothing
  // is returned and the test has to read log itself.
  std::vector<std::string> PublishLog() {
    log.clear();
    Publish();
    return log;
  }
};

using VoidKinds = ::testing::Types<VoidKind<>, VoidKind<int>, VoidKind<Str, int>, VoidKind<int, Point, Ref<Point>>,
                                   VoidKind<int, Str, float, bool>>;
// Runs each typed test below once per argument list. The test bodies write this-> because the
// fixture is a dependent base, whose members are not found by plain name.
TYPED_TEST_SUITE(VoidMessageTest, VoidKinds);

using Log = std::vector<std::string>;

TYPED_TEST(VoidMessageTest, NeverListenedAndUnknownRemovals) {
  this->Publish();
  this->msg.RemoveListener(this->Rec("never added"));
  this->msg.RemoveAllListener();
  this->Publish();
  this->msg.AddListener(this->Rec("a"));
  // This callable carries another name and another wrapper than the one added, so it matches
  // nothing and the list stays as it is.
  this->msg.RemoveListener(this->Rec("not added"));
  EXPECT_EQ(this->PublishLog(), Log{"a"});
}

TYPED_TEST(VoidMessageTest, DuplicateListenersAndFirstEqualRemoval) {
  auto a = this->Rec("a");
  this->msg.AddListener(a);
  this->msg.AddListener(this->Rec("b"));
  this->msg.AddListener(a);
  EXPECT_EQ(this->PublishLog(), (Log{"a", "b", "a"}));
  // Removal takes the first match only: a, b, a becomes b, a. Taking the last match would leave a,
  // b, so the order in the log tells the two apart.
  this->msg.RemoveListener(a);
  EXPECT_EQ(this->PublishLog(), (Log{"b", "a"}));
  this->msg.RemoveAllListener();
  EXPECT_EQ(this->PublishLog(), Log{});
}

TYPED_TEST(VoidMessageTest, EmptyEntriesAreSkipped) {
  this->msg.AddListener(nullptr);
  this->msg.AddListener(this->Rec("a"));
  EXPECT_EQ(this->PublishLog(), Log{"a"});
  // The log reads the same whether or not the empty entry goes; the check is that the real
  // listener is not removed in its place.
  this->msg.RemoveListener(nullptr);
  EXPECT_EQ(this->PublishLog(), Log{"a"});
}

TYPED_TEST(VoidMessageTest, ChangesDuringPublishTakeEffectNextTime) {
  using Listener = typename TestFixture::Listener;
  auto c = this->Rec("c");
  auto late = this->Rec("late");
  // Runs in both walks below. In the first it removes c and adds late, though that walk still has
  // changer and c. In the second the removal finds nothing and late is added once more, which that
  // walk does not see either.
  Listener changer = [this, c, late](const auto&...) {
    this->log.push_back("changer");
    this->msg.RemoveListener(c);
    this->msg.AddListener(late);
  };
  this->msg.AddListener(changer);
  this->msg.AddListener(c);
  EXPECT_EQ(this->PublishLog(), (Log{"changer", "c"})) << "a removed listener still runs in this walk";
  EXPECT_EQ(this->PublishLog(), (Log{"changer", "late"})) << "the added listener runs from the next walk";

  // By now the list holds changer and two entries of late, so it is emptied before the second
  // scenario.
  this->msg.RemoveAllListener();
  Listener clearer = [this](const auto&...) {
    this->log.push_back("clearer");
    this->msg.RemoveAllListener();
  };
  this->msg.AddListener(clearer);
  this->msg.AddListener(this->Rec("after"));
  EXPECT_EQ(this->PublishLog(), (Log{"clearer", "after"}));
  EXPECT_EQ(this->PublishLog(), Log{});
}

TYPED_TEST(VoidMessageTest, FailingListenerStopsTheWalkAndTheNextStartsOver) {
  using Listener = typename TestFixture::Listener;
  bool fail = true;
  this->msg.AddListener(this->Rec("a"));
  // fail is captured by reference so that the same registered listener can throw in one walk and
  // pass in the next.
  this->msg.AddListener(Listener([this, &fail](const auto&...) {
    this->log.push_back("thrower");
    if (fail) throw std::runtime_error("listener failed");
  }));
  this->msg.AddListener(this->Rec("c"));
  // Cleared by hand because the next publish throws, so PublishLog could not hand back the log.
  this->log.clear();
  EXPECT_THROW(this->Publish(), std::runtime_error);
  EXPECT_EQ(this->log, (Log{"a", "thrower"}));
  fail = false;
  EXPECT_EQ(this->PublishLog(), (Log{"a", "thrower", "c"}));
}

TYPED_TEST(VoidMessageTest, NestedPublishWalksAFreshList) {
  using Listener = typename TestFixture::Listener;
  int depth = 0;
  this->msg.AddListener(Listener([this, &depth](const auto&...) {
    this->log.push_back("outer" + std::to_string(depth));
    // The post-increment lets only the first call add and publish, which ends the recursion after
    // one level. The nested walk sees two entries and logs outer1 and added; the outer walk then
    // finishes on its one-entry list, so added does not run a second time.
    if (depth++ == 0) {
      this->msg.AddListener(this->Rec("added"));
      this->Publish();
    }
  }));
  EXPECT_EQ(this->PublishLog(), (Log{"outer0", "outer1", "added"}));
}

// A nested publish ending must not end the outer walk: changes made after it still leave the
// outer walk its list, so the listeners after the changer run and are held while they do.
TYPED_TEST(VoidMessageTest, ChangesAfterANestedPublishLeaveTheOuterWalkItsList) {
  using Listener = typename TestFixture::Listener;
  int depth = 0;
  auto later = this->Rec("later");
  Listener changer = [this, &depth, later](const auto&...) {
    this->log.push_back("changer" + std::to_string(depth));
    // The call made by the nested publish stops here, so the list changes below happen once, after
    // the inner walk has ended and while the outer one is still going.
    if (depth++ > 0) return;
    this->Publish();
    this->msg.RemoveListener(later);
    this->msg.RemoveAllListener();
    this->msg.AddListener(this->Rec("fresh"));
  };
  this->msg.AddListener(changer);
  this->msg.AddListener(later);
  // Dropping the local copies leaves the message's list as the holder of changer and its captures.
  // If the outer walk lost its list, it would go on with destroyed callables.
  changer = nullptr;
  later = nullptr;
  // changer0 comes from the outer walk, changer1 and the first later from the nested one, and the
  // last later from the outer walk resuming after the list was changed.
  EXPECT_EQ(this->PublishLog(), (Log{"changer0", "changer1", "later", "later"}));
  EXPECT_EQ(this->PublishLog(), Log{"fresh"});
}

TEST(VoidMessage, CountCountsEmptyEntries) {
  TED_VoidMessage<int> msg;
  EXPECT_EQ(msg.Count(), 0);
  Delegate<void(int)> a = [](int) {};
  msg.AddListener(a);
  msg.AddListener(nullptr);
  msg.AddListener(a);
  EXPECT_EQ(msg.Count(), 3);
  // Both entries of a are equal and one is removed, so the count goes from 3 to 2 and the empty
  // entry is still included.
  msg.RemoveListener(a);
  EXPECT_EQ(msg.Count(), 2);
  msg.RemoveAllListener();
  EXPECT_EQ(msg.Count(), 0);
}

TEST(VoidMessage, RemoveWithCallableMadeAfreshFromSameOperation) {
  std::vector<std::string> log;
  auto a = std::make_shared<Target>(Target{&log, "a"});
  auto b = std::make_shared<Target>(Target{&log, "b"});
  TED_VoidMessage<int> msg;
  msg.AddListener(Bind<&Target::On>(a));
  msg.AddListener(Bind<&Target::On>(b));
  msg.AddListener(Bind<&Target::Other>(a));
  // A new callable for the same operation and object matches the first entry. Neither b's On nor
  // a's Other is equal to it, so those two remain and run in the order they were added.
  msg.RemoveListener(Bind<&Target::On>(a));
  msg.Publish(7);
  EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a/other:7"}));
}

TEST(VoidMessage, ArgumentsReachListenersUnchanged) {
  TED_VoidMessage<Str, int, Ref<Point>> msg;
  auto p = New<Point>(Point{1, 2});
  Str seenText;
  int seenNumber = 0;
  Ref<Point> seenPoint;
  msg.AddListener([&](const Str& t, int a, Ref<Point> b) {
    seenText = t;
    seenNumber = a;
    seenPoint = b;
  });
  msg.Publish(Str("hello"), 5, p);
  EXPECT_EQ(seenText, Str("hello"));
  EXPECT_EQ(seenNumber, 5);
  EXPECT_EQ(seenPoint, p);
}

// A removed listener lets go of its object as soon as no walk can still reach it.
TEST(VoidMessage, RemovedListenerReleasesItsObject) {
  std::vector<std::string> log;
  TED_VoidMessage<int> msg;
  auto t = std::make_shared<Target>(Target{&log, "t"});
  std::weak_ptr<Target> watch = t;
  msg.AddListener(Bind<&Target::On>(t));
  t.reset();
  // The weak pointer can still be locked because the list holds the target. The temporary shared
  // pointer and callable are gone at the end of this statement, so the check after it sees only
  // what the message keeps.
  msg.RemoveListener(Bind<&Target::On>(watch.lock()));
  EXPECT_TRUE(watch.expired());

  auto u = std::make_shared<Target>(Target{&log, "u"});
  watch = u;
  // Runs first and empties the list before the target's own entry is reached. "u:5" in the log
  // shows that the walk still got there, and the weak pointer expires only after Publish has
  // returned.
  msg.AddListener([&](int) {
    msg.RemoveAllListener();
    EXPECT_FALSE(watch.expired()) << "the running walk still holds the listeners it started with";
  });
  msg.AddListener(Bind<&Target::On>(u));
  u.reset();
  msg.Publish(5);
  EXPECT_EQ(log, std::vector<std::string>{"u:5"});
  EXPECT_TRUE(watch.expired());
}

// A listener may drop the last reference to the message it is called from; the walk goes on.
TEST(VoidMessage, ListenerDropsTheMessageItIsCalledFrom) {
  // The handle sits in a shared pointer so that the listener can own it and reset it. Until then
  // message, listener and handle hold one another in a ring, which the reset inside the call
  // breaks.
  auto holder = std::make_shared<Ref<TED_VoidMessage<int>>>(New<TED_VoidMessage<int>>());
  std::vector<std::string> log;
  (*holder)->AddListener([holder, &log](int) {
    log.push_back("disposer");
    holder->Reset();
  });
  (*holder)->AddListener([&log](int) { log.push_back("after"); });
  // Taken before the call, since the handle is emptied while the walk runs. No handle of the test
  // keeps the message alive from then on.
  TED_VoidMessage<int>* raw = holder->Get();
  raw->Publish(1);
  EXPECT_EQ(log, (std::vector<std::string>{"disposer", "after"}));
  EXPECT_TRUE(holder->IsNull());

  auto condition = std::make_shared<Ref<TED_ConditionMessage>>(New<TED_ConditionMessage>());
  (*condition)->AddListener([condition] {
    condition->Reset();
    return true;
  });
  EXPECT_TRUE(condition->Get()->IsCan());
}

// Worker threads publish while the main loop changes the list; the walk must stay sound.
TEST(VoidMessage, PublishOnWorkerWhileListChanges) {
  auto msg = New<TED_VoidMessage<int>>();
  std::atomic<long> calls{0};
  Delegate<void(int)> counter = [&](int) { calls.fetch_add(1, std::memory_order_relaxed); };
  msg->AddListener(counter);
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop.load()) msg->Publish(1);
  });
  // The list starts changing only once the worker publishes, so that the two overlap however
  // late the worker is scheduled.
  while (calls.load() == 0) std::this_thread::yield();
  // Each round adds one listener and removes that same one, so the list ends as it began, with
  // only the counter in it.
  for (int i = 0; i < 20000; ++i) {
    Delegate<void(int)> extra = [](int) {};
    msg->AddListener(extra);
    msg->RemoveListener(extra);
  }
  stop = true;
  // Must come before the locals go out of scope, as the worker uses msg, stop and calls by
  // reference.
  worker.join();
  EXPECT_EQ(msg->Count(), 1);
  EXPECT_GT(calls.load(), 0);
}

// Removes the target's listener on another thread from inside a walk of the thread that made
// the list.
struct RemoveElsewhere {
  TED_VoidMessage<int>* msg;
  // Weak, so that the remover does not itself keep the target alive and falsify what it measures.
  std::weak_ptr<Target> target;
  bool heldDuringWalk = false;
  void On(int) {
    // The locked pointer and the callable exist only on the other thread and are gone when join
    // returns. What expired reports next therefore depends on the walk's hold alone.
    std::thread other([this] { msg->RemoveListener(Bind<&Target::On>(target.lock())); });
    other.join();
    heldDuringWalk = !target.expired();
  }
};

// Keeps a walk on its thread under way until told to go on.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool entered = false;
  bool go = false;
  // Sets entered under the mutex and wakes the test, then gives up the mutex while it waits. The
  // predicate covers spurious wake-ups and a go that was set before the wait began.
  void On(int) {
    std::unique_lock lock(m);
    entered = true;
    cv.notify_all();
    cv.wait(lock, [this] { return go; });
  }
};

// A listener removed while a walk is on the list: that walk still calls it, and the list it was
// in lets go of its object once the walk is over, whichever thread walks and whichever removes.
TEST(VoidMessage, RemovalOnAnotherThreadDuringTheOwnersWalk) {
  std::vector<std::string> log;
  TED_VoidMessage<int> msg;
  auto t = std::make_shared<Target>(Target{&log, "t"});
  auto remover = std::make_shared<RemoveElsewhere>(RemoveElsewhere{&msg, t});
  msg.AddListener(Bind<&RemoveElsewhere::On>(remover));
  msg.AddListener(Bind<&Target::On>(t));
  std::weak_ptr<Target> watch = t;
  t.reset();
  msg.Publish(4);
  EXPECT_TRUE(remover->heldDuringWalk);
  EXPECT_EQ(log, std::vector<std::string>{"t:4"});
  // Only the remover is left; the target's entry was taken out by the other thread.
  EXPECT_EQ(msg.Count(), 1);
  EXPECT_TRUE(watch.expired());
}

TEST(VoidMessage, RemovalByTheOwnerDuringAWalkOnAnotherThread) {
  // The last expectation needs the old list to be freed when the worker's walk ends. Where that is
  // not supported, the list stays until the next write and the target would not have expired yet.
  if (!framework_detail::FreesAwayFromOwner()) GTEST_SKIP() << "no process-wide barrier: lists wait for the next write";
  std::vector<std::string> log;
  TED_VoidMessage<int> msg;
  auto gate = std::make_shared<Gate>();
  auto t = std::make_shared<Target>(Target{&log, "t"});
  msg.AddListener(Bind<&Gate::On>(gate));
  msg.AddListener(Bind<&Target::On>(t));
  std::weak_ptr<Target> watch = t;
  std::thread worker([&msg] { msg.Publish(5); });
  {
    std::unique_lock lock(gate->m);
    // Returns once the worker is inside the first listener, so the removal below is sure to fall
    // in the middle of its walk, before the target's entry is called.
    gate->cv.wait(lock, [&] { return gate->entered; });
  }
  msg.RemoveListener(Bind<&Target::On>(t));
  t.reset();
  EXPECT_FALSE(watch.expired()) << "the walk under way still holds the list it began with";
  {
    std::lock_guard lock(gate->m);
    // Set under the mutex so that the waiting listener cannot check the flag and go to sleep just
    // between the change and the notification.
    gate->go = true;
  }
  gate->cv.notify_all();
  worker.join();
  EXPECT_EQ(log, std::vector<std::string>{"t:5"});
  EXPECT_TRUE(watch.expired());
}

// An entry that counts its live instances and can be told to refuse a copy after so many.
struct Counted {
  static inline int live = 0;
  // With 1, the first copy succeeds and lowers the allowance to 0, and the next copy throws. It is
  // static and so shared by all entries; a test has to set it back to -1 afterwards.
  static inline int copiesBeforeRefusal = -1;  // -1: never refuses
  int id;
  explicit Counted(int i) : id(i) { ++live; }
  Counted(const Counted& o) : id(o.id) {
    // Throws before live is raised. An object whose constructor throws is never destroyed, so
    // counting it first would leave live one too high.
    if (copiesBeforeRefusal == 0) throw std::runtime_error("copy refused");
    if (copiesBeforeRefusal > 0) --copiesBeforeRefusal;
    ++live;
  }
  // A moved-from entry is still destroyed later, so a move counts as one more live instance, just
  // as a copy does.
  Counted(Counted&& o) noexcept : id(o.id) { ++live; }
  // Without assignment a list can only construct and destroy entries; it cannot shift them by
  // assigning one over another.
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --live; }
  friend bool operator==(const Counted& a, const Counted& b) { return a.id == b.id; }
};

std::vector<int> Ids(const framework_detail::SharedList<Counted>& list) {
  // The reading is a named local so that it lasts through the whole loop over the list it gives
  // access to.
  framework_detail::SharedList<Counted>::Reading reading(list);
  std::vector<int> ids;
  for (const Counted& c : *reading.Get()) ids.push_back(c.id);
  return ids;
}

// A change whose copy of an entry fails leaves the list as it was, and the entries it had made
// go with it: none leaks and none is destroyed twice.
TEST(SharedList, AChangeThatFailsMidwayLeavesTheListAsItWas) {
  {
    // The inner block destroys the list before live is checked, so the final zero covers the
    // entries it still held too.
    framework_detail::SharedList<Counted> list;
    for (int i = 1; i <= 3; ++i) list.Add(Counted(i));
    Counted::copiesBeforeRefusal = 1;
    EXPECT_THROW(list.Add(Counted(4)), std::runtime_error);
    // The failed Add used up the allowance. Removing 1 leaves 2 and 3 to carry over: one copy goes
    // through and the second is refused, so this change fails midway as well.
    Counted::copiesBeforeRefusal = 1;
    EXPECT_THROW(list.RemoveFirst(Counted(1)), std::runtime_error);
    Counted::copiesBeforeRefusal = -1;
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    list.RemoveFirst(Counted(2));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    list.Clear();
    EXPECT_TRUE(Ids(list).empty());
    list.Add(Counted(5));
    EXPECT_EQ(Ids(list), (std::vector<int>{5}));
  }
  EXPECT_EQ(Counted::live, 0);
}

// ---- TED_CallMessage and TED_ReturnMessage ----------------------------------------------------

TEST(CallMessage, LastRegistrationWinsAndUnRegisterClears) {
  std::vector<std::string> log;
  TED_CallMessage<int, Str> msg;
  // With nobody registered, a call does nothing and raises no error.
  msg.Call(1, Str("nobody"));
  msg.Register([&](int, const Str& s) { log.push_back("first " + s.Value()); });
  msg.Register([&](int, const Str& s) { log.push_back("second " + s.Value()); });
  msg.Call(1, Str("x"));
  msg.UnRegister();
  msg.Call(1, Str("y"));
  msg.Register([&](int, const Str&) { log.push_back("third"); });
  // Registering an empty callable replaces the third one and leaves nothing to call, so only
  // "second x" is ever logged.
  msg.Register(nullptr);
  msg.Call(1, Str("z"));
  EXPECT_EQ(log, std::vector<std::string>{"second x"});
}

TEST(CallMessage, ChainsIntoAnotherMessageThatStaysAlive) {
  std::vector<std::string> log;
  auto target = std::make_shared<Target>(Target{&log, "served"});
  auto outgoing = New<TED_CallMessage<int>>();
  outgoing->Register(Bind<&Target::On>(target));
  TED_CallMessage<int> incoming;
  // The bound callable shares ownership of outgoing, which keeps it alive after the handle is
  // reset below.
  incoming.Register(Bind<&TED_CallMessage<int>::Call>(outgoing));
  std::weak_ptr<TED_CallMessage<int>> watch = outgoing.Shared();
  outgoing.Reset();  // the owning set disposed it
  ASSERT_FALSE(watch.expired());
  incoming.Call(4);
  EXPECT_EQ(log, std::vector<std::string>{"served:4"});
  TED_VoidMessage<int> event;
  event.AddListener(Bind<&TED_CallMessage<int>::Call>(watch.lock()));
  // The two callables are made separately but from the same message and operation, so they are
  // equal and the removal finds its entry.
  event.RemoveListener(Bind<&TED_CallMessage<int>::Call>(watch.lock()));
  EXPECT_EQ(event.Count(), 0);
}

// The members have no initialisers, so the zeros expected from an unanswered query must come from
// value-initialising the result.
struct Zeroed {
  int a;
  float b;
  bool c;
  bool operator==(const Zeroed&) const = default;
};

TEST(ReturnMessage, DefaultResultsWithoutOwner) {
  EXPECT_EQ(TED_ReturnMessage<int>().Call(), 0);
  // The last template parameter is the result type and those before it are the arguments: an int
  // goes in here and a bool comes out.
  EXPECT_EQ((TED_ReturnMessage<int, bool>().Call(5)), false);
  EXPECT_TRUE((TED_ReturnMessage<Str, int, Ref<Point>>().Call(Str("k"), 1).IsNull()));
  EXPECT_TRUE((TED_ReturnMessage<int, int, int, Str>().Call(1, 2, 3).IsNull()));
  EXPECT_EQ((TED_ReturnMessage<Str, Zeroed>().Call(Str("k"))), (Zeroed{0, 0.0f, false}));
  EXPECT_EQ((TED_ReturnMessage<double>().Call()), 0.0);
}

// A caller that must not take a default for an answer can tell: each call finding no owner is
// counted on the calling thread, an answered one is not.
TEST(ReturnMessage, CallsWithoutAnOwnerAreCountedOnTheCallingThread) {
  TED_ReturnMessage<int> msg;
  // The counter only runs upward and other tests may have raised it on this thread, so the checks
  // use differences from this starting value.
  const uint64_t before = UnownedQueryCalls();
  msg.Call();
  msg.Call();
  EXPECT_EQ(UnownedQueryCalls(), before + 2);
  msg.Register([] { return 4; });
  EXPECT_EQ(msg.Call(), 4);
  EXPECT_EQ(UnownedQueryCalls(), before + 2);
  uint64_t elsewhere = 0;
  std::thread([&] {
    const uint64_t start = UnownedQueryCalls();
    TED_ReturnMessage<Str, int>().Call(Str("k"));
    elsewhere = UnownedQueryCalls() - start;
  }).join();
  EXPECT_EQ(elsewhere, 1u);
  EXPECT_EQ(UnownedQueryCalls(), before + 2);
}

TEST(ReturnMessage, OwnerAnswersUntilUnRegistered) {
  auto t = std::make_shared<Target>();
  TED_ReturnMessage<int, int> msg;
  msg.Register([](int) { return 1; });
  msg.Register(Bind<&Target::Twice>(t));
  EXPECT_EQ(msg.Call(8), 16);
  msg.UnRegister();
  EXPECT_EQ(msg.Call(8), 0);
  TED_ReturnMessage<int, int, int, int> sum;
  sum.Register([](int t1, int a, int b) { return t1 + a + b; });
  EXPECT_EQ(sum.Call(1, 2, 3), 6);
}

// An owner may replace or clear its own query, or drop the message it answers, while it answers:
// it runs to its end on its object, which lets go only once no call is on it.
TEST(ReturnMessage, AnOwnerThatReplacesOrDropsItsQueryFinishesItsAnswer) {
  struct Answerer {
    TED_ReturnMessage<int, int>* msg = nullptr;
    Ref<TED_ReturnMessage<int, int>>* holder = nullptr;
    // Weak, because an owner holding itself would never expire. The expectations inside the
    // members use it to see whether the running call still holds the object.
    std::weak_ptr<Answerer> self;
    int Replace(int x) {
      msg->Register([](int) { return -1; });
      EXPECT_FALSE(self.expired()) << "the call still holds the owner it began with";
      return x + 1;
    }
    int Clear(int x) {
      msg->UnRegister();
      EXPECT_FALSE(self.expired());
      return x + 2;
    }
    int Drop(int x) {
      holder->Reset();
      EXPECT_FALSE(self.expired());
      return x + 3;
    }
  };
  using Answer = int (Answerer::*)(int);
  struct Case {
    Answer answer;
    int first, second;  // the first call's answer, and the next call's
  };
  // Replace answers 10 with 11 and leaves a lambda that returns -1 for the next call. Clear
  // answers 12 and leaves no owner, so the next call gives the default 0.
  for (const Case& c : {Case{&Answerer::Replace, 11, -1}, Case{&Answerer::Clear, 12, 0}}) {
    TED_ReturnMessage<int, int> msg;
    auto owner = std::make_shared<Answerer>();
    owner->msg = &msg;
    owner->self = owner;
    // Bind takes the member function as a template argument, which must be known at compile time,
    // so the value in the case can only select between two written-out calls.
    if (c.answer == &Answerer::Replace)
      msg.Register(Bind<&Answerer::Replace>(owner));
    else
      msg.Register(Bind<&Answerer::Clear>(owner));
    std::weak_ptr<Answerer> watch = owner;
    owner.reset();
    EXPECT_EQ(msg.Call(10), c.first);
    EXPECT_TRUE(watch.expired()) << "the replaced owner goes once its call is over";
    EXPECT_EQ(msg.Call(10), c.second);
  }
  auto holder = New<TED_ReturnMessage<int, int>>();
  auto owner = std::make_shared<Answerer>();
  owner->holder = &holder;
  owner->self = owner;
  holder->Register(Bind<&Answerer::Drop>(owner));
  std::weak_ptr<Answerer> watch = owner;
  owner.reset();
  // Drop empties the handle during the call, so the call goes through a raw pointer taken
  // beforehand. It still returns 10 + 3.
  TED_ReturnMessage<int, int>* raw = holder.Get();
  EXPECT_EQ(raw->Call(10), 13);
  EXPECT_TRUE(holder.IsNull());
  EXPECT_TRUE(watch.expired());
}

// A query asked on a worker while the main loop hands it from owner to owner answers each time
// with one owner's answer, on an object that is still alive.
TEST(ReturnMessage, AskedOnAWorkerWhileTheMainLoopChangesItsOwner) {
  struct Owner {
    int value;
    int Get() const { return value; }
  };
  TED_ReturnMessage<int> msg;
  msg.Register(Bind<&Owner::Get>(std::make_shared<Owner>(Owner{1})));
  std::atomic<bool> stop{false};
  std::atomic<long> asked{0};
  std::atomic<int> wrong{0};
  std::thread worker([&] {
    while (!stop.load()) {
      const int v = msg.Call();
      // The owners hold only 1 or 2. A 0 would mean the query found no owner during a handover,
      // and any other value would not be an answer of either.
      if (v < 1 || v > 2) wrong.fetch_add(1);
      asked.fetch_add(1);
    }
  });
  // Goes on until there have been at least 2000 replacements and 2000 questions, so the two
  // overlap even if the worker starts late. The new owners alternate between 1 and 2, and each is
  // held by nothing but its callable.
  for (int i = 0; i < 2000 || asked.load() < 2000; ++i)
    msg.Register(Bind<&Owner::Get>(std::make_shared<Owner>(Owner{1 + i % 2})));
  stop.store(true);
  worker.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A slot first set on a worker is still asked, replaced and cleared from the main loop.
TEST(CallMessage, SetFirstOnAWorkerServesTheMainLoop) {
  std::vector<std::string> log;
  TED_CallMessage<int> msg;
  std::thread([&] { msg.Register([&](int x) { log.push_back("worker's " + std::to_string(x)); }); }).join();
  msg.Call(1);
  msg.Register([&](int x) {
    log.push_back("main's " + std::to_string(x));
    // Clears the slot from inside its own call. The line above has already logged, and the later
    // Call(3) finds nobody, so it adds nothing.
    msg.UnRegister();
  });
  EXPECT_TRUE(msg.Registered());
  msg.Call(2);
  EXPECT_FALSE(msg.Registered());
  msg.Call(3);
  EXPECT_EQ(log, (std::vector<std::string>{"worker's 1", "main's 2"}));
}

// ---- TED_ValueMessage ------------------------------------------------------------------------

TEST(ValueMessage, GetterAndSetterEachOptional) {
  TED_ValueMessage<int> msg;
  EXPECT_EQ(msg.Get(), 0);
  msg.Set(3);  // no setter: nothing
  int stored = 7;
  msg.Register([&] { return stored; }, nullptr);
  msg.Set(9);
  EXPECT_EQ(msg.Get(), 7) << "an empty setter makes Set a no-op";
  msg.Register([&] { return stored; }, [&](int v) { stored = v; });
  msg.Set(9);
  EXPECT_EQ(msg.Get(), 9);
  msg.UnRegister();
  EXPECT_EQ(msg.Get(), 0);
  msg.Set(1);
  // After UnRegister the old setter is no longer reached: Set(1) leaves the 9 stored before.
  EXPECT_EQ(stored, 9);
  TED_ValueMessage<Str> text;
  EXPECT_TRUE(text.Get().IsNull());
}

TEST(ValueMessage, ThreeParameterFormCallsOnlyTheSetter) {
  // Set takes the text and the number separately, while the getter's type is the pair of both.
  TED_ValueMessage<Str, int, std::pair<Str, int>> msg;
  msg.Set(Str("nobody"), 1);
  int getterCalls = 0;
  std::pair<Str, int> seen;
  msg.Register(
      [&] {
        ++getterCalls;
        return std::pair<Str, int>(Str("x"), 1);
      },
      [&](const Str& t, int a) {
        seen = {t, a};
      });
  msg.Set(Str("name"), 4);
  EXPECT_EQ(seen.first, Str("name"));
  EXPECT_EQ(seen.second, 4);
  EXPECT_EQ(getterCalls, 0);
  msg.UnRegister();
  msg.Set(Str("gone"), 5);
  EXPECT_EQ(seen.first, Str("name"));
}

// ---- TED_ConditionMessage --------------------------------------------------------------------

TEST(ConditionMessage, FirstFalseAnswersAndStops) {
  TED_ConditionMessage msg;
  EXPECT_TRUE(msg.IsCan());
  std::vector<int> asked;
  msg.AddListener([&] {
    asked.push_back(1);
    return true;
  });
  msg.AddListener([&] {
    asked.push_back(2);
    return false;
  });
  msg.AddListener([&] {
    asked.push_back(3);
    return true;
  });
  // The second predicate says no, so the third is not asked and the log holds 1 and 2 only.
  EXPECT_FALSE(msg.IsCan());
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

TEST(ConditionMessage, RemovalAndFailures) {
  TED_ConditionMessage msg;
  Delegate<bool()> no = [] { return false; };
  msg.AddListener(no);
  msg.AddListener(no);
  msg.RemoveListener(no);
  // The same predicate was added twice and removed once, so the remaining entry still answers no.
  EXPECT_FALSE(msg.IsCan());
  msg.RemoveListener(no);
  EXPECT_TRUE(msg.IsCan()) << "an emptied list answers yes";

  msg.AddListener(nullptr);
  EXPECT_THROW(msg.IsCan(), NullReferenceError) << "empty predicates are not skipped";
  // The empty predicate has to go first. Left in front, it would raise the null error again before
  // the next case reached its own listener.
  msg.RemoveListener(nullptr);

  // Adds to the list while IsCan is walking it, which ends in an exception here; a TED_VoidMessage
  // allows such a change and applies it from the next walk.
  Delegate<bool()> meddler = [&] {
    msg.AddListener(no);
    return true;
  };
  msg.AddListener(meddler);
  EXPECT_THROW(msg.IsCan(), InvalidOperationError);
}

// ---- TED_StackMessage ------------------------------------------------------------------------

TEST(StackMessage, KeyedStackOrder) {
  std::vector<std::string> log;
  auto rec = [&](std::string n) { return Delegate<void()>([&log, n] { log.push_back(n); }); };
  TED_StackMessage<Str> msg;
  msg.Publish();
  msg.AddListener(Str("first"), rec("first-old"));
  msg.AddListener(Str("second"), rec("second"));
  msg.AddListener(Str("third"), rec("third"));
  // Adding an existing key drops its old entry and puts the new one on top. The order from the top
  // is then first, third, second, and the fourth publish finds the stack empty and does nothing.
  msg.AddListener(Str("first"), rec("first-new"));
  for (int i = 0; i < 4; ++i) msg.Publish();
  EXPECT_EQ(log, (std::vector<std::string>{"first-new", "third", "second"}));
}

TEST(StackMessage, EmptyListenerStaysOnTopAndEntryGoesBeforeItsCall) {
  std::vector<std::string> log;
  TED_StackMessage<Str> msg;
  msg.AddListener(Str("below"), [&] { log.push_back("below"); });
  msg.AddListener(Str("top"), nullptr);
  // Neither publish gets past the empty entry on top, so the listener below is not called however
  // often this is repeated.
  msg.Publish();
  msg.Publish();
  EXPECT_TRUE(log.empty());
  // Reusing the key replaces the empty entry, so the stack moves again.
  msg.AddListener(Str("top"), [&] {
    log.push_back("top");
    msg.Publish();  // reaches the next newest: this entry is already gone
  });
  msg.Publish();
  EXPECT_EQ(log, (std::vector<std::string>{"top", "below"}));

  msg.AddListener(Str("boom"), [] { throw std::runtime_error("close failed"); });
  EXPECT_THROW(msg.Publish(), std::runtime_error);
  msg.Publish();  // the failed entry was removed before its call
  // Still 2 because top and below were taken off by the earlier publish; with the failed entry
  // gone as well, nothing is left to run.
  EXPECT_EQ(log.size(), 2u);
}

TEST(StackMessage, EmptyKeyIsRejected) {
  TED_StackMessage<Str> msg;
  EXPECT_THROW(msg.AddListener(Str(), [] {}), ArgumentError);
  bool called = false;
  msg.AddListener(Str(""), [&] { called = true; });  // empty text is a key, null is not
  msg.Publish();
  EXPECT_TRUE(called);
  TED_StackMessage<Ref<Point>> byRef;
  // A null reference is refused as a key in the same way as a null text.
  EXPECT_THROW(byRef.AddListener(Ref<Point>(), [] {}), ArgumentError);
}

TEST(StackMessage, UnkeyedFormOnlyCollects) {
  TED_StackMessage<> msg;
  int called = 0;
  for (int i = 0; i < 3; ++i) msg.AddListener([&] { ++called; });
  // Adding alone must not call anything; the three listeners are only stored.
  EXPECT_EQ(called, 0);
}

}  // namespace

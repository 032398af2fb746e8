// A message's listener list changed in place between walks and replaced during them: the order
// of the listeners, what a walk under way still calls, and walks on another thread while the
// owner changes the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/EventDriven.h"

using namespace VelmorFW::EventDriven;

namespace {

// One listener: it writes its name to the log and then does what the case gives it.
struct Step {
  std::string name;
  std::string* log = nullptr;
  std::function<void()> then;
  void Run() {
    *log += name;
    // A copy: the action may replace this step's own.
    if (std::function<void()> next = then) next();
  }
};

class ListenerListTest : public ::testing::Test {
 protected:
  // Steps a to e, added in order.
  void SetUp() override {
    for (char c = 'a'; c <= 'e'; ++c) steps.push_back(std::make_unique<Step>(Step{std::string(1, c), &log, {}}));
    AddAll();
  }
  void AddAll() {
    for (auto& s : steps) {
      s->then = nullptr;
      Add(*s);
    }
  }
  std::string Walk() {
    log.clear();
    msg.Publish();
    return log;
  }
  void Add(Step& s) { msg.AddListener(Bind<&Step::Run>(&s)); }
  void Remove(Step& s) { msg.RemoveListener(Bind<&Step::Run>(&s)); }
  Step& At(char c) { return *steps[static_cast<size_t>(c - 'a')]; }

  TED_VoidMessage<> msg;
  std::string log;
  std::vector<std::unique_ptr<Step>> steps;
};

TEST_F(ListenerListTest, ChangesDuringAWalkShowInTheNextOne) {
  Step late{"f", &log, {}};
  struct Case {
    const char* what;
    std::function<void()> during;  // done by step b while it runs
    const char* thisWalk;
    const char* nextWalk;
  } cases[] = {
      {"one added is first called by the next walk", [&] { Add(late); }, "abcde", "abcdef"},
      {"one removed that comes later is still called", [&] { Remove(At('d')); }, "abcde", "abce"},
      {"one removed that came earlier", [&] { Remove(At('a')); }, "abcde", "bcde"},
      {"the running one removes itself", [&] { Remove(At('b')); }, "abcde", "acde"},
      {"removed and added again moves to the end",
       [&] {
         Remove(At('c'));
         Add(At('c'));
       },
       "abcde", "abdec"},
      {"removed twice is removed once",
       [&] {
         Remove(At('e'));
         Remove(At('e'));
       },
       "abcde", "abcd"},
      {"cleared, then one added",
       [&] {
         msg.RemoveAllListener();
         Add(late);
       },
       "abcde", "f"},
      {"an inner walk sees the list as it stands",
       [&] {
         At('b').then = nullptr;  // the inner walk's b does not walk again
         Remove(At('d'));
         Add(late);
         msg.Publish();
       },
       "ab"
       "abcef"
       "cde",
       "abcef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    msg.RemoveAllListener();
    AddAll();
    At('b').then = c.during;
    EXPECT_EQ(Walk(), c.thisWalk);
    At('b').then = nullptr;
    EXPECT_EQ(Walk(), c.nextWalk);
    // Out of the walk, changes act at once, on the list the walk left.
    Remove(At('b'));
    Add(At('b'));
    std::string expected = c.nextWalk;
    if (const size_t b = expected.find('b'); b != std::string::npos) expected.erase(b, 1);
    EXPECT_EQ(Walk(), expected + 'b');
  }
}

TEST_F(ListenerListTest, AListenerThatThrowsEndsTheWalkAndTheChangesItMadeHold) {
  Step late{"f", &log, {}};
  At('b').then = [&] {
    Remove(At('a'));
    Add(late);
    throw std::runtime_error("step failed");
  };
  log.clear();
  EXPECT_THROW(msg.Publish(), std::runtime_error);
  EXPECT_EQ(log, "ab");
  At('b').then = nullptr;
  EXPECT_EQ(Walk(), "bcdef");
  // The list is out of its walk: a removal now acts at once.
  Remove(At('c'));
  EXPECT_EQ(Walk(), "bdef");
}

// Pooled bots take their listeners out and put them back at every life, among many others: the
// list grows past its room many times and closes gaps at its front, middle and end, and keeps
// the order of adding throughout.
TEST(ListenerList, LongRunsOfAddsAndRemovalsKeepTheOrderOfAdding) {
  std::string log;
  std::vector<std::unique_ptr<Step>> pool;
  for (int i = 0; i < 40; ++i) pool.push_back(std::make_unique<Step>(Step{std::string(1, char('0' + i)), &log, {}}));
  TED_VoidMessage<> msg;
  std::vector<Step*> model;  // the order the listeners must be called in
  auto check = [&](int step) {
    std::string expected;
    for (Step* s : model) expected += s->name;
    log.clear();
    msg.Publish();
    ASSERT_EQ(log, expected) << "after change " << step;
  };
  // Fill to 40, one at a time, then take out and put back by a stride that reaches every place.
  for (int i = 0; i < 40; ++i) {
    msg.AddListener(Bind<&Step::Run>(pool[static_cast<size_t>(i)].get()));
    model.push_back(pool[static_cast<size_t>(i)].get());
    check(i);
  }
  for (int round = 0; round < 200; ++round) {
    const size_t at = static_cast<size_t>(round * 7) % model.size();
    Step* s = model[at];
    msg.RemoveListener(Bind<&Step::Run>(s));
    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    if (round % 3 != 2) {
      msg.AddListener(Bind<&Step::Run>(s));
      model.push_back(s);
    } else if (model.size() < 10) {
      for (auto& p : pool)
        if (std::find(model.begin(), model.end(), p.get()) == model.end()) {
          msg.AddListener(Bind<&Step::Run>(p.get()));
          model.push_back(p.get());
        }
    }
    check(40 + round);
  }
}

// A listener removed between walks goes at once; what its removal lets go of may change the
// same message, and that change holds.
struct Rejoiner {
  Rejoiner(TED_VoidMessage<>* m, Step* r) : msg(m), replacement(r) {}
  TED_VoidMessage<>* msg;
  Step* replacement;
  ~Rejoiner() { msg->AddListener(Bind<&Step::Run>(replacement)); }
  void On() {}
};

TEST(ListenerList, WhatARemovalLetsGoOfMayChangeTheSameMessage) {
  std::string log;
  Step a{"a", &log, {}};
  Step r{"r", &log, {}};
  TED_VoidMessage<> msg;
  auto rejoiner = std::make_shared<Rejoiner>(&msg, &r);
  std::weak_ptr<Rejoiner> watch = rejoiner;
  msg.AddListener(Bind<&Step::Run>(&a));
  msg.AddListener(Bind<&Rejoiner::On>(rejoiner));
  rejoiner.reset();
  msg.RemoveListener(Bind<&Rejoiner::On>(watch.lock()));
  EXPECT_TRUE(watch.expired());
  msg.Publish();
  EXPECT_EQ(log, "ar");
}

// Each listener notes its number on the walking thread; a walk must see consecutive numbers.
thread_local std::vector<int>* t_seen = nullptr;
struct Numbered {
  int n;
  void On(int) { t_seen->push_back(n); }
};

// The owner slides a window of listeners along (adding at the back, removing at the front) while
// a worker publishes: every walk on the worker sees a whole list, never one half shifted.
TEST(ListenerList, WalksOnAnotherThreadNeverSeeAChangeHalfMade) {
  constexpr int kPool = 64;
  constexpr int kWindow = 48;
  std::vector<Numbered> pool;
  for (int i = 0; i < kPool; ++i) pool.push_back({i});
  TED_VoidMessage<int> msg;
  int lo = 0, hi = 0;
  for (; hi < kWindow; ++hi) msg.AddListener(Bind<&Numbered::On>(&pool[static_cast<size_t>(hi % kPool)]));

  std::atomic<bool> stop{false};
  std::atomic<long> walks{0};
  std::atomic<long> torn{0};
  std::thread worker([&] {
    std::vector<int> seen;
    t_seen = &seen;
    while (!stop.load()) {
      seen.clear();
      msg.Publish(0);
      for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i] != (seen[i - 1] + 1) % kPool) torn.fetch_add(1);
      walks.fetch_add(1);
    }
  });
  // Changes begin once the worker walks, so that the two overlap however late it is scheduled.
  while (walks.load() == 0) std::this_thread::yield();
  for (int i = 0; i < 50000; ++i) {
    msg.AddListener(Bind<&Numbered::On>(&pool[static_cast<size_t>(hi++ % kPool)]));
    msg.RemoveListener(Bind<&Numbered::On>(&pool[static_cast<size_t>(lo++ % kPool)]));
  }
  const long before = walks.load();
  while (walks.load() < before + 2) std::this_thread::yield();
  stop = true;
  worker.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(msg.Count(), kWindow);
}

}  // namespace

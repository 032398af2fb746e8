// The bot manager's per-frame list of AI steps: it calls in the order of adding, as a message
// would when listeners come and go during a walk, and stays in order however the holes that
// removals leave are packed away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/flow/StateUpdaters.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

// One AI step: it writes its name to the log and then does what the case gives it.
struct Step {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> then;
  void Run() {
    log->push_back(name);
    // A copy: the action may replace this step's own.
    if (std::function<void()> next = then) next();
  }
};

std::string Joined(const std::vector<std::string>& log) {
  std::string out;
  for (const std::string& s : log) out += s;
  return out;
}

class StateUpdatersTest : public ::testing::Test {
 protected:
  // Steps a to e, added in order.
  void SetUp() override {
    for (char c = 'a'; c <= 'e'; ++c) {
      steps.push_back(std::make_unique<Step>(Step{std::string(1, c), &log, {}}));
      ids.push_back(list.AddListener(Bind<&Step::Run>(steps.back().get())));
    }
  }
  std::string Walk() {
    log.clear();
    list.Publish();
    return Joined(log);
  }
  uint64_t Add(Step& s) { return list.AddListener(Bind<&Step::Run>(&s)); }
  Step& At(char c) { return *steps[static_cast<size_t>(c - 'a')]; }
  uint64_t IdOf(char c) const { return ids[static_cast<size_t>(c - 'a')]; }

  StateUpdaters list;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Step>> steps;
  std::vector<uint64_t> ids;
};

TEST_F(StateUpdatersTest, ChangesDuringAWalkShowInTheNextOneAsAMessagesListenersWould) {
  Step late{"f", &log, {}};
  struct Case {
    const char* what;
    std::function<void()> during;  // done by step b while it runs
    const char* thisWalk;
    const char* nextWalk;
  } cases[] = {
      {"one added is first called by the next walk", [&] { Add(late); }, "abcde", "abcdef"},
      {"one removed that comes later is still called", [&] { list.RemoveListener(IdOf('d')); }, "abcde", "abce"},
      {"one removed that came earlier", [&] { list.RemoveListener(IdOf('a')); }, "abcde", "bcde"},
      {"the running one removes itself", [&] { list.RemoveListener(IdOf('b')); }, "abcde", "acde"},
      {"removed and added again moves to the end",
       [&] {
         list.RemoveListener(IdOf('c'));
         ids[2] = Add(At('c'));
       },
       "abcde", "abdec"},
      {"removed twice is removed once",
       [&] {
         list.RemoveListener(IdOf('e'));
         list.RemoveListener(IdOf('e'));
       },
       "abcde", "abcd"},
      {"cleared, then one added",
       [&] {
         list.RemoveAllListener();
         Add(late);
       },
       "abcde", "f"},
      {"an inner walk sees the list as it stands",
       [&] {
         At('b').then = nullptr;  // the inner walk's b does not walk again
         list.RemoveListener(IdOf('d'));
         Add(late);
         list.Publish();
       },
       "ab"
       "abcef"
       "cde",
       "abcef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.RemoveAllListener();
    for (size_t i = 0; i < steps.size(); ++i) {
      steps[i]->then = nullptr;
      ids[i] = Add(*steps[i]);
    }
    At('b').then = c.during;
    EXPECT_EQ(Walk(), c.thisWalk);
    At('b').then = nullptr;
    EXPECT_EQ(Walk(), c.nextWalk);
  }
}

TEST_F(StateUpdatersTest, ManyRemovalsAndAddsKeepTheOrderAndForeignNumbersChangeNothing) {
  // Enough removals to pack the holes away several times, each removed step added again at the end,
  // as pooled bots disable and enable their AI at each life.
  std::vector<char> order{'a', 'b', 'c', 'd', 'e'};
  for (int round = 0; round < 12; ++round) {
    const char c = order[static_cast<size_t>(round * 3) % order.size()];
    list.RemoveListener(IdOf(c));
    std::erase(order, c);
    if (round % 4 != 3) {
      ids[static_cast<size_t>(c - 'a')] = Add(At(c));
      order.push_back(c);
    }
    std::string expected(order.begin(), order.end());
    EXPECT_EQ(Walk(), expected) << "round " << round;
    // A number never given, 0, a number of another list and a number already removed.
    list.RemoveListener(0);
    list.RemoveListener(1u << 30);
    StateUpdaters other;
    list.RemoveListener(other.AddListener(Bind<&Step::Run>(&At('a'))));
    if (round % 4 == 3) list.RemoveListener(IdOf(c));
    EXPECT_EQ(Walk(), expected) << "round " << round;
  }
}

TEST_F(StateUpdatersTest, AStepThatThrowsEndsTheWalkAndTheChangesItMadeHold) {
  Step late{"f", &log, {}};
  At('b').then = [&] {
    list.RemoveListener(IdOf('a'));
    Add(late);
    throw std::runtime_error("step failed");
  };
  log.clear();
  EXPECT_THROW(list.Publish(), std::runtime_error);
  EXPECT_EQ(Joined(log), "ab");
  At('b').then = nullptr;
  EXPECT_EQ(Walk(), "bcdef");
  // The list is out of its walk: a removal now acts at once.
  list.RemoveListener(IdOf('c'));
  EXPECT_EQ(Walk(), "bdef");
}

}  // namespace
}  // namespace battle_test

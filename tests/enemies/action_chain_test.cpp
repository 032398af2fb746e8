#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/ActionChain.h"

namespace {
using VelmorFW::EventDriven::Bind;

struct Mover {
  explicit Mover(std::string* l = nullptr) : log(l) {}
  std::string* log;
  ActionChain chain;
  virtual ~Mover() = default;
  virtual void BotMoveAction() { *log += "m"; }
  void Sway() { *log += "s"; }
  // Adds another entry while the chain runs: it runs from the next invocation.
  void Grow() {
    *log += "g";
    chain.Add(Bind<&Mover::Sway>(this));
  }
};
// Takes a later entry out while the chain runs: it still runs this time.
struct Dropper : Mover {
  using Mover::Mover;
  void Drop() {
    *log += "d";
    chain.Remove(Bind<&Mover::Sway>(this));
  }
};
// Empties the chain it runs in, then reads its own state, which the run must keep alive.
struct ClearingStep {
  ActionChain* chain;
  std::string* log;
  std::shared_ptr<const std::string> mark = std::make_shared<const std::string>("c");
  void operator()() const {
    chain->Clear();
    *log += *mark;
  }
};
struct Tank : Mover {
  void BotMoveAction() override { *log += "T"; }
};

TEST(ActionChainTest, DuplicatesRunTwiceAndRemoveTakesTheLastEqualEntry) {
  std::string log;
  Mover m{&log};
  m.chain.Add(Bind<&Mover::Sway>(&m));
  m.chain.Add(Bind<&Mover::BotMoveAction>(&m));
  m.chain.Add(Bind<&Mover::Sway>(&m));
  m.chain.Invoke();
  EXPECT_EQ(log, "sms");
  m.chain.Remove(Bind<&Mover::Sway>(&m));
  log.clear();
  m.chain.Invoke();
  EXPECT_EQ(log, "sm");
  Mover other{&log};
  m.chain.Remove(Bind<&Mover::Sway>(&other));  // another object's entry: nothing to remove
  EXPECT_EQ(m.chain.Count(), 2u);
}

TEST(ActionChainTest, ContainsMatchesTheOperationNameSoAnOverrideCounts) {
  std::string log;
  Tank t;
  t.log = &log;
  t.chain.Add(Bind<&Tank::BotMoveAction>(&t));
  EXPECT_TRUE(t.chain.Contains("BotMoveAction"));
  EXPECT_FALSE(t.chain.Contains("Sway"));
  t.chain.Invoke();
  EXPECT_EQ(log, "T");
  t.chain.Add(Bind<&Mover::BotMoveAction>(&t));
  EXPECT_EQ(t.chain.Count("BotMoveAction"), 2u);
}

TEST(ActionChainTest, InvokeRunsASnapshotAndClearEmpties) {
  std::string log;
  Mover m{&log};
  m.chain.Add(Bind<&Mover::Grow>(&m));
  m.chain.Invoke();
  EXPECT_EQ(log, "g");
  m.chain.Invoke();
  EXPECT_EQ(log, "ggs");
  m.chain.Clear();
  m.chain.Invoke();
  EXPECT_EQ(log, "ggs");
  EXPECT_TRUE(m.chain.Empty());
}
TEST(ActionChainTest, RemovalsDuringARunTakeEffectFromTheNextRun) {
  std::string log;
  Dropper m{&log};
  m.chain.Add(Bind<&Dropper::Drop>(&m));
  m.chain.Add(Bind<&Mover::Sway>(&m));
  m.chain.Invoke();
  EXPECT_EQ(log, "ds");
  m.chain.Invoke();
  EXPECT_EQ(log, "dsd");

  log.clear();
  m.chain.Clear();
  m.chain.Add(ActionChain::Action(ClearingStep{&m.chain, &log}));
  m.chain.Add(Bind<&Mover::Sway>(&m));
  const ActionChain copy = m.chain;  // a copy takes the entries
  m.chain.Invoke();
  EXPECT_EQ(log, "cs");
  EXPECT_TRUE(m.chain.Empty());
  EXPECT_EQ(copy.Count(), 2u);
}
}  // namespace

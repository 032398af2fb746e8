#include <gtest/gtest.h>

#include <string>

#include "battle/projectile/ActionChain.h"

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
}  // namespace

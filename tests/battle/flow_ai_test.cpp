// The AI state machine: every transition of the current state is asked in order, a later one
// overriding an earlier; the "stay" marker changes nothing; and an engagement's shot count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/flow/AIActions.h"
#include "battle/flow/StateController.h"

namespace battle_test {
namespace {

// What the actions did, in order (outlives the fixture: the engine's shutdown may still enter a
// state).
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Logging : public BotAction {
 public:
  explicit Logging(std::string name) : name_(std::move(name)) {}
  void Act(StateController&) override { Log().push_back("act " + name_); }
  void OnStartAction(StateController&) override { Log().push_back("start " + name_); }

 private:
  std::string name_;
};

class Answer : public Decision {
 public:
  explicit Answer(bool answer) : answer_(answer) {}
  bool Decide(StateController& c) override {
    c.CheckIfCountDownElapsed(100);  // a countdown of the state, so its timer is visible
    return answer_;
  }

 private:
  bool answer_;
};

class StateMachineTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Log().clear();
    graph = std::make_shared<StateGraph>();
    a = graph->Add("A");
    b = graph->Add("B");
    c = graph->Add("C");
    remain = graph->Add("Remain");
    graph->firstState = a;
    graph->remainState = remain;
    for (State* s : {a, b, c}) s->actions = {std::make_shared<Logging>(s->Name())};
    controller = GameObject::Create("Bot")->AddComponent<StateController>();
    controller->UseGraph(graph);
    controller->aiActive = true;
  }
  const std::vector<std::string>& log = Log();
  std::shared_ptr<StateGraph> graph;
  State *a, *b, *c, *remain;
  Ref<StateController> controller;
};

TEST_F(StateMachineTest, ALaterTransitionOverridesAnEarlierOneInTheSameFrame) {
  a->transitions = {{std::make_shared<Answer>(true), b, remain}, {std::make_shared<Answer>(false), remain, c}};
  controller->DoUpdate();
  EXPECT_EQ(controller->currentState, c);
  EXPECT_EQ(log, (std::vector<std::string>{"act A", "start B", "start C"}));
  EXPECT_EQ(controller->stateTimeElapsed, 0);  // zeroed by the last change
}

TEST_F(StateMachineTest, StayingKeepsTheTimerAndReenteringRestartsIt) {
  a->transitions = {{std::make_shared<Answer>(false), b, remain}};
  engine.Step();
  controller->DoUpdate();
  controller->DoUpdate();
  EXPECT_EQ(controller->currentState, a);
  EXPECT_FLOAT_EQ(controller->stateTimeElapsed, 2 * Time::DeltaTime());
  a->transitions = {{std::make_shared<Answer>(true), a, remain}};
  controller->DoUpdate();
  EXPECT_EQ(controller->stateTimeElapsed, 0);
  EXPECT_EQ(log.back(), "start A");
  controller->aiActive = false;
  controller->DoUpdate();
  EXPECT_EQ(log.back(), "start A");  // nothing runs while the AI is off
}

TEST(ShotCountTest, AnEngagementsMagazine) {
  struct {
    float duration, rate;
    int kind, lo, hi;
  } cases[] = {{2, 0.5f, 0, 1, 3}, {5, 1, 4, 5, 5},    {3, 0.5f, 1, 6, 6},
               {1, 1, 0, 1, 1},    {0.5f, 1, 0, 1, 1}, {2, 0, 0, 0, 0}};
  for (auto c : cases)
    for (int draw = 0; draw < 20; ++draw) {
      int n = ShotCount(c.duration, c.rate, c.kind);
      EXPECT_GE(n, c.lo) << c.duration << "/" << c.rate << " kind " << c.kind;
      EXPECT_LE(n, c.hi) << c.duration << "/" << c.rate << " kind " << c.kind;
    }
}

}  // namespace
}  // namespace battle_test

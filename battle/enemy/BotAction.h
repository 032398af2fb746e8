#pragma once
// The AI state machine's assets: states, transitions, decisions and actions. Assets are shared by
// every bot whose states refer to them and keep no per-bot data (PatrolStopDecision excepted);
// what a bot remembers lives in its StateController.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

class StateController;
class State;

// Base of the AI's actions.
class BotAction {
 public:
  virtual ~BotAction() = default;
  virtual void Act(StateController& controller) = 0;
  virtual void OnStartAction(StateController& controller) = 0;
};

class Decision {
 public:
  virtual ~Decision() = default;
  virtual bool Decide(StateController& controller) = 0;
};

struct Transition {
  std::shared_ptr<Decision> decision;
  State* trueState = nullptr;
  State* falseState = nullptr;
};

class State {
 public:
  explicit State(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  std::vector<std::shared_ptr<BotAction>> actions;
  std::vector<Transition> transitions;
  Color sceneGizmoColor = Color::Gray();

  void OnEnterState(StateController& controller);
  void DoActions(StateController& controller);
  void CheckTransitions(StateController& controller);
  void UpdateState(StateController& controller, bool isCheckState);

 private:
  std::string name_;
};

// One set of states with its first state and the "stay" marker, built in code per model family
// and shared by the bots of that family. The graph keeps its assets alive.
struct StateGraph {
  std::vector<std::unique_ptr<State>> states;
  State* firstState = nullptr;
  State* remainState = nullptr;
  State* Add(std::string name) {
    states.push_back(std::make_unique<State>(std::move(name)));
    return states.back().get();
  }
  // The state of that name, or null.
  State* Find(const std::string& name) const;
};

#pragma once
// The AI's actions and decisions. They are shared assets with no fields: every bot's memory
// lives in its StateController.
#include "battle/enemy/BotAction.h"

class AttackAction : public BotAction {
 public:
  void Act(StateController& controller) override;
  void OnStartAction(StateController& controller) override;
};

class CounterAction : public BotAction {
 public:
  void Act(StateController& controller) override;
  void OnStartAction(StateController& controller) override;
};

class FindAction : public BotAction {
 public:
  void Act(StateController&) override {}
  void OnStartAction(StateController&) override {}
  void Find(StateController& controller);
  void ModeConfig() {}
};

class FleeAction : public BotAction {
 public:
  void Act(StateController& controller) override;
  void OnStartAction(StateController&) override {}
};

class PatrolAction : public BotAction {
 public:
  void Act(StateController&) override {}
  void OnStartAction(StateController& controller) override;
};

class SurpriseAction : public BotAction {
 public:
  void Act(StateController& controller) override;
  void OnStartAction(StateController& controller) override;
};

class AttackLostTargetDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class AttackTimeoutDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class CounterRotateDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class FindTimeoutDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class FleeStopDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class IsThreatenedDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};
class SurpriseDecision : public Decision {
 public:
  bool Decide(StateController& controller) override;
};

// The shot count of one engagement: duration / rate truncated; a rifleman (kind 0) draws from 1 up
// to but not including it, and fires once when it is 1 or less. A rate that is 0, or a quotient
// that is not finite, gives no shots.
int ShotCount(float duration, float rate, int kindType);

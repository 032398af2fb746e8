#pragma once
// The salvo of a vehicle's gun: a wait before the first shot, a number of shots with a delay
// between them (none after the last), a wait after the salvo, then the finishing step (return the
// turret, drive on). A salvo fires at least `leastShots` shots, one unless the kind says otherwise:
// most kinds' turns that the statistics would give no shots (an attack rate of 0 or a duration
// shorter than the rate) still fire once. A salvo of no shots still waits and finishes.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"
#include "framework/Delegate.h"

struct SalvoPlan {
  float preWait = 0;
  int shots = 1;
  float betweenShots = 0;
  float postWait = 0;
  int leastShots = 1;

  // Shots of a turn of `attackDuration` seconds at one shot per `attackRate` seconds: at least one,
  // and one when the rate is not positive (a division by it would be infinite).
  static int ShotsPerTurn(float attackDuration, float attackRate);
};

// Runs the salvo on `owner`'s tasks: shot(i) for i = 0 .. shots - 1, then finished.
Routine SalvoTask(SalvoPlan plan, VelmorFW::EventDriven::Delegate<void(int)> shot, ActionChain::Action finished);

#pragma once
// What every way into the program's menus stands up before the menus boot, and keeps for as long
// as the holder lives: the program's screens and scenes registered, online an object that ticks
// the run's realtime hub in this engine's frames, the headless device's ads manager and the
// battle's client. The main job's start-up, its road into battle, the main menu after a battle and
// --ui each make one, so the four cannot drift apart. Make it once the run's engine is up (its
// objects live in that engine) and before Boot(), whose router links the ads manager's dialogs
// when it starts.
#include "app/HeadlessAds.h"
#include "app/OnlineHub.h"
#include "engine/core/Object.h"

class ProgramMenus {
 public:
  enum class Way {
    // The menus the driver steps: the battle's client lives from the first scene on, since the
    // menus choose the stage through it.
    Menus,
    // The main job's start-up: its menus choose no stage, so the battle's client waits for the
    // battle that makes it.
    StartUp,
  };

  // `hub` is the run's, and outlives this holder.
  ProgramMenus(const OnlineHub& hub, Way way);
  ~ProgramMenus();
  ProgramMenus(const ProgramMenus&) = delete;
  ProgramMenus& operator=(const ProgramMenus&) = delete;

 private:
  Ref<GameObject> hubTicker_;
  HeadlessAds ads_;
};

#pragma once
// What every way into the program's menus stands up before the menus boot, and keeps for as long
// as the holder lives: the program's screens and scenes registered, online the realtime hub, the
// headless device's ads manager and the battle's client. The main job's start-up, its road into
// battle, the main menu after a battle and --ui each make one, so the four cannot drift apart.
// Make it once the run's engine is up (its objects live in that engine) and before Boot(), whose
// router links the ads manager's dialogs when it starts.
#include <string>

#include "app/HeadlessAds.h"
#include "app/OnlineHub.h"

class ProgramMenus {
 public:
  enum class Way {
    // The menus the driver steps: an object ticks the hub in every frame, and the battle's client
    // lives from the first scene on, since the menus choose the stage through it.
    Menus,
    // The main job's start-up, whose own loop steps the frames and ticks the hub (TickHub) only
    // while the start-up runs: the tutorial battle that may follow plays on the same engine while
    // the hub still stands, and its frames leave the hub alone. The start-up's menus choose no
    // stage, so the battle's client waits for the battle that makes it.
    StartUp,
  };

  ProgramMenus(const std::string& server, Way way);
  ProgramMenus(const ProgramMenus&) = delete;
  ProgramMenus& operator=(const ProgramMenus&) = delete;

  // The start-up's tick of the hub after each of its frames; nothing offline.
  void TickHub() { hub_.Tick(); }

 private:
  OnlineHub hub_;
  HeadlessAds ads_;
};

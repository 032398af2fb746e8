#pragma once
// The main job's battle, played through the menus as a player reaches it: the main menu, its
// battle panel's campaign map entry, the campaign map on the account's next stage, Play and its
// checks, the map loading, the battle, the end screen, and back through the router to the main
// menu. One line per screen passed.
#include <ostream>
#include <string>

#include "battle/scene/HeadlessBattle.h"

class MenuDriver;
class OnlineHub;

struct MenuRoad {
  struct Options {
    std::string packagedDir, dataDir, server;
    // The run's realtime hub (an empty one offline), which the road's menus and battle hear; it
    // outlives the road.
    const OnlineHub* hub = nullptr;
    // The battle's own choices (seed, files, pictures); its map and mode come from the road.
    HeadlessBattle::Options battle;
    // A bound on the game seconds each screen may take to give way to the next.
    float screenSeconds = 120;
  };
  struct Outcome {
    HeadlessBattle::Outcome battle;
    bool battlePlayed = false;
    bool backInMenu = false;
    // Play found the account out of energy: the road showed the energy offer and went back.
    bool outOfEnergy = false;
    std::string error;  // where the road stopped, in words
  };
  // Main loop; the account is loaded in the data folder and no other engine runs.
  static Outcome Play(const Options& options, std::ostream& out);
  // The rest of the road once the menus have opened the map loading: the stage's scene loaded, the
  // battle the menus handed the battle client, its end screen and back to the menus. Fills
  // `outcome`; main loop, on the driver the menus run on.
  static void FromMapLoading(MenuDriver& driver, const Options& options, std::ostream& out, Outcome& outcome);
};

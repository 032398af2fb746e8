#pragma once
// One main-mode battle played headless on the frame clock, as fast as the machine allows: the
// account's (or the chosen) map is loaded, the rounds run to the result, and the run writes what
// it saw into a folder: result.json (rounds, kills by kind, stars, the request and the answer)
// trace.jsonl (the battle trace) and a top-down picture at each round end (round-K.png) and at a
// chosen second (at-T.png). It prints a line per round and a summary.
//
// Until the player's rig is in the battle, the gunner is a stand-in that fires at the nearest
// live enemy at a fixed pace through the bots' damage entry, where the rig's hits land.
// Main loop only; the engine, the configuration and the account are the caller's.
#include <cstdint>
#include <ostream>
#include <string>

class HeadlessBattle {
 public:
  struct Options {
    std::string map;            // empty: the account's map
    std::string mode = "main";  // main, rank or boss
    uint64_t seed = 1;
    std::string outDir;         // empty: nothing is written
    float limitSeconds = 1800;  // game time after which the run stops
    float firePace = 1.0f;      // seconds between the gunner's kills
    float pictureAt = -1;       // game second of one more picture (negative: none)
    int pictureSize = 1024;
  };
  struct Outcome {
    bool won = false;
    bool sent = false;
    int32_t rounds = 0, roundCount = 0, stars = 0, cash = 0, exp = 0;
    std::string error;  // a battle that could not start, in words
  };
  // Exit status of the battle command: 0 won, 1 lost or stopped.
  static int ExitStatus(const Outcome& outcome) { return outcome.won && outcome.sent ? 0 : 1; }

  static Outcome Play(const Options& options, std::ostream& out);
};

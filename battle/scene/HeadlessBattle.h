#pragma once
// One main-mode battle (a campaign stage, a rank stage, a weapon trial or a boss) played headless
// on the frame clock, as fast as the machine allows: the account's (or the chosen) map is loaded,
// the rounds run to the result, and the run writes what it saw into a folder: result.json (rounds,
// kills by kind, stars, the request and the answer) trace.jsonl (the battle trace), a top-down
// picture at each round end (round-K.png) and at a chosen second (at-T.png), and the battle screen
// with each OK dialog that stops the battle, before the run answers it (dialog-N.png). It prints a
// line per round and a summary.
//
// An account in the tutorial plays the tutorial battle: its lessons pause the game and wait for
// presses, which a scripted pupil gives through the battle screen's buttons.
//
// The player is the rig the battle stands at the gun position, with the account's equipped
// weapons, and a scripted gunner on it that aims at the nearest live enemy and fires the rig's
// weapon through real rays. Main loop only; the engine, the configuration and the account are
// the caller's.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

class HeadlessBattle {
 public:
  struct Options {
    std::string map;  // empty: the account's map
    // main, rank, trial (the weapon trial), boss or tutorial (an account in the tutorial)
    std::string mode = "main";
    // Plays the stage and level the battle client holds, as the menus handed them over (the map
    // then is that level's), in the mode the menus chose with it; otherwise the stage comes from
    // the account's progress in the mode.
    bool stageFromClient = false;
    int32_t turret = 0;  // the turret manned (0: the account's equipped one)
    // The battle's random source. None: the number of the battle on the data folder (its count of
    // the battles begun there, this one included), so that a retry is a new battle while a run on
    // a fresh folder plays the same battles again. Every battle begun counts, a chosen seed's too.
    std::optional<uint64_t> seed = 1;
    std::string outDir;  // empty: nothing is written
    // A folder outDir lies in that no write may lead out of, through a link neither (empty:
    // outDir itself).
    std::string outWithin;
    float limitSeconds = 1800;  // seconds of the battle after which the run stops
    float pictureAt = -1;       // second of the battle for one more picture (negative: none)
    int pictureSize = 1024;
    // With outDir: a picture of the game-over screen once its buttons are up, and its legibility
    // check. Waiting for the buttons plays seconds of game time past the battle's end.
    bool gameOverPicture = false;
    // The battle paused this long (counted in frames: the battle clock stands meanwhile) with
    // nothing in the run to answer the pause stops the run: a tutorial's lesson waiting for a press
    // the pupil cannot give, or any other pause (a dialog or panel the run does not press).
    float pausedLimitSeconds = 60;
    // A battle in which nothing happens this long (no enemy comes or falls, no shot takes health
    // off anyone) cannot go on: the run stops it and says why.
    float standstillSeconds = 120;
    // The account's own battle, started without the menus (the battle command): a due level-up
    // is claimed, the stage must be open to the account and its energy held, and a choice above
    // that takes the battle outside the account's rules (the map, the turret, the mode of a
    // stage not open to the account) is said.
    bool accountRules = false;
    // A game server is the account's home: a result the device's database answered in its place
    // waits in the call queue for it. Offline the device's database is the account's home.
    bool online = false;
  };
  struct Outcome {
    bool won = false;
    bool sent = false;
    int32_t rounds = 0, roundCount = 0, stars = 0, cash = 0, exp = 0;
    int32_t tutorialTasks = 0;  // checklist tasks ticked in a tutorial battle
    // A dialog answered after the battle's end took the player out of its scene (another
    // device's sign-in signs this one out and loads the menus).
    bool left = false;
    // Another device's sign-in signed this device out during the battle or on its end screen.
    bool signedOut = false;
    // A result went out (to the server or the device's database), taken or not.
    bool resultSent = false;
    std::string error;  // a battle that could not start or go on, in words
  };
  // Exit status of the battle command: 0 won, 1 lost or stopped.
  static int ExitStatus(const Outcome& outcome) { return outcome.won && outcome.sent ? 0 : 1; }

  static Outcome Play(const Options& options, std::ostream& out);
  // The same battle in two steps. Begin does what comes before the battle's scene: the stage and
  // mode, the loadout, the seed and the folder; its lines are printed, and the battle's seed and
  // trace wait for the map scene built next, which the caller may bring in itself (the map
  // loading). Play plays the battle begun on that scene (building it first when nothing has); a
  // battle that could not begin gives its outcome at once.
  struct Begun;
  static std::shared_ptr<Begun> Begin(const Options& options, std::ostream& out);
  static Outcome Play(const std::shared_ptr<Begun>& begun, std::ostream& out);
  // The name of a main-mode battle's mode (ModeType 6, 8, 11, 12, 13) as Options::mode takes it;
  // "" for any other.
  static std::string ModeName(int32_t modeType);
};

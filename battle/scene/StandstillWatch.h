#pragma once
// Tells a battle that cannot go on: one in which, for a stretch of game time, no enemy came or
// fell, no shot took health off an enemy or off the player and no round began. Such a battle
// stands still until its time cap (enemies placed where none reaches the gun and the gun reaches
// none, a round waiting for a kind that never comes); the headless battle ends it with the words
// of Look instead. Main loop only; it reads the running battle's bot manager, main mode and player.
#include <cstdint>
#include <string>

class StandstillWatch {
 public:
  explicit StandstillWatch(float seconds) : seconds_(seconds) {}

  // Looks at the battle (at most once a second of game time `now`): empty while something
  // happens, else why the battle cannot go on.
  std::string Look(float now);

 private:
  struct Print {
    int64_t kills = 0, bots = 0, botHealth = 0;
    int32_t playerHealth = 0, round = 0;
    bool operator==(const Print&) const = default;
  };
  static Print Take();
  static std::string Why(float seconds);

  float seconds_;
  float looked_ = -1, since_ = 0;
  Print last_;
};

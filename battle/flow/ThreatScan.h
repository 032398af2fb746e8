#pragma once
// The bot manager's answer to the player's shots: the armed bots whose muzzles lie close to a
// shot's line are alarmed (BotManager::ThreatenBot). A shot of several pellets asks once per
// pellet. While a shot lasts the engine neither destroys nor frees anything (that happens between
// the frame's steps), so the liveness of every bot and of its AI, shooter and muzzle is checked
// once, at the shot's first pellet, into a dense list; the later pellets re-read only what plain
// code may change meanwhile: the manager's list of bots, the links between a bot and its muzzle,
// and the muzzle's pose, whose change stamps tell when its position must be worked out again.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class EnemyShooter;
class StateController;

class ThreatScan {
 public:
  // Alarms, among `bots`, every armed bot other than `shootFrom`'s own whose muzzle is at least 1
  // unit from `shootFrom` and under `half` degrees off the line towards `shootPoint`.
  void Threaten(const std::vector<Ref<BotNetwork>>& bots, const Ref<Transform>& shootFrom, Vector3 shootPoint,
                float half);
  // A shot's pellets share the list between BeginShot and EndShot (shots may nest); outside a
  // shot every call checks every bot afresh.
  void BeginShot() { ++shots_; }
  void EndShot();

 private:
  // How far down the links from a bot to its muzzle the live objects reach.
  enum Reach : uint8_t { kNone, kBot, kAi, kShooter, kArmed };
  struct Entry {
    const BotNetwork* bot = nullptr;  // the list's object, for telling the list unchanged
    StateController* ai = nullptr;
    EnemyShooter* shooter = nullptr;
    const Transform* muzzle = nullptr;
    const Transform* self = nullptr;  // the bot's own node
    Vector3 at;                       // the muzzle's world position, true at `stamp`
    uint64_t stamp = 0;
    Reach reach = kNone;
  };
  // Checks the entries [first, last) of `bots` afresh, one link at a time over all of them, so
  // that the reads of different bots overlap.
  void Check(const std::vector<Ref<BotNetwork>>& bots, size_t first, size_t last);
  // The links of a bot that plain code may have pointed elsewhere since its check.
  static bool Relinked(const Entry& e);
  // The muzzle's position now.
  static Vector3 MuzzleNow(Entry& e, uint64_t now);
  bool Lists(const std::vector<Ref<BotNetwork>>& bots) const;
  std::vector<Entry> entries_;
  int shots_ = 0;
  bool checked_ = false;
};

#pragma once
// The bot manager's answer to the player's shots: the armed bots whose muzzles lie close to a
// shot's line are alarmed (BotManager::ThreatenBot). A shot of several pellets asks once per
// pellet. While a shot lasts the engine neither destroys nor frees anything (that happens between
// the frame's steps), so the liveness of every bot and of its AI, shooter and muzzle is checked
// once, at the shot's first pellet, into a dense list; the later pellets re-read only what plain
// code may change meanwhile: the manager's list of bots, the links between a bot and its muzzle
// (only once the count of link writes has moved, see BotLink), and the muzzle's pose, whose
// change stamps tell when its position must be worked out again. Writes that went only to lone
// transforms (the pellets' own tracers) move no parented muzzle, so they leave the muzzles unasked.
// The same light look serves a later shot while the engine's departures stamp has not moved since
// the last full check: nothing was destroyed or freed meanwhile, so what that check found alive
// still is. Enabling and disabling do not matter: the check reads liveness, not activity.
// While neither the muzzles nor the shooter move, the offsets from the shooter to the muzzles
// are kept too, and a pellet only measures them against its own line.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/flow/VersionedList.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class EnemyShooter;
class StateController;

class ThreatScan {
 public:
  // Alarms, among `bots`, every armed bot other than `shootFrom`'s own whose muzzle is at least 1
  // unit from `shootFrom` and under `half` degrees off the line towards `shootPoint`.
  void Threaten(const VersionedList<Ref<BotNetwork>>& bots, const Ref<Transform>& shootFrom, Vector3 shootPoint,
                float half);
  // A shot's pellets share the list between BeginShot and EndShot (shots may nest); a call
  // outside a shot, or a shot's first pellet, keeps the last full check only while the departures
  // stamp has not moved since it.
  void BeginShot() { ++shots_; }
  void EndShot();
  // The angle limit a shot's first pellet read from the configuration, kept for its later
  // pellets: false outside a shot or before it was kept.
  bool ShotAngle(float& half) const {
    if (!angleKept_) return false;
    half = shotHalf_;
    return true;
  }
  void KeepShotAngle(float half) {
    if (shots_ == 0) return;
    shotHalf_ = half;
    angleKept_ = true;
  }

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
  // Brings the muzzle's position up to date; true when it had to be asked again.
  static bool MuzzleNow(Entry& e, uint64_t now);
  // A later pellet of the shot: false when the manager's list is no longer the checked one (a list
  // still at the version it was found equal at is, without a look at its entries); else the
  // entries whose links were pointed elsewhere are checked again and the muzzles whose chain was
  // written since their stamp are asked for their position.
  bool Recheck(const VersionedList<Ref<BotNetwork>>& bots);
  // The armed bots as seen from `aimFrom_`, apart from the shooter's own and those nearer than 1:
  // the offsets to their muzzles in both precisions and their squared lengths, by bot.
  struct Aims {
    std::vector<float> ux, uy, uz;  // the unit offsets, for a coarse first look
    std::vector<double> dx, dy, dz, sqr;
    std::vector<Vector3> d;
    std::vector<uint32_t> entry;
    size_t count = 0;
  };
  void Aim(const Transform* self, Vector3 from);
  std::vector<Entry> entries_;
  std::vector<const BotNetwork*> listed_;  // the entries' bots, densely, for telling the list unchanged
  uint64_t listVersion_ = 0;               // the list's version when it last matched `listed_`
  uint64_t links_ = 0;                     // the bot links' version the entries' links were read at
  Aims aims_;
  std::vector<int32_t> coarse_;  // per aim: not clearly off the pellet's line
  std::vector<uint32_t> near_;   // the aims near the pellet's line, for the exact angle
  const Transform* aimSelf_ = nullptr;
  Vector3 aimFrom_;
  bool aimed_ = false;       // aims_ holds the entries' offsets from aimSelf_ at aimFrom_
  uint64_t seen_ = 0;        // the change counter when the entries' positions were last brought up to date
  uint64_t lone_ = 0;        // the count of lone transforms' pose writes at `seen_`
  bool rootMuzzle_ = false;  // some armed entry's muzzle may be a root, which a lone write can move
  int shots_ = 0;
  float shotHalf_ = 0;
  bool angleKept_ = false;
  double rejectBelow_ = 0;  // a little under the cosine of the limit whose bits are `cosOf_`
  uint32_t cosOf_ = 0;
  bool cosKept_ = false;
  bool checked_ = false;   // inside a shot, after its first pellet
  bool kept_ = false;      // the entries came from a full check taken at `activity_`
  uint64_t activity_ = 0;  // the departures stamp at the last full check
};

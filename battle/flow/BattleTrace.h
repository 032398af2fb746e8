#pragma once
// The battle trace: one JSON object per line for each event of a battle, the tests' oracle and
// the source of battle pictures. Every line starts with the game time since the trace started
// ("t", seconds, scaled) and the event name ("ev"):
//   spawn   id, kind, stat, p (position), yaw, house
//   path    id, dest, status ("complete", "partial", "invalid"), corners (at a new destination)
//   shot    by ("player" or "bot"), id (the shooter; 0 for the player), from, to
//   hit     id (the target), zone, damage, health (left), by
//   kill    id, kind, by ("player", "bot", "explosion")
//   hide    id
//   reuse   id, kind, p
//   damage  id (the bot that caused it), amount, health (the player's, left)
//   round   round, state ("start", "clear", "end")
//   aim     on (the player's aim, zoomed in or out), fov (the weapon view's field of view it eases to)
//   sound   op (the weapon model's animation event), clip (the sound it played)
//   pos     bots: [[id, x, y, z], ...] for every tracked object, every 0.25 s of game time
// and, from the battle command when its map has loaded, for its pictures:
//   box     kind ("ground", "border", "tower", "cover", "building", "obstacle"), p, size, yaw
//   navpoly corners (one walkable polygon of the navigation mesh)
// Numbers are written with three decimals (never "-0.000"), keys in a fixed order, so two runs
// of one seed give the same bytes. Main loop only.
//
// Off by default; while off every call is one test of a flag. A new event is written the same
// way: if (BattleTrace::On()) BattleTrace::Emit(BattleTrace::Line("name").Int("id", id));
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "engine/math/Math.h"

class Transform;

// Where the lines go.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(std::string_view line) = 0;
  virtual void Flush() {}
};

// Lines kept in memory (tests).
class MemoryTraceSink : public TraceSink {
 public:
  void Write(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Lines appended to a file, one per line.
class FileTraceSink : public TraceSink {
 public:
  // IOError when the file cannot be created.
  explicit FileTraceSink(const std::string& path);
  ~FileTraceSink() override;
  void Write(std::string_view line) override;
  // IOError when the writes did not reach the file.
  void Flush() override;

 private:
  struct File;
  std::unique_ptr<File> file_;
};

class BattleTrace {
 public:
  static constexpr float kSampleInterval = 0.25f;

  // One line under construction.
  class Line {
   public:
    explicit Line(std::string_view event);
    Line& Int(std::string_view key, int64_t value);
    Line& Num(std::string_view key, double value);
    Line& Bool(std::string_view key, bool value);
    Line& Text(std::string_view key, std::string_view value);
    Line& Point(std::string_view key, Vector3 value);
    Line& Points(std::string_view key, const std::vector<Vector3>& values);

   private:
    friend class BattleTrace;
    void Key(std::string_view key);
    std::string text_;  // the members after "t"
  };

  // Starts a trace at the current game time (a running one is stopped first); position samples
  // are taken in the engine's frames from now on. InvalidOperationError without a running engine.
  static void Start(std::shared_ptr<TraceSink> sink);
  // Starts a trace whose times count from the game time `origin` (a time already passed: the
  // trace of a battle opened as its scene is built counts from when the battle began).
  static void Start(std::shared_ptr<TraceSink> sink, double origin);
  // Flushes and stops; nothing when off.
  static void Stop();
  static bool On() { return on_; }

  // model: the enemy template the bot was built from ("enemy_rifleman").
  static void Spawn(int id, int kind, int statId, std::string_view model, Vector3 position, float yaw, int house) {
    if (on_) SpawnOn(id, kind, statId, model, position, yaw, house);
  }
  static void Path(int id, Vector3 destination, std::string_view status, const std::vector<Vector3>& corners) {
    if (on_) PathOn(id, destination, status, corners);
  }
  // outcome: what the shot ended on ("head", "body", "weak", "wall", "miss"); empty: not told.
  static void Shot(bool byPlayer, int shooterId, Vector3 from, Vector3 to, std::string_view outcome = {}) {
    if (on_) ShotOn(byPlayer, shooterId, from, to, outcome);
  }
  static void Hit(int targetId, std::string_view zone, int damage, int health, std::string_view by) {
    if (on_) HitOn(targetId, zone, damage, health, by);
  }
  static void Kill(int id, int kind, std::string_view by) {
    if (on_) KillOn(id, kind, by);
  }
  static void Hide(int id) {
    if (on_) Emit(Line("hide").Int("id", id));
  }
  // A pooled bot placed again: a new life, so its line names the statistics and the template as
  // a spawn's does.
  static void Reuse(int id, int kind, int statId, std::string_view model, Vector3 position) {
    if (on_) ReuseOn(id, kind, statId, model, position);
  }
  static void PlayerDamage(int botId, int amount, int health) {
    if (on_) PlayerDamageOn(botId, amount, health);
  }
  static void Round(int round, std::string_view state) {
    if (on_) RoundOn(round, state);
  }
  // Objects whose position is sampled, by id (a new transform replaces the old one).
  static void Track(int id, const Ref<Transform>& transform);
  static void Untrack(int id);

  // Writes a line stamped with the game time; nothing when off.
  static void Emit(const Line& line);

 private:
  static void SpawnOn(int id, int kind, int statId, std::string_view model, Vector3 position, float yaw, int house);
  static void PathOn(int id, Vector3 destination, std::string_view status, const std::vector<Vector3>& corners);
  static void ShotOn(bool byPlayer, int shooterId, Vector3 from, Vector3 to, std::string_view outcome);
  static void HitOn(int targetId, std::string_view zone, int damage, int health, std::string_view by);
  static void KillOn(int id, int kind, std::string_view by);
  static void ReuseOn(int id, int kind, int statId, std::string_view model, Vector3 position);
  static void PlayerDamageOn(int botId, int amount, int health);
  static void RoundOn(int round, std::string_view state);
  static void SampleFrame();

  static inline bool on_ = false;
};

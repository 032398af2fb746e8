/*
 * Turns battle events into JSON lines and passes them to one sink while a trace is on. Each event
 * builds a Line, and Emit puts the elapsed time in front, closes the object and writes it. Sink,
 * time origin, tracked transforms and frame hook live in one shared state that Start fills and
 * Stop clears, so only one trace runs at a time. Between Start and Stop the frame hook calls
 * SampleFrame, which sends positions through the same Emit.
 */
#include "battle/flow/BattleTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <utility>

#include "base/Errors.h"
#include "engine/loop/Engine.h"

namespace {

// start is an absolute game time, while nextSample counts from start; mixing the two would
// misplace the samples.
struct TraceState {
  std::shared_ptr<TraceSink> sink;
  double start = 0;
  double nextSample = 0;
  // Kept sorted, because Track searches it by halves and the samples list the bots in this order.
  std::vector<std::pair<int, Ref<Transform>>> tracked;  // by id
  // Remembered so that Stop removes the hook only from the engine that issued its number.
  Engine* engine = nullptr;
  int hook = -1;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// Three decimals, the same bytes on every run and machine; no "-0.000", non-finite as null.
void AppendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  // to_chars ignores the locale, so the decimal point is a dot everywhere.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string_view text(buf, ec == std::errc() ? static_cast<size_t>(end - buf) : 0);
  // A small negative such as -0.0004 rounds to this text; folding it makes it equal to what 0.0004
  // gives.
  if (text == "-0.000") text = "0.000";
  out += text;
}

void AppendString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendPoint(std::string& out, Vector3 v) {
  out += '[';
  AppendNumber(out, v.x);
  out += ',';
  AppendNumber(out, v.y);
  out += ',';
  AppendNumber(out, v.z);
  out += ']';
}

double Now() { return Time::TimeSinceStartAsDouble(); }

}  // namespace

// ---- sinks ----

struct FileTraceSink::File {
  std::ofstream out;
  std::string path;
};

FileTraceSink::FileTraceSink(const std::string& path) : file_(std::make_unique<File>()) {
  file_->path = path;
  // Binary mode keeps the line end one byte on every platform, and trunc drops what an earlier
  // trace left at this path.
  file_->out.open(path, std::ios::binary | std::ios::trunc);
  if (!file_->out) throw IOError("cannot create the trace file " + path);
}

// Defined here because unique_ptr needs the complete File type to delete it.
FileTraceSink::~FileTraceSink() = default;

void FileTraceSink::Write(std::string_view line) {
  file_->out.write(line.data(), static_cast<std::streamsize>(line.size()));
  file_->out.put('\n');
}

void FileTraceSink::Flush() {
  file_->out.flush();
  // A stream's error state persists, so a failure in an earlier Write, which checks nothing,
  // surfaces here.
  if (!file_->out) throw IOError("cannot write the trace file " + file_->path);
}

// ---- lines ----

BattleTrace::Line::Line(std::string_view event) {
  // The text has no braces and no leading comma, since Emit supplies both; each later key brings
  // its own comma, so the event has to come first.
  text_ = "\"ev\":";
  AppendString(text_, event);
}

void BattleTrace::Line::Key(std::string_view key) {
  text_ += ',';
  AppendString(text_, key);
  text_ += ':';
}

BattleTrace::Line& BattleTrace::Line::Int(std::string_view key, int64_t value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

BattleTrace::Line& BattleTrace::Line::Num(std::string_view key, double value) {
  Key(key);
  AppendNumber(text_, value);
  return *this;
}

BattleTrace::Line& BattleTrace::Line::Bool(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

BattleTrace::Line& BattleTrace::Line::Text(std::string_view key, std::string_view value) {
  Key(key);
  AppendString(text_, value);
  return *this;
}

BattleTrace::Line& BattleTrace::Line::Point(std::string_view key, Vector3 value) {
  Key(key);
  AppendPoint(text_, value);
  return *this;
}

BattleTrace::Line& BattleTrace::Line::Points(std::string_view key, const std::vector<Vector3>& values) {
  Key(key);
  text_ += '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text_ += ',';
    AppendPoint(text_, values[i]);
  }
  text_ += ']';
  return *this;
}

// ---- the recorder ----

void BattleTrace::Start(std::shared_ptr<TraceSink> sink) {
  if (!sink) throw ArgumentNullError("sink");
  Start(std::move(sink), Now());
}

void BattleTrace::Start(std::shared_ptr<TraceSink> sink, double origin) {
  if (!sink) throw ArgumentNullError("sink");
  // Flushes the running trace before its state is overwritten; if that flush throws, the new trace
  // does not start.
  Stop();
  TraceState& s = State();
  // Fetched before the state is filled, so without a running engine the error leaves the trace
  // off.
  Engine& engine = Engine::Current();
  s.sink = std::move(sink);
  s.start = origin;
  // With an origin 1 s in the past, the first sampled frame is already due, and the grid carries
  // on from there.
  s.nextSample = kSampleInterval;
  s.tracked.clear();
  s.engine = &engine;
  s.hook = engine.AddFrameHook(FrameStep::UI, &BattleTrace::SampleFrame);
  on_ = true;
}

void BattleTrace::Stop() {
  if (!on_) return;
  TraceState& s = State();
  // Cleared before the flush, so the trace is off even if the flush throws.
  on_ = false;
  // The engine may have gone or been replaced since Start, and the hook number means nothing to
  // another one.
  if (s.hook >= 0 && Engine::Exists() && &Engine::Current() == s.engine) s.engine->RemoveFrameHook(s.hook);
  s.hook = -1;
  s.engine = nullptr;
  s.tracked.clear();
  // Moved out of the state so that the sink is released even when its flush fails.
  std::shared_ptr<TraceSink> sink = std::move(s.sink);
  sink->Flush();
}

void BattleTrace::Emit(const Line& line) {
  if (!on_) return;
  TraceState& s = State();
  // A finished line reads like {"t":1.250,"ev":"hide","id":7}.
  std::string out = "{\"t\":";
  AppendNumber(out, Now() - s.start);
  out += ',';
  out += line.text_;
  out += '}';
  s.sink->Write(out);
}

void BattleTrace::Track(int id, const Ref<Transform>& transform) {
  if (!on_) return;
  auto& tracked = State().tracked;
  // Finds the first entry whose id is not below this one, which is either the entry to replace or
  // the place that keeps the list sorted.
  auto it = std::lower_bound(tracked.begin(), tracked.end(), id, [](const auto& e, int key) { return e.first < key; });
  if (it != tracked.end() && it->first == id)
    it->second = transform;
  else
    tracked.insert(it, {id, transform});
}

void BattleTrace::Untrack(int id) {
  if (!on_) return;
  auto& tracked = State().tracked;
  tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [id](const auto& e) { return e.first == id; }),
                tracked.end());
}

void BattleTrace::SampleFrame() {
  if (!on_) return;
  TraceState& s = State();
  const double elapsed = Now() - s.start;
  // The small tolerance stops rounding in the clock from delaying a sample by a whole frame. A
  // frame at 0.60 s with a sample due at 0.25 writes one line, and the next is due at 0.75.
  if (elapsed + 1e-6 < s.nextSample) return;
  // One sample however many intervals a long frame covered; the next falls on the grid.
  s.nextSample = (std::floor((elapsed + 1e-6) / kSampleInterval) + 1) * kSampleInterval;
  Line line("pos");
  line.Key("bots");
  line.text_ += '[';
  bool first = true;
  for (auto it = s.tracked.begin(); it != s.tracked.end();) {
    // Entries whose transform is gone are dropped here, so a destroyed object needs no Untrack.
    // With none left, the line still goes out with an empty list.
    if (!it->second) {
      it = s.tracked.erase(it);
      continue;
    }
    if (!first) line.text_ += ',';
    first = false;
    const Vector3 p = it->second->Position();
    // The id shares one array with the coordinates, as in [7,1.000,0.000,2.500], which is why
    // AppendPoint with its own brackets is not used.
    line.text_ += '[' + std::to_string(it->first) + ',';
    AppendNumber(line.text_, p.x);
    line.text_ += ',';
    AppendNumber(line.text_, p.y);
    line.text_ += ',';
    AppendNumber(line.text_, p.z);
    line.text_ += ']';
    ++it;
  }
  line.text_ += ']';
  Emit(line);
}

// Reached through the header's inline wrapper, which tests the flag first, so no text is built
// while the trace is off. The order of the chained calls is the order of the keys in the output.
void BattleTrace::SpawnOn(int id, int kind, int statId, std::string_view model, Vector3 position, float yaw,
                          int house) {
  Emit(Line("spawn")
           .Int("id", id)
           .Int("kind", kind)
           .Int("stat", statId)
           .Text("template", model)
           .Point("p", position)
           .Num("yaw", yaw)
           .Int("house", house));
}

void BattleTrace::PathOn(int id, Vector3 destination, std::string_view status, const std::vector<Vector3>& corners) {
  Emit(Line("path").Int("id", id).Point("dest", destination).Text("status", status).Points("corners", corners));
}

void BattleTrace::ShotOn(bool byPlayer, int shooterId, Vector3 from, Vector3 to, std::string_view outcome) {
  Line line("shot");
  line.Text("by", byPlayer ? "player" : "bot").Int("id", byPlayer ? 0 : shooterId).Point("from", from).Point("to", to);
  // The key is left out when no outcome is told, so readers must treat it as optional.
  if (!outcome.empty()) line.Text("out", outcome);
  Emit(line);
}

void BattleTrace::HitOn(int targetId, std::string_view zone, int damage, int health, std::string_view by) {
  Emit(Line("hit").Int("id", targetId).Text("zone", zone).Int("damage", damage).Int("health", health).Text("by", by));
}

void BattleTrace::KillOn(int id, int kind, std::string_view by) {
  Emit(Line("kill").Int("id", id).Int("kind", kind).Text("by", by));
}

// Unlike a spawn line, this one carries no yaw and no house.
void BattleTrace::ReuseOn(int id, int kind, int statId, std::string_view model, Vector3 position) {
  Emit(Line("reuse").Int("id", id).Int("kind", kind).Int("stat", statId).Text("template", model).Point("p", position));
}

void BattleTrace::PlayerDamageOn(int botId, int amount, int health) {
  Emit(Line("damage").Int("id", botId).Int("amount", amount).Int("health", health));
}

void BattleTrace::RoundOn(int round, std::string_view state) {
  Emit(Line("round").Int("round", round).Text("state", state));
}

/*
 * Turns trace text back into events. ReadFile splits a file into lines and hands them to Parse,
 * which throws at the first bad line, so a caller gets the whole trace or nothing.
 */
#include "battle/scene/BattleTraceReader.h"

#include <fstream>

#include "base/Errors.h"

std::vector<TraceEvent> BattleTraceReader::Parse(const std::vector<std::string>& lines) {
  std::vector<TraceEvent> events;
  events.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Empty lines are skipped but still counted, so the number in the error is the line's place in
    // the file.
    if (lines[i].empty()) continue;
    nlohmann::json j = nlohmann::json::parse(lines[i], nullptr, false);
    auto t = j.is_object() ? j.find("t") : j.end();
    auto ev = j.is_object() ? j.find("ev") : j.end();
    if (j.is_discarded() || t == j.end() || !t->is_number() || ev == j.end() || !ev->is_string())
      throw InvalidDataError("trace line " + std::to_string(i + 1) + " is not an event: " + lines[i]);
    // Braces fill the fields left to right, so t and ev are read through their iterators before j
    // is moved away.
    events.push_back({t->get<double>(), ev->get<std::string>(), std::move(j)});
  }
  return events;
}

std::vector<TraceEvent> BattleTraceReader::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("cannot open the trace file " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  // Reaching the end of the file also stops getline, but only a real read error sets bad().
  if (in.bad()) throw IOError("cannot read the trace file " + path);
  return Parse(lines);
}

std::vector<TraceEvent> BattleTraceReader::Only(const std::vector<TraceEvent>& events, std::string_view ev) {
  std::vector<TraceEvent> out;
  for (const TraceEvent& e : events)
    if (e.ev == ev) out.push_back(e);
  return out;
}

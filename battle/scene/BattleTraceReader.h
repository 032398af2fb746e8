#pragma once
// Reads a battle trace back (see BattleTrace.h), for tests and tools that draw a battle.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct TraceEvent {
  double t = 0;
  std::string ev;
  nlohmann::json data;  // the whole line
};

struct BattleTraceReader {
  // InvalidDataError naming the line number for a line that is not a trace event.
  static std::vector<TraceEvent> Parse(const std::vector<std::string>& lines);
  // IOError when the file cannot be read.
  static std::vector<TraceEvent> ReadFile(const std::string& path);
  // The events of one name, in order.
  static std::vector<TraceEvent> Only(const std::vector<TraceEvent>& events, std::string_view ev);
};

#pragma once
// The console report as usual, then the time ratio of each (ours, peer) pair of benchmarks.
// A benchmark run with repetitions is represented by its median; otherwise by its single run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct RatioPair {
  RatioPair(std::string label, std::string ours, std::string peer, int significantDigits = 0)
      : label(std::move(label)), ours(std::move(ours)), peer(std::move(peer)), significantDigits(significantDigits) {}
  std::string label;
  std::string ours;  // benchmark name with its arguments: "BM_Publish/8"
  std::string peer;
  // 0: two decimals. Otherwise that many significant digits, for a ratio far below 0.01.
  int significantDigits = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::string heading, std::vector<RatioPair> pairs)
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
        heading_(std::move(heading)),
        pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\n" << heading_ << " (time ratio):\n";
    for (const RatioPair& p : pairs_) {
      double ours = Time(p.ours), peer = Time(p.peer);
      out << "  " << p.label << ": ";
      if (ours > 0 && peer > 0) {
        if (p.significantDigits > 0) {
          out << std::defaultfloat << std::setprecision(p.significantDigits) << ours / peer << "x\n";
        } else {
          out << std::fixed << std::setprecision(2) << ours / peer << "x\n";
        }
      } else {
        out << "not measured\n";
      }
    }
    out.flush();
  }

 private:
  double Time(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = times_.find(name); it != times_.end()) return it->second;
    return 0;
  }

  std::string heading_;
  std::vector<RatioPair> pairs_;
  std::map<std::string, double> times_;
  std::map<std::string, double> medians_;
};

// The body of a benchmark program's main with the ratio report.
inline int RunWithRatios(int argc, char** argv, std::string heading, std::vector<RatioPair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(heading), std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

// Benchmark mains that report each subject's time relative to a peer in the same binary.
//
//   int main(int argc, char** argv) {
//     return bench::runWithRatios(argc, argv, {{"HashMapLookup", "UnorderedMapLookup"}});
//   }
//
// runs the registered benchmarks (the usual flags apply), prints the usual table, and then one
// line per pair and argument list both benchmarks were run with:
//   ratio HashMapLookup/UnorderedMapLookup = 1.23          (benchmarks without arguments)
//   ratio HashMapLookup/UnorderedMapLookup at 1000 = 1.23  (benchmarks registered with Arg(1000))
// A ratio is subject time over peer time (real time per iteration): above 1 the subject is slower.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct RatioPair {
  std::string subject;  // benchmark function name, as registered
  std::string peer;
};

namespace internal {

// The console table, plus the time per iteration of every finished run, keyed by function
// name and then argument list. Repetitions of one benchmark are pooled.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      Total& total = totals_[run.run_name.function_name][run.run_name.args];
      total.seconds += run.real_accumulated_time;
      total.iterations += static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<RatioPair>& pairs) const {
    for (const RatioPair& pair : pairs) {
      const auto subject = totals_.find(pair.subject);
      const auto peer = totals_.find(pair.peer);
      if (subject == totals_.end() || peer == totals_.end()) continue;
      for (const auto& [args, subjectTotal] : subject->second) {
        const auto peerTotal = peer->second.find(args);
        if (peerTotal == peer->second.end()) continue;
        const std::string at = args.empty() ? "" : " at " + args;
        std::printf("ratio %s/%s%s = %.3f\n", pair.subject.c_str(), pair.peer.c_str(), at.c_str(),
                    subjectTotal.perIteration() / peerTotal->second.perIteration());
      }
    }
  }

 private:
  struct Total {
    double seconds = 0;
    double iterations = 0;
    double perIteration() const { return seconds / iterations; }
  };
  std::map<std::string, std::map<std::string, Total>> totals_;
};

}  // namespace internal

inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  internal::TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  reporter.printRatios(pairs);
  return 0;
}

}  // namespace bench

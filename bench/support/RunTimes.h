#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console reporter, keeping besides every run's seconds by benchmark name, in run order,
// for the summary a benchmark prints after its runs.
class RunTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    std::map<std::string, std::vector<double>> seconds;
};

} // namespace bench

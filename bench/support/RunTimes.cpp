/*
 * Files each run's mean seconds per iteration under its benchmark's name, skipping runs without
 * iterations, then prints as usual.
 */
#include "bench/support/RunTimes.h"

namespace bench {

void RunTimes::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.iterations > 0) {
            seconds[run.run_name.function_name].push_back(run.real_accumulated_time / run.iterations);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

} // namespace bench

/*
 * Holds the process-wide list of targets that registrations append to, and ends the process when a
 * checked contract fails.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::vector<FuzzTarget>& Targets()
{
    // Built on first use, so registrations in other source files work in whatever order static
    // objects are initialised.
    static std::vector<FuzzTarget> targets;
    return targets;
}

} // namespace

const std::vector<FuzzTarget>& FuzzTarget::All() { return Targets(); }

FuzzTarget::Registration::Registration(std::string_view name, Run run) { Targets().push_back({name, run}); }

void FuzzTarget::Check(bool holds, std::string_view contract)
{
    if (!holds) {
        std::fprintf(stderr, "broken contract: %.*s\n", static_cast<int>(contract.size()), contract.data());
        std::abort();
    }
}

/*
 * Binds the caller to its current core, or to core 0 when the system cannot tell which that is.
 */
#include "bench/support/SingleCore.h"

#include <sched.h>

#include <stdexcept>

namespace bench {

void PinToOneCore()
{
    const int core = sched_getcpu();
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core < 0 ? 0 : core, &cores);
    if (sched_setaffinity(0, sizeof(cores), &cores) != 0) {
        throw std::runtime_error("cannot keep the benchmark on one core");
    }
}

} // namespace bench

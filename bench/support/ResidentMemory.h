#pragma once

namespace bench {

// This process's resident memory now and at its highest so far (VmRSS and VmHWM of
// /proc/self/status), in mebibytes. Throws when the status file cannot be read.
double ResidentMegabytes();
double PeakResidentMegabytes();
// What the allocator has handed out and not had back, in mebibytes: resident memory that
// grows while this stays level is memory the allocator keeps for reuse, not a leak.
double HeapInUseMegabytes();

} // namespace bench

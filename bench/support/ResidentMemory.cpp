/*
 * Reports this process's memory from two sources: the kernel's status file for resident sizes and
 * the allocator's own counters for the heap.
 */
#include "bench/support/ResidentMemory.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

// The status file gives both in kB.
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a longer field name from matching. stod skips the blanks and stops at
        // the unit: "VmRSS:  20480 kB" gives 20.0.
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

} // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }

double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }

double HeapInUseMegabytes()
{
    // Blocks mapped on their own are counted apart from the arenas, so both are added.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

} // namespace bench

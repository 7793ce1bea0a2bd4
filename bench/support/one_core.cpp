/*
 * Reads the set of cores the caller is already allowed and narrows it to the lowest-numbered one,
 * so a limit imposed from outside still holds.
 */
#include "bench/support/one_core.h"

#include <sched.h>

namespace bench {

bool PinToOneCore() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0;
        }
    return false;
}

}  // namespace bench

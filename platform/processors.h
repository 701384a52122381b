#pragma once
// The processors a process may run on.
#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

// How many: the process's affinity mask, which a process started under taskset, in a
// container or on a batch system's share holds to fewer than the machine has.
inline int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The first processor of a set alone: a run held to it is a run on one processor.
inline cpu_set_t FirstProcessorOf(const cpu_set_t& all) {
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  return one;
}

}  // namespace platform

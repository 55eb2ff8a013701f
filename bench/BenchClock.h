#pragma once
// Clocks and small statistics the benchmarks share: processor time of this
// thread and of every thread of the process, wall time, the median of runs.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

// Every thread of the process: the rasteriser's threads draw what the main
// thread hands over.
inline double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

inline double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace bench

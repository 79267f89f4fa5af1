/*
 * Measures elapsed time with the steady clock and reads the process's age and memory from Linux's
 * /proc.
 */
#include "playtest/meters.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace holdover::meters {
namespace {

// The number follows its label, in kB: 204800 gives 200 MiB. If the label is missing the stream
// has already failed, so `kib` stays zero.
float status_mib(const std::string& label) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != label;) {
    }
    float kib = 0;
    status >> kib;
    return kib / 1024;
}

}  // namespace

float milliseconds_for(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

float milliseconds_since_launch() {
    constexpr int kStartTimeField = 22;
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < kStartTimeField; ++i) stat >> field;
    // The start time in /proc counts clock ticks from boot, so "now" has to come from the boot
    // clock. At 100 ticks a second, 500000 ticks is 5000 s; at 5001.25 s the result is 1250 ms.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<float>(1000 * (now.tv_sec + now.tv_nsec / 1e9 - std::stod(field) / sysconf(_SC_CLK_TCK)));
}

float resident_mib() {
    return status_mib("VmRSS:");
}

float peak_resident_mib() {
    return status_mib("VmHWM:");
}

// Takes a copy because `nth_element` reorders it. The place rounds down: 300 samples at 99 give
// 299 * 99 / 100 = 296. `percent` must not exceed 100.
float percentile(std::vector<float> samples, std::size_t percent) {
    if (samples.empty()) return 0;
    const auto place = samples.begin() + static_cast<long>((samples.size() - 1) * percent / 100);
    std::ranges::nth_element(samples, place);
    return *place;
}

}  // namespace holdover::meters

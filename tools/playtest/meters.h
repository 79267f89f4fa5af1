#pragma once

#include <functional>
#include <vector>

// What the process costs, in real time and real memory.
namespace holdover::meters {

float milliseconds_for(const std::function<void()>& work);
// To the nearest hundredth of a second. It counts the loading of the libraries too.
float milliseconds_since_launch();

float resident_mib();
float peak_resident_mib();

// Zero if there are no samples.
float percentile(std::vector<float> samples, std::size_t percent);

}  // namespace holdover::meters

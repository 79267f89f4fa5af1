#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace holdover {

// Use of an empty handle, a missing asset or an unbound name. The runtime abandons the handler that raised it, logs it
// with object and component, and goes on. Any other std::exception (a vector's `at`, say) is treated alike.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& what);

// Logs and counts a fault that has been caught.
void report_fault(std::string_view where, std::string_view what);
int fault_count();

}  // namespace holdover

/*
 * Raises faults as exceptions and reports those that were caught. Reporting counts every fault but
 * logs each distinct message once. Empty entity and asset handles share one path that names the
 * handle's type.
 */
#include "engine/core/fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "platform/log.h"

namespace holdover {
namespace {

int faults = 0;

[[noreturn]] void fault_on_empty_handle(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence std::free. It is null on failure, and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    fault(fmt::format("use of an empty {}", name ? name.get() : type.name()));
}

}  // namespace

void fault(const std::string& what) {
    throw Fault(what);
}

void report_fault(std::string_view where, std::string_view what) {
    // Counted before the repeat check, so fault_count() includes faults that were not logged
    // again.
    ++faults;
    // A per-frame handler faults sixty times a second; once is enough to tell.
    static std::set<std::string> told;
    const auto [line, is_new] = told.insert(fmt::format("fault in {}: {}", where, what));
    if (is_new) log::alarm("{}", *line);
}

int fault_count() {
    return faults;
}

void Entity::fault_on_empty(const std::type_info& handle) {
    fault_on_empty_handle(handle);
}

void assets::fault_on_empty(const std::type_info& handle) {
    fault_on_empty_handle(handle);
}

}  // namespace holdover

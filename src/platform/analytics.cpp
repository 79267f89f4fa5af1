/*
 * Appends each event as one line of JSON to a file, unless collection is off.
 */
#include "platform/analytics.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/wall_clock.h"

namespace holdover::analytics {
namespace {
std::atomic<bool> collecting = true;
}

void check_dependencies(std::function<void(Status)> on_done) {
    // With an error code, a folder that cannot be examined counts as missing instead of throwing.
    std::error_code ignored;
    const bool has_folder = std::filesystem::is_directory(device::data_folder(), ignored);
    main_thread::post([=] { on_done(has_folder ? Status::Available : Status::Unavailable); });
}

void set_collection_enabled(bool enabled) {
    collecting = enabled;
}

void log_event(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!collecting) return;
    nlohmann::json line{{"time", wall_clock::to_text(wall_clock::now())}, {"event", name}};
    if (!parameters.empty()) line["parameters"] = parameters;
    const std::string path = device::data_folder() + "/analytics.jsonl";
    std::ofstream file(path, std::ios::app);
    // std::endl flushes, so a failed write shows in the stream before it is tested. A file that
    // did not open ends up here too.
    if (!(file << line.dump() << std::endl)) throw std::runtime_error("cannot write to " + path);
}

}  // namespace holdover::analytics

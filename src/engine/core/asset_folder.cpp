/*
 * Finds and reads asset files, trying the overlay folders before the game's own. A path is worked
 * out afresh on each call, so a new overlay affects later lookups only.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fault.h"

namespace holdover::assets {
namespace {

std::vector<std::string> overlays;

bool is_file(const std::string& path) {
    std::error_code ignored;
    // The error code keeps a failed lookup from throwing; it counts as no file.
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::string path_of(std::string_view relative) {
    const std::string below = "/" + std::string(relative);
    for (const std::string& folder : overlays)
        if (is_file(folder + below)) return folder + below;
    return HOLDOVER_ASSETS + below;
}

bool exists(std::string_view relative) {
    return is_file(path_of(relative));
}

std::string read(std::string_view relative) {
    std::ifstream file(path_of(relative), std::ios::binary);
    // A directory may open as a stream, so opening alone does not prove a file.
    if (!file || !exists(relative)) fault("there is no asset " + std::string(relative));
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void overlay(std::string folder) {
    overlays.insert(overlays.begin(), std::move(folder));
}

}  // namespace holdover::assets

/*
 * Makes a uniquely named folder for as long as an object lives, and reads and writes whole files
 * byte for byte.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace holdover {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) : path_(fs::temp_directory_path() / (prefix + "-XXXXXX")) {
    // mkdtemp writes the final name over the X's in `path_` itself.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Deleting entries needs write permission on the folder, which its user may have taken away.
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    const fs::path file = *this / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace holdover

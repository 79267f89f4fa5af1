#pragma once

#include <string>

namespace holdover {

// Empty if there is no such file.
std::string read_file(const std::string& path);

// An empty folder that is removed, with all in it, when this goes. Its name in the system's temporary folder starts
// with `prefix`. Throws std::runtime_error if it cannot be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "holdover-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + '/' + name; }

    // Makes the folders on the way.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const { return read_file(*this / name); }

private:
    std::string path_;
};

}  // namespace holdover

#pragma once

#include <string>

namespace holdover {

// An empty folder that is removed, with all in it, when this goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + '/' + name; }

    // Makes the folders on the way.
    void write(const std::string& name, const std::string& content) const;
    // Empty if there is no such file.
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace holdover

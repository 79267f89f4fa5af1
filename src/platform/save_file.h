#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace holdover::save {

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
using Keys = std::set<std::string, std::less<>>;

struct FileError : std::runtime_error {
    FileError(const std::string& what, bool is_damage) : std::runtime_error(what), is_damage(is_damage) {}
    // The content is at fault, not the disk or the permissions.
    bool is_damage;
};

// The SQLite database behind the save store. Every operation throws FileError on failure.
class File {
public:
    enum class Access {
        ReadWrite,
        // Needs no room on the disk, and still sees commits that a killed process left in the journal.
        WithoutSharedMemory,
        // Needs no right to write in the folder.
        Snapshot,
    };

    File(const std::string& path, Access access);

    // Checks the whole file on the way.
    Values read();
    // Stores the `changed` keys in one transaction; those missing from `values` are removed.
    void write(const Values& values, const Keys& changed);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    bool ready_to_write_ = false;
};

}  // namespace holdover::save

/*
 * Keeps the save as a map in memory and stores it through save::File. The setters and `remove`
 * change `values` and note the key in `changed`; `commit` writes the noted keys and forgets them
 * once they are stored. `open` closes the previous store, locks the folder, loads the file and
 * settles the mode, which decides whether `commit` writes, refuses or just drops the notes.
 */
#include "platform/save_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/log.h"
#include "platform/save_file.h"

namespace holdover::save {
namespace {

namespace fs = std::filesystem;

enum class Mode {
    MemoryOnly,
    Storing,
    // The file belongs to another process or could not be read, so writing to it could only do harm.
    HandsOff,
};

struct Store {
    Mode mode = Mode::MemoryOnly;
    std::string path;
    // Held open as long as the store is, since closing the descriptor gives up the lock; -1 means
    // none.
    int folder_lock = -1;
    // Empty until a commit has something to write, and again after a failure, so that the next try
    // opens the file anew.
    std::optional<File> file;
    Values values;
    // Keys whose stored state may be out of date, including removed ones, which are no longer in
    // `values`.
    Keys changed;
    // Set from the first failed commit to the next good one, so that a run of failures is logged
    // once.
    bool failing = false;
} store;

// Two games that each store their own idea of the coins would mix up purchases. The lock ends with the process.
bool is_in_use_elsewhere(const std::string& folder) {
    store.folder_lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a lock held by someone else counts. A folder that cannot be opened or locked for
    // another reason does not stop the game from saving.
    return store.folder_lock >= 0 && flock(store.folder_lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Tries ever more modest ways of opening the file, and returns why the last one failed.
std::optional<FileError> load() {
    std::error_code error;
    // A missing file is a fresh start, not a failure. If even the existence check fails, opening
    // is tried anyway, to get a reason to report.
    if (!fs::exists(store.path, error) && !error) return std::nullopt;

    std::optional<FileError> failure;
    for (const auto access : {File::Access::ReadWrite, File::Access::WithoutSharedMemory, File::Access::Snapshot}) {
        try {
            store.values = File(store.path, access).read();
            return std::nullopt;
        } catch (const FileError& thrown) {
            failure = thrown;
            // Other ways of opening do not mend bad content; they help only against trouble with
            // the disk or permissions.
            if (thrown.is_damage) break;
        }
    }
    return failure;
}

// Renames the file and its journal, and returns the new name.
std::optional<std::string> set_aside() {
    std::error_code error;
    std::string aside;
    // Finds the first free number: with damaged-1 and damaged-2 present the file becomes
    // damaged-3, so earlier ones are not overwritten.
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", store.path, number);

    // The main file goes first: if it cannot be moved, its journal stays beside it. Errors for the
    // companions are ignored, as they need not exist.
    fs::rename(store.path, aside, error);
    if (error) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::rename(store.path + suffix, aside + suffix, error);
    return aside;
}

void recover_from(const FileError& failure) {
    // Once the damaged file is out of the way the mode stays as it was, and the next commit with
    // changes creates a new file under the old name.
    if (const auto aside = failure.is_damage ? set_aside() : std::nullopt) {
        log::alarm("the save file is damaged ({}); it is kept as {} and the game starts fresh", failure.what(), *aside);
    } else {
        store.mode = Mode::HandsOff;
        log::alarm("cannot read {} ({}); it is left alone and this game will not be saved", store.path, failure.what());
    }
}

template <class T>
const T* find(std::string_view key) {
    const auto entry = store.values.find(key);
    // `get_if` gives null when the key holds the other type, so callers see that as a missing key.
    return entry == store.values.end() ? nullptr : std::get_if<T>(&entry->second);
}

void set(std::string_view key, Value value) {
    // Setting the same value again marks nothing and so causes no transaction. The type counts
    // too: 5 and "5" differ.
    if (const auto entry = store.values.find(key); entry != store.values.end() && entry->second == value) return;
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.changed.emplace(key);
}

}  // namespace

void open(const std::string& data_folder) {
    // Must come first: the lock of an earlier `open` would otherwise make this very process look
    // like another one. Values set while the store was in memory only are dropped here.
    close();
    std::error_code ignored;
    fs::create_directories(data_folder, ignored);
    store.path = data_folder + "/save.db";
    store.mode = is_in_use_elsewhere(data_folder) ? Mode::HandsOff : Mode::Storing;

    // Loads even if the folder is in use, so that play starts from the saved values; but then a
    // damaged file is not renamed under the other process.
    const std::optional<FileError> failure = load();
    if (store.mode == Mode::HandsOff)
        log::alarm("another copy of the game is using {}; this one will not be saved", data_folder);
    else if (failure)
        recover_from(*failure);
}

bool commit() {
    // With nowhere to write, pending keys are forgotten and the commit counts as done.
    if (store.mode == Mode::MemoryOnly) store.changed.clear();
    if (store.changed.empty()) return true;
    if (store.mode == Mode::HandsOff) return false;

    try {
        if (!store.file) store.file.emplace(store.path, File::Access::ReadWrite);
        store.file->write(store.values, store.changed);
    } catch (const FileError& failure) {
        if (!store.failing) log::alarm("cannot save to {} ({}); play goes on", store.path, failure.what());
        store.failing = true;
        // `changed` is kept, so the next commit writes these keys again, with their values of that
        // time, through a new connection.
        store.file.reset();
        return false;
    }
    if (store.failing) log::info("saving works again");
    store.failing = false;
    store.changed.clear();
    return true;
}

void close() {
    // This is the last try: what cannot be stored now is lost when the store is reset below.
    commit();
    store.file.reset();
    if (store.folder_lock >= 0) ::close(store.folder_lock);
    store = {};
}

bool has(std::string_view key) {
    return store.values.contains(key);
}

bool holds_int(std::string_view key) {
    return find<int>(key) != nullptr;
}

int get_int(std::string_view key, int fallback) {
    const int* value = find<int>(key);
    return value ? *value : fallback;
}

std::string get_string(std::string_view key, std::string_view fallback) {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void set_int(std::string_view key, int value) {
    set(key, value);
}

void set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void remove(std::string_view key) {
    // Marked only if the key was there. One set and removed before a commit is still marked, since
    // the file may hold an older value.
    if (store.values.erase(std::string(key)) > 0) store.changed.emplace(key);
}

}  // namespace holdover::save

/*
 * Stores the key-value map of the save in one table of a SQLite database. Opening a File sets up
 * the connection, `read` checks the content and loads the rows, and `write` prepares the journal
 * and table once and then stores the changed keys in one transaction. Failures pass through
 * `check`, which throws a FileError that tells damaged content from other trouble, and the save
 * store chooses its recovery by that.
 */
#include "platform/save_file.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace holdover::save {
namespace {

constexpr int kBusyMilliseconds = 200;

int check(sqlite3* database, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    // Our statements are fixed, so a plain error means tables that are not ours.
    const bool is_damage = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
    throw FileError(sqlite3_errmsg(database), is_damage);
}

void execute(sqlite3* database, const char* sql) {
    check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

// Ties a prepared statement to a scope. It must end before the connection does, since
// sqlite3_close refuses while statements are left.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        // If this throws, the destructor does not run, but a failed prepare leaves the handle
        // null, so nothing leaks.
        check(database, sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool next_row() { return check(database_, sqlite3_step(statement_)) == SQLITE_ROW; }

    // Binds the arguments in order, counting from 1 as SQLite does: run(key, 5) puts the key in
    // the first `?` and 5 in the second. The reset readies the statement for the next key.
    template <class... Parameters>
    void run(const Parameters&... parameters) {
        int index = 0;
        (bind(++index, parameters), ...);
        next_row();
        sqlite3_reset(statement_);
    }

    std::string text(int column) const {
        // The length comes from SQLite, so text with zero bytes inside survives; a NULL column
        // yields an empty string.
        const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return characters ? std::string(characters, sqlite3_column_bytes(statement_, column)) : std::string();
    }

    Value value(int column) const {
        if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER) return sqlite3_column_int(statement_, column);
        return text(column);
    }

private:
    void bind(int index, int number) { sqlite3_bind_int(statement_, index, number); }
    void bind(int index, const std::string& text) {
        // SQLITE_STATIC means that SQLite does not copy the text, so it must outlive the step; the
        // references held by `run` see to that.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

std::string uri_of(const std::string& path, File::Access access) {
    std::string uri = "file:";
    // With each byte escaped, a `?`, `#` or `%` in the path cannot be taken for URI syntax: "a?b"
    // becomes "file:%61%3F%62".
    for (const unsigned char byte : path) uri += fmt::format("%{:02X}", byte);
    return access == File::Access::Snapshot ? uri + "?immutable=1" : uri;
}

// Closing folds the journal into the file and deletes it, which must not happen to a file that may be damaged.
void tidy_on_close(sqlite3* database, bool tidy) {
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, tidy ? 0 : 1, nullptr);
}

}  // namespace

File::File(const std::string& path, Access access) : database_(nullptr, sqlite3_close) {
    const int mode = access == Access::Snapshot ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(uri_of(path, access).c_str(), &database, mode | SQLITE_OPEN_URI, nullptr);
    // A failed open usually still yields a handle, which holds the error message and has to be
    // closed, so it is owned before the check.
    database_.reset(database);
    check(database, result);

    // Stays off until `write` has prepared the file, so that closing after a mere read leaves the
    // journal as it was.
    tidy_on_close(database, false);
    sqlite3_busy_timeout(database, kBusyMilliseconds);
    // Must come before the first access: in exclusive mode SQLite can use a write-ahead log
    // without its shared-memory file.
    if (access == Access::WithoutSharedMemory) execute(database, "PRAGMA locking_mode=EXCLUSIVE");
}

Values File::read() {
    sqlite3* database = database_.get();
    if (Statement verdict(database, "PRAGMA integrity_check"); !verdict.next_row() || verdict.text(0) != "ok")
        throw FileError("it fails the integrity check", true);

    Values values;
    // A database without any table is an empty save. Selecting from `saved` would fail there with
    // a plain error and pass for damage.
    if (!Statement(database, "SELECT 1 FROM sqlite_master").next_row()) return values;
    for (Statement rows(database, "SELECT key, value FROM saved"); rows.next_row();)
        values[rows.text(0)] = rows.value(1);
    return values;
}

void File::write(const Values& values, const Keys& changed) {
    sqlite3* database = database_.get();
    // Done outside the transaction, because SQLite cannot switch to WAL inside one. If it throws,
    // the flag stays false and the next call repeats it.
    if (!ready_to_write_) {
        execute(database,
                "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                "CREATE TABLE IF NOT EXISTS saved(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        tidy_on_close(database, true);
        ready_to_write_ = true;
    }

    try {
        // Takes the write lock now, so a busy database fails here and not halfway through the
        // keys.
        execute(database, "BEGIN IMMEDIATE");
        Statement store(database, "INSERT OR REPLACE INTO saved VALUES(?, ?)");
        Statement erase(database, "DELETE FROM saved WHERE key = ?");
        for (const std::string& key : changed) {
            if (const auto entry = values.find(key); entry != values.end())
                std::visit([&](const auto& value) { store.run(key, value); }, entry->second);
            else
                erase.run(key);
        }
        execute(database, "COMMIT");
    } catch (const FileError&) {
        // Not through `execute`: a failed rollback, as when BEGIN itself failed, must not replace
        // the first error. The statements are already finalised, since they live inside the `try`.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace holdover::save

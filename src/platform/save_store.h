#pragma once

#include <string>
#include <string_view>

// The persistent map from key to integer or string. Reads and writes act on memory at once; the runtime commits all
// writes of a frame as one transaction. Until `open` the store lives in memory only. Main thread only.
namespace holdover::save {

// A damaged file is set aside and the store starts empty. Never fails: trouble is logged and play goes on.
// While another process has the folder open, this one reads the save but stores nothing.
void open(const std::string& data_folder);
// False if pending writes could not be stored; they are kept and tried again.
bool commit();
void close();

bool has(std::string_view key);
bool holds_int(std::string_view key);
// A key that is missing or holds the other type yields the fallback.
int get_int(std::string_view key, int fallback = 0);
std::string get_string(std::string_view key, std::string_view fallback = {});

void set_int(std::string_view key, int value);
void set_string(std::string_view key, std::string_view value);
void remove(std::string_view key);

}  // namespace holdover::save

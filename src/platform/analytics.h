#pragma once

#include <functional>
#include <map>
#include <string>

// Analytics events become JSON lines in the data folder's analytics.jsonl, and are sent nowhere.
namespace holdover::analytics {

enum class Status { Available, Unavailable };

// Another service may answer on a thread of its own; this one answers on the main thread.
void check_dependencies(std::function<void(Status)> on_done);
void set_collection_enabled(bool enabled);
// Dropped while collection is off. Throws std::runtime_error if it cannot be stored.
void log_event(const std::string& name, const std::map<std::string, std::string>& parameters = {});

}  // namespace holdover::analytics

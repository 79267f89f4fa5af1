#pragma once

#include <string_view>

// Reads the two downloaded documents into the hub and its configuration. Reading stops, with a line in the log, at the
// first item that is missing or malformed; what came before it stays. Each returns whether it reached the end.
namespace holdover {

class AdManager;

bool ReadAllCommonXmlData(std::string_view text, AdManager& hub);
bool ReadMenuAdXmlData(std::string_view text, AdManager& hub);

// The first part that differs decides, a missing one counting as 0. False if a part up to there is not a number.
bool is_newer_version(std::string_view live, std::string_view installed);

}  // namespace holdover

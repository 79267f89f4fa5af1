/*
 * Fetches a JSON object of switches through http::Request and turns it into a map; also keeps a
 * random installation id in the save store, whose presence is what counts as being signed in.
 */
#include "platform/remote_flags.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <random>

#include "platform/save_store.h"

namespace holdover::remote_flags {
namespace {
constexpr const char* kIdKey = "InstallationId";
constexpr http::Limits kLimits{.seconds = 10, .bytes = 64 << 10};
}  // namespace

bool is_signed_in() {
    return save::has(kIdKey);
}

void sign_in_anonymously() {
    std::random_device entropy;
    // Four draws, padded to eight hex digits each, make 32 characters.
    save::set_string(kIdKey, fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy()));
}

std::optional<Flags> parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    Flags flags;
    // The type is tested first because `get<bool>` throws on anything else.
    for (const auto& [key, value] : document.items()) flags[key] = value.is_boolean() && value.get<bool>();
    return flags;
}

Fetch::Fetch(const std::string& url) : request_(url, kLimits) {}

// Call only once `done` is true: before that the body reads as empty and would be reported as a
// bad answer.
std::optional<Flags> Fetch::result(std::string& error) const {
    auto flags = request_.failed() ? std::nullopt : parse(request_.body());
    if (!flags) error = request_.failed() ? request_.error() : "the answer is not a JSON object";
    return flags;
}

}  // namespace holdover::remote_flags

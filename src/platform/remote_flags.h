#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http.h"

// Switches that can be thrown from outside: a JSON object fetched over HTTP. Main thread only.
namespace holdover::remote_flags {

// Signing in makes up an installation id, which is kept and says nothing about the player.
bool is_signed_in();
void sign_in_anonymously();

// A key that holds anything but a boolean reads as false.
using Flags = std::map<std::string, bool>;

// Nothing if the text is not a JSON object.
std::optional<Flags> parse(std::string_view text);

class Fetch {
public:
    explicit Fetch(const std::string& url);

    bool done() const { return request_.done(); }
    // Once done: the flags, or nothing and the reason in `error`.
    std::optional<Flags> result(std::string& error) const;

private:
    http::Request request_;
};

}  // namespace holdover::remote_flags

#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace holdover {

class Bot;
class Driver;

// Carries out the lines of the playtest protocol (docs/playtest.md) on one game, one at a time.
class Commands {
public:
    explicit Commands(Driver& driver);
    ~Commands();

    // Returns the answer, one line of JSON.
    std::string run(std::string_view line);

    Driver& driver() { return driver_; }
    // A bot that an autoplay's limit cut short plays on at the next one in the same scene, with the route and fingers
    // it had, so that a level played in short stretches, with shots between them, goes as it would in one stretch.
    Bot& bot();
    void forget_bot();

private:
    Driver& driver_;
    std::unique_ptr<Bot> bot_;
};

}  // namespace holdover

#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace holdover {

class Bot;
class Driver;
class Tape;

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

    // The tape that the commands since `tape FILE` have been mixed onto, and the file it goes to at `tape end`.
    void start_tape(std::string file);
    // Returns the tape's peak, 0 to 1.
    float end_tape();
    bool taping() const { return tape_ != nullptr; }

private:
    Driver& driver_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<Tape> tape_;
    std::string tape_file_;
};

}  // namespace holdover

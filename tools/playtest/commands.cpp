/*
 * Turns one line of text into one line of JSON. Commands::run trims the line, dispatch looks up
 * its first word in kCommands, and the handler reads the rest through Arguments, acts on the game
 * and adds its fields to the answer. Failures travel as exceptions: arguments that do not fit
 * become the command's usage text, and run reports the message with ok set to false. The bot and
 * the tape are kept in Commands between lines, so play and recording can span several commands.
 */
#include "playtest/commands.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/output.h"
#include "engine/scene/scene.h"
#include "platform/save_store.h"
#include "playtest/bot.h"
#include "playtest/driver.h"
#include "playtest/profile.h"
#include "playtest/recording.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBlanks = " \t\r";
constexpr float kLongestWait = 1e7f;

// For text that is all blanks, the first search gives npos, which min cuts down to the size, so
// everything is removed. The second search then gives npos as well, and npos + 1 wraps to 0, an
// empty result.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// What follows a command's name. Numbers are taken from the end, so that the name before them may contain blanks.
// Each accessor throws std::invalid_argument if the text does not fit.
class Arguments {
public:
    explicit Arguments(std::string_view text) : text_(trimmed(text)) {}

    // Taking a value shortens the text, so handlers must read from right to left. From "my mix.wav
    // 3" this takes 3 and leaves "my mix.wav" for name().
    float last_seconds() {
        const float seconds = last<float>();
        // from_chars also accepts "nan" and "inf". NaN fails both comparisons and infinity the
        // upper one, so neither reaches the conversion to a frame count.
        require(seconds >= 0 && seconds <= kLongestWait);
        return seconds;
    }
    Vec2 last_pixel() {
        // y comes first because it stands last: from "0 120 80" this takes 80, then 120, and
        // leaves 0 for the finger.
        const float y = last<float>();
        const float x = last<float>();
        require(std::isfinite(x) && std::isfinite(y));
        return {x, y};
    }

    // These take all that is left.
    float seconds() { return only(last_seconds()); }
    int finger() {
        const int finger = last<int>();
        require(finger >= 0);
        return only(finger);
    }
    std::string name() const {
        require(!text_.empty());
        return std::string(text_);
    }
    void none() const { require(text_.empty()); }

private:
    static void require(bool condition) {
        if (!condition) throw std::invalid_argument("bad arguments");
    }

    // Lets the value through only if nothing stood before it. For "wait 2 3" the 3 is taken, the 2
    // is left over, and the command is refused.
    template <class Number>
    Number only(Number value) const {
        none();
        return value;
    }

    // Reads the last word and cuts it off. Without a blank the search gives npos, and npos + 1
    // wraps to 0, so the whole text is the word. Parsing has to reach the end of the word, which
    // refuses "3s", and "2.5" where an int is wanted; empty text fails as well.
    template <class Number>
    Number last() {
        const std::size_t start = text_.find_last_of(kBlanks) + 1;
        const char* const end = text_.data() + text_.size();
        Number number = 0;
        const auto result = std::from_chars(text_.data() + start, end, number);
        require(result.ec == std::errc() && result.ptr == end);
        text_ = trimmed(text_.substr(0, start));
        return number;
    }

    // A view into the line given to Commands::run, so it must not outlive that line. Copies share
    // the characters but are used up separately.
    std::string_view text_;
};

// Floats widened to doubles print as 0.30000001192.
double rounded(float value) {
    // With four decimals kept, 0.3f becomes 3000.0001 and then 3000, and prints as 0.3.
    return std::round(value * 1e4) / 1e4;
}

// An object without a screen position or without text gets null there, so the keys are the same
// for every object.
Json description_of(Object& object) {
    const Vec3 position = object.position();
    const auto pixel = sight::screen_position(object);
    const auto text = sight::text_of(object);
    return {{"path", object.path()},
            {"active", object.is_active()},
            {"position", {rounded(position.x), rounded(position.y), rounded(position.z)}},
            {"screen", pixel ? Json{rounded(pixel->x), rounded(pixel->y)} : Json()},
            {"text", text ? Json(*text) : Json()}};
}

void until(Driver& driver, Arguments arguments, Json& answer) {
    const float limit = arguments.last_seconds();
    const std::string scene = arguments.name();
    const auto seconds = driver.until(scene, limit);
    // Set before the throw, so an answer that reports a timeout also carries the seconds, equal to
    // the limit.
    answer["seconds"] = rounded(seconds.value_or(limit));
    if (!seconds) throw DriverError("the scene \"" + scene + "\" did not open in time");
}

// One body serves both down and move, as both read FINGER X Y. The pixel has to be taken before
// the finger, which must be all that is left.
template <void (Driver::*kAction)(int, Vec2)>
void place_finger(Driver& driver, Arguments arguments, Json&) {
    const Vec2 pixel = arguments.last_pixel();
    (driver.*kAction)(arguments.finger(), pixel);
}

void key(Driver& driver, Arguments arguments, Json&) {
    const auto named = input::key_named(arguments.name());
    if (!named) throw DriverError("there is no key \"" + arguments.name() + '"');
    driver.key(*named);
}

void texts(Driver& driver, Arguments arguments, Json& answer) {
    arguments.none();
    answer["texts"] = driver.texts();
}

void find(Driver& driver, Arguments arguments, Json& answer) {
    const auto found = driver.find(arguments.name());
    // Starts as an empty array, so a name that matches nothing answers [] and not null.
    Json& objects = answer["objects"] = Json::array();
    for (const ObjectRef& object : found) objects.push_back(description_of(*object));
}

void saved(Driver&, Arguments arguments, Json& answer) {
    const std::string key = arguments.name();
    // Naming the field creates it as null, which is the answer for a key that is not in the store.
    Json& value = answer["value"];
    if (save::has(key)) value = save::holds_int(key) ? Json(save::get_int(key)) : Json(save::get_string(key));
}

void links(Driver& driver, Arguments arguments, Json& answer) {
    arguments.none();
    answer["links"] = driver.links();
}

void listen(Driver& driver, Arguments arguments, Json& answer) {
    const float peak = driver.listen(arguments.seconds());
    answer["peak"] = rounded(peak);
}

// The cues go beside the sound, in a file of the same name ending in ".cues".
void write_wav(const std::string& file, const std::vector<float>& samples, const std::vector<Tape::Cue>& cues) {
    try {
        save_wav(file, samples, audio::kLoopbackRate);
        save_cues(std::filesystem::path(file).replace_extension(".cues"), cues);
    } catch (const std::runtime_error& error) {
        throw DriverError(error.what());
    }
}

void record_mix(Driver& driver, Arguments arguments, Json& answer) {
    const float seconds = arguments.last_seconds();
    const std::string file = arguments.name();
    const Recording recording = record(driver, seconds);
    write_wav(file, recording.samples, recording.cues);
    answer["peak"] = rounded(peak_of(recording.samples));
}

void tape(Commands& commands, Arguments arguments, Json& answer) {
    const std::string file = arguments.name();
    // "end" is reserved, so a tape cannot go to a file of exactly that name.
    if (file != "end") return commands.start_tape(file);
    // end_tape uses the tape without checking that there is one, so the check has to come first.
    if (!commands.taping()) throw DriverError("no tape is running");
    answer["peak"] = rounded(commands.end_tape());
}

void autoplay(Commands& commands, Arguments arguments, Json& answer) {
    const float limit = arguments.seconds();
    const auto seconds = commands.bot().play(limit);
    // A bot that finished is dropped and the next autoplay gets a new one; after a timeout it is
    // kept to play on.
    if (seconds) commands.forget_bot();
    answer["seconds"] = rounded(seconds.value_or(limit));
    if (!seconds) throw DriverError("the bot did not finish in time");
}

void measure(Driver& driver, Arguments arguments, Json& answer) {
    const Profile costs = profile(driver, arguments.seconds());
    answer["frame_ms_p50"] = rounded(costs.frame_ms_p50);
    answer["frame_ms_p99"] = rounded(costs.frame_ms_p99);
    answer["sim_ms_p50"] = rounded(costs.sim_ms_p50);
    answer["floor_ms"] = rounded(costs.floor_ms);
    answer["rss_mib"] = rounded(costs.rss_mib);
}

// Each entry in kCommands sets exactly one of the two functions: run for commands that need only
// the driver, run_on for those that use the bot or the tape.
struct Command {
    const char* usage;
    void (*run)(Driver& driver, Arguments arguments, Json& answer) = nullptr;
    void (*run_on)(Commands& commands, Arguments arguments, Json& answer) = nullptr;
};

const std::map<std::string_view, Command> kCommands = {
    {"wait", {"wait SECONDS", [](Driver& d, Arguments a, Json&) { d.wait(a.seconds()); }}},
    {"until", {"until SCENE SECONDS", until}},
    {"tap", {"tap NAME", [](Driver& d, Arguments a, Json&) { d.tap(a.name()); }}},
    {"down", {"down FINGER X Y", place_finger<&Driver::down>}},
    {"move", {"move FINGER X Y", place_finger<&Driver::move>}},
    {"up", {"up FINGER", [](Driver& d, Arguments a, Json&) { d.up(a.finger()); }}},
    {"cancel", {"cancel FINGER", [](Driver& d, Arguments a, Json&) { d.cancel(a.finger()); }}},
    {"key", {"key NAME", key}},
    {"texts", {"texts", texts}},
    {"find", {"find NAME", find}},
    {"saved", {"saved KEY", saved}},
    {"links", {"links", links}},
    {"shot", {"shot FILE", [](Driver& d, Arguments a, Json&) { d.shot(a.name()); }}},
    {"listen", {"listen SECONDS", listen}},
    {"record", {"record FILE SECONDS", record_mix}},
    {"tape", {"tape FILE|end", nullptr, tape}},
    {"autoplay", {"autoplay SECONDS", nullptr, autoplay}},
    {"profile", {"profile SECONDS", measure}},
    {"monkey", {"monkey SECONDS", [](Driver& d, Arguments a, Json&) { d.monkey(a.seconds()); }}},
};

void dispatch(Commands& commands, std::string_view line, Json& answer) {
    // A line without blanks gives npos, and substr then takes all of it as the name.
    const std::string_view name = line.substr(0, line.find_first_of(kBlanks));
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw DriverError("there is no command \"" + std::string(name) + '"');
    // Each of these mixes or times the frames in its own way.
    if (commands.taping() && (name == "record" || name == "listen" || name == "profile"))
        throw DriverError("a tape is running; \"tape end\" first");
    try {
        const Arguments arguments(line.substr(name.size()));
        const Command& chosen = command->second;
        chosen.run ? chosen.run(commands.driver(), arguments, answer) : chosen.run_on(commands, arguments, answer);
    } catch (const std::invalid_argument&) {
        throw DriverError(std::string("usage: ") + command->second.usage);
    }
}

}  // namespace

Commands::Commands(Driver& driver) : driver_(driver) {}

// Defined here, where Bot and Tape are complete types; the header only declares them, and
// unique_ptr needs the whole type to delete one.
Commands::~Commands() = default;

// The reference holds until forget_bot, or until a call that finds the bot's scene gone and
// replaces it.
Bot& Commands::bot() {
    if (!bot_ || !bot_->in_scene()) bot_ = std::make_unique<Bot>(driver_);
    return *bot_;
}

void Commands::forget_bot() {
    bot_.reset();
}

void Commands::start_tape(std::string file) {
    if (tape_) throw DriverError("a tape is already running, to " + tape_file_);
    tape_ = std::make_unique<Tape>(driver_);
    tape_file_ = std::move(file);
}

float Commands::end_tape() {
    // Taken out of the member first, so that taping() is false again even if writing the file
    // throws. The local keeps the samples alive for the peak.
    const std::unique_ptr<Tape> tape = std::move(tape_);
    write_wav(tape_file_, tape->samples(), tape->cues());
    return peak_of(tape->samples());
}

std::string Commands::run(std::string_view line) {
    Json answer = {{"ok", true}};
    try {
        dispatch(*this, trimmed(line), answer);
    } catch (const std::exception& error) {
        answer["ok"] = false;
        answer["error"] = error.what();
    }
    // Added after success and failure alike, and describes the game as the command left it.
    answer["scene"] = scene::name();
    answer["time_scale"] = rounded(game_time::scale());
    answer["faults"] = fault_count();
    if (device::quit_requested()) answer["quit"] = true;
    // An indent of -1 keeps the answer on one line. Invalid UTF-8 is replaced because dump would
    // otherwise throw, and this is outside the try block.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace holdover

/*
 * Fills Settings from the command line and a KEY=VALUE file through one table of flags, so that
 * both sources share names, checks and messages. The data folder is found first by a plain scan,
 * because the file's default path depends on it. CLI11 then parses the arguments, the flags it met
 * are collected, and the file supplies only the others. Each flag's accept function writes
 * straight into the caller's Settings, so values taken before a mistake stay there.
 */
#include "app/settings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/text.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr int kBadUsage = 2;
constexpr int kLeastSide = 64;
constexpr int kGreatestSide = 8192;
constexpr std::string_view kDataDirFlag = "--data-dir";

// An empty XDG_DATA_HOME counts as unset. Without HOME the folder falls under the working
// directory, as "./.local/share/holdover".
std::string default_data_dir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/holdover";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/holdover";
}

// The settings file lies in the data folder, so that one flag is needed before the others are read.
std::string data_dir_in(int argc, const char* const* argv, std::string folder) {
    // The scan runs to the end, so the last folder wins, as it does in the parser: "--data-dir a
    // --data-dir=b" gives b. A flag at the very end with no value is passed over here and left for
    // the parser to refuse.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kDataDirFlag && i + 1 < argc) folder = argv[i + 1];
        if (argument.starts_with(std::string(kDataDirFlag) + '=')) folder = argument.substr(kDataDirFlag.size() + 1);
    }
    return folder;
}

bool read_size(const std::string& text, Settings& settings) {
    char surplus = 0;
    settings.may_go_full_screen = false;
    // The final %c matches only if something follows the height: "1280x720" converts 2 fields and
    // passes, "1280x720p" converts 3 and fails. Five characters a side keep the numbers well
    // within an int, and a longer one fails at the "x".
    return std::sscanf(text.c_str(), "%5dx%5d%c", &settings.width, &settings.height, &surplus) == 2 &&
           std::min(settings.width, settings.height) >= kLeastSide &&
           std::max(settings.width, settings.height) <= kGreatestSide;
}

// The function returned holds a reference to the field, so the Settings must outlive the flags
// built on it; the makers below do the same. The text is stored before it is judged, so a refused
// value is left in the field.
auto name_into(std::string& field) {
    return [&field](const std::string& text) { return !(field = text).empty(); };
}

// What the game downloads from, or a web site that it names pages of.
auto address_into(std::string& field) {
    // Empty text is accepted, so a line such as "store-url=" clears the address.
    return [&field](const std::string& text) {
        field = text;
        return text.empty() || text.starts_with("http://") || text.starts_with("https://");
    };
}

// What a button opens, which may also be a page of the store, as the developer's page is by default.
auto link_into(std::string& field) {
    return [&field](const std::string& text) { return address_into(field)(text) || text.starts_with("market://"); };
}

template <class Enum>
auto choice_into(Enum& field, std::map<std::string, Enum> choices) {
    // The choices are copied because the parameter is gone once this returns. An unknown word
    // leaves the field as it was.
    return [&field, choices](const std::string& text) {
        if (choices.contains(text)) field = choices.at(text);
        return choices.contains(text);
    };
}

std::vector<Flag> common_flags(Settings& settings) {
    using Menu = Options::Menu;
    using Network = device::NetworkMode;
    Options& game = settings.game;
    return {
        {std::string(kDataDirFlag), "DIR", "Where saves, settings.ini and the log live", name_into(settings.data_dir)},
        {"--size", "WxH",
         fmt::format("A window of this size, never full screen; each side {} to {}", kLeastSide, kGreatestSide),
         [&settings](const std::string& text) { return read_size(text, settings); },
         fmt::format("each side {} to {}", kLeastSide, kGreatestSide)},
        {"--menu", "canvas|world", "Which form of the menu to show",
         choice_into<Menu>(game.menu, {{"canvas", Menu::Canvas}, {"world", Menu::World}})},
        {"--network", "auto|on|off", "Whether the device reports a network",
         choice_into<Network>(settings.network, {{"auto", Network::Auto}, {"on", Network::On}, {"off", Network::Off}})},
        {"--level-data-url", "http(s)://...", "The folder holding Levelsdata2.xml", address_into(game.level_data_url)},
        {"--ad-config-url", "http(s)://...", "The folder holding allcomman.xml", address_into(game.ad_config_url)},
        {"--promo-url", "http(s)://...", "The folder holding PromotionXmls/", address_into(game.promo_url)},
        {"--remote-flags-url", "http(s)://...", "A JSON object with the ad flags", address_into(game.remote_flags_url)},
        {"--featured-game-url", "http(s)://... or market://...", "The store page of the game that the menu advertises",
         link_into(game.featured_game_url)},
        {"--store-url", "http(s)://...", "The store's web site", address_into(game.store_url)},
        {"--developer-url", "http(s)://... or market://...", "The page of the developer's games",
         link_into(game.developer_url)},
        {"--privacy-url", "http(s)://...", "The folder holding privacy-policy.html", address_into(game.privacy_url)},
        {"--facebook-url", "http(s)://... or market://...", "Where that follow button leads",
         link_into(game.facebook_url)},
        {"--youtube-url", "http(s)://... or market://...", "Where that follow button leads",
         link_into(game.youtube_url)},
        {"--twitter-url", "http(s)://... or market://...", "Where that follow button leads",
         link_into(game.twitter_url)},
        {"--instagram-url", "http(s)://... or market://...", "Where that follow button leads",
         link_into(game.instagram_url)},
        {"--scene", "NAME", "Open this scene after boot in place of the menu", name_into(game.first_scene)},
        {"--dev-keys", "", "Let the development keys through",
         [&settings](const std::string&) { return settings.dev_keys = true; }},
    };
}

// The callbacks keep a reference to the flag, so the vector that holds it must neither grow nor go
// away until parsing is done.
void add(CLI::App& parser, const Flag& flag) {
    if (flag.value_name.empty()) {
        parser.add_flag_callback(
            flag.name, [&flag] { flag.accept({}); }, flag.help);
        return;
    }
    const auto accept_each = [&flag](const CLI::results_t& values) {
        // All values of a repeated flag arrive together and are accepted in order, so a plain
        // field ends with the last one. The exception thrown for a bad value is a CLI::Error,
        // which read_settings turns into a message and kBadUsage.
        for (const std::string& value : values)
            if (!flag.accept(value))
                throw CLI::ValidationError(flag.name, fmt::format("expected {}, got \"{}\"", flag.expected(), value));
        return true;
    };
    // Without take_all, CLI11 would refuse a flag given twice.
    parser.add_option(flag.name, CLI::callback_t(accept_each), flag.help)->type_name(flag.value_name)->take_all();
}

// A value may stand in quotes, so that its blanks at either end are kept.
std::string_view unquoted(std::string_view value) {
    // A lone quote mark is both front and back of its text, and without the size check the length
    // 1 - 2 would wrap round.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// What is wrong with one line of the settings file, or nothing if it is read. `given` holds the flags of the command
// line, which win over the file; `where` names the line, and is kept in `read_from` for each value read.
std::optional<std::string> read_line(std::string_view line, const std::string& where, const std::vector<Flag>& flags,
                                     const std::set<std::string>& given,
                                     std::map<std::string, std::vector<std::string>>& read_from) {
    line = trim(line);
    if (line.empty() || line.starts_with(';') || line.starts_with('#') || line == "[default]") return std::nullopt;
    if (line.starts_with('[') && line.ends_with(']')) return fmt::format("there is no section {}", line);

    // Only the first '=' divides the line, so "a=b=c" has the key a and the value b=c. With no '='
    // the whole line is the key.
    const std::size_t equals = line.find('=');
    std::string_view key = trim(line.substr(0, equals));
    // A key is written as the flag without its dashes, but with them it is understood too.
    key.remove_prefix(std::min(key.find_first_not_of('-'), key.size()));
    const std::optional<std::string_view> value =
        equals == line.npos ? std::nullopt : std::optional(unquoted(trim(line.substr(equals + 1))));

    // The dashes go back on so that the name matches both Flag::name and the entries of `given`.
    const std::string name = "--" + std::string(key);
    // This flag is added to the parser apart from the table, so without this test it would be
    // reported as unknown.
    if (name == "--settings") return fmt::format("{}: a settings file cannot name another", key);
    const auto flag = std::ranges::find(flags, name, &Flag::name);
    // A line that starts with '=' ends here, and so does a key made only of dashes, which was cut
    // down to nothing above.
    if (key.empty()) return fmt::format("expected KEY=VALUE, got \"{}\"", line);
    if (flag == flags.end()) return fmt::format("there is no setting {} (see --help)", key);
    // The value is skipped unchecked, so a bad one in the file does not matter while the command
    // line gives the flag.
    if (given.contains(name)) return std::nullopt;
    // Called only after a value is accepted, so that the entries for a flag line up with its
    // accepted values, which Settings::where counts on.
    const auto remember = [&] { read_from[name].push_back(fmt::format("{}: {}", where, key)); };

    if (flag->value_name.empty()) {
        // A switch named alone is on.
        static const std::set<std::string_view> on = {"true", "yes", "on", "1"}, off = {"false", "no", "off", "0"};
        if (!value || on.contains(*value)) {
            flag->accept({});
            remember();
        }
        // An off word is valid but calls nothing, so the switch keeps the state it had.
        if (!value || on.contains(*value) || off.contains(*value)) return std::nullopt;
        return fmt::format("{}: expected true|false, got \"{}\"", key, *value);
    }
    // "scene" alone has no value and stops here, while "scene=" hands empty text to accept, which
    // decides for itself.
    if (!value) return fmt::format("{}: expected {}, got nothing", key, flag->value_name);
    if (!flag->accept(std::string(*value)))
        return fmt::format("{}: expected {}, got \"{}\"", key, flag->expected(), *value);
    remember();
    return std::nullopt;
}

// Reads the settings file into the flags that the command line left out. Returns false once it has told of a
// mistake. A missing settings.ini is no mistake, but a missing file given with --settings is.
bool read_file(const std::string& file, bool named, const std::vector<Flag>& flags, const std::set<std::string>& given,
               Settings& settings) {
    // With an error code, status reports a missing file through its type and does not throw.
    std::error_code unreadable;
    const auto status = std::filesystem::status(file, unreadable);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (named) log::alarm("{}: there is no such file", file);
        return !named;
    }
    std::ifstream input(file, std::ios::binary);
    // On Linux a folder can be opened for reading, so the stream alone does not tell that this is
    // a file.
    if (!std::filesystem::is_regular_file(status) || !input) {
        log::alarm("{}: cannot be read", file);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        // Some editors begin a file with a byte-order mark.
        if (number == 1 && line.starts_with("\xef\xbb\xbf")) line.erase(0, 3);
        const std::string where = fmt::format("{}: line {}", file, number);
        // Reading stops at the first mistake, with the lines before it already applied.
        if (const auto mistake = read_line(line, where, flags, given, settings.read_from)) {
            log::alarm("{}: {}", where, *mistake);
            return false;
        }
    }
    // getline ends the loop both at the end of the file and on a read error; only the latter sets
    // bad().
    if (input.bad()) {
        log::alarm("{}: cannot be read", file);
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> read_settings(int argc, const char* const* argv, Settings& settings, std::vector<Flag> more) {
    // A folder that the caller has already set serves as the default. A data-dir key in the file
    // can still change data_dir later, but not which file is read.
    settings.data_dir = data_dir_in(argc, argv, settings.data_dir.empty() ? default_data_dir() : settings.data_dir);
    const std::string file = settings.data_dir + "/settings.ini";
    std::vector<Flag> flags = common_flags(settings);
    // The extra flags must be in place before the loop below, since add keeps references into this
    // vector.
    flags.insert(flags.end(), more.begin(), more.end());

    CLI::App parser(
        "Holdover, a cover shooter. Each flag but --settings is also a key of settings.ini in the data folder.");
    for (const Flag& flag : flags) add(parser, flag);
    std::string named_file;
    const CLI::Option* config = parser.add_option("--settings", named_file, "Read this file in place of settings.ini")
                                    ->type_name("FILE")
                                    ->default_str(file);

    try {
        // Parsing runs the accept functions. CLI::Success is itself a CLI::Error, so it has to be
        // caught first, or asking for help would be reported as a mistake.
        parser.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return parser.exit(request);
    } catch (const CLI::Error& error) {
        log::alarm("{} (see --help)", error.what());
        return kBadUsage;
    }

    // Collected after parsing and before the file is read, as this set is what lets the command
    // line win.
    std::set<std::string> given;
    for (const Flag& flag : flags)
        if (parser.count(flag.name) > 0) given.insert(flag.name);
    if (config->count() > 0 && named_file.empty()) {
        log::alarm("--settings: expected FILE, got nothing (see --help)");
        return kBadUsage;
    }
    if (!read_file(config->count() > 0 ? named_file : file, config->count() > 0, flags, given, settings))
        return kBadUsage;
    return std::nullopt;
}

}  // namespace holdover

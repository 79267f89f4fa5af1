/*
 * Feeds outside texts to the game in two ways, paired in one table. A quick reader parses the
 * input into the globals of a game already running and then uses the outcome. A play builds a Run,
 * adjusts its setup, launches it and drives it for a while, with the input coming from the local
 * server or from the save on disk. Each play ends by handing the same input to its quick reader.
 */
#include "fuzz/targets.h"

#include <functional>

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "game/services/ad_manager.h"
#include "game/services/date_controller.h"
#include "game/services/documents.h"
#include "game/services/popups/daily_bonus.h"
#include "game/state/campaign.h"
#include "game/state/level_data.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "platform/remote_flags.h"
#include "playtest/bot.h"
#include "support/sample_server.h"
#include "support/temp_folder.h"

namespace holdover::fuzz {
namespace {

constexpr float kBootLimit = 30;
constexpr float kMonkeySeconds = 12;
constexpr float kFightSeconds = 25;
// Long enough for the popups of the menu and of the result screen to come up.
constexpr float kPopupWait = 5;

// A save is written as lines of KEY=INTEGER and KEY="TEXT".
void store(std::string_view lines) {
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
        // Split at the first equals sign, so a value may hold more of them. A line without one is
        // skipped.
        const std::size_t equals = line.find('=');
        if (equals == line.npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        // What does not read as an integer is kept as text, without its quotes. For a lone quote
        // the count wraps round, and substr gives an empty text.
        if (const auto number = to_int(value))
            save::set_int(key, *number);
        else
            save::set_string(key, value.starts_with('"') ? value.substr(1, value.size() - 2) : value);
    }
}

// One run of the game. The input also decides the seed and the form of the menu, so a file replays exactly.
class Run {
public:
    // Keeps references, so the target and the input must outlive the run. Changes to setup must
    // come before launch, which builds the game from it, and roam and fight need that game.
    Run(const Target& target, const std::string& input) : target_(target), input_(input) {
        setup.seed = std::hash<std::string>()(input);
        setup.settings.game.menu = setup.seed % 2 ? Options::Menu::World : Options::Menu::Canvas;
        server_.serve_to(setup.settings.game);
        if (!target.path.empty()) server_.replace(std::string(target.path), input);
    }

    Driver& launch() { return game_.emplace(setup); }

    void roam(std::string_view scene) {
        if (!game_->until(scene, kBootLimit)) throw DriverError("the game does not reach " + std::string(scene));
        game_->wait(kPopupWait);
        draw();
        game_->monkey(kMonkeySeconds);
    }

    void fight() {
        Bot(*game_).play(kPopupWait);
        draw();
        Bot(*game_).play(kFightSeconds);
        game_->monkey(kPopupWait);
    }

    void end_a_level() {
        // The seed serves several choices. With 47 the menu is World, as it is odd, the level is
        // 47 / 2 % 10 + 1 = 4, and 47 % 3 is not 0, so the level counts as won. Halving first
        // keeps the level from following the menu.
        campaign::select(static_cast<int>(setup.seed / 2 % 10) + 1);
        ChecklevelstatusState::Showgroup = setup.seed % 3 ? ChecklevelstatusState::kWon : ChecklevelstatusState::kLost;
        scene::load("Levelcomplete");
        roam("Levelcomplete");
        target_.read(input_);
    }

private:
    // Texts are laid out only when they are drawn.
    void draw() {
        game_->open_display();
        game_->step(true);
    }

    const Target& target_;
    const std::string& input_;
    TempFolder folder_;
    SampleServer server_;
    // Declared after the folder and the server, so that the game is gone before either of them.
    std::optional<Driver> game_;

public:
    // Declared after the folder that it names as the data folder, so that the folder is made first.
    DriverOptions setup = driver_options(folder_.path());
};

std::vector<std::string> one_document_for_each_level() {
    const std::string all = assets::read("Levelsdata.xml");
    std::vector<std::string> documents;
    // The space after the number keeps Level1 from matching Level10. Each element is cut before
    // its closing slash, which is put back inside a root of its own. A number that the file lacks
    // is passed over.
    for (int level = 1; level <= campaign::kLevelCount; ++level)
        if (const std::size_t start = all.find("<Level" + std::to_string(level) + ' '); start != all.npos)
            documents.push_back("<Levels>" + all.substr(start, all.find("/>", start) - start) + "/></Levels>");
    return documents;
}

std::optional<int> first_level_in(const std::optional<LevelData>& data) {
    for (int level = 1; data && level <= campaign::kLevelCount; ++level)
        if (data->record(level)) return level;
    return std::nullopt;
}

bool read_levels(const std::string& input) {
    // Set even if the parse fails, so that no levels of an earlier input stay behind.
    LeveltargetState::xmlDoc = LevelData::parse(input);
    const auto level = first_level_in(LeveltargetState::xmlDoc);
    if (!level) return false;
    campaign::level_info(*level);
    for (const char* attribute : {"Timervalue", "Dynamichealth", "Enemiestokill", "Spotanim"}) {
        // The type of the argument chooses the kind of read, so each attribute is read as an
        // integer, a float and a flag, whatever its text is.
        const auto read_as = [&](auto value) { level_record(*level)->read(attribute, value); };
        read_as(0), read_as(0.0f), read_as(false);
    }
    return true;
}

void play_levels(const Target& target, const std::string& input) {
    Run run(target, input);
    run.setup.level = first_level_in(LevelData::parse(input)).value_or(1);
    run.launch();
    run.fight();
    // The reader at the end needs the menu, hence the way back to it.
    scene::load("Menu");
    run.roam("Menu");
    target.read(input);
}

bool read_ad_config(const std::string& input) {
    AdManager& hub = *AdManager::instance;
    Ad_Configs& config = *hub.M_Ad_Configs;
    // The config belongs to the running game and outlasts one input, so it is set up afresh before
    // the next is read into it.
    config.InitValues();
    config.GiftBoxCoinsList.clear();
    hub.SetInitialAdIndex();

    // The result is only kept for the caller: the config is used below even after a false.
    const bool whole = ReadAllCommonXmlData(input, hub);
    is_newer_version(config.LiveVersion, config.LocalVersion);
    for (int level = 1; level <= 3; ++level) {
        hub.RunActions(AdManager::Actiontype::Lvl_Win, level, 0);
        hub.IsOtherAdNetworkAvailable(level);
    }
    return whole;
}

bool read_promotion(const std::string& input) {
    if (!ReadMenuAdXmlData(input, *AdManager::instance)) return false;
    device::open_url(AdManager::instance->M_Ad_Configs->MenuAdLinkTo);
    device::open_url(AdManager::instance->M_Ad_Configs->ExitAdLinkTo);
    return true;
}

bool read_flags(const std::string& input) {
    return remote_flags::parse(input).has_value();
}

// Serves three targets: the path in the target decides which document the server replaces with the
// input.
void play_with_ads(const Target& target, const std::string& input) {
    Run run(target, input);
    run.launch();
    run.roam("Menu");
    run.end_a_level();
}

bool read_save(const std::string& input) {
    save::close();
    // Stored before the defaults are written, just as play_save stores the input before the game
    // starts.
    store(input);
    write_save_defaults();
    for (int number = 1; number <= 2 * gear::kGunsPerKind; ++number) {
        gear::equip(gear::gun(number));
        gear::arm_for_level();
    }
    spend_coins(gear::packs().front().price);
    gear::grant_pack(0);
    campaign::select(campaign::highest_unlocked());
    CountTimer::Instance()->SetDefaults();
    CountTimer::Instance()->DecreaseLive();
    DailyBonus::AddDailyCoins();
    DateController::Instance->GetTimeSpanDifference_OfflineEarnings();
    DateController::Instance->GetTimeSpanDifference_DailyGift();
    return true;
}

void play_save(const Target& target, const std::string& input) {
    Run run(target, input);
    // The preset values are dropped, and the save is written and closed before the launch, so that
    // the game starts from the input's values alone.
    run.setup.saves.clear();
    save::open(run.setup.settings.data_dir);
    store(input);
    save::close();
    run.launch();
    run.roam("Menu");
    start_level_as_in_campaign(campaign::highest_unlocked());
    run.fight();
    run.end_a_level();
}

template <const char* path>
std::vector<std::string> sample_at() {
    return {SampleServer::sample(path)};
}

std::vector<std::string> sample_save() {
    return {read_file(HOLDOVER_ROOT "/tests/fuzz/cases/save/sound.txt")};
}

// Named arrays, since a string literal cannot be a template argument. Each is both the path of the
// sample and the path that the input takes over on the server.
constexpr char kAdConfig[] = "/allcomman.xml", kPromotion[] = "/PromotionXmls/Action.xml", kFlags[] = "/flags.json";

constexpr Target kTargets[] = {
    {"levels", one_document_for_each_level, read_levels, play_levels, "/Levelsdata2.xml"},
    {"ad_config", sample_at<kAdConfig>, read_ad_config, play_with_ads, kAdConfig},
    {"promotion", sample_at<kPromotion>, read_promotion, play_with_ads, kPromotion},
    {"flags", sample_at<kFlags>, read_flags, play_with_ads, kFlags},
    {"save", sample_save, read_save, play_save},
};

}  // namespace

std::span<const Target> targets() {
    return kTargets;
}

DriverOptions driver_options(const std::string& data_folder) {
    return {.settings = {.data_dir = data_folder, .width = 320, .height = 180, .network = device::NetworkMode::On},
            .now = wall_clock::parse("2027-01-31T12:00:00"),
            .saves = {{"Isnotshown", "true"}, {"ConsentAnswer", "accepted"}}};
}

}  // namespace holdover::fuzz

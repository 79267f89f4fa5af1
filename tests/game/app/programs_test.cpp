/*
 * Runs the two built programs through bash in a temporary folder and judges them by exit code,
 * output and the files they leave. Tests use play to send commands to playtest and parse its JSON
 * answers, expect_refusal to check an error message, or run directly. Each run overwrites the
 * files out and err, so these must be read before the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/save_store.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

using Json = nlohmann::json;

bool is_control(char byte) {
    // iscntrl is undefined for a negative char, which a byte from 0x80 on may be.
    return std::iscntrl(static_cast<unsigned char>(byte));
}

// Runs the built programs through a shell, in a folder of their own that is also their XDG_DATA_HOME.
class Programs : public testing::Test {
protected:
    Programs() {
        folder.write("assets/scenes/Startup.xml", R"(<scene><include file="scenes/Boot"/></scene>)");
        folder.write("assets/scenes/Room.xml", R"(<scene><object name="Canvas"><Canvas/>
            <object name="Two words" position="100 50"><Box size="200 100"/><Label text="Hello"/></object>
          </object></scene>)");
    }

    // Returns the exit code of bash, which is that of the script's last command. The folder of the
    // test program comes first in PATH, so holdover and playtest are the ones built beside it.
    // $PWD is expanded only after the cd, so saves and settings land in the test's own folder.
    int run(const std::string& script) {
        const std::string programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        folder.write("script", "export XDG_DATA_HOME=$PWD PATH='" + programs + "':$PATH\n" + script);
        const int status = std::system(("cd '" + folder.path() + "' && bash script </dev/null >out 2>err").c_str());
        return WEXITSTATUS(status);
    }

    std::vector<Json> play(const std::string& flags, const std::string& commands, int expected_exit_code = 0) {
        folder.write("commands", commands);
        EXPECT_EQ(run("playtest --assets assets --no-boot " + flags + " <commands"), expected_exit_code)
            << folder.read("err");
        std::vector<Json> answers;
        std::istringstream lines(folder.read("out"));
        for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
        return answers;
    }

    void expect_refusal(const std::string& command, const std::string& mention) {
        SCOPED_TRACE(command);
        const int exit_code = run(command);
        const std::string message = folder.read("err");
        // A missing program gives 127 in the shell and one killed by a signal more than 128, so
        // neither passes for a refusal.
        EXPECT_TRUE(exit_code == 1 || exit_code == 2) << exit_code;
        // One line, and nothing besides its end that a terminal would act on.
        EXPECT_EQ(std::ranges::count(message, '\n'), 1) << message;
        // The newline is a control byte itself, so the count is one and not zero.
        EXPECT_EQ(std::ranges::count_if(message, is_control), 1) << message;
        EXPECT_NE(message.find(mention), std::string::npos) << message;
    }

    TempFolder folder;
};

TEST_F(Programs, MistakesEndInOneLineThatNamesThem) {
    // holdover has no --seed, though playtest does. A market link is refused for --promo-url,
    // while the next test has it accepted for --developer-url.
    const std::pair<const char*, const char*> cases[] = {
        {"holdover --colour red", "--colour"},
        {"holdover --seed 1", "--seed"},
        {"holdover --size 1280", "--size"},
        {"holdover --size 0x720", "each side 64 to 8192, got \"0x720\""},
        {"holdover --size", "--size"},
        {"holdover --menu round", "canvas|world"},
        {"holdover --promo-url file:///etc", "--promo-url"},
        {"holdover --promo-url market://details?id=x", "--promo-url"},
        {"holdover --developer-url file:///etc", "--developer-url"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER holdover", "no display"},
        {"playtest --scene Nowhere", "Nowhere"},
        {"playtest --now 2027-02-30T00:00:00", "--now"},
        {"playtest --level 0", "--level"},
        {"playtest --save Earnedcash", "KEY=VALUE"},
        {"playtest --save Earnedcash=lots", "Earnedcash"},
    };
    for (const auto& [command, mention] : cases) expect_refusal(command, mention);
}

// A button may lead to a page of the store, as the developer's button does unless told otherwise.
TEST_F(Programs, ButtonsMayLeadToTheStore) {
    EXPECT_EQ(
        play("--developer-url market://dev?id=someone --instagram-url market://details?id=x", "saved Nothing").size(),
        1u);
}

TEST_F(Programs, TheSettingsFileFillsInWhatTheCommandLineLeavesOut) {
    folder.write("holdover/settings.ini", "; A comment\n[default]\nscene = 'Room'\nsize=640x360\ndev-keys\n");
    // Canvas sits in the middle of the window: half of 640x360 is 320, 180. Below, half of 200x100
    // is 100, 50, so there the command line has won over the file.
    EXPECT_EQ(play("", "find Canvas").at(0)["objects"][0]["screen"], Json({320, 180}));
    EXPECT_EQ(play("--size 200x100", "find Canvas").at(0)["objects"][0]["screen"], Json({100, 50}));
    // What the command line gives is not read from the file at all.
    folder.write("other/settings.ini", "scene=Room\nnetwork=sometimes\n");
    // The bad network value would be refused if it were read, as the next test shows.
    EXPECT_EQ(play("--data-dir other --network off", "saved Nothing").size(), 1u);
}

TEST_F(Programs, MistakesInTheSettingsFileNameTheFileTheLineAndTheKey) {
    struct Case {
        const char* file;
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"colour=red\n", "playtest --data-dir other",
         "other/settings.ini: line 1: there is no setting colour (see --help)"},
        {"; tried\n\nnetwork = sometimes\n", "playtest --data-dir=other",
         "other/settings.ini: line 3: network: expected auto|on|off, got \"sometimes\""},
        {"size=640x360\r\nsize=1x1\r\n", "holdover --data-dir other",
         "line 2: size: expected WxH with each side 64 to 8192, got \"1x1\""},
        {"--network=sometimes\n", "holdover --data-dir other", "line 1: network: expected auto|on|off"},
        {"dev-keys=maybe\n", "playtest --data-dir other", "line 1: dev-keys: expected true|false, got \"maybe\""},
        {"size\n", "playtest --data-dir other", "line 1: size: expected WxH, got nothing"},
        {"save=Earnedcash\n", "playtest --data-dir other", "line 1: save: expected KEY=VALUE, got \"Earnedcash\""},
        {"seed=1\n", "holdover --data-dir other", "line 1: there is no setting seed"},
        {"=red\n", "playtest --data-dir other", "line 1: expected KEY=VALUE, got \"=red\""},
        {"[window]\nsize=640x360\n", "playtest --data-dir other", "line 1: there is no section [window]"},
        {"settings=elsewhere.ini\n", "playtest --data-dir other",
         "line 1: settings: a settings file cannot name another"},
        // Also what is found wrong only later.
        {"scene=Nowhere\n", "playtest --data-dir other", "line 1: scene: there is no scene \"Nowhere\""},
        {"save=Earnedcash=5\nsave = Earnedcash=lots\n", "playtest --data-dir other",
         "other/settings.ini: line 2: save: Earnedcash takes an integer, not \"lots\""},
        // An editor's byte-order mark is not part of the first key.
        {"\xef\xbb\xbf"
         "colour=red\n",
         "playtest --data-dir other", ": line 1: there is no setting colour (see"},
        // What would steer the terminal, in a key or a value, is quoted byte by byte.
        {"colour\x1b[2J=red\n", "playtest --data-dir other", "line 1: there is no setting colour\\x1b[2J (see --help)"},
        {"network=\x1b]0;title\x07\n", "playtest --data-dir other",
         "line 1: network: expected auto|on|off, got \"\\x1b]0;title\\x07\""},
        // The line names the file that was read.
        {"", "printf 'scene=Room\\ncolour=red\\n' >elsewhere.ini && playtest --data-dir other --settings elsewhere.ini",
         "holdover: elsewhere.ini: line 2: there is no setting colour"},
        {"", "playtest --settings nowhere.ini", "holdover: nowhere.ini: there is no such file"},
        {"", "playtest --settings ''", "holdover: --settings: expected FILE, got nothing (see --help)"},
        {"", "mkdir -p odd/settings.ini && playtest --data-dir odd", "holdover: odd/settings.ini: cannot be read"},
    };
    for (const auto& [file, command, message] : cases) {
        SCOPED_TRACE(file);
        folder.write("other/settings.ini", file);
        expect_refusal(command, message);
    }
}

TEST_F(Programs, EveryCommandGetsOneAnswer) {
    // All in one run, so the order counts: the second down fails because finger 1 is still down,
    // and up frees it. Two words appears at 640 + 100, 360 + 50 on a screen of 1280x720. A key
    // that was never saved gives null, not an error. The stray byte after dance must not come back
    // as it is, since Json::parse takes only valid UTF-8.
    const std::pair<const char*, Json> exchanges[] = {
        {"wait 0.5", {{"ok", true}, {"scene", "Room"}, {"time_scale", 1}, {"faults", 0}}},
        {"texts", {{"texts", {"Hello"}}}},
        {"find Two words", Json::parse(R"({"objects": [{"path": "Canvas/Two words", "active": true,
                               "position": [100, 50, 0], "screen": [740, 410], "text": "Hello"}]})")},
        {"tap Two words", {{"ok", true}}},
        {"tap Nothing", {{"ok", false}}},
        {"until Room 1", {{"ok", true}, {"seconds", 0}}},
        {"until Elsewhere 1", {{"ok", false}}},
        {"saved Earnedcash", {{"value", 5000}}},
        {"saved Snippergunsunlocked", {{"value", "110000"}}},
        {"saved GameLifes", {{"value", 3}}},
        {"saved Nothing", {{"ok", true}, {"value", nullptr}}},
        {"down 1 10 20.5", {{"ok", true}}},
        {"down 1 10 20", {{"ok", false}}},
        {"move 1 10", {{"error", "usage: move FINGER X Y"}}},
        {"up 1", {{"ok", true}}},
        {"key back", {{"ok", true}}},
        {"key nonesuch", {{"ok", false}}},
        {"links", {{"links", Json::array()}}},
        {"listen 0.1", {{"peak", 0}}},
        {"shot room.png", {{"ok", true}}},
        {"shot no/such/folder.png", {{"ok", false}}},
        {"wait nan", {{"ok", false}}},
        {"dance \xff", {{"ok", false}}},
    };
    std::string commands;
    for (const auto& [command, expected] : exchanges) commands += std::string(command) + '\n';
    // The key decides the type: Earnedcash comes back as a number, Snippergunsunlocked as text
    // although it is all digits.
    const auto answers =
        play("--scene Room --save Earnedcash=5000 --save Snippergunsunlocked=110000 --save GameLifes=3", commands);

    ASSERT_EQ(answers.size(), std::size(exchanges));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(std::string(exchanges[i].first) + " -> " + answers[i].dump());
        // An answer carries an error exactly when ok is false.
        EXPECT_NE(answers[i].at("ok"), answers[i].contains("error"));
        for (const auto& field : exchanges[i].second.items()) EXPECT_EQ(answers[i].at(field.key()), field.value());
    }
    EXPECT_TRUE(folder.read("room.png").starts_with("\x89PNG"));
    // Commands that fail are reported in their answers alone, and play has checked that they leave
    // the exit code at 0.
    EXPECT_EQ(folder.read("err"), "");
}

TEST_F(Programs, AFaultIsCountedAndFailsTheRun) {
    folder.write("assets/scenes/Broken.xml", "<scene>\n<object><Nonesuch/></object></scene>");
    EXPECT_EQ(play("--scene Broken", "wait 0", 1).at(0)["faults"], 1);
    EXPECT_NE(folder.read("err").find("Broken.xml:2"), std::string::npos) << folder.read("err");
}

TEST_F(Programs, FirstRunDefaultsSurviveAKill) {
    // exec puts the game in place of the coprocess's shell, so that game_PID is the game's own and
    // the kill hits it. Reading the answer first makes sure that the game has reached the room.
    // SIGKILL leaves it no chance to save on the way out, so the values below must have been
    // written already.
    ASSERT_EQ(run(R"(coproc game { exec playtest --assets assets --scene Room; }
                     echo 'until Room 20' >&${game[1]}; read -r answer <&${game[0]}
                     kill -9 $game_PID; wait; echo "$answer")"),
              0);
    ASSERT_EQ(Json::parse(folder.read("out"))["scene"], "Room");

    save::open(folder / "holdover");
    EXPECT_EQ(save::get_int("Earnedcash"), 100);
    EXPECT_EQ(save::get_int("UnlockedL"), 1);
    EXPECT_EQ(save::get_string("Snippergunsunlocked"), "100000");
    EXPECT_EQ(save::get_string("Isnotshown"), "false");
    // The store is shared by the whole test program, so it is closed before the folder is removed.
    save::close();
}

TEST_F(Programs, TheSameSeedAndInputsGiveTheSamePicture) {
    const std::pair<std::string, std::string> plays[] = {
        {"--level 3", "autoplay 25\ndown 1 300 200\nwait 0.2\n"},
        {"--menu canvas", "until Menu 20\nmonkey 4\n"},
        {"--menu world", "until Menu 20\nmonkey 9\n"},
    };
    for (const auto& [flags, commands] : plays) {
        SCOPED_TRACE(flags);
        folder.write("commands", commands + "shot picture.png\n");
        const auto picture = [&](const std::string& seed) {
            // An old save would carry over into the next run, and an old picture could pass for a
            // new one. play will not do here, as it swaps in the folder's own assets and passes
            // --no-boot.
            EXPECT_EQ(
                run("rm -rf holdover picture.png; playtest --network off --now 2027-01-31T12:00:00 --size 640x360 "
                    "--save Isnotshown=true --save DayKey=8 " +
                    flags + " --seed " + seed + " <commands"),
                0);
            return folder.read("picture.png");
        };
        const std::string first = picture("7");
        // Compared outside EXPECT_EQ, which would print both pictures on a mismatch. Seed 8 must
        // differ, or a seed without effect would pass.
        EXPECT_TRUE(picture("7") == first);
        EXPECT_TRUE(picture("8") != first);
    }
}

// A bot that one autoplay's limit cuts short plays on at the next, so that a level can be played in short stretches
// with shots between them. Started afresh each time, it would wait at the first cover for a lull that never came.
TEST_F(Programs, ALevelPlayedInShortStretchesIsWonAsInOne) {
    std::string commands = "wait 7\n";
    // 400 stretches of a quarter second allow 100 seconds of play in all.
    for (int stretch = 0; stretch < 400; ++stretch) commands += "autoplay 0.25\n";
    folder.write("commands", commands);
    ASSERT_EQ(run("playtest --network off --level 41 <commands"), 0) << folder.read("err");
    EXPECT_NE(folder.read("out").find(R"("scene":"Levelcomplete")"), std::string::npos);
}

TEST_F(Programs, TheGameRunsQuietlyInARealWindowUntilItIsTerminated) {
    // The loop ends when the log has something in it or the game has died, so it does not wait for
    // a game that is gone. kill sends SIGTERM, and wait passes on the game's exit code: 0 means
    // that it shut itself down, where dying of the signal would give 143. Its messages go to said,
    // apart from those of xvfb-run.
    folder.write("in_x", R"(holdover --size 640x360 2>said & game=$!
                               until [ -s holdover/holdover.log ] || ! kill -0 $game; do sleep 0.1; done
                               sleep 2; kill $game && wait $game)");
    // With these two variables unset, SDL is left to find the X display that xvfb-run provides.
    EXPECT_EQ(run("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY xvfb-run --auto-servernum bash in_x"), 0)
        << folder.read("out") << folder.read("err");
    EXPECT_EQ(folder.read("said"), "");
}

}  // namespace
}  // namespace holdover

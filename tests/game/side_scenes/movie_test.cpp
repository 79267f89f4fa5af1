/*
 * Plays movies over small scenes and checks their pixels, the pause they put on game time, and how
 * the game goes on after a good or a broken one. A Ref to a movie turns empty once it is over,
 * which is how the tests see its end.
 */
#include "engine/ui/movie.h"

#include "engine/render/frame.h"
#include "game/state/premenu.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

class Movies : public GameTest {
protected:
    // The channels that are lit at that pixel.
    std::string lit_at(int x, int y) {
        game().open_display();
        const frame::Picture picture = frame::capture();
        std::string lit;
        // Alpha is left out, and a channel counts as lit above 160 of 255, so white reads "rgb"
        // and pure green "g".
        for (int channel = 0; channel < 3; ++channel)
            if (picture.rgba[(y * picture.width + x) * 4 + channel] > 160) lit += "rgb"[channel];
        return lit;
    }
};

// The movie is a square, one second long: a band that turns from green to blue between red margins, with a white
// square an eighth as wide in the middle.
TEST_F(Movies, PicturesFollowTheClockCroppedToFillTheScreen) {
    open_xml("<object name='Empty'/>");
    const Ref<Movie> movie = Movie::play("bands.mp4");
    game().wait(0.2f);
    // Game time stands still during the movie, so its pictures must follow another clock.
    EXPECT_EQ(game_time::scale(), 0);
    EXPECT_EQ(lit_at(2, 360), "g");
    EXPECT_EQ(lit_at(1277, 100), "g") << "most of the margins lie off the screen";
    // Filling a width of 1280 makes the white square 160 wide, reaching 80 from the centre. This
    // point is 50 off both ways, and would miss the 90 wide square of a movie fitted to a height
    // of 720.
    EXPECT_EQ(lit_at(690, 410), "rgb");
    game().wait(0.7f);
    EXPECT_EQ(lit_at(2, 360), "b");
    game().wait(0.2f);
    EXPECT_FALSE(movie);
    EXPECT_EQ(game_time::scale(), 1);
}

TEST_F(Movies, TheSceneTakesNoTouchUntilItsMovieIsOver) {
    open("Movie").wait(1);
    EXPECT_FALSE(game().can_tap("OpenMenu"));
    // A button that never comes gives 0 and fails as well.
    EXPECT_GT(game().until([&] { return game().can_tap("OpenMenu"); }, 30).value_or(0), 10);

    const float yaw = object("Main Camera").euler().y;
    game().drag({400, 360}, {600, 360});
    EXPECT_GT(signed_angle(object("Main Camera").euler().y - yaw), 20);
    game().tap("OpenMenu");
    EXPECT_TRUE(game().until("Menu", 1));
}

TEST_F(Movies, MissingAndBrokenOnesAreLoggedAndSkipped) {
    open_xml("<object name='Empty'/>");
    const std::string whole = assets::read("movies/bands.mp4");
    folder.write("own/movies/empty.mp4", "");
    folder.write("own/movies/text.mp4", "This is no movie.");
    folder.write("own/movies/half.mp4", whole.substr(0, whole.size() / 2));
    // In an MP4 file a box starts with four bytes of size and then its name. The pictures begin
    // right after "mdat", and the index four bytes before "moov"; overwriting what lies between
    // leaves the index whole but nothing to decode.
    const std::size_t pictures = whole.find("mdat") + 4, index = whole.find("moov") - 4;
    folder.write("own/movies/noise.mp4", std::string(whole).replace(pictures, index - pictures, index - pictures, 'x'));
    assets::overlay(folder / "own");

    for (const std::string file : {"missing.mp4", "empty.mp4", "text.mp4", "half.mp4", "noise.mp4"}) {
        const Ref<Movie> movie = Movie::play(file);
        game().step();
        EXPECT_FALSE(movie) << file;
        EXPECT_EQ(game_time::scale(), 1);
        EXPECT_NE(folder.read("data/holdover.log").find(file + " is skipped"), std::string::npos);
    }
}

TEST_F(Movies, ThePromotionCountsAsShownOnceItIsOver) {
    open_xml("<object name='Empty'/>");
    folder.write("own/movies/promo.mp4", assets::read("movies/bands.mp4"));
    assets::overlay(folder / "own");
    // On an inactive object the boot sequence does not begin.
    const ObjectRef boot = scene::create("Boot");
    boot->set_active(false);
    // The coroutine runs on a component of the active object, as its own object is switched off.
    object("Empty").add<Component>()->start(boot->add<Premenu>()->Playmovieclipfunc());
    const auto took = game().until([] { return save::get_string(Premenu::Isshown) == "true"; }, 5);
    // The movie fills one of these three seconds.
    EXPECT_NEAR(took.value_or(0), 3, 0.1f);
}

}  // namespace
}  // namespace holdover

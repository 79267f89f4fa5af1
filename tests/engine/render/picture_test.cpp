#include <fmt/format.h>
#include <malloc.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/frame.h"
#include "engine/render/gpu/baked_light.h"
#include "engine/render/gpu/font.h"
#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/mesh.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/support/engine_test.h"
#include "engine/ui/canvas.h"
#include "platform/window.h"

namespace holdover {
namespace {

constexpr int kSide = 200;
const Vec3 kBlack{0, 0, 0}, kWhite{1, 1, 1}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// Ten pixels to a unit, with the origin in the middle of the picture.
const std::string kFlatCamera =
    R"(<object name="Eye" position="0 0 -10"><Camera orthographic="true" size="10" clear="color"/></object>)";

// A sun low in the west over level ground, seen from above.
const std::string kYard = R"(
    <object name="Eye" position="0 20 0" rotation="90 0 0"><Camera/></object>
    <object name="Air"><Environment sun_bearing="270" sun_elevation="30" mottle="0"/></object>
    <object name="Ground" static="true"><MeshRenderer><quad size="60 60" colour="#808080"/></MeshRenderer></object>
    <object name="Tower" static="true" position="0 2 0"><MeshRenderer><box size="2 4 6"/></MeshRenderer></object>)";

// The file that the picture saves as, its type given by the ending of `name`.
std::string saved_as(const frame::Picture& picture, const std::string& name) {
    const std::string path = testing::TempDir() + name;
    picture.save(path);
    std::ifstream file(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    std::remove(path.c_str());
    return bytes;
}

class PictureTest : public EngineTest {
protected:
    void SetUp() override {
        if (!display()) display().emplace(Window::Kind::Offscreen, kSide, kSide);
        EngineTest::SetUp();
        screen::set_size(kSide, kSide);
    }

    void show(const std::string& objects) {
        open(objects);
        run_frames();
        look();
    }
    void look() { picture = frame::capture(); }

    // Kept open from one test to the next.
    static std::optional<Window>& display() {
        static std::optional<Window> window;
        return window;
    }

    // From the bottom left.
    Vec3 pixel(int x, int y) const {
        const std::uint8_t* rgba = &picture.rgba.at(4 * ((kSide - 1 - y) * kSide + x));
        return Vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;
    }
    Vec3 seen_at(Vec3 point) const {
        const Vec3 place = Camera::all().front()->world_to_screen(point);
        return pixel(place.x, place.y);
    }
    float brightness_at(Vec3 point) const { return dot(seen_at(point), Vec3(1.0f / 3)); }

    // Left, bottom, right and top of everything bright.
    Vec4 ink_bounds() const {
        Vec2 low(kSide), high(0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (pixel(x, y).g > 0.5f) {
                    low = glm::min(low, Vec2(x, y));
                    high = glm::max(high, Vec2(x + 1, y + 1));
                }
        return {low, high};
    }

    frame::Picture picture;
};

TEST_F(PictureTest, CamerasStackByDepthAndSeeOnlyTheirLayers) {
    show(R"(
        <object name="Top"><Camera orthographic="true" size="10" depth="1" clear="depth" culling="5"/></object>
        <object name="Base"><Camera orthographic="true" size="10" clear="color" background="#0000ff" culling="0"/></object>
        <object name="Wall" position="0 0 2"><MeshRenderer unlit="true"><box size="10 10 1" colour="#ff0000"/></MeshRenderer></object>
        <object name="Badge" layer="5" position="0 0 9"><SpriteRenderer size="2" color="#00ff00"/></object>
        <object name="Behind" position="3 0 9"><SpriteRenderer size="2"/></object>
        <object name="Unseen" layer="6" position="-8 0 1"><SpriteRenderer size="2"/></object>)");

    EXPECT_TRUE(is_near(seen_at({0, 0, 1}), kGreen));
    EXPECT_TRUE(is_near(seen_at({3, 0, 1}), kRed));
    EXPECT_TRUE(is_near(seen_at({-8, 0, 1}), kBlue));
}

TEST_F(PictureTest, TranslucentThingsSortByOrderThenDepthThenCreation) {
    show(kFlatCamera + R"(
        <object name="Ordered" position="-6 0 5"><SpriteRenderer size="2" color="#ff0000" order="1"/></object>
        <object name="Near" position="0 0 -1"><SpriteRenderer size="2" color="#00ff00"/></object>
        <object name="Panel"><SpriteRenderer size="18 4"/></object>
        <object name="Label" position="6 0 0"><SpriteRenderer size="2" color="#0000ff" opacity="0.5"/></object>)");

    EXPECT_TRUE(is_near(seen_at({-6, 0, 0}), kRed));
    EXPECT_TRUE(is_near(seen_at({0, 0, 0}), kGreen));
    EXPECT_TRUE(is_near(seen_at({6, 0, 0}), {0.5f, 0.5f, 1}, 0.01f));
}

TEST_F(PictureTest, SceneryCastsShadowsOnTheGroundAndOnMovingThingsUntilItGoes) {
    show(kYard + R"(<each x="-4; 4"><object name="Crate" position="{x} 0.3 2">
        <MeshRenderer><box size="1 0.6 1" colour="#808080"/></MeshRenderer></object></each>)");
    const float sunny = brightness_at({-4, 0, -1});
    EXPECT_LT(brightness_at({4, 0, -1}), sunny * 0.8f);
    EXPECT_LT(brightness_at({4, 0.6f, 2}), brightness_at({-4, 0.6f, 2}) * 0.8f);

    named("Tower").set_active(false);
    look();
    EXPECT_NEAR(brightness_at({4, 0, -1}), sunny, 0.01f);
    EXPECT_NEAR(brightness_at({0, 0, 0}), sunny, 0.01f);
}

// A crate wholly in the sun is drawn without reading the shadow map. The long one reaches into the tower's shadow,
// whose end on its top lies near x = 6.9, so it reads the map, and where it is lit it looks the same.
TEST_F(PictureTest, AMovingMeshInTheSunLooksAsIfItReadTheShadows) {
    show(kYard + R"(<each x="-6; 8" width="1; 3"><object name="Crate{i}" position="{x} 0.3 2">
        <MeshRenderer><box size="{width} 0.6 1" colour="#808080"/></MeshRenderer></object></each>)");
    const Vec3 lit = seen_at({-6, 0.6f, 2});
    EXPECT_LT(dot(seen_at({6.7f, 0.6f, 2}), Vec3(1)), dot(lit, Vec3(1)) * 0.8f);
    EXPECT_TRUE(is_near(seen_at({9, 0.6f, 2}), lit, 1.5f / 255));
}

TEST_F(PictureTest, AStaticMeshLooksLikeAMovingOneEvenMirroredOrOnceItChanges) {
    show(kFlatCamera + R"(<each x="-5; 5" fixed="true; false">
        <object name="Box{i}" static="{fixed}" position="{x} 5 0" scale="-1 1 1">
          <MeshRenderer paint="#c06020"><box size="3" colour="paint"/></MeshRenderer></object></each>)");
    const Vec3 moving = seen_at({5, 5, 0});
    EXPECT_GT(moving.r, 2 * moving.b);
    EXPECT_TRUE(is_near(seen_at({-5, 5, 0}), moving, 0.02f));

    named("Box0").set_position({-5, -5, 0});
    look();
    EXPECT_TRUE(is_near(seen_at({-5, 5, 0}), kBlack));
    EXPECT_TRUE(is_near(seen_at({-5, -5, 0}), moving, 0.02f));
}

// Scenery darkens towards the ground, as moving things do not; a wall that stands on it darkens at its foot whichever
// way its faces are drawn, and scenery clear of the ground looks just as a moving copy does.
TEST_F(PictureTest, SceneryDarkensOnlyNearTheGround) {
    show(kFlatCamera + R"(<each x="-5; 5" fixed="true; false">
        <object name="Wall{i}" static="{fixed}" position="{x} 3 0"><MeshRenderer><box size="3 6 1"/></MeshRenderer></object>
        <object name="Board{i}" static="{fixed}" position="{x} 8 0"><MeshRenderer><box size="3 1.5 1"/></MeshRenderer>
        </object>
        <object name="Sign{i}" static="{fixed}" position="{x} -5 0"><MeshRenderer><box size="3 2 1"/></MeshRenderer>
        </object></each>)");
    EXPECT_TRUE(is_near(seen_at({-5, 5, 0}), seen_at({5, 5, 0}), 0.02f));
    EXPECT_LT(dot(seen_at({-5, 0.2f, 0}), Vec3(1)), dot(seen_at({5, 0.2f, 0}), Vec3(1)) * 0.85f);
    for (const float y : {8.0f, -5.0f}) EXPECT_TRUE(is_near(seen_at({-5, y, 0}), seen_at({5, y, 0}), 0.02f)) << y;
}

// Of a large moving mesh, the software rasteriser is sent only the triangles that face the eye: from every side, and
// turned, stretched or mirrored, none of those that show may be missing.
TEST_F(PictureTest, ALargeMovingMeshShowsWholeFromEverySideTurnedStretchedOrMirrored) {
    show(R"(<object name="Eye" position="0 0 -12"><Camera field_of_view="40" clear="color"/></object>
        <each x="-2.5; 2.5" mirror="1; -1"><object name="Rock{i}" position="{x} 0 0" rotation="20 70 10" scale="{mirror} 1.3 0.8">
          <MeshRenderer><blob radius="1.2" rough="0" detail="2" colour="#c06020"/></MeshRenderer></object></each>)");
    for (const Vec3& place : {Vec3(0, 0, -12), Vec3(0, 9, -8), Vec3(-10, -3, 5), Vec3(6, 2, 10)}) {
        named("Eye").set_position(place);
        named("Eye").look_at({0, 0, 0});
        look();
        for (const char* rock : {"Rock0", "Rock1"})
            for (const Vec3& offset :
                 {Vec3(0), Vec3(0.5f, 0, 0), Vec3(-0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, -0.5f, 0)})
                EXPECT_GT(brightness_at(named(rock).position() + offset), 0.05f)
                    << rock << " seen from " << place.x << " " << place.y << " " << place.z;
    }
}

// The scenery that a near moving mesh wholly hides is not sent. Beside the mesh, nothing may go missing: there the
// picture must be the one seen once the mesh has gone, also where it stands aslant or partly out of view.
TEST_F(PictureTest, ANearMovingMeshLeavesOutOnlyWhatItWhollyHides) {
    const struct {
        Vec3 at;
        float roll;
    } walls[] = {{{0.3f, 0.2f, 5}, 10}, {{2.5f, -1.2f, 6}, -25}, {{-0.4f, 0, 4}, 45}};
    // Small blocks, so that many lie wholly behind the wall.
    std::string blocks;
    for (int row = -6; row <= 6; ++row)
        for (int column = -9; column <= 9; ++column)
            blocks += fmt::format(R"(<object static="true" position="{} {} 20">
                <MeshRenderer><box size="0.6" colour="#{:02x}80c0"/></MeshRenderer></object>)",
                                  column * 1.3f, row * 1.3f, 0x40 + 8 * (column + 9));
    for (const auto& [at, roll] : walls) {
        show(fmt::format(R"(<object name="Eye"><Camera clear="color"/></object>{}
            <object name="Wall" position="{} {} {}" rotation="0 0 {}">
              <MeshRenderer unlit="true"><box size="5 3 1" colour="#ff0000"/></MeshRenderer></object>
            <object name="InFront" static="true" position="{} {} {}">
              <MeshRenderer unlit="true"><box size="0.4" colour="#00ff00"/></MeshRenderer></object>)",
                         blocks, at.x, at.y, at.z, roll, at.x - 1.5f * std::cos(to_radians(roll)),
                         at.y - 1.5f * std::sin(to_radians(roll)), at.z - 1));
        EXPECT_TRUE(is_near(seen_at(named("InFront").position()), kGreen)) << "in front of the wall at " << at.x;
        const frame::Picture walled = picture;
        std::vector<bool> near_wall(kSide * kSide);
        int wall_pixels = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Vec3 seen = pixel(x, y);
                if (seen.r < 0.5f || seen.b > 0.2f) continue;
                ++wall_pixels;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (x + dx >= 0 && x + dx < kSide && y + dy >= 0 && y + dy < kSide)
                            near_wall[(y + dy) * kSide + x + dx] = true;
            }
        ASSERT_GT(wall_pixels, kSide * kSide / 5) << at.x;

        named("Wall").set_position({0, 0, -50});
        look();
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (!near_wall[y * kSide + x] &&
                    pixel(x, y) != Vec3(walled.rgba[4 * ((kSide - 1 - y) * kSide + x)],
                                        walled.rgba[4 * ((kSide - 1 - y) * kSide + x) + 1],
                                        walled.rgba[4 * ((kSide - 1 - y) * kSide + x) + 2]) /
                                       255.0f)
                    ++differing;
        EXPECT_EQ(differing, 0) << "the wall at " << at.x << " " << at.y << " " << at.z;
    }
}

TEST_F(PictureTest, ALampLightsTheMiddleOfALargeWall) {
    show(kFlatCamera + R"(
        <object name="Night"><Environment sun_intensity="0" sky_light="#101010" ground_light="#101010" ground_level="-50"/></object>
        <object name="Wall" static="true"><MeshRenderer><box size="40 40 1" colour="#ffffff"/></MeshRenderer>
          <object name="Lamp" position="5 0 -1.5"><Light range="4"/></object></object>)");
    EXPECT_GT(brightness_at({5, 0, 0}), 0.6f);
    EXPECT_LT(brightness_at({-5, 0, 0}), 0.1f);
}

TEST_F(PictureTest, ThePictureDoesNotDependOnWhatWasDrawnBefore) {
    show(kYard);
    const frame::Picture first = picture;
    for (const Vec3& place : {Vec3(30, 2, 0), Vec3(0.4f, 20, 0), Vec3(0, 20, 0)}) {
        named("Eye").set_position(place);
        look();
    }
    EXPECT_TRUE(picture.rgba == first.rgba);
}

// The driver's library of built-in shader functions is several megabytes, and is built again for each burst of
// programs.
TEST_F(PictureTest, AFrameThatMadeAProgramLetsGoOfTheShaderCompiler) {
    if (!frame::is_software_rasteriser()) GTEST_SKIP() << "measured on the software rasteriser's compiler";
    show(kYard);
    const auto heap_mib = [] {
        const struct mallinfo2 heap = mallinfo2();
        return double(heap.uordblks + heap.hblkhd) / (1 << 20);
    };
    constexpr double kLibraryMib = 4;
    for (const char* colour : {"vec4(1.0)", "vec4(0.5)"}) {
        const double before = heap_mib();
        const render::Program program(fmt::format(R"(
#ifdef VERTEX
void main() {{ gl_Position = vec4(0.0); }}
#else
out vec4 o_color;
void main() {{ o_color = {}; }}
#endif
)",
                                                  colour));
        const double made = heap_mib();
        EXPECT_GT(made - before, kLibraryMib) << colour;
        look();
        EXPECT_LT(heap_mib(), made - kLibraryMib) << colour;
    }
}

// Everything made for the first display is made again for the next: programs, scenery and its shadows, the sky, moving
// meshes, pictures and letters.
TEST_F(PictureTest, ADisplayOpenedAgainShowsTheSamePicture) {
    write_asset("sprites/halves.svg", R"(<svg width="64" height="16">
        <path d="M0 0H32V16H0z" fill="#f00"/><path d="M32 0H64V16H32z" fill="#00f"/></svg>)");
    show(R"(
        <object name="Eye" position="0 5 -14" rotation="12 0 0"><Camera/></object>
        <object name="Air"><Environment sun_bearing="250" sun_elevation="30" clouds="0.5"/></object>
        <object name="Ground" static="true"><MeshRenderer><quad size="60 60" colour="#808080"/></MeshRenderer></object>
        <object name="Tower" static="true" position="0 2 0"><MeshRenderer><box size="2 4 6"/></MeshRenderer></object>
        <object name="Crate" position="-3 0.5 -6"><MeshRenderer><box size="1.5 1 1.5" colour="#a06040"/></MeshRenderer></object>
        <object name="Sign" position="3 1 -7"><SpriteRenderer sprite="halves" size="3 0.75"/></object>
        <object name="Word" position="0 5.5 -4"><TextMesh text="HIGH" size="1.5"/></object>)");
    const frame::Picture first = picture;
    for (int reopened = 0; reopened < 2; ++reopened) {
        display().reset();
        display().emplace(Window::Kind::Offscreen, kSide, kSide);
        look();
        EXPECT_TRUE(picture.rgba == first.rgba) << "reopened " << reopened + 1 << " times";
    }
}

// Each font draws the letters of most texts ahead with a face of its own; a display opened again draws them afresh with
// the font's own face, and they must come out the same.
TEST_F(PictureTest, LettersDrawnAheadAreThoseDrawnWhenFirstShown) {
    render::Font::get(TextStyle::Font::Body);
    // Long enough for the letters to be drawn ahead, were nothing else to run; if they are not, the test is weaker but
    // still right.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string texts;
    const std::pair<const char*, int> rows[] = {{"heading", 6}, {"body", 0}, {"bold", -6}};
    for (const auto& [font, height] : rows)
        texts +=
            fmt::format(R"(<object name="{}" position="0 {} 0"><TextMesh font="{}" size="1.2" box="19 6" align="centre"
            text="ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 !#$%'()*+,-./:;=?@[]^_`|~"/>
            </object>)",
                        font, height, font);
    show(kFlatCamera + texts);
    const frame::Picture first = picture;
    display().reset();
    display().emplace(Window::Kind::Offscreen, kSide, kSide);
    look();
    EXPECT_TRUE(picture.rgba == first.rgba);
}

// Posts all round an eye in the middle of one cell of the scenery, and a camera that can stand there.
const std::string kRing = R"(
    <object name="Air"><Environment area_center="0 0 0" area_size="64 20 64"/></object>
    <each bearing="0; 30; 60; 90; 120; 150; 180; 210; 240; 270; 300; 330">
      <object name="Post{i}" static="true" position="{16 + 9 * sin(bearing)} 1 {16 + 9 * cos(bearing)}">
        <MeshRenderer><box size="1.5 2 1.5" colour="#c08040" shade="{0.4 + i % 4 * 0.2}"/></MeshRenderer></object></each>
    <object name="Eye" position="16 1.5 16"><Camera field_of_view="40"/></object>)";

// Which of its triangles the scenery sends depends on where the eye looks: after any turn, widening or narrowing, or
// a step aside, the picture must be the one that the first look from there gives.
TEST_F(PictureTest, SceneryKeepsUpWithAnEyeThatTurnsWidensNarrowsOrSteps) {
    struct Look {
        Vec3 degrees;
        float field_of_view;
        Vec3 place;
    };
    const auto look_from = [&](const Look& view) {
        Object& eye = named("Eye");
        eye.set_euler(view.degrees);
        eye.set_position(view.place);
        eye.get<Camera>()->field_of_view = view.field_of_view;
        look();
    };
    const Look start{{0, 0, 0}, 40, {16, 1.5f, 16}};
    const std::pair<const char*, std::vector<Look>> cases[] = {
        {"a turn in small steps",
         [&] {
             std::vector<Look> steps;
             for (float yaw = 5; yaw <= 200; yaw += 5) steps.push_back({{10, yaw, 0}, 40, start.place});
             return steps;
         }()},
        {"a wider view", {{{0, 0, 0}, 120, start.place}}},
        {"a narrower view that turns in small steps",
         [&] {
             std::vector<Look> steps{{{0, 0, 0}, 25, start.place}, {{0, 0, 0}, 8, start.place}};
             for (float yaw = 0.5f; yaw <= 35; yaw += 0.5f) steps.push_back({{3, yaw, 0}, 8, start.place});
             return steps;
         }()},
        {"a roll and a step back", {{{0, 0, 30}, 40, start.place}, {{0, 0, 30}, 40, {16, 1.5f, 13}}}},
    };
    for (const auto& [what, path] : cases) {
        open(kRing);
        run_frames();
        look_from(path.back());
        const frame::Picture fresh = picture;

        open(kRing);
        run_frames();
        look_from(start);
        for (const Look& view : path) look_from(view);
        EXPECT_TRUE(picture.rgba == fresh.rgba) << what;
    }
}

// Slats across the far side of the view: a moving hole soon shows ones that the last look through it did not.
const std::string kSlats = kRing + R"(
    <each x="-12; -11; -10; -9; -8; -7; -6; -5; -4; -3; -2; -1; 0; 1; 2; 3; 4; 5; 6; 7; 8; 9; 10; 11; 12">
      <object name="Slat{i}" static="true" position="{16 + x} 1.5 46">
        <MeshRenderer><box size="0.4 6 0.4" colour="#4080c0" shade="{0.5 + i % 3 * 0.2}"/></MeshRenderer></object></each>)";

// A grey sprite with a hole in its middle, over the slats or another scene: eight units across, and ten pixels to a
// unit.
std::string peephole(Vec2 at, float surround_reach, const std::string& scene = kSlats) {
    return scene + fmt::format(R"(
        <object name="Hud" position="0 0 -150"><Camera orthographic="true" size="10" depth="1" clear="depth" culling="5"/></object>
        <object name="Cover" layer="5" position="{} {} -140">
          <SpriteRenderer size="8" surround="#404040" surround_reach="{} {}"/></object>)",
                               at.x, at.y, surround_reach, surround_reach);
}

// The same sprite and plain fills round it, each overlapping it by a unit.
std::string padded(Vec2 at, float reach, const std::string& scene = kSlats) {
    std::string fills;
    const Vec4 pieces[] = {{-3.5f - reach / 2, 0, reach + 1, 8 + 2 * reach},
                           {3.5f + reach / 2, 0, reach + 1, 8 + 2 * reach},
                           {0, -3.5f - reach / 2, 8, reach + 1},
                           {0, 3.5f + reach / 2, 8, reach + 1}};
    for (const Vec4& piece : pieces)
        fills += fmt::format(
            R"(<object layer="5" position="{} {} -140"><SpriteRenderer size="{} {}" color="#404040"/></object>)",
            at.x + piece.x, at.y + piece.y, piece.z, piece.w);
    return scene +
           R"(<object name="Hud" position="0 0 -150"><Camera orthographic="true" size="10" depth="1" clear="depth" culling="5"/></object>)" +
           fmt::format(R"(<object name="Cover" layer="5" position="{} {} -140"><SpriteRenderer size="8"/></object>)",
                       at.x, at.y) +
           fills;
}

// What a surround and the sprite hide is not drawn, so the picture must be the one that plain fills round the sprite
// give; the scenery must keep up with a hole that moves, and show all of the view again once the sprite goes.
// Grey round a hole that takes up the middle two fifths of it either way.
Asset<Sprite> holed_sprite() {
    std::vector<unsigned char> holed(20 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            unsigned char* rgba = &holed[4 * (y * 20 + x)];
            const bool hole = x >= 6 && x < 14 && y >= 6 && y < 14;
            rgba[0] = rgba[1] = rgba[2] = 0x40;
            rgba[3] = hole ? 0 : 255;
        }
    return Sprite::from_pixels(20, 20, holed.data());
}

TEST_F(PictureTest, ASurroundHidesAsPlainFillsWouldAndTheViewIsWholeOnceItGoes) {
    const Asset<Sprite> sprite = holed_sprite();
    const auto look_at = [&](const std::string& objects) {
        open(objects);
        if (objects != kSlats) named("Cover").get<SpriteRenderer>()->sprite = sprite;
        run_frames();
        look();
        return picture;
    };

    const struct {
        const char* what;
        Vec2 at;
        float reach;
    } cases[] = {
        {"in the middle", {0, 0}, 30}, {"off the middle", {3, -2}, 30}, {"too small to hide the rest", {0, 0}, 2}};
    for (const auto& [what, at, reach] : cases) {
        const frame::Picture fills = look_at(padded(at, reach));
        EXPECT_TRUE(look_at(peephole(at, reach)).rgba == fills.rgba) << what;
    }
    // A post shows through the hole.
    EXPECT_FALSE(is_near(pixel(kSide / 2, kSide / 2), Vec3(0x40 / 255.0f)));

    // Moved across the view, the hole shows what a first look through it there shows.
    const Vec2 path[] = {{-1, 0}, {-3, 1}, {6, 0}, {-6, -1}};
    std::vector<frame::Picture> first_looks;
    for (const Vec2& at : path) first_looks.push_back(look_at(peephole(at, 30)));
    const frame::Picture bare = look_at(kSlats);
    look_at(peephole({0, 0}, 30));
    for (std::size_t i = 0; i < std::size(path); ++i) {
        named("Cover").set_position({path[i], -140});
        look();
        EXPECT_TRUE(picture.rgba == first_looks[i].rgba) << i;
    }
    named("Cover").set_active(false);
    look();
    EXPECT_TRUE(picture.rgba == bare.rgba);
}

// The sky is sent only in the patches that reach into the view, so wherever the eye looks above the horizon it must
// see the dome's blue and never the fog's red, and through a hole the clouds must be the ones that the whole view
// shows there, also those that the hole's edge cuts.
const std::string kSkyOnly = R"(
    <object name="Eye"><Camera field_of_view="50"/></object>
    <object name="Air"><Environment zenith="#0000ff" horizon="#0040ff" fog_color="#ff0000" sun_glow="0" sun_size="3"
                                    clouds="{clouds}" stars="{stars}"/></object>)";

TEST_F(PictureTest, TheSkyShowsWholeWhereverTheEyeLooksAndThroughAHole) {
    open(fmt::format(fmt::runtime(kSkyOnly), fmt::arg("clouds", 0), fmt::arg("stars", 0)));
    run_frames();
    for (const float pitch : {-40.0f, -89.0f})
        for (float bearing = 0; bearing < 360; bearing += 22.5f) {
            named("Eye").set_euler({pitch, bearing, 0});
            look();
            int red = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) red += distance(pixel(x, y), kRed) < 0.05f;
            EXPECT_EQ(red, 0) << "looking " << -pitch << " degrees up at a bearing of " << bearing;
        }

    const std::string clouded = fmt::format(fmt::runtime(kSkyOnly), fmt::arg("clouds", 1), fmt::arg("stars", 1));
    const Asset<Sprite> sprite = holed_sprite();
    const auto look_at = [&](const std::string& objects, Vec3 degrees) {
        open(objects);
        named("Cover").get<SpriteRenderer>()->sprite = sprite;
        named("Eye").set_euler(degrees);
        run_frames();
        look();
        return picture;
    };
    for (const Vec3& degrees : {Vec3(-12, 0, 0), Vec3(-20, 130, 0), Vec3(-8, 250, 10)})
        for (const Vec2& at : {Vec2(0, 0), Vec2(6, -5), Vec2(-6, 6)}) {
            const frame::Picture whole = look_at(padded(at, 30, clouded), degrees);
            EXPECT_TRUE(look_at(peephole(at, 30, clouded), degrees).rgba == whole.rgba)
                << "a hole at " << at.x << ", " << at.y << " looking " << degrees.y;
        }
}

// The near wall stands in the shadows' area and the far one, ten times as large and as far, well beyond it.
TEST_F(PictureTest, BeyondTheShadowsTheSunLightsAsInsideThemAndBelowTheHorizonLiesFog) {
    show(R"(
        <object name="Eye" position="0 1 0"><Camera/></object>
        <object name="Air"><Environment sun_bearing="180" sun_elevation="30" zenith="#0000ff" horizon="#0000ff" fog_color="#ff0000"
                                        fog_start="500" fog_end="900" clouds="0" sun_glow="0" contact="0" mottle="0"
                                        area_center="0 0 0" area_size="20 10 20"/></object>
        <each x="-2; 20" y="1; 1" z="8; 80" size="2; 20">
          <object name="Wall{i}" static="true" position="{x} {y} {z}">
            <MeshRenderer><box size="{size} {size} 0.2" colour="#808080"/></MeshRenderer></object></each>)");
    const Vec3 near = seen_at({-2, 1, 7.9f});
    EXPECT_GT(dot(near, Vec3(1.0f / 3)), 0.3f);
    EXPECT_TRUE(is_near(seen_at({20, 1, 79.9f}), near, 0.01f));

    EXPECT_TRUE(is_near(pixel(kSide / 2, 2), kRed));
    EXPECT_FALSE(is_near(pixel(kSide / 2, kSide - 3), kRed, 0.2f));
}

// The yard's tower throws its shadow east, across slabs half a unit high: a wide one that stays in both, and three
// small ones in the shade, across the shadow's edge near x = 7 and in the sun.
TEST_F(PictureTest, SlabsWhollyInTheSunOrTheShadeLookAsIfTheyReadTheShadows) {
    show(kYard + R"(<each x="7; 3.5; 7; 9.5" z="-1.5; 1.5; 1.5; 1.5" width="10; 1; 1; 1">
        <object name="Slab{i}" static="true" position="{x} 0.25 {z}">
          <MeshRenderer><box size="{width} 0.5 2" colour="#808080"/></MeshRenderer></object></each>)");
    const Vec3 shaded = seen_at({3.5f, 0.5f, -1.5f}), lit = seen_at({9.5f, 0.5f, -1.5f});
    EXPECT_LT(dot(shaded, Vec3(1)), dot(lit, Vec3(1)) * 0.8f);
    EXPECT_TRUE(is_near(seen_at({3.5f, 0.5f, 1.5f}), shaded, 0.02f));
    EXPECT_TRUE(is_near(seen_at({9.5f, 0.5f, 1.5f}), lit, 0.02f));
    EXPECT_TRUE(is_near(seen_at({6.6f, 0.5f, 1.5f}), seen_at({6.6f, 0.5f, -1.5f}), 0.02f));
    EXPECT_TRUE(is_near(seen_at({7.4f, 0.5f, 1.5f}), seen_at({7.4f, 0.5f, -1.5f}), 0.02f));
}

// A roof four units up over the middle of the yard, drawn as the scenery draws what casts shadows. In a low sun from
// the west, at half a unit its shadow lies from x = 4 to 8.
void draw_roof() {
    const std::vector<Vec3> roof{{-2, 4, -2}, {-2, 4, 2}, {2, 4, 2}, {2, 4, -2}};
    std::vector<render::MeshVertex> vertices(roof.size());
    for (std::size_t i = 0; i < roof.size(); ++i) vertices[i].position = roof[i];
    const render::MeshBuffer buffer(vertices);
    buffer.bind();
    render::Buffer indices;
    indices.fill(GL_ELEMENT_ARRAY_BUFFER, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    render::draw_triangles(2);
}

TEST_F(PictureTest, TheShadowMapTellsWhichTrianglesLieWhollyInTheSunOrInTheShade) {
    open(R"(<object name="Air"><Environment sun_bearing="270" sun_elevation="30"/></object>)");
    const render::Lighting lighting;
    const render::BakedLight light(lighting, {{-12, 0, -12}, {12, 5, 12}}, draw_roof);

    const auto sun_on = [&](float from_x, float to_x) {
        return light.sun_on({Vec3(from_x, 0.5f, -1), Vec3(to_x, 0.5f, -1), Vec3(from_x, 0.5f, 1)}, {kUp, kUp, kUp});
    };
    using Sun = render::BakedLight::Sun;
    const std::pair<Vec2, Sun> cases[] = {{{5, 7}, Sun::Shaded},
                                          {{-8, -5}, Sun::Lit},
                                          {{9, 11}, Sun::Lit},
                                          {{3, 5}, Sun::Both},
                                          {{7.5f, 8.5f}, Sun::Both}};
    for (const auto& [span, sun] : cases) EXPECT_EQ(sun_on(span.x, span.y), sun) << span.x << " to " << span.y;
}

// The boxes round which moving meshes are drawn without reading the map; the test outlives the map itself.
TEST_F(PictureTest, TheShadowMapTellsWhichBoxesNoShadowCanReach) {
    open(R"(<object name="Air"><Environment sun_bearing="270" sun_elevation="30"/></object>)");
    const render::Lighting lighting;
    render::BakedLight light(lighting, {{-12, 0, -12}, {12, 5, 12}}, draw_roof);
    // A helicopter between the sun and the roof, over the roof in the sun's eyes, is lit all over.
    const std::pair<render::Bounds, bool> cases[] = {
        {{{-6, 6, -1}, {-4, 7, 1}}, true},      {{{-9, 0.3f, -1}, {-6, 0.7f, 1}}, true},
        {{{40, 0, 40}, {41, 1, 41}}, true},     {{{5, 0.3f, -1}, {7, 0.7f, 1}}, false},
        {{{3, 0.3f, -1}, {5, 0.7f, 1}}, false}, {{{-3, 3, -3}, {3, 5, 3}}, false}};
    light.forget_map();
    for (const auto& [box, lit] : cases) EXPECT_EQ(light.lights_all_of(box), lit) << box.low.x << " " << box.low.y;
}

TEST_F(PictureTest, CapitalsAreCentredAndLongTextStaysInItsBox) {
    show(kFlatCamera + R"(<object name="Word"><TextMesh text="HIGH" size="8"/></object>)");
    Vec4 ink = ink_bounds();
    EXPECT_NEAR((ink.x + ink.z) / 2, 100, 1);
    EXPECT_NEAR((ink.y + ink.w) / 2, 100, 1);
    EXPECT_GT(ink.w - ink.y, 40);

    show(kFlatCamera + R"(<object name="Words"><TextMesh font="body" size="8" box="9 6" align="left" vertical="top"
        text="Crouched behind cover, the café's unmistakable guard cannot be hit"/></object>)");
    ink = ink_bounds();
    EXPECT_NEAR(ink.x, 100, 2);
    EXPECT_NEAR(ink.z, 180, 10);
    EXPECT_NEAR(ink.y, 50, 10);
    EXPECT_NEAR(ink.w, 97, 3);
}

class CornerMark : public Component {
    void on_gui() override { gui::draw({0, 0, 20, 20}, {}); }
};

TEST_F(PictureTest, NineSlicesKeepTheirBordersAndGuiStartsTopLeft) {
    write_asset("sprites/frame.svg", R"(<svg width="300" height="300" data-border="100">
        <path d="M0 0H300V300H0z" fill="#f00"/><path d="M0 0H300V100H0z" fill="#0f0"/>
        <path d="M100 100H200V200H100z" fill="#00f"/></svg>)");
    open(kFlatCamera + R"(<object name="Panel"><SpriteRenderer sprite="frame" size="16 12"/></object>)");
    named("Panel").add<CornerMark>();
    run_frames();
    look();

    EXPECT_TRUE(is_near(seen_at({0, 5.5f, 0}), kGreen));
    EXPECT_TRUE(is_near(seen_at({-7.5f, 0, 0}), kRed));
    EXPECT_TRUE(is_near(seen_at({-6, 4, 0}), kBlue));
    EXPECT_TRUE(is_near(pixel(10, kSide - 10), kWhite));
}

// A display kept behind its camera until play begins has the pictures that it lists painted ahead, as finely as they
// will be drawn: in a stretched group, a nine-slice with thinner borders, one shown at a tenth of its size and one not
// yet shown. A picture that it does not list is painted as it is first drawn.
TEST_F(PictureTest, PicturesPrimedOutOfSightAreNotPaintedAgainWhenTheyComeIntoView) {
    write_asset("sprites/dot.svg", R"(<svg width="64" height="64"><circle cx="32" cy="32" r="30" fill="#0f0"/></svg>)");
    write_asset("sprites/frame.svg", R"(<svg width="300" height="300" data-border="100">
        <path d="M0 0H300V300H0z" fill="#f00"/><path d="M100 100H200V200H100z" fill="#00f"/></svg>)");
    open(kFlatCamera + R"(<object name="Display" position="0 0 -20"><SpritePrimer camera="Eye" objects="Group"/>
        <object name="Group" scale="1.5 2 1">
          <object name="Dot" position="-5 0"><SpriteRenderer sprite="dot" size="3"/></object>
          <object name="Frame" position="4 2"><SpriteRenderer sprite="frame" size="8 6" border_scale="0.4"/></object>
          <object name="Small" position="4 -5"><SpriteRenderer sprite="dot" size="0.32"/></object>
          <object name="Later" position="-5 -5" active="false"><SpriteRenderer sprite="frame" size="2"/></object>
        </object>
        <object name="Unlisted" position="-8 8"><SpriteRenderer sprite="dot" size="1"/></object></object>)");
    run_frames();
    look();
    const long before = Sprite::rasterised_when_drawn();
    named("Display").set_local_position({0, 0, 0});
    named("Later").set_active(true);
    run_frames();
    look();
    EXPECT_TRUE(is_near(seen_at({-7.5f, 0, 0}), kGreen));
    EXPECT_TRUE(is_near(seen_at({6, 4, 0}), kBlue));
    EXPECT_TRUE(is_near(seen_at({-8, 8, 0}), kGreen));
    EXPECT_EQ(Sprite::rasterised_when_drawn(), before + 1);
}

// A canvas page about to open has its pictures painted ahead, as finely as it then draws them: stretched, fitted inside
// and over their boxes, as a nine-slice and swept round. What stays hidden on it is not painted ahead.
TEST_F(PictureTest, APagePreparedAheadOpensWithItsPicturesPainted) {
    write_asset("sprites/dot.svg", R"(<svg width="64" height="64"><circle cx="32" cy="32" r="30" fill="#0f0"/></svg>)");
    write_asset("sprites/bar.svg", R"(<svg width="300" height="40"><path d="M0 0H300V40H0z" fill="#00f"/></svg>)");
    write_asset("sprites/frame.svg", R"(<svg width="300" height="300" data-border="100">
        <path d="M0 0H300V300H0z" fill="#f00"/><path d="M100 100H200V200H100z" fill="#00f"/></svg>)");
    write_asset("sprites/spare.svg", R"(<svg width="64" height="64"><path d="M0 0H64V64H0z" fill="#f00"/></svg>)");
    open(kFlatCamera + R"(<object name="Screen"><Canvas/>
        <object name="Page" active="false" scale="1.5 1.5 1">
          <object name="Stretched" position="-300 200"><Box size="600 80"/><Image sprite="dot"/></object>
          <object name="Inside" position="300 200"><Box size="500 120"/><Image sprite="bar" fit="contain"/></object>
          <object name="Over" position="-300 -100"><Box size="90 400"/><Image sprite="bar" fit="cover"/></object>
          <object name="Framed" position="300 -100"><Box size="400 300"/><Image sprite="frame" border_scale="0.4"/></object>
          <object name="Swept" position="0 -200"><Box size="260 260"/><Image sprite="dot" fill_mode="radial" fill="0.6"/></object>
          <object name="Hidden" active="false"><Box size="200 200"/><Image sprite="spare"/></object>
        </object></object>)");
    run_frames();
    ui::prepare_pictures(named("Page"));
    const long before = Sprite::rasterised_when_drawn();
    named("Page").set_active(true);
    run_frames();
    look();
    EXPECT_EQ(Sprite::rasterised_when_drawn(), before);
    named("Hidden").set_active(true);
    run_frames();
    look();
    EXPECT_EQ(Sprite::rasterised_when_drawn(), before + 1);
}

TEST_F(PictureTest, ALineTapersAlongItsPointsAndItsPictureMovesByItsOffset) {
    write_asset("sprites/halves.svg", R"(<svg width="64" height="16">
        <path d="M0 0H32V16H0z" fill="#f00"/><path d="M32 0H64V16H32z" fill="#00f"/></svg>)");
    show(kFlatCamera + R"(
        <object name="Ribbon" position="0 4 0"><LineRenderer world_space="false" points="-8 0 0; 8 0 0" start_width="4"
                                                             end_width="0" color="#00ff00"/></object>
        <object name="Band"><LineRenderer points="-8 -4 0; 8 -4 0" start_width="2" end_width="2" sprite="halves"/></object>)");
    EXPECT_TRUE(is_near(seen_at({-6, 5.5f, 0}), kGreen));
    EXPECT_TRUE(is_near(seen_at({6, 4, 0}), kGreen));
    EXPECT_TRUE(is_near(seen_at({6, 4.5f, 0}), kBlack));
    EXPECT_TRUE(is_near(seen_at({-4, -4, 0}), kRed));
    EXPECT_TRUE(is_near(seen_at({4, -4, 0}), kBlue));

    named("Band").get<LineRenderer>()->texture_offset = {0.5f, 0};
    look();
    EXPECT_TRUE(is_near(seen_at({-4, -4, 0}), kBlue));
    EXPECT_TRUE(is_near(seen_at({4, -4, 0}), kRed));
}

TEST_F(PictureTest, CanvasesLieOverTheCamerasAndGuiOverCanvases) {
    open(kFlatCamera + R"(<object name="Wall"><SpriteRenderer size="20" color="#ff0000"/></object>
        <object name="Page"><Canvas/>
          <object name="Strip"><Box anchor_min="0 0" anchor_max="0.5 1"/><Image color="#00ff00"/></object>
        </object>)");
    named("Page").add<CornerMark>();
    run_frames();
    look();

    EXPECT_TRUE(is_near(pixel(150, 100), kRed));
    EXPECT_TRUE(is_near(pixel(50, 100), kGreen));
    EXPECT_TRUE(is_near(pixel(10, kSide - 10), kWhite));
}

TEST_F(PictureTest, DownloadedPicturesShowWhatTheyHoldAndAreRefusedIfBrokenOrTooLarge) {
    show(kYard);
    const frame::Picture yard = picture;
    const auto differs_from_yard = [&] {
        float difference = 0;
        for (std::size_t i = 0; i < yard.rgba.size(); ++i) difference += std::abs(picture.rgba[i] - yard.rgba[i]);
        return difference / 255 / static_cast<float>(yard.rgba.size());
    };
    for (const char* name : {"holdover-picture.png", "holdover-picture.jpg"}) {
        const std::string bytes = saved_as(yard, name);

        const Asset<Sprite> downloaded = Sprite::decode(bytes, kSide * kSide);
        ASSERT_TRUE(downloaded) << name;
        EXPECT_EQ(downloaded->size(), Vec2(kSide)) << name;
        EXPECT_FALSE(Sprite::decode(bytes, kSide * kSide - 1)) << name;
        EXPECT_FALSE(Sprite::decode(bytes.substr(0, 40), kSide * kSide)) << name;

        open(kFlatCamera + R"(<object name="Shown"><SpriteRenderer size="20 20"/></object>)");
        named("Shown").get<SpriteRenderer>()->sprite = downloaded;
        run_frames();
        look();
        EXPECT_LT(differs_from_yard(), 0.03f) << name;
    }
    EXPECT_FALSE(Sprite::decode("<html>", kSide));
}

TEST_F(PictureTest, AFileShownSmallIsHalvedAsItsPixelsWouldBe) {
    // Odd sides, so that each halving reaches past the last row and column.
    const auto made = [](bool see_through) {
        frame::Picture picture{75, 51};
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.rgba.insert(picture.rgba.end(),
                                    {std::uint8_t(3 * x), std::uint8_t(5 * y), std::uint8_t(200 - x - y),
                                     std::uint8_t(see_through ? 250 - 3 * x : 255)});
        return picture;
    };
    const auto shown = [&](const Asset<Sprite>& sprite, float width) {
        open(kFlatCamera +
             fmt::format(R"(<object name="Shown"><SpriteRenderer size="{} {}"/></object>)", width, width * 51 / 75));
        named("Shown").get<SpriteRenderer>()->sprite = sprite;
        run_frames();
        look();
        return picture.rgba;
    };
    // A PNG keeps every byte; a JPEG keeps no transparency and only about the colours.
    for (const auto& [name, see_through] : {std::pair{"holdover-halved.png", true}, {"holdover-halved.jpg", false}}) {
        const frame::Picture pixels = made(see_through);
        const std::string bytes = saved_as(pixels, name);
        const Asset<Sprite> decoded = Sprite::decode(bytes, pixels.width * pixels.height);
        ASSERT_TRUE(decoded) << name;
        const Asset<Sprite> made_of_pixels = Sprite::from_pixels(pixels.width, pixels.height, pixels.rgba.data());

        // At half and a quarter of the picture's own size.
        for (const float width : {3.75f, 1.875f}) {
            const std::vector<std::uint8_t> expected = shown(made_of_pixels, width), seen = shown(decoded, width);
            if (see_through) {
                EXPECT_EQ(seen, expected) << name << " " << width;
                continue;
            }
            float difference = 0;
            for (std::size_t i = 0; i < seen.size(); ++i) difference += std::abs(seen[i] - expected[i]);
            EXPECT_LT(difference / 255 / float(seen.size()), 0.003f) << name << " " << width;
        }
    }
}

// The sizes of a file that one frame makes are halved from one decode of it, and look as they would if each were
// decoded on its own; a size first shown in a later frame decodes it again, as its pixels are not kept.
TEST_F(PictureTest, AFileShownAtSeveralSizesInOneFrameIsDecodedOnce) {
    frame::Picture pixels{75, 51};
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.rgba.insert(pixels.rgba.end(), {std::uint8_t(3 * x), std::uint8_t(5 * y), std::uint8_t(200 - x - y),
                                                   std::uint8_t(250 - 3 * x)});
    // The largest first, from the left: the design size, a half and a quarter of it.
    const std::string scene = kFlatCamera + R"(
        <object name="Whole" position="-5 4"><SpriteRenderer size="7.5 5.1"/></object>
        <object name="Half" position="4 4"><SpriteRenderer size="3.75 2.55"/></object>
        <object name="Quarter" position="-5 -4"><SpriteRenderer size="1.875 1.275"/></object>
        <object name="Eighth" position="4 -4" active="false"><SpriteRenderer size="0.9375 0.6375"/></object>)";
    const char* const kShown[] = {"Whole", "Half", "Quarter", "Eighth"};

    for (const char* name : {"holdover-sizes.png", "holdover-sizes.jpg"}) {
        const std::string bytes = saved_as(pixels, name);

        // Each size from a sprite of its own.
        open(scene);
        for (const char* shown : kShown)
            named(shown).get<SpriteRenderer>()->sprite = Sprite::decode(bytes, pixels.width * pixels.height);
        named("Eighth").set_active(true);
        run_frames();
        look();
        const frame::Picture apart = picture;

        open(scene);
        const Asset<Sprite> shared = Sprite::decode(bytes, pixels.width * pixels.height);
        for (const char* shown : kShown) named(shown).get<SpriteRenderer>()->sprite = shared;
        long decoded = Sprite::files_decoded();
        run_frames();
        look();
        EXPECT_EQ(Sprite::files_decoded(), decoded + 1) << name;
        decoded = Sprite::files_decoded();
        named("Eighth").set_active(true);
        run_frames();
        look();
        EXPECT_EQ(Sprite::files_decoded(), decoded + 1) << name;
        EXPECT_EQ(picture.rgba, apart.rgba) << name;
    }
}

}  // namespace
}  // namespace holdover

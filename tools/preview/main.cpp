// Renders models, templates and scenes to picture files, without a window.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/startup.h"
#include "engine/core/asset.h"
#include "engine/core/fault.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/systems.h"
#include "game/state/campaign.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "studio.h"

namespace holdover::preview {
namespace {

// What the command line asks for. The values given here are the defaults that remain when a flag
// is absent; `frames` at 0 means one still picture for each subject instead of a film.
struct Request {
    std::vector<std::string> subjects;
    std::string output = "preview.png";
    std::array<int, 2> size{1280, 720};
    std::vector<std::string> asset_folders;
    bool transparent = false;
    bool timed = false;
    Shot shot;
    int level = 1;
    int frames = 0;
    std::optional<Vec3> to;
};

// Fills an optional point from three numbers such as "1,2.5,-3". The point stays empty when the
// flag is absent, which is how later code tells "not given" from the origin. The callback keeps a
// reference to `point`, so that has to outlive the parsing.
void add_point(CLI::App& flags, const std::string& name, std::optional<Vec3>& point, const std::string& help) {
    const auto accept = [&point](const std::array<float, 3>& v) { point = Vec3(v[0], v[1], v[2]); };
    flags.add_option_function<std::array<float, 3>>(name, accept, help)->delimiter(',');
}

// Each option is bound to a field of `request` by reference and written during parsing, so the
// request must stay where it is until then.
void add_flags(CLI::App& flags, Request& request) {
    Shot& shot = request.shot;
    flags.add_option("subjects", request.subjects, "model:NAME, template:NAME or scene:NAME")->required();
    flags.add_option("-o,--output", request.output, "a .png or .jpg file, or a folder for one PNG to each subject");
    // "1280x720" is split at the x, and the range applies to each of the two numbers.
    flags.add_option("--size", request.size, "WxH")->delimiter('x')->check(CLI::Range(1, 8192));
    // An option that fills a vector would otherwise go on taking the words after it, subjects
    // included. With this it takes one value each time, and the flag is repeated for more.
    flags.add_option("--assets", request.asset_folders, "look here before the game's assets")->allow_extra_args(false);
    flags.add_flag("--transparent", request.transparent, "no background");
    flags.add_flag("--time", request.timed, "also print what a frame costs");
    flags.add_option("--background", shot.background, "the colour behind a model or template");
    flags.add_flag("--floor", shot.floor, "stand a model or template on the ground, with shadows");
    flags.add_option("--yaw", shot.yaw, "0 looks from +z, 90 from +x (35)");
    flags.add_option("--pitch", shot.pitch, "positive looks down (18)");
    flags.add_option("--fov", shot.field_of_view, "vertical, in degrees");
    flags.add_option("--zoom", shot.zoom, "enlarges a framed subject");
    flags.add_flag("--ortho", shot.orthographic, "no perspective");
    add_point(flags, "--from", shot.from, "X,Y,Z of the camera, in place of framing and of the subject's own cameras");
    add_point(flags, "--at", shot.at, "X,Y,Z to look at");
    flags.add_option("--frames", request.frames, "film this many frames, 30 a second, as raw RGBA on standard output");
    add_point(flags, "--to", request.to, "X,Y,Z that the camera travels to while filming");
    flags.add_option("--seconds", shot.seconds, "run this long first");
    flags.add_option("--state", shot.state, "play this on the first Animator or ClipPlayer");
    flags.add_option("--level", request.level, "the level whose layout a theme's scene shows");
    flags.add_option("--activate", shot.activate, "switch on the objects of this name")->allow_extra_args(false);
    flags.add_option("--hide", shot.hide, "switch them off")->allow_extra_args(false);
    flags.add_option("--paint", shot.paint, "the paint colour of every mesh");
    flags.add_option("--trim", shot.trim, "the trim colour of every mesh");
}

// In a folder, "model:props/wall(length=8)" becomes "wall_length_8.png".
std::string output_for(const Request& request, const std::string& subject) {
    const bool is_file = request.output.ends_with(".png") || request.output.ends_with(".jpg");
    // A file name is used as it stands, and its folder is not created; only the folder form below
    // creates one.
    if (is_file && request.subjects.size() == 1) return request.output;
    if (is_file) fault("several subjects need a folder for --output");

    // The search for the last colon or slash stops at the bracket, so one inside the arguments
    // does not count. In the example the slash before "wall" is found, which leaves
    // "wall(length=8)". The closing bracket is then erased, and the opening one and the equals
    // sign become underscores. Without a bracket the whole text is searched.
    std::string name = subject.substr(subject.find_last_of(":/", subject.find('(')) + 1);
    std::erase_if(name, [](char c) { return c == ')' || c == ' ' || c == '#'; });
    std::ranges::replace_if(
        name, [](unsigned char c) { return !std::isalnum(c); }, '_');
    std::filesystem::create_directories(request.output);
    return std::filesystem::path(request.output) / (name + ".png");
}

void print_frame_cost() {
    constexpr int kFrames = 60;
    // Kept apart from the others, since the first drawing can include work that is done once, and
    // that would distort the figures.
    const float first = frame::milliseconds_to_draw(render::draw);
    // The two kinds of drawing are timed in turn, so that a change in the machine's speed during
    // the test touches both alike.
    std::vector<float> frames, floors;
    for (int i = 0; i < kFrames; ++i) {
        frames.push_back(frame::milliseconds_to_draw(render::draw));
        floors.push_back(frame::milliseconds_to_draw(frame::draw_floor));
    }
    std::ranges::sort(frames);
    std::ranges::sort(floors);
    // After sorting, index 0 is the fastest of the 60 and index 30 stands for the median.
    fmt::print("first frame {:.0f} ms, best {:.2f} ms, median {:.2f} ms; floor: best {:.2f} ms, median {:.2f} ms\n",
               first, frames[0], frames[kFrames / 2], floors[0], floors[kFrames / 2]);
}

// Both ends of the view are required because aim_camera moves the camera that set_up creates only
// when --from is given.
void film(const Request& request) {
    constexpr float kFrameSeconds = 1.0f / 30;
    const Shot& shot = request.shot;
    if (!shot.from || !shot.at) fault("--frames needs --from and --at");
    for (int i = 0; i < request.frames; ++i) {
        // With 4 frames the camera stands at 0, 0.25, 0.5 and 0.75 of the way, so the last picture
        // is one step short of --to. Without --to it stays at --from.
        aim_camera(lerp(*shot.from, request.to.value_or(*shot.from), float(i) / request.frames), *shot.at);
        // The picture is taken before the game runs on, so the first one shows the subject just as
        // set_up left it.
        const frame::Picture picture = frame::capture();
        // The whole picture is written as one item, so a result other than 1 means that it was not
        // written in full.
        if (std::fwrite(picture.rgba.data(), picture.rgba.size(), 1, stdout) != 1) fault("cannot write the frames");
        runtime::run_frame(kFrameSeconds, false);
    }
}

// Prepares the engine once and then takes the subjects in turn. The window is declared first and
// so lasts until after the shutdown at the end. The exit code is 1 if any fault was counted, even
// if pictures were saved.
int run(const Request& request) {
    const Window window(Window::Kind::Offscreen, request.size[0], request.size[1]);
    for (const std::string& folder : request.asset_folders) assets::overlay(folder);
    screen::set_size(request.size[0], request.size[1]);
    memory::keep_freed();
    app::register_components();
    campaign::select(request.level);

    for (const std::string& subject : request.subjects) {
        // An exception costs only the subject that raised it: it is reported under that subject's
        // name and the next one goes ahead.
        try {
            const std::string output = output_for(request, subject);
            set_up(subject, request.shot);
            if (request.timed) print_frame_cost();
            if (request.frames > 0)
                film(request);
            else
                frame::capture(request.transparent).save(output);
        } catch (const std::exception& error) {
            report_fault(subject, error.what());
        }
    }
    runtime::shut_down();
    return fault_count() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace holdover::preview

int main(int argc, char** argv) {
    holdover::preview::Request request;
    CLI::App flags("Renders models, templates and scenes to picture files.");
    holdover::preview::add_flags(flags, request);
    // Returns from main by itself when the flags are wrong or help is asked for.
    CLI11_PARSE(flags, argc, argv);
    // Catches what fails outside the subjects, such as opening the window or an asset folder.
    try {
        return holdover::preview::run(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "preview: {}\n", error.what());
        return 1;
    }
}

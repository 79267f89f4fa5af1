#include "engine/ui/movie.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "platform/log.h"
#include "platform/video.h"

namespace holdover {

Movie::Movie() = default;
Movie::~Movie() = default;

Ref<Movie> Movie::play(const std::string& file) {
    const ObjectRef holder = scene::create("Movie");
    holder->add<Canvas>()->order = std::numeric_limits<int>::max();
    const Ref<Movie> movie = holder->add<Movie>();
    movie->file_ = file;
    movie->image_ = scene::create("MoviePicture", holder)->add<Image>();
    movie->image_->fit = Image::Fit::Cover;
    movie->image_->blocks = true;
    movie->image_->color = {0, 0, 0, 1};
    movie->show_due_picture();
    return movie;
}

void Movie::on_frame() {
    input::take_key(Key::Back);
    seconds_ += game_time::real_delta();
    show_due_picture();
}

void Movie::show_due_picture() {
    try {
        if (!video_) video_ = std::make_unique<Video>(assets::path_of("movies/" + file_));
        if (const Video::Picture* picture = video_->advance_to(seconds_)) {
            image_->sprite = Sprite::from_pixels(picture->width, picture->height, picture->rgba.data());
            image_->color = {};
        }
        if (!video_->finished()) return;
    } catch (const VideoError& error) {
        log::error("The movie {} is skipped: {}", file_, error.what());
    }
    object().set_active(false);
    object().destroy();
}

}  // namespace holdover

#pragma once

#include <memory>
#include <string>

#include "engine/core/time_hold.h"
#include "engine/scene/component.h"

namespace holdover {

class Image;
class Video;

// A video over everything else, cropped to fill the screen. Game time stands still and neither touches nor the back key
// get through until it is over; then it removes itself.
class Movie : public Component {
public:
    // Plays that file of assets/movies/. A missing or broken one is logged and skipped. The handle reads as empty once
    // the movie is over.
    static Ref<Movie> play(const std::string& file);

    Movie();
    ~Movie() override;

    void on_frame() override;

private:
    void show_due_picture();

    std::string file_;
    std::unique_ptr<Video> video_;
    Ref<Image> image_;
    double seconds_ = 0;
    game_time::Hold hold_;
};

}  // namespace holdover

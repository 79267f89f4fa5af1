#include "game/state/loading.h"

#include "engine/core/random.h"
#include "engine/ui/widgets.h"

namespace holdover {
namespace {

// Long enough for the bar to be seen moving rather than flashing by.
constexpr float kShortestLoad = 0.35f;
// A load reports 0.9 when it is ready; the bar shows that as full.
constexpr float kBarHeadStart = 0.1f;

}  // namespace

void Loading::describe(Fields& f) {
    f("_ProgressBarSlider", _ProgressBarSlider);
    f("_Loadingnumbertext", _Loadingnumbertext);
    f("Loadingbg", Loadingbg);
    f("Allbgs", Allbgs);
    f("Hinttext", Hinttext);
    f("alltexts", alltexts);
}

// A scene left while paused must not leave the next one standing still.
void Loading::on_create() {
    game_time::set_scale(1);
}

void Loading::on_start() {
    _ProgressBarSlider->set_fill(0);
    if (!Levelname.empty()) _async = scene::load_in_background(Levelname, kShortestLoad);
    if (!Loadingbg) return;
    Loadingbg->sprite = random::pick(Allbgs);
    Hinttext->text = random::pick(alltexts);
}

void Loading::on_frame() {
    if (!_async) return;
    _ProgressBarSlider->set_fill(_async->progress + kBarHeadStart);
    _Loadingnumbertext->text = std::to_string(static_cast<int>(_ProgressBarSlider->fill() * 100));
}

void open_through_loading(std::string target) {
    LoadingState::Levelname = std::move(target);
    scene::load_in_background("Loading");
}

}  // namespace holdover

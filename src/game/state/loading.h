#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/state/shared_state.h"

namespace holdover {

class Image;
class Label;
class Sprite;

// The loading screen: opens `Levelname` behind a progress bar, a random picture and a random hint.
class Loading : public Component, public LoadingState {
public:
    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;

private:
    Ref<Image> _ProgressBarSlider;
    Ref<Label> _Loadingnumbertext;
    Ref<Image> Loadingbg;
    std::vector<Asset<Sprite>> Allbgs;
    Ref<Label> Hinttext;
    std::vector<std::string> alltexts;
    std::shared_ptr<const SceneLoad> _async;
};

// Marks the loading scene's backdrop; it has no behaviour.
class Loadingscript : public Component {};

// Leaves for `target` by way of the loading screen.
void open_through_loading(std::string target);

}  // namespace holdover

#pragma once

#include "engine/scene/component.h"
#include "game/state/shared_state.h"
#include "platform/http.h"

namespace holdover {

class TextMesh;

// The boot scene: prepares the save data, obtains the level data and opens the menu.
class Premenu : public Component, public PremenuState {
public:
    void describe(Fields& f) override;
    void on_create() override;

    void Loadlevenow();
    void Loadnow() {}

    // Not part of the boot sequence.
    Routine Texts();
    Routine Playmovieclipfunc();
    Routine Playmovieclipfunc1();

private:
    Routine loadMissionData();
    Routine CheckLoadedOrNot();
    void finish_boot();

    http::Request www;
    Ref<TextMesh> Loadingtext;
};

}  // namespace holdover

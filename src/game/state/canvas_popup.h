#pragma once

#include "engine/scene/component.h"
#include "game/state/shared_state.h"

namespace holdover {

// Sits on a canvas popup and holds the popup-open flag up while it shows.
class Checkforcanvasobjects : public Component, public CheckforcanvasobjectsState {
public:
    static inline Ref<Checkforcanvasobjects> Obj;

    void on_create() override { Obj = this; }
    void on_enable() override { IsPopupopened = true; }
    void on_disable() override { IsPopupopened = false; }

    bool CheckForCanvasObjectsfunc() const { return IsPopupopened; }
};

}  // namespace holdover

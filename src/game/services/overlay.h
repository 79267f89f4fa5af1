#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Something that lies over the game while its object is active: a popup, the consent form, a full-screen ad. It hides
// itself when it is created, and the topmost has the back key to itself. Whoever opens one unasked waits for
// `is_screen_free`.
class Overlay : public Component {
public:
    static bool is_any_open();
    // Nor is a popup of the menus or the shop.
    static bool is_screen_free();
    static bool is_game_held_by_ad();

    void on_create() override { object().set_active(false); }
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

protected:
    virtual void on_back_key() {}
    virtual bool is_ad() const { return false; }
};

}  // namespace holdover

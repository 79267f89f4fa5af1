#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Camera;

// The prototype's shots through the middle of the screen, and its zoomed view.
class ShootControls : public Component {
public:
    static inline Ref<ShootControls> obj;

    void describe(Fields& f) override;
    void on_start() override;

    void Shott();
    void RunShoot();
    void DisplayZoomView();
    // A zoom that is still under way goes on.
    void DisplayNormView();

private:
    Routine AnimateZoomFlowIn();
    void CharacterVisibleoff() { show_hero(false); }
    void CharacterVisibleOn() { show_hero(true); }
    void show_hero(bool shown);

    Ref<Camera> runningcam;
    int zoom_normal = 60, zoom_first_view = 40;
    Vec3 finalcam{1, 1, -0.8f};

    float screenwidth = 0, screenheight = 0;
    ObjectRef hero;
    std::vector<ObjectRef> hero_inner_components;
};

// Shows one of two guns.
class GunSwitchScript : public Component {
public:
    static inline Ref<GunSwitchScript> obj;

    void describe(Fields& f) override;
    void on_start() override;

    void UpgradeTo(int no);
    int getCurrentGun() const { return current_gun; }

private:
    ObjectRef gun1, gun2;
    int current_gun = 1;
};

// The flash and the report of a shot, for the firing clip to set off.
class MuzzleBlast : public Component {
public:
    void describe(Fields& f) override;
    void fire();

private:
    ObjectRef flash_;
};

}  // namespace holdover

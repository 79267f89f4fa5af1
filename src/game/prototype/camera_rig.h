#pragma once

#include "engine/scene/component.h"

namespace holdover {

class Camera;

// How far the player may look from one location: world yaws on either side of 0, and world heights of the look target.
class CamRestrictions : public Component {
public:
    float leftlimit = 0, rightlimit = 0, toplimit = 0, bottomlimit = 0;

    void describe(Fields& f) override;
};

// The prototype's camera rig. A drag swings a target round a pivot; a second target trails it, and the rig faces that.
class ControllerScript : public Component {
public:
    static inline Ref<ControllerScript> obj;
    static inline bool controlsActive = true;
    static inline bool is_Cam_Restricted = true;

    Ref<CamRestrictions> cam_restrict_vals;

    void describe(Fields& f) override;
    void on_start() override;
    void on_frame() override;

    void zoomIn();
    void zoomOut();
    // Puts the targets and the pivot straight ahead of the rig.
    void ResetDumPoints();
    void aimChar();
    void getCamResScr(Ref<CamRestrictions> limits) { cam_restrict_vals = limits; }

private:
    void follow_touches();
    void CameraRestrictions();
    void move_camera_to(const Object& spot);
    Vec3 point_ahead() const;

    Ref<Camera> cam;
    ObjectRef finalcampoint, initcampoint, hero;
    // The raw target, the trailing one and the pivot.
    ObjectRef init_target, dummyobj, dummyobj_2;
    // Degrees of yaw and units of height to the pixel.
    float offsetx = 0.3f, offsety = 0.03f;
    // The last finger movement; it goes on acting until a touch reports another.
    float xdiff = 0, ydiff = 0;
    Vec3 positions, angless;
};

}  // namespace holdover

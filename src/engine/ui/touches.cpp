// Gives touches to buttons, scroll views and scrollbars.

#include <map>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/systems.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

namespace holdover::ui {
namespace {

// In canvas units: a finger that travels further is scrolling, not tapping.
constexpr float kTapSlack = 12;

// What one finger has hold of.
struct Grip {
    Vec2 start;
    Ref<Button> button;
    Ref<ScrollView> view;
    Ref<Scrollbar> bar;
    bool scrolling = false;
};

std::map<int, Grip> grips;

template <class Widget>
Ref<Widget> if_running(Ref<Widget> widget) {
    return widget && widget->is_running() ? widget : Ref<Widget>();
}

bool takes_touches(const Object& object) {
    const Ref<Image> image = if_running(object.get<Image>());
    return (image && image->blocks) || if_running(object.get<Button>()) || if_running(object.get<ScrollView>()) ||
           if_running(object.get<Scrollbar>());
}

void slide_bar(Scrollbar& bar, Vec2 pixel) {
    const Placement placed = placement_of(bar.object()).value();
    const auto local = placed.to_local(pixel);
    if (!local) return;
    const Vec2 share = (*local - Vec2(placed.rect.x, placed.rect.y)) / Vec2(placed.rect.width, placed.rect.height);
    bar.set_value(bar.view->vertical ? 1 - share.y : share.x);
}

// A button with a sound of its own plays it as it acts, from a holder that outlives the button: what the button does
// may close the panel that it is on.
void sound_out(const Button& button) {
    const Ref<AudioSource> own = button.object().get<AudioSource>();
    if (!own || !own->clip) return;
    const ObjectRef holder = scene::create("Click");
    const Ref<AudioSource> click = holder->add<AudioSource>();
    click->volume = own->volume;
    click->play(own->clip);
    holder->destroy(own->clip->length());
}

void follow(Grip& grip, const Touch& touch) {
    // A cancelled touch lets go of whatever it held, and presses nothing.
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    if (if_running(grip.bar)) slide_bar(*grip.bar, touch.position);
    if (grip.view) {
        grip.scrolling |= distance(grip.start, touch.position) > kTapSlack * pixels_per_unit();
        if (!lifted || touch.delta != Vec2())
            grip.view->drag(grip.scrolling ? touch.delta / pixels_per_unit() : Vec2());
        if (lifted) grip.view->let_go();
    }
    if (!grip.button) return;

    Button& button = *grip.button;
    // Judged at its full size, or a press at the very edge would shrink away from the finger.
    button.pressed = false;
    const bool over = button.is_running() && button.interactable && !grip.scrolling &&
                      widget_at(touch.position) == ObjectRef(button.object());
    button.pressed = over && !lifted;
    if (over && touch.phase == TouchPhase::Ended) {
        sound_out(button);
        button.action();
    }
}

}  // namespace

ObjectRef widget_at(Vec2 pixel) {
    ObjectRef topmost;
    for_each_placed([&](Object& object, const Placement& placed) {
        if (placed.covers(pixel) && takes_touches(object)) topmost = object;
    });
    return topmost;
}

void handle_input() {
    for (const Touch& touch : input::all_touches()) {
        if (touch.phase == TouchPhase::Began) {
            grips.erase(touch.finger);
            const ObjectRef widget = widget_at(touch.position);
            if (!widget) continue;
            input::take_touch(touch.finger);
            grips[touch.finger] = {touch.position, widget->get<Button>(), widget->get_above<ScrollView>(),
                                   widget->get<Scrollbar>()};
        }
        if (const auto grip = grips.find(touch.finger); grip != grips.end()) follow(grip->second, touch);
    }
}

}  // namespace holdover::ui

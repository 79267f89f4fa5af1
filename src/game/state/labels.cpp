/*
 * Small helpers for text, sprites and fades on scene objects, where a canvas label takes
 * precedence over 3D text.
 */
#include "game/state/labels.h"

#include <cctype>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"

namespace holdover {

void show_text(ObjectRef holder, std::string text) {
    if (!holder) return;
    const Ref<Label> label = holder->get<Label>();
    (label ? label->text : holder->get<TextMesh>()->text) = std::move(text);
}

const std::string& text_of(ObjectRef holder) {
    // Unlike show_text, this needs an object, and the reference it returns is the component's own
    // text, not a copy.
    const Ref<Label> label = holder->get<Label>();
    return label ? label->text : holder->get<TextMesh>()->text;
}

void show_sprite(ObjectRef holder, const std::string& sprite) {
    holder->get<SpriteRenderer>()->sprite = Asset<Sprite>::named(sprite);
}

void fade_evenly(ObjectRef target, float alpha, float time, float delay) {
    tween::fade(target, {.a = alpha, .time = time, .delay = delay, .ease = Ease::Linear});
}

std::string upper_case(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for a negative char, hence the step through unsigned char.
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper;
}

}  // namespace holdover

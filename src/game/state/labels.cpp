#include "game/state/labels.h"

#include <cctype>

#include "engine/ui/widgets.h"

namespace holdover {

void show_text(ObjectRef holder, std::string text) {
    if (!holder) return;
    const Ref<Label> label = holder->get<Label>();
    (label ? label->text : holder->get<TextMesh>()->text) = std::move(text);
}

const std::string& text_of(ObjectRef holder) {
    const Ref<Label> label = holder->get<Label>();
    return label ? label->text : holder->get<TextMesh>()->text;
}

std::string upper_case(std::string_view text) {
    std::string upper(text);
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper;
}

}  // namespace holdover

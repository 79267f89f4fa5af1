/*
 * Rotates through a fixed table of facts, one for each component created, and keeps its place in
 * the save store so that the rotation carries on in the next run.
 */
#include "game/state/facts.h"

#include "engine/render/text.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr const char* _facts[] = {
    "Holdover is how far above a target you aim to allow for the bullet's drop.",
    "The word sniper comes from hunters of the snipe, a famously wary bird.",
    "A rifle bullet arrives before the sound of its shot.",
    "Marksmen fire in the still moment between two breaths.",
    "One mil in a scope covers one metre at a thousand metres.",
    "A spotter reads the wind from grass, dust and shimmering air.",
    "Cold air is dense air: bullets drop further in winter.",
    "Grooves in the barrel spin a bullet, which keeps it flying straight.",
    "Shooting uphill or downhill, the bullet strikes high.",
    "A suppressor hides the flash as well as the bang.",
    "Ghillie suits were first worn by gamekeepers.",
    "Sandbags stop bullets better than a brick wall does.",
    "The first shot from a cold barrel lands apart from the rest.",
    "At extreme range even the turning of the Earth moves the target.",
    "The eye notices movement long before it notices shape.",
};

}  // namespace

void Facts::describe(Fields& f) {
    f("factTxt", factTxt);
}

void Facts::on_create() {
    constexpr int kCount = std::ssize(_facts);
    Instance = this;
    factOrder = save::get_int("factOrder");
    // An index outside 0 to 14 would read past the table, so it starts again at the first fact.
    if (factOrder < 0 || factOrder >= kCount) factOrder = 0;
    factTxt->text = _facts[factOrder];
    // Moves on only after the text is set, so the save holds the fact to show next time: after 14,
    // the last, (14 + 1) % 15 gives 0.
    factOrder = (factOrder + 1) % kCount;
    save::set_int("factOrder", factOrder);
}

}  // namespace holdover

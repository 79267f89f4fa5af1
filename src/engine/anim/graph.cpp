/*
 * Builds the state machine from the clips and an optional element, and resolves names to indices
 * while doing so. The constructor makes two passes: the first declares states and parameters, the
 * second reads what refers to them. A condition is then a plain comparison on a list of floats
 * ordered like parameter_names. Names that cannot be resolved are reported on the node that used
 * them.
 */
#include "engine/anim/graph.h"

#include <fmt/core.h>

#include "engine/anim/clip_set.h"
#include "engine/scene/fields.h"

namespace holdover::anim {
namespace {

constexpr std::string_view kLayerPrefix = "Base Layer.";
constexpr float kDefaultBlend = 0.1f;

template <class List, class Projection = std::identity>
std::optional<int> index_in(const List& list, std::string_view name, Projection projection = {}) {
    const auto found = std::ranges::find(list, name, projection);
    if (found == list.end()) return std::nullopt;
    return static_cast<int>(found - list.begin());
}

// Switches become 1 and 0, so one list of floats can hold every kind of parameter.
float value_of(const Node& node, std::string_view name, std::string_view text) {
    if (text == "true" || text == "false") return text == "true";
    float value = 0;
    read_field(FieldText{text, name, &node}, value);
    return value;
}

// Strips the sign off the front of `text` and leaves the number: ">0.5" gives Above and "0.5".
// Without a sign the test is Equal.
Condition::Test take_test(std::string_view& text) {
    using enum Condition::Test;
    for (const auto& [sign, test] : {std::pair{'!', Unequal}, {'>', Above}, {'<', Below}}) {
        if (!text.starts_with(sign)) continue;
        text.remove_prefix(1);
        return test;
    }
    return Equal;
}

}  // namespace

// `parameters` must be ordered like Graph::parameter_names. Comparing exactly suits switches and
// small whole numbers, which a float holds without rounding.
bool Condition::holds(const std::vector<float>& parameters) const {
    const float actual = parameters[parameter];
    switch (test) {
        case Test::Equal: return actual == value;
        case Test::Unequal: return actual != value;
        case Test::Above: return actual > value;
        case Test::Below: return actual < value;
    }
    return false;
}

Graph::Graph(const std::vector<Clip>& clips, const Node* element) {
    // Without an element an empty node takes its place, leaving one state for each clip and the
    // first clip as default.
    const Node none;
    const Node& graph = element ? *element : none;
    std::string first = clips.front().name;
    float blend = kDefaultBlend;
    Fields f(graph);
    f("default", first);
    f("blend", blend);
    f.content();
    f.finish();

    // Names first, so that the order of the elements does not matter.
    const auto declare = [&](const std::string& name) {
        // A <state> named like a clip refines the state that the clip already has.
        if (find_state(name)) return;
        State& state = states.emplace_back();
        state.name = name;
        // A state named unlike any clip gets clip 0 for now. read_state puts in the real one or
        // fails.
        state.clip = index_in(clips, name, &Clip::name).value_or(0);
        state.blend = blend;
    };
    for (const Clip& clip : clips) declare(clip.name);
    for (const Node& node : graph.children) {
        if (node.tag == "state" && node.find("name")) declare(*node.find("name"));
        if (node.tag != "parameters") continue;
        for (const auto& [name, text] : node.attributes) {
            parameter_names.push_back(name);
            // Grows together with parameter_names, so one index serves both.
            first_values.push_back(value_of(node, name, text));
        }
    }

    default_state = state_in(graph, first);
    for (const Node& node : graph.children) {
        if (node.tag == "state")
            read_state(node, clips);
        else if (node.tag == "transition")
            from_any_state.push_back(read_transition(node));
        else if (node.tag != "parameters")
            node.fail("unknown element <" + node.tag + ">");
    }
}

void Graph::read_state(const Node& node, const std::vector<Clip>& clips) {
    Fields f(node);
    std::string name, next, progress;
    f("name", name);
    // The reference stays valid because no state is added after the first pass.
    State& state = states[state_in(node, name)];
    // Unless told otherwise, a state plays the clip of its own name.
    std::string clip = name;
    f("clip", clip);
    f("speed", state.speed);
    f("blend", state.blend);
    f("hold", state.hold);
    f("next", next);
    f("progress", progress);
    f.content();
    f.finish();

    const auto clip_index = index_in(clips, clip, &Clip::name);
    if (!clip_index) node.fail("unknown clip \"" + clip + "\"");
    if (state.speed <= 0) node.fail("a state needs a speed above 0");
    state.clip = *clip_index;
    if (!progress.empty()) state.progress = parameter_in(node, progress);
    for (const Node& child : node.children) {
        if (child.tag == "transition")
            state.transitions.push_back(read_transition(child));
        else if (child.tag == "set")
            for (const auto& [parameter, text] : child.attributes)
                state.set_on_entry.emplace_back(parameter_in(child, parameter), value_of(child, parameter, text));
        else
            child.fail("unknown element <" + child.tag + ">");
    }
    // "next" is shorthand for a transition at the end of the clip without conditions. It is placed
    // behind those written as children.
    if (!next.empty()) state.transitions.push_back({state_in(node, next), {}, true});
}

// Apart from "to" and "at_end", an attribute is a condition on the parameter of that name, so
// speed=">0.5" tests whether speed is above 0.5.
Transition Graph::read_transition(const Node& node) const {
    const std::string* to = node.find("to");
    Transition transition{state_in(node, to ? *to : ""), {}, false};
    for (const auto& [name, written] : node.attributes) {
        std::string_view text = written;
        if (name == "at_end") {
            transition.at_end = value_of(node, name, text) != 0;
        } else if (name != "to") {
            // This must come before value_of, which reads what is left of the text once the sign
            // is gone.
            const Condition::Test test = take_test(text);
            transition.conditions.push_back({parameter_in(node, name), test, value_of(node, name, text)});
        }
    }
    return transition;
}

// Drops the layer prefix first, so "Base Layer.Run" and "Run" find the same state.
std::optional<int> Graph::find_state(std::string_view name) const {
    if (name.starts_with(kLayerPrefix)) name.remove_prefix(kLayerPrefix.size());
    return index_in(states, name, &State::name);
}

std::optional<int> Graph::find_parameter(std::string_view name) const {
    return index_in(parameter_names, name);
}

// Like parameter_in, this is the lookup for names written in the file: a miss fails on the node,
// and reading the index afterwards relies on fail() not returning.
int Graph::state_in(const Node& node, std::string_view name) const {
    const auto index = find_state(name);
    if (!index) node.fail(fmt::format("unknown state \"{}\"", name));
    return *index;
}

int Graph::parameter_in(const Node& node, std::string_view name) const {
    const auto index = find_parameter(name);
    if (!index) node.fail(fmt::format("unknown parameter \"{}\"", name));
    return *index;
}

}  // namespace holdover::anim

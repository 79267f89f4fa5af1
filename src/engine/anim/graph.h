#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holdover {
struct Node;
}

namespace holdover::anim {

struct Clip;

// Whole numbers and switches are kept as floats too.
struct Condition {
    enum class Test { Equal, Unequal, Above, Below };

    int parameter = 0;
    Test test = Test::Equal;
    float value = 0;

    bool holds(const std::vector<float>& parameters) const;
};

struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    bool at_end = false;
};

struct State {
    std::string name;
    int clip = 0;
    float speed = 1;
    // The shortest cross-fade into it.
    float blend = 0;
    // For this long, requests for another state wait.
    float hold = 0;
    // The parameter that follows the clip's progress.
    std::optional<int> progress;
    std::vector<std::pair<int, float>> set_on_entry;
    std::vector<Transition> transitions;
};

// The state machine of a clip file.
class Graph {
public:
    Graph() = default;
    // One state for each clip, refined by the <graph> element if there is one.
    Graph(const std::vector<Clip>& clips, const Node* element);

    std::optional<int> find_state(std::string_view name) const;
    std::optional<int> find_parameter(std::string_view name) const;

    std::vector<State> states;
    int default_state = 0;
    std::vector<std::string> parameter_names;
    std::vector<float> first_values;
    std::vector<Transition> from_any_state;

private:
    void read_state(const Node& node, const std::vector<Clip>& clips);
    Transition read_transition(const Node& node) const;
    int state_in(const Node& node, std::string_view name) const;
    int parameter_in(const Node& node, std::string_view name) const;
};

}  // namespace holdover::anim

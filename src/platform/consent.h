#pragma once

#include <functional>
#include <string>
#include <vector>

// The ad network's consent service: it asks once and remembers the answer. Main thread only.
namespace holdover::consent {

// Given an error text, or an empty one.
using Completion = std::function<void(const std::string& error)>;

// For services that ask in some regions only. This one asks everybody.
struct Request {
    enum class Geography { Actual, EuropeanEconomicArea };

    Geography debug_geography = Geography::Actual;
    std::vector<std::string> test_devices;
};

// Fails without a network: no ad could be shown, so there is nothing to ask.
void update_information(const Request& request, Completion on_done);
// Completes when the form has been answered, or at once if it was before.
void show_form_if_required(Completion on_done);

// The player has accepted.
bool is_given();

// Whatever draws the form: it is handed the function to call with the answer.
using Answer = std::function<void(bool accepted)>;
void set_form(std::function<void(Answer)> show);

}  // namespace holdover::consent

/*
 * Stores the player's answer under one key, and is_given compares it with the accepted value, so
 * no answer counts as a refusal.
 */
#include "platform/consent.h"

#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/save_store.h"

namespace holdover::consent {
namespace {

constexpr const char* kAnswerKey = "ConsentAnswer";
constexpr const char* kAccepted = "accepted";

std::function<void(Answer)> show_form;

}  // namespace

void update_information(const Request&, Completion on_done) {
    const bool offline = device::reachability() == device::Reachability::None;
    main_thread::post([=] { on_done(offline ? "The consent service cannot be reached: there is no network" : ""); });
}

void show_form_if_required(Completion on_done) {
    // A refusal is stored too, so it also keeps the form from coming back.
    if (save::has(kAnswerKey)) return on_done({});
    if (!show_form) return on_done("There is no consent form");
    // Nothing is saved until the form calls back; if it never does, on_done is not called either.
    show_form([on_done](bool accepted) {
        save::set_string(kAnswerKey, accepted ? kAccepted : "declined");
        on_done({});
    });
}

bool is_given() {
    return save::get_string(kAnswerKey) == kAccepted;
}

void set_form(std::function<void(Answer)> show) {
    show_form = std::move(show);
}

}  // namespace holdover::consent

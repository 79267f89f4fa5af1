/*
 * Starts the ads once the consent flow has ended, or on a fixed timer as well when
 * use_AdsFlowControl is off. A saved result skips the form; otherwise the consent information is
 * updated, the form is shown if required, and its dismissal is saved before the delayed start.
 * ConsentForm registers itself with the consent service and holds the answer callback while it is
 * on screen.
 */
#include "game/services/ads/consent.h"

#include "game/services/ad_wrapper.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {
// Becomes 1 when the form is dismissed without an error, whatever the player answered, so it must
// not be read as agreement.
constexpr const char* kFlowEndedKey = "GDPRConsent";
constexpr float kDelayAfterConsent = 1;
constexpr float kDelayWithoutFlowControl = 3;
}  // namespace

void GDPRAndATT::describe(Fields& f) {
    f("use_AdsFlowControl", use_AdsFlowControl);
    f.choice("firstLoadOption", firstLoadOption, {"GDPR", "ATT"});
}

void GDPRAndATT::on_start() {
    if (firstLoadOption == FirstLoadOption::GDPR)
        InitializeGDPR(bound(&GDPRAndATT::OnGDPRConsentGiven));
    else
        log::error("Select GDPR option as you are on android (ATT is for IOS only)");
    // Runs beside the consent flow, and whichever delay ends first starts the ads.
    if (!use_AdsFlowControl) start(DelayCall(kDelayWithoutFlowControl));
}

void GDPRAndATT::InitializeGDPR(std::function<void()> completeMethod) {
    start(WaitForGDPRConsent(std::move(completeMethod)));
}

Routine GDPRAndATT::WaitForGDPRConsent(std::function<void()> Complete) {
    // Even with a saved result, completion comes a frame later and not from within on_start.
    co_await next_frame();
    CheckGDPRConsent() ? Complete() : ShowGDPRConsentPopup();
}

bool GDPRAndATT::CheckGDPRConsent() {
    return save::get_int(kFlowEndedKey) == 1;
}

void GDPRAndATT::ShowGDPRConsentPopup() {
    consent::update_information({consent::Request::Geography::EuropeanEconomicArea, {"TEST-DEVICE-HASHED-ID"}},
                                bound(&GDPRAndATT::OnGDPRConsentInfoUpdated));
}

void GDPRAndATT::OnGDPRConsentInfoUpdated(const std::string& error) {
    // Nothing is saved on an error, so the next start asks again; until then the ads depend on the
    // timer from on_start.
    if (!error.empty()) return log::error("{}", error);
    consent::show_form_if_required(bound(&GDPRAndATT::form_dismissed));
}

void GDPRAndATT::form_dismissed(const std::string& error) {
    if (!error.empty()) return log::error("{}", error);
    SetGDPRConsent(true);
}

void GDPRAndATT::SetGDPRConsent(bool accept) {
    save::set_int(kFlowEndedKey, accept ? 1 : 0);
    OnGDPRConsentGiven();
}

void GDPRAndATT::OnGDPRConsentGiven() {
    log::info("GDPR Consent Provided");
    firstLoadOption == FirstLoadOption::GDPR ? InitializeATT({}) : log::info("Done Consent");
    start(DelayCall(kDelayAfterConsent));
}

Routine GDPRAndATT::DelayCall(float wait) {
    co_await seconds(wait);
    // The exchange lets just the first routine through. If the form is dismissed after 1.5
    // seconds, the ads start at 2.5 and the timer ending at 3 finds the flag set.
    if (!std::exchange(isInitializationDone, true)) InitializeAdvertiser();
}

void GDPRAndATT::InitializeAdvertiser() {
    log::info("Initializing Advertiser...");
    // The wrapper has to exist by the time the delay ends.
    AD_Wrapper::instance->InitializeADS();
}

void ConsentForm::describe(Fields& f) {
    f.handler("Answer", this, &ConsentForm::Answer);
}

void ConsentForm::on_create() {
    consent::set_form(bound(&ConsentForm::ask));
    Overlay::on_create();
}

void ConsentForm::ask(consent::Answer answer) {
    // Stored before the form appears, so that a press finds an answer to give.
    answer_ = std::move(answer);
    object().set_active(true);
}

void ConsentForm::Answer(bool accepted) {
    object().set_active(false);
    // The form is already hidden and the member emptied when the callback runs, so a new question
    // asked from within it keeps its own answer and stays visible.
    std::exchange(answer_, {})(accepted);
}

}  // namespace holdover

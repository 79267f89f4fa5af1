#pragma once

#include <functional>
#include <string>

#include "game/services/overlay.h"
#include "platform/consent.h"

namespace holdover {

// Gets the player's consent and then starts the ad network, once. After an error it tries again at the next launch.
class GDPRAndATT : public Component {
public:
    // ATT is the tracking authorisation of another platform, and starts nothing here.
    enum class FirstLoadOption { GDPR, ATT };

    void describe(Fields& f) override;
    void on_start() override;

    void InitializeGDPR(std::function<void()> completeMethod);
    // Records that the flow has ended; the answer itself is the consent service's to keep.
    void SetGDPRConsent(bool accept);

private:
    Routine WaitForGDPRConsent(std::function<void()> Complete);
    static bool CheckGDPRConsent();
    void ShowGDPRConsentPopup();
    void OnGDPRConsentInfoUpdated(const std::string& error);
    void form_dismissed(const std::string& error);
    void OnGDPRConsentGiven();
    Routine DelayCall(float wait);
    static void InitializeAdvertiser();
    // There is no such step on this platform: they never complete.
    static void InitializeATT(const std::function<void()>& on_done) { RequestATTTrackingAuthorization(on_done); }
    static void RequestATTTrackingAuthorization(const std::function<void()>&) {}

    // Otherwise the ad network also starts after three seconds, whatever the flow does.
    bool use_AdsFlowControl = true;
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;
    bool isInitializationDone = false;
};

// The consent service's form. The game goes on loading behind it.
class ConsentForm : public Overlay {
public:
    void describe(Fields& f) override;
    void on_create() override;
    void on_destroy() override { consent::set_form({}); }

private:
    void ask(consent::Answer answer);
    void Answer(bool accepted);

    consent::Answer answer_;
};

}  // namespace holdover

/*
 * Starts the analytics service and forwards events to it. on_start asks for a check of
 * dependencies, whose callback enables collection and then raises a flag; events logged before
 * that are dropped and not queued.
 */
#include "game/services/analytics_controller.h"

#include "platform/analytics.h"
#include "platform/log.h"

namespace holdover {

void AnalyticsController::on_create() {
    Instance = this;
    log::info("Analytics: starting");
}

void AnalyticsController::on_start() {
    log::info("Analytics: checking dependencies");
    // Captures nothing and calls only static functions, so the callback does not depend on this
    // component still existing.
    analytics::check_dependencies([](analytics::Status status) {
        if (status != analytics::Status::Available) return log::error("Analytics: unavailable");
        log::info("Analytics: available");
        InitializeAnalytics();
    });
}

void AnalyticsController::InitializeAnalytics() {
    analytics::set_collection_enabled(true);
    // Raised after collection is enabled, so a thread that sees it set finds collection already
    // requested.
    IsAnalyticsInitialized = true;
}

void AnalyticsController::LogAnalyticsEvent(const std::string& _log, const std::string& paramname,
                                            const std::string& value) {
    // Read once, so that the log line and the decision agree even if the service starts in
    // between.
    const bool initialised = IsAnalyticsInitialized;
    log::info("Analytics: {}, initialised={}", _log, initialised);
    if (!initialised) return;
    try {
        analytics::log_event(_log, {{paramname, value}});
    } catch (const std::runtime_error& error) {
        log::error("Analytics: {}", error.what());
    }
}

}  // namespace holdover

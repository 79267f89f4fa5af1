#pragma once

#include <atomic>
#include <string>

#include "engine/scene/component.h"

namespace holdover {

class AnalyticsController : public Component {
public:
    static inline Ref<AnalyticsController> Instance;
    // The service may report its start on a thread of its own.
    static inline std::atomic<bool> IsAnalyticsInitialized = false;

    void on_create() override;
    void on_start() override;

    // Dropped until the service has started.
    void LogAnalyticsEvent(const std::string& _log, const std::string& paramname, const std::string& value);

private:
    static void InitializeAnalytics();
};

}  // namespace holdover

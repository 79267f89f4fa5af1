#pragma once

#include <chrono>

#include "engine/scene/component.h"
#include "platform/wall_clock.h"

namespace holdover {

// Remembers when the daily gift and the offline earnings were last shown. A time that is absent counts as now; one that
// cannot be read counts as now and is stored again. A clock that has been set back gives a negative span.
class DateController : public Component {
public:
    using Hours = std::chrono::duration<double, std::chrono::hours::period>;

    static inline Ref<DateController> Instance;

    void on_create() override { Instance = this; }
    void on_start() override;

    Hours GetTimeSpanDifference_OfflineEarnings();
    Hours GetTimeSpanDifference_DailyGift();
    void SetOfflineEarningLastTime();
    void SetDailyGiftLastTime();

private:
    // When each span was last measured.
    wall_clock::Time currentDate_OfflineEarnings = 0, currentDate_DailyGift = 0;
};

}  // namespace holdover

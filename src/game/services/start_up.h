#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

// The small components of the start-up scene.
namespace holdover {

class DontDestroyOnLoad : public Component {
public:
    void on_create() override { object().keep_across_scenes(); }
};

// Runs what has been posted to the main thread.
class MainThreadDispatcher : public Component {
public:
    void on_frame() override;
};

// Goes full screen a second into the first launch.
class FullScreenController : public Component {
public:
    // Whether an earlier launch has gone full screen, so that this one is not the first.
    static bool went_full_screen_before();

    void on_create() override;
    void ShowFullScreen();
};

// Replaces the pending reminders by a fresh series, a day apart, so they reach only a player who stays away.
class NotificationHandler : public Component {
public:
    static inline Ref<NotificationHandler> Instance;

    void describe(Fields& f) override;
    void on_create() override;

private:
    void SetNotifications() const;

    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
    int Timervalueinhrs = 10;
    std::string content;
};

}  // namespace holdover

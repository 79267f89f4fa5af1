#pragma once

#include <vector>

#include "engine/scene/event.h"
#include "platform/wall_clock.h"

namespace holdover {

// The lives service: a level costs one, and one comes back every fifteen minutes. It outlives scenes.
class CountTimer : public Component {
public:
    static constexpr int MAX_NO_OF_LIVES = 10;
    static constexpr int TimeToGetLife = 900;

    static inline int NoOfLives = 0;
    using UpdateTimerTexts = Event<int>;
    using UpdateLivesText = Event<int>;

    // The seconds until the next life, twice a second while refilling.
    static inline UpdateTimerTexts UpdateTimerTextsEvent;
    // The new count, when lives are added.
    static inline UpdateLivesText UpdateLivesTextEvent;

    // Makes the service on first use.
    static Ref<CountTimer> Instance();

    void on_create() override;

    // Adds the lives earned while the game was not running, and starts the countdown.
    void SetDefaults();
    void AddLives(int addLives);
    void DecreaseLive();

private:
    void StartTimer();
    void GetTimeDifference();

    void load();
    void set_count(long long count);
    void start_period(wall_clock::Time start);
    void start_checking();

    static inline Ref<CountTimer> _instance;
    wall_clock::Time CounterTime = 0;
    double TimeDifference = 0;
};

// The saved count, which is what the menus show and test.
int saved_lives();

// The canvas lives page's copy of the count.
struct EnergyscriptState {
    static inline int Energycount = 0;
};

// Starts the lives service with the menu, and shows its countdown, or "ENERGY" while the lives are full.
class UpdateLives : public Component {
public:
    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_disable() override;

private:
    void show_countdown(int seconds_left);
    void show_count(int);
    void show(const std::string& text);

    // Canvas labels or 3D texts.
    std::vector<ObjectRef> Settimertext;
};

}  // namespace holdover

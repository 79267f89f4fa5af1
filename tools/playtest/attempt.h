#pragma once

namespace holdover {

class Driver;

enum class Conduct {
    // The bot does its best.
    Play,
    // Likewise, with the alert raised at the start by a development key, unless the mission is silent.
    PlayAlerted,
    // It confirms the briefing and then touches nothing.
    Idle,
};

// How a level went.
struct Attempt {
    enum class Outcome { Won, Lost, Stuck };

    Outcome outcome = Outcome::Stuck;
    // By the level's own clock.
    int seconds_used = 0;
    int time_limit = 0;
    int kills = 0;
    // What was left at the end, and all that was lost on the way, which a medikit does not hide.
    float health = 0;
    float armour = 0;
    float damage_taken = 0;
};

// Plays the level that is open or loading, and returns on the result screen.
Attempt attempt_level(Driver& driver, Conduct conduct = Conduct::Play);

}  // namespace holdover
